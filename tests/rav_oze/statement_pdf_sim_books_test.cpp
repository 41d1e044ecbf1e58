// The ledger lens and the statement PDF over the simulator's synced books: every ledger that the
// simulator's own Balance Sheet or Profit & Loss lists closes at the figure shown there, the
// statement's last running balance is that closing, and the busiest debtor's statement runs over
// pages.
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "services/exporters/pdf/voucher_ledger_pdf_service.h"
#include "services/session/demo_mode.h"
#include "support/pdf_pages.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <cmath>

namespace zuvo::test {

namespace {

// A financial year from April to March, both ends as yyyyMMdd text, the form the lens and the
// statement PDF take.
struct SimYear
{
    QString from, to;
};
// The order matters: the busiest debtor's test takes element 0 and expects 31-Mar-2025 as its end.
// The years follow on from each other, so balances carried from the first show up in the second.
const std::vector<SimYear> kSimYears = {{QStringLiteral("20240401"), QStringLiteral("20250331")},
                                        {QStringLiteral("20250401"), QStringLiteral("20260331")}};

// Anything that is not a JSON number counts as zero, null included. A figure sent as text would
// also read as zero here.
double simCell(const Json &v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

// Runs one built-in ledger report for one ledger and year. It uses the request builder of the PDF
// service, so the tests ask the engine in the same form. Note that engine.run takes the end date
// before the start date.
AskZuvoResult lens(const char *key, const QString &ledger, const SimYear &y, const QString &company)
{
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    const AskZuvoDecoded d = VoucherLedgerPdf::_c15(QLatin1String(key), ledger, y.from, y.to);
    return zuvo::waitFor(engine.run(d, company, y.to, y.from));
}

} // namespace

class StatementPdfSimBooks : public SimBooksTest
{
protected:
    // One test switches sample mode on; without the reset it would carry over into tests that run
    // later in the same process.
    void TearDown() override { DemoMode::resetForTest(); }

    // Picks the debtor with the most entry rows, as the likeliest to fill several pages. It reads
    // the local books copy, so refreshBooksCopy must run first. The group must be the ledger's
    // direct parent: a debtor in a subgroup is not counted. With no match the name is empty, and
    // the caller asserts on that.
    QString busiestDebtor() const
    {
        auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
        const Json rows = zuvo::waitFor(db->queryJson(
            QStringLiteral("SELECT e.ledger_name AS name FROM voucher_ledger_entries e JOIN ledgers l ON "
                           "l.company_guid = e.company_guid AND l.name = e.ledger_name JOIN groups g ON "
                           "g.company_guid = l.company_guid AND g.group_guid = l.parent_guid WHERE "
                           "e.company_guid = ? AND g.name = 'Sundry Debtors' GROUP BY e.ledger_name "
                           "ORDER BY COUNT(*) DESC LIMIT 1"),
            {world().companyGuid()}));
        return rows.empty() ? QString() : QString::fromStdString(rows[0]["name"].get<std::string>());
    }

