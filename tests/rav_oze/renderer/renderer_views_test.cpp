// Which view an answer's format picks, the one-party bucket table and the record cards; ranked bars
// with shares and coverage; grouped bars, the trend chart and the comparison.
#include "rav_oze/renderer/rav_oze_charts.h"
#include "rav_oze/renderer/rav_oze_ranked.h"
#include "rav_oze/renderer/rav_oze_views.h"
#include "rav_oze/theme/onb_theme.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace renderer_views_test {

// Title and basis are filled in so that header tests have something to find. A test that wants the
// bare count in a ranked subhead clears the basis first.
AskZuvoUiSpec specOf(const char *format)
{
    AskZuvoUiSpec spec;
    spec.format = format;
    spec.title = "Top customers";
    spec.basis = "By invoice value";
    return spec;
}

// The three buckets add up to the default total, 100 + 400 + 500 = 1000, so shares come out as
// round figures. The parties count decides whether the row is one party's, and a total of 0 is for
// the case where no share can be worked out.
Json bucketRow(double parties, double total = 1000)
{
    return Json{{"Party", "Navrang Textiles"},
                {"Parties", parties},
                {"Not due", 100},
                {"0-30", 400},
                {"31-60", 500},
                {"Total", total}};
}

// Values fall by 10000 from row to row and are already in rank order: three customers get 30000,
// 20000 and 10000.
Json customers(int n, bool total = false)
{
    Json rows = Json::array();
    for (int i = 0; i < n; ++i)
        rows.push_back({{"Customer", "Customer " + std::to_string(i + 1)}, {"Sales", 10000.0 * (n - i)}});
    if (total)
        rows.push_back({{"Customer", "TOTAL"}, {"Sales", 0}});
    return rows;
}

RavOzeCtx ctx()
{
    return RavOzeCtx{"co-1", "Navrang Traders", "20240401", "20241214", "20241213"};
}

} // namespace renderer_views_test

using namespace renderer_views_test;

TEST(RendererDispatchTest, NoRowsShowOnlyTheEmptyTextWhateverTheFormat)
{
    // The spec has a title and a basis each time, so the missing header comes from the missing
    // rows and not from a lack of text.
    for (const char *f : {"kpi", "bar", "line", "ranked_risk", "table", ""}) {
        const RavOzeViewPlan b = RavOzeRenderer::build(Json::array(), specOf(f), {});
        EXPECT_EQ(b.kind, RavOzeViewKind::noRecords) << f;
        EXPECT_FALSE(b.header) << f;
    }
    EXPECT_EQ(RavOzeViewPlan::kNoRecords, "No matching records.");
}

// The bucket table needs a single row with a parties count of 1. It is then chosen before the
// format is looked at, while two rows leave the choice to the format, here kpi.
TEST(RendererDispatchTest, OnePartysBucketsWinOverTheFormat)
{
    for (const char *f : {"kpi", "table"})
        EXPECT_EQ(RavOzeRenderer::build(Json::array({bucketRow(1)}), specOf(f), {}).kind,
                  RavOzeViewKind::bucketTable)
            << f;
    const Json two = Json::array({bucketRow(1), bucketRow(2)});
    EXPECT_EQ(RavOzeRenderer::build(two, specOf("kpi"), {}).kind, RavOzeViewKind::kpi);

    // The row has only three buckets, yet ten lines come back with TOTAL last, so buckets absent
    // from the row get a line too. The 0-30 share is 400 of 1000, which is 40.0%.
    const auto lines = RavOzeViews::_bucketTranspose(bucketRow(1));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1].label, "0-30");
    EXPECT_EQ(lines[1].share, "40.0%");
    EXPECT_EQ(lines[9].label, "TOTAL");
    EXPECT_TRUE(lines[9].bold);
    EXPECT_EQ(lines[9].share, "100.0%");
    // With a total of 0 there is nothing to divide by, so every line shows a dash, the TOTAL line
    // included.
    for (const RavOzeBucketLine &l : RavOzeViews::_bucketTranspose(bucketRow(1, 0)))
        EXPECT_EQ(l.share, "—") << l.label.toStdString();
}

struct DispatchCase
{
    // Becomes part of the generated test name, so it has to be unique and made of letters, digits
    // or underscores.
    const char *name;
    const char *format;
    Json rows;
    std::vector<const char *> y;
    std::vector<const char *> values;
    RavOzeViewKind kind;
    bool header;
};

class RendererDispatchFormats : public ::testing::TestWithParam<DispatchCase>
{
};

