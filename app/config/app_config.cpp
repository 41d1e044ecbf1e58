/*
 * Works out the server address and the request mode in locals and publishes both at the end of
 * load, so a store that fails halfway leaves no half-read setting behind. The address comes from
 * the deployment settings, else from the store, else from the default.
 */
#include "config/app_config.h"

#include "config/deployment_settings.h"
#include "platform/preferences_store.h"

namespace zuvo {

QString AppConfig::s_tallyUrl = AppConfig::kDefaultTallyUrl;
QString AppConfig::s_extractionMode = AppConfig::kLive;

QCoro::Task<> AppConfig::load()
{
    QString url = kDefaultTallyUrl;
    QString mode = kLive;
    try {
        const PreferencesStore &prefs = PreferencesStore::instance();
        if (const auto stored = prefs.optionalText(kTallyUrlKey))
            url = *stored;
        const QString storedMode = prefs.text(kExtractionModeKey);
        // An unknown stored mode, such as "Live" with a capital, leaves the mode at live.
        if (storedMode == kLive || storedMode == kCapture || storedMode == kReplay)
            mode = storedMode;
    } catch (...) {
        url = kDefaultTallyUrl; // an unreadable store keeps the defaults, but for a given address
        mode = kLive;
    }
    if (const QString given = DeploymentSettings::value(settings::kTallyUrl); !given.isEmpty())
        url = given;
    s_tallyUrl = url;
    s_extractionMode = mode;
    co_return;
}

QString AppConfig::tallyUrl()
{
    return s_tallyUrl;
}

QString AppConfig::extractionMode()
{
    return s_extractionMode;
}

QString AppConfig::captureBaseDir()
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return {};
    return home + QStringLiteral("/Desktop/tally_capture");
}

} // namespace zuvo
