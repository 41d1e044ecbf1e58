// Returns, money flows, the pulse and the engine's stock valuer over the simulator's synced books,
// read through the app's books copy: each financial year ties to the simulator's own statements and
// closing stock.
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/stock/rav_oze_stock_valuation.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QDate>
#include <QSet>
#include <cmath>
#include <map>

namespace zuvo::test {

namespace {

// Dates are yyyyMMdd text with both ends inclusive. dayBefore is the date whose closing balances
// are the year's opening ones, so for the second year it equals the first year's last day,
// 20250331.
struct FlowYear
{
    QString from, to, dayBefore;
};
const std::vector<FlowYear> kFlowYears = {
    {QStringLiteral("20240401"), QStringLiteral("20250331"), QStringLiteral("20240331")},
    {QStringLiteral("20250401"), QStringLiteral("20260331"), QStringLiteral("20250331")}};

// A missing column, a null and a text cell all read as 0, so a comparison can go on without a type
// error; a test that needs the cell to be there has to assert that separately.
double flowCell(const Json &row, const char *key)
{
    const Json &v = row.value(key, Json());
    return v.is_number() ? v.get<double>() : 0.0;
}

// Gives the first match as a pointer into rows, so the result that owns the rows must outlive it.
// Null means that no row has that value, which callers have to check before they dereference.
const Json *rowWith(const Json &rows, const char *column, const char *value)
{
    for (const Json &r : rows)
        if (r.value(column, Json()) == value)
            return &r;
    return nullptr;
}

} // namespace

class ReportFlowsSimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so control
        // still arrives here. Without the check the copy would be refreshed from a world that was
        // never set up.
        if (!IsSkipped() && !HasFatalFailure())
            world().refreshBooksCopy();
    }

    // Each call builds its own engine, so no captured queries carry over from one report to the
    // next. The failure check is an EXPECT because ASSERT macros need a void function; after an
    // error the caller still gets the result and goes on with its rows.
    AskZuvoResult run(AskZuvoDecoded d, const QString &from, const QString &to) const
    {
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        // The engine takes the end date before the start date, the reverse of this helper's own
        // order.
        AskZuvoResult r = zuvo::waitFor(engine.run(d, world().companyGuid(), to, from));
        EXPECT_FALSE(r.error) << d.builtin.reportKey.toStdString() << ": "
                              << r.error.value_or(QString()).toStdString();
        return r;
    }

    static AskZuvoDecoded key(const char *k)
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = QLatin1String(k);
        return d;
    }

    double statementLine(const char *type, const FlowYear &y, const char *name) const
    {
        // Sub-lines are passed over, so a ledger that shares a group's name cannot be taken for
        // the group's head line. A name that the statement does not carry gives 0.
        for (const TallyReportLine &line : world().statement(QLatin1String(type), y.from, y.to))
            if (!line.isSub && line.name == QLatin1String(name))
                return line.amount;
        return 0;
    }

    // The cash and bank ledgers' balances in the simulator's Balance Sheet as on a date.
    double cashAndBank(const QString &asOn, const QSet<QString> &ledgers) const
    {
        double total = 0;
        // The statement starts at the books' first day whichever year is being tested, so two
        // calls differ only in the closing date and their difference is the movement between the
        // two dates. Here just the sub-lines count: adding the group heads as well would take the
        // same money twice.
        for (const TallyReportLine &line : world().statement(
                 QStringLiteral("BalanceSheet"), QString::fromLatin1(SimBooksWorld::kBooksFrom), asOn))
            if (line.isSub && ledgers.contains(line.name))
                total += line.amount;
        return total;
    }
};

