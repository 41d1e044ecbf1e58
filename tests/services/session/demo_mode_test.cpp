// Sample-company mode: which company is active, the local rows that stand for it, and what
// entering, switching and leaving do to the company list and the selection.

#include "database/local_store_fixture.h"
#include "platform/preferences_store.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "support/qml_harness.h"
#include "utils/log.h"

#include <QDir>
#include <QSignalSpy>

namespace zuvo::test {
namespace {

// Counts from 1, so sample(4) is the list's element 3; valid numbers are 1 to 10.
const DemoCompany &sample(int number)
{
    return DemoCompany::all().at(number - 1);
}

// DemoMode, AppState and SecureStorage keep their state in statics that outlive a test, so SetUp
// puts each back to "nothing selected". Log lines are collected in lines for the tests that check
// messages.
class DemoModeTest : public LocalStoreTest
{
protected:
    void SetUp() override
    {
        LocalStoreTest::SetUp();
        DemoMode::resetForTest();
        AppState::setSelectedCompany(std::nullopt);
        AppState::setCompanies({});
        SecureStorage::selectedCompanyGuidNotifier().setValue(std::nullopt);
        // The same account as in the company rows the tests insert, and the one a sample company's
        // row is expected to carry.
        PreferencesStore::instance().setValue("selected_account_id", "ws1");
        log::setSink([this](const QString &line) { lines << line; });
    }
    void TearDown() override
    {
        // The sink's lambda holds this, so it is removed before the fixture goes; a later log line
        // would otherwise append to a destroyed list.
        log::setSink(nullptr);
        LocalStoreTest::TearDown();
    }

    // Waits for the insert, so the row is there when the call returns. The guid also makes the
    // name: "real-1" becomes "Real real-1".
    static void insertRealCompany(const QString &guid, const QString &account = "ws1")
    {
        zuvo::waitFor(
            db()->execute("INSERT INTO companies (company_guid, account_id, master_id, company_name, "
                          "starting_from, ending_at) VALUES (?, ?, 1, ?, '20240401', '20250331')",
                          {guid, account, "Real " + guid}));
    }
    static QStringList localGuids()
    {
        QStringList out;
        for (const SqlRow &row : query("SELECT company_guid FROM companies ORDER BY company_guid"))
            out << row.value("company_guid").toString();
        return out;
    }
    // Sorted like localGuids(), so the stored and the published companies can be compared with the
    // same expected list.
    static QStringList publishedGuids()
    {
        QStringList out;
        for (const Company &company : AppState::companies())
            out << company.company_guid;
        out.sort();
        return out;
    }
    // Goes by the guid alone, so rows that a test inserts by hand count like those DemoMode
    // writes.
    static int sampleRowCount()
    {
        int count = 0;
        for (const QString &guid : localGuids())
            count += DemoMode::isDemoGuid(guid) ? 1 : 0;
        return count;
    }

