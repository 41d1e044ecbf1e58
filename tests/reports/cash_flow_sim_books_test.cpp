// The cash-flow views over the simulator's synced books, read through the app's books copy: each
// financial year ties to the simulator's own Balance Sheet and Profit and Loss, the nature views and
// the drills to the statement, and every view composes as the cash-flow family's answer.
#include "rav_oze/composer/compose_answer.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/cash_flow/cash_flow_report.h"
#include "reports/report_context.h"
#include "reports/sim_books_cells.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QDate>
#include <QSet>
#include <cmath>

namespace zuvo::test {

namespace {

// dayBefore is the last day ahead of the window. A Balance Sheet as on that date gives the year's
// opening position.
struct CfYear
{
    QString from, to, dayBefore;
};
// The years follow each other, so the second year opens on 31 March 2025, the day on which the
// first one closes.
const std::vector<CfYear> kCfYears = {
    {QStringLiteral("20240401"), QStringLiteral("20250331"), QStringLiteral("20240331")},
    {QStringLiteral("20250401"), QStringLiteral("20260331"), QStringLiteral("20250331")}};

// A key missing from the meta is passed on as a null value, so the lookup itself does not throw.
double metaCell(const AskZuvoResult &r, const char *key)
{
    return cell(r.meta.value(key, Json()));
}

// Gives an empty string for a key that is absent or holds anything but text. The counts read
// through it below must therefore arrive from the simulator as strings; a JSON number would be
// read as 0.
QString textOf(const Json &row, const char *key)
{
    const Json &v = row.value(key, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

// A head without a row gives 0, so a year with no such payments still compares with a drill total
// of 0.
double headOf(const AskZuvoResult &r, const char *section, const char *head)
{
    for (const Json &row : r.rows)
        if (row.value("Section", Json()) == section && row.value("Head", Json()) == head)
            return cell(row["Amount"]);
    return 0;
}

} // namespace

class CashFlowSimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the simulator's world is used.
        if (!IsSkipped() && !HasFatalFailure())
            world().refreshBooksCopy();
    }

    // One engine per question, as the app and the stand-in make them.
    AskZuvoResult view(const char *v, const CfYear &y, Json binds = Json::object()) const
    {
        return view(v, y.from, y.to, std::move(binds));
    }
    // The view is written into the binds last and replaces any _cf_view already there. An error in
    // the result is reported as a non-fatal failure with the view's name, and the result is
    // returned all the same, so the caller's checks still run.
    AskZuvoResult view(const char *v, const QString &from, const QString &to,
                       Json binds = Json::object()) const
    {
        binds["_cf_view"] = v;
        AskZuvoDecoded d;
        d.builtin.reportKey = QStringLiteral("cash_flow");
        d.builtin.fromDate = from;
        d.builtin.toDate = to;
        d.binds = std::move(binds);
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        // The run takes its end date before its start date. Here they equal the question's own
        // window.
        AskZuvoResult r = zuvo::waitFor(engine.run(d, world().companyGuid(), to, from));
        EXPECT_FALSE(r.error) << v << ": " << r.error.value_or(QString()).toStdString();
        return r;
    }

    // Each cash or bank ledger's figure in the simulator's Balance Sheet as on a date (books' sign).
    std::map<QString, double> balanceSheet(const QString &asOn, const QSet<QString> &ledgers) const
    {
        std::map<QString, double> out;
        // The statement runs from the start of the books and not of the year, so its figures are
        // balances as on the date. Only sub-lines name ledgers, and amounts of a ledger that
        // occurs more than once are added. A ledger without a line is absent from the map.
        for (const TallyReportLine &line : world().statement(
                 QStringLiteral("BalanceSheet"), QString::fromLatin1(SimBooksWorld::kBooksFrom), asOn))
            if (line.isSub && ledgers.contains(line.name))
                out[line.name] += line.amount;
        return out;
    }
    // The sum keeps the books' sign, where a debit is negative: cash of 1000 and an overdraft of
    // 300 give -700. Callers negate it to get money held.
    double cashAndBank(const QString &asOn, const QSet<QString> &ledgers) const
    {
        double total = 0;
        for (const auto &[name, amount] : balanceSheet(asOn, ledgers))
            total += amount;
        return total;
    }

