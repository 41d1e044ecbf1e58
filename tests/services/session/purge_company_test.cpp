// Removing a deleted company from the device: its rows and stored keys go, a selection that
// pointed at it moves to the newest remaining company, and the application state is republished.

#include "database/local_store_fixture.h"
#include "platform/preferences_store.h"
#include "services/session/company_selection.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "utils/log.h"

namespace zuvo::test {
namespace {

// Purges companies through purgeCompanyLocally and checks that the places holding company state
// agree afterwards: the companies table, the stored preferences, the published AppState and the
// list version. AppState, the preferences and the log sink outlive a single test, so SetUp puts
// the ones the purge depends on into a known state and TearDown takes the sink out again. A
// typical test inserts rows, stores a selection, purges and compares.
class PurgeCompanyTest : public LocalStoreTest
{
protected:
    void SetUp() override
    {
        LocalStoreTest::SetUp();
        // A sample company left active by an earlier test would start its own drop of the sample
        // rows when the purge moves the selection, and publish the list a second time.
        DemoMode::resetForTest();
        AppState::setSelectedCompany(std::nullopt);
        AppState::setCompanies({});
        PreferencesStore::instance().setValue("selected_account_id", "ws1");
        log::setSink([this](const QString &line) { lines << line; });
    }
    void TearDown() override
    {
        // The sink captures `this`, so it has to go before the fixture object does; a later log
        // line would otherwise append to a destroyed list.
        log::setSink(nullptr);
        LocalStoreTest::TearDown();
    }

    // `created` decides which company counts as newest, both for the moved selection and for the
    // order of the published list.
    static void insertRow(const QString &guid, const QString &account, const QString &created)
    {
        zuvo::waitFor(
            db()->execute("INSERT INTO companies (company_guid, account_id, master_id, company_name, "
                          "starting_from, ending_at, created_at) VALUES (?, ?, 1, ?, '20240401', "
                          "'20250331', ?)",
                          {guid, account, "Co " + guid, created}));
    }
    static QStringList published()
    {
        QStringList out;
        for (const Company &company : AppState::companies())
            out << company.company_guid;
        return out;
    }
    // Keeps a missing key (nullopt) apart from a stored empty guid, which is what purging the last
    // company leaves.
    static std::optional<QString> storedSelection()
    {
        return PreferencesStore::instance().optionalText("selected_company_guid");
    }

    QStringList lines;
};

TEST_F(PurgeCompanyTest, PurgingTheSelectedCompanyMovesTheSelectionToTheNewestRemaining)
{
    insertRow("old", "ws1", "2024-01-01");
    insertRow("gone", "ws1", "2024-02-01");
    insertRow("new", "ws1", "2024-03-01");
    // The newest row of all, but outside the active account ws1, so it must be neither selected
    // nor published.
    insertRow("other-ws", "ws2", "2024-04-01");
    auto &prefs = PreferencesStore::instance();
    prefs.setValue("selected_company_guid", "gone");
    prefs.setValue("company_type_gone", "type_1");
    // Here the guid sits in the middle of the key, so matching on the key's ending alone would
    // leave it behind.
    prefs.setValue("ask_thread_gone_7", "x");
    prefs.setValue("company_type_new", "type_2");
    // Read before the purge because the test checks the step, not the absolute count: one purge
    // raises it by exactly one.
    const int version = SecureStorage::companiesListVersionNotifier().value();

    // The padding is trimmed before use: the log line names plain gone, and the row and keys
    // stored under that guid are found.
    zuvo::waitFor(purgeCompanyLocally("  gone "));

    EXPECT_TRUE(lines.contains("[PURGE] gone local rows: companies×1")) << lines.join('\n').toStdString();
    EXPECT_FALSE(prefs.contains("company_type_gone"));
    EXPECT_FALSE(prefs.contains("ask_thread_gone_7"));
    EXPECT_TRUE(prefs.contains("company_type_new"));
    EXPECT_EQ(storedSelection(), QString("new"));
    EXPECT_EQ(query("SELECT company_guid FROM companies WHERE is_selected = 1").front().value("company_guid"),
              "new");
    EXPECT_EQ(published(), (QStringList{"new", "old"}));
    ASSERT_TRUE(AppState::selectedCompany().has_value());
    EXPECT_EQ(AppState::selectedCompany()->company_guid, "new");
    EXPECT_EQ(SecureStorage::companiesListVersionNotifier().value(), version + 1);
}

TEST_F(PurgeCompanyTest, TheSelectionFollowsWhatRemains)
{
    const struct
    {
        const char *name;
        QStringList rows; // of ws1, oldest first
        QString selected;
        QString purged;
        // Empty means no company is left: the preference then holds an empty string, while
        // AppState holds no company, which the check maps to an empty QString.
        QString expectedSelection;
    } cases[] = {
        {"last company of the workspace", {"only"}, "only", "only", ""},
        {"another company was selected", {"a", "b"}, "a", "b", "a"},
        {"a company that has no row", {"a"}, "a", "missing", "a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        zuvo::waitFor(db()->execute("DELETE FROM companies"));
        // Later rows get later months, so a and b become 2024-01-01 and 2024-02-01 and b is the
        // newest. The pattern gives valid dates for up to nine rows.
        for (int i = 0; i < c.rows.size(); ++i)
            insertRow(c.rows[i], "ws1", QString("2024-0%1-01").arg(i + 1));
        PreferencesStore::instance().setValue("selected_company_guid", c.selected);
        lines.clear();

        zuvo::waitFor(purgeCompanyLocally(c.purged));

        EXPECT_EQ(storedSelection(), c.expectedSelection);
        EXPECT_EQ(AppState::selectedCompany() ? AppState::selectedCompany()->company_guid : QString(),
                  c.expectedSelection);
        EXPECT_FALSE(published().contains(c.purged));
        if (c.purged == "missing") {
            EXPECT_TRUE(lines.contains("[PURGE] missing local rows: none"));
        }
    }
}

TEST_F(PurgeCompanyTest, ABlankGuidDoesNothing)
{
    insertRow("a", "ws1", "2024-01-01");
    PreferencesStore::instance().setValue("selected_company_guid", "a");
    const int version = SecureStorage::companiesListVersionNotifier().value();
    // Whitespace trims to nothing, and the purge must then stop before it logs, deletes a row or
    // raises the version.
    zuvo::waitFor(purgeCompanyLocally("   "));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(query("SELECT * FROM companies").size(), 1);
    EXPECT_EQ(SecureStorage::companiesListVersionNotifier().value(), version);
}

} // namespace
} // namespace zuvo::test