TEST_F(ReportFlowsSimBooks, ReturnsSummaryNetValuesTieToProfitAndLoss)
{
    for (const FlowYear &y : kFlowYears) {
        SCOPED_TRACE(y.from.toStdString());
        const AskZuvoResult r = run(key("returns_summary"), y.from, y.to);
        const Json *sales = rowWith(r.rows, "Direction", "Sales");
        const Json *purchase = rowWith(r.rows, "Direction", "Purchase");
        // Both pointers are dereferenced below, so a missing direction has to end the test here.
        ASSERT_TRUE(sales && purchase);
        EXPECT_NEAR(flowCell(*sales, "Net Value"), statementLine("ProfitLoss", y, "Sales Accounts"), 0.005);
        // The statement carries purchases with the sign opposite to the report's, hence the minus.
        EXPECT_NEAR(flowCell(*purchase, "Net Value"), -statementLine("ProfitLoss", y, "Purchase Accounts"),
                    0.005);
        EXPECT_NEAR(flowCell(*sales, "Gross"), flowCell(*sales, "Net Value") + flowCell(*sales, "Returns"),
                    0.01);

        // The giveaways' credit notes are the same sales returns.
        AskZuvoDecoded give = key("business_pulse");
        give.binds = Json{{"_pulse_view", "giveaways"}};
        // The window goes into the question itself as well as into run(), so both name the same
        // year.
        give.builtin.fromDate = y.from;
        give.builtin.toDate = y.to;
        const AskZuvoResult g = run(give, y.from, y.to);
        // The total of the credit notes is read from the result's meta, not summed from its rows,
        // which also hold other kinds of giveaway.
        EXPECT_NEAR(flowCell(g.meta, "cn_total"), flowCell(*sales, "Returns"), 0.005);
    }
}

TEST_F(ReportFlowsSimBooks, ReceiptsLessPaymentsThroughCashAndBankMoveTheirBalances)
{
    QSet<QString> cashBank;
    // Ledgers are chosen by the reserved name of their direct parent group, so the test depends on
    // no ledger names. The set must cover the same ledgers as the report's cash_bank grouping, or
    // inflow and balance movement would part.
    for (const Json &row :
         world().rows(QStringLiteral("SELECT l.name FROM {s}.ledgers l JOIN {s}.groups g ON "
                                     "g.group_guid = l.parent_guid WHERE g.reserved_name IN "
                                     "('Bank Accounts', 'Cash-in-Hand', 'Bank OD A/c')")))
        cashBank.insert(QString::fromStdString(row["name"].get<std::string>()));
    // With no ledgers both balances would be 0 and the comparison would say nothing about the
    // books.
    ASSERT_FALSE(cashBank.isEmpty());
    for (const FlowYear &y : kFlowYears) {
        SCOPED_TRACE(y.from.toStdString());
        AskZuvoDecoded d = key("payment_receipt_line_fact");
        AskZuvoPaymentReceiptSpec pr;
        pr.type = QStringLiteral("all");
        pr.view = QStringLiteral("summary");
        pr.groupBy = QStringLiteral("cash_bank");
        d.builtin.paymentReceipt = pr;
        // The inflow is summed over the rows, so the cap is set high enough that no cash or bank
        // ledger drops out of the sum.
        d.builtin.topN = 10000;
        const AskZuvoResult r = run(d, y.from, y.to);
        double inflow = 0;
        for (const Json &row : r.rows)
            inflow += flowCell(row, "Net Inflow");
        // Balances carry the books' sign: money in makes an asset's balance more negative.
        const double moved = cashAndBank(y.to, cashBank) - cashAndBank(y.dayBefore, cashBank);
        // For example, a balance going from -1000 to -1200 moved by -200, which is a net inflow of
        // 200.
        EXPECT_NEAR(inflow, -moved, 0.05);
    }
}

