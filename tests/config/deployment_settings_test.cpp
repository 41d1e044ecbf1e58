/*
 * Checks which source wins when a setting is given in several places: an override beats the
 * environment, the environment beats the settings file, and a key given nowhere reads as empty.
 * The second test follows one address into the loaded configuration, where the saved preference
 * and then the default come after the override. Both tests change state shared by the process, so
 * the order of setting, reloading and reading matters.
 */
#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "platform/preferences_store.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zuvo;

TEST(DeploymentSettings, EnvironmentWinsOverTheFileAndNothingIsBuiltIn)
{
    const QString path = test::home() + "/settings.env";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The quotes around zuvo_app must not reach the value, and the line without an equals sign
    // must not spoil those before it.
    f.write("# local stack\nZUVO_BACKEND_URL=http://127.0.0.1:8081\nZUVO_PG_USER='zuvo_app'\nbroken line\n");
    f.close();
    qputenv("ZUVO_SETTINGS", path.toUtf8());
    // Values inherited from the shell would hide the file's.
    qunsetenv("ZUVO_BACKEND_URL");
    qunsetenv("ZUVO_PG_USER");
    qunsetenv("ZUVO_MODEL_API_KEY");
    DeploymentSettings::reload();

    EXPECT_EQ(DeploymentSettings::value(settings::kBackendUrl), QStringLiteral("http://127.0.0.1:8081"));
    EXPECT_EQ(DeploymentSettings::value(settings::kPgUser), QStringLiteral("zuvo_app"));
    EXPECT_TRUE(DeploymentSettings::value(settings::kModelApiKey).isEmpty());

    // No reload follows, so value() has to see the environment as it is at the call.
    qputenv("ZUVO_BACKEND_URL", "http://other");
    EXPECT_EQ(DeploymentSettings::value(settings::kBackendUrl), QStringLiteral("http://other"));
    DeploymentSettings::setOverride(settings::kBackendUrl, "http://override");
    EXPECT_EQ(DeploymentSettings::value(settings::kBackendUrl), QStringLiteral("http://override"));
    qunsetenv("ZUVO_BACKEND_URL");
    qunsetenv("ZUVO_SETTINGS");
    DeploymentSettings::reload();
}

// A local run's Tally address wins over the one saved in the preferences, so a second run never
// reaches the first run's Tally; without one the saved address holds.
TEST(DeploymentSettings, TheGivenTallyAddressWinsOverTheSavedOne)
{
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, QStringLiteral("http://localhost:9000"));
    DeploymentSettings::setOverride(settings::kTallyUrl, QStringLiteral("http://127.0.0.1:9017"));
    zuvo::waitFor(AppConfig::load());
    EXPECT_EQ(AppConfig::tallyUrl(), QStringLiteral("http://127.0.0.1:9017"));

    // An empty override counts as none, which brings the saved address back.
    DeploymentSettings::setOverride(settings::kTallyUrl, QString());
    zuvo::waitFor(AppConfig::load());
    EXPECT_EQ(AppConfig::tallyUrl(), QStringLiteral("http://localhost:9000"));
    PreferencesStore::instance().remove(AppConfig::kTallyUrlKey);
    zuvo::waitFor(AppConfig::load());
    EXPECT_EQ(AppConfig::tallyUrl(), AppConfig::kDefaultTallyUrl);
}