TEST_P(RendererDispatchFormats, PicksTheViewAndHeader)
{
    const DispatchCase &c = GetParam();
    // The case's y and values are added to a spec that starts without columns, so empty lists
    // leave the renderer to decide from the rows alone.
    AskZuvoUiSpec spec = specOf(c.format);
    for (const char *y : c.y)
        spec.y << y;
    for (const char *v : c.values)
        spec.valueColumns << v;
    const RavOzeViewPlan b = RavOzeRenderer::build(c.rows, spec, {true, true, true, true}, true);
    EXPECT_EQ(b.kind, c.kind);
    EXPECT_EQ(b.header, c.header);
    // Title and basis are compared only where a header is expected. The ranked views are planned
    // without one.
    if (b.header) {
        EXPECT_EQ(b.title, "Top customers");
        EXPECT_EQ(b.basis, "By invoice value");
    }
}

const Json kInOut = Json::array({{{"Month", "2024-04"}, {"Debit", 100}, {"Credit", 80}}});

// Formats match by exact case, so "KPI" ends as a table. A bar needs a numeric column that exists:
// "Customer" holds text and "Qty" is not in the rows, so both give a table. Grouped bars need two
// series. In groupedOne the y list names Debit alone and Credit from valueColumns is not added to
// it, which leaves one series and again a table. A line or comparison needs no columns in the
// spec.
INSTANTIATE_TEST_SUITE_P(
    RendererDispatchTest, RendererDispatchFormats,
    ::testing::Values(
        DispatchCase{"kpiOtherCase", "KPI", customers(2), {}, {}, RavOzeViewKind::pagedTable, true},
        DispatchCase{"emptyFormat", "", customers(2), {}, {}, RavOzeViewKind::pagedTable, true},
        DispatchCase{"bar", "bar", customers(3), {}, {"Sales"}, RavOzeViewKind::rankedBars, false},
        DispatchCase{"barOnX", "bar", customers(3), {"Customer"}, {}, RavOzeViewKind::pagedTable, true},
        DispatchCase{"barNoValue", "ranked_bar", customers(3), {}, {"Qty"}, RavOzeViewKind::pagedTable, true},
        DispatchCase{
            "groupedTwo", "grouped_bar", kInOut, {}, {"Debit", "Credit"}, RavOzeViewKind::groupedBars, true},
        DispatchCase{
            "groupedOne", "grouped_bar", kInOut, {"Debit"}, {"Credit"}, RavOzeViewKind::pagedTable, true},
        DispatchCase{"line", "line", kInOut, {}, {}, RavOzeViewKind::trend, true},
        DispatchCase{"compare", "compare_table", customers(2), {}, {}, RavOzeViewKind::compare, true},
        DispatchCase{"risk", "ranked_risk", customers(2), {}, {}, RavOzeViewKind::rankedRisk, false}),
    [](const auto &info) { return std::string(info.param.name); });

// All four drills are offered each time, and the plan keeps those that suit the view. An ordinary
// table keeps party and group, whereas a bar answer that fell back to a table keeps item and month
// as well. An in-out summary never offers expansion, even though the caller allows it.
TEST(RendererDispatchTest, TapsAndExpansionFollowTheFormat)
{
    const RavOzeDrillSet all{true, true, true, true};
    const RavOzeViewPlan table = RavOzeRenderer::build(customers(2), specOf("table"), all, true);
    EXPECT_TRUE(table.drills.party && table.drills.group);
    EXPECT_FALSE(table.drills.item || table.drills.month);
    EXPECT_TRUE(table.expansion);
    const RavOzeViewPlan inOut = RavOzeRenderer::build(customers(2), specOf("in_out_summary"), all, true);
    EXPECT_FALSE(inOut.expansion);
    AskZuvoUiSpec bar = specOf("bar");
    // Naming the text column as y leaves the bar without a number to draw, which is what forces
    // the table here.
    bar.y << "Customer";
    const RavOzeViewPlan barTable = RavOzeRenderer::build(customers(2), bar, all, true);
    EXPECT_TRUE(barTable.drills.item && barTable.drills.month && barTable.expansion);
}

TEST(RendererDispatchTest, NarrowTablesBecomeCards)
{
    // The limit is exclusive: just below 700 gives cards, 700 itself gives the table.
    EXPECT_TRUE(RavOzeViews::showsCards(699.9));
    EXPECT_FALSE(RavOzeViews::showsCards(700));
}