// Every view of the money flows is folded from the same lines as they are read: each one's figures
// are those of the whole line detail of the year, and a capped detail is that detail's head.
TEST_F(ReportFlowsSimBooks, EachMoneyFlowViewFoldsTheLinesOfItsDetail)
{
    // Builds one question for each view, differing only in these arguments, so every view is asked
    // of the same fact over the same year.
    const auto money = [](const char *type, const char *view, const char *groupBy, const char *partyGroup,
                          qint64 topN) {
        AskZuvoDecoded d = key("payment_receipt_line_fact");
        AskZuvoPaymentReceiptSpec pr;
        pr.type = QLatin1String(type);
        pr.view = QLatin1String(view);
        pr.groupBy = QLatin1String(groupBy);
        pr.counterpartyGroup = QLatin1String(partyGroup);
        d.builtin.paymentReceipt = pr;
        d.builtin.topN = topN;
        return d;
    };
    const auto text = [](const Json &row, const char *column) {
        const Json &v = row.value(column, Json());
        return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
    };
    for (const FlowYear &y : kFlowYears) {
        SCOPED_TRACE(y.from.toStdString());
        // The cap is far above the expected number of lines, so this is the whole detail, and it
        // serves as the reference for all the views below.
        const AskZuvoResult detail = run(money("all", "detail", "", "", 1000000), y.from, y.to);
        // More than 20 lines also makes sure that the head of 7 asked for later is a real cut.
        ASSERT_GT(detail.rows.size(), 20u);
        // What each view should read off the lines: [receipt] sums and vouchers of the party lines,
        // and the debtors' receipts apart.
        double sum[2] = {0, 0}, debtors = 0;
        QSet<QString> vouchers[2], debtorVouchers, debtorParties, counted;
        for (const Json &line : detail.rows) {
            // A voucher has a cash or bank line as well as its party line, so taking the
            // counterparty role alone counts the money once. Lines of zero value are left out of
            // the voucher counts too, not just out of the sums.
            if (text(line, "Role") != QLatin1String("counterparty") || flowCell(line, "Value") == 0)
                continue;
            const bool receipt = text(line, "Type") == QLatin1String("Receipt");
            // The bool is the index: 1 holds receipts and 0 holds everything else, which means
            // payments here.
            sum[receipt] += flowCell(line, "Value");
            // Sets are used because one voucher can have several party lines and must still count
            // once.
            vouchers[receipt].insert(text(line, "voucher_guid"));
            counted.insert(text(line, "voucher_guid"));
            if (receipt && text(line, "Group") == QLatin1String("Sundry Debtors")) {
                debtors += flowCell(line, "Value");
                debtorVouchers.insert(text(line, "voucher_guid"));
                debtorParties.insert(text(line, "Ledger"));
            }
        }
        ASSERT_GT(vouchers[0].size(), 0u);
        ASSERT_GT(vouchers[1].size(), 0u);

        const AskZuvoResult head = run(money("all", "detail", "", "", 7), y.from, y.to);
        ASSERT_EQ(head.rows.size(), 7u);
        // Whole rows are compared by position, so the detail's order must be the same from run to
        // run and the cap must be applied after sorting.
        for (size_t i = 0; i < head.rows.size(); ++i)
            EXPECT_EQ(head.rows[i], detail.rows[i]) << i;

        const AskZuvoResult months = run(money("all", "summary", "month", "", 0), y.from, y.to);
        // April to March gives one row for each month of the year.
        EXPECT_EQ(months.rows.size(), 12u);
        double monthly[2] = {0, 0};
        qint64 monthlyVouchers = 0;
        for (const Json &m : months.rows) {
            monthly[1] += flowCell(m, "Receipt Value");
            monthly[0] += flowCell(m, "Payment Value");
            monthlyVouchers += qint64(flowCell(m, "Receipt Vouchers") + flowCell(m, "Payment Vouchers"));
        }
        EXPECT_NEAR(monthly[1], sum[1], 0.05);
        EXPECT_NEAR(monthly[0], sum[0], 0.05);
        EXPECT_EQ(monthlyVouchers, qint64(vouchers[0].size() + vouchers[1].size())); // none spans a month

        const AskZuvoResult count = run(money("all", "count", "", "", 0), y.from, y.to);
        ASSERT_EQ(count.rows.size(), 1u);
        // This view counts distinct vouchers of both types together, not their lines. Counts are
        // whole numbers, so they are compared exactly.
        EXPECT_EQ(flowCell(count.rows[0], "Entries"), double(counted.size()));

        const AskZuvoResult compare = run(money("receipt", "compare", "", "", 0), y.from, y.to);
        ASSERT_EQ(compare.rows.size(), 2u);
        ASSERT_FALSE(compare.ui.valueColumns.isEmpty());
        // The column is named by the period's label, so its key is taken from the result instead
        // of being spelled out. The first row holds the value and the second the number of
        // vouchers; only receipts were asked for, hence index 1.
        const std::string thisWindow = compare.ui.valueColumns[0].toStdString();
        EXPECT_NEAR(flowCell(compare.rows[0], thisWindow.c_str()), sum[1], 0.05);
        EXPECT_EQ(flowCell(compare.rows[1], thisWindow.c_str()), double(vouchers[1].size()));

        const AskZuvoResult byParty =
            run(money("receipt", "summary", "counterparty", "Sundry Debtors", 100000), y.from, y.to);
        ASSERT_FALSE(byParty.rows.empty());
        // The total comes last, after the parties. Its voucher count is of distinct vouchers, so a
        // receipt shared by two debtors counts once there.
        const Json &total = byParty.rows.back();
        EXPECT_EQ(text(total, "Party"), QStringLiteral("TOTAL · %1 parties").arg(debtorParties.size()));
        EXPECT_NEAR(flowCell(total, "Receipt Value"), debtors, 0.05);
        EXPECT_EQ(flowCell(total, "Vouchers"), double(debtorVouchers.size()));
        double parties = 0;
        // Stops one short of the end, since adding the TOTAL row would double the sum.
        for (size_t i = 0; i + 1 < byParty.rows.size(); ++i)
            parties += flowCell(byParty.rows[i], "Receipt Value");
        EXPECT_NEAR(parties, debtors, 0.05);
    }
}

