// The free-form answer's view as the builder prepares it: which view a spec gives, the limits on
// what is drawn, the formats of values and axis labels, colours, legends and the all-zero notice.

#include "rav_oze/free_form/ask_zuvo_ui_builder.h"

#include <gtest/gtest.h>

namespace zuvo::free_form {
namespace {

using Kind = AskZuvoView::Kind;
using B = AskZuvoUiBuilder;

// Fills a spec from only the parts a case names. Without x it stays unset, and without y or
// valueColumns those lists are empty, so the builder must pick the columns itself. The title
// matters too, because the stock-money test takes the whole spec.
AskZuvoUiSpec spec(const char *format, std::optional<QString> x = std::nullopt, QStringList y = {},
                   QStringList valueColumns = {}, const char *title = "Answer")
{
    AskZuvoUiSpec ui;
    ui.format = QLatin1String(format);
    ui.title = QString::fromUtf8(title);
    ui.x = std::move(x);
    ui.y = std::move(y);
    ui.valueColumns = std::move(valueColumns);
    return ui;
}

// Amount falls while Other rises: with n = 3 the amounts are 3, 2, 1 and the others 0, 1, 2. With
// start at 0 no amount is zero, so these rows can't be mistaken for all-zero books.
Json partyRows(int n, int start = 0)
{
    Json rows = Json::array();
    for (int i = 0; i < n; ++i)
        rows.push_back(Json{{"Party", "P" + std::to_string(i)}, {"Amount", n - i + start}, {"Other", i}});
    return rows;
}

TEST(AskZuvoUiBuilder, ChoiceOfViewAndItsLimits)
{
    const QString party = QStringLiteral("Party"), amount = QStringLiteral("Amount"),
                  other = QStringLiteral("Other");
    // Most cases go just past or well past a limit: 501 rows draw 500, 45 ranked bars 30, 50
    // categories 40, 250 points 200 and 12 pie rows 8 slices. Only the table and the ranked bars
    // tell of the cut in a footer; the cut charts are expected to have none.
    const struct
    {
        const char *name;
        Json rows;
        AskZuvoUiSpec ui;
        Kind kind;
        // Which member of the view this counts depends on the kind, as the switch below shows.
        size_t drawn; // table rows, bars, categories or slices
        QString footer;
    } cases[] = {
        {"no rows", Json::array(), spec("bar"), Kind::empty, 0, {}},
        {"an unknown format is a table", partyRows(3), spec("scatter"), Kind::table, 3, {}},
        {"501 table rows", partyRows(501), spec("table"), Kind::table, 500,
         QStringLiteral("Showing first 500 of 501 rows.")},
        {"45 ranked bars", partyRows(45), spec("bar", party, {amount}), Kind::hBars, 30,
         QStringLiteral("Showing top 30 of 45.")},
        {"bar without y is ranked", partyRows(5), spec("bar", party), Kind::hBars, 5, {}},
        {"two y columns give the grouped chart",
         partyRows(50),
         spec("bar", party, {amount, other}),
         Kind::bar,
         40,
         {}},
        {"stacked", partyRows(3), spec("stacked_bar", party, {amount, other}), Kind::bar, 3, {}},
        {"line of 250 points", partyRows(250), spec("line", party, {amount}), Kind::line, 200, {}},
        {"12 pie rows make 8 slices", partyRows(12), spec("pie", party, {amount}), Kind::pie, 8, {}},
        {"kpi", partyRows(2), spec("kpi"), Kind::kpi, 3, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AskZuvoView v = B::build(c.rows, c.ui);
        EXPECT_EQ(v.kind, c.kind);
        // A default QString equals an empty one, so {} in a case demands that there be no footer.
        EXPECT_EQ(v.footer, c.footer);
        // Switches on the expected kind, not the built one, so after a wrong kind the failure
        // still shows what the expected member held.
        switch (c.kind) {
        case Kind::empty:
            EXPECT_EQ(v.emptyText, QStringLiteral("No matching records."));
            break;
        case Kind::table:
            EXPECT_EQ(v.cells.size(), c.drawn);
            break;
        case Kind::hBars:
            EXPECT_EQ(v.rankedBars.size(), c.drawn);
            break;
        case Kind::bar:
        case Kind::line:
            EXPECT_EQ(size_t(v.categories.size()), c.drawn);
            // The cut must reach the values as well as the labels: with 50 rows and two y columns,
            // both series hold 40 values, one for each category.
            for (const AskZuvoView::Series &s : v.series)
                EXPECT_EQ(s.values.size(), c.drawn);
            break;
        case Kind::pie:
            EXPECT_EQ(v.slices.size(), c.drawn);
            EXPECT_EQ(v.legend.size(), c.drawn);
            break;
        case Kind::kpi:
            EXPECT_EQ(v.cards.size(), c.drawn) << "one card per key of the first row only";
            break;
        }
    }
}

TEST(AskZuvoUiBuilder, FormatsOfValues)
{
    const struct
    {
        Json value;
        // False prints the value as it came, so 25.0 stays "25.0". True reads it as a number, also
        // from text with commas, and groups it the Indian way: the last three digits, then pairs.
        bool valueColumn;
        // False gives money a side in place of a sign: -1234.5 is "1,234.50 Dr", and an amount
        // that rounds to 0.00 has no side. True puts the rupee sign in front and keeps the minus,
        // as in "₹-50.00".
        bool stock;
        // Among stock values the column name parts quantities from money. Quantity and Bal Qty get
        // no rupee sign and no padded decimals, so 1250 is "1,250" and 1250.125 keeps all three
        // places, while Rate is shown as money.
        const char *column;
        // Held as UTF-8 because the rupee sign and the dash for null lie outside Latin-1.
        const char *shown;
    } cases[] = {
        // Money always in rupees and paise: "6,38,760.9" misread as a tenth of a rupee.
        {"1,23,456", true, false, "Amount", "1,23,456.00 Cr"},
        {123456, true, false, "Amount", "1,23,456.00 Cr"},
        {-1234.5, true, false, "Amount", "1,234.50 Dr"},
        {638760.9, true, false, "Amount", "6,38,760.90 Cr"},
        {0.004, true, false, "Amount", "0.00"},
        {-0.004, true, false, "Amount", "0.00"},
        {12345678.12345, true, false, "Amount", "1,23,45,678.12 Cr"},
        {123456, true, true, "Closing", "₹1,23,456.00"},
        {-50, true, true, "Closing", "₹-50.00"},
        {1250, true, true, "Quantity", "1,250"},
        {1250.125, true, true, "Quantity", "1,250.125"},
        {-3, true, true, "Bal Qty", "-3"},
        {12.5, true, true, "Rate", "₹12.50"},
        {"n/a", true, false, "Amount", "n/a"},
        {nullptr, true, false, "Amount", "—"},
        {25.0, false, false, "Count", "25.0"},
        {"Acme", false, false, "Party", "Acme"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(B::_format(c.value, c.valueColumn, c.stock, QLatin1String(c.column)),
                  QString::fromUtf8(c.shown))
            << c.value.dump() << " " << c.column;

    AskZuvoUiSpec stock = spec("table", std::nullopt, {}, {}, "Closing stock");
    EXPECT_TRUE(B::_isStockMoney(stock, QStringLiteral("Closing")));
    // The column name is enough here, since the title is the plain default "Answer".
    EXPECT_TRUE(B::_isStockMoney(spec("table"), QStringLiteral("Inventory value")));
    EXPECT_FALSE(B::_isStockMoney(spec("table"), QStringLiteral("Amount")));

    // A crore is 1,00,00,000 and a lakh 1,00,000, so 12345678 is 1.2Cr and 250000 is 2.5L. The
    // unit is chosen before rounding: 999.6 is below a thousand and so reads "1000", not "1.0K".
    const std::pair<double, const char *> compact[] = {
        {12345678, "1.2Cr"}, {250000, "2.5L"}, {-1500, "-1.5K"}, {999.6, "1000"}, {0, "0"}, {-12, "-12"}};
    for (const auto &[value, text] : compact)
        EXPECT_EQ(B::_compact(value), QLatin1String(text)) << value;
}

TEST(AskZuvoUiBuilder, KpiCardsAndStockTables)
{
    // Only Total Sales is named as a value column, so the count and the date key must come through
    // unformatted. The cards follow the keys as written; sorted by name, Since would come first.
    const Json kpi = Json::parse(R"([{"Vouchers": 25, "Total Sales": 123456, "Since": "20240401"}])");
    const AskZuvoView cards = B::build(kpi, spec("kpi", std::nullopt, {}, {QStringLiteral("Total Sales")}));
    ASSERT_EQ(cards.cards.size(), 3u);
    EXPECT_EQ(cards.cards[0].value, QStringLiteral("25")) << "a count is no crore";
    EXPECT_EQ(cards.cards[1].value, QStringLiteral("1,23,456.00 Cr"));
    EXPECT_EQ(cards.cards[2].value, QStringLiteral("20240401"));

    const Json rows = Json::parse(R"([{"Item": "Bolt", "Closing": 1500, "Quantity": 1250, "Rate": 1.2}])");
    const AskZuvoView table =
        B::build(rows, spec("table", std::nullopt, {},
                            {QStringLiteral("Closing"), QStringLiteral("Quantity"), QStringLiteral("Rate")},
                            "Stock value by item"));
    ASSERT_EQ(table.cells.size(), 1u);
    EXPECT_EQ(table.cells[0], (QStringList{QStringLiteral("Bolt"), QStringLiteral("₹1,500.00"),
                                           QStringLiteral("1,250"), QStringLiteral("₹1.20")}));
    // One flag for each column, in the order of the cells; the item's name is the only column not
    // numeric.
    EXPECT_EQ(table.numeric, (std::vector<bool>{false, true, true, true}));
}

TEST(AskZuvoUiBuilder, RankedBars)
{
    // The rows cover a negative amount, a number sent as text and a zero under a null label. Bars
    // are measured by size against the largest: 200 / 200 = 1 and 50 / 200 = 0.25.
    const Json rows = Json::parse(R"([{"Party": "A", "Amount": -200}, {"Party": "B", "Amount": "50"},
                                      {"Party": null, "Amount": 0}])");
    const AskZuvoView v = B::build(rows, spec("bar", QStringLiteral("Party"), {QStringLiteral("Amount")}));
    ASSERT_EQ(v.rankedBars.size(), 3u);
    EXPECT_EQ(v.rankedBars[0].value, QStringLiteral("200.00 Dr"));
    EXPECT_DOUBLE_EQ(v.rankedBars[0].fraction, 1.0);
    EXPECT_DOUBLE_EQ(v.rankedBars[1].fraction, 0.25);
    EXPECT_TRUE(v.rankedBars[2].filled) << "a zero bar keeps its 2-point stub";
    // A null label becomes empty text, and its row is still drawn.
    EXPECT_EQ(v.rankedBars[2].label, QString());
    EXPECT_EQ(v.rankedBars[0].colour, QStringLiteral("#0E7490"));
    EXPECT_EQ(B::_rankColor(1, 2), QStringLiteral("#61BBD2"));
    // A single bar has no last rank to shade towards, yet it must still get the first colour.
    EXPECT_EQ(B::_rankColor(0, 1), QStringLiteral("#0E7490"));
    // One value other than zero is enough to keep the notice away.
    EXPECT_TRUE(v.notice.isEmpty());

    // Names only: the series falls back to the label column, every value reads 0.
    const Json names = Json::parse(R"([{"Party": "A"}, {"Party": "B"}])");
    for (bool dark : {false, true}) {
        const AskZuvoView zero = B::build(names, spec("bar"), dark);
        ASSERT_EQ(zero.kind, Kind::hBars);
        EXPECT_EQ(zero.notice,
                  QStringLiteral("All values are 0 — this company may not be synced yet (closing "
                                 "balances are empty)."));
        EXPECT_EQ(zero.noticeColour, dark ? QStringLiteral("#FCD34D") : QStringLiteral("#92400E"));
        // When every value is 0 the bars are unfilled, unlike the lone zero bar among real values
        // above.
        EXPECT_FALSE(zero.rankedBars[0].filled);
    }

    // The same 123456 reads "1,23,456.00 Cr" as an ordinary amount; as closing stock it takes the
    // rupee sign.
    const Json stock = Json::parse(R"([{"Item": "Bolt", "Closing": 123456}])");
    EXPECT_EQ(B::build(stock, spec("bar", QStringLiteral("Item"), {QStringLiteral("Closing")},
                                   {QStringLiteral("Closing")}, "Top items by closing stock value"))
                  .rankedBars[0]
                  .value,
              QStringLiteral("₹1,23,456.00"));
}

TEST(AskZuvoUiBuilder, ChartAxesColoursAndLegends)
{
    const Json rows = Json::parse(R"([{"M": "Apr", "A": 60, "B": 50}, {"M": "May", "A": 10, "B": -5}])");
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    const AskZuvoView stacked = B::build(rows, spec("stacked_bar", QStringLiteral("M"), ab));
    EXPECT_TRUE(stacked.stacked);
    // The axis ends 15% above the tallest stack: (60 + 50) × 1.15 = 126.5. Grouped bars stand side
    // by side, so there only the largest single value counts: 60 × 1.15 = 69.
    EXPECT_DOUBLE_EQ(stacked.axisMax, 126.5) << "the stack of 60 + 50 fits";
    EXPECT_DOUBLE_EQ(stacked.barWidth, 14);
    const AskZuvoView grouped = B::build(rows, spec("grouped_bar", QStringLiteral("M"), ab));
    EXPECT_DOUBLE_EQ(grouped.axisMax, 69);
    EXPECT_DOUBLE_EQ(grouped.barWidth, 8);
    // May's -5 must pull the axis below zero, or its bar would have no room.
    EXPECT_LT(grouped.axisMin, 0);
    ASSERT_EQ(grouped.legend.size(), 2u);
    EXPECT_EQ(grouped.legend[1].colour, QStringLiteral("#6366F1"));
    EXPECT_EQ(grouped.series[1].colour, grouped.legend[1].colour);
    for (const AskZuvoAxisTick &t : grouped.valueTicks)
        EXPECT_LT(t.value, grouped.axisMax) << "no label at the axis maximum";

    // With one series there is nothing to tell apart, so the legend goes and the bar is as wide as
    // a stacked one, though the format is still grouped.
    const AskZuvoView single =
        B::build(rows, spec("grouped_bar", QStringLiteral("M"), {QStringLiteral("A")}));
    EXPECT_TRUE(single.legend.empty());
    EXPECT_DOUBLE_EQ(single.barWidth, 14);
    const Json zeros = Json::parse(R"([{"M": "Apr", "A": 0}])");
    // 15% above zero is still zero, so an all-zero chart gets a top of 1 to keep a range to draw
    // in.
    EXPECT_DOUBLE_EQ(B::build(zeros, spec("line", QStringLiteral("M"), {QStringLiteral("A")})).axisMax, 1);

    Json months = Json::array();
    for (int i = 0; i < 13; ++i)
        months.push_back(Json{{"M", "Month number " + std::to_string(i)}, {"A", i}});
    const AskZuvoView line = B::build(months, spec("line", QStringLiteral("M"), {QStringLiteral("A")}));
    EXPECT_EQ(line.labelInterval, 3);
    // A line's label is cut to ten characters with the ellipsis counted, so nine of the text
    // remain. Bars have room for sixteen, and the 15 characters of "Month number 12" stay whole.
    EXPECT_EQ(line.categories[0], QStringLiteral("Month num…"));
    const AskZuvoView bars =
        B::build(months, spec("grouped_bar", QStringLiteral("M"), {QStringLiteral("A")}));
    EXPECT_EQ(bars.categories[0], QStringLiteral("Month number 0"));
    EXPECT_EQ(bars.categories[12], QStringLiteral("Month number 12"));
    EXPECT_EQ(B::_truncate(QStringLiteral("Month number 123"), 16), QStringLiteral("Month number 123"));

    // Month keys on a month axis read as months; a pincode axis keeps its digits.
    const Json byMonth = Json::parse(R"([{"Month": "202404", "Sales": 5}, {"Month": "2025-03", "Sales": 6},
                                         {"Month": "202413", "Sales": 7}])");
    for (const char *format : {"line", "grouped_bar"}) {
        const AskZuvoView chart =
            B::build(byMonth, spec(format, QStringLiteral("Month"), {QStringLiteral("Sales")}));
        // Both spellings of a month key are read, but 202413 has no thirteenth month to name and
        // keeps its digits.
        EXPECT_EQ(chart.categories, (QStringList{QStringLiteral("Apr 2024"), QStringLiteral("Mar 2025"),
                                                 QStringLiteral("202413")}))
            << format;
    }
    // 201301 could pass for January 2013, so the digits alone can't decide; the axis's column name
    // must.
    const Json byPin = Json::parse(R"([{"Pincode": "201301", "A": 1}, {"Pincode": "201302", "A": 2}])");
    EXPECT_EQ(
        B::build(byPin, spec("grouped_bar", QStringLiteral("Pincode"), {QStringLiteral("A")})).categories[0],
        QStringLiteral("201301"));
    // One character over the limit of 16: fifteen are kept and the ellipsis is the sixteenth. The
    // 16 characters of "Month number 123" above fit exactly.
    EXPECT_EQ(B::_truncate(QStringLiteral("Month number 1234"), 16), QStringLiteral("Month number 12…"));

    // No y is given, so the values come from V. A slice can't be negative, so -40 is drawn as 40,
    // and the zero is raised to 0.0001 to keep its slice beside its legend entry.
    const Json pie = Json::parse(
        R"([{"Who": "Twenty-three characters", "V": -40}, {"Who": "Twenty-two characters!", "V": 0},
                                     {"V": 3}])");
    const AskZuvoView p = B::build(pie, spec("pie", QStringLiteral("Who")));
    ASSERT_EQ(p.slices.size(), 3u);
    EXPECT_DOUBLE_EQ(p.slices[0].value, 40);
    EXPECT_DOUBLE_EQ(p.slices[1].value, 0.0001);
    // Legend labels hold 22 characters: this one of 23 keeps 21 and the ellipsis, while the next
    // fits exactly.
    EXPECT_EQ(p.legend[0].label, QStringLiteral("Twenty-three characte…"));
    EXPECT_EQ(p.legend[1].label, QStringLiteral("Twenty-two characters!"));
    EXPECT_EQ(p.legend[2].label, QString());
    EXPECT_EQ(p.slices[2].colour, QStringLiteral("#16A34A"));
}

TEST(AskZuvoUiBuilder, FirstNumericColumn)
{
    // Text such as "1,200" counts as numeric, so Amount is chosen over City. With no numeric
    // column the first one other than the label is taken, and a row with the label alone gives the
    // label itself, which is how a names-only chart comes to read all zeros.
    const struct
    {
        const char *row;
        const char *label;
        const char *column;
    } cases[] = {
        {R"({"Party": "A", "City": "X", "Amount": "1,200"})", "Party", "Amount"},
        {R"({"Party": "A", "City": "X"})", "Party", "City"},
        {R"({"Party": "A"})", "Party", "Party"},
        {R"({"N": 3, "Party": "A"})", "Party", "N"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(B::_firstNumericColumn(Json::parse(c.row), QLatin1String(c.label)), QLatin1String(c.column))
            << c.row;
}

} // namespace
} // namespace zuvo::free_form
