// The receivables and payables detail's data: the number, whole-number and date rules, the parties
// and totals a reply gives, the ageing buckets and chart, the groups, the top lists, the custom
// days, the range rules, the fiscal-year pick and the newest load deciding.

#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/outstanding_detail_screen_state.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "utils/amount_formatter.h"

#include <QCoroSignal>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zuvo::test {
namespace {

using namespace outstanding;

// Commas in the Indian grouping and blanks around the number are dropped, and text that is no
// number reads as 0, as does null.
TEST(OutstandingDetailData, NumbersAndWholeNumbersReadLeniently)
{
    EXPECT_DOUBLE_EQ(_asDouble(Json("1,23,456.50")), 123456.5);
    EXPECT_DOUBLE_EQ(_asDouble(Json(" -300 ")), -300);
    EXPECT_DOUBLE_EQ(_asDouble(Json("twelve")), 0);
    EXPECT_DOUBLE_EQ(_asDouble(Json()), 0);
    EXPECT_DOUBLE_EQ(_asDouble(Json(12.25)), 12.25);
    EXPECT_EQ(_asInt(Json(45)), 45);
    // Halves round away from zero: 44.5 gives 45 and -44.5 gives -45, where rounding to even would
    // give 44 and -44. Text with a stray letter such as "4a" gives 0, not the leading 4.
    EXPECT_EQ(_asInt(Json(44.5)), 45);
    EXPECT_EQ(_asInt(Json(-44.5)), -45);
    EXPECT_EQ(_asInt(Json(" 12 ")), 12);
    EXPECT_EQ(_asInt(Json("4a")), 0);
}

// One date text and the day it should give, nullopt where it should give none. The name becomes
// the end of the test's name, so it must be unique and hold only letters and digits.
struct DateCase
{
    const char *name;
    Json value;
    std::optional<QDate> date;
};

class OutstandingDetailDates : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(OutstandingDetailDates, OldestBillDate)
{
    EXPECT_EQ(_parseTallyDate(GetParam().value), GetParam().date);
}

// Both the plain digits and the ISO form give 5 April 2024, and a time after the ISO date is
// ignored. A date with slashes gives no date at all, the same as empty text or null.
INSTANTIATE_TEST_SUITE_P(
    OutstandingDetailData, OutstandingDetailDates,
    ::testing::Values(DateCase{"Digits", Json("20240405"), QDate(2024, 4, 5)},
                      DateCase{"Iso", Json("2024-04-05"), QDate(2024, 4, 5)},
                      DateCase{"IsoTime", Json("2024-04-05T10:00:00"), QDate(2024, 4, 5)},
                      DateCase{"Slashes", Json("05/04/2024"), std::nullopt},
                      DateCase{"Empty", Json(""), std::nullopt}, DateCase{"None", Json(), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Makes one ledger of a reply. With no group the key is left out altogether, which is how the
// tests get rows without a group; a date is never written, so a test that needs one adds it
// afterwards.
Json row(const char *name, Json outstanding, Json days = 0, const char *group = nullptr)
{
    Json r = {{"ledger_name", name}, {"outstanding", outstanding}, {"days_overdue", days}};
    if (group)
        r["group_name"] = group;
    return r;
}

// Each party's amount loses its sign, but the total is summed before that: 1000 and -300 give 700,
// not 1300. The second load swaps the signs, and the total has the same size, so only its
// magnitude is compared.
TEST(OutstandingDetailData, PartiesAreMagnitudesAndTheTotalKeepsTheSigns)
{
    const OutstandingLoad a =
        fromRows(Json::array({row("A", 1000), row("B", -300)}), {}, ReportChartType::bar);
    ASSERT_EQ(a.parties.size(), 2);
    EXPECT_DOUBLE_EQ(a.parties[0].amount, 1000);
    EXPECT_DOUBLE_EQ(a.parties[1].amount, 300);
    // B's balance stands on the other side: listed ledger wise with its side, not among the dues.
    EXPECT_FALSE(a.parties[0].otherSide);
    EXPECT_TRUE(a.parties[1].otherSide);
    ASSERT_EQ(a.owing.size(), 1);
    EXPECT_EQ(a.owing[0].ledgerName, "A");
    EXPECT_DOUBLE_EQ(std::abs(a.total), 700);
    const OutstandingLoad b =
        fromRows(Json::array({row("A", -1000), row("B", 300)}), {}, ReportChartType::bar);
    EXPECT_DOUBLE_EQ(std::abs(b.total), 700);
}

// The days sit on the edges of the buckets: 30 still counts as 0–30 and 31 as the next, 180 as
// 90-180 and 181 as >180. A bucket that nobody falls into keeps its place with 0.
TEST(OutstandingDetailData, WithoutBucketsTheChartIsMadeFromThePartiesDays)
{
    const Json rows =
        Json::array({row("A", 100, 30), row("B", 200, 31), row("C", 400, 180), row("D", 800, 181)});
    // Both an empty reply and one whose buckets come to next to nothing (0.004) count as having no
    // buckets, so the two rounds must draw the same chart.
    for (const AgeingBuckets &buckets : {AgeingBuckets{}, AgeingBuckets{{"0-30", 0.0}, {"90+", 0.004}}}) {
        const OutstandingLoad l = fromRows(rows, buckets, ReportChartType::horizontalBar);
        QStringList labels;
        QList<double> values;
        for (const ChartDataPoint &p : l.chart.points) {
            labels << p.label;
            values << p.value;
        }
        // The first label is written with an en dash and the others with a hyphen; the comparison
        // is exact, so the two must not be mixed up.
        EXPECT_EQ(labels, (QStringList{QString::fromUtf8("0–30"), "30-60", "60-90", "90-180", ">180"}));
        EXPECT_EQ(values, (QList<double>{100, 200, 0, 400, 800}));
        EXPECT_EQ(l.chart.title, "Aging Analysis");
        EXPECT_EQ(l.chart.chartType, ReportChartType::horizontalBar);
    }
}

// A sixth point appears only when the undated bucket has a balance, drawn as a magnitude: -200
// shows as 200, while 0 leaves the canonical five alone.
TEST(OutstandingDetailData, UndatedAndForeignBucketsFollowTheCanonicalFive)
{
    const ReportChartData undated =
        _buildAgingChart({{"0-30", 10.0}, {"undated", -200.0}}, ReportChartType::bar);
    ASSERT_EQ(undated.points.size(), 6);
    EXPECT_EQ(undated.points[5].label, "Undated");
    EXPECT_DOUBLE_EQ(undated.points[5].value, 200);
    EXPECT_EQ(_buildAgingChart({{"undated", 0.0}}, ReportChartType::bar).points.size(), 5);

    // The keys "0-30" and "180+" fill canonical places. "30-60" matches none by its key, so the
    // canonical 30-60 stays 0 and the 2 follows after the five under its own label; the same goes
    // for "60-90" and "90-180". No amount is lost.
    const ReportChartData foreign =
        _buildAgingChart({{"0-30", 1.0}, {"30-60", 2.0}, {"60-90", 3.0}, {"90-180", 4.0}, {"180+", 5.0}},
                         ReportChartType::bar);
    QStringList labels;
    for (const ChartDataPoint &p : foreign.points)
        labels << p.label + "=" + QString::number(p.value);
    EXPECT_EQ(labels, (QStringList{QString::fromUtf8("0–30=1"), "30-60=0", "60-90=0", "90-180=0", ">180=5",
                                   "30-60=2", "60-90=3", "90-180=4"}));
}

// Twelve parties, eleven of them owing: A 500, C 300 and P0 to P8 with 10 to 18. The top ten run
// A, C, P8 down to P1, so P0 is the one cut off and B never enters.
TEST(OutstandingDetailData, GroupsAndTheTopLists)
{
    Json rows = Json::array({row("A", 500, 0, "North"), row("B", -100), row("C", 300, 0, "North")});
    for (int i = 0; i < 9; ++i)
        rows.push_back(row(QByteArray("P" + QByteArray::number(i)).constData(), 10 + i, 0, "South"));
    const OutstandingLoad l = fromRows(rows, {}, ReportChartType::bar);
    ASSERT_EQ(l.parties.size(), 12);
    ASSERT_EQ(l.topPaying.size(), 10);
    ASSERT_EQ(l.topVendors.size(), 10);
    EXPECT_EQ(l.topPaying[0].ledgerName, "A");
    // The ten largest that owe: B, in advance, is no balance due.
    EXPECT_EQ(l.topPaying[2].ledgerName, "P8");
    EXPECT_EQ(l.topVendors[9].ledgerName, "P1");
    // Groups come largest first: North 800, South 126, then B alone with 100 in the nameless
    // group, counted by magnitude. Their shares are taken of the 1026 these make together, which
    // is why they add up to 100.
    ASSERT_EQ(l.groups.size(), 3);
    EXPECT_EQ(l.groups[0].groupName, "North");
    EXPECT_EQ(l.groups[0].ledgerCount, 2);
    EXPECT_EQ(l.groups[2].groupName, ""); // rows without a group form one of an empty name
    EXPECT_DOUBLE_EQ(l.groups[2].amount, 100);
    double shares = 0;
    for (const GroupOutstanding &g : l.groups)
        shares += g.sharePercent;
    EXPECT_NEAR(shares, 100, 1e-9);
}

// Unlike the lenient number reading above, text that does not fit gives no value at all instead of
// 0, so the caller can tell a refusal from a number.
TEST(OutstandingDetailData, CustomDaysAreWholeNumbersAboveZero)
{
    EXPECT_EQ(customDays("0"), std::nullopt);
    EXPECT_EQ(customDays("-5"), std::nullopt);
    EXPECT_EQ(customDays("4a"), std::nullopt);
    EXPECT_EQ(customDays(" 45 "), 45);
    EXPECT_EQ(yearLabel(2024), "FY24-25");
}

// What the fake ports answer and what they were asked. Each call is noted in the order it is made.
// The fail flags stay in force until a test clears them, while hold is used up by the next ledgers
// call.
struct OutstandingFakes
{
    QStringList calls;
    Json rows = Json::array();
    bool failLedgers = false, failAgeing = false;
    bool hold = false;
    AgeingBuckets buckets;
    DashboardGate gate;
    QStringList snacks;
};

// The rows and hold come by value, so they are copied into the coroutine frame: a held call
// answers with the rows as they stood when it was made, even if the test has replaced them since.
// The call is noted before the wait, and the failure flag is read after it.
QCoro::Task<Json> fakeOutstandingLedgers(OutstandingFakes *f, QString group, QString from, QString to,
                                         Json rows, bool hold)
{
    f->calls << QStringList{"getBillWiseOutstandingLedgers", group, from, to}.join(' ');
    if (hold)
        co_await qCoro(&f->gate, &DashboardGate::opened);
    if (f->failLedgers)
        throw std::runtime_error("refused");
    co_return rows;
}

// This one has no gate, so a test can hold back only the ledgers half of a load.
QCoro::Task<AgeingBuckets> fakeOutstandingAgeing(OutstandingFakes *f, bool receivable, QString asOf)
{
    f->calls << QStringList{receivable ? "getDebtorsAgeing" : "getCreditorsAgeing", asOf}.join(' ');
    if (f->failAgeing)
        throw std::runtime_error("no ageing");
    co_return f->buckets;
}

// Runs the screen state against the fakes, with today fixed at 13 December 2025 and the shared
// window at April 2024 to March 2025. The ports are set for the whole class, so a state made by
// hand and one made inside a QML screen both use them.
class OutstandingDetailState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(11, 0)));
        AppDateRange::setRange({QDate(2024, 4, 1), QDate(2025, 3, 31)});
        OutstandingDetailScreenState::setPortsForTest(OutstandingDetailScreenState::Ports{
            [] {
                Company c;
                c.company_guid = "guid-1";
                return std::optional(c);
            },
            [this](QString, QString group, QString from, QString to) {
                // The exchange reads hold and clears it in one go, so the first load is held and
                // the next one runs through. Passing the flag itself would hold both.
                return fakeOutstandingLedgers(&fakes, group, from, to, fakes.rows,
                                              std::exchange(fakes.hold, false));
            },
            [this](bool receivable, QString, QString asOf) {
                return fakeOutstandingAgeing(&fakes, receivable, asOf);
            },
            [this](std::exception_ptr) { fakes.snacks << "load the outstanding"; }});
    }
    // The ports and the clock outlive a single test, and the port lambdas hold a pointer to this
    // fixture; left in place they would reach into a destroyed object.
    void TearDown() override
    {
        OutstandingDetailScreenState::setPortsForTest(std::nullopt);
        Clock::setInstance(nullptr);
    }
    // The metric and the range are set before start(), which makes the first load. Left at their
    // defaults, from and to are invalid dates, and the state then follows the shared window. It
    // returns once neither the first load nor a refresh is running.
    std::unique_ptr<OutstandingDetailScreenState> open(const char *metric, QDateTime from = {},
                                                       QDateTime to = {})
    {
        auto s = std::make_unique<OutstandingDetailScreenState>();
        s->setMetric(metric);
        s->setProperty("initialFrom", from);
        s->setProperty("initialTo", to);
        s->start();
        pumpUntil([&] { return !s->loading() && !s->refreshing(); });
        return s;
    }
    OutstandingFakes fakes;
};