    // Takes the accounts from the report itself, so the Balance Sheet is added up over the same
    // ledgers that the report counts. The total rows of the section carry a TOTAL key and are left
    // out.
    static QSet<QString> moneyLedgers(const AskZuvoResult &identity)
    {
        QSet<QString> names;
        for (const Json &row : identity.rows)
            if (row.value("Section", Json()) == "WHERE IT STANDS" && !row.contains("TOTAL"))
                names.insert(textOf(row, "Account"));
        return names;
    }
};

TEST_F(CashFlowSimBooks, IdentityStandsWhereTheBalanceSheetStands)
{
    for (const CfYear &y : kCfYears) {
        SCOPED_TRACE(y.from.toStdString());
        const AskZuvoResult r = view("identity", y);
        const QSet<QString> ledgers = moneyLedgers(r);
        // Without ledgers the loop below would check nothing and the sums would be 0, so the test
        // stops here.
        ASSERT_FALSE(ledgers.isEmpty());
        const std::map<QString, double> bs = balanceSheet(y.to, ledgers);
        for (const Json &row : r.rows) {
            if (row.value("Section", Json()) != "WHERE IT STANDS" || row.contains("TOTAL"))
                continue;
            // The report prints a positive balance with its side. It is turned back to the books'
            // sign, so 50000 Dr becomes -50000, before it meets the Balance Sheet. A ledger that
            // has no line there must stand at 0.
            const double closing = (row["Side"] == "Cr" ? 1 : -1) * cell(row["Balance"]);
            const auto it = bs.find(textOf(row, "Account"));
            EXPECT_NEAR(closing, it == bs.end() ? 0.0 : it->second, 0.005)
                << textOf(row, "Account").toStdString();
        }
        EXPECT_NEAR(metaCell(r, "opening_net"), cashAndBank(y.dayBefore, ledgers), 0.005);
        EXPECT_NEAR(metaCell(r, "in_total") - metaCell(r, "out_total"),
                    -(metaCell(r, "closing_net") - metaCell(r, "opening_net")), 0.005);

        // An independent count of the contra vouchers in the year. Deleted, cancelled and optional
        // ones are left out, and COALESCE keeps vouchers whose flag is null, which a plain "= 0"
        // would drop.
        const Json contras = world().rows(
            QStringLiteral(
                "SELECT COUNT(*) AS n FROM {s}.vouchers WHERE voucher_type = 'Contra' AND date BETWEEN "
                "$1 AND $2 AND COALESCE(is_deleted, 0) = 0 AND COALESCE(is_cancelled, 0) = 0 AND "
                "COALESCE(is_optional, 0) = 0"),
            {y.from, y.to});
        ASSERT_EQ(contras.size(), 1u);
        // Ties the number of transfers to the number of contras, so in these books a contra that
        // fell into a money head, or another voucher taken for a transfer, would show.
        EXPECT_EQ(r.meta["transfers_n"].get<qint64>(), textOf(contras[0], "n").toLongLong());
    }
}

TEST_F(CashFlowSimBooks, BridgeAndStatementsFootToTheChangeInCashAndBank)
{
    for (const CfYear &y : kCfYears) {
        SCOPED_TRACE(y.from.toStdString());
        const QSet<QString> ledgers = moneyLedgers(view("identity", y));
        // Negated because money held is negative in the books: going from -51000 to -52000 is an
        // increase of 1000.
        const double change = -(cashAndBank(y.to, ledgers) - cashAndBank(y.dayBefore, ledgers));
        // The books' profit without stock: the Opening Stock line carries the opening negated.
        double nett = 0, closingStock = 0, openingStock = 0;
        for (const TallyReportLine &line : world().statement(QStringLiteral("ProfitLoss"), y.from, y.to)) {
            // The profit and the two stock figures are read from the main lines; the ledgers
            // beneath them are passed over.
            if (line.isSub)
                continue;
            if (line.name == QLatin1String("Nett Profit") || line.name == QLatin1String("Nett Loss"))
                nett = line.amount;
            else if (line.name == QLatin1String("Closing Stock"))
                closingStock = line.amount;
            else if (line.name == QLatin1String("Opening Stock"))
                openingStock = line.amount;
        }
        const AskZuvoResult bridge = view("bridge", y);
        // The bridge starts from a profit without stock. With 500 of such profit, opening stock
        // 200 and closing stock 300, the simulator shows 600; taking off 300 and the opening line
        // of -200 gives 500 again.
        EXPECT_NEAR(metaCell(bridge, "profit"), nett - closingStock - openingStock, 0.05);
        EXPECT_NEAR(metaCell(bridge, "cash_moved"), change, 0.05);
        for (const char *v : {"activity", "indirect"}) {
            const AskZuvoResult r = view(v, y);
            EXPECT_NEAR(metaCell(r, "net_increase"), change, 0.05) << v;
            // The sections are added up separately from net_increase, so an amount missing from
            // one of them shows even when the net figure is right.
            EXPECT_NEAR(metaCell(r, "op_net") + metaCell(r, "inv_net") + metaCell(r, "fin_net"), change, 0.05)
                << v;
        }
    }
}

// Adds nothing to the fixture; it gives the tests below a suite name of their own, by which a
// filter can pick them.
class CashFlowNatureSimBooks : public CashFlowSimBooks
{
};

TEST_F(CashFlowNatureSimBooks, NaturesAndBucketsTieToTheStatement)
{
    for (const CfYear &y : kCfYears) {
        SCOPED_TRACE(y.from.toStdString());
        const AskZuvoResult identity = view("identity", y);
        const AskZuvoResult activity = view("activity", y);
        // The signed difference between what the legs explain and what the balances moved. It
        // stays 0 when the activity view has no such line.
        double gap = 0;
        for (const Json &row : activity.rows)
            if (row.value("Head", Json()) == "Other operating movements (net)")
                gap = cell(row["Amount"]);
        // A paisa of rounding per counter leg split pro rata over its bills: one per voucher and party
        // with bill allocations in the year.
        const Json legs = world().rows(
            QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT DISTINCT a.voucher_guid, TRIM(a.ledger_name) "
                           "FROM {s}.voucher_bill_allocations a JOIN {s}.vouchers v ON v.voucher_guid = "
                           "a.voucher_guid WHERE v.date BETWEEN $1 AND $2) x"),
            {y.from, y.to});
        ASSERT_EQ(legs.size(), 1u);
        // The allowance grows with the number of voucher and party pairs: 250 of them allow 2.50.
        // It is never below one paisa, even with no allocations in the year.
        const double paise = 0.01 * std::max(1.0, textOf(legs[0], "n").toDouble());
        const AskZuvoResult nature = view("nature", y);
        // The identity view includes the gap as other receipts or other payments, and the nature
        // view does not. A gap of +300 is therefore taken off money in alone, and one of -700 off
        // money out alone.
        EXPECT_NEAR(metaCell(nature, "in_total"), metaCell(identity, "in_total") - std::max(gap, 0.0), paise);
        EXPECT_NEAR(metaCell(nature, "out_total"), metaCell(identity, "out_total") - std::max(-gap, 0.0),
                    paise);

        // Without a bucket or direction this view lists the payments to suppliers; the customers'
        // side below has to name both.
        const AskZuvoResult suppliers = view("bucket_parties", y);
        EXPECT_NEAR(metaCell(suppliers, "bucket_total"),
                    headOf(identity, "MONEY OUT", "Payments to suppliers"), 0.005);
        const AskZuvoResult customers =
            view("bucket_parties", y, {{"_cf_bucket", "collections"}, {"_cf_direction", "in"}});
        EXPECT_NEAR(metaCell(customers, "bucket_total"),
                    headOf(identity, "MONEY IN", "Collections from customers"), 0.005);
        for (const Json &row : suppliers.rows) {
            if (row.contains("TOTAL"))
                continue;
            // Follows each supplier's row down to its vouchers, so the sum of a drill must equal
            // the amount on the row that leads to it.
            const AskZuvoResult party = view("party_vouchers", y, {{"party", row["Party"]}});
            EXPECT_NEAR(metaCell(party, "party_total"), cell(row["Amount"]), 0.005) << row.dump();
        }

        const AskZuvoResult transfers = view("transfers", y);
        double sum = 0;
        qint64 n = 0;
        // Counts and adds the listed rows without the total row, so that the meta is checked
        // against the list and not against the report's own total.
        for (const Json &row : transfers.rows)
            if (!row.contains("TOTAL")) {
                sum += cell(row["Amount"]);
                ++n;
            }
        EXPECT_EQ(n, transfers.meta["transfers_n"].get<qint64>());
        EXPECT_NEAR(sum, metaCell(transfers, "transfers_amt"), 0.005);
    }
}