TEST(RendererDispatchTest, CardsTitleHeadlineAndTotals)
{
    AskZuvoUiSpec spec = specOf("table");
    // With no text column to name the record, the first money column becomes the title and the
    // next one the headline.
    const Json money = Json::array({{{"Outstanding", 500}, {"Overdue", 200}}});
    const RavOzeCardView allMoney = RavOzeViews::_cards(money, {"Outstanding", "Overdue"}, spec, ctx(), {});
    ASSERT_EQ(allMoney.cards.size(), 1u);
    EXPECT_EQ(allMoney.cards[0].title.text, "₹500");
    ASSERT_TRUE(allMoney.cards[0].headline);
    EXPECT_EQ(allMoney.cards[0].headline->text, "₹200");

    // Both rows belong to one party apart from the total, so the party column says nothing new and
    // the bill number takes over as title.
    const Json bills =
        Json::array({{{"Party", "Navrang"}, {"Bill No.", "B1"}, {"Age Days", 120}, {"Outstanding", 900}},
                     {{"Party", "TOTAL"}, {"Bill No.", ""}, {"Age Days", 0}, {"Outstanding", 900}}});
    const QStringList cols{"Party", "Bill No.", "Age Days", "Outstanding"};
    std::vector<QString> asked;
    // The first function gives a row's key and notes each row it is asked about, and the second
    // says whether that key is open. The notes are how the test can see that the total was passed
    // over, which the finished cards alone would not prove.
    RavOzeRowExpansion expansion{[&](const Json &row) {
                                     asked.push_back(QString::fromStdString(row["Party"].get<std::string>()));
                                     return QString::fromStdString(row["Party"].get<std::string>());
                                 },
                                 [](const QString &key) { return key == "Navrang"; }};
    const RavOzeCardView view = RavOzeViews::_cards(bills, cols, spec, ctx(), {}, &expansion);
    ASSERT_EQ(view.cards.size(), 2u);
    EXPECT_EQ(view.cards[0].title.text, "B1"); // one party's column is dropped as wallpaper
    EXPECT_EQ(view.note, RavOzeRenderer::kBillNote);
    EXPECT_TRUE(view.cards[0].expandable && view.cards[0].expanded);
    const RavOzeRecordCard &total = view.cards[1];
    EXPECT_TRUE(total.total);
    EXPECT_FALSE(total.expandable);
    // The total row holds 0 under Age Days, which is not the age of any bill, so its card must not
    // carry that line.
    for (const auto &[column, cell] : total.lines)
        EXPECT_NE(column, "Age Days");
    EXPECT_EQ(asked, std::vector<QString>{"Navrang"}); // a total row is never asked for a key
}

TEST(RendererDispatchTest, KpiTilesFallBackToNumericColumns)
{
    // The one configured tile column does not exist in the rows, so the numeric columns stand in:
    // Sales and Bills give two tiles and the text column Label gives none. A row with text alone
    // yields no tiles at all.
    AskZuvoUiSpec spec = specOf("kpi");
    spec.kpiColumns << "Missing";
    const Json rows = Json::array({{{"Label", "FY"}, {"Sales", 1200}, {"Bills", 4}}});
    const auto tiles = RavOzeViews::_kpi(rows, {"Label", "Sales", "Bills"}, spec);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].label, "Sales");
    EXPECT_TRUE(RavOzeViews::_kpi(Json::array({{{"Label", "x"}}}), {"Label"}, spec).empty());
}

// Opening by name takes the dates from the context, hence 20240401 as the start. Opening for a
// window takes the two dates passed in and builds the period label from them.
TEST(RendererDispatchTest, LedgerOpenersUseThePeriodOrTheWindow)
{
    const QVariantMap byName = RavOzeRenderer::openLedgerByName(ctx(), "Cash");
    EXPECT_EQ(byName["name"], "Cash");
    EXPECT_EQ(byName["fromDate"], "20240401");
    EXPECT_EQ(byName["originText"], "Question Bank");
    const QVariantMap window = RavOzeRenderer::openLedgerForWindow(ctx(), "Cash", "20240501", "20240531");
    EXPECT_EQ(window["toDate"], "20240531");
    EXPECT_EQ(window["periodLabel"], "01-May-2024 to 31-May-2024");
}

// Returns the values in the order of the ranked input, so one comparison checks rank, signs and
// the absence of total rows together.
std::vector<double> valuesOf(const RavOzeRankedInput &in)
{
    std::vector<double> out;
    for (const auto &r : in.rows)
        out.push_back(r.value);
    return out;
}

