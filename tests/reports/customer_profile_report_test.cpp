// Customer-wise sales, the customer book's drills, the customer item profile and the inactive list
// over the companies of tests/fixtures/books/customer_profile.sql (worked in customer_profile.md).
#include "books_fixture.h"
#include "reports/customer_profile/customer_profile_report.h"
#include "reports/report_helpers.h"
#include "utils/log.h"

namespace zuvo::test {

namespace {

// A null date leaves that field of the question as question() made it, so a case can ask without a
// period of its own.
AskZuvoDecoded cpQuestion(const char *key, const char *from, const char *to, Json binds = Json::object())
{
    AskZuvoDecoded d = question(QLatin1String(key), std::move(binds));
    if (from)
        d.builtin.fromDate = QLatin1String(from);
    if (to)
        d.builtin.toDate = QLatin1String(to);
    return d;
}

// A drill as a chip opens it: the party in "party", named as the entity bind.
AskZuvoDecoded drill(const char *detail, const char *party, const char *from, const char *to,
                     Json binds = Json::object())
{
    binds["_cb_detail"] = detail;
    // A null party leaves the bind out altogether. The section drill is asked that way, and so are
    // cases that expect the notice about a missing customer.
    if (party)
        binds["party"] = party;
    AskZuvoDecoded d = cpQuestion("customer_book", from, to, std::move(binds));
    // The entity key holds the name of the bind in which the party is found, not the party itself.
    d.builtin.entityKey = QStringLiteral("party");
    return d;
}

// The same shape as drill(), without the detail bind: the profile is a report of its own and picks
// its view by _profile_view.
AskZuvoDecoded profile(const char *party, const char *from, const char *to, Json binds = Json::object())
{
    if (party)
        binds["party"] = party;
    AskZuvoDecoded d = cpQuestion("customer_item_profile", from, to, std::move(binds));
    d.builtin.entityKey = QStringLiteral("party");
    return d;
}

// The run's dates are separate from the question's own period. They matter where a report looks
// past that period: the month drill takes the balance as on runTo. Note that runTo comes before
// runFrom, as in run().
AskZuvoResult runCp(const AskZuvoDecoded &d, const QString &company,
                    const QString &runTo = QStringLiteral("20250331"),
                    const QString &runFrom = QStringLiteral("20240401"))
{
    return zuvo::waitFor(fixtureEngine().run(d, company, runTo, runFrom));
}

// Keeps the order in which the report offers its chips, so a comparison with a list checks their
// order as well as their wording.
QStringList chipLabels(const AskZuvoResult &r)
{
    QStringList out;
    for (const AskZuvoRelated &rel : r.related)
        out << rel.label;
    return out;
}

const QString kMonths = QStringLiteral("months");

} // namespace

// SetUp runs before every test and every parameter case, so the books are loaded each time and not
// once for the suite. Inside this namespace the name hides the report class, which must be written
// as zuvo::CustomerProfileReport.
class CustomerProfileReport : public ::testing::Test
{
protected:
    void SetUp() override { loadCustomerProfileBooks(); }
};

// Customer-wise sales: rows, the books' total row and the basis chip.
struct CwsCase
{
    const char *name;
    const char *from, *to;
    // Without a value the report falls back to its own limit, which the case of sixty customers
    // shows to be fifty rows.
    std::optional<qint64> topN;
    Json exclude; // null: no bind
    // Empty asks for the invoice value with GST, "taxable" for the value without it. The test also
    // takes the expected chip and basis text from this field.
    const char *basis;
    int rows;          // without the total
    QStringList head;  // "Customer|Sales Value|Vouchers" of the first rows
    const char *total; // "Customer|Sales Value" of the total row, or null for none
};

// A parameterised suite has one parameter type, so each kind of case in these tests gets a class
// of its own over the shared fixture.
class CustomerProfileReportWise : public CustomerProfileReport, public ::testing::WithParamInterface<CwsCase>
{
};

TEST_P(CustomerProfileReportWise, RanksCustomersAgainstTheBooksTotal)
{
    const CwsCase &c = GetParam();
    AskZuvoDecoded d = cpQuestion("customer_wise_sales", c.from, c.to);
    d.builtin.topN = c.topN;
    d.builtin.valueBasis = QLatin1String(c.basis);
    if (!c.exclude.is_null())
        d.binds["_c1_exclude"] = c.exclude;
    const AskZuvoResult r = runCp(d, kCpRank);
    ASSERT_FALSE(r.error) << r.error->toStdString();
    const bool hasTotal = c.total != nullptr;
    // The total row comes on top of the customers, and a period without sales must give no rows at
    // all, not a total of zero.
    ASSERT_EQ(int(r.rows.size()), c.rows + (hasTotal ? 1 : 0));
    const QStringList rows = project(r.rows, {"Customer", "Sales Value", "Vouchers"});
    // Only the first rows are compared, so a case of fifty rows can state its order with one or
    // two of them.
    EXPECT_EQ(rows.mid(0, c.head.size()), c.head);
    if (hasTotal) {
        EXPECT_EQ(project(Json::array({r.rows.back()}), {"Customer", "Sales Value"}).value(0),
                  QLatin1String(c.total));
        // The total carries an explicit null for the vouchers, so the column is there but claims
        // no count.
        EXPECT_EQ(r.rows.back()["Vouchers"], nullptr);
    }
    // The chip offers the basis that is not in use: an answer with GST offers the taxable value
    // and the other way round.
    EXPECT_EQ(chipLabels(r), QStringList{QLatin1String(*c.basis ? "Show with GST (invoice value)"
                                                                : "Show without GST (taxable value)")});
    EXPECT_EQ(r.ui.format, QStringLiteral("bar"));
    EXPECT_EQ(r.ui.basis, QString::fromUtf8(*c.basis ? "Taxable value \u00B7 excl. GST"
                                                     : "Invoice value \u00B7 incl. GST"));
    // The period is expected as the fourth assumption, so a sentence put in before it shifts the
    // index and fails every case.
    EXPECT_EQ(r.assumptions.value(3), QStringLiteral("The report period is %1 to %2.")
                                          .arg(reports::_prettyDate(QLatin1String(c.from)),
                                               reports::_prettyDate(QLatin1String(c.to))));
}

// In April customer n buys for 118 times n: 7080 for Cust 60, and 118 x 1830 = 215940 for all
// sixty. The total keeps that figure whether fifty or ten rows are shown. An exclusion does change
// it: without Mixed Case Co's 5000, May falls from 8500 to 3500. That name is matched without
// regard to case or outer blanks, while the empty text and the number 42 in the list exclude
// nobody.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerProfileReportWise,
    ::testing::Values(CwsCase{"SixtyCustomersShowFiftyAndTotalAll",
                              "20240401",
                              "20240430",
                              std::nullopt,
                              Json(),
                              "",
                              50,
                              {"Cust 60|7080|1", "Cust 59|6962|1"},
                              "TOTAL (60 customers, books)|215940"},
                      CwsCase{"TopTenOfSixty",
                              "20240401",
                              "20240430",
                              10,
                              Json(),
                              "",
                              10,
                              {"Cust 60|7080|1"},
                              "TOTAL (60 customers, books)|215940"},
                      CwsCase{"TopTenOverEightGivesEight",
                              "20250501",
                              "20250531",
                              10,
                              Json(),
                              "",
                              8,
                              {"Mixed Case Co|5000|1", "May 8|800|1"},
                              "TOTAL (8 customers, books)|8500"},
                      CwsCase{"ExcludedNameInMixedCaseAndBlanks",
                              "20250501",
                              "20250531",
                              std::nullopt,
                              Json::array({" mixed CASE co ", "", 42}),
                              "",
                              7,
                              {"May 8|800|1"},
                              "TOTAL (7 customers, books)|3500"},
                      CwsCase{"TaxableBasis",
                              "20250501",
                              "20250531",
                              std::nullopt,
                              Json(),
                              "taxable",
                              8,
                              {"Mixed Case Co|5000|1"},
                              "TOTAL (8 customers, books)|8500"},
                      CwsCase{
                          "NoSalesNoRows", "20240601", "20240630", std::nullopt, Json(), "", 0, {}, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CustomerProfileReport, ExclusionNamesAreBoundNeverSpliced)
{
    AskZuvoDecoded d = cpQuestion("customer_wise_sales", "20250501", "20250531");
    // The first name holds a quote and SQL words but matches no customer, so May 2 alone drops out
    // of the eight. Had the text become part of the statement, the row count or the captured SQL
    // would show it.
    d.binds["_c1_exclude"] = Json::array({"a') OR 1=1; DELETE FROM vouchers; --", "May 2"});
    const AskZuvoResult r = runCp(d, kCpRank);
    EXPECT_EQ(r.rows.size(), 8u); // seven customers and the total
    for (const AskZuvoCapturedQuery &q : fixtureEngine().lastQueries())
        EXPECT_FALSE(q.sql.contains(QLatin1String("DELETE"))) << q.sql.toStdString();
}

// The bills drill: a bill without a reference, receipts capped at the bill, two references.
TEST_F(CustomerProfileReport, BillsDrillMatchesReceiptsToEachBill)
{
    const AskZuvoResult r = runCp(drill("vouchers", "Bill Co", "20240401", "20240630"), kCpBill);
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // B/1 drew receipts of 5000 and 7000, but only 10000 counts as received. B/3 is split over two
    // references, paid with 1000 and 500, which leaves 1500 pending. B/2 has no reference, so its
    // received and pending stay null and its 5900 is missing from the pending total.
    EXPECT_EQ(project(r.rows, {"Date", "Vch No", "Voucher Type", "Amount", "Received", "Pending", "Note"}),
              (QStringList{"10-Apr-2024|B/1|Sales|10000|10000|0|<missing>",
                           "15-Apr-2024|B/2|Sales|5900|null|null|no bill reference \u00B7 settles on account",
                           "01-May-2024|B/3|Sales|3000|1500|1500|<missing>",
                           "TOTAL (3 bills)|null|null|18900|11500|1500|<missing>"}));
    EXPECT_EQ(r.meta, Json::parse(R"({"cb_detail":"vouchers","detail_party":"Bill Co","detail_total":18900.0,
        "detail_count":3,"received_total":11500.0,"pending_total":1500.0,"unbilled_count":1})"));
    EXPECT_EQ(r.ui.title, QStringLiteral("Bill Co \u00B7 bills"));
    EXPECT_EQ(r.ui.family, QStringLiteral("customer_book"));
    ASSERT_EQ(r.related.size(), 1u);
    // The way back to the top customers must shed the party and the drill, or the ranking would
    // still be tied to one customer.
    const AskZuvoDecoded &top = r.related[0].decoded;
    EXPECT_EQ(top.builtin.reportKey, QStringLiteral("customer_wise_sales"));
    EXPECT_EQ(top.builtin.topN, 10);
    EXPECT_FALSE(top.binds.contains("party"));
    EXPECT_FALSE(top.binds.contains("_cb_detail"));
}

TEST_F(CustomerProfileReport, SettlementsDrillGivesEachPairItsDays)
{
    const AskZuvoResult r = runCp(drill("settlements", "Bill Co", "20240401", "20240630"), kCpBill);
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // Rows run from the slowest pair to the fastest, and a receipt dated before its bill counts
    // negative days. The average is weighted by amount: (31 x 500 + 15 x 5000 + 10 x 7000 - 3 x
    // 1000) / 13500 = 11.67. B/1 shows 12000 in all because the cap at the bill applies to each
    // pair alone, unlike in the bills drill.
    EXPECT_EQ(project(r.rows, {"Bill", "Bill Date", "Receipt Date", "Days", "Amount"}),
              (QStringList{"B/3b|01-May-2024|01-Jun-2024|31|500", "B/1|10-Apr-2024|25-Apr-2024|15|5000",
                           "B/1|10-Apr-2024|20-Apr-2024|10|7000", "B/3a|01-May-2024|28-Apr-2024|-3|1000",
                           "TOTAL (4 bills)|null|null|11.67|13500"}));
    EXPECT_EQ(metaText(r, "detail_count"), QStringLiteral("4"));
    EXPECT_EQ(metaText(r, "detail_avg_days"), QStringLiteral("11.67"));
    ASSERT_EQ(r.related.size(), 1u);
    EXPECT_EQ(r.related[0].decoded.builtin.reportKey, QStringLiteral("party_ageing_outstanding"));
    EXPECT_EQ(r.related[0].decoded.binds.value("_ageing_detail", ""), "on_account");
}

struct SectionCase
{
    const char *name;
    // A null value sends no section bind, which tests the default; other values are sent as they
    // stand, blanks and capitals included.
    Json section;
    QStringList rows;
    // What the answer reports as its section: the text asked for, trimmed and in lower case, even
    // when it is not a known section.
    const char *echoed;
};

class CustomerProfileReportSections : public CustomerProfileReport,
                                      public ::testing::WithParamInterface<SectionCase>
{
};

TEST_P(CustomerProfileReportSections, ListTheBuyersOfOneSection)
{
    Json binds = Json::object();
    if (!GetParam().section.is_null())
        binds["_cb_section"] = GetParam().section;
    // No party is given, since this drill lists customers and is not about one of them.
    const AskZuvoResult r = runCp(drill("section_parties", nullptr, "20240401", "20240630", binds), kCpBill);
    EXPECT_EQ(project(r.rows, {"Party", "Sales", "Bills"}), GetParam().rows);
    EXPECT_EQ(metaText(r, "detail_section"), QLatin1String(GetParam().echoed));
    EXPECT_TRUE(r.related.empty());
}

// One bill in the period makes a one-time buyer, and Bill Co's three bills make it a repeat buyer.
// The one-time total is 2000 + 1000 + 700 = 3700. Everything except "onetime" falls to the repeat
// list, so "loyal" gives the same rows as no section at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerProfileReportSections,
    ::testing::Values(SectionCase{"OnetimeInCapitals",
                                  " ONETIME ",
                                  {"One Timer|2000|1", "Credit Co|1000|1", "Ghost Co|700|1",
                                   "TOTAL (One-time buyers \u00B7 3)|3700|null"},
                                  "onetime"},
                      SectionCase{"DefaultIsRepeat",
                                  Json(),
                                  {"Bill Co|18900|3", "TOTAL (Repeat buyers \u00B7 1)|18900|null"},
                                  "repeat"},
                      SectionCase{"OtherValuesAreRepeatAndEchoed",
                                  "loyal",
                                  {"Bill Co|18900|3", "TOTAL (Repeat buyers \u00B7 1)|18900|null"},
                                  "loyal"}),
    [](const auto &info) { return std::string(info.param.name); });

// The month drill: periods of the to date's year, the gap, the balance as on the run's date.
struct MonthCase
{
    const char *name;
    const char *detail, *party, *from, *to;
    // Set apart from the question's end date because the balance follows this date. The same June
    // question gives 33400 when run for 30 June and 33000 when run for 31 March.
    const char *runTo;
    QStringList rows; // Period|Last Yr|This Yr
    // The period with the largest fall from last year to this year, with the amount. Where no
    // period fell the label is empty and the value 0, written "=0".
    const char *gap;  // "label=value"
    // Positive when the customer owes; a customer in credit has a negative figure, and one without
    // a ledger row has 0.
    const char *outstanding;
};

class CustomerProfileReportMonths : public CustomerProfileReport,
                                    public ::testing::WithParamInterface<MonthCase>
{
};

TEST_P(CustomerProfileReportMonths, TellTheYearByPeriod)
{
    const MonthCase &c = GetParam();
    const AskZuvoResult r = runCp(drill(c.detail, c.party, c.from, c.to), kCpBill, QLatin1String(c.runTo));
    ASSERT_FALSE(r.error) << r.error->toStdString();
    EXPECT_EQ(project(r.rows, {"Period", "Last Yr (same period)", "This Yr"}), c.rows);
    EXPECT_EQ(metaText(r, "gap_label") + QLatin1Char('=') + metaText(r, "gap_val"), QLatin1String(c.gap));
    EXPECT_EQ(metaText(r, "outstanding"), QLatin1String(c.outstanding));
    EXPECT_EQ(metaText(r, "as_on"), QLatin1String(c.runTo));
    // The count leaves out the total row, hence the 1 taken off.
    EXPECT_EQ(metaText(r, "periods_n"), QString::number(c.rows.size() - 1));
}

// In the June case May falls most, by 25000 - 3000 = 22000, while April rose; as one quarter the
// gap is 28000 - 18900 = 9100. An October start still lists April to September, at zero, because
// the rows begin with the financial year but sales count only within the period. Two falls of 500
// keep April, the earlier. A period ending on 29 February is compared with last year up to the
// 28th.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerProfileReportMonths,
    ::testing::Values(
        MonthCase{"JuneToDateGivesThreeMonths",
                  "months",
                  "Bill Co",
                  "20240401",
                  "20240630",
                  "20240630",
                  {"Apr-24|2000|15900", "May-24|25000|3000", "Jun-24|1000|0", "TOTAL|28000|18900"},
                  "May-24=22000",
                  "33400"},
        MonthCase{"JuneToDateGivesOneQuarter",
                  "quarters",
                  "Bill Co",
                  "20240401",
                  "20240630",
                  "20240630",
                  {"Q1|28000|18900", "TOTAL|28000|18900"},
                  "Q1=9100",
                  "33400"},
        MonthCase{"TheRunsDateTakesTheBalance",
                  "months",
                  "Bill Co",
                  "20240401",
                  "20240630",
                  "20250331",
                  {"Apr-24|2000|15900", "May-24|25000|3000", "Jun-24|1000|0", "TOTAL|28000|18900"},
                  "May-24=22000",
                  "33000"},
        MonthCase{"OctoberToDecemberListsAprilOnAtZero",
                  "months",
                  "Bill Co",
                  "20241001",
                  "20241231",
                  "20241231",
                  {"Apr-24|0|0", "May-24|0|0", "Jun-24|0|0", "Jul-24|0|0", "Aug-24|0|0", "Sep-24|0|0",
                   "Oct-24|0|0", "Nov-24|0|0", "Dec-24|0|0", "TOTAL|0|0"},
                  "=0",
                  "33000"},
        MonthCase{"MarchToDateGivesFourQuarters",
                  "quarters",
                  "Gap Co",
                  "20240401",
                  "20250331",
                  "20250331",
                  {"Q1|1000|0", "Q2|0|0", "Q3|0|0", "Q4|290|0", "TOTAL|1290|0"},
                  "Q1=1000",
                  "1570"},
        MonthCase{"EqualShortfallsKeepTheEarlierGap",
                  "months",
                  "Gap Co",
                  "20240401",
                  "20240531",
                  "20240531",
                  {"Apr-24|500|0", "May-24|500|0", "TOTAL|1000|0"},
                  "Apr-24=500",
                  "1570"},
        MonthCase{"TwentyNinthFebruaryMeetsTheTwentyEighth",
                  "months",
                  "Gap Co",
                  "20231201",
                  "20240229",
                  "20240229",
                  {"Apr-23|0|0", "May-23|0|0", "Jun-23|0|0", "Jul-23|0|0", "Aug-23|0|0", "Sep-23|0|0",
                   "Oct-23|0|0", "Nov-23|0|0", "Dec-23|0|0", "Jan-24|0|0", "Feb-24|280|290", "TOTAL|280|290"},
                  "=0",
                  "1570"},
        MonthCase{"NoLedgerRowOwesNothing",
                  "months",
                  "Ghost Co",
                  "20240401",
                  "20240630",
                  "20250331",
                  {"Apr-24|0|0", "May-24|0|0", "Jun-24|0|700", "TOTAL|0|700"},
                  "=0",
                  "0"},
        MonthCase{"ACustomerInCredit",
                  "months",
                  "Credit Co",
                  "20240401",
                  "20240630",
                  "20250331",
                  {"Apr-24|0|0", "May-24|0|0", "Jun-24|0|1000", "TOTAL|0|1000"},
                  "=0",
                  "-2000"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CustomerProfileReport, MonthDrillOffersItsFiveChips)
{
    const AskZuvoResult r = runCp(drill("months", "Bill Co", "20240401", "20240630"), kCpBill);
    // Compared in full and in order, because the checks below reach the chips by index.
    EXPECT_EQ(chipLabels(r),
              (QStringList{"Bill Co \u00B7 quarterly view", "Bill Co \u00B7 this year's bills, one by one",
                           "Bill Co \u00B7 last year's bills",
                           "Bill Co \u00B7 bill-wise outstanding, every open bill",
                           "Bill Co \u00B7 items bought this year"}));
    ASSERT_EQ(r.related.size(), 5u);
    EXPECT_EQ(r.related[0].decoded.binds["_cb_detail"], "quarters");
    // Last year's bills keep the length of the period and move both ends back by a year, from
    // April to June 2024 to April to June 2023.
    const AskZuvoBuiltinSpec &last = r.related[2].decoded.builtin;
    EXPECT_EQ(last.fromDate, QStringLiteral("20230401"));
    EXPECT_EQ(last.toDate, QStringLiteral("20230630"));
    const AskZuvoDecoded &billwise = r.related[3].decoded;
    EXPECT_EQ(billwise.builtin.reportKey, QStringLiteral("billwise_outstanding_detail"));
    EXPECT_EQ(billwise.builtin.toDate, QStringLiteral("20250331")); // the run's date
    // An outstanding statement is as on one date, so the chip drops the start date and takes the
    // run's end date, not the question's June.
    EXPECT_FALSE(billwise.builtin.fromDate.has_value());
    // That report looks for its customer under another bind, so the chip has to carry the name
    // over and leave the drill's own bind behind.
    EXPECT_EQ(billwise.binds["_ledger_name"], "Bill Co");
    EXPECT_FALSE(billwise.binds.contains("_cb_detail"));
    const AskZuvoDecoded &items = r.related[4].decoded;
    EXPECT_EQ(items.builtin.reportKey, QStringLiteral("customer_item_profile"));
    EXPECT_EQ(items.binds["_profile_view"], "item");
    // The quarterly toggle offers the month view back.
    const AskZuvoResult q = zuvo::waitFor(fixtureEngine().run(
        r.related[0].decoded, kCpBill, QStringLiteral("20250331"), QStringLiteral("20240401")));
    EXPECT_EQ(chipLabels(q).value(0), QStringLiteral("Bill Co \u00B7 month-by-month view"));
    EXPECT_EQ(q.ui.title, QStringLiteral("Bill Co \u00B7 quarterly"));
}

// Each drill and the profile without a party: its own title and notice, no database work.
struct NoPartyCase
{
    const char *name;
    AskZuvoDecoded question;
    const char *title, *notice;
};

// The questions are built in the case list itself, before any fixture is set up, which works
// because building one needs no books.
class CustomerProfileReportNoParty : public CustomerProfileReport,
                                     public ::testing::WithParamInterface<NoPartyCase>
{
};

TEST_P(CustomerProfileReportNoParty, AnswersBeforeAnyQuery)
{
    const AskZuvoResult r = runCp(GetParam().question, kCpBill);
    EXPECT_EQ(r.ui.title, QLatin1String(GetParam().title));
    EXPECT_EQ(r.error, QLatin1String(GetParam().notice));
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.meta.empty());
    // The list of queries belongs to the latest run, so an empty one shows that the missing party
    // was noticed before the store was asked.
    EXPECT_TRUE(fixtureEngine().lastQueries().empty());
}

// Each drill words its own notice, so a shared text would fail here. The settlements case sends
// two blanks as the party, which must count as no party just like a missing bind.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerProfileReportNoParty,
    ::testing::Values(NoPartyCase{"Bills", drill("vouchers", nullptr, "20240401", "20240630"),
                                  "Customer bills", "No customer supplied for the bills drill."},
                      NoPartyCase{"Settlements", drill("settlements", "  ", "20240401", "20240630"),
                                  "Matched bills", "No customer supplied for the settlements drill."},
                      NoPartyCase{"Months", drill("months", nullptr, "20240401", "20240630"),
                                  "Customer story", "No customer supplied for the month-by-month drill."},
                      NoPartyCase{"Profile", profile(nullptr, "20240401", "20250331"), "Customer profile",
                                  "No customer supplied for the purchase profile."}),
    [](const auto &info) { return std::string(info.param.name); });