TEST_F(CashFlowNatureSimBooks, EachMonthClosesWhereTheBalanceSheetStands)
{
    for (const CfYear &y : kCfYears) {
        SCOPED_TRACE(y.from.toStdString());
        const QSet<QString> ledgers = moneyLedgers(view("identity", y));
        const AskZuvoResult months = view("months", y);
        // A month without movement needs its row too, because the loop below moves one month on
        // for each row.
        ASSERT_EQ(months.rows.size(), 12u);
        QDate end = QDate::fromString(y.from, QStringLiteral("yyyyMMdd"));
        // The balance is carried from month to month, starting at the opening. A wrong amount in
        // one month therefore also shows in the months after it.
        double closing = metaCell(months, "first_opening");
        for (const Json &row : months.rows) {
            // The first of the month plus one month less one day is its last day: 1 April 2024
            // gives 30 April. The step at the end of the loop moves to 1 May, so the next round
            // finds 31 May, whatever the length of the month.
            end = QDate(end.year(), end.month(), 1).addMonths(1).addDays(-1);
            closing = closing + cell(row["Money in"]) - cell(row["Money out"]);
            EXPECT_NEAR(closing, -cashAndBank(end.toString(QStringLiteral("yyyyMMdd")), ledgers), 0.05)
                << textOf(row, "Month").toStdString();
            end = end.addDays(1);
        }
        EXPECT_NEAR(closing, metaCell(months, "latest_closing"), 0.05);
    }
}

