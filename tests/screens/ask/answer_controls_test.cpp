// Titles and periods, the period and basis controls and the ageing controls of the answer screen.
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_periods.h"
#include "utils/date_utils.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_controls_test {

// Builds a screen whose today is chosen by the test. The state is not started, so no run is
// recorded until the test starts it or makes a choice that runs the report. Tests that skip
// start() clear the loading flag themselves before choosing.
std::unique_ptr<RavOzeAnswerScreenState> screenOn(AskZuvoDecoded d, const QString &today,
                                                  const QString &title = "T")
{
    auto s = std::make_unique<RavOzeAnswerScreenState>();
    RavOzeCtx ctx = januaryCtx();
    ctx.referenceYmd = today;
    // The start of the financial year is worked out from the same day, so the two fields cannot
    // disagree. Changing referenceYmd alone would leave the year start of the January context in
    // place for a day in April.
    ctx.fyStartYmd = getFyStartYmd(today);
    s->setCtx(ctx);
    s->setTitle(title);
    s->setDecoded(d);
    return s;
}

struct TitleCase
{
    const char *title;
    // Takes the place of period words such as "this month"; when it is empty, those words stay.
    const char *phrase;
    // Replaces the date of an "as on" or "as at" title when no range is given.
    const char *asOn;
    // When filled, it replaces a range in the title, and also the whole "as on" wording, which
    // then turns into a range.
    const char *range;
    const char *expected;
};

class AnswerTitlesTable : public ::testing::TestWithParam<TitleCase>
{
};

} // namespace answer_controls_test

using namespace answer_controls_test;

TEST_P(AnswerTitlesTable, Retitles)
{
    const TitleCase &c = GetParam();
    EXPECT_EQ(ravOzeRetitleForPeriod(c.title, c.phrase, c.asOn, c.range), QString(c.expected));
}

// Only the first period phrase is replaced, together with a leading "in": "Sales in FY24/25 and
// this month" with X becomes "Sales X and this month". Words that merely contain a phrase, such as
// FY24-25x or my-ytd, are left alone, and so is a title without a period.
INSTANTIATE_TEST_SUITE_P(
    AnswerTitlesTest, AnswerTitlesTable,
    ::testing::Values(TitleCase{"Dues as on 31-Mar-2025", "", "30-Jun-2025", "01-Apr-2024 to 30-Jun-2025",
                                "Dues 01-Apr-2024 to 30-Jun-2025"},
                      TitleCase{"Dues as at 31 Mar 2025", "", "30-Jun-2025", "", "Dues as at 30-Jun-2025"},
                      TitleCase{"Purchases 01-Apr-2024 to 31-Mar-2025", "", "30-Jun-2025",
                                "01-Apr-2025 to 30-Jun-2025", "Purchases 01-Apr-2025 to 30-Jun-2025"},
                      TitleCase{"Sales this month", "01-Apr-2024 to 31-Mar-2025", "", "",
                                "Sales 01-Apr-2024 to 31-Mar-2025"},
                      TitleCase{"Sales in FY24/25 and this month", "X", "", "", "Sales X and this month"},
                      TitleCase{"Sales FY24-25x", "X", "", "", "Sales FY24-25x"},
                      TitleCase{"my-ytd sales", "X", "", "", "my-ytd sales"},
                      TitleCase{"Sales YTD", "", "", "", "Sales YTD"},
                      TitleCase{"Sales by customer", "X", "", "", "Sales by customer"}));

// The window runs from 1 to 15 April with today on the 15th, so "this month" is still true on
// arrival and the title is kept. Moving to last year makes the words false, and the dates replace
// them.
TEST(AnswerTitlesTest, PeriodWordsStayUntilTheWindowMoves)
{
    AnswerScreenFakes fakes;
    fakes.attempts = {answered(Json::array())};
    AnswerScreenPorts ports(fakes);
    auto s = screenOn(questionOf("customer_wise_sales", {}, QString("20250401"), QString("20250415")),
                      "20250415", "Sales this month");
    EXPECT_EQ(s->periods()->_liveTitle(), "Sales this month");
    // No run was started here, so the flag is cleared by hand to put the screen in the state it
    // has after a finished load.
    s->run()->setLoading(false);
    s->periods()->selectPreset("last_fy");
    EXPECT_EQ(s->periods()->_liveTitle(), "Sales 01-Apr-2024 to 31-Mar-2025");

    // No choice is made in this case. The title's own date, 31 March, already disagrees with a
    // window ending on 30 June, so the title is corrected on arrival.
    auto dues = screenOn(questionOf("party_ageing_outstanding", {}, QString("20240401"), QString("20250630")),
                         "20250630", "Dues as on 31-Mar-2025");
    EXPECT_EQ(dues->periods()->_liveTitle(), "Dues 01-Apr-2024 to 30-Jun-2025");
}

