#pragma once
// The photographed steps of the Tally set-up run, in order; a step's name labels its screenshot.

#include <QString>

namespace zuvo {

enum class TallyBotStep
{
    focusTally,
    openSettings,
    configurePort,
    saveSettings,
};

inline QString tallyBotStepName(TallyBotStep step)
{
    switch (step) {
    case TallyBotStep::focusTally:
        return QStringLiteral("focusTally");
    case TallyBotStep::openSettings:
        return QStringLiteral("openSettings");
    case TallyBotStep::configurePort:
        return QStringLiteral("configurePort");
    case TallyBotStep::saveSettings:
        return QStringLiteral("saveSettings");
    }
    return {};
}

} // namespace zuvo
