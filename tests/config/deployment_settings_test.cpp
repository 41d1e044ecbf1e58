#include "config/deployment_settings.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zuvo;

TEST(DeploymentSettings, EnvironmentWinsOverTheFileAndNothingIsBuiltIn)
{
    const QString path = test::home() + "/settings.env";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# local stack\nZUVO_BACKEND_URL=http://127.0.0.1:8081\nZUVO_PG_USER='zuvo_app'\nbroken line\n");
    f.close();
    qputenv("ZUVO_SETTINGS", path.toUtf8());
    qunsetenv("ZUVO_BACKEND_URL");
    qunsetenv("ZUVO_PG_USER");
    qunsetenv("ZUVO_MODEL_API_KEY");
    DeploymentSettings::reload();

    EXPECT_EQ(DeploymentSettings::value(settings::kBackendUrl), QStringLiteral("http://127.0.0.1:8081"));
    EXPECT_EQ(DeploymentSettings::value(settings::kPgUser), QStringLiteral("zuvo_app"));
    EXPECT_TRUE(DeploymentSettings::value(settings::kModelApiKey).isEmpty());

    qputenv("ZUVO_BACKEND_URL", "http://other");
    EXPECT_EQ(DeploymentSettings::value(settings::kBackendUrl), QStringLiteral("http://other"));
    DeploymentSettings::setOverride(settings::kBackendUrl, "http://override");
    EXPECT_EQ(DeploymentSettings::value(settings::kBackendUrl), QStringLiteral("http://override"));
    qunsetenv("ZUVO_BACKEND_URL");
    qunsetenv("ZUVO_SETTINGS");
    DeploymentSettings::reload();
}