TEST(RendererChartsTest, RankOrderAndTotalsFollowTheSigns)
{
    // 5 and -3 make this a list of mixed signs, so rows rank by signed value: by size alone, -3
    // would come before 0.5. The two total rows also add with their signs, -4 + 6 = 2.
    const Json mixed = Json::array({{{"Ledger", "A"}, {"Amount", 5}},
                                    {{"Ledger", "B"}, {"Amount", -3}},
                                    {{"Ledger", "C"}, {"Amount", 0.5}},
                                    {{"Ledger", "Total"}, {"Amount", -4}},
                                    {{"Ledger", "TOTAL"}, {"Amount", 6}}});
    const RavOzeRankedInput m = RavOzeRankedReport::_bars(mixed, "Ledger", "Amount");
    EXPECT_EQ(valuesOf(m), (std::vector<double>{5, 0.5, -3}));
    EXPECT_DOUBLE_EQ(*m.reportTotal, 2);

    // A value as small as -0.5 does not make the list mixed. The total rows then add by size, 4 +
    // 6 = 10, where signed addition would again give 2.
    const Json same = Json::array({{{"Ledger", "A"}, {"Amount", -0.5}},
                                   {{"Ledger", "B"}, {"Amount", 5}},
                                   {{"Ledger", "Total"}, {"Amount", -4}},
                                   {{"Ledger", "TOTAL"}, {"Amount", 6}}});
    const RavOzeRankedInput s = RavOzeRankedReport::_bars(same, "Ledger", "Amount");
    EXPECT_EQ(valuesOf(s), (std::vector<double>{5, -0.5}));
    EXPECT_DOUBLE_EQ(*s.reportTotal, 10);
    // Without a total row the report total is absent, not zero, and callers have to test for it
    // before using it.
    EXPECT_FALSE(RavOzeRankedReport::_bars(customers(3), "Customer", "Sales").reportTotal);
}

TEST(RendererChartsTest, GroupedBarsScaleColourAndFlow)
{
    const Json rows = Json::array(
        {{{"Month", "2024-04"}, {"Debit", 50}, {"Credit", 80}, {"Net Amount", 30}, {"Net Side", "Cr"}},
         {{"Month", "2024-05"}, {"Debit", 0}, {"Credit", 10}}});
    const RavOzeGroupedBars g =
        RavOzeGroupedBars::of(rows, "Month", {"Debit", "Credit"}, specOf("grouped_bar"), ctx());
    // One scale serves all months and series: the largest of 50, 80, 0 and 10. The net amount
    // takes no part in it. Credit in April fills its bar, 80 / 80 = 1, while the zero debit in May
    // gets the minimum of 0.02.
    EXPECT_DOUBLE_EQ(g.scale, 80);
    ASSERT_EQ(g.lines.size(), 2u);
    EXPECT_EQ(g.lines[0].label, "Apr-24");
    EXPECT_DOUBLE_EQ(g.lines[0].bars[1].fraction, 1.0);
    EXPECT_DOUBLE_EQ(g.lines[1].bars[0].fraction, 0.02);
    EXPECT_TRUE(g.lines[0].bars[0].figure.startsWith("Out · "));
    // The net text comes from the row's own Net Amount and Net Side columns.
    EXPECT_TRUE(g.lines[0].net.startsWith("Net · "));
    EXPECT_TRUE(g.lines[0].net.endsWith(" Cr"));
    // A column that mentions both words is treated as debit, for its label as well as its colour.
    // Names with neither word stay as they are.
    EXPECT_EQ(RavOzeGroupedBars::_flowLabel("Debit or credit"), "Out");
    EXPECT_EQ(RavOzeGroupedBars::colorFor("Debit or credit"), OnbTheme::base(RavOzeFamily::expense));
    EXPECT_EQ(RavOzeGroupedBars::_flowLabel("Balance"), "Balance");
}

// One change figure with the column it stands in, since the column name decides how the figure is
// written.
struct ChangeCase
{
    double value;
    const char *column;
    const char *text;
};

class RendererChangeCell : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(RendererChangeCell, Text)
{
    EXPECT_EQ(RavOzeCompare::_changeCell(Json(GetParam().value), GetParam().column).text, GetParam().text);
}

// 0.004 is zero at two decimals and becomes a dash. A percent sign in the column name gives a
// percentage with two decimals, and other names give money. The direction is put into words, so
// the figure itself carries no minus: -1200 reads "down ₹1,200".
INSTANTIATE_TEST_SUITE_P(RendererChartsTest, RendererChangeCell,
                         ::testing::Values(ChangeCase{0.004, "Change", "—"},
                                           ChangeCase{-12.5, "Change %", "down 12.50%"},
                                           ChangeCase{-1200, "Change", "down ₹1,200"},
                                           ChangeCase{300, "vs last year", "up ₹300"}));