TEST(AnswerTitlesTest, PeriodPhrasesAreWholeWords)
{
    // The accepted spellings include a year with a dash or a slash, in short or long form, and
    // differ in letter case.
    for (const char *t : {"Last Financial Year sales", "Sales FY 2024-25", "sales in FY24/25", "Sales YTD"})
        EXPECT_TRUE(ravOzeTitleHasPeriodPhrase(t)) << t;
    for (const char *t : {"Sales FY24-25x", "my-ytd", "Sales by month"})
        EXPECT_FALSE(ravOzeTitleHasPeriodPhrase(t)) << t;
    EXPECT_EQ(RavOzeAnswerPeriods::periodLabel("custom"), "Custom");
    // An unknown key gets the same label as custom, so the caller still has text to show.
    EXPECT_EQ(RavOzeAnswerPeriods::periodLabel("odd"), "Custom");
}

// A stored question first runs by its own id without the decoded form. After an ageing choice the
// id no longer describes what is asked, so the run switches to ageing_1 and sends the decoded
// question with the new bind.
TEST(AnswerTitlesTest, TheRunChoiceFollowsTheAgeingChoices)
{
    AnswerScreenFakes fakes;
    fakes.attempts = {answered(Json::array())};
    AnswerScreenPorts ports(fakes);
    auto s = screenOn(questionOf("party_ageing_outstanding"), "20250115");
    s->setQuestionId(QString("ageing_4"));
    s->start();
    // The first run has to finish before the choice is made. The second run is already recorded
    // when selectClock returns, so it needs no wait of its own.
    spinUntil([&] { return !s->loading(); });
    ASSERT_EQ(fakes.runs.size(), 1u);
    EXPECT_EQ(fakes.runs[0].id, "ageing_4");
    EXPECT_FALSE(fakes.runs[0].decodedRun);
    s->ageing()->selectClock("bill_date");
    ASSERT_EQ(fakes.runs.size(), 2u);
    EXPECT_EQ(fakes.runs[1].id, "ageing_1");
    EXPECT_TRUE(fakes.runs[1].decodedRun);
    EXPECT_EQ(fakes.runs[1].decoded.binds["_ageing_basis"], "bill_date");
}

TEST(AnswerControlsTest, PresetWindowsFromTheContextsToday)
{
    // The financial year starts in April, so for 15 January 2025 the current one began on 1 April
    // 2024 and the last one ended on 31 March 2024. Current periods end today, not at the end of
    // the month or year.
    const struct
    {
        const char *key;
        const char *from;
        const char *to;
    } cases[] = {{"last_month", "20241201", "20241231"},
                 {"last_fy", "20230401", "20240331"},
                 {"this_fy", "20240401", "20250115"},
                 {"this_month", "20250101", "20250115"}};
    for (const auto &c : cases) {
        const auto w = RavOzeAnswerPeriods::presetWindow(c.key, "20250115");
        // The window is optional, so it must be checked before it is dereferenced below.
        ASSERT_TRUE(w) << c.key;
        EXPECT_EQ(*w, (RavOzeWindow{c.from, c.to})) << c.key;
    }
    // Custom has no window of its own, so there is nothing to return; the dates already on the
    // screen stay in force.
    EXPECT_FALSE(RavOzeAnswerPeriods::presetWindow("custom", "20250115"));
    // After 1 April the year has moved on: for 15 April 2025 the last year is the one that ended
    // two weeks earlier.
    EXPECT_EQ(RavOzeAnswerPeriods::presetWindow("last_fy", "20250415"),
              (RavOzeWindow{"20240401", "20250331"}));
    // An incomplete date gives no window, not one based on a guess.
    EXPECT_FALSE(RavOzeAnswerPeriods::presetWindow("this_fy", "2025"));
}

