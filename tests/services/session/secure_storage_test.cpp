// The session store: the selection hook, the automatic-sync interval, and tokens kept out of the
// preferences file.

#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "services/session/secure_storage.h"
#include "utils/wait_for.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// Checks what SecureStorage writes, announces and withholds, using the process-wide preferences
// store and notifier. The tests cover the order of hook, write and change signal when a selection
// is saved, the limits on the sync interval, the separation of tokens from preferences, and the
// removal of keys by company guid.
TEST(SecureStorageTest, SavingTheEmptyGuidCallsTheHookThenPublishesOnce)
{
    auto &notifier = SecureStorage::selectedCompanyGuidNotifier();
    // Starting from null makes the first save of an empty guid a real change, so the signal fires.
    notifier.setValue(std::nullopt);
    QStringList events;
    SecureStorage::setCompanyGuidHook([&](const QString &guid) {
        events << "hook:" + guid +
                      ":stored=" + PreferencesStore::instance().text("selected_company_guid", "<none>");
    });
    auto connection = QObject::connect(&notifier, &ValueNotifierBase::changed,
                                       [&] { events << "changed:" + notifier.value().value_or("<null>"); });
    zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
    // An equal value still calls the hook but emits no second changed signal, hence three events
    // and not four.
    zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
    // Both callbacks capture locals of this test by reference, so they must be detached before it
    // returns.
    QObject::disconnect(connection);
    SecureStorage::setCompanyGuidHook({});
    EXPECT_EQ(events, (QStringList{"hook::stored=<none>", "changed:", "hook::stored="}));
    EXPECT_EQ(PreferencesStore::instance().optionalText("selected_company_guid"), QString(""));
    notifier.setValue(std::nullopt);
}

TEST(SecureStorageTest, AutoSyncIntervalIsClampedAndDefaultsToTen)
{
    const struct
    {
        std::optional<int> stored;
        // The accepted range is 1 to 1440: 0 and -3 rise to 1, 5000 drops to 1440, 30 passes
        // unchanged, and a missing key gives 10.
        int expected;
    } cases[] = {{0, 1}, {5000, 1440}, {std::nullopt, 10}, {-3, 1}, {30, 30}};
    for (const auto &c : cases) {
        // The missing-key case follows the one that stores 5000; without the removal it would read
        // 1440 instead of the default.
        if (c.stored)
            PreferencesStore::instance().setValue("auto_sync_interval_minutes", *c.stored);
        else
            PreferencesStore::instance().remove("auto_sync_interval_minutes");
        EXPECT_EQ(zuvo::waitFor(SecureStorage::getAutoSyncIntervalMinutes()), c.expected)
            << (c.stored ? *c.stored : -1);
    }
}

TEST(SecureStorageTest, NoCredentialKeyEverReachesThePreferencesFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("prefs.ini");
    PreferencesStore::setInstance(std::make_unique<SettingsPreferencesStore>(file));
    // Both tokens start with the same "secret-" prefix, so the one search of the raw file below
    // catches either of them.
    zuvo::waitFor(SecureStorage::saveToken("secret-access-token"));
    zuvo::waitFor(
        SecureStorage::saveFederatedSession(QDateTime::currentDateTime(), "google", "secret-refresh-token"));
    zuvo::waitFor(SecureStorage::saveUser(R"({"email": "  Asha@Example.COM "})"));
    EXPECT_TRUE(zuvo::waitFor(SecureStorage::isLoggedIn()));
    EXPECT_TRUE(zuvo::waitFor(SecureStorage::hasFederatedSession()));
    EXPECT_EQ(zuvo::waitFor(SecureStorage::getUserEmail()), QString("asha@example.com"));

    for (const QString &key : PreferencesStore::instance().keys())
        EXPECT_FALSE(key == "auth_token" || key == "federated_refresh_token") << key.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_FALSE(text.contains("secret-")) << text.constData();
    EXPECT_FALSE(text.contains("auth_token"));

    zuvo::waitFor(SecureStorage::clearSession());
    EXPECT_FALSE(zuvo::waitFor(SecureStorage::isLoggedIn()));
    EXPECT_FALSE(zuvo::waitFor(SecureStorage::hasFederatedSession()));
}

TEST(SecureStorageTest, PurgeRemovesKeysThatEmbedTheGuidOnly)
{
    auto &prefs = PreferencesStore::instance();
    prefs.setValue("company_type_G1", "type_2");
    prefs.setValue("home_os_side_G1", "payable");
    prefs.setValue("ask_threads_G1_v2", "[]");
    prefs.setValue("company_type_G2", "type_3");
    prefs.setValue("company_type", "type_3");
    // The guid is this key's value and not part of its name, so the purge must leave the key in
    // place.
    prefs.setValue("selected_company_guid", "G1");
    // A blank guid must match no key at all; all six stay.
    zuvo::waitFor(SecureStorage::purgeCompanyScopedKeys("   "));
    EXPECT_EQ(prefs.keys().size(), 6);
    zuvo::waitFor(SecureStorage::purgeCompanyScopedKeys(" G1 "));
    QStringList left = prefs.keys();
    // Sorted so that the comparison does not depend on the order in which the store lists its
    // keys.
    left.sort();
    EXPECT_EQ(left, (QStringList{"company_type", "company_type_G2", "selected_company_guid"}));
    // With company_type_G1 gone, the read gives type_3, the value held by the plain company_type
    // key.
    EXPECT_EQ(zuvo::waitFor(SecureStorage::getCompanyType(QString("G1"))), QString("type_3"));
}

} // namespace
} // namespace zuvo::test