TEST(RendererChartsTest, ComparisonWidthAndTotalRows)
{
    // Tight starts just under 1100, and 1100 itself still has the full spacing.
    EXPECT_TRUE(RavOzeCompare::tight(1099));
    EXPECT_FALSE(RavOzeCompare::tight(1100));
    EXPECT_TRUE(RavOzeCompare::showsCards(600));
    EXPECT_FALSE(RavOzeCompare::showsCards(1280));
    // "Total sales" counts as a total although it is more than the bare word. Its card is marked
    // as a total, gets no link on its title and has no line that opens anything, while Cash links
    // as usual.
    const Json rows = Json::array({{{"Ledger", "Cash"}, {"This year", 100}, {"Change", 20}},
                                   {{"Ledger", "Total sales"}, {"This year", 100}, {"Change", 20}}});
    const QStringList cols{"Ledger", "This year", "Change"};
    const auto cards = RavOzeCompare::_compareCards(rows, cols, specOf("compare"), ctx(), true);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].title.text, "Cash");
    EXPECT_TRUE(cards[0].title.link);
    EXPECT_TRUE(cards[1].total);
    EXPECT_FALSE(cards[1].title.link);
    for (const auto &[c, cell] : cards[1].lines)
        EXPECT_FALSE(cell.tap.opens()) << c.toStdString();
}

// Clearing the basis leaves only the count in the subhead, and the row noun supplies "customers"
// in the coverage line. Twelve rows against a first page of ten leave two for the footer to offer.
TEST(RankedReportTest, TwelveCustomersPageAndCoverage)
{
    AskZuvoUiSpec spec = specOf("bar");
    spec.basis.clear();
    spec.rowNoun = "customer";
    const Json rows = customers(12);
    RavOzeRankedReport report;
    report.setResult(RavOzeRankedReport::_bars(rows, "Customer", "Sales"), rows, "Customer", "Sales", spec,
                     ctx(), 1);
    EXPECT_EQ(report.subhead(), "top 10 of 12");
    EXPECT_TRUE(report.showsSelector());
    EXPECT_EQ(report.coverageLine(), "Showing 10 of 12 customers · totals cover the fetched rows only");
    ASSERT_TRUE(report.footer());
    EXPECT_EQ(report.footer()->text, "Load next 2");
    EXPECT_EQ(report.lines().size(), 10u);
    // The footer's own next value is passed back, so the page size offered and the one loaded
    // cannot differ.
    report.loadMore(report.footer()->next);
    EXPECT_EQ(report.subhead(), "all 12");
    EXPECT_EQ(report.coverageLine(), "Showing all 12 customers fetched · totals cover the fetched rows only");

    // The same result rebuilt keeps the page; a new result goes back to ten.
    report.setResult(RavOzeRankedReport::_bars(rows, "Customer", "Sales"), rows, "Customer", "Sales", spec,
                     ctx(), 1);
    EXPECT_EQ(report.shown(), 12);
    // The last argument tells one result from another. The rows are the same in each call, so a
    // changed number is what resets the page.
    report.setResult(RavOzeRankedReport::_bars(rows, "Customer", "Sales"), rows, "Customer", "Sales", spec,
                     ctx(), 2);
    EXPECT_EQ(report.shown(), 10);
    report.select(-1);
    report.setResult(RavOzeRankedReport::_bars(rows, "Customer", "Sales"), rows, "Customer", "Sales", spec,
                     ctx(), 3);
    EXPECT_EQ(report.shown(), 12); // a pick of All carries over
}