TEST(AnswerControlsTest, TheArrivalPeriodOfAWindow)
{
    // One window can fit several periods, and the order of the checks decides. The first one, 1 to
    // 15 April, is the month, the quarter and the year so far, and the year wins. 1 January to 15
    // February fits only the quarter. Without a today nothing can be compared, so the last case is
    // custom although its dates look like a year so far.
    const struct
    {
        const char *from;
        const char *to;
        const char *today;
        const char *period;
    } cases[] = {{"20250401", "20250415", "20250415", "this_fy"},
                 {"20250701", "20250815", "20250815", "this_quarter"},
                 {"20250101", "20250215", "20250215", "this_quarter"},
                 {"20250101", "20250131", "20250215", "last_month"},
                 {"20240401", "20250215", "20250215", "this_fy"},
                 {"20230401", "20240331", "20250215", "last_fy"},
                 {"20240401", "20250215", "", "custom"}};
    for (const auto &c : cases)
        EXPECT_EQ(RavOzeAnswerPeriods::initialPeriod(c.from, c.to, c.today), c.period)
            << c.from << " " << c.to;

    // A quarter is recognised as an arrival period but has no chip, so no chip may be shown as
    // selected.
    auto quarter =
        screenOn(questionOf("customer_wise_sales", {}, QString("20250701"), QString("20250815")), "20250815");
    for (const QVariant &p : quarter->periods()->presets())
        EXPECT_FALSE(p.toMap().value("selected").toBool()) << p.toMap().value("key").toString().toStdString();
}

TEST(AnswerControlsTest, BasisChipsOnlyForTheTwoBasisReports)
{
    for (const char *key : {"customer_wise_sales", "vendor_wise_purchase"})
        EXPECT_TRUE(screenOn(questionOf(key), "20250115")->periods()->_supportsBasis()) << key;
    for (const char *key : {"item_wise_sales", "party_ageing_outstanding", "sales_trend"})
        EXPECT_FALSE(screenOn(questionOf(key), "20250115")->periods()->_supportsBasis()) << key;

    // A change of basis runs the report at once with the new basis in the decoded question. The id
    // recorded for this sales report is sales_3.
    AnswerScreenFakes fakes;
    fakes.attempts = {answered(Json::array())};
    AnswerScreenPorts ports(fakes);
    auto s = screenOn(questionOf("customer_wise_sales"), "20250115");
    s->run()->setLoading(false);
    s->periods()->selectBasis("taxable");
    ASSERT_EQ(fakes.runs.size(), 1u);
    EXPECT_EQ(fakes.runs[0].decoded.builtin.valueBasis, "taxable");
    EXPECT_EQ(fakes.runs[0].id, "sales_3");
}

TEST(AnswerControlsTest, CustomKeepsTheWindowAndThePickerOpensInsideItsRange)
{
    AnswerScreenFakes fakes;
    fakes.attempts = {answered(Json::array())};
    AnswerScreenPorts ports(fakes);
    auto s =
        screenOn(questionOf("customer_wise_sales", {}, QString("19000101"), QString("20250115")), "20250115");
    s->run()->setLoading(false);
    // Choosing custom changes the mode and keeps the dates. It must not start a run, because the
    // user has not picked anything yet.
    s->periods()->selectPreset("custom");
    EXPECT_TRUE(fakes.runs.empty());
    // The window starts in 1900, before the picker's range, so the picker opens at its first day,
    // 1 January 2000. The end date lies inside the range and is passed on as it is.
    EXPECT_EQ(s->periods()->pickerDate(true), QDate(2000, 1, 1));
    EXPECT_EQ(s->periods()->pickerDate(false), QDate(2025, 1, 15));
    // This From lies after the To of 15 January 2025. It is kept as picked and starts no run; the
    // order of the two dates is settled in runReport.
    s->periods()->pickDate(true, QDate(2025, 3, 1));
    EXPECT_EQ(s->periods()->_fromYmd(), "20250301");
    EXPECT_EQ(s->periods()->period(), "custom");
    s->periods()->runReport();
    ASSERT_EQ(fakes.runs.size(), 1u);
    EXPECT_EQ(fakes.runs[0].decoded.builtin.fromDate, "20240401"); // From after To: the FY of To
}

