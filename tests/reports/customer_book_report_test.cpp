// The customer book over the companies of tests/fixtures/books/customer_book.sql (worked in
// customer_book.md): the dispatch, new customers, days to pay, credit limits, repeat share and the
// declining customers, each case a window holding the vouchers it is about.
#include "books_fixture.h"
#include "reports/customer_book/customer_book_report.h"
#include "utils/log.h"

#include <cmath>

namespace zuvo::test {

namespace {

// Asks the customer book its questions through the shared fixture engine and checks the rows, the
// meta figures, the follow-up chips and the assumptions of the answer. cbQuestion() builds a
// decoded question from a view and dates, runCb() waits for the engine's answer, and project()
// flattens the chosen columns of a row into one text joined by bars, so a whole table compares as
// a list of strings. Tests on CustomerBookReport and the fixtures derived from it load the books
// first; the route, midpoint and year-shift tests call static helpers and need none. The failure
// tests also capture the log.
AskZuvoDecoded cbQuestion(const char *view, const char *from, const char *to, Json binds = Json::object())
{
    if (view)
        binds["_cb_view"] = view;
    AskZuvoDecoded d = question(QStringLiteral("customer_book"), std::move(binds));
    // A null date leaves the field unset and the report falls back to the run's own window. The
    // credit limit tests and the short run date test depend on this.
    if (from)
        d.builtin.fromDate = QLatin1String(from);
    if (to)
        d.builtin.toDate = QLatin1String(to);
    return d;
}

// The end date comes before the start date, in the engine's order. The defaults are the closed
// year 2024-25, which matters where a question leaves a date out.
AskZuvoResult runCb(const AskZuvoDecoded &d, const QString &company = kCbCompany,
                    const QString &runTo = QStringLiteral("20250331"),
                    const QString &runFrom = QStringLiteral("20240401"))
{
    return zuvo::waitFor(fixtureEngine().run(d, company, runTo, runFrom));
}

// A missing key is handed to cellText as a null value. Tests that expect no party compare the
// result with an empty text, which a null QString also equals.
QString metaTextOrNull(const AskZuvoResult &r, const char *key)
{
    return cellText(r.meta.value(key, Json()));
}

QStringList labels(const AskZuvoResult &r)
{
    QStringList out;
    for (const AskZuvoRelated &rel : r.related)
        out << rel.label;
    return out;
}

// The one message the user sees for a failed view, whatever the cause; the cause itself goes to
// the log, where the failure tests look for it.
const char *const kFailure = "We could not work this report out just now. Try again in a moment.";

} // namespace

class CustomerBookReport : public ::testing::Test
{
protected:
    // Runs before each test of this fixture and of the fixtures derived from it, so no test has to
    // rely on books another test has changed, such as by dropping tables.
    void SetUp() override { loadCustomerBookBooks(); }
};

// The dispatch: the method each pair of binds reaches.
struct CbRouteCase
{
    // Becomes part of the test's name through the generator lambda, so it must be unique in its
    // list and made of letters and digits.
    const char *name;
    Json binds;
    const char *method;
};

// Not derived from CustomerBookReport: the route is decided from the binds alone, so no books are
// loaded.
class CustomerBookReportRoutes : public ::testing::TestWithParam<CbRouteCase>
{
};

TEST_P(CustomerBookReportRoutes, BindsPickTheMethod)
{
    const AskZuvoDecoded d = question(QStringLiteral("customer_book"), GetParam().binds);
    EXPECT_STREQ(zuvo::CustomerBookReport::_cbRouteFor(d).method, GetParam().method);
}

// The rules these cases fix: a known detail wins over the view, as "vouchers" does over
// "declining"; an unknown detail is ignored and the view decides; an unknown, empty or missing
// view means new customers. Capitals and surrounding blanks do not matter. Months and quarters
// share one method.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerBookReportRoutes,
    ::testing::Values(
        CbRouteCase{"NoBindsIsNewCustomers", Json::object(), "_cbNewCustomers"},
        CbRouteCase{"Vouchers", Json{{"_cb_detail", "vouchers"}, {"_cb_view", "declining"}},
                    "_cbDetailVouchers"},
        CbRouteCase{"SectionParties", Json{{"_cb_detail", "section_parties"}}, "_cbDetailSectionParties"},
        CbRouteCase{"Settlements", Json{{"_cb_detail", "settlements"}}, "_cbDetailSettlements"},
        CbRouteCase{"Months", Json{{"_cb_detail", "months"}}, "_cbDetailMonths"},
        CbRouteCase{"Quarters", Json{{"_cb_detail", "quarters"}}, "_cbDetailMonths"},
        CbRouteCase{"UnknownDetailFallsThrough", Json{{"_cb_detail", "ledger"}, {"_cb_view", "repeat_share"}},
                    "_cbRepeatShare"},
        CbRouteCase{"CapitalsAndBlanksAreRead", Json{{"_cb_view", "  DECLINING "}}, "_cbDeclining"},
        CbRouteCase{"DetailCapitals", Json{{"_cb_detail", " Settlements"}}, "_cbDetailSettlements"},
        CbRouteCase{"CreditLimit", Json{{"_cb_view", "credit_limit"}}, "_cbCreditLimit"},
        CbRouteCase{"DaysToPay", Json{{"_cb_view", "days_to_pay"}}, "_cbDaysToPay"},
        CbRouteCase{"UnknownViewIsNewCustomers", Json{{"_cb_view", "top_buyers"}}, "_cbNewCustomers"},
        CbRouteCase{"EmptyViewIsNewCustomers", Json{{"_cb_view", ""}}, "_cbNewCustomers"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CustomerBookReport, EachDetailReachesItsDrill)
{
    for (const char *detail : {"vouchers", "section_parties", "settlements", "months", "quarters"}) {
        AskZuvoDecoded d = cbQuestion("new_customers", "20240601", "20240630",
                                      Json{{"_cb_detail", detail}, {"party", "Early Bird"}});
        d.builtin.entityKey = QStringLiteral("party");
        const AskZuvoResult r = runCb(d);
        EXPECT_FALSE(r.error) << detail;
        // The answer repeats the detail that was asked for, not the method that served it, so
        // "quarters" comes back as "quarters" although it shares its method with "months".
        EXPECT_EQ(metaTextOrNull(r, "cb_detail"), QLatin1String(detail));
    }
}

TEST_F(CustomerBookReport, DetailDecodeKeepsTheBindsInOrderAndLeavesTheBasisEmpty)
{
    // zeta is put before alpha so that a container sorting its keys would show up in the order
    // check below.
    AskZuvoDecoded d = cbQuestion("repeat_share", "20240801", "20240831", Json{{"zeta", 1}, {"alpha", "x"}});
    // Set here so that the empty basis checked at the end proves the drill clears it, rather than
    // that it was never there.
    d.builtin.valueBasis = QStringLiteral("taxable");
    d.assumptions = {QStringLiteral("kept")};
    d.entities = {{QStringLiteral("ledger"), QStringLiteral("party_1")}};
    // The party is given twice on purpose: "Rep Two" as an argument and "Overwritten" in the extra
    // binds. The extra binds are applied last, so their value wins, but the key keeps the place it
    // got first, ahead of _cb_section.
    const AskZuvoDecoded out = zuvo::CustomerBookReport::_cbDetailDecode(
        d, QStringLiteral("section_parties"), QStringLiteral("20240801"), QStringLiteral("Rep Two"),
        QStringLiteral("Repeat buyers this period"), QStringLiteral("20240831"),
        Json{{"_cb_section", "repeat"}, {"party", "Overwritten"}});
    QStringList keys;
    for (auto it = out.binds.begin(); it != out.binds.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, (QStringList{"zeta", "alpha", "_cb_view", "_cb_detail", "party", "_cb_section"}));
    EXPECT_EQ(out.binds["_cb_detail"], "section_parties");
    EXPECT_EQ(out.binds["party"], "Overwritten");
    EXPECT_EQ(out.binds["_cb_view"], "repeat_share");
    EXPECT_EQ(out.builtin.reportKey, QStringLiteral("customer_book"));
    EXPECT_EQ(out.builtin.entityKey, QStringLiteral("party"));
    EXPECT_EQ(out.builtin.fromDate, QStringLiteral("20240801"));
    EXPECT_EQ(out.builtin.toDate, QStringLiteral("20240831"));
    EXPECT_EQ(out.builtin.title, QStringLiteral("Repeat buyers this period"));
    EXPECT_TRUE(out.builtin.valueBasis.isEmpty());
    EXPECT_FALSE(out.builtin.topN.has_value());
    EXPECT_FALSE(out.builtin.compareFromDate.has_value());
    // Assumptions and entities are carried over from the question unchanged.
    EXPECT_EQ(out.assumptions, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(out.entities, d.entities);
}

// New customers: which customers are new in each window, and the totals.
struct CbNewCase
{
    const char *name;
    const char *from, *to;
    // Either empty, which gives invoice value including GST, or "taxable", which gives the value
    // without it.
    const char *basis;
    QStringList rows; // Party|First Sale|Sales|Bills
    // The new customer with the highest sales, empty when there is none; the chip must lead to
    // this party's bills.
    const char *top;
    // Tells a period that sold to known customers alone from one without any sale; both give an
    // empty table.
    bool windowHasSales;
    const char *company;
};

class CustomerBookReportNewCustomers : public CustomerBookReport,
                                       public ::testing::WithParamInterface<CbNewCase>
{
};

TEST_P(CustomerBookReportNewCustomers, FirstEverSaleInsideTheWindow)
{
    const CbNewCase &c = GetParam();
    AskZuvoDecoded d = cbQuestion("new_customers", c.from, c.to);
    d.builtin.valueBasis = QLatin1String(c.basis);
    const AskZuvoResult r = runCb(d, QLatin1String(c.company));
    // The text after the check is evaluated just when the check fails, so the error is not
    // dereferenced while it is empty.
    ASSERT_FALSE(r.error.has_value()) << r.error->toStdString();
    EXPECT_EQ(project(r.rows, {"Party", "First Sale", "Sales", "Bills"}), c.rows);
    EXPECT_EQ(metaTextOrNull(r, "top_new_party"), QLatin1String(c.top));
    EXPECT_EQ(r.meta["window_has_sales"], c.windowHasSales);
    EXPECT_EQ(r.meta["cb_view"], "new_customers");
    // Without a new customer there is no party to drill into, so the chip is left out and the
    // count and top value are 0.
    if (c.rows.isEmpty()) {
        EXPECT_TRUE(r.related.empty());
        EXPECT_EQ(r.meta["new_count"], 0);
        EXPECT_DOUBLE_EQ(metaNumber(r, "top_new_value"), 0);
    } else {
        ASSERT_EQ(r.related.size(), 1u);
        EXPECT_EQ(r.related[0].label, QStringLiteral("New customer bills \u00B7 the first invoices"));
        const AskZuvoDecoded &chip = r.related[0].decoded;
        EXPECT_EQ(chip.binds["_cb_detail"], "vouchers");
        EXPECT_EQ(chip.binds["party"], c.top);
        EXPECT_EQ(chip.builtin.title, QLatin1String(c.top) + QStringLiteral(" \u00B7 bills this period"));
        // The chip drops the basis even when the question asked for taxable value.
        EXPECT_TRUE(chip.builtin.valueBasis.isEmpty());
    }
    const bool taxable = QLatin1String(c.basis) == QLatin1String("taxable");
    EXPECT_EQ(r.ui.basis, QStringLiteral("first-ever sale falls inside the period \u00B7 ") +
                              (taxable ? QStringLiteral("Taxable value \u00B7 excl. GST")
                                       : QStringLiteral("Invoice value \u00B7 incl. GST")));
}

// The first three cases share June 2024: the dashed dates must give the same table as the plain
// ones, and the taxable basis turns 1180 a bill into 1000, so the total falls from 2360 to 2000.
// The two July windows differ in whether anything was sold at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerBookReportNewCustomers,
    ::testing::Values(
        // Omkar's first sale is on the to date, Nila's on the from date; Early Bird bought in June too
        // but first in May. Equal sales: Omkar, listed first, is the top party.
        CbNewCase{
            "BothEndsInclusiveAndTheEarlierCustomerIsNot",
            "20240601",
            "20240630",
            "",
            {"Omkar Stores|30-Jun-2024|1180|1", "Nila Foods|01-Jun-2024|1180|1", "TOTAL (2 new)|null|2360|2"},
            "Omkar Stores",
            true,
            "cb-co"},
        CbNewCase{
            "DashedSpecDatesAreRead",
            "2024-06-01",
            "2024-06-30",
            "",
            {"Omkar Stores|30-Jun-2024|1180|1", "Nila Foods|01-Jun-2024|1180|1", "TOTAL (2 new)|null|2360|2"},
            "Omkar Stores",
            true,
            "cb-co"},
        // Omkar's sale goes through the child type "Retail Sales" and the sub-group "Local Sales".
        CbNewCase{
            "TaxableBasisSwitchesTheSums",
            "20240601",
            "20240630",
            "taxable",
            {"Omkar Stores|30-Jun-2024|1000|1", "Nila Foods|01-Jun-2024|1000|1", "TOTAL (2 new)|null|2000|2"},
            "Omkar Stores",
            true,
            "cb-co"},
        CbNewCase{"NoNewCustomersButSales", "20240701", "20240710", "", {}, "", true, "cb-co"},
        CbNewCase{"NoSalesAtAll", "20240711", "20240720", "", {}, "", false, "cb-co"},
        CbNewCase{"NoSalesTypeFindsSalesByTheText",
                  "20240601",
                  "20240630",
                  "",
                  {"Lower Case Co|10-Jun-2024|1180|1", "TOTAL (1 new)|null|1180|1"},
                  "Lower Case Co",
                  true,
                  "cb-lc"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CustomerBookReport, ASevenDigitQuestionDateGivesWayToTheRunsDate)
{
    // The run's window is June; a seven-digit from date in the question is no date.
    const AskZuvoResult r = runCb(cbQuestion("new_customers", "2024061", nullptr), kCbCompany,
                                  QStringLiteral("20240630"), QStringLiteral("20240601"));
    // Omkar Stores and Nila Foods, the same two as in the June cases above, so the whole run
    // window was used.
    EXPECT_EQ(r.meta["new_count"], 2);
    ASSERT_FALSE(fixtureEngine().lastQueries().empty());
    // Arguments 5 and 6 of the first query carry the window's from and to dates; they show that
    // the malformed date never reached the store.
    EXPECT_EQ(fixtureEngine().lastQueries()[0].args[5], "20240601");
    EXPECT_EQ(fixtureEngine().lastQueries()[0].args[6], "20240630");
}

// Days to pay: October to December 2024, midpoint 16 November.
TEST_F(CustomerBookReport, DaysToPayListsThreePairsAndReadsTheTrends)
{
    const AskZuvoResult r = runCb(cbQuestion("days_to_pay", "20241001", "20241231"));
    ASSERT_FALSE(r.error.has_value());
    // Slowest payer first. The total's 14.7 days is weighted by matched value: days times value
    // over the seven parties come to about 602,900, divided by 41,000. Weighting by the number of
    // bills would give about 14.85 instead. Late Unpaid has six pairs and still no trend, so the
    // pair count alone does not earn one.
    EXPECT_EQ(project(r.rows, {"Party", "Avg Days", "Bills Matched", "Matched Value", "Trend"}),
              (QStringList{"Late Unpaid|25|6|6000|\u2014", "Tara Traders|21|3|3000|\u2014",
                           "Partial Co|20|3|6000|\u2014", "Steady Co|12.5|6|6000|Steady",
                           "Slower Co|10.7|6|7000|Slower", "Faster Co|10.5|6|10000|Faster",
                           "Early Payer|5|3|3000|\u2014", "TOTAL (7 parties)|14.7|33|41000|null"}));
    // Uma Agencies has 2 pairs: counted, not listed.
    EXPECT_EQ(r.meta["all_pairs"], 35);
    EXPECT_EQ(r.meta["thin_parties"], 1);
    // The 33 pairs of the seven listed parties; Uma Agencies' 2 make up the 35 of all_pairs.
    EXPECT_EQ(r.meta["pairs_shown"], 33);
    EXPECT_EQ(r.meta["billwise_off"], false);
    // Late Unpaid's open bill of 10 December holds the period back from improving.
    EXPECT_EQ(r.meta["improving"], false);
    EXPECT_DOUBLE_EQ(metaNumber(r, "unsettled_recent_value"), 500);
    EXPECT_EQ(r.meta["unsettled_recent_parties"], 1);
    EXPECT_EQ(metaTextOrNull(r, "slowest_party"), QStringLiteral("Late Unpaid"));
    // One chip, for the slowest party, not one for each row.
    ASSERT_EQ(labels(r), QStringList{QStringLiteral("Late Unpaid \u00B7 matched bills & receipt dates")});
    EXPECT_EQ(r.related[0].decoded.binds["_cb_detail"], "settlements");
    EXPECT_EQ(r.assumptions.size(), 2);
}

TEST_F(CustomerBookReport, DaysToPayOverADayAndOverBooksWithoutBills)
{
    // The window is a single day, so its midpoint is that same day. Tara Traders still reaches the
    // three pairs needed to be listed.
    const AskZuvoResult day = runCb(cbQuestion("days_to_pay", "20241010", "20241010"));
    EXPECT_EQ(project(day.rows, {"Party", "Trend"}),
              (QStringList{"Tara Traders|\u2014", "TOTAL (1 parties)|null"}));
    const AskZuvoResult none = runCb(cbQuestion("days_to_pay", "20240601", "20240630"));
    EXPECT_TRUE(none.rows.empty());
    // A window without any matched pair is reported as bill-wise details being off, and a third
    // assumption explaining it follows the usual two.
    EXPECT_EQ(none.meta["billwise_off"], true);
    EXPECT_TRUE(none.related.empty());
    ASSERT_EQ(none.assumptions.size(), 3);
    EXPECT_TRUE(none.assumptions[2].startsWith(QStringLiteral("No bill-matched receipts were found")));
}

struct CbMidpointCase
{
    const char *from, *to, *mid;
};

class CustomerBookReportMidpoint : public ::testing::TestWithParam<CbMidpointCase>
{
};

TEST_P(CustomerBookReportMidpoint, HalfwayInWholeDays)
{
    EXPECT_EQ(zuvo::CustomerBookReport::_cbMidpointYmd(QLatin1String(GetParam().from),
                                                       QLatin1String(GetParam().to)),
              QLatin1String(GetParam().mid));
}

// The half distance is rounded up to a whole day. From 1 October to 31 December is 91 days, half
// is 45.5, and 46 days on is 16 November; one day apart gives the later day. The leap day counts,
// so 28 February to 1 March 2024 meets on the 29th. When either date cannot be read, the from date
// comes back as it was given.
INSTANTIATE_TEST_SUITE_P(Cases, CustomerBookReportMidpoint,
                         ::testing::Values(CbMidpointCase{"20241001", "20241231", "20241116"},
                                           CbMidpointCase{"20241010", "20241010", "20241010"},
                                           CbMidpointCase{"20240401", "20240402", "20240402"},
                                           CbMidpointCase{"20240228", "20240301", "20240229"},
                                           CbMidpointCase{"2024", "20241231", "2024"},
                                           CbMidpointCase{"20241001", "soon", "20241001"}));

// Credit limits as on 31 March 2025: both signs of a stored limit read at their magnitude.
TEST_F(CustomerBookReport, CreditLimitBreachesAtTheLimitsMagnitude)
{
    const AskZuvoResult r = runCb(cbQuestion("credit_limit", nullptr, "20250331"));
    ASSERT_FALSE(r.error.has_value());
    // Over4 passes its limit by 0.004 (no breach), Over5 by 0.005, which shows rounded to 0.00; the
    // April sale, the cancelled sale and the sales order move nothing.
    EXPECT_EQ(project(r.rows, {"Party", "Credit Limit", "Outstanding", "Over by"}),
              (QStringList{"CL Neg Breach|20000|23000|3000", "CL Pos Breach|1000|2500|1500",
                           "CL Over5|10000|10000.01|0", "TOTAL (3 over limit)|null|null|4500"}));
    EXPECT_EQ(r.meta["limits_set_count"], 5);         // the zero limit is none; CL Credit counts
    EXPECT_EQ(r.meta["limited_with_outstanding"], 4); // CL Credit is in credit
    // The counts narrow step by step: five parties have a limit, four of them owe something once
    // CL Credit is left out, and three are over once Over4's 0.004 is let pass.
    EXPECT_EQ(r.meta["breach_count"], 3);
    EXPECT_EQ(metaTextOrNull(r, "top_over_party"), QStringLiteral("CL Neg Breach"));
    EXPECT_DOUBLE_EQ(metaNumber(r, "top_over_value"), 3000);
    ASSERT_EQ(labels(r),
              (QStringList{"CL Neg Breach \u00B7 bill-wise outstanding", "CL Neg Breach \u00B7 open bills"}));
    const AskZuvoDecoded &ageing = r.related[0].decoded;
    EXPECT_EQ(ageing.builtin.reportKey, QStringLiteral("party_ageing_outstanding"));
    EXPECT_EQ(ageing.binds["party"], "CL Neg Breach");
    EXPECT_EQ(ageing.binds["_ageing_side"], "receivables");
    EXPECT_EQ(ageing.binds["_ageing_detail"], "bill");
    // This chip opens another report, so the customer book's own view bind must not travel with
    // it, and it carries no from date.
    EXPECT_FALSE(ageing.binds.contains("_cb_view"));
    EXPECT_FALSE(ageing.builtin.fromDate.has_value());
    const AskZuvoDecoded &bills = r.related[1].decoded;
    EXPECT_EQ(bills.binds["_cb_detail"], "vouchers");
    // The question named no from date, yet the bills chip needs a window; it starts on 1 April
    // 2024, which is also the run's from date here.
    EXPECT_EQ(bills.builtin.fromDate, QStringLiteral("20240401"));
    EXPECT_EQ(r.assumptions.size(), 2);
}

TEST_F(CustomerBookReport, CreditLimitBeforeTheSaleAndWithoutAnyLimit)
{
    // Before its January sale CL Neg Breach owes 15,000 of its 20,000.
    const AskZuvoResult early = runCb(cbQuestion("credit_limit", nullptr, "20241231"));
    // The excess would be 15,000 less 20,000, which is below zero, so CL Neg Breach drops out and
    // CL Pos Breach leads with 1500.
    EXPECT_EQ(project(early.rows, {"Party", "Over by"}),
              (QStringList{"CL Pos Breach|1500", "CL Over5|0", "TOTAL (2 over limit)|1500"}));
    const AskZuvoResult none = runCb(cbQuestion("credit_limit", nullptr, "20250331"), kCbLowerCaseCompany);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.meta["limits_set_count"], 0);
    EXPECT_DOUBLE_EQ(metaNumber(none, "top_over_value"), 0);
    EXPECT_TRUE(none.related.empty());
    // With no limit set anywhere the view adds an explanation, placed between its two usual
    // assumptions rather than after them, hence index 1 below.
    ASSERT_EQ(none.assumptions.size(), 3);
    EXPECT_TRUE(
        none.assumptions[1].startsWith(QStringLiteral("No party ledger in this company carries a credit")));
}

// Repeat share: August 2024.
struct CbRepeatCase
{
    const char *name;
    const char *from, *to;
    QStringList rows; // Party|Sales|Bills|Section
    // Empty when no one-time buyer was rolled into the Others row, since the table then already
    // shows them all.
    QStringList chips;
    // Repeat buyers' part of the period's sales as a percentage with two decimals, and 0 when
    // nothing was sold.
    double share;
};

class CustomerBookReportRepeatShare : public CustomerBookReport,
                                      public ::testing::WithParamInterface<CbRepeatCase>
{
};

TEST_P(CustomerBookReportRepeatShare, SectionsByBillCount)
{
    const CbRepeatCase &c = GetParam();
    const AskZuvoResult r = runCb(cbQuestion("repeat_share", c.from, c.to));
    ASSERT_FALSE(r.error.has_value());
    EXPECT_EQ(project(r.rows, {"Party", "Sales", "Bills", "Section"}), c.rows);
    EXPECT_EQ(labels(r), c.chips);
    EXPECT_DOUBLE_EQ(metaNumber(r, "repeat_value_share"), c.share);
}

// Ten one-time buyers are listed by sales and the rest become one Others row, which also brings
// the chip. Ending a day earlier loses the smallest buyer, worth 100, so both go. The share moves
// with it: 2360 of 8960 is 26.34 percent, 2360 of 8860 is 26.64. A section without buyers is left
// out together with its total.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerBookReportRepeatShare,
    ::testing::Values(
        // Rep Two's July bill is before the window; Zero Bill's 0.004 is no bill.
        CbRepeatCase{
            "ElevenOneTimeBuyersRollIntoOthers",
            "20240801",
            "20240831",
            {"Rep Two|2360|2|Repeat buyers", "TOTAL (Repeat buyers \u00B7 1)|2360|null|Repeat buyers",
             "One 01|1100|1|One-time buyers", "One 02|1000|1|One-time buyers", "One 03|900|1|One-time buyers",
             "One 04|800|1|One-time buyers", "One 05|700|1|One-time buyers", "One 06|600|1|One-time buyers",
             "One 07|500|1|One-time buyers", "One 08|400|1|One-time buyers", "One 09|300|1|One-time buyers",
             "One 10|200|1|One-time buyers", "Others (1 one-time buyers)|100|1|One-time buyers",
             "TOTAL (One-time buyers \u00B7 11)|6600|null|One-time buyers"},
            {"All one-time buyers \u00B7 the full list"},
            26.34},
        CbRepeatCase{
            "TenOneTimeBuyersHaveNoOthers",
            "20240801",
            "20240830",
            {"Rep Two|2360|2|Repeat buyers", "TOTAL (Repeat buyers \u00B7 1)|2360|null|Repeat buyers",
             "One 01|1100|1|One-time buyers", "One 02|1000|1|One-time buyers", "One 03|900|1|One-time buyers",
             "One 04|800|1|One-time buyers", "One 05|700|1|One-time buyers", "One 06|600|1|One-time buyers",
             "One 07|500|1|One-time buyers", "One 08|400|1|One-time buyers", "One 09|300|1|One-time buyers",
             "One 10|200|1|One-time buyers", "TOTAL (One-time buyers \u00B7 10)|6500|null|One-time buyers"},
            {},
            26.64},
        CbRepeatCase{"OnlyOneTimeBuyersHaveNoRepeatSection",
                     "20240805",
                     "20240805",
                     {"One 01|1100|1|One-time buyers", "One 02|1000|1|One-time buyers",
                      "TOTAL (One-time buyers \u00B7 2)|2100|null|One-time buyers"},
                     {},
                     0},
        CbRepeatCase{"NoSales", "20240901", "20240905", {}, {}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CustomerBookReport, RepeatShareChipAndTotals)
{
    const AskZuvoResult r = runCb(cbQuestion("repeat_share", "20240801", "20240831"));
    ASSERT_EQ(r.related.size(), 1u);
    const AskZuvoDecoded &chip = r.related[0].decoded;
    EXPECT_EQ(chip.binds["_cb_detail"], "section_parties");
    EXPECT_EQ(chip.binds["_cb_section"], "onetime");
    // The chip drills into a section, not a customer, so the party is blank and _cb_section says
    // which list to show.
    EXPECT_EQ(chip.binds["party"], "");
    EXPECT_EQ(chip.builtin.title, QStringLiteral("One-time buyers this period"));
    EXPECT_EQ(r.meta["repeat_count"], 1);
    EXPECT_EQ(r.meta["onetime_count"], 11);
    EXPECT_EQ(r.meta["total_customers"], 12);
    // The 2360 of the repeat buyer plus the 6600 of the eleven one-time buyers, including the one
    // hidden in Others.
    EXPECT_DOUBLE_EQ(metaNumber(r, "total_value"), 8960);
    EXPECT_EQ(metaTextOrNull(r, "top_party"), QStringLiteral("Rep Two"));
    const AskZuvoResult none = runCb(cbQuestion("repeat_share", "20240901", "20240905"));
    EXPECT_EQ(none.meta["repeat_count"], 0);
    EXPECT_EQ(metaTextOrNull(none, "top_party"), QString());
}

// Declining: the same window a year earlier.
struct CbShiftCase
{
    const char *in;
    int years;
    const char *out;
};

class CustomerBookReportShiftYear : public ::testing::TestWithParam<CbShiftCase>
{
};

TEST_P(CustomerBookReportShiftYear, SameDayAnotherYear)
{
    EXPECT_EQ(zuvo::CustomerBookReport::_cbShiftYear(QLatin1String(GetParam().in), GetParam().years),
              QLatin1String(GetParam().out));
}

// 29 February has no match in 2023 and becomes the 28th. A text that is not eight digits long, or
// whose year is not a number, comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, CustomerBookReportShiftYear,
                         ::testing::Values(CbShiftCase{"20240229", -1, "20230228"},
                                           CbShiftCase{"20240401", -1, "20230401"},
                                           CbShiftCase{"2024022", -1, "2024022"},
                                           CbShiftCase{"abcd0401", -1, "abcd0401"},
                                           CbShiftCase{"20240331", 1, "20250331"}));

struct CbDecliningCase
{
    const char *name;
    const char *from, *to;
    QStringList rows; // Party|Last Yr (same period)|This Yr|Down by|Drop %|Full Last FY
    const char *top;
    // Named when one of last year's five biggest buyers is among the declining; empty otherwise.
    const char *whale;
    // Counts those who bought in last year's window whether or not they declined, so it can exceed
    // the rows: 8 buyers against 3 declining in the first case.
    int lastYearBuyers;
    const char *window;
};

class CustomerBookReportDeclining : public CustomerBookReport,
                                    public ::testing::WithParamInterface<CbDecliningCase>
{
};

TEST_P(CustomerBookReportDeclining, DownOnTheSameWindow)
{
    const CbDecliningCase &c = GetParam();
    const AskZuvoResult r = runCb(cbQuestion("declining", c.from, c.to));
    ASSERT_FALSE(r.error.has_value()) << r.error->toStdString();
    EXPECT_EQ(
        project(r.rows, {"Party", "Last Yr (same period)", "This Yr", "Down by", "Drop %", "Full Last FY"}),
        c.rows);
    EXPECT_EQ(metaTextOrNull(r, "top_drop_party"), QLatin1String(c.top));
    EXPECT_EQ(metaTextOrNull(r, "whale"), QLatin1String(c.whale));
    EXPECT_EQ(r.meta["last_year_buyers"], c.lastYearBuyers);
    EXPECT_EQ(r.meta["had_last_year"], c.lastYearBuyers > 0);
    // The month label holds an en dash, which takes several bytes in UTF-8; reading it as Latin-1
    // like the plain names above would garble it.
    EXPECT_EQ(metaTextOrNull(r, "same_window"), QString::fromUtf8(c.window));
    // The three chips are about the party with the largest drop, so without one there are none.
    EXPECT_EQ(r.related.size(), QLatin1String(c.top).size() ? 3u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerBookReportDeclining,
    ::testing::Values(
        // To 29 Feb 2024 against to 28 Feb 2023: Leap Co's sale of 28 Feb 2023 is last year's.
        CbDecliningCase{"EndingOnTheLeapDay",
                        "20231201",
                        "20240229",
                        {"Big 2|50000|0|50000|100|100000", "Gone Co|5000|0|5000|100|5000",
                         "Leap Co|3000|1000|2000|66.7|3000",
                         "TOTAL (3 declining)|58000|1000|57000|null|108000"},
                        "Big 2",
                        "Big 2",
                        8,
                        "Dec\u2013Feb"},
        // From 29 Feb 2024 against from 28 Feb 2023; Big 6 is the sixth biggest last-year buyer.
        CbDecliningCase{"FromTheLeapDayAndTheSixthBuyerIsNoWhale",
                        "20240229",
                        "20240331",
                        {"Big 6|10000|0|10000|100|20000", "Leap Co|3000|1000|2000|66.7|3000",
                         "TOTAL (2 declining)|13000|1000|12000|null|23000"},
                        "Big 6",
                        "",
                        7,
                        "Feb\u2013Mar"},
        CbDecliningCase{"NoLastYearBuyers", "20210401", "20210430", {}, "", "", 0, "Apr\u2013Apr"},
        CbDecliningCase{"AprilToDecember", "20240401", "20241231", {}, "", "", 0, "Apr\u2013Dec"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CustomerBookReport, DecliningChipsAndAssumptions)
{
    const AskZuvoResult r = runCb(cbQuestion("declining", "20231201", "20240229"));
    ASSERT_EQ(labels(r), (QStringList{"Big 2 \u00B7 month-by-month story", "Big 2 \u00B7 this year's bills",
                                      "Big 2 \u00B7 last year's bills"}));
    EXPECT_EQ(r.related[0].decoded.binds["_cb_detail"], "months");
    // The last-year chip carries the shifted window, not the question's: 1 December 2023 becomes 1
    // December 2022, and 29 February 2024 becomes 28 February 2023.
    EXPECT_EQ(r.related[2].decoded.builtin.fromDate, QStringLiteral("20221201"));
    EXPECT_EQ(r.related[2].decoded.builtin.toDate, QStringLiteral("20230228"));
    // Guards the reads at index 0 and 2 below.
    ASSERT_GE(r.assumptions.size(), 3);
    EXPECT_TRUE(r.assumptions[0].contains(QStringLiteral("(01-Dec-2022 to 28-Feb-2023)")));
    EXPECT_TRUE(r.assumptions[2].contains(QStringLiteral("01-Apr-2022 to 31-Mar-2023")));
    EXPECT_DOUBLE_EQ(metaNumber(r, "decline_total"), 57000);
    EXPECT_DOUBLE_EQ(metaNumber(r, "top_drop_value"), 50000);
}

TEST_F(CustomerBookReport, AShortRunDateFailsTheDecliningView)
{
    QStringList lines;
    log::setSink([&lines](const QString &l) { lines << l; });
    // The question has no dates of its own, so the run's from date "2024" is the last one to fall
    // back on. It is too short to be a date and the view fails instead of guessing a window.
    const AskZuvoResult r = runCb(cbQuestion("declining", nullptr, nullptr), kCbCompany,
                                  QStringLiteral("20250331"), QStringLiteral("2024"));
    // The sink holds a reference to the local list, so it is removed before that list goes out of
    // scope, and before any check that could leave the function early.
    log::setSink(nullptr);
    EXPECT_EQ(r.error, QLatin1String(kFailure));
    EXPECT_EQ(lines.filter(QStringLiteral("RAV Oze \u00B7 report failed: ")).size(), 1);
}

TEST_F(CustomerBookReport, AStoreWithoutTheBooksTablesGivesEachViewsFailure)
{
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    // Dropping the voucher entries and the bill allocations is enough to make all five views below
    // fail in their queries.
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_ledger_entries")));
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_bill_allocations")));
    for (const char *view : {"new_customers", "days_to_pay", "credit_limit", "repeat_share", "declining"}) {
        // A new list for each view, so the single failure line expected below is that view's own.
        QStringList lines;
        log::setSink([&lines](const QString &l) { lines << l; });
        const AskZuvoResult r = runCb(cbQuestion(view, "20240401", "20250331"));
        log::setSink(nullptr);
        EXPECT_EQ(r.error, QLatin1String(kFailure)) << view;
        // A failed view hands back nothing but the error: no rows, meta, assumptions or display
        // settings from the work done before the query failed.
        EXPECT_TRUE(r.rows.empty()) << view;
        EXPECT_TRUE(r.meta.empty()) << view;
        EXPECT_TRUE(r.assumptions.isEmpty()) << view;
        EXPECT_EQ(r.ui, AskZuvoUiSpec()) << view;
        const QStringList failed = lines.filter(QStringLiteral("RAV Oze \u00B7 report failed: "));
        ASSERT_EQ(failed.size(), 1) << view;
        // The database's own wording belongs in the log line, while the user gets the general
        // message checked above.
        EXPECT_TRUE(failed[0].contains(QLatin1String("no such table"))) << view;
    }
}

} // namespace zuvo::test
