#pragma once
// The provider every assistant call goes to: the key from the process-wide key setting, the base
// address from the deployment setting ZUVO_MODEL_BASE_URL (a root ending in "/v1beta/openai").

#include "services/ai/ai_provider_service.h"

namespace zuvo {

class GeminiService : public AiProviderService
{
public:
    GeminiService(QString apiKey, QString baseUrl);
    // From the key setting and the deployment's base address.
    static GeminiService fromSettings();

    static inline const QString kModel = QStringLiteral("gemini-2.5-flash");
    static inline const QString kProviderName = QStringLiteral("Gemini");
    static constexpr double kTemperature = 0.2;
};

} // namespace zuvo