TEST(AnswerAgeingControlsTest, DaysChipsAndTheCustomDays)
{
    AnswerScreenFakes fakes;
    fakes.attempts = {answered(Json::array())};
    AnswerScreenPorts ports(fakes);
    // 45 is not one of the presets, so it gets a chip of its own at the end, marked as selected.
    // Without it the row would show no sign of the value in force.
    auto s = screenOn(
        questionOf("party_ageing_outstanding", {{"_ageing_rule", "over"}, {"_ageing_days", 45}}), "20250115");
    ASSERT_TRUE(s->ageing()->_showDaysControl());
    EXPECT_EQ(s->ageing()->daysLabel(), "CROSSED (DAYS)");
    QStringList labels;
    QString selected;
    for (const QVariant &v : s->ageing()->daysChips()) {
        labels << v.toMap().value("label").toString();
        if (v.toMap().value("selected").toBool())
            selected = v.toMap().value("label").toString();
    }
    EXPECT_EQ(labels, (QStringList{"30", "60", "90", "180", "45d"}));
    EXPECT_EQ(selected, "45d");
    s->run()->setLoading(false);
    // One value above the range, one below it and one that is not a number. Each returns the same
    // error text and leaves the question unchanged, so no run follows.
    for (const char *bad : {"3651", "0", "ten"})
        EXPECT_EQ(s->ageing()->applyCustomDays(bad), RavOzeAnswerAgeingState::kDaysError) << bad;
    EXPECT_TRUE(fakes.runs.empty());
    // Spaces around the number are ignored and an empty string means success. The bind receives
    // the number 120, not the typed text.
    EXPECT_EQ(s->ageing()->applyCustomDays(" 120 "), "");
    ASSERT_EQ(fakes.runs.size(), 1u);
    EXPECT_EQ(fakes.runs[0].decoded.binds["_ageing_days"], 120);
    EXPECT_EQ(fakes.runs[0].id, "ageing_1"); // the choice forces the fixed id
    EXPECT_TRUE(fakes.runs[0].decodedRun);

    // Rule and analysis decide together. A forecast without a rule gets the same label and presets
    // as due_soon, while doubtful changes both for the rule "over".
    const struct
    {
        const char *rule;
        const char *analysis;
        const char *label;
        QList<int> presets;
    } cases[] = {{"", "forecast", "DUE WITHIN (DAYS)", {3, 7, 15, 30}},
                 {"due_soon", "", "DUE WITHIN (DAYS)", {3, 7, 15, 30}},
                 {"recent_over", "", "WINDOW (DAYS)", {3, 7, 15}},
                 {"over", "doubtful", "OLDER THAN (DAYS)", {90, 180, 365}}};
    for (const auto &c : cases) {
        EXPECT_EQ(RavOzeAnswerAgeing::daysControlLabel(c.rule, c.analysis), c.label) << c.rule << c.analysis;
        EXPECT_EQ(RavOzeAnswerAgeing::daysPresets(c.rule, c.analysis), c.presets) << c.rule << c.analysis;
    }
    // Doubtful alone does not bring the control; it needs a rule that takes days.
    EXPECT_FALSE(RavOzeAnswerAgeing::showDaysControl("", "doubtful"));
}

TEST(AnswerAgeingControlsTest, AmountsTheirLabelsAndTheCustomAmount)
{
    // Amounts are shown in lakh up to one crore and in crore from there: 150000 / 100000 gives
    // 1.5L, while 10000000 becomes 1Cr and not 100L. A whole number gets no decimal part.
    const struct
    {
        qint64 amount;
        const char *label;
    } labels[] = {{150000, "₹1.5L"}, {500000, "₹5L"}, {0, "₹0L"}, {10000000, "₹1Cr"}, {15000000, "₹1.5Cr"}};
    for (const auto &c : labels)
        EXPECT_EQ(RavOzeAnswerAgeing::amountLabel(c.amount), c.label) << c.amount;

    AnswerScreenFakes fakes;
    fakes.attempts = {answered(Json::array())};
    AnswerScreenPorts ports(fakes);
    auto none = screenOn(questionOf("party_ageing_outstanding"), "20250115");
    EXPECT_FALSE(none->ageing()->_hasMinAmount());
    // A minimum that is not a number still counts as set but is read as 0. It therefore shows up
    // as a selected ₹0L chip at the end and does not vanish from the controls.
    auto odd = screenOn(questionOf("party_ageing_outstanding", {{"_ageing_min_amount", "lots"}}), "20250115");
    ASSERT_TRUE(odd->ageing()->_hasMinAmount());
    const QVariantMap last = odd->ageing()->amountChips().back().toMap();
    EXPECT_EQ(last.value("label").toString(), "₹0L");
    EXPECT_TRUE(last.value("selected").toBool());
    odd->run()->setLoading(false);
    // These lie just outside the limits: one rupee below 1 lakh and one above 10 crore. Neither
    // starts a run, as the single run counted below confirms.
    for (const char *bad : {"99999", "100000001"})
        EXPECT_EQ(odd->ageing()->applyCustomAmount(bad), RavOzeAnswerAgeingState::kAmountError) << bad;
    // Commas in the Indian grouping are accepted: "1,50,000" becomes 150000. The new value takes
    // over the extra chip at the end of the row.
    EXPECT_EQ(odd->ageing()->applyCustomAmount("1,50,000"), "");
    EXPECT_EQ(odd->ageing()->_minAmount(), 150000);
    EXPECT_EQ(odd->ageing()->amountChips().back().toMap().value("label").toString(), "₹1.5L");
    ASSERT_EQ(fakes.runs.size(), 1u);
    EXPECT_EQ(fakes.runs[0].decoded.binds["_ageing_min_amount"], 150000);
}