// Every view read as the legs are folded, the nature views page by page (a page of a day, of a few
// vouchers and of the whole window), gives the report that the whole read of the window's legs
// gives, cell by cell.
TEST_F(CashFlowNatureSimBooks, FoldedReadsGiveTheWholeReadsReport)
{
    const CfYear &y = kCfYears.front();
    const QString guid = world().companyGuid();
    // Runs one view on a context and report of its own, so nothing read by one run can serve the
    // next. The report is called directly because the way of reading and the page size are set on
    // the object.
    const auto run = [&](const char *v, bool whole, int page, const Json &binds) {
        ReportContext context(RavOzeDb::instance());
        zuvo::CashFlowReport report(context);
        report.wholeReads = whole;
        report.foldPageVouchers = page;
        AskZuvoDecoded d;
        d.builtin.reportKey = QStringLiteral("cash_flow");
        d.builtin.fromDate = y.from;
        d.builtin.toDate = y.to;
        d.binds = binds;
        d.binds["_cf_view"] = v;
        return zuvo::waitFor(report._cashFlow(d, guid, y.to, y.from));
    };
    // The drills' binds from the views above them: the largest way money went out, its first
    // ledger, and the largest supplier.
    const AskZuvoResult nature = view("nature", y);
    Json topNature;
    // Keeps the first row of the section that is not a total, so the choice rests on the view
    // listing its largest nature first.
    for (const Json &row : nature.rows)
        if (row.value("Section", Json()) == "MONEY OUT" && !row.contains("TOTAL") && topNature.is_null())
            topNature = row["Nature"];
    // The drills below need a real nature, ledger and party. If one of the views above gave
    // nothing, the test stops here and does not compare empty reports.
    ASSERT_TRUE(topNature.is_string());
    const AskZuvoResult ledgers = view("nature_ledgers", y, {{"_cf_nature", topNature}});
    ASSERT_FALSE(ledgers.rows.empty());
    const AskZuvoResult suppliers = view("bucket_parties", y);
    ASSERT_FALSE(suppliers.rows.empty());
    // The drills appear with different binds, by nature and ledger and also by direction alone,
    // since each combination filters the legs in its own way while they are read page by page.
    const std::vector<std::pair<const char *, Json>> views = {
        {"identity", Json::object()},
        {"bridge", Json::object()},
        {"activity", Json::object()},
        {"indirect", Json::object()},
        {"nature", Json::object()},
        {"nature_ledgers", Json{{"_cf_nature", topNature}}},
        {"nature_ledgers", Json{{"_cf_direction", "in"}}},
        {"nature_vouchers", Json{{"_cf_nature", topNature}, {"_cf_ledger", ledgers.rows[0]["Ledger"]}}},
        {"nature_vouchers", Json{{"_cf_direction", "in"}}},
        {"party_vouchers", Json{{"party", suppliers.rows[0]["Party"]}}},
        {"bucket_parties", Json::object()},
        {"bucket_parties", Json{{"_cf_bucket", "collections"}, {"_cf_direction", "in"}}},
        {"transfers", Json::object()},
        {"months", Json::object()},
    };
    for (const auto &[v, binds] : views) {
        SCOPED_TRACE(std::string(v) + " " + binds.dump());
        const AskZuvoResult whole = run(v, true, 0, binds);
        // An empty report would equal another empty one, so each view must have rows before the
        // comparison counts.
        ASSERT_FALSE(whole.rows.empty());
        for (const int page : {1, 7, 1000000}) {
            SCOPED_TRACE(page);
            const AskZuvoResult folded = run(v, false, page, binds);
            // Exact equality, amounts included: where a page ends must not change a row, the order
            // of the rows or the rounding of a sum.
            EXPECT_EQ(folded.rows, whole.rows);
            EXPECT_EQ(folded.meta, whole.meta);
            EXPECT_EQ(folded.assumptions, whole.assumptions);
        }
    }
}