// The profile's views.
TEST_F(CustomerProfileReport, ItemViewCountsEveryPostingVoucherOfTheParty)
{
    // Item is the view for a missing choice and for an unknown one. "bills" is unknown, as the
    // bill view is called "bill", and "ITEM" shows that case does not matter.
    for (const char *view : {"", "bills", "ITEM"}) {
        SCOPED_TRACE(view);
        const AskZuvoResult r =
            runCp(profile("Prof Co", "20240401", "20250331", Json{{"_profile_view", view}}), kCpProf);
        ASSERT_FALSE(r.error) << r.error->toStdString();
        // The average rate is value over quantity: 9000 / 17 = 529.41. Quantities are added across
        // units, and the Unit column then names each of them, as in "Nos, Box". The total
        // therefore gives a value but no quantity or rate.
        EXPECT_EQ(project(r.rows, {"Item", "Qty", "Unit", "Avg Rate", "Taxable Value", "Last Sale", "Bills"}),
                  (QStringList{"Widget|17|Nos, Box|529.41|9000|15-Jun-2024|3",
                               "Gadget|2|Box|2000|4000|10-Apr-2024|1",
                               "TOTAL (2 items)|null|null|null|13000|null|null"}));
        EXPECT_EQ(metaText(r, "profile_view"), QStringLiteral("item"));
        EXPECT_EQ(chipLabels(r), QStringList{"Month-by-month \u00B7 when they bought"});
    }
    // A customer without goods gets no rows, not even a total, and the first assumption says why.
    const AskZuvoResult none = runCp(profile("Bill Co", "20240401", "20250331"), kCpProf);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_TRUE(none.assumptions.value(0).startsWith(QLatin1String("No stock-item lines")));
}