TEST(RankedReportTest, ClampWarningAndBeyond)
{
    // One row of the given size and eleven of 10000 come before the TOTAL row. With a first row of
    // 10000 the customers add up to 120000, and the total is varied around that.
    const auto withTotal = [](double total, double first) {
        Json rows = Json::array();
        rows.push_back({{"Customer", "A"}, {"Sales", first}});
        for (int i = 0; i < 11; ++i)
            rows.push_back({{"Customer", "C" + std::to_string(i)}, {"Sales", 10000}});
        rows.push_back({{"Customer", "TOTAL"}, {"Sales", total}});
        return rows;
    };
    AskZuvoUiSpec spec = specOf("bar");
    spec.valueColumns << "Sales";
    const auto reportOf = [&](const Json &rows) {
        RavOzeRankedReport r;
        r.setResult(RavOzeRankedReport::_bars(rows, "Customer", "Sales"), rows, "Customer", "Sales", spec,
                    ctx(), 1);
        // Showing all twelve matters: the first ten would add up to only 100000, and that is not
        // above any of the totals tried below.
        r.select(-1);
        return r;
    };
    // The rows exceed the total by 120000 - 100000 = 20000, which raises the warning. Against
    // 119999 the excess is 1, which passes without one.
    EXPECT_EQ(reportOf(withTotal(100000, 10000)).clampWarning(),
              "Shown rows exceed the report's TOTAL by ₹20,000 · needs a data check");
    EXPECT_EQ(reportOf(withTotal(119999, 10000)).clampWarning(), "");
    // A total above the rows is no contradiction, as more may lie beyond the fetched ones: 120000
    // of 150000 is 80.0%, and 30000 is left over.
    const RavOzeRankedReport beyond = reportOf(withTotal(150000, 10000));
    EXPECT_EQ(beyond.clampWarning(), "");
    EXPECT_EQ(beyond.coverageLine(), "Top 12 = 80.0% of ₹1.50 L · ₹30,000 more sits beyond the fetched 12");
    EXPECT_TRUE(beyond.lines()[0].share.endsWith("% of total"));
}

// Balances that carry their own side (P&L by group) sum past their netted TOTAL by nature: the
// shares are of the balances and no data check is called for.
TEST(RankedReportTest, SidedBalancesShareTheirSumAndRaiseNoDataCheck)
{
    // TOTAL is the difference of the two sides, 876230.51 - 548610.14 = 327620.37. Shares use
    // their sum instead, 1424840.65, so the first row has 61.5%. Measured against the net total it
    // would be well over 200%.
    const Json rows = Json::array({{{"Group", "Purchase Accounts"}, {"Amount", 876230.51}, {"Side", "Dr"}},
                                   {{"Group", "Sales Accounts"}, {"Amount", 548610.14}, {"Side", "Cr"}},
                                   {{"Group", "TOTAL"}, {"Amount", 327620.37}}});
    AskZuvoUiSpec spec = specOf("bar");
    spec.valueColumns << "Amount";
    RavOzeRankedReport r;
    r.setResult(RavOzeRankedReport::_bars(rows, "Group", "Amount"), rows, "Group", "Amount", spec, ctx(), 1);
    EXPECT_EQ(r.clampWarning(), "");
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].share, "61.5% of total");
    EXPECT_EQ(lines[1].share, "38.5% of total");
    EXPECT_TRUE(r.coverageLine().startsWith("Top 2 = 100.0% of ")) << r.coverageLine().toStdString();
}

// With no total row, shares are taken of the signed sum, 5000 - 2000 = 3000. That gives 166.7% and
// -66.7%, which still add up to 100%. The negative row also gets its own bar colour.
TEST(RankedReportTest, MixedSignsRedBarAndSignedShares)
{
    const Json rows =
        Json::array({{{"Ledger", "A"}, {"Amount", 5000}}, {{"Ledger", "B"}, {"Amount", -2000}}});
    RavOzeRankedReport r;
    r.setResult(RavOzeRankedReport::_bars(rows, "Ledger", "Amount"), rows, "Ledger", "Amount", specOf("bar"),
                ctx(), 1);
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].share, "166.7% of the visible total");
    EXPECT_EQ(lines[1].share, "-66.7% of the visible total");
    EXPECT_EQ(lines[1].barColor, QColor(0xFFC2705F));
}