TEST(AnswerAgeingControlsTest, TwoViewsTheirTotalsAndTheSelector)
{
    AskZuvoResult r;
    // The first view has no TOTAL row, so its rows are added by size: 300 + 200 = 500. The second
    // has one, and its 1000 is used although the party row alone says 900.
    r.rows = Json::array({{{"Party", "A"}, {"View", "Payment-adjusted FIFO"}, {"Outstanding", 300}},
                          {{"Party", "B"}, {"View", "Payment-adjusted FIFO"}, {"Outstanding", -200}},
                          {{"Party", "A"}, {"View", "Tally bill-wise"}, {"Outstanding", 900}},
                          {{"Party", "TOTAL"}, {"View", "Tally bill-wise"}, {"Outstanding", 1000}}});
    EXPECT_TRUE(RavOzeAnswerAgeing::hasAgeingToggle(r.rows));
    EXPECT_DOUBLE_EQ(RavOzeAnswerAgeing::ageingViewTotal(r, "Payment-adjusted FIFO"),
                     500); // a negative adds its size
    EXPECT_DOUBLE_EQ(RavOzeAnswerAgeing::ageingViewTotal(r, "Tally bill-wise"),
                     1000); // the TOTAL row decides
    // The TOTAL row belongs to the view as well, so the count is 2 with a single party.
    EXPECT_EQ(RavOzeAnswerAgeing::ageingViewRows(r.rows, "Tally bill-wise").size(), 2u);

    // With one view there is nothing to switch between. Asking for a view that is absent returns
    // all the rows, so a leftover selection cannot empty the list.
    Json one = Json::array(
        {{{"Party", "A"}, {"View", "Tally bill-wise"}}, {{"Party", "B"}, {"View", "Tally bill-wise"}}});
    EXPECT_FALSE(RavOzeAnswerAgeing::hasAgeingToggle(one));
    EXPECT_EQ(RavOzeAnswerAgeing::ageingViewRows(one, "Payment-adjusted FIFO").size(), 2u);

    // The last argument asks for the payables wording, which speaks of the supplier. The
    // payment-adjusted card comes first, and the view passed in decides which card is selected.
    const auto payables = RavOzeAnswerAgeing::viewCards(r, "Payment-adjusted FIFO", true);
    EXPECT_EQ(payables[0].subline, "ties to the supplier's ledger balance");
    EXPECT_EQ(payables[1].subline, "as entered, before matching payments");
    EXPECT_TRUE(payables[0].selected);
    EXPECT_TRUE(RavOzeAnswerAgeing::viewExplainer("Tally bill-wise", true).contains("payments not applied"));
}

TEST(AnswerAgeingControlsTest, AForecastKeepsTheBillsFallingDueWithinItsDays)
{
    // A negative age means days left until the bill is due. With 30 days the range runs from -30
    // to 0, both included: -31 is too far ahead and 1 is already late. The age "-5" is text, not a
    // number, and that row is dropped too.
    const Json rows = Json::array({{{"Bill No.", "1"}, {"Age Days", -31}},
                                   {{"Bill No.", "2"}, {"Age Days", -30}},
                                   {{"Bill No.", "3"}, {"Age Days", 0}},
                                   {{"Bill No.", "4"}, {"Age Days", 1}},
                                   {{"Bill No.", "5"}, {"Age Days", "-5"}}});
    const Json kept = RavOzeAnswerAgeing::forecastRows(rows, 30);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]["Bill No."], "2");
    EXPECT_EQ(kept[1]["Bill No."], "3");
}

} // namespace zuvo::test