TEST_F(CustomerProfileReport, PeriodViewMatchesThePartyNameExactly)
{
    const AskZuvoResult r =
        runCp(profile("Prof Co", "20240401", "20250331", Json{{"_profile_view", " PERIOD "}}), kCpProf);
    // The months add up to 11800 + 5900 + 1180 = 18880. The bill view finds 20380 for the same
    // customer and dates, because it also takes the bills of 700 and 800 that match by trimmed
    // name or party line; this view does not.
    EXPECT_EQ(project(r.rows, {"Month", "Sales", "Bills"}),
              (QStringList{"202404|11800|1", "202405|5900|1", "202406|1180|1", "TOTAL|18880|null"}));
    EXPECT_EQ(r.ui.format, QStringLiteral("line"));
    EXPECT_EQ(chipLabels(r), (QStringList{"Item-wise \u00B7 what they bought & at what rate",
                                          "Without GST (taxable value)"}));
    // The second chip asks the same view again without GST, while the first moves to the item
    // view, which has no choice of basis, and so carries none.
    EXPECT_EQ(r.related[1].decoded.builtin.valueBasis, QStringLiteral("taxable"));
    EXPECT_TRUE(r.related[0].decoded.builtin.valueBasis.isEmpty());

    AskZuvoDecoded taxable = profile("Prof Co", "20240401", "20250331", Json{{"_profile_view", "period"}});
    taxable.builtin.valueBasis = QStringLiteral("taxable");
    const AskZuvoResult t = runCp(taxable, kCpProf);
    // The same three months without 18% GST: 11800 becomes 10000, and the total 18880 becomes
    // 16000.
    EXPECT_EQ(project(t.rows, {"Month", "Sales"}),
              (QStringList{"202404|10000", "202405|5000", "202406|1000", "TOTAL|16000"}));
    // Once the basis is taxable the chip for it is gone, and no chip leads back to the invoice
    // value.
    EXPECT_EQ(chipLabels(t), QStringList{"Item-wise \u00B7 what they bought & at what rate"});
}

