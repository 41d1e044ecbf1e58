/*
 * Hands the key and base address, plus the class's fixed model, name and temperature, to the base
 * class; fromSettings reads both settings afresh per call.
 */
#include "services/ai/gemini_service.h"

#include "config/ask_zuvo_settings.h"
#include "config/deployment_settings.h"

namespace zuvo {

GeminiService::GeminiService(QString apiKey, QString baseUrl)
    : AiProviderService(std::move(apiKey), std::move(baseUrl), kModel, kProviderName, kTemperature)
{
}

GeminiService GeminiService::fromSettings()
{
    return GeminiService(AskZuvoSettings::providerApiKey(),
                         DeploymentSettings::value(settings::kModelBaseUrl));
}

} // namespace zuvo