    // Each ledger line of the simulator's statement of each year, against the lens's closing and the
    // statement's last running balance.
    void expectClosingsOf(const QString &type)
    {
        // The expected figures come from the simulator and the lens's figures from the synced
        // copy, so the copy is brought up to date before the two are compared.
        world().refreshBooksCopy();
        for (const SimYear &y : kSimYears) {
            SCOPED_TRACE(y.from.toStdString());
            int checked = 0;
            QString group;
            // Lines that are not sub lines are group headings; the last one seen is kept to name
            // the failing ledger as "group / ledger" in the trace.
            for (const TallyReportLine &line : world().statement(type, y.from, y.to)) {
                if (!line.isSub) {
                    group = line.name;
                    continue;
                }
                if (line.name == QLatin1String("Closing Stock"))
                    continue; // the stock line, not a ledger
                SCOPED_TRACE((group + QStringLiteral(" / ") + line.name).toStdString());
                const AskZuvoResult summary = lens("ledger_summary", line.name, y, world().companyGuid());
                // The row is indexed just below, so a missing summary ends this helper here
                // instead of reading past an empty list.
                ASSERT_EQ(summary.rows.size(), 1u);
                const double closing = simCell(summary.rows[0]["closing"]);
                // Half of 0.01 absorbs floating-point noise while a difference of one paisa still
                // fails. The signs are compared too, not just the sizes.
                EXPECT_NEAR(closing, line.amount, 0.005);
                const AskZuvoResult statement = lens("ledger_statement", line.name, y, world().companyGuid());
                // A ledger without movement in the year has no statement rows, so its balance
                // stays at the opening: opened at 500 with no entries, it must close at 500.
                const double last = statement.rows.empty()
                                        ? simCell(summary.rows[0]["opening"])
                                        : simCell(statement.rows.back()["running_balance"]);
                EXPECT_NEAR(last, closing, 0.005);
                ++checked;
            }
            // The count starts again for each year and keeps an empty or nearly empty statement
            // from passing because the loop had nothing to compare.
            EXPECT_GT(checked, 5);
        }
    }
};

TEST_F(StatementPdfSimBooks, EveryBalanceSheetLedgerClosesAtItsFigure)
{
    expectClosingsOf(QStringLiteral("BalanceSheet"));
}

// The second year is the one that tells: an income or expense ledger opens it at zero.
TEST_F(StatementPdfSimBooks, EveryIncomeAndExpenseLedgerClosesAtItsProfitAndLossFigure)
{
    expectClosingsOf(QStringLiteral("ProfitLoss"));
}

TEST_F(StatementPdfSimBooks, TheBusiestDebtorsStatementRunsOverPagesAndClosesAtTheBalanceSheet)
{
    world().refreshBooksCopy();
    const QString debtor = busiestDebtor();
    ASSERT_FALSE(debtor.isEmpty());
    const SimYear &y = kSimYears[0];
    // NAN marks "not found", so a debtor missing from the Balance Sheet is told apart from one
    // that closes at zero.
    double sheet = NAN;
    for (const TallyReportLine &line : world().statement(QStringLiteral("BalanceSheet"), y.from, y.to))
        if (line.isSub && line.name == debtor)
            sheet = line.amount;
    ASSERT_FALSE(std::isnan(sheet)) << debtor.toStdString();

    DemoCompany sample = DemoCompany::all().first();
    // Sample mode is set before the statement is made; the SAMPLE_ file name and the stamp on each
    // page checked below depend on it.
    DemoMode::isActiveNotifier().setValue(sample);
    // The local store holds no companies row here: the letterhead is the cloud's.
    VoucherLedgerPdf service(RavOzeDb::instance(), VoucherLedgerPdf::backendCompanyRow());
    const auto doc = zuvo::waitFor(service.ledgerStatementPdf(world().companyGuid(), y.from, debtor, y.to));
    ASSERT_TRUE(doc);
    keepArtifact(doc->bytes, QStringLiteral("statement_busiest_debtor.pdf"));
    // The name is checked at both ends because the middle depends on which debtor the query found.
    // The date in it is the end of the period.
    EXPECT_TRUE(doc->fileName.startsWith(QStringLiteral("SAMPLE_Statement_")));
    EXPECT_TRUE(doc->fileName.endsWith(QStringLiteral("_20250331.pdf")));
    const QStringList pages = pdfPages(doc->bytes);
    ASSERT_GE(pages.size(), 2);
    for (const QString &page : pages)
        EXPECT_TRUE(page.contains(QStringLiteral("SAMPLE DATA — NOT A CLIENT RECORD")));
    const QString first = pages[0];
    for (const char *text : {"LEDGER STATEMENT", "01-Apr-2024 to 31-Mar-2025",
                             "ACCOUNT ENTRIES - 01-APR-2024 TO 31-MAR-2025", "01-Apr-24", "Opening balance"})
        EXPECT_TRUE(first.contains(QLatin1String(text))) << text;
    // The totals follow the last entry, which may fall on any page, so the pages are joined for
    // this search.
    EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("Period totals")));
    // The expected sentence is built from the simulator's figure, not the lens's. A positive
    // balance is a credit and payable by the company; otherwise it reads as receivable. The
    // company name goes through safe(), as printed text does.
    const QString closing =
        QStringLiteral("Closing balance as on 31-Mar-2025: ") + VoucherLedgerPdf::_moneyDrCr(sheet) +
        (sheet > 0 ? QStringLiteral(" (payable by ") : QStringLiteral(" (receivable by ")) +
        VoucherLedgerPdf::safe(world().companyName()) + QLatin1Char(')');
    // The sentence can wrap in the extracted text; simplified() turns line breaks and runs of
    // spaces into single spaces before the search.
    EXPECT_TRUE(first.simplified().contains(closing)) << closing.toStdString() << "\n" << first.toStdString();
    const QString signedFor = QStringLiteral("for ") + VoucherLedgerPdf::safe(world().companyName());
    EXPECT_TRUE(pages.last().contains(signedFor))
        << signedFor.toStdString() << " (" << pages.size() << " pages)\n"
        << pages.last().toStdString();
}

} // namespace zuvo::test