struct BillViewCase
{
    const char *name;
    const char *party;
    // Which vouchers the view lists. Without it the view lists sales, and the case of the text
    // does not matter.
    const char *kind; // null: no bind
    QStringList rows; // Date|Bill No.|<amount column>
    // The amount column changes its heading with the kind of bill: Sales, Returned or Purchase.
    const char *column;
    int chips;
};

class CustomerProfileReportBills : public CustomerProfileReport,
                                   public ::testing::WithParamInterface<BillViewCase>
{
};

TEST_P(CustomerProfileReportBills, ListTheBillsOfOneKind)
{
    const BillViewCase &c = GetParam();
    Json binds{{"_profile_view", "bill"}};
    if (c.kind)
        binds["_profile_kind"] = c.kind;
    const AskZuvoResult r = runCp(profile(c.party, "20240401", "20250331", binds), kCpProf);
    ASSERT_FALSE(r.error) << r.error->toStdString();
    QStringList rows = project(r.rows, {"Date", "Bill No.", c.column});
    // Long lists are cut to the two newest bills and the total, which keeps the case of two
    // hundred bills readable. Up to three bills and their total are compared whole.
    if (rows.size() > 4)
        rows = rows.mid(0, 2) + rows.mid(rows.size() - 1);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(int(r.related.size()), c.chips);
    EXPECT_EQ(r.ui.valueColumns, QStringList{QLatin1String(c.column)});
}