TEST_F(OutstandingDetailState, TheRangeAndTheModeChooseWhatIsAsked)
{
    fakes.rows = Json::array({row("A", 123456, 45)});
    const auto s = open("receivable");
    // The metric picks the ledger group and the ageing call. The ledgers are asked for the whole
    // range, the ageing only as on its end.
    EXPECT_EQ(fakes.calls, (QStringList{"getBillWiseOutstandingLedgers Sundry Debtors 20240401 20250331",
                                        "getDebtorsAgeing 20250331"}));
    // 123456 is 1.23456 lakh, shown as the number and its unit apart.
    EXPECT_EQ(s->totalValue(), "1.23");
    EXPECT_EQ(s->totalUnit(), "L");
    // Without a range of its own, every change of the window reloads.
    fakes.calls.clear();
    AppDateRange::setRange({QDate(2025, 4, 1), QDate(2025, 9, 30)});
    pumpUntil([&] { return !s->refreshing(); });
    // value(0) gives empty text when nothing was called, so a missing reload fails the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(fakes.calls.value(0), "getBillWiseOutstandingLedgers Sundry Debtors 20250401 20250930");

    fakes.calls.clear();
    const auto own = open("payable", QDateTime(QDate(2023, 4, 1), QTime(0, 0)),
                          QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    EXPECT_EQ(fakes.calls, (QStringList{"getBillWiseOutstandingLedgers Sundry Creditors 20230401 20240331",
                                        "getCreditorsAgeing 20240331"}));
    fakes.calls.clear();
    AppDateRange::setRange({QDate(2024, 4, 1), QDate(2025, 3, 31)});
    pumpUntil([&] { return !own->refreshing(); });
    // The first state is still alive and follows the window, so it may ask for debtors again. Only
    // calls naming creditors would come from the state with its own range.
    EXPECT_EQ(fakes.calls.filter("Creditors").size(), 0);
}

// The earlier of the range's end and today goes into the calls and into the arguments of the bills
// page, both 20251213 here, while toYmd() still gives 20260331.
TEST_F(OutstandingDetailState, ARangeEndStillToComeIsTakenAsOnTodayAndAPartyOpensItsBills)
{
    // The clock stands at 13 Dec 2025: bills are not aged at 31 Mar 2026.
    AppDateRange::setRange({QDate(2025, 4, 1), QDate(2026, 3, 31)});
    fakes.rows = Json::array({row("Asha Stores", 66720, 12)});
    const auto s = open("receivable");
    EXPECT_EQ(fakes.calls, (QStringList{"getBillWiseOutstandingLedgers Sundry Debtors 20250401 20251213",
                                        "getDebtorsAgeing 20251213"}));
    EXPECT_EQ(s->toYmd(), "20260331"); // the range itself stays as chosen

    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    // A party is opened only if its name is among those loaded, so an unknown name and an empty
    // one push nothing.
    s->openParty("Nobody");
    s->openParty("");
    EXPECT_EQ(pushes.size(), 0);
    s->openParty("Asha Stores");
    ASSERT_EQ(pushes.size(), 1);
    EXPECT_EQ(pushes[0][0].toString(), "billWiseDetail");
    const QVariantMap args = pushes[0][1].toMap();
    EXPECT_EQ(args["ledgerName"].toString(), "Asha Stores");
    EXPECT_EQ(args["companyGuid"].toString(), "guid-1");
    EXPECT_EQ(args["fromYmd"].toString(), "20250401");
    EXPECT_EQ(args["toYmd"].toString(), "20251213");
    EXPECT_EQ(args["ledgerType"].toString(), "Receivables");
}

// -1 stands for no filter and for no custom value. Refused text leaves both as they were. A custom
// 45 sets the two together, and choosing the preset 30 replaces the filter and clears the custom
// value, so an old 45 does not linger.
TEST_F(OutstandingDetailState, TheCustomDaysAndThePresets)
{
    const auto s = open("receivable");
    EXPECT_FALSE(s->lists()->applyCustomDays("0"));
    EXPECT_FALSE(s->lists()->applyCustomDays("-5"));
    EXPECT_FALSE(s->lists()->applyCustomDays("4a"));
    EXPECT_EQ(s->lists()->daysFilter(), -1);
    EXPECT_TRUE(s->lists()->applyCustomDays("45"));
    EXPECT_EQ(s->lists()->daysFilter(), 45);
    EXPECT_EQ(s->lists()->customDaysValue(), 45);
    s->lists()->setDaysFilter(30);
    EXPECT_EQ(s->lists()->daysFilter(), 30);
    EXPECT_EQ(s->lists()->customDaysValue(), -1);
    s->lists()->setDaysFilter(-1);
    EXPECT_EQ(s->lists()->customDaysValue(), -1);
}

TEST_F(OutstandingDetailState, AFiscalYearPickSetsTheRangeAndReloads)
{
    const auto s = open("receivable");
    // A fiscal year is named by the year it starts in: a range ending on 31 March 2025 belongs to
    // 2024.
    EXPECT_EQ(s->top()->selectedYear(), 2024); // the year that holds the range's end
    EXPECT_EQ(s->top()->periodLabel(), "FY24-25 (12 months)");
    fakes.calls.clear();
    // Fiscal year 2025 runs to 31 March 2026, beyond the fixed today, so the call ends at 13
    // December 2025; that day still lies in the same fiscal year, and the selection stays 2025.
    s->top()->selectFiscalYear(2025);
    pumpUntil([&] { return !s->refreshing(); });
    // The current year ends no later than today.
    EXPECT_EQ(fakes.calls.value(0), "getBillWiseOutstandingLedgers Sundry Debtors 20250401 20251213");
    EXPECT_EQ(s->top()->selectedYear(), 2025);
}

// The first load takes the hold along with the Old rows. Choosing a chart type starts a second
// load, which is not held and brings New. Opening the gate then lets the first answer arrive last,
// and it must not replace the newer one.
TEST_F(OutstandingDetailState, AFailedLoadSaysSoAndASlowOldLoadIsDropped)
{
    fakes.rows = Json::array({row("Old", 999, 10)});
    fakes.hold = true;
    auto s = std::make_unique<OutstandingDetailScreenState>();
    s->setMetric("receivable");
    s->start(); // held
    fakes.rows = Json::array({row("New", 500, 10)});
    s->chooseChartType("line");
    pumpUntil([&] { return !s->loading() && !s->refreshing(); });
    ASSERT_EQ(s->data().parties.size(), 1);
    EXPECT_EQ(s->data().parties[0].ledgerName, "New");
    fakes.gate.open();
    // The released load needs some turns of the event loop to finish. Without them the next check
    // would pass before the old answer had any chance to land.
    pumpTurns(20);
    EXPECT_EQ(s->data().parties[0].ledgerName, "New");
    EXPECT_EQ(s->chartType(), "line");

    fakes.failLedgers = true;
    s->chooseChartType("bar");
    pumpUntil([&] { return !s->refreshing(); });
    // One failed load gives exactly one message; the dropped load before it gave none.
    EXPECT_EQ(fakes.snacks, QStringList{"load the outstanding"});
    EXPECT_EQ(s->data().parties[0].ledgerName, "New"); // the cards keep what they showed
}

// A refused ageing call is no failed load: no message is shown, and the chart is made from the
// parties' days. The 95 days of A fall into 90-180, the fourth point.
TEST_F(OutstandingDetailState, AFailedAgeingIsMadeFromTheParties)
{
    fakes.failAgeing = true;
    fakes.rows = Json::array({row("A", 100, 95)});
    const auto s = open("payable");
    EXPECT_TRUE(fakes.snacks.isEmpty());
    ASSERT_EQ(s->data().chart.points.size(), 5);
    EXPECT_DOUBLE_EQ(s->data().chart.points[3].value, 100);
}

// Adds nothing to the fixture; it only gives the card tests a suite name of their own.
class OutstandingDetailCards : public OutstandingDetailState
{
};

// Collects one key of each row as text, in row order. A row without the key gives empty text, so
// it shows up in a comparison instead of being skipped.
QStringList names(const QVariantList &rows, const char *key = "name")
{
    QStringList out;
    for (const QVariant &r : rows)
        out << r.toMap()[key].toString();
    return out;
}

// P0 to P5 have 100 to 600 outstanding and 0 to 100 days in steps of 20, so P5 leads by days and
// by value. Five rows are shown until the list is expanded, which leaves one for the "See More"
// text.
TEST_F(OutstandingDetailCards, ListsFilterAndSeeMore)
{
    for (int i = 0; i < 6; ++i)
        fakes.rows.push_back(row(QByteArray("P" + QByteArray::number(i)).constData(), 100 * (i + 1), 20 * i));
    const auto s = open("receivable");
    EXPECT_EQ(s->lists()->dayWiseRows().size(), 5);
    EXPECT_EQ(s->lists()->dayWiseMore(), "See More (1 more)");
    s->lists()->setProperty("dayWiseExpanded", true);
    EXPECT_EQ(s->lists()->dayWiseRows().size(), 6);
    EXPECT_EQ(s->lists()->dayWiseMore(), "See Less");
    EXPECT_EQ(names(s->lists()->dayWiseRows()).first(), "P5");   // most days first
    EXPECT_EQ(names(s->lists()->valueWiseRows()).first(), "P5"); // largest first
    // The filter includes its own bound: P3 with exactly 60 days stays beside P4 with 80 and P5
    // with 100. Three rows fit the short list, so there is no text for more.
    s->lists()->setDaysFilter(60);
    EXPECT_EQ(names(s->lists()->dayWiseRows()), (QStringList{"P5", "P4", "P3"}));
    EXPECT_EQ(s->lists()->dayWiseMore(), "");
    s->lists()->setDaysFilter(200);
    EXPECT_EQ(s->lists()->dayWiseEmpty(), "No parties for 200+ days");
}

TEST_F(OutstandingDetailCards, PayableTextsAndAPartyWithoutADate)
{
    // What the company owes the vendor (a balance below zero would be an advance paid to it).
    fakes.rows = Json::array({row("Vendor", 500, 5)});
    const auto s = open("payable");
    // row() writes no oldest bill date, and the two lists fill the gap differently: the day-wise
    // one with the ledger group, the value-wise one with "N/A".
    EXPECT_EQ(s->lists()->dayWiseRows()[0].toMap()["sub"], "Sundry Creditors");
    EXPECT_EQ(s->lists()->valueWiseRows()[0].toMap()["sub"], "N/A");
    // The only vendor has 5 days, so a filter of 90 empties the list and brings out the text,
    // which says vendors for payables and parties for receivables.
    s->lists()->setDaysFilter(90);
    EXPECT_EQ(s->lists()->dayWiseEmpty(), "No vendors for 90+ days");
    fakes.rows = Json::array({row("Buyer", 500, 5)});
    fakes.rows[0]["oldest_bill_date"] = "20240405";
    const auto r = open("receivable");
    EXPECT_EQ(r->lists()->dayWiseRows()[0].toMap()["sub"], "Oldest bill: 05-Apr-2024");
    r->lists()->setDaysFilter(90);
    EXPECT_EQ(r->lists()->dayWiseEmpty(), "No parties for 90+ days");
}

// The suite has its own name because GoogleTest does not let TEST and TEST_F share one, and
// OutstandingDetailCards is a fixture.
TEST(OutstandingDetailCardsColours, DaysColours)
{
    // Each pair of cases stands on both sides of a step: the colour changes at 30, 60 and 90 days,
    // with the bound itself already in the new colour. The second argument set to true gives 0
    // days a colour apart from these.
    const std::vector<std::pair<int, const char *>> cases{{29, "#6B7280"}, {30, "#F59E0B"}, {59, "#F59E0B"},
                                                          {60, "#E67E22"}, {89, "#E67E22"}, {90, "#EF4444"}};
    for (const auto &[days, colour] : cases)
        EXPECT_EQ(daysColor(days, false), colour) << days;
    EXPECT_EQ(daysColor(0, true), "#8A8A9A");
}

TEST_F(OutstandingDetailCards, GroupsLargestBalancesAndTheLedgerFallback)
{
    fakes.rows = Json::array({row("A", 1234, 45, "North"), row("B", 8766, 10, "South"),
                              row("C", 1, 0, "East"), row("D", 1, 0, "East"), row("E", 1, 0, "East")});
    const auto s = open("receivable");
    // By size the groups are South 8766, North 1234 and East 3, so index 1 is North. Its text says
    // "1 parties", as the word does not change with the count.
    const QVariantList groups = s->groupRows();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[1].toMap()["countText"], "1 parties");
    EXPECT_EQ(groups[1].toMap()["shareText"], "12.3%"); // 1234 of 10003
    const QVariantList largest = s->top()->largestRows();
    ASSERT_EQ(largest.size(), 4); // five parties, four rows
    EXPECT_EQ(largest[1].toMap()["shareText"], "12.3% of total");
    EXPECT_EQ(largest[1].toMap()["daysText"], "45 days overdue");
    EXPECT_EQ(largest[1].toMap()["daysColor"], "#F59E0B");

    // With no parties the ledger list is made from the ageing buckets instead. Only the two with a
    // balance become rows, "61-90" under its chart label 60-90, and each shows 0 days. The
    // day-wise list has no such fallback and stays empty.
    fakes.rows = Json::array();
    fakes.buckets = {{"0-30", 500.0}, {"61-90", 200.0}};
    const auto none = open("receivable");
    QStringList ledger;
    for (const QVariant &r : none->lists()->ledgerRows())
        ledger << r.toMap()["name"].toString() + " " + r.toMap()["daysText"].toString();
    EXPECT_EQ(ledger, (QStringList{QString::fromUtf8("0–30 0d"), "60-90 0d"}));
    EXPECT_EQ(none->lists()->dayWiseEmpty(), "No parties found");
}

