// The companies store: listing by workspace, selection, saves, the cloud replace and purges.

#include "local_store_fixture.h"
#include "platform/preferences_store.h"
#include "services/session/secure_storage.h"

#include <QFile>

namespace zuvo::test {
namespace {

// Rows are put in with plain SQL, so a test can set the workspace and creation time itself without
// using the save methods it checks.
class CompaniesStoreTest : public LocalStoreTest
{
protected:
    // An invalid QVariant as `account` is stored as NULL, which keeps a row without a workspace
    // apart from one holding an empty string. `created` is plain text, so short values such as 1
    // and 2 do where the time itself does not matter.
    static void insertRow(const QString &guid, const QVariant &account, const QString &created,
                          const QString &name = QStringLiteral("Co"))
    {
        zuvo::waitFor(db()->execute("INSERT INTO companies (company_guid, account_id, master_id, "
                                    "company_name, starting_from, ending_at, created_at) "
                                    "VALUES (?, ?, 1, ?, '20240401', '20250331', ?)",
                                    {guid, account, name, created}));
    }
    static QStringList guids(const SqlRows &rows)
    {
        QStringList out;
        for (const SqlRow &row : rows)
            out << row.value("company_guid").toString();
        return out;
    }
    static void selectWorkspace(const QString &id)
    {
        PreferencesStore::instance().setValue("selected_account_id", id);
    }
    // A guid that is not found gives an empty row, so the checks on its values fail instead of
    // reading an empty optional.
    static SqlRow row(const QString &guid)
    {
        return zuvo::waitFor(DatabaseHelper::instance().getCompanyByGuid(guid)).value_or(SqlRow());
    }
};

TEST_F(CompaniesStoreTest, ListsEveryRowWithoutWorkspaceAndOnlyTheWorkspacesRowsWithOne)
{
    insertRow("a", "ws1", "2024-01-01");
    insertRow("b", QVariant(), "2024-03-01");
    insertRow("c", "ws2", "2024-02-01");
    auto &helper = DatabaseHelper::instance();
    // Newest created_at first: March, February, January. The row without a workspace is listed
    // too.
    EXPECT_EQ(guids(zuvo::waitFor(helper.getAllCompanies())), (QStringList{"b", "c", "a"}));
    selectWorkspace("ws1");
    // Choosing ws1 hides the row without a workspace as well as the one of ws2.
    EXPECT_EQ(guids(zuvo::waitFor(helper.getAllCompanies())), (QStringList{"a"}));
}

TEST_F(CompaniesStoreTest, SelectedCompanyFollowsThePreferenceAndSetSelectedMarksOneRow)
{
    insertRow("a", "ws1", "1");
    insertRow("b", "ws1", "2");
    auto &helper = DatabaseHelper::instance();
    // A preference that is unset, empty or names an unknown company gives no company, not an
    // error.
    EXPECT_FALSE(zuvo::waitFor(helper.getSelectedCompanyByGuid()));
    PreferencesStore::instance().setValue("selected_company_guid", "");
    EXPECT_FALSE(zuvo::waitFor(helper.getSelectedCompanyByGuid()));
    PreferencesStore::instance().setValue("selected_company_guid", "zzz");
    EXPECT_FALSE(zuvo::waitFor(helper.getSelectedCompanyByGuid()));
    PreferencesStore::instance().setValue("selected_company_guid", "b");
    EXPECT_EQ(zuvo::waitFor(helper.getSelectedCompanyByGuid())->value("company_guid"), "b");

    // Two calls in a row, because a method that marks the new row without clearing the old one
    // would pass with a single call.
    zuvo::waitFor(helper.setSelectedCompany("a"));
    zuvo::waitFor(helper.setSelectedCompany("b"));
    EXPECT_EQ(guids(query("SELECT company_guid FROM companies WHERE is_selected = 1")), QStringList{"b"});
    // The T shows an ISO time written by the helper; SQLite's CURRENT_TIMESTAMP puts a blank
    // between date and time.
    EXPECT_TRUE(row("b").value("updated_at").toString().contains('T'));
}

TEST_F(CompaniesStoreTest, SaveBatchWritesTheRecordUnderTheWorkspaceAndReplacesOldRows)
{
    // The old row has the same guid, no workspace and, after the update, the selected mark, so
    // each can be seen to change with the save.
    insertRow("g1", QVariant(), "1", "Old name");
    zuvo::waitFor(db()->execute("UPDATE companies SET is_selected = 1"));
    selectWorkspace("ws9");
    // Designated initialisers must follow the order in which the struct declares its fields; those
    // left out keep their defaults.
    tally::Company company{.company_guid = "g1",
                           .master_id = 12,
                           .alter_id = 34,
                           .company_name = "New name",
                           .starting_from = "2024-04-01",
                           .ending_at = "2025-03-31",
                           .gsttin = "29ABCDE1234F1Z5",
                           .features = {.is_gst_applicable = true},
                           .created_at = "2024-05-01T10:00:00.000"};
    zuvo::waitFor(DatabaseHelper::instance().saveCompanyBatch({company}));
    const SqlRow saved = row("g1");
    EXPECT_EQ(saved.value("company_name"), "New name");
    EXPECT_EQ(saved.value("account_id"), "ws9");
    EXPECT_EQ(saved.value("master_id").toLongLong(), 12);
    EXPECT_EQ(saved.value("is_gst_applicable").toLongLong(), 1);
    // The mark set above is gone: a save replaces the row and does not carry the selection over.
    EXPECT_EQ(saved.value("is_selected").toLongLong(), 0);
    EXPECT_TRUE(saved.value("reserved_name").isNull());
}

TEST_F(CompaniesStoreTest, CloudReplaceWithoutWorkspaceChangesNothing)
{
    insertRow("a", QVariant(), "1");
    const Json cloud = Json::parse(R"([{"company_guid": "x", "company_name": "X"}])");
    // With no workspace chosen nothing tells which local rows the cloud's list stands for, so the
    // list is ignored and no company is reported as gone.
    EXPECT_TRUE(zuvo::waitFor(DatabaseHelper::instance().replaceCompaniesForSelectedAccountFromCloud(cloud))
                    .isEmpty());
    EXPECT_EQ(guids(query("SELECT company_guid FROM companies")), QStringList{"a"});
}

TEST_F(CompaniesStoreTest, CloudReplaceRewritesTheWorkspaceAndReportsWhatLeft)
{
    selectWorkspace("ws1");
    PreferencesStore::instance().setValue("selected_company_guid", "keep");
    insertRow("keep", "ws1", "1");
    insertRow("gone", "ws1", "2");
    insertRow("nameless", "ws1", "3");
    insertRow("other", "ws2", "4");
    // The entries cover a known company, one with an empty name, a new one with its own account
    // and both tax number spellings, and one without a guid. The last is passed over, and the
    // nameless one loses its local row without getting a new one.
    const Json cloud = Json::parse(R"([
        {"company_guid": "keep", "company_name": "Keep Co", "gstin": "GSTIN-1", "state": "Goa",
         "starting_from": "20240401", "maintain_inventory": 1},
        {"company_guid": "nameless", "company_name": ""},
        {"company_guid": "new", "company_name": "New Co", "account_id": 77, "gsttin": "T", "gstin": "N"},
        {"company_name": "No guid"}
    ])");
    const QStringList left =
        zuvo::waitFor(DatabaseHelper::instance().replaceCompaniesForSelectedAccountFromCloud(cloud));
    // The nameless company is not reported although its row goes, because the cloud still lists
    // its guid; a company counts as gone when the list lacks it.
    EXPECT_EQ(left, QStringList{"gone"});