TEST(RankedReportTest, QtyUnitsBillsStatesAndEmptySubject)
{
    // "Nos, Pcs" means that the quantity mixes units. The value shows the first unit and the label
    // gets a star to say so, while Gujarat, with one unit, has none. The detail line joins
    // whatever the row offers, and one bill is written in the singular.
    const Json rows = Json::array(
        {{{"State", "Zandor"}, {"Qty", 12}, {"Unit", "Nos, Pcs"}, {"Taxable Value", 5000}, {"Bills", 1}},
         {{"State", "Gujarat"}, {"Qty", 3}, {"Unit", "Nos"}, {"Bills", 3}}});
    RavOzeRankedReport r;
    r.setResult(RavOzeRankedReport::_bars(rows, "State", "Qty"), rows, "State", "Qty", specOf("bar"), ctx(),
                1);
    const auto lines = r.lines();
    EXPECT_EQ(lines[0].label, "Zandor *");
    EXPECT_EQ(lines[0].value, "12 Nos");
    EXPECT_EQ(lines[0].detail, "₹5,000 taxable · 1 bill");
    EXPECT_EQ(lines[1].label, "Gujarat");

    const Json sales =
        Json::array({{{"Party", "A"}, {"Sales", 100}, {"Bills", 3}}, {{"Party", "B"}, {"Sales", 100.5}}});
    RavOzeRankedReport p;
    p.setResult(RavOzeRankedReport::_bars(sales, "Party", "Sales"), sales, "Party", "Sales", specOf("bar"),
                ctx(), 1);
    // B comes first because 100.5 is above 100. The whole amount is written with two decimals as
    // well, so both figures read alike.
    EXPECT_EQ(p.lines()[0].value, "₹100.50");
    EXPECT_EQ(p.lines()[1].value, "₹100.00");
    EXPECT_EQ(p.lines()[1].detail, "3 bills");

    // With neither a row noun nor a column name to borrow from, the coverage line still has to
    // name its rows and uses a word of its own.
    AskZuvoUiSpec bare = specOf("bar");
    bare.rowNoun.clear();
    const Json blank = Json::array({{{"", "x"}, {"Sales", 5}}});
    RavOzeRankedReport e;
    e.setResult(RavOzeRankedReport::_bars(blank, "", "Sales"), blank, "", "Sales", bare, ctx(), 1);
    EXPECT_EQ(e.coverageLine(), "Showing all 1 entrys fetched · totals cover the fetched rows only");
}

// Values rise by 100 in the order of the keys, so three keys give 100, 200 and 300. Keys are used
// as given and need not be months, which lets tests pass "TOTAL" or "Q1".
Json months(std::initializer_list<const char *> keys)
{
    Json rows = Json::array();
    double v = 100;
    for (const char *k : keys) {
        rows.push_back({{"Month", k}, {"Sales", v}});
        v += 100;
    }
    return rows;
}

std::vector<std::string> xsOf(const Json &rows)
{
    std::vector<std::string> out;
    for (const Json &r : rows)
        out.push_back(r["Month"].get<std::string>());
    return out;
}

TEST(TrendChartTest, ZeroFillsMonthsBetweenRows)
{
    // January and April are present, so two rows are added between them, with 0 for each series
    // named in the last argument.
    const Json filled = RavOzeTrendChart::_zeroFillMonths(months({"2024-01", "2024-04"}), "Month", {"Sales"});
    EXPECT_EQ(xsOf(filled), (std::vector<std::string>{"2024-01", "2024-02", "2024-03", "2024-04"}));
    EXPECT_EQ(filled[1]["Sales"], 0);
    // December and January are neighbours, so a year's end opens no gap. Keys that are not months
    // are left alone, and a single row has nothing between its ends.
    EXPECT_EQ(RavOzeTrendChart::_zeroFillMonths(months({"2023-12", "2024-01"}), "Month", {"Sales"}).size(),
              2u);
    EXPECT_EQ(RavOzeTrendChart::_zeroFillMonths(months({"Q1", "Q3"}), "Month", {"Sales"}).size(), 2u);
    EXPECT_EQ(RavOzeTrendChart::_zeroFillMonths(months({"2024-01"}), "Month", {"Sales"}).size(), 1u);
    // January 2000 to January 2030 spans 361 months, but filling stops at 122 rows, so one stray
    // date cannot blow the chart up.
    EXPECT_EQ(RavOzeTrendChart::_zeroFillMonths(months({"2000-01", "2030-01"}), "Month", {"Sales"}).size(),
              122u);
}

