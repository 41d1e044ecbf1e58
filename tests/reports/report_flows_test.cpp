// Comparisons, returns, payments and receipts, the business pulse and the engine's stock valuer over
// the hand-worked company with its flows (hand_worked.md, "Flows").
#include "books_fixture.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/stock/rav_oze_stock_valuation.h"

#include <algorithm>

namespace zuvo::test {

namespace {

// Takes and returns the question by value, so the caller's own copy keeps its dates.
AskZuvoDecoded withDates(AskZuvoDecoded d, const char *from, const char *to)
{
    d.builtin.fromDate = QLatin1String(from);
    d.builtin.toDate = QLatin1String(to);
    return d;
}

// Leaves the row cap and the counterparty group at their defaults, so the tests below see what a
// plain question gives.
AskZuvoDecoded moneyQuestion(const char *type, const char *view, const char *groupBy, const char *from,
                             const char *to)
{
    AskZuvoDecoded d = withDates(question(QStringLiteral("payment_receipt_line_fact")), from, to);
    AskZuvoPaymentReceiptSpec pr;
    pr.type = QLatin1String(type);
    pr.view = QLatin1String(view);
    pr.groupBy = QLatin1String(groupBy);
    d.builtin.paymentReceipt = pr;
    return d;
}

// Without a start date the question carries no window, and the as-on date given to runReport
// decides it. The end date is read only when a start is given, so pass both or neither.
AskZuvoDecoded pulse(Json binds, const char *from = nullptr, const char *to = nullptr)
{
    AskZuvoDecoded d = question(QStringLiteral("business_pulse"), std::move(binds));
    if (from)
        d = withDates(d, from, to);
    return d;
}

// Keys come in the row's stored order, which lets the tests check the order of the columns as well
// as their names. That needs a Json type that keeps insertion order: a sorted one would put
// "Change %" before "Component".
QStringList keysOf(const Json &row)
{
    QStringList keys;
    for (auto it = row.begin(); it != row.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

} // namespace

// The books are loaded afresh before each test, so tests here may drop tables or change statistics
// without disturbing the next one.
class ReportFlowsHandWorked : public ::testing::Test
{
protected:
    void SetUp() override { loadHandWorkedBooks(false, true); }
};

TEST_F(ReportFlowsHandWorked, ComparePeriodsDefaultsToTheYearBeforeWithThisAndPrior)
{
    const AskZuvoResult r = runReport(question(QStringLiteral("compare_periods_sales")));
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // With no dates given, the main window is the financial year 2024-25 and the other is the same
    // span one year earlier.
    EXPECT_EQ(r.ui.title, QStringLiteral("Sales: 01-Apr-2024 to 31-Mar-2025 vs 01-Apr-2023 to 31-Mar-2024"));
    EXPECT_EQ(r.ui.format, QStringLiteral("compare"));
    EXPECT_EQ(r.ui.valueColumns, QStringList({"This", "Prior", "Delta"}));
    EXPECT_EQ(keysOf(r.rows[0]), QStringList({"Component", "This", "Prior", "Delta", "Change %"}));
    EXPECT_EQ(pairs(r.rows, "Component", "This"),
              QStringList({"Taxable Value=4900", "GST=883.42", "Invoice Value=5783.42"}));
    EXPECT_EQ(pairs(r.rows, "Component", "Prior"),
              QStringList({"Taxable Value=9000", "GST=1620", "Invoice Value=10620"}));
    // 4900 - 9000 = -4100, and -4100 / 9000 is -45.56 % after rounding to two places: the change
    // is measured against the prior period, not this one.
    EXPECT_EQ(r.rows[0]["Delta"], -4100.0);
    EXPECT_EQ(r.rows[0]["Change %"], -45.56);

    // April 2023 has no purchases, so the prior side is 0. The change then has no base to be
    // divided by and must be null, while the delta is the whole of this period's figure.
    AskZuvoDecoded empty = question(QStringLiteral("compare_periods_purchase"));
    empty.builtin.compareFromDate = QStringLiteral("20230401");
    empty.builtin.compareToDate = QStringLiteral("20230430");
    const AskZuvoResult none = runReport(empty);
    EXPECT_EQ(pairs(none.rows, "Component", "This"),
              QStringList({"Taxable Value=5160", "GST=928.8", "Invoice Value=6088.8"}));
    for (const Json &row : none.rows) {
        EXPECT_TRUE(row["Change %"].is_null());
        EXPECT_EQ(row["Delta"], row["This"]);
    }
}

TEST_F(ReportFlowsHandWorked, CompareLabelsNameColumnsOnlyAndNeverReachTheStatement)
{
    // The two labels as asked for, and the column headings they must turn into.
    struct Case
    {
        const char *label1, *label2, *column1, *column2;
    };
    // First, equal labels would collide as keys of one row, so the second gets " (2)". Next, a
    // label of 30 characters is cut to 24 and an empty one falls back to "Prior". Last, double
    // quotes and semicolons are removed and outer spaces trimmed, while other characters stay.
    const std::vector<Case> cases = {
        {"Q1", "Q1", "Q1", "Q1 (2)"},
        {"abcdefghijklmnopqrstuvwxyzabcd", "", "abcdefghijklmnopqrstuvwx", "Prior"},
        {"a\"b", "\"; DROP TABLE vouchers; --", "ab", "DROP TABLE vouchers --"},
    };
    AskZuvoDecoded plain = question(QStringLiteral("compare_periods_sales"));
    plain.builtin.compareLabel1 = QStringLiteral("Plain");
    plain.builtin.compareLabel2 = QStringLiteral("Other");
    runReport(plain);
    ASSERT_EQ(fixtureEngine().lastQueries().size(), 1u);
    // Kept as a copy because each run replaces the engine's list of queries, so a reference would
    // not hold the plain run's statement.
    const AskZuvoCapturedQuery plainQuery = fixtureEngine().lastQueries()[0];
    for (const Case &c : cases) {
        AskZuvoDecoded d = plain;
        d.builtin.compareLabel1 = QString::fromUtf8(c.label1);
        d.builtin.compareLabel2 = QString::fromUtf8(c.label2);
        const AskZuvoResult r = runReport(d);
        ASSERT_FALSE(r.error) << c.label1;
        ASSERT_EQ(fixtureEngine().lastQueries().size(), 1u);
        // The captured query must be the same as with the plain labels, which shows that the
        // labels are applied to the result's columns and not to the statement.
        EXPECT_EQ(fixtureEngine().lastQueries()[0], plainQuery) << c.label1;
        EXPECT_EQ(keysOf(r.rows[0]), QStringList({"Component", c.column1, c.column2, "Delta", "Change %"}));
        EXPECT_EQ(r.ui.valueColumns, QStringList({c.column1, c.column2, "Delta"}));
    }
    EXPECT_FALSE(runReport(question(QStringLiteral("sales_value"))).rows.empty()); // the books are whole
}

TEST_F(ReportFlowsHandWorked, ComparePartiesCollectsARepeatedPartyOnceAndItemsTheirMostFrequentUnit)
{
    // The second name differs from the first only by its outer spaces, so once trimmed both mean
    // one party and its invoices must not be doubled.
    AskZuvoDecoded parties = question(QStringLiteral("compare_parties"),
                                      Json{{"party_1", "Asha Traders"}, {"party_2", " Asha Traders "}});
    // Each entity gives a kind and the name of the bind that holds its value, so the two lists
    // have to agree.
    parties.entities = {{QStringLiteral("party"), QStringLiteral("party_1")},
                        {QStringLiteral("party"), QStringLiteral("party_2")}};
    const AskZuvoResult p = runReport(parties);
    ASSERT_EQ(p.rows.size(), 1u);
    // GST is 18 % of 1900, which is 342, and the two add up to 2242. The last invoice stays a raw
    // yyyyMMdd date here.
    EXPECT_EQ(p.rows[0], (Json{{"Party", "Asha Traders"},
                               {"Taxable Value", 1900.0},
                               {"GST", 342.0},
                               {"Invoice Value", 2242.0},
                               {"Invoices", 3},
                               {"Last Invoice", "20240610"}}));

    AskZuvoDecoded items =
        question(QStringLiteral("compare_items"), Json{{"item_1", "Widget"}, {"item_2", "Gadget"}});
    // The bind name is accepted with a leading colon or without it, so one of each is used.
    items.entities = {{QStringLiteral("item"), QStringLiteral(":item_1")},
                      {QStringLiteral("item"), QStringLiteral("item_2")}};
    const AskZuvoResult i = runReport(items);
    EXPECT_EQ(pairs(i.rows, "Item", "Unit"), QStringList({"Widget=\"Nos\"", "Gadget=\"Nos\""}));
    EXPECT_EQ(pairs(i.rows, "Item", "Qty"), QStringList({"Widget=21", "Gadget=7"}));
    // Rates are rounded to two places: an average of 138.095 reads 138.1.
    EXPECT_EQ(pairs(i.rows, "Item", "Avg Rate"), QStringList({"Widget=138.1", "Gadget=214.29"}));
    EXPECT_EQ(pairs(i.rows, "Item", "Bills"), QStringList({"Widget=5", "Gadget=2"}));
}

TEST_F(ReportFlowsHandWorked, ReturnsAreCreditAndDebitNotesChildTypesIncluded)
{
    const AskZuvoResult feb =
        runReport(withDates(question(QStringLiteral("returns_summary")), "20240201", "20240229"));
    ASSERT_EQ(feb.rows.size(), 1u);
    // Gross is the net value with the returns added back, 9000 + 1000, and the percentage is taken
    // on that: 1000 / 10000 is 10 %, where the net value as base would give 11.11 %.
    EXPECT_EQ(feb.rows[0], (Json{{"Direction", "Sales"},
                                 {"Net Value", 9000.0},
                                 {"Returns", 1000.0},
                                 {"Gross", 10000.0},
                                 {"Return Vouchers", 1},
                                 {"Return %", 10.0}}));
    const AskZuvoResult year = runReport(question(QStringLiteral("returns_summary")));
    EXPECT_EQ(pairs(year.rows, "Direction", "Returns"), QStringList({"Purchase=240", "Sales=100"}));
    // The same rule on the year's figures: purchases 240 / (5160 + 240) is 4.44 %, and sales 100 /
    // (4900 + 100) is 2 %.
    EXPECT_EQ(pairs(year.rows, "Direction", "Return %"), QStringList({"Purchase=4.44", "Sales=2"}));

    const AskZuvoResult items =
        runReport(withDates(question(QStringLiteral("returns_by_item")), "20240201", "20240229"));
    // An item that was sold but not returned stays in the list with 0 and "No", as a party without
    // returns does below.
    EXPECT_EQ(pairs(items.rows, "Item", "Return Value"), QStringList({"Widget=1000", "Gadget=0"}));
    EXPECT_EQ(pairs(items.rows, "Item", "Returned"), QStringList({"Widget=\"Yes\"", "Gadget=\"No\""}));
    EXPECT_EQ(items.rows[0]["Return Qty"], 10.0);
    const AskZuvoResult parties =
        runReport(withDates(question(QStringLiteral("returns_by_party")), "20240201", "20240229"));
    EXPECT_EQ(pairs(parties.rows, "Party", "Returns"), QStringList({"Asha Traders=1000", "Bharat Stores=0"}));
    // The base is each party's own gross sales, not the company's: 1000 is 20 % of 5000.
    EXPECT_EQ(pairs(parties.rows, "Party", "Return %"), QStringList({"Asha Traders=20", "Bharat Stores=0"}));
}

TEST_F(ReportFlowsHandWorked, MoneyFlowsCountTheirRolesAndShowNoDiscountAllowed)
{
    // One receipt is asked for from both of its sides. Each grouping reads the lines of its own
    // role, so both show 1000 and neither adds the two sides into 2000.
    const AskZuvoResult party =
        runReport(moneyQuestion("receipt", "summary", "counterparty", "20240415", "20240415"));
    EXPECT_EQ(pairs(party.rows, "Party", "Receipt Value"), QStringList({"Asha Traders=1000"}));
    const AskZuvoResult bank =
        runReport(moneyQuestion("receipt", "summary", "cash_bank", "20240415", "20240415"));
    EXPECT_EQ(pairs(bank.rows, "Bank / cash ledger", "Receipt Value"), QStringList({"HDFC Bank=1000"}));

    const AskZuvoResult months = runReport(moneyQuestion("all", "count", "month", "20240415", "20240602"));
    // Grouping by month turns even the count view into a chart of values with a row for each
    // month.
    EXPECT_EQ(months.ui.format, QStringLiteral("grouped_bar"));
    EXPECT_EQ(pairs(months.rows, "Month", "Receipt Value"),
              QStringList({"Apr 2024=1000", "May 2024=1000", "Jun 2024=0"}));
    // Net inflow is receipts less payments and may be negative: May received 1000 and still ends
    // at -1000, so 2000 was paid out. June has no receipts in the window but keeps its row.
    EXPECT_EQ(pairs(months.rows, "Month", "Net Inflow"),
              QStringList({"Apr 2024=1000", "May 2024=-1000", "Jun 2024=-300"}));

    const AskZuvoResult detail = runReport(moneyQuestion("receipt", "detail", "", "20240415", "20240516"));
    EXPECT_EQ(detail.meta["pr_view"], "detail");
    // Each voucher lists its bank line and then its party line. In the second one the bank got 900
    // while Bharat Stores was credited with 1000; no line is shown for the 100 between them.
    EXPECT_EQ(pairs(detail.rows, "Ledger", "Receipt Value"),
              QStringList({"HDFC Bank=1000", "Asha Traders=1000", "HDFC Bank=900", "Bharat Stores=1000"}));
    // The bank reference sits on the bank line and the settled bill on the party line.
    EXPECT_EQ(detail.rows[0]["Bank Ref"], "CHQ-101");
    EXPECT_EQ(detail.rows[1]["Bills"], "S/1");
    EXPECT_EQ(detail.rows[1]["Role"], "counterparty");

    // The first label is cut to 24 characters and only then equals the second, so the check for
    // duplicates has to come after the cut. The " (2)" is added on top of the 24.
    AskZuvoDecoded compare = moneyQuestion("receipt", "compare", "", "20240415", "20240620");
    compare.builtin.compareLabel1 = QStringLiteral("abcdefghijklmnopqrstuvwxyzabcd");
    compare.builtin.compareLabel2 = QStringLiteral("abcdefghijklmnopqrstuvwx");
    const AskZuvoResult c = runReport(compare);
    ASSERT_EQ(c.rows.size(), 2u);
    EXPECT_EQ(keysOf(c.rows[0]), QStringList({"Metric", "abcdefghijklmnopqrstuvwx",
                                              "abcdefghijklmnopqrstuvwx (2)", "Delta", "Change %"}));
    // April and May bring 1000 each, as in the months above, and the other 1180 was received after
    // 2 June.
    EXPECT_EQ(c.rows[0]["abcdefghijklmnopqrstuvwx"], 3180.0);
    // Neither the value row nor the voucher row has anything in the earlier window to measure
    // against.
    EXPECT_TRUE(c.rows[0]["Change %"].is_null());
    EXPECT_TRUE(c.rows[1]["Change %"].is_null());
}

TEST_F(ReportFlowsHandWorked, PulseDailyWindowsAndTheirEdges)
{
    const AskZuvoResult feb = runReport(pulse(Json::object()), QStringLiteral("20240229"));
    EXPECT_EQ(feb.ui.format, QStringLiteral("line"));
    // Only days with vouchers get a row. The credit note on 20 February counts as a negative day,
    // so the total is 5900 + 5900 - 1180 = 10620.
    EXPECT_EQ(pairs(feb.rows, "Day", "Sales"),
              QStringList({"05-Feb-2024=5900", "12-Feb-2024=5900", "20-Feb-2024=-1180", "TOTAL=10620"}));
    EXPECT_EQ(feb.meta["best_day"], "20240205"); // the first of two equal days
    // 2024 is a leap year, so the month to date on its last day spans 29 days.
    EXPECT_EQ(feb.meta["elapsed_days"], 29);
    EXPECT_EQ(feb.meta["total_bills"], 3);

    // A month without sales still gives a TOTAL row, but as a table, since there is no line to
    // draw, and with an empty best day and no follow-ups.
    const AskZuvoResult empty = runReport(pulse(Json::object()), QStringLiteral("20240131"));
    EXPECT_EQ(empty.ui.format, QStringLiteral("table"));
    EXPECT_EQ(empty.rows, (Json::array({Json{{"Day", "TOTAL"}, {"Sales", 0.0}, {"Bills", 0}}})));
    EXPECT_EQ(empty.meta["best_day"], "");
    EXPECT_EQ(empty.meta["best_day_value"], 0.0);
    // The last bill is looked up in the books as a whole, so it can lie outside the window and
    // even after the as-on date.
    EXPECT_EQ(empty.meta["last_bill"], "01-Apr-2025");
    EXPECT_TRUE(empty.related.empty());

    // The month before is compared up to the same day. February has no 31st, so the window ends on
    // the 29th instead of running over into March.
    const AskZuvoResult march = runReport(pulse(Json::object()), QStringLiteral("20240331"));
    EXPECT_EQ(march.meta["prev_mtd"], 10620.0); // 1 to 29 February
    ASSERT_GE(fixtureEngine().lastQueries().size(), 2u);
    // The comparison with the month before is the second statement of the run, and its window is
    // the last two arguments. Adding a query ahead of it, or an argument after the dates, means
    // changing these positions.
    const Json prevArgs = fixtureEngine().lastQueries()[1].args;
    EXPECT_EQ(prevArgs[prevArgs.size() - 2], "20240201");
    EXPECT_EQ(prevArgs.back(), "20240229");

    const AskZuvoResult size =
        runReport(pulse(Json{{"_pulse_view", "Bill_Size"}}), QStringLiteral("20240229"));
    // 10620 over 3 is 3540, so the credit note lowers the total and still counts among the bills.
    EXPECT_EQ(pairs(size.rows, "Window", "Avg Bill"),
              QStringList({"Feb-2024 (so far)=3540", "Jan-2024=0", "Change=3540"}));
    // January has no bills, so neither change can be put as a percentage and both show a dash.
    EXPECT_EQ(size.rows[2]["Note"], "bills — · avg —");
}

TEST(ReportFlowsPulse, BillSizeChangeTexts)
{
    // No change is written "+0.0%", with its sign. A base of 0.004 is treated like 0, since
    // dividing by so small an amount would give an enormous percentage.
    const std::vector<std::tuple<double, double, const char *>> cases = {
        {12, 10, "+20.0%"}, {8, 10, "-20.0%"}, {10, 10, "+0.0%"}, {5, 0, "—"}, {5, 0.004, "—"}};
    for (const auto &[now, before, text] : cases)
        EXPECT_EQ(BusinessPulseReport::_pulsePct(now, before), QString::fromUtf8(text))
            << now << " vs " << before;
}

TEST_F(ReportFlowsHandWorked, PulseGiveawaysRecordsAndTheirVoucherLists)
{
    const AskZuvoResult feb = runReport(pulse(Json{{"_pulse_view", "giveaways"}}, "20240201", "20240229"));
    // There are three sections, each closed by its own TOTAL. A section with nothing in it keeps a
    // row of 0, so the shape of the table stays the same; only the first two hold amounts, which
    // is why two sections are counted as having data.
    EXPECT_EQ(pairs(feb.rows, "Particulars", "Amount"),
              QStringList({"Sales credit notes=1000", "TOTAL=1000", "On-invoice line discounts=250",
                           "TOTAL=250", "No expense-side discount ledgers=0", "TOTAL=0"}));
    EXPECT_EQ(feb.meta["id_count"], 1);
    EXPECT_EQ(feb.meta["sections_with_data"], 2);
    const AskZuvoResult q1 = runReport(pulse(Json{{"_pulse_view", "giveaways"}}, "20240401", "20240630"));
    EXPECT_EQ(pairs(q1.rows, "Particulars", "Amount"),
              QStringList({"Sales credit notes=100", "TOTAL=100", "On-invoice line discounts=0", "TOTAL=0",
                           "Trade Discount=100", "TOTAL=100"}));
    // Only sections with an amount offer a follow-up: the credit notes and the discount ledger,
    // but not the empty invoice discounts. The order is that of the table, and the indexes below
    // rely on it.
    ASSERT_EQ(q1.related.size(), 2u);

    const AskZuvoResult discounts = runReport(pulse(
        Json{{"_pulse_detail", "vouchers"}, {"_pulse_kind", "invoice_discounts"}}, "20240201", "20240229"));
    // The closing total has no voucher number, so its key prints as null. 200 + 50 gives the same
    // 250 as the section in the summary.
    EXPECT_EQ(pairs(discounts.rows, "Vch No", "Amount"), QStringList({"S/F1=200", "S/F2=50", "null=250"}));
    EXPECT_EQ(discounts.ui.basis, QStringLiteral("on-invoice discounts recorded in this window"));
    const AskZuvoResult noDiscounts = runReport(pulse(
        Json{{"_pulse_detail", "vouchers"}, {"_pulse_kind", "invoice_discounts"}}, "20240401", "20240630"));
    // An empty list says so in its basis text and still returns a TOTAL row, now the only one.
    EXPECT_EQ(noDiscounts.ui.basis, QStringLiteral("no on-invoice discounts recorded in this window"));
    EXPECT_EQ(pairs(noDiscounts.rows, "Date", "Amount"), QStringList({"TOTAL=0"}));
    // The follow-ups are run just as the report returned them, so they must carry the window and
    // kind themselves, and each has to arrive at the amount of the section it came from.
    const AskZuvoResult credit = runReport(q1.related[0].decoded);
    EXPECT_EQ(pairs(credit.rows, "Vch No", "Amount"), QStringList({"CN/1=100", "null=100"}));
    const AskZuvoResult ledger = runReport(q1.related[1].decoded);
    // In this list the discount ledger's name takes the Party column.
    EXPECT_EQ(pairs(ledger.rows, "Party", "Amount"), QStringList({"Trade Discount=100", "null=100"}));

    const AskZuvoResult records = runReport(pulse(Json{{"_pulse_view", "records"}}));
    // 5 and 12 February both reached 5900. The earlier day holds the record and the other is
    // reported as the tie. The month's record is net of the credit note, 10620 and not 11800.
    EXPECT_EQ(pairs(records.rows, "Record", "Value"),
              QStringList({"Biggest invoice=5900", "Best sales day=5900", "Best month=10620"}));
    EXPECT_EQ(records.meta["day_tie"], "12-Feb-2024");
    EXPECT_EQ(records.meta["record_month"], "202402");
    EXPECT_EQ(records.meta["history_months"], 7);
}

TEST_F(ReportFlowsHandWorked, MissingBooksTablesGiveEachReportsNotice)
{
    // The tables are dropped from the books copy that the reports read, which is loaded again
    // before the next test.
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE groups")));
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_types")));
    // Each report puts its own words before the database's message. The pulse is asked twice,
    // since its voucher list takes another path than its daily view but must give the same notice.
    const std::vector<std::pair<AskZuvoDecoded, const char *>> cases = {
        {question(QStringLiteral("compare_periods_sales")), "Compare periods failed: "},
        {question(QStringLiteral("compare_parties")), "Compare parties failed: "},
        {question(QStringLiteral("compare_items")), "Compare items failed: "},
        {question(QStringLiteral("returns_summary")), "Returns summary failed: "},
        {question(QStringLiteral("returns_by_item")), "Returns-by-item failed: "},
        {question(QStringLiteral("returns_by_party")), "Returns-by-party failed: "},
        {question(QStringLiteral("payment_receipt_line_fact")), "Payment/Receipt fact failed: "},
        {pulse(Json::object()), "Business Pulse failed: "},
        {pulse(Json{{"_pulse_detail", "vouchers"}, {"_pulse_kind", "credit_notes"}}),
         "Business Pulse failed: "},
    };
    for (const auto &[d, notice] : cases) {
        const AskZuvoResult r = runReport(d);
        ASSERT_TRUE(r.error) << notice;
        EXPECT_TRUE(r.error->startsWith(QLatin1String(notice))) << r.error->toStdString();
        // The database's own message has to survive inside the notice, so that the cause can still
        // be read.
        EXPECT_TRUE(r.error->contains(QLatin1String("no such table"))) << r.error->toStdString();
        EXPECT_TRUE(r.rows.empty());
        EXPECT_TRUE(r.assumptions.isEmpty());
        // The statement that failed is on record, and no other was tried after it.
        EXPECT_EQ(fixtureEngine().lastQueries().size(), 1u) << notice;
    }
}

TEST_F(ReportFlowsHandWorked, TheEngineValuerValuesEachItemAndSeesEveryQueryFirst)
{
    auto db = zuvo::waitFor(RavOzeDb::instance().database());
    // Declared before the valuer, whose callback writes to it through a reference.
    std::vector<QString> seen;
    RavOzeStockValuation valuer(db, [&seen](const QString &sql, const Json &) { seen.push_back(sql); });
    const std::vector<RavOzeStockItemValue> items =
        zuvo::waitFor(valuer.valueAllAsOn(kHwCompany, QStringLiteral("20250331")));
    ASSERT_EQ(items.size(), 2u);
    // Items are checked by position, so this also fixes their order.
    EXPECT_EQ(items[0].itemName, QStringLiteral("Bolt"));
    EXPECT_EQ(items[0].methodLabel, QStringLiteral("FIFO"));
    EXPECT_DOUBLE_EQ(items[0].quantity, 3);
    // 3 left at 6 each under FIFO, where the other item has 4 at an average of 10.
    EXPECT_DOUBLE_EQ(items[0].value, 18);
    // The lower-case "physical stock" counts; the export sales order does not.
    EXPECT_EQ(items[1].methodLabel, QStringLiteral("average"));
    EXPECT_DOUBLE_EQ(items[1].quantity, 4);
    EXPECT_DOUBLE_EQ(items[1].value, 40);
    EXPECT_EQ(seen.size(), 8u);

    // Calling captureQuery directly adds to the list that is already there, while running a report
    // would start a new one, so the size before is needed for the comparison below.
    const size_t queriesBefore = fixtureEngine().lastQueries().size();
    RavOzeStockValuation captured(
        db, [](const QString &sql, const Json &args) { fixtureEngine().captureQuery(sql, args); });
    auto books = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(books->execute(QStringLiteral("DROP TABLE voucher_types")));
    // The valuer lets the error through as an exception; turning a failure into a notice is left
    // to the reports that use it.
    EXPECT_ANY_THROW(zuvo::waitFor(captured.valueAllAsOn(kHwCompany, QStringLiteral("20250331"))));
    // The count grows by one although the query failed, so the callback runs before the statement
    // does, and the valuer stops at its first failure.
    ASSERT_EQ(fixtureEngine().lastQueries().size(), queriesBefore + 1);
    EXPECT_TRUE(fixtureEngine().lastQueries().back().sql.contains(QLatin1String("voucher_types")));
}

// The statistics of a 100,000-voucher copy's sampled ANALYZE, or none: the notes' bill dates are read
// from the notes' own lines, found by their voucher, never by walking every line of the company.
TEST_F(ReportFlowsHandWorked, TheValuerReadsTheNotesBillDatesFromTheNotesLinesWhateverTheStatisticsSay)
{
    // These rows steer SQLite's planner. By their figures a lookup by voucher finds about 4 ledger
    // lines, and one by ledger finds 251 or 1001.
    const QString sampled = QStringLiteral(
        "INSERT INTO sqlite_stat1 VALUES ('vouchers', 'books_vouchers_date', '99684 1001 91'), ('vouchers', "
        "'books_vouchers_guid', '83205 1001 1'), ('vouchers', 'sqlite_autoindex_vouchers_1', '102240 1001 "
        "1'), "
        "('voucher_ledger_entries', 'books_vle_by_ledger_clean', '222430 251 251'), "
        "('voucher_ledger_entries', 'books_vle_by_ledger_guid', '249615 1001 1001'), "
        "('voucher_ledger_entries', 'books_vle_by_ledger', '222430 251 251'), ('voucher_ledger_entries', "
        "'books_vle_by_voucher', '249615 4 4'), ('voucher_ledger_entries', "
        "'sqlite_autoindex_voucher_ledger_entries_1', '352160 1001 1')");
    // The planner's choice of index depends on these statistics, so the plan is checked both with
    // them and without.
    for (const bool withStatistics : {true, false}) {
        useBooksStatistics(withStatistics ? sampled : QString());
        std::vector<std::pair<QString, Json>> seen;
        RavOzeStockValuation valuer(
            zuvo::waitFor(RavOzeDb::instance().database()),
            [&seen](const QString &sql, const Json &args) { seen.emplace_back(sql, args); });
        ASSERT_EQ(zuvo::waitFor(valuer.valueAllAsOn(kHwCompany, QStringLiteral("20250331"))).size(), 2u);
        // The notes' query is recognised by its text. Its arguments are kept along with it so that
        // the very same statement can be explained.
        const auto notes = std::find_if(seen.begin(), seen.end(), [](const auto &q) {
            return q.first.contains(QLatin1String("bill_date"));
        });
        ASSERT_NE(notes, seen.end());
        // Only the steps that read the table aliased e are checked. "SCAN e" is matched without a
        // trailing space because a plain scan's text can end right there, and such a scan names no
        // index and so fails.
        for (const std::string &detail : booksPlan(notes->first, notes->second))
            if (detail.rfind("SEARCH e ", 0) == 0 || detail.rfind("SCAN e", 0) == 0)
                EXPECT_NE(detail.find("books_vle_by_voucher"), std::string::npos)
                    << withStatistics << ": " << detail;
    }
}

// Feeds the item valuer directly, without a database, so each costing rule can be followed by
// hand.
TEST(ReportFlowsValuer, ContinuousPoolCases)
{
    using V = RavOzeStockValuation;
    using Kind = StockItemValuer::VoucherKind;
    // One stock movement, with an inward and an outward side. Quantity and value are separate
    // because a note may carry value alone.
    struct Rec
    {
        const char *date;
        double inQ, inV, outQ, outV;
        Kind kind = Kind::ordinary;
    };
    // Opening stock and movements go in; quantity, value and method label are what must come out.
    struct Case
    {
        const char *name, *method, *unit;
        std::vector<Rec> records;
        double openQ, openV, qty, value;
        const char *label;
    };
    // Shortfall: 10 at 5, less 15, leaves 5 owing; of 8 bought at 6, 5 fill that and 3 remain,
    // worth 18. LIFO: 15 issued takes the 10 at 12 and 5 of the 10 at 10, leaving 50. Average: 400
    // over 20 is 20 each, so 15 are worth 300. Without a unit: 100 + 30 - 10 = 120 and no
    // quantity. Last case: 13 sold of 10 leaves 3 owing; the 5 returned fill them, and 2 stay at
    // the cost of 10, not at 15.
    const std::vector<Case> cases = {
        {"fifo fills the shortfall first",
         "FIFO",
         "Nos",
         {{"1", 0, 0, 15, 0}, {"2", 8, 48, 0, 0}},
         10,
         50,
         3,
         18,
         "FIFO"},
        {"fifo below zero at the average inward rate",
         "FIFO",
         "Nos",
         {{"1", 0, 0, 13, 0}},
         10,
         100,
         -3,
         -30,
         "FIFO"},
        // Periodic LIFO: what is left is the oldest stock.
        {"lifo issues the newest lot",
         "LIFO",
         "Nos",
         {{"1", 10, 120, 0, 0}, {"2", 0, 0, 15, 0}},
         10,
         100,
         5,
         50,
         "LIFO"},
        {"average over all inward",
         "Avg. Cost",
         "Nos",
         {{"1", 10, 300, 0, 0}, {"2", 0, 0, 5, 0}},
         10,
         100,
         15,
         300,
         "average"},
        // A credit note of value alone is a price allowance to a customer: it changes no cost.
        {"a value-only credit note changes nothing",
         "Avg. Cost",
         "Nos",
         {{"20240410", 0, 50, 0, 0, Kind::creditNote}},
         10,
         100,
         10,
         100,
         "average"},
        {"a value-only credit note leaves the layers",
         "FIFO",
         "Nos",
         {{"20240501", 0, 20, 0, 0, Kind::creditNote}},
         10,
         100,
         10,
         100,
         "FIFO"},
        {"a value-only debit note lowers the cost",
         "FIFO",
         "Nos",
         {{"20240501", 0, 0, 0, 20, Kind::debitNote}},
         10,
         100,
         10,
         80,
         "FIFO"},
        {"without a unit, value alone",
         "FIFO",
         "Not Applicable",
         {{"1", 2, 30, 1, 10}},
         0,
         100,
         0,
         120,
         "value"},
        {"zero cost", "Zero Cost", "Nos", {{"1", 2, 30, 0, 0}}, 1, 10, 3, 0, "zero"},
        // A sales return, credited at its sale price of 15, comes back at cost.
        {"average takes a return back at cost",
         "Avg. Cost",
         "Nos",
         {{"1", 0, 0, 5, 75}, {"2", 2, 30, 0, 0, Kind::creditNote}},
         10,
         100,
         7,
         70,
         "average"},
        {"fifo fills the shortfall with a return, the rest at the inward rate",
         "FIFO",
         "Nos",
         {{"1", 0, 0, 13, 195}, {"2", 5, 75, 0, 0, Kind::creditNote}},
         10,
         100,
         2,
         20,
         "FIFO"},
    };
    for (const Case &c : cases) {
        // The unit comes first and can overrule the method: an item with "Not Applicable" as its
        // unit is valued by value alone even when its method says FIFO.
        StockItemValuer v(StockItemValuer::methodOf(QLatin1String(c.unit), QLatin1String(c.method)));
        // The opening stock goes in before any movement, as it forms the oldest layer.
        v.addOpening(QStringLiteral("Main Location"), c.openQ, c.openV);
        for (const Rec &r : c.records) {
            const QString date = QString::fromLatin1(r.date);
            // A side is left out only when both its figures are 0, so that a note of value without
            // quantity still gets through. The last argument marks the line as inward.
            if (r.inQ != 0 || r.inV != 0)
                v.addLine(date, date, r.kind, QStringLiteral("Main Location"), r.inQ, r.inV, true);
            // The value of a sale is its selling price and not what the stock cost: 5 sold for 75
            // take 50 out of a stock of 10 worth 100.
            if (r.outQ != 0 || r.outV != 0)
                v.addLine(date, date, r.kind, QStringLiteral("Main Location"), r.outQ, r.outV, false);
        }
        // The closing is taken once all lines are in, because later purchases and returns can
        // still fill an earlier shortfall.
        const StockItemValuer::Closing closing = v.close();
        EXPECT_NEAR(closing.quantity, c.qty, 1e-9) << c.name;
        EXPECT_NEAR(closing.value, c.value, 1e-9) << c.name;
        EXPECT_EQ(V::methodLabel(v.method()), QLatin1String(c.label)) << c.name;
    }
    // Takes the number before the unit and ignores outer spaces. Text that does not start with a
    // number and a null both give 0 instead of an error, and a plain number is used as it is.
    EXPECT_DOUBLE_EQ(V::_parseQty(Json("12.5 Nos")), 12.5);
    EXPECT_DOUBLE_EQ(V::_parseQty(Json(" 7 Box ")), 7);
    EXPECT_DOUBLE_EQ(V::_parseQty(Json("x Nos")), 0);
    EXPECT_DOUBLE_EQ(V::_parseQty(Json(3)), 3);
    EXPECT_DOUBLE_EQ(V::_parseQty(Json()), 0);
}

} // namespace zuvo::test