TEST_F(OutstandingDetailCards, TheTotalCardAndNoShareControl)
{
    fakes.rows = Json::array({row("A", 123456, 1)});
    QmlHarness h{QmlHarness::Engine::Program};
    h.load("import QtQuick\nimport Zuvo\nItem { width: 390; height: 844\n"
           "OutstandingDetailScreen { anchors.fill: parent; metric: 'receivable' } }");
    // The screen loads by itself after it is created, so the test waits for the text to appear
    // before checking it.
    pumpUntil([&] {
        return h.item("totalValue") && h.item("totalValue")->property("text") == QString::fromUtf8("₹1.23");
    });
    EXPECT_EQ(h.item("totalValue")->property("text").toString(), QString::fromUtf8("₹1.23"));
    EXPECT_EQ(h.item("totalUnit")->property("text").toString(), "L");
    EXPECT_TRUE(h.item("totalUnit")->isVisible());
    EXPECT_FALSE(h.visibleTexts().contains("SHARE REPORT"));
    // The check above covers only visible texts; this one makes sure that the control does not
    // exist at all, not even hidden.
    EXPECT_EQ(h.item("outstandingShare"), nullptr);

    fakes.rows = Json::array({row("A", 950, 1)});
    QmlHarness small{QmlHarness::Engine::Program};
    small.load("import QtQuick\nimport Zuvo\nItem { width: 390; height: 844\n"
               "OutstandingDetailScreen { anchors.fill: parent; metric: 'payable' } }");
    pumpUntil([&] {
        return small.item("totalValue") &&
               small.item("totalValue")->property("text") == QString::fromUtf8("₹950");
    });
    // An amount as small as 950 is shown whole and without a unit, so the unit's item is hidden.
    EXPECT_EQ(small.item("totalValue")->property("text").toString(), QString::fromUtf8("₹950"));
    EXPECT_FALSE(small.item("totalUnit")->isVisible());
}