TEST_F(CashFlowNatureSimBooks, EveryViewComposesAsTheCashFlowFamily)
{
    const CfYear &y = kCfYears.front();
    const ComposeContext ctx{y.from, y.to, y.to, y.to, QString(), QString()};
    for (const char *v : {"identity", "bridge", "activity", "indirect", "nature", "nature_ledgers",
                          "nature_vouchers", "party_vouchers", "bucket_parties", "transfers", "months"}) {
        AskZuvoDecoded d;
        d.builtin.reportKey = QStringLiteral("cash_flow");
        // The composer gets a question that names the view but no dates, while the result comes
        // from a run over the year, whose dates reach the composer through the context.
        d.binds = Json{{"_cf_view", v}};
        const AskZuvoResult r = view(v, y);
        const ComposedAnswer a = composeAnswer(r, d, ctx);
        // The statements draw the family's own body; its lists are its tables, captioned by the view
        // (a plain table would take the report's title).
        const std::map<QString, QString> listCaptions = {
            {QStringLiteral("months"), QStringLiteral("Cash flow month by month")},
            {QStringLiteral("transfers"), QStringLiteral("Own-account transfers · cash ↔ bank")},
            {QStringLiteral("party_vouchers"), QStringLiteral(" · payments")},
            {QStringLiteral("nature_vouchers"), QStringLiteral(" · vouchers")}};
        // A view missing from the map has to be drawn by the family's own body and to hand its
        // name on in the position. A view that becomes a plain list needs an entry above.
        const auto list = listCaptions.find(QLatin1String(v));
        if (list == listCaptions.end()) {
            EXPECT_EQ(a.kind, QStringLiteral("cash_flow")) << v;
            EXPECT_EQ(a.position.value("view", Json()), v);
        } else {
            EXPECT_EQ(a.kind, QStringLiteral("table")) << v;
            // These runs name no party, nature or ledger, so the captions of the two voucher
            // drills begin at the separator.
            EXPECT_EQ(a.caption, list->second) << v;
        }
        // Asked of both kinds of answer: a view has to come with a caption and a headline figure.
        EXPECT_FALSE(a.caption.isEmpty()) << v;
        EXPECT_FALSE(a.hero.isEmpty()) << v;
    }
}

} // namespace zuvo::test