    QStringList lines;
};

TEST_F(DemoModeTest, SelectingARealCompanyAfterASampleOneRemovesEverySampleRow)
{
    insertRealCompany("real-1");
    // Rows of other sample companies left behind by an earlier run go as well.
    for (int number : {1, 10})
        zuvo::waitFor(
            db()->execute("INSERT INTO companies (company_guid, account_id, master_id, company_name, "
                          "starting_from, ending_at) VALUES (?, 'ws1', 0, 'old', '20240401', '20260331')",
                          {sample(number).companyGuid}));

    zuvo::waitFor(DemoMode::enter(sample(4)));
    EXPECT_EQ(DemoMode::active(), sample(4));
    EXPECT_EQ(AppState::selectedCompany()->company_guid, sample(4).companyGuid);
    EXPECT_EQ(AppState::selectedCompany()->company_name, "Dawnmart Retail Pvt Ltd");
    EXPECT_TRUE(publishedGuids().contains(sample(4).companyGuid));
    // The rows of samples 1 and 10 inserted above and the one just written for sample 4: entering
    // a sample company does not clear the others.
    EXPECT_EQ(sampleRowCount(), 3);
    const SqlRow handle =
        query("SELECT * FROM companies WHERE company_guid = ?", {sample(4).companyGuid}).front();
    EXPECT_EQ(handle.value("account_id").toString(), "ws1");
    EXPECT_EQ(handle.value("ending_at").toString(), "20260331");
    EXPECT_EQ(handle.value("currency_name").toString(), "INR");

    const int version = SecureStorage::companiesListVersionNotifier().value();
    // Attached before the save, since the drop of the sample rows runs on its own and may publish
    // the new list before the save has returned.
    QSignalSpy republished(&AppState::companiesNotifier(), &ValueNotifierBase::changed);
    zuvo::waitFor(SecureStorage::saveCompanyGuid("real-1"));
    EXPECT_FALSE(DemoMode::isActive()); // the hook switched it off before the save returned
    // A signal that came during the save is already in count(), and wait() alone would miss it, as
    // it waits for the next one.
    ASSERT_TRUE(republished.count() > 0 || republished.wait(30000));

    EXPECT_EQ(sampleRowCount(), 0);
    EXPECT_EQ(localGuids(), QStringList{"real-1"});
    EXPECT_EQ(publishedGuids(), QStringList{"real-1"});
    EXPECT_EQ(SecureStorage::companiesListVersionNotifier().value(), version + 1);
}

// Sample 6 is entered while the rows of sample mode may still be going. The drop must take sample
// 4's row but spare that of the company now active.
TEST_F(DemoModeTest, ASampleCompanyEnteredWhileTheDropRunsKeepsItsRow)
{
    insertRealCompany("real-1");
    zuvo::waitFor(DemoMode::enter(sample(4)));
    const int version = SecureStorage::companiesListVersionNotifier().value();
    zuvo::waitFor(SecureStorage::saveCompanyGuid("real-1")); // starts the detached drop
    zuvo::waitFor(DemoMode::enter(sample(6)));
    QSignalSpy bumped(&SecureStorage::companiesListVersionNotifier(), &ValueNotifierBase::changed);
    // Compares the version itself and not the number of signals, because a bump may have come
    // before the spy was made. The version was read before the save, so the two awaited bumps
    // cover both the drop and the entry of sample 6.
    while (SecureStorage::companiesListVersionNotifier().value() < version + 2)
        ASSERT_TRUE(bumped.wait(30000));

    EXPECT_EQ(DemoMode::active(), sample(6));
    // Both lists are sorted, and a guid's hex digits come before the "r" of "real-1".
    EXPECT_EQ(localGuids(), (QStringList{sample(6).companyGuid, "real-1"}));
    EXPECT_EQ(publishedGuids(), (QStringList{sample(6).companyGuid, "real-1"}));
}

TEST_F(DemoModeTest, SwitchingBetweenSampleCompaniesKeepsTheirRows)
{
    zuvo::waitFor(DemoMode::enter(sample(1)));
    // Made after sample 1 was entered, so only the switch is counted. Saving the same guid a
    // second time must not signal again.
    QSignalSpy told(&DemoMode::isActiveNotifier(), &ValueNotifierBase::changed);
    zuvo::waitFor(SecureStorage::saveCompanyGuid(sample(2).companyGuid));
    zuvo::waitFor(SecureStorage::saveCompanyGuid(sample(2).companyGuid));
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(DemoMode::active(), sample(2));
    // Gives work queued by the saves a chance to run, so that a drop started by the switch would
    // show in the rows. Sample 2 has no row, as saving its guid only changes the active company.
    QCoreApplication::processEvents();
    EXPECT_EQ(localGuids(), QStringList{sample(1).companyGuid});
}

TEST_F(DemoModeTest, ExitSelectsTheFirstRealCompanyOrNone)
{
    // The order matters: the real company inserted in the second pass stays in the table, so the
    // pass without one has to come first.
    for (const bool withReal : {false, true}) {
        SCOPED_TRACE(withReal ? "with a real company" : "sample only");
        if (withReal)
            insertRealCompany("real-1");
        zuvo::waitFor(DemoMode::enter(sample(3)));
        // Read after entering, so that only the bump made by exit() is counted.
        const int version = SecureStorage::companiesListVersionNotifier().value();
        zuvo::waitFor(DemoMode::exit());

        EXPECT_FALSE(DemoMode::isActive());
        EXPECT_EQ(sampleRowCount(), 0);
        EXPECT_EQ(PreferencesStore::instance().optionalText("selected_company_guid"),
                  withReal ? QString("real-1") : QString(""));
        EXPECT_EQ(AppState::selectedCompany().has_value(), withReal);
        EXPECT_EQ(publishedGuids(), withReal ? QStringList{"real-1"} : QStringList{});
        // Exit drops the rows itself: the selection change does not start a second drop.
        QCoreApplication::processEvents();
        EXPECT_EQ(SecureStorage::companiesListVersionNotifier().value(), version + 1);
    }
}

TEST_F(DemoModeTest, EnsureLocalRowWritesOrRefreshesTheHandle)
{
    // A row is refreshed when either its name or its end date differs from the sample's; the row
    // that matches in both must be left alone. A null expectedLine stands for that case.
    const struct
    {
        const char *name;
        std::optional<std::pair<QString, QString>> existing; // company_name, ending_at
        const char *expectedLine;
    } cases[] = {
        {"no row", std::nullopt, "[DemoMode] wrote local handle for Brightforge Engineering Works Pvt Ltd"},
        {"other end date", std::pair<QString, QString>{sample(2).name, "20250331"},
         "[DemoMode] refreshed local handle for Brightforge Engineering Works Pvt Ltd"},
        {"other name", std::pair<QString, QString>{"Brightforge", "20260331"},
         "[DemoMode] refreshed local handle for Brightforge Engineering Works Pvt Ltd"},
        {"current row", std::pair<QString, QString>{sample(2).name, "20260331"}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        zuvo::waitFor(db()->execute("DELETE FROM companies"));
        // With no selection at the start, the line about a corrected selection is expected in
        // every case, even where the row itself needs no change.
        AppState::setSelectedCompany(std::nullopt);
        // Clears the previous case's messages, which name the same company and could satisfy this
        // case's checks.
        lines.clear();
        if (c.existing)
            zuvo::waitFor(
                db()->execute("INSERT INTO companies (company_guid, account_id, master_id, company_name, "
                              "starting_from, ending_at) VALUES (?, 'ws1', 0, ?, '20240401', ?)",
                              {sample(2).companyGuid, c.existing->first, c.existing->second}));
        zuvo::waitFor(DemoMode::ensureLocalRow(sample(2)));

        const SqlRow row =
            query("SELECT * FROM companies WHERE company_guid = ?", {sample(2).companyGuid}).front();
        EXPECT_EQ(row.value("company_name").toString(), sample(2).name);
        EXPECT_EQ(row.value("ending_at").toString(), "20260331");
        // A null expectedLine becomes a null QString, which could match only an empty log line, so
        // contains() is expected to be false.
        EXPECT_EQ(lines.contains(c.expectedLine), c.expectedLine != nullptr)
            << lines.join('\n').toStdString();
        // Counts both kinds of message together, so a case that expects "refreshed" also fails if
        // "wrote" is logged beside it.
        EXPECT_EQ(lines.filter("[DemoMode] wrote").size() + lines.filter("[DemoMode] refreshed").size(),
                  c.expectedLine ? 1 : 0);
        EXPECT_TRUE(
            lines.contains("[DemoMode] selection corrected to Brightforge Engineering Works Pvt Ltd"));
        EXPECT_EQ(AppState::selectedCompany()->company_guid, sample(2).companyGuid);
    }
}

TEST_F(DemoModeTest, EnsureSelectedFallsBackToAnInMemoryHandleWhenTheStoreFails)
{
    // A folder where the file should be: the local store cannot open.
    ASSERT_TRUE(QDir().mkpath(dbPath()));
    AppState::setCompanies({});
    zuvo::waitFor(DemoMode::ensureSelected(sample(5)));

    // filter() matches part of a line, so the error text after the colon may vary.
    EXPECT_FALSE(lines.filter("[DemoMode] could not write local handle row: ").isEmpty());
    ASSERT_TRUE(AppState::selectedCompany().has_value());
    EXPECT_EQ(AppState::selectedCompany()->company_name, "Stonebridge Infraprojects Pvt Ltd");
    // No row could be read, so this date comes from the sample company itself.
    EXPECT_EQ(AppState::selectedCompany()->starting_from, "20240401");
    EXPECT_EQ(publishedGuids(), QStringList{sample(5).companyGuid});
    EXPECT_TRUE(lines.contains(
        "[DemoMode] selection forced to Stonebridge Infraprojects Pvt Ltd (no local row available)"));

    // Already selected: nothing is forced again and the list is not extended twice.
    zuvo::waitFor(DemoMode::ensureSelected(sample(5)));
    EXPECT_EQ(AppState::companies().size(), 1);
}

TEST_F(DemoModeTest, RestoreMarksAStoredSampleCompanyActiveAndWritesItsRow)
{
    // Stands for a choice saved by an earlier run; SetUp has cleared the selection and the active
    // company held in memory.
    PreferencesStore::instance().setValue("selected_company_guid", sample(7).companyGuid);
    zuvo::waitFor(DemoMode::restore());
    EXPECT_EQ(DemoMode::active(), sample(7));
    EXPECT_EQ(localGuids(), QStringList{sample(7).companyGuid});
    EXPECT_EQ(AppState::selectedCompany()->company_guid, sample(7).companyGuid);
}

// Uses no store fixture, so it resets DemoMode before and after by itself.
TEST(DemoModeQml, TheBannerAndTheActiveCompanyAreReadable)
{
    DemoMode::resetForTest();
    QmlHarness harness;
    harness.load(R"(
        import QtQuick
        import Zuvo
        Item {
            objectName: "probe"
            property string banner: DemoMode.bannerText
            property bool active: DemoMode.isActive
            property string key: DemoMode.isActiveNotifier.value ? DemoMode.isActiveNotifier.value.key : ""
        })");
    QObject *probe = harness.find("probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->property("banner").toString(), "");
    // Sets the notifier directly, which makes a company active without a store. The probe was
    // loaded before this, so the new values also prove that its bindings follow the notifier.
    DemoMode::isActiveNotifier().setValue(sample(9));
    EXPECT_TRUE(probe->property("active").toBool());
    EXPECT_EQ(probe->property("key").toString(), "fairway-finlease");
    EXPECT_TRUE(probe->property("banner").toString().contains("Fairway Finlease Pvt Ltd"));
    DemoMode::resetForTest();
}

TEST(DemoModeLookup, GuidsKeysAndBanner)
{
    DemoMode::resetForTest();
    EXPECT_EQ(DemoCompany::all().size(), 10);
    EXPECT_TRUE(DemoMode::isDemoGuid("0ccbe57c-e131-4fa8-ba9b-007e56ca52ed"));
    // Guids are compared with their case: the same guid in capitals is not a sample company. Keys
    // follow the same rule below.
    EXPECT_FALSE(DemoMode::isDemoGuid("0CCBE57C-E131-4FA8-BA9B-007E56CA52ED"));
    EXPECT_FALSE(DemoMode::byGuid("0CCBE57C-E131-4FA8-BA9B-007E56CA52ED").has_value());
    EXPECT_FALSE(DemoMode::byGuid(std::nullopt).has_value());
    EXPECT_EQ(DemoMode::byKey("lantern-trust")->companyGuid, "bb36cd24-5adf-46c6-bd2e-da233fcf8850");
    EXPECT_FALSE(DemoMode::byKey("").has_value());
    EXPECT_FALSE(DemoMode::byKey("Lantern-Trust").has_value());

    EXPECT_EQ(DemoMode::bannerText(), "");
    DemoMode::isActiveNotifier().setValue(sample(2));
    EXPECT_EQ(DemoMode::bannerText(), "Sample data — Brightforge Engineering Works Pvt Ltd · FY 2024-25 and "
                                      "FY 2025-26. Not a real client.");
    DemoMode::resetForTest();
}

} // namespace
} // namespace zuvo::test
