// Every reply the sync asks Tally for, cut where a busy or crashing Tally cuts it: the run ends
// failed and names what was cut, the cloud keeps exactly the rows it held, and once Tally answers
// whole again the next run leaves the cloud equal to the books.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "support/fake_clock.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

enum class Run
{
    full,
    companyList
};

struct CutCase
{
    const char *kind;  // the reply, as the test's name says it
    const char *label; // the request's label, which the fault matches
    Run run;
    const char *named; // what the failure's text says of it
    bool utf16;
};

void PrintTo(const CutCase &c, std::ostream *os)
{
    *os << c.kind << (c.utf16 ? " in UTF-16" : " in UTF-8");
}

class CutReplySync : public test::SyncFixture, public ::testing::WithParamInterface<CutCase>
{
protected:
    CutReplySync()
    {
        m_months = 2;
        m_vouchers = 40;
        m_shareSim = true; // one synced company per encoding, restored for each case
        if (GetParam().utf16)
            m_simArgs << QStringLiteral("--utf16");
    }

    void SetUp() override
    {
        test::SyncFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The saved reports as the program syncs them.
        SyncPorts defaults;
        installDefaultSyncPorts(defaults);
        SyncPorts::instance().syncReports = defaults.syncReports;
        // Two months of books, the last one current on this clock: every run asks for few months.
        m_clock = &test::installFakeClock(QDateTime(QDate(2024, 5, 20), QTime(11, 0)));
    }

    void runFull() { test::driveWithFakeClock(*m_clock, SyncService().syncAllData({})); }

    void setCut(const CutCase &c, double fraction)
    {
        control(
            "POST", "/_sim/faults",
            Json{{"faults",
                  Json::array({Json{
                      {"kind", "malformed"}, {"match", c.label}, {"count", 1}, {"cut_fraction", fraction}}})}}
                .dump());
    }

    // The failure's text; fails the test when the run succeeded.
    std::string runFailing(const CutCase &c)
    {
        m_log.clear();
        SyncService sync;
        try {
            if (c.run == Run::companyList)
                zuvo::waitFor(sync.syncCompany());
            else
                test::driveWithFakeClock(*m_clock, sync.syncAllData({}));
        } catch (const std::exception &e) {
            return e.what();
        }
        ADD_FAILURE() << "the run succeeded";
        return {};
    }

    test::FakeClock *m_clock = nullptr;
};

TEST_P(CutReplySync, ACutReplyFailsTheRunAndLeavesTheCloudAsItWas)
{
    const CutCase &c = GetParam();
    selectCompany();
    // The program's first case of an encoding syncs the books that the others start from.
    if (!restoreKeptCloud()) {
        runFull();
        keepCloud();
    }
    const QMap<QString, QString> before = cloudRows();
    ASSERT_GT(before.size(), 10);
    for (const double fraction : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE(fraction);
        setCut(c, fraction);
        const std::string error = runFailing(c);
        EXPECT_EQ(control("GET", "/_sim/faults")["faults"][0]["hit"], 1) << "no " << c.label << " request";
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        if (c.run == Run::full) {
            ASSERT_EQ(m_log.size(), 1u);
            EXPECT_EQ(m_log[0].status, "FAILED");
            EXPECT_TRUE(m_log[0].notes.startsWith("full_sync, error=")) << m_log[0].notes.toStdString();
            EXPECT_TRUE(m_log[0].notes.contains(QString::fromUtf8(c.named))) << m_log[0].notes.toStdString();
        }
        const QMap<QString, QString> after = cloudRows();
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString())
                << it.key().toStdString();
        EXPECT_EQ(after.keys(), before.keys());
        EXPECT_EQ(freshCopies(), 0) << "the copy built aside was left behind";
    }
    control("DELETE", "/_sim/faults");
    runFull();
    ASSERT_EQ(m_log.back().status, "OK");
    expectCloudEqualsBooks();
    EXPECT_EQ(syncProcess(), "complete");
    EXPECT_EQ(freshCopies(), 0);
    // The company's reading login reads the copy swapped in.
    const QString schema = AwsSyncService::_getSchemaName(m_guid).toLower();
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT has_table_privilege('%1_reader', '%1.vouchers', 'SELECT')").arg(schema)),
        "t");
}

// Each reply kind the sync asks for: the company list, every master, the voucher-GUID list, a
// voucher batch, the stock closing and the stock summary, and each saved report.
const CutCase kKinds[] = {
    {"CompanyList", "MyCompanyList", Run::companyList, "in the company list reply", false},
    {"Godowns", "GodownList", Run::full, "in the godowns reply", false},
    {"Groups", "AllGroups", Run::full, "in the groups reply", false},
    {"Ledgers", "AllLedgers", Run::full, "in the ledgers reply", false},
    {"StockItems", "AllStockItems", Run::full, "in the stock items reply", false},
    {"StockGroups", "StockGroupList", Run::full, "in the stock groups reply", false},
    {"VoucherTypes", "AllVoucherTypes", Run::full, "in the voucher types reply", false},
    {"VoucherGuidList", "VoucherGUIDs", Run::full, "Tally's voucher list ended before its last element",
     false},
    {"VoucherBatch", "VoucherBatch", Run::full, "in the vouchers reply", false},
    {"StockClosing", "StockClosing", Run::full, "stock closing not fetched for 1 month(s)", false},
    {"StockSummary", "Stock Summary", Run::full, "stock closing not fetched for 1 month(s)", false},
    {"BalanceSheet", "Balance Sheet", Run::full, "in the BalanceSheet reply", false},
    {"ProfitAndLoss", "Profit and Loss", Run::full, "in the ProfitLoss reply", false},
    {"TrialBalance", "Trial Balance", Run::full, "in the TrialBalance reply", false},
};

std::vector<CutCase> everyKindInBothEncodings()
{
    std::vector<CutCase> cases;
    for (const bool utf16 : {false, true})
        for (CutCase c : kKinds) {
            c.utf16 = utf16;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryReplyKind, CutReplySync, ::testing::ValuesIn(everyKindInBothEncodings()),
                         [](const auto &info) {
                             return std::string(info.param.kind) + (info.param.utf16 ? "Utf16" : "Utf8");
                         });

} // namespace