TEST(TrendChartTest, DefaultKindDotsAndState)
{
    // The row labelled TOTAL does not count towards the limit, so six months still default to
    // columns.
    const Json six = months({"2024-01", "2024-02", "2024-03", "2024-04", "2024-05", "2024-06", "TOTAL"});
    EXPECT_TRUE(RavOzeTrendChart::_autoColumn(six, "Month"));
    Json seven = six;
    // "Total FY" does count when the default is chosen and tips it over to a line, although it is
    // left out of the points drawn, as the size of 6 below shows.
    seven.push_back({{"Month", "Total FY"}, {"Sales", 1}});
    EXPECT_FALSE(RavOzeTrendChart::_autoColumn(seven, "Month"));

    RavOzeTrendChart chart;
    chart.setResult(seven, {"Month", "Sales"}, specOf("line"), 1);
    EXPECT_FALSE(chart.isColumn());
    EXPECT_EQ(chart.filled().size(), 6u); // TOTAL and Total FY are not charted
    chart.setColumn(true);
    chart.setResult(seven, {"Month", "Sales"}, specOf("line"), 1);
    EXPECT_TRUE(chart.isColumn()); // a rebuild of the same result keeps the pick
    chart.setResult(seven, {"Month", "Sales"}, specOf("line"), 2);
    EXPECT_FALSE(chart.isColumn());

    // Builds keys from 2023-01 to 2024-07: m / 12 moves the year on, and m % 12 + 1 gives the
    // month, padded to two digits so that it reads as a month key.
    Json nineteen = Json::array();
    for (int m = 0; m < 19; ++m)
        nineteen.push_back(
            {{"Month", QString("%1-%2").arg(2023 + m / 12).arg(m % 12 + 1, 2, 10, QChar('0')).toStdString()},
             {"Sales", 5}});
    chart.setResult(nineteen, {"Month", "Sales"}, specOf("line"), 3);
    EXPECT_FALSE(chart.dots());
    // A step of 4 over 19 points labels points 0, 4, 8, 12 and 16, which keeps the axis to five
    // labels.
    EXPECT_EQ(chart.labelStep(), 4);
    // Dropping the last month leaves 18 points, the most that still get dots.
    nineteen.erase(nineteen.end() - 1);
    chart.setResult(nineteen, {"Month", "Sales"}, specOf("line"), 4);
    EXPECT_TRUE(chart.dots());
}

TEST(TrendChartTest, AxisRangeAndTexts)
{
    RavOzeTrendChart chart;
    // Values run from 100 to 500. The axis starts at 0, and the top gets 8% of the span as
    // headroom: 500 + 40 = 540.
    chart.setResult(months({"2024-01", "2024-02", "2024-03", "2024-04", "2024-05"}), {"Month", "Sales"},
                    specOf("line"), 1);
    EXPECT_DOUBLE_EQ(chart.axisMin(), 0);
    EXPECT_DOUBLE_EQ(chart.axisMax(), 540);
    // With negatives the span is 300 + 200 = 500, and the same 40 is added at both ends, giving
    // -240 and 340.
    const Json signedRows =
        Json::array({{{"Month", "2024-01"}, {"Sales", -200}}, {{"Month", "2024-02"}, {"Sales", 300}}});
    chart.setResult(signedRows, {"Month", "Sales"}, specOf("line"), 2);
    EXPECT_DOUBLE_EQ(chart.axisMin(), -240);
    EXPECT_DOUBLE_EQ(chart.axisMax(), 340);
    // The steps are a crore, a lakh and a thousand, each with at most one decimal. A decimal of
    // zero is dropped, so 100000 reads "1L", and the sign is kept.
    for (auto [v, text] : std::vector<std::pair<double, const char *>>{{12345678, "1.2Cr"},
                                                                       {250000, "2.5L"},
                                                                       {100000, "1L"},
                                                                       {1500, "1.5K"},
                                                                       {999, "999"},
                                                                       {-2000, "-2K"}})
        EXPECT_EQ(RavOzeTrendChart::_axisMoney(v), text);
}

TEST(TrendChartTest, SeriesFallbackAndMonthToDate)
{
    // The last row is May 2024, and month-to-date depends on today's month, so the clock is set to
    // a day in that May. On the real date the check would fail.
    installFakeClock(QDateTime(QDate(2024, 5, 20), QTime(10, 0)));
    RavOzeTrendChart chart;
    // The spec is empty, so the series are found among the columns by looking for numbers. April
    // is missing from the rows and still gets its label.
    chart.setResult(months({"2024-03", "2024-05"}), {"Month", "Sales"}, AskZuvoUiSpec{}, 1);
    EXPECT_EQ(chart.series(), QStringList{"Sales"});
    EXPECT_TRUE(chart.mtd());
    EXPECT_EQ(chart.labels(), (QStringList{"Mar-24", "Apr-24", "May-24"}));
    const Json text = Json::array({{{"Party", "A"}, {"City", "Surat"}}});
    // Neither column holds a number, so there is no series to draw and the chart reports that it
    // falls back.
    chart.setResult(text, {"Party", "City"}, AskZuvoUiSpec{}, 2);
    EXPECT_TRUE(chart.fallsBack());
    // The clock is shared by the whole test program, so it is put back here. The checks above are
    // EXPECTs, which do not leave the test early and so cannot skip this line.
    Clock::setInstance(nullptr);
}

} // namespace zuvo::test