    // The row of ws2 lies outside the workspace being replaced and has to survive.
    EXPECT_EQ(guids(query("SELECT company_guid FROM companies ORDER BY company_guid")),
              (QStringList{"keep", "new", "other"}));
    const SqlRow keep = row("keep");
    // gstin fills the column when gsttin is missing. Where an entry has both, as the new company
    // does, gsttin wins and T is stored.
    EXPECT_EQ(keep.value("gsttin"), "GSTIN-1");
    EXPECT_EQ(keep.value("state"), "Goa");
    EXPECT_TRUE(keep.value("country").isNull());
    // A missing end date is stored as empty text, unlike the missing country, which stays null.
    EXPECT_EQ(keep.value("ending_at"), "");
    // The entry says nothing of a selection; the mark follows the selected_company_guid
    // preference.
    EXPECT_EQ(keep.value("is_selected").toLongLong(), 1);
    EXPECT_EQ(keep.value("account_id"), "ws1");
    EXPECT_EQ(keep.value("created_at"), keep.value("updated_at"));
    EXPECT_EQ(keep.value("maintain_inventory").toLongLong(), 1);
    EXPECT_EQ(row("new").value("maintain_inventory").toLongLong(), 0);
    const SqlRow fresh = row("new");
    // An account in the entry goes before the chosen workspace, and the number 77 is stored as
    // text. The kept company names none and falls back to ws1.
    EXPECT_EQ(fresh.value("account_id"), "77");
    EXPECT_EQ(fresh.value("gsttin"), "T");
    EXPECT_EQ(fresh.value("is_selected").toLongLong(), 0);
}

TEST_F(CompaniesStoreTest, PurgeRowsNamesEachTableAndQuotesNamesReadFromTheFile)
{
    insertRow("g1", "ws1", "1");
    insertRow("g2", "ws1", "2");
    auto &helper = DatabaseHelper::instance();
    EXPECT_EQ(zuvo::waitFor(helper.purgeCompanyRows("g1")), QStringList{"companies×1"});
    // A guid of blanks purges nothing; the row of g2 is still there to be counted further down.
    EXPECT_TRUE(zuvo::waitFor(helper.purgeCompanyRows("   ")).isEmpty());

    // A table whose name would break out of plain statement text.
    const QString evil = QStringLiteral("x\"; DROP TABLE companies; --");
    // Quoting doubles the inner quotation mark, so the whole string is one table name. The purge
    // reads that name back from the file and has to quote it in the same way.
    zuvo::waitFor(db()->execute(
        QStringLiteral("CREATE TABLE %1 (company_guid TEXT)").arg(LocalDatabase::quoteIdentifier(evil))));
    // Two rows for g2 and one for g3, so the reported count of 2 shows that the purge keeps to its
    // company.
    zuvo::waitFor(db()->execute(QStringLiteral("INSERT INTO %1 VALUES ('g2'), ('g2'), ('g3')")
                                    .arg(LocalDatabase::quoteIdentifier(evil))));
    // This table has no company_guid column; the purge must pass it by instead of failing on it.
    zuvo::waitFor(db()->execute("CREATE TABLE notes (text TEXT)"));
    EXPECT_EQ(zuvo::waitFor(helper.purgeCompanyRows("g2")),
              (QStringList{"companies×1", evil + QStringLiteral("×2")}));
    EXPECT_TRUE(columnsOf("companies").contains("company_guid"));
    EXPECT_EQ(zuvo::waitFor(helper.purgeCompanyRows("nobody")), QStringList());
}

TEST_F(CompaniesStoreTest, AttachLegacyCompaniesFillsOnlyRowsWithoutWorkspace)
{
    insertRow("a", QVariant(), "1");
    insertRow("b", "", "2");
    insertRow("c", "ws2", "3");
    auto &helper = DatabaseHelper::instance();
    // An empty workspace id must change nothing, or the null would turn into an empty string.
    zuvo::waitFor(helper.attachLegacyCompaniesToAccount(""));
    EXPECT_TRUE(row("a").value("account_id").isNull());
    // Both NULL and an empty string count as having no workspace, while a row that already has one
    // keeps it.
    zuvo::waitFor(helper.attachLegacyCompaniesToAccount("ws1"));
    EXPECT_EQ(row("a").value("account_id"), "ws1");
    EXPECT_EQ(row("b").value("account_id"), "ws1");
    EXPECT_EQ(row("c").value("account_id"), "ws2");
}

TEST_F(CompaniesStoreTest, CallersArrivingDuringTheOpenShareOneHandle)
{
    auto &helper = DatabaseHelper::instance();
    // Neither result is awaited until both calls are made, so the second can arrive while the file
    // is still being opened. A second open would give another pointer and fail the comparison.
    auto first = helper.database();
    auto second = helper.database();
    auto a = zuvo::waitFor(std::move(first));
    auto b = zuvo::waitFor(std::move(second));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, db());
}

TEST_F(CompaniesStoreTest, AnOpenStoreIsHandedOutAgainWithoutReopening)
{
    auto &helper = DatabaseHelper::instance();
    // Holding this pointer keeps its address from being used again, so an equal pointer later
    // means the same handle.
    const auto first = zuvo::waitFor(helper.database());
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(zuvo::waitFor(helper.database()), first) << "call " << call;
}

} // namespace
} // namespace zuvo::test
