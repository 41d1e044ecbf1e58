#pragma once
// The Tally address and extraction mode the tests point the app at, saved as the settings screen
// saves them and loaded before the test goes on.

#include "config/app_config.h"
#include "platform/preferences_store.h"
#include "utils/wait_for.h"

#include <QString>

namespace zuvo::test {

inline void configure(const QString &url, const QString &mode = AppConfig::kLive)
{
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, url);
    PreferencesStore::instance().setValue(AppConfig::kExtractionModeKey, mode);
    zuvo::waitFor(AppConfig::load());
}

} // namespace zuvo::test
