/*
 * Copies the deployment's key only into an empty setting, so a key set earlier stays in force.
 */
#include "config/ask_zuvo_dev_defaults.h"

#include "config/ask_zuvo_settings.h"
#include "config/deployment_settings.h"

namespace zuvo {

void _AskZuvoDevDefaults::applyTo()
{
    if (!AskZuvoSettings::providerApiKey().isEmpty())
        return;
    AskZuvoSettings::setProviderApiKey(DeploymentSettings::value(settings::kModelApiKey));
}

} // namespace zuvo