// The list stops at the newest 200, and its total covers those alone: 200 x 100 = 20000, though
// Many Co has 201 bills. A sale of 0.005 is still listed and its total rounds to 0.01, whereas a
// purchase of fifty paise is left out. "(no vendor)" stands for purchases without a name, 1500 +
// 1000 = 2500. Only the sales view offers chips.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerProfileReportBills,
    ::testing::Values(BillViewCase{"SalesMatchTrimmedNamesAndPartyLines",
                                   "Prof Co",
                                   nullptr,
                                   {"02-Jul-2024|S/5|800", "01-Jul-2024|S/4|700", "TOTAL|5 bills|20380"},
                                   "Sales",
                                   2},
                      BillViewCase{
                          "NewestTwoHundredOfTwoHundredAndOne",
                          "Many Co",
                          "sales",
                          {"18-Oct-2024|MC/200|100", "17-Oct-2024|MC/199|100", "TOTAL|200 bills|20000"},
                          "Sales",
                          2},
                      BillViewCase{"ASaleOfHalfAPaisaIsListed",
                                   "Tiny Bill Co",
                                   nullptr,
                                   {"03-Jul-2024|T/1|0.005", "TOTAL|1 bills|0.01"},
                                   "Sales",
                                   2},
                      BillViewCase{"CreditNotes",
                                   "Prof Co",
                                   "credit_note",
                                   {"15-Jun-2024|CN/1|2360", "TOTAL|1 bills|2360"},
                                   "Returned",
                                   0},
                      BillViewCase{"PurchasesLeaveOutFiftyPaise",
                                   "Prof Co",
                                   "PURCHASE",
                                   {"05-May-2024|P/1|2360", "TOTAL|1 bills|2360"},
                                   "Purchase",
                                   0},
                      BillViewCase{"NoVendorListsTheUnnamed",
                                   "(no vendor)",
                                   "purchase",
                                   {"08-May-2024|P/4|1500", "07-May-2024|P/3|1000", "TOTAL|2 bills|2500"},
                                   "Purchase",
                                   0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CustomerProfileReport, BillViewCarriesTheGoodsOfEachBill)
{
    const AskZuvoResult r =
        runCp(profile("Prof Co", "20240401", "20250331", Json{{"_profile_view", "bill"}}), kCpProf);
    const Json &items = r.meta["bill_items"];
    EXPECT_EQ(items.size(), 2u); // the bills without goods have no entry
    // Goods are keyed by voucher and keep the quantity text as the books hold it, leading blank
    // included. Tiny, worth 0.5, is listed here although the item view has no row for it.
    EXPECT_EQ(items["p-s1"], Json::parse(R"([{"item":"Widget","qty":" 10 Nos","val":6000.0},
        {"item":"Gadget","qty":" 2 Box","val":4000.0},{"item":"Tiny","qty":" 1 Nos","val":0.5}])"));
    EXPECT_EQ(items["p-s2"], Json::parse(R"([{"item":"Widget","qty":" 5 Box","val":5000.0}])"));
    // Bills run from the newest down, after S/5 and S/4, so these two checks depend on that order.
    // A bill without a number shows a dash.
    EXPECT_EQ(r.rows[3]["Bill No."], "S/2");
    EXPECT_EQ(r.rows[2]["Bill No."], "\u2014");
    EXPECT_EQ(metaText(r, "profile_kind"), QStringLiteral("sales"));
    const AskZuvoResult none =
        runCp(profile("Nobody", "20240401", "20250331", Json{{"_profile_view", "bill"}}), kCpProf);
    // Without bills the entry is an empty object and not absent, so a reader of the meta can look
    // bills up without a special case.
    EXPECT_EQ(none.meta["bill_items"], Json::object());
    EXPECT_EQ(fixtureEngine().lastQueries().size(), 1u); // no goods query without bills
}

// The inactive list.
struct InactiveCase
{
    const char *name;
    const char *company;
    const char *from, *to;
    // The cut-offs that decide who counts as inactive. With none of them, only customers without
    // any sale this year are listed.
    Json binds;
    std::optional<qint64> topN;
    // The rows shown, without the total. The total can cover more customers than are shown, as
    // with sixty matches and fifty rows.
    int rows;
    QStringList head;  // Party|Last FY Sales|This FY Sales of the first rows
    const char *total; // "Party|Last FY Sales" or null
    QStringList says;  // texts some assumption contains
    // Guards against a sentence that belongs to another situation, such as the warning of a sync
    // gap when the books do have entries in this year.
    QStringList never; // texts no assumption contains
};

class CustomerProfileReportInactive : public CustomerProfileReport,
                                      public ::testing::WithParamInterface<InactiveCase>
{
};

TEST_P(CustomerProfileReportInactive, ListsLastYearsBuyersGoneSilent)
{
    const InactiveCase &c = GetParam();
    AskZuvoDecoded d = cpQuestion("inactive_customers", c.from, c.to, c.binds);
    d.builtin.topN = c.topN;
    const AskZuvoResult r = runCp(d, QLatin1String(c.company));
    ASSERT_FALSE(r.error) << r.error->toStdString();
    ASSERT_EQ(int(r.rows.size()), c.rows + (c.total ? 1 : 0));
    EXPECT_EQ(project(r.rows, {"Party", "Last FY Sales", "This FY Sales"}).mid(0, c.head.size()), c.head);
    if (c.total)
        EXPECT_EQ(project(Json::array({r.rows.back()}), {"Party", "Last FY Sales"}).value(0),
                  QLatin1String(c.total));
    // Joined by line breaks, so a text sought below cannot match across the end of one assumption
    // and the start of the next.
    const QString all = r.assumptions.join(QLatin1Char('\n'));
    for (const QString &s : c.says)
        EXPECT_TRUE(all.contains(s)) << s.toStdString() << "\n" << all.toStdString();
    for (const QString &s : c.never)
        EXPECT_FALSE(all.contains(s)) << s.toStdString();
}

// The three silent buyers make 16000. A maximum of 10000 adds Nine K and One Rupee, 74000 in all,
// but not 10001. A percentage takes over from the maximum, and 19.6 is rounded to 20: 19999 is
// below 20% of 100000, and 10001 below 20% of 60000. Zero per cent leaves the maximum in force,
// and "10,000" is not read as a number. A minimum alone still asks for silence, so nobody is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerProfileReportInactive,
    ::testing::Values(
        InactiveCase{"NoCutOffsMeansNoSaleAtAll",
                     "cp-inact",
                     "20250401",
                     "20250930",
                     Json::object(),
                     std::nullopt,
                     3,
                     {"Party Line Co|7000|0", "Silent A|5000|0", "Winter Co|4000|0"},
                     "TOTAL (3 of 7 last-FY customers)|16000",
                     {"silent = no sales voucher at all this FY (01-Apr-2025 to 30-Sep-2025)",
                      "Sales entries in the books end 15-Jul-2025", "3 of 7 customers who bought last FY"},
                     {"sync gap, not churn", "at least \u20B9"}},
        InactiveCase{"MaximumThisYear",
                     "cp-inact",
                     "20250401",
                     "20250930",
                     Json{{"_inactive_max_this", 10000}},
                     std::nullopt,
                     5,
                     {"Nine K|50000|9000", "One Rupee|8000|1"},
                     "TOTAL (5 of 7 last-FY customers)|74000",
                     {"this-FY sales of \u20B910000 or less"},
                     {}},
        InactiveCase{"PercentageOverTheMaximum",
                     "cp-inact",
                     "20250401",
                     "20250930",
                     Json{{"_inactive_max_this", 10000}, {"_inactive_max_pct", 19.6}},
                     std::nullopt,
                     7,
                     {"Pct Co|100000|19999", "Ten K One|60000|10001"},
                     "TOTAL (7 of 7 last-FY customers)|234000",
                     {"this-FY sales below 20% of last FY"},
                     {}},
        InactiveCase{"ZeroPercentKeepsTheMaximum",
                     "cp-inact",
                     "20250401",
                     "20250930",
                     Json{{"_inactive_max_this", "10000"}, {"_inactive_max_pct", 0}},
                     std::nullopt,
                     5,
                     {"Nine K|50000|9000"},
                     "TOTAL (5 of 7 last-FY customers)|74000",
                     {},
                     {}},
        InactiveCase{"GroupedTextIsNoNumber",
                     "cp-inact",
                     "20250401",
                     "20250930",
                     Json{{"_inactive_max_this", "10,000"}},
                     std::nullopt,
                     3,
                     {"Party Line Co|7000|0"},
                     "TOTAL (3 of 7 last-FY customers)|16000",
                     {},
                     {}},
        InactiveCase{"MinimumLastYear",
                     "cp-inact",
                     "20250401",
                     "20250930",
                     Json{{"_inactive_min_last", 100000}, {"_inactive_max_pct", 20}},
                     std::nullopt,
                     1,
                     {"Pct Co|100000|19999"},
                     "TOTAL (1 of 7 last-FY customers)|100000",
                     {"Only customers who bought at least \u20B9100000 last FY are listed."},
                     {}},
        InactiveCase{"MinimumAloneMatchesNobody",
                     "cp-inact",
                     "20250401",
                     "20250930",
                     Json{{"_inactive_min_last", 100000}},
                     std::nullopt,
                     0,
                     {},
                     nullptr,
                     {"0 of 7 customers"},
                     {}},
        InactiveCase{"SixtyMatchesShowFifty",
                     "cp-rank",
                     "20250401",
                     "20250630",
                     Json::object(),
                     std::nullopt,
                     50,
                     {"Cust 60|7080|0"},
                     "TOTAL (60 of 60 last-FY customers)|215940",
                     {"The books have NO sales entry in this FY window at all (they end 30-Apr-2024)"},
                     {"Sales entries in the books end"}},
        InactiveCase{"TopTenOfSixty",
                     "cp-rank",
                     "20250401",
                     "20250630",
                     Json::object(),
                     10,
                     10,
                     {"Cust 60|7080|0"},
                     "TOTAL (60 of 60 last-FY customers)|215940",
                     {},
                     {}},
        InactiveCase{
            "MidYearFromTakesTheYearBefore",
            "cp-inact",
            "20250115",
            "20250331",
            Json::object(),
            std::nullopt,
            1,
            {"Old Buyer|3000|0"},
            "TOTAL (1 of 1 last-FY customers)|3000",
            {"Bought last FY = sales vouchers dated 01-Apr-2023 to 31-Mar-2024", "sync gap, not churn"},
            {"Sales entries in the books end"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CustomerProfileReport, InactiveProfilesNameEachShownPartysTopItem)
{
    const AskZuvoResult r = runCp(cpQuestion("inactive_customers", "20250401", "20250930"), kCpInact);
    // Party Line Co's voucher carries no party name and Winter Co sold no goods: no profile.
    EXPECT_EQ(r.meta, Json::parse(R"({"inactive_profiles":{"Silent A":{"item":"Alpha","items":2}}})"));
    EXPECT_EQ(r.ui.title, QStringLiteral("Inactive customers \u00B7 bought last FY, silent this FY"));
    // The one chip offered is the change of basis; the list has no other way on.
    EXPECT_EQ(chipLabels(r), QStringList{"Show without GST (taxable value)"});
    EXPECT_EQ(r.rows[1]["Last Sale"], "01-May-2025");
}

TEST_F(CustomerProfileReport, ProfileDecodeMovesToAnotherViewOnly)
{
    AskZuvoDecoded d = profile("Prof Co", "20240401", "20250331", Json{{"_profile_kind", "sales"}});
    d.builtin.title = QStringLiteral("Old title");
    d.builtin.valueBasis = QStringLiteral("taxable");
    // The item view drops the basis along with the old title. The party bind stays, so the chip
    // still speaks of the same customer.
    const AskZuvoDecoded item = zuvo::CustomerProfileReport::_profileDecode(d, QStringLiteral("item"));
    EXPECT_EQ(item.binds["_profile_view"], "item");
    EXPECT_EQ(item.binds["party"], "Prof Co");
    EXPECT_TRUE(item.builtin.title.isEmpty());
    EXPECT_TRUE(item.builtin.valueBasis.isEmpty());
    // The period view does know a basis, so the one in use is carried over when no other is given.
    EXPECT_EQ(zuvo::CustomerProfileReport::_profileDecode(d, QStringLiteral("period")).builtin.valueBasis,
              QStringLiteral("taxable"));
    // A basis passed as the third argument wins over the one in the question, which is how a chip
    // can switch it.
    EXPECT_EQ(
        zuvo::CustomerProfileReport::_profileDecode(d, QStringLiteral("period"), QStringLiteral("invoice"))
            .builtin.valueBasis,
        QStringLiteral("invoice"));
}

// A broken store fails each view alone: the debug line and the failure notice, nothing else.
TEST_F(CustomerProfileReport, AStoreWithoutTheBooksTablesGivesEachViewsFailure)
{
    // These two tables are dropped from the open store after SetUp has loaded it, so each query
    // that needs one of them fails when it runs, while the store itself still opens.
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_ledger_entries")));
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_bill_allocations")));
    // Each drill and each profile view appears once, with the two lists by customer. All of them
    // name a party where one is needed, since otherwise the notice about a missing customer would
    // answer before the store is reached.
    const std::vector<AskZuvoDecoded> asks = {
        cpQuestion("customer_wise_sales", "20240401", "20250331"),
        drill("vouchers", "Bill Co", "20240401", "20250331"),
        drill("settlements", "Bill Co", "20240401", "20250331"),
        drill("section_parties", nullptr, "20240401", "20250331"),
        drill("months", "Bill Co", "20240401", "20250331"),
        profile("Prof Co", "20240401", "20250331"),
        profile("Prof Co", "20240401", "20250331", Json{{"_profile_view", "bill"}}),
        profile("Prof Co", "20240401", "20250331", Json{{"_profile_view", "period"}}),
        cpQuestion("inactive_customers", "20250401", "20250930")};
    for (const AskZuvoDecoded &d : asks) {
        // The report key alone would not tell the drills or the profile views apart, so the binds
        // go into the failure text as well.
        const std::string what = d.builtin.reportKey.toStdString() + " " + d.binds.dump();
        QStringList lines;
        // The sink holds a reference to this round's list, so it has to be taken off before the
        // round ends, and before the checks that read the list.
        log::setSink([&lines](const QString &l) { lines << l; });
        const AskZuvoResult r = runCp(d, kCpBill);
        log::setSink(nullptr);
        EXPECT_EQ(r.error,
                  QStringLiteral("We could not work this report out just now. Try again in a moment."))
            << what;
        EXPECT_TRUE(r.rows.empty()) << what;
        EXPECT_TRUE(r.related.empty()) << what;
        // A failure gives up even the title, unlike the notice for a missing customer, which keeps
        // the title of its view.
        EXPECT_EQ(r.ui, AskZuvoUiSpec()) << what;
        // Just one line per failed view: none would hide the cause, and two would mean the failure
        // was reported at more than one level.
        EXPECT_EQ(lines.filter(QStringLiteral("RAV Oze \u00B7 report failed: ")).size(), 1) << what;
    }
}

} // namespace zuvo::test
