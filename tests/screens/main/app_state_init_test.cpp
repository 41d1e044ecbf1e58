// Filling the application state from the local companies: at start-up (every row of the
// workspace) and after a fetch in the shell (live rows by name).

#include "database/database_helper.h"
#include "database/local_database.h"
#include "screens/main/app_state_init.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// One company to insert. A null account is stored as a database NULL, meaning no workspace, and a
// deleted value of 1 marks the row as deleted.
struct Row
{
    const char *guid;
    const char *name;
    const char *account;
    int deleted;
};

class AppStateInit : public ::testing::Test
{
protected:
    // The companies and the selection are static state, so they are cleared here along with the
    // open database; otherwise a test could pass on what the last one left.
    void SetUp() override
    {
        zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
        LocalDatabase::setDatabasesPath(QString());
        AppState::setCompanies({});
        AppState::setSelectedCompany(std::nullopt);
    }
    void TearDown() override
    {
        // The sample company test switches the sample mode on, and it would stay on for later
        // tests.
        DemoMode::resetForTest();
        zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
    }

    // Rows are inserted one at a time in the order given, which the start-up tests rely on as the
    // table's order. Master id and dates are the same for all, so only the four fields of Row tell
    // companies apart.
    void insert(std::initializer_list<Row> rows)
    {
        auto db = zuvo::waitFor(DatabaseHelper::instance().database());
        for (const Row &r : rows)
            zuvo::waitFor(db->execute(
                QStringLiteral("INSERT INTO companies (company_guid, account_id, master_id, company_name, "
                               "starting_from, ending_at, is_deleted) VALUES (?, ?, 1, ?, '20240401', "
                               "'20250331', ?)"),
                {QString::fromUtf8(r.guid), r.account ? QVariant(QString::fromUtf8(r.account)) : QVariant(),
                 QString::fromUtf8(r.name), r.deleted}));
    }
    void selectWorkspace(const QString &id) { zuvo::waitFor(SecureStorage::saveSelectedAccount(id, "{}")); }

    static QStringList guids()
    {
        QStringList list;
        for (const Company &c : AppState::companies())
            list << c.company_guid;
        return list;
    }
    // Gives "none" when nothing is selected, so tests can compare plain text without reading an
    // empty optional.
    static QString selected()
    {
        return AppState::selectedCompany() ? AppState::selectedCompany()->company_guid
                                           : QStringLiteral("none");
    }
    static QString saved() { return zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()).value_or("none"); }
};

TEST_F(AppStateInit, StartUpTakesEveryRowOfTheWorkspaceAndSelectsTheFirstWhenNoneIsSaved)
{
    // The names are deliberately out of alphabetical order: sorting would put Alpha first, while
    // the table's order starts with Charlie. The row of w2 must be left out.
    insert({{"g-c", "Charlie", "w1", 0},
            {"g-a", "Alpha", "w1", 1},
            {"g-b", "Bravo", "w1", 0},
            {"g-x", "Other", "w2", 0}});
    selectWorkspace("w1");
    zuvo::waitFor(initializeAppStateForSelectedAccount());
    EXPECT_EQ(guids(), (QStringList{"g-c", "g-a", "g-b"})) << "deleted rows kept, the table's order";
    EXPECT_EQ(selected(), "g-c");
    EXPECT_EQ(saved(), "g-c");
}

TEST_F(AppStateInit, TheSavedCompanyIsKeptWhenItIsInTheList)
{
    insert({{"g-c", "Charlie", "w1", 0}, {"g-b", "Bravo", "w1", 0}});
    selectWorkspace("w1");
    // g-b is the second row, so choosing it can't be the result of falling back to the first.
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-b"));
    zuvo::waitFor(initializeAppStateForSelectedAccount());
    EXPECT_EQ(selected(), "g-b");

    // A saved company of another workspace gives way to the first of this one.
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-gone"));
    zuvo::waitFor(initializeAppStateForSelectedAccount());
    EXPECT_EQ(selected(), "g-c");
    // The fallback is also written to storage, replacing the guid that no longer fits.
    EXPECT_EQ(saved(), "g-c");
}

TEST_F(AppStateInit, WithoutAWorkspaceEveryRowCounts)
{
    // No workspace is selected here, so both the row of w1 and the one without an account must
    // appear.
    insert({{"g-1", "One", "w1", 0}, {"g-2", "Two", nullptr, 0}});
    zuvo::waitFor(initializeAppStateForSelectedAccount());
    EXPECT_EQ(guids(), (QStringList{"g-1", "g-2"}));
}

TEST_F(AppStateInit, AfterAFetchOnlyLiveRowsByName)
{
    // The same rows as at start-up give a different result: the deleted Alpha is dropped, and
    // Bravo comes before Charlie by name. With nothing saved, the first of that sorted list is
    // selected and stored.
    insert({{"g-c", "Charlie", "w1", 0},
            {"g-a", "Alpha", "w1", 1},
            {"g-b", "Bravo", "w1", 0},
            {"g-x", "Other", "w2", 0}});
    selectWorkspace("w1");
    zuvo::waitFor(refreshCompaniesFromLocal());
    EXPECT_EQ(guids(), (QStringList{"g-b", "g-c"}));
    EXPECT_EQ(selected(), "g-b");
    EXPECT_EQ(saved(), "g-b");
}

TEST_F(AppStateInit, ASavedSampleCompanyWithoutARowIsSelectedAppendedAndActive)
{
    const DemoCompany sample = DemoCompany::all().first();
    insert({{"g-1", "One", "w1", 0}});
    selectWorkspace("w1");
    // The saved guid has no row in the table, yet it must not give way to g-1 as an unknown guid
    // would.
    zuvo::waitFor(SecureStorage::saveCompanyGuid(sample.companyGuid));
    zuvo::waitFor(initializeAppStateForSelectedAccount());
    EXPECT_EQ(selected(), sample.companyGuid);
    // Exactly one entry: the sample is added to the list without being duplicated, next to the
    // stored company.
    EXPECT_EQ(guids().count(sample.companyGuid), 1);
    EXPECT_TRUE(guids().contains("g-1"));
    EXPECT_EQ(saved(), sample.companyGuid);
    EXPECT_TRUE(DemoMode::isActive()) << "the sample mode is restored";
}

TEST_F(AppStateInit, AnUnreadableRowLeavesNoCompaniesAndNoSelection)
{
    insert({{"g-1", "One", "w1", 0}});
    // Old values are put in place first, so the checks show that a failed read clears them and
    // doesn't merely leave an empty state empty.
    AppState::setCompanies({Company{.company_guid = "stale"}});
    AppState::setSelectedCompany(Company{.company_guid = "stale"});
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    // A text where a number belongs is not a company.
    zuvo::waitFor(db->execute(QStringLiteral("UPDATE companies SET master_id = 'x'")));
    // Start-up and refresh must react alike to the unreadable row, so both run through the same
    // checks.
    for (auto run : {&initializeAppStateForSelectedAccount, &refreshCompaniesFromLocal}) {
        zuvo::waitFor(run());
        EXPECT_TRUE(AppState::companies().isEmpty());
        EXPECT_EQ(selected(), "none");
        // Puts the old selection back, so the second function has to clear it by itself.
        AppState::setSelectedCompany(Company{.company_guid = "stale"});
    }
}

} // namespace