TEST_F(OutstandingDetailCards, TheToggleBringsItsCardIntoSightAndATappedPartyOpensItsBills)
{
    // Both the balance and the days grow with the index, so Party 7, with 8000 and 70 days, heads
    // the ledger list and the day-wise list alike.
    for (int i = 0; i < 8; ++i)
        fakes.rows.push_back(
            row(QByteArray("Party " + QByteArray::number(i)).constData(), 1000 * (i + 1), 10 * i));
    QmlHarness h{QmlHarness::Engine::Program};
    h.load("import QtQuick\nimport Zuvo\nItem { width: 412; height: 868\n"
           "OutstandingDetailScreen { anchors.fill: parent; metric: 'receivable' } }");
    pumpUntil([&] { return h.item("outstandingPage") && h.item("outstandingPage")->isVisible(); });
    h.settle(200);
    QQuickItem *page = h.item("outstandingPage");
    ASSERT_TRUE(page);
    // A card counts as in sight when it is visible and its top edge lies within the page's height;
    // its foot may still be cut off.
    const auto inSight = [&](const char *card) {
        QQuickItem *c = h.item(card);
        if (!c || !c->isVisible())
            return false;
        const QPointF top = c->mapToItem(page, QPointF(0, 0));
        return top.y() >= 0 && top.y() < page->height();
    };
    EXPECT_FALSE(inSight("groupWiseCard")); // at the page's foot
    // Clicks the item's centre in scene coordinates, so the item must already be scrolled into the
    // window, then gives the screen time to react.
    const auto tap = [&](QQuickItem *item) {
        QTest::mouseClick(item->window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        h.settle(100);
    };
    tap(h.item("toggle_Ledger"));
    pumpUntil([&] { return inSight("ledgerWiseCard"); });
    EXPECT_TRUE(inSight("ledgerWiseCard"));
    EXPECT_FALSE(h.item("groupWiseCard")->isVisible());

    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    const QList<QQuickItem *> ledgerRows = h.items("ledgerRow");
    ASSERT_FALSE(ledgerRows.isEmpty());
    tap(ledgerRows.first());
    ASSERT_EQ(pushes.size(), 1);
    EXPECT_EQ(pushes[0][0].toString(), "billWiseDetail");
    EXPECT_EQ(pushes[0][1].toMap()["ledgerName"].toString(), "Party 7"); // the largest first

    const QList<QQuickItem *> dayRows = h.items("outstandingPartyRow");
    ASSERT_FALSE(dayRows.isEmpty());
    QQuickItem *content = page->property("contentItem").value<QQuickItem *>();
    // The row's position is taken within the scrolled content, not the screen, and 100 less leaves
    // the row that far below the page's top, where the tap can reach it.
    page->setProperty("contentY", dayRows.first()->mapToItem(content, QPointF(0, 0)).y() - 100);
    h.settle(100);
    tap(dayRows.first());
    // The spy still holds the push from the ledger row, so this one is the second.
    ASSERT_EQ(pushes.size(), 2);
    EXPECT_EQ(pushes[1][1].toMap()["ledgerName"].toString(), "Party 7"); // the most days first
}

} // namespace
} // namespace zuvo::test
