// Real answers over the simulator's synced books, served by the backend stand-in, drawn by the
// renderer's views: the trend chart's months, the ranked list's leader, the risk list's past-60
// headline, the comparison's table or cards, and the cash and bank flows as grouped bars.
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/ranked_risk/rav_oze_ranked_risk.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_db.h"
#include "rav_oze/rav_oze_question.h"
#include "rav_oze/renderer/rav_oze_charts.h"
#include "rav_oze/renderer/rav_oze_ranked.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_screen_state.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <cmath>

namespace zuvo::test {

namespace renderer_sim_books_test {

// Shared steps for the tests below: ctx() fixes the company and dates, run() turns a decoded
// question into a result, and plan() picks the view for it. Each test then feeds the planned
// columns to one view class.
class RendererSimBooks : public SimBooksTest
{
protected:
    RavOzeCtx ctx() const
    {
        return RavOzeCtx{world().companyGuid(), world().companyName(), "20250401", "20260331", "20260331"};
    }
    // Sends the question through the screen state first, so the runner gets the effective form of
    // it and not the raw one. The failure check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value. A failed attempt therefore yields an empty result, and the
    // caller's own ASSERT on rows or format ends the test.
    AskZuvoResult run(const AskZuvoDecoded &decoded, const QString &id) const
    {
        RavOzeAnswerScreenState screen;
        screen.setCtx(ctx());
        screen.setDecoded(decoded);
        const AskZuvoDecoded effective = screen.run()->_effectiveDecoded();
        const RavOzeAwsAttempt attempt =
            zuvo::waitFor(RavOzeAwsRunner::instance().tryRun(ctx(), effective, id == "ageing_1", id));
        EXPECT_TRUE(attempt.result) << attempt.reason.value_or(QString()).toStdString();
        return attempt.result.value_or(AskZuvoResult{});
    }
    // All drills and the expansion are offered, so whatever is off in the plan was turned off by
    // the format.
    static RavOzeViewPlan plan(const AskZuvoResult &r)
    {
        return RavOzeRenderer::build(r.rows, r.ui, {true, true, true, true}, true);
    }
};

TEST_F(RendererSimBooks, TrendChartFillsTheRepliesMonths)
{
    const AskZuvoResult r = run(_b("sales_trend"), "sales_11");
    ASSERT_FALSE(r.rows.empty());
    ASSERT_EQ(r.ui.format, "line");
    const RavOzeViewPlan p = plan(r);
    ASSERT_EQ(p.kind, RavOzeViewKind::trend);
    RavOzeTrendChart chart;
    chart.setResult(r.rows, p.columns, r.ui, 1);
    ASSERT_FALSE(chart.fallsBack());
    // Every month of the reply is a point in order; the months between are there at 0.
    QStringList replied;
    // Total rows are left out because they are not months and the chart does not draw them.
    for (const Json &row : r.rows)
        if (!_isTotalLabel(cell(row, chart.xColumn())))
            replied << cellText(row, chart.xColumn()).trimmed();
    QStringList drawn;
    for (const Json &row : chart.filled())
        drawn << cellText(row, chart.xColumn()).trimmed();
    // Filling can only add months, so the drawn list is at least as long as the reply. Equal first
    // and last entries show that nothing is added outside the reply's own range.
    ASSERT_GE(drawn.size(), replied.size());
    EXPECT_EQ(drawn.front(), replied.front());
    EXPECT_EQ(drawn.back(), replied.back());
    for (const QString &m : replied)
        EXPECT_TRUE(drawn.contains(m)) << m.toStdString();
    // Year times 12 plus month gives neighbouring months consecutive numbers, across a year's end
    // too: 2025-12 is 24312 and 2026-01 is 24313. This relies on keys written as four digits of
    // year and two of month.
    for (int i = 1; i < drawn.size(); ++i) {
        const int a = drawn[i - 1].left(4).toInt() * 12 + drawn[i - 1].right(2).toInt();
        const int b = drawn[i].left(4).toInt() * 12 + drawn[i].right(2).toInt();
        EXPECT_EQ(b - a, 1) << drawn[i].toStdString();
    }
}

TEST_F(RendererSimBooks, RankedListLeadsWithTheLargestCustomer)
{
    const AskZuvoResult r = run(_b("customer_wise_sales", {.title = "Top customers by sales"}), "sales_1");
    ASSERT_EQ(r.ui.format, "bar");
    const RavOzeViewPlan p = plan(r);
    ASSERT_EQ(p.kind, RavOzeViewKind::rankedBars);
    const RavOzeRankedInput in = RavOzeRankedReport::_bars(r.rows, p.xColumn, p.valueColumn);
    ASSERT_FALSE(in.rows.empty());
    // Works out the leader straight from the reply, by size without sign, to compare with the
    // report's own ranking. Totals are skipped, as a total would often be the largest figure.
    double largest = 0;
    QString leader;
    for (const Json &row : r.rows)
        if (!_isTotalLabel(cell(row, p.xColumn)) && std::abs(_num(row, p.valueColumn)) > largest) {
            largest = std::abs(_num(row, p.valueColumn));
            leader = cellText(row, p.xColumn);
        }
    RavOzeRankedReport report;
    report.setResult(in, r.rows, p.xColumn, p.valueColumn, r.ui, ctx(), 1, p.drills);
    const auto lines = report.lines();
    ASSERT_FALSE(lines.empty());
    // Only the start of the label is compared, because a label may carry a mark after the name, as
    // it does for rows with mixed units.
    EXPECT_TRUE(lines[0].label.startsWith(leader)) << lines[0].label.toStdString();
    // The wording depends on whether the reply had a total row. With one, the share is of that
    // total: 9000 out of 14000 would read "64.3% of total". Without one, it can only be of the
    // rows on show.
    const double share = in.reportTotal ? std::abs(*in.reportTotal) : 0;
    if (in.reportTotal) {
        EXPECT_EQ(lines[0].share, QString::number(largest / share * 100, 'f', 1) + "% of total");
    } else {
        EXPECT_TRUE(lines[0].share.endsWith("% of the visible total"));
    }
}

TEST_F(RendererSimBooks, RiskListHeadlineSumsTheFifoBucketsPastSixty)
{
    const AskZuvoResult r =
        run(_b("party_ageing_outstanding",
               {.binds = Json{{"_ageing_side", "receivables"}, {"_ageing_detail", "party"}}}),
            "ageing_1");
    ASSERT_EQ(r.ui.format, "ranked_risk");
    ASSERT_EQ(plan(r).kind, RavOzeViewKind::rankedRisk);
    const auto list = RavOzeRankedRisk::build(ctx(), r.meta, r.rows, r.ui, true);
    ASSERT_TRUE(list);
    const Json &bands = r.meta["age_bands"];
    ASSERT_TRUE(bands.contains("buckets"));
    double past60 = 0;
    const Json &labels = bands["labels"];
    const Json &fifo = bands["buckets"]["Payment-adjusted FIFO"];
    // Labels and buckets are matched by position, so the loop stops at the shorter list. The three
    // labels named here reach at most 60 days, and any other label counts as past 60. Sizes are
    // added without sign, so credits do not cancel debits.
    for (size_t i = 0; i < labels.size() && i < fifo.size(); ++i) {
        const QString l = valueText(labels[i]);
        if (l != "Not due" && l != "0-30" && l != "31-60")
            past60 += std::abs(_num(fifo[i]));
    }
    RavOzeRankedRiskView view;
    view.setList(*list);
    // A sum of 0.005 or less rounds away at two decimals, so the headline is empty then instead of
    // announcing ₹0 past 60 days.
    EXPECT_EQ(view.past60(), past60 > 0.005 ? SqlFmt::moneyAbbr(past60) + " past 60 days" : QString());
    EXPECT_EQ(list->basis, "Payment-adjusted FIFO");
}

TEST_F(RendererSimBooks, ComparisonIsATableWideAndCardsNarrow)
{
    // The two periods are full years that follow each other without a gap, the earlier one ending
    // on the day before the later one starts.
    const AskZuvoResult r = run(_b("compare_periods_sales", {.fromDate = "20250401",
                                                             .toDate = "20260331",
                                                             .compareFromDate = "20240401",
                                                             .compareToDate = "20250331"}),
                                "sales_12");
    ASSERT_EQ(r.ui.format, "compare");
    const RavOzeViewPlan p = plan(r);
    ASSERT_EQ(p.kind, RavOzeViewKind::compare);
    EXPECT_FALSE(RavOzeCompare::showsCards(1280));
    EXPECT_FALSE(RavOzeCompare::tight(1280));
    EXPECT_TRUE(RavOzeCompare::showsCards(600));
    const auto cards = RavOzeCompare::_compareCards(r.rows, p.columns, r.ui, ctx(), true);
    // There is one card for each row, totals included. A card has one line fewer than there are
    // columns because one column becomes its title.
    ASSERT_EQ(cards.size(), r.rows.size());
    EXPECT_EQ(cards[0].lines.size(), size_t(p.columns.size() - 1));
}

TEST_F(RendererSimBooks, CashAndBankMonthsAreGroupedBars)
{
    AskZuvoPaymentReceiptSpec spec;
    spec.type = "all";
    spec.view = "summary";
    spec.groupBy = "month";
    // The stand-in does not serve this one yet: the app's own report engine answers it.
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    // The later date is passed first here, while ctx() puts the start of the year before its end.
    const AskZuvoResult r =
        zuvo::waitFor(engine.run(_b("payment_receipt_line_fact", {.paymentReceipt = spec}),
                                 world().companyGuid(), "20260331", "20250401"));
    ASSERT_FALSE(r.error) << r.error.value_or(QString()).toStdString();
    ASSERT_EQ(r.ui.format, "grouped_bar");
    const RavOzeViewPlan p = plan(r);
    ASSERT_EQ(p.kind, RavOzeViewKind::groupedBars) << p.series.join(", ").toStdString();
    const RavOzeGroupedBars bars = RavOzeGroupedBars::of(r.rows, p.xColumn, p.series, r.ui, ctx());
    ASSERT_FALSE(bars.lines.empty());
    // Each month needs a bar for every series, even where a series has no amount. The lower bound
    // of 0.02 keeps a zero visible as a sliver, and 1.0 is the longest bar.
    for (const RavOzeGroupedLine &line : bars.lines) {
        ASSERT_EQ(line.bars.size(), size_t(p.series.size()));
        for (const RavOzeGroupedBar &b : line.bars)
            EXPECT_TRUE(b.fraction >= 0.02 && b.fraction <= 1.0);
    }
}

} // namespace renderer_sim_books_test

} // namespace zuvo::test