TEST_F(ReportFlowsSimBooks, EachMonthsDailyTotalIsItsTrendTaxableValuePlusGst)
{
    for (const FlowYear &y : kFlowYears) {
        const AskZuvoResult trend = run(key("sales_trend"), y.from, y.to);
        ASSERT_FALSE(trend.rows.empty());
        for (const Json &month : trend.rows) {
            const QString ym = QString::fromStdString(month["Month"].get<std::string>());
            SCOPED_TRACE(ym.toStdString());
            const QDate first(ym.left(4).toInt(), ym.mid(4, 2).toInt(), 1);
            AskZuvoDecoded daily = key("business_pulse");
            daily.builtin.fromDate = ym + QStringLiteral("01");
            // The last day comes from stepping a month forward and a day back, which handles every
            // month length: 202502 goes to 1 March and back to 20250228.
            daily.builtin.toDate = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
            // The question's own dates are the month and those given to run() are the year. The
            // month has to win, or each total would be the whole year's.
            const AskZuvoResult r = run(daily, y.from, y.to);
            ASSERT_FALSE(r.rows.empty());
            EXPECT_EQ(r.rows.back()["Day"], "TOTAL");
            // The pulse counts a day's sales with tax, while the trend keeps the taxable value and
            // the GST apart, so the two columns are added first.
            EXPECT_NEAR(flowCell(r.rows.back(), "Sales"),
                        flowCell(month, "Taxable Value") + flowCell(month, "GST"), 0.05);
        }
    }
}

TEST_F(ReportFlowsSimBooks, TheEngineValuersQuantitiesAreTheSimulatorsClosingStock)
{
    auto db = zuvo::waitFor(RavOzeDb::instance().database());
    // The valuer's callback holds a reference to this engine, so the engine is declared first and
    // outlives it.
    AskZuvoBuiltinReports engine(RavOzeDb::instance()); // keeps the valuer's queries, as a run does
    RavOzeStockValuation valuer(
        db, [&engine](const QString &sql, const Json &args) { engine.captureQuery(sql, args); });
    for (const FlowYear &y : kFlowYears) {
        SCOPED_TRACE(y.to.toStdString());
        std::map<QString, double> expected;
        // The simulator lists stock by godown and the valuer by item, so an item's godowns are
        // added up.
        for (const GodownStockClosing &row : world().closingStock(y.to))
            expected[row.stock_item_name] += row.quantity;
        const std::vector<RavOzeStockItemValue> items =
            zuvo::waitFor(valuer.valueAllAsOn(world().companyGuid(), y.to));
        ASSERT_FALSE(items.empty());
        int compared = 0;
        for (const RavOzeStockItemValue &item : items) {
            if (item.methodLabel == QLatin1String("value") || item.methodLabel == QLatin1String("zero"))
                continue; // valued without quantities
            // An item that the simulator does not list gets a 0 entry from operator[], so the
            // valuer must also find none of it.
            EXPECT_NEAR(item.quantity, expected[item.itemName], 0.0005) << item.itemName.toStdString();
            ++compared;
        }
        // Had every item been skipped above, the loop would have passed without comparing
        // anything.
        EXPECT_GT(compared, 0);
    }
}

} // namespace zuvo::test
