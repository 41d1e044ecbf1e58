// The column rules and cell texts every answer view shares: which columns show, in which order,
// which hold money, and how one value reads.
#include "rav_oze/fmt/rav_oze_fmt.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/theme/answer_family_tones.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_cell_rules_test {

// Pins how raw answer rows become what a view shows. _columns lists a table's keys, _prep decides
// which stay, in what order and whether one groups the rows, and _fmtCell, _fmtCellIn and
// _moneyWithPill turn single values into text. The spec's valueColumns run through most of this,
// as they can make a column money that its name alone would not. The remaining tests cover screen
// width, drillable labels, number readers and the colours of answer families.
AskZuvoUiSpec specWith(QStringList valueColumns = {})
{
    AskZuvoUiSpec spec;
    spec.valueColumns = std::move(valueColumns);
    return spec;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so everything else
// is dropped: "a null cell" becomes "anullcell". Names within one suite must still differ after
// that.
std::string safeName(const char *text)
{
    std::string name;
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes;
    // hence the cast.
    for (const char *c = text; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

struct FmtCase
{
    const char *name;
    Json value;
    const char *column;
    QStringList valueColumns;
    const char *expected;
};

// GoogleTest uses this to print a failing parameter, which then shows as its name and not as raw
// bytes.
std::ostream &operator<<(std::ostream &out, const FmtCase &c)
{
    return out << c.name;
}

class FmtCellCases : public ::testing::TestWithParam<FmtCase>
{
};

// Passes the raw value, the column's name and the spec together, because the same value can read
// differently under another column.
TEST_P(FmtCellCases, ReadsAsTheUserExpects)
{
    const FmtCase &c = GetParam();
    EXPECT_EQ(RavOzeRenderer::_fmtCell(c.value, QString::fromUtf8(c.column), specWith(c.valueColumns)),
              QString::fromUtf8(c.expected));
}

// The column decides the reading: "1,23,456" is parsed and given a rupee sign under Outstanding
// but stays plain text under Code. Vouchers turns into money once it is listed, while Qty never
// does. Digits are grouped the Indian way, the last three and then pairs, so 1234567 reads
// 12,34,567.
INSTANTIATE_TEST_SUITE_P(
    AnswerCellRulesTest, FmtCellCases,
    ::testing::Values(FmtCase{"a null cell", Json(), "Party", {}, "—"},
                      FmtCase{"an empty text", Json(""), "Party", {}, ""},
                      FmtCase{"a bill date key", Json("20240415"), "Bill Date", {}, "15-Apr-2024"},
                      FmtCase{"a month key", Json("2024-05"), "Month", {}, "May-24"},
                      FmtCase{
                          "grouped text in a money column", Json("1,23,456"), "Outstanding", {}, "₹1,23,456"},
                      FmtCase{"grouped text elsewhere stays", Json("1,23,456"), "Code", {}, "1,23,456"},
                      FmtCase{"an integer outside money", Json(1234567), "Bills Raised", {}, "12,34,567"},
                      FmtCase{"a double outside money", Json(2.5), "Ratio", {}, "2.5"},
                      FmtCase{"a negative amount loses its sign", Json(-500), "Balance", {}, "₹500"},
                      FmtCase{"a count listed as value", Json(12), "Vouchers", {"Vouchers"}, "₹12"},
                      FmtCase{"a count not listed", Json(1200), "Vouchers", {}, "1,200"},
                      FmtCase{"quantity even when listed", Json(1200), "Qty", {"Qty"}, "1,200"}),
    [](const ::testing::TestParamInfo<FmtCase> &info) { return safeName(info.param.name); });

// valueColumns is what the answer itself lists as values; empty means that the column's name
// decides alone.
struct MoneyColumnCase
{
    const char *column;
    QStringList valueColumns;
    bool money;
};

class MoneyColumns : public ::testing::TestWithParam<MoneyColumnCase>
{
};

TEST_P(MoneyColumns, AreKnownByName)
{
    const MoneyColumnCase &c = GetParam();
    EXPECT_EQ(RavOzeRenderer::_isMoneyColumn(QString::fromUtf8(c.column), specWith(c.valueColumns)), c.money)
        << c.column;
}

// Listing turns Bills and Share into money but cannot do so for Qty or Quantity. Words such as
// Rate and Margin, or a rupee sign in the heading, are enough without any listing.
INSTANTIATE_TEST_SUITE_P(
    AnswerCellRulesTest, MoneyColumns,
    ::testing::Values(MoneyColumnCase{"GST Rate", {}, true}, MoneyColumnCase{"Net Margin", {}, true},
                      MoneyColumnCase{"Qty", {"Qty"}, false},
                      MoneyColumnCase{"Quantity", {"Quantity"}, false}, MoneyColumnCase{"Bills", {}, false},
                      MoneyColumnCase{"Bills", {"Bills"}, true}, MoneyColumnCase{"Invoices", {}, false},
                      MoneyColumnCase{"Count", {}, false}, MoneyColumnCase{"Share", {"Share"}, true},
                      MoneyColumnCase{"₹ in lakh", {}, true}, MoneyColumnCase{"Party", {}, false}));

TEST(AnswerCellRulesTest, PaiseComeOnlyFromNumbers)
{
    const AskZuvoUiSpec spec;
    // A single fractional number, 100.5, is enough to give the whole column paise, so that its
    // amounts line up.
    const Json numbers =
        Json::array({{{"Party", "A"}, {"Amount", 100}}, {{"Party", "B"}, {"Amount", 100.5}}});
    const QStringList columns = RavOzeRenderer::_columns(numbers);
    const QStringList paise = RavOzeRenderer::_paiseCols(numbers, columns, spec);
    EXPECT_EQ(paise, QStringList{"Amount"});
    // A whole amount takes two decimals here only because its column is in the paise list.
    EXPECT_EQ(RavOzeRenderer::_fmtCellIn(numbers[0]["Amount"], "Amount", spec, paise), "₹100.00");
    EXPECT_EQ(RavOzeRenderer::_fmtCellIn(numbers[1]["Amount"], "Amount", spec, paise), "₹100.50");

    // The same fraction as text does not count, so the column gets no paise.
    const Json mixed =
        Json::array({{{"Party", "A"}, {"Amount", 100}}, {{"Party", "B"}, {"Amount", "100.5"}}});
    // The column list of the first table is reused, as both tables have the same keys.
    const QStringList none = RavOzeRenderer::_paiseCols(mixed, columns, spec);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(RavOzeRenderer::_fmtCellIn(mixed[0]["Amount"], "Amount", spec, none), "₹100");
    // The text amount still shows its own fraction, even though its column is not in the list.
    EXPECT_EQ(RavOzeRenderer::_fmtCellIn(mixed[1]["Amount"], "Amount", spec, none), "₹100.50");
}

// semiBold goes with the direction word: in the table it is true only where the text begins with
// "up" or "down".
struct PillCase
{
    const char *name;
    Json value;
    const char *column;
    const char *expected;
    bool semiBold;
};

class MoneyWithPill : public ::testing::TestWithParam<PillCase>
{
};

TEST_P(MoneyWithPill, CarriesTheSignInWords)
{
    const PillCase &c = GetParam();
    // The answer lists its difference column as money, as the compare answers do.
    const RavOzeMoneyText m =
        RavOzeRenderer::_moneyWithPill(c.value, QString::fromUtf8(c.column), specWith({"Change"}));
    // The sign has to survive as a word, because the amount itself is written without one.
    EXPECT_EQ(m.text, QString::fromUtf8(c.expected));
    EXPECT_EQ(m.semiBold, c.semiBold);
}

// Only difference columns get a word: -5 reads "down ₹5" under Change but plain "₹5" under
// Balance. Amounts that round to nothing, such as -0.005, get no direction, which avoids a "down
// ₹0.00". Sales Growth is recognised by its name, as the spec lists only Change. Under Days the
// value is no money and keeps its minus.
INSTANTIATE_TEST_SUITE_P(
    AnswerCellRulesTest, MoneyWithPill,
    ::testing::Values(PillCase{"a near zero", Json(0.004), "Balance", "₹0.00", false},
                      PillCase{"a negative near zero", Json(-0.005), "Change", "₹0.00", false},
                      PillCase{"a fall", Json(-5), "Change", "down ₹5", true},
                      PillCase{"a rise", Json(1250), "Sales Growth", "up ₹1,250", true},
                      PillCase{"a negative balance", Json(-5), "Balance", "₹5", false},
                      PillCase{"a missing amount", Json(), "Balance", "—", false},
                      PillCase{"not money", Json(-5), "Days", "-5", false}),
    [](const ::testing::TestParamInfo<PillCase> &info) { return safeName(info.param.name); });

// shown is compared in order. An empty group means that the rows are not split into sections.
struct PrepCase
{
    const char *name;
    Json rows;
    QStringList shown;
    std::optional<QString> group;
    bool billAgeing;
};

std::ostream &operator<<(std::ostream &out, const PrepCase &c)
{
    return out << c.name;
}

class Prepare : public ::testing::TestWithParam<PrepCase>
{
};

TEST_P(Prepare, ShowsTheColumnsThatSaySomething)
{
    const PrepCase &c = GetParam();
    // _prep gets the columns as _columns found them, so an empty table starts with none and ends
    // with none.
    const RavOzeRenderer::Prep prep =
        RavOzeRenderer::_prep(c.rows, RavOzeRenderer::_columns(c.rows), AskZuvoUiSpec());
    EXPECT_EQ(prep.columns, c.shown);
    EXPECT_EQ(prep.groupColumn, c.group);
    EXPECT_EQ(prep.billAgeing, c.billAgeing);
}

// A full bill row with one ordinary column, Remarks, and one key that must stay hidden,
// voucher_guid. Remarks stands behind the bill columns here but is expected in front of them,
// which shows the reordering.
Json billRow(const char *party, const char *bill, int age, double amount)
{
    return Json{{"Party", party},         {"Bill No.", bill},   {"Bill Date", "20240401"},
                {"Due Date", "20240501"}, {"Age Days", age},    {"Outstanding", amount},
                {"Remarks", "chase"},     {"voucher_guid", "v"}};
}

// A column with one value throughout says nothing and is dropped, but the rule differs by column.
// Party goes only in bill ageing, so two plain rows of party A keep it. Group goes when the ledger
// rows agree, and the TOTAL row with "All" does not count as a second group. Section never shows
// as a column: two different values make it the group column, one value just removes it.
INSTANTIATE_TEST_SUITE_P(
    AnswerCellRulesTest, Prepare,
    ::testing::Values(
        PrepCase{"bill ageing of two parties",
                 Json::array({billRow("Rao", "S/1", 120, 500), billRow("Shah", "S/2", 10, 700)}),
                 {"Party", "Remarks", "Bill No.", "Bill Date", "Due Date", "Age Days", "Outstanding"},
                 std::nullopt,
                 true},
        PrepCase{"bill ageing of one party drops the party",
                 Json::array({billRow("Rao", "S/1", 120, 500), billRow("Rao", "S/2", 10, 700)}),
                 {"Remarks", "Bill No.", "Bill Date", "Due Date", "Age Days", "Outstanding"},
                 std::nullopt,
                 true},
        PrepCase{"a group of two stays",
                 Json::array({{{"Ledger", "A"}, {"Group", "X"}, {"Amount", 1}},
                              {{"Ledger", "B"}, {"Group", "Y"}, {"Amount", 2}}}),
                 {"Ledger", "Group", "Amount"},
                 std::nullopt,
                 false},
        PrepCase{"one group goes even when the total differs",
                 Json::array({{{"Ledger", "A"}, {"Group", "X"}, {"Amount", 1}},
                              {{"Ledger", "B"}, {"Group", "X"}, {"Amount", 2}},
                              {{"Ledger", "TOTAL"}, {"Group", "All"}, {"Amount", 3}}}),
                 {"Ledger", "Amount"},
                 std::nullopt,
                 false},
        PrepCase{"a party outside bill lists stays",
                 Json::array({{{"Party", "A"}, {"Amount", 1}}, {{"Party", "A"}, {"Amount", 2}}}),
                 {"Party", "Amount"},
                 std::nullopt,
                 false},
        PrepCase{"two sections group the rows",
                 Json::array({{{"Section", "A"}, {"Amount", 1}}, {{"Section", "B"}, {"Amount", 2}}}),
                 {"Amount"},
                 QStringLiteral("Section"),
                 false},
        PrepCase{"one section groups nothing",
                 Json::array({{{"Section", "A"}, {"Amount", 1}}, {{"Section", "A"}, {"Amount", 2}}}),
                 {"Amount"},
                 std::nullopt,
                 false},
        PrepCase{"hidden keys never show",
                 Json::array(
                     {{{"Party", "A"}, {"ledger_guid", "g"}, {"View", "x"}, {"As On", "y"}, {"Amount", 1}}}),
                 {"Party", "Amount"},
                 std::nullopt,
                 false},
        PrepCase{"no rows", Json::array(), {}, std::nullopt, false}),
    [](const ::testing::TestParamInfo<PrepCase> &info) { return safeName(info.param.name); });

TEST(AnswerCellRulesTest, TightBelowElevenHundred)
{
    // The limit itself is no longer tight, and fractions just below it still are.
    EXPECT_TRUE(RavOzeWidth::isTight(1099.5));
    EXPECT_FALSE(RavOzeWidth::isTight(1100));
    // NaN, a width not yet known, has to count as not tight; a plain comparison NaN < 1100 is
    // false as well.
    EXPECT_FALSE(RavOzeWidth::isTight(std::nan("")));
}

// Total Outstanding wins although Total holds the same value, so the choice goes by name. With no
// such column, or no rows to read names from, the answer is an empty string.
TEST(AnswerCellRulesTest, OutstandingColumnOfAResult)
{
    AskZuvoResult result;
    result.rows = Json::array({{{"Party", "A"}, {"Total Outstanding", 5}, {"Total", 5}}});
    EXPECT_EQ(RavOzeScreenReaders::_ageingOutCol(result), "Total Outstanding");
    result.rows = Json::array({{{"Party", "A"}, {"Amount", 5}}});
    EXPECT_EQ(RavOzeScreenReaders::_ageingOutCol(result), "");
    result.rows = Json::array();
    EXPECT_EQ(RavOzeScreenReaders::_ageingOutCol(result), "");
}

TEST(AnswerCellRulesTest, GroupLabelsThatDrill)
{
    // Spaces around a label do not stop it from drilling.
    for (const char *label : {"Sundry Debtors", " Indirect Expenses "})
        EXPECT_TRUE(RavOzeRenderer::isDrillableGroupLabel(QString::fromUtf8(label))) << label;
    // Totals, balancing lines and placeholders are no groups with ledgers beneath them, so opening
    // them would lead nowhere.
    for (const char *label : {"", "—", "TOTAL", "Liabilities + Equity", "Difference in opening",
                              "Other top-level", "Suspense / Branch a/c"})
        EXPECT_FALSE(RavOzeRenderer::isDrillableGroupLabel(QString::fromUtf8(label))) << label;
}

struct FamilyCase
{
    const char *text;
    RavOzeFamily family;
};

class Families : public ::testing::TestWithParam<FamilyCase>
{
};

// A text can hold keywords of several families, so the order in which the groups are tried decides
// the colour.
TEST_P(Families, FollowTheFirstKeywordGroup)
{
    EXPECT_EQ(ravOzeFamilyFor(QString::fromUtf8(GetParam().text)), GetParam().family) << GetParam().text;
}

// "Stock payments" names both stock and payments and comes out as expense, so expense must be
// tried before stock. Outstanding belongs to no coloured family and falls back to neutral.
INSTANTIATE_TEST_SUITE_P(AnswerCellRulesTest, Families,
                         ::testing::Values(FamilyCase{"Top customers by sales", RavOzeFamily::income},
                                           FamilyCase{"Outstanding", RavOzeFamily::neutral},
                                           FamilyCase{"Closing stock value", RavOzeFamily::stock},
                                           FamilyCase{"Payments by month", RavOzeFamily::expense},
                                           FamilyCase{"Stock payments", RavOzeFamily::expense}));

// The two readers are not interchangeable: "1,234" is 0 for _n but 1234 for _numOf, which also
// ignores the spaces around it. Text from a formatted cell therefore needs _numOf.
TEST(AnswerCellRulesTest, NumberReaderTakesNoGrouping)
{
    EXPECT_EQ(_n(Json("1,234")), 0);
    EXPECT_EQ(_n(Json(7)), 7.0);
    EXPECT_EQ(_n(Json("12.5")), 12.5);
    EXPECT_EQ(_n(Json("abc")), 0);
    EXPECT_EQ(RavOzeScreenReaders::_numOf(Json(" 1,234 ")), 1234);
}

TEST(AnswerCellRulesTest, FamilyTonesAndShades)
{
    EXPECT_EQ(AnswerFamilyTones::base(RavOzeFamily::income), QColor::fromRgba(0xFF16A34A));
    EXPECT_EQ(AnswerFamilyTones::base(RavOzeFamily::expense), QColor::fromRgba(0xFFEF4444));
    EXPECT_EQ(AnswerFamilyTones::base(RavOzeFamily::neutral), QColor::fromRgba(0xFF4B5563));
    EXPECT_EQ(AnswerFamilyTones::base(RavOzeFamily::stock), QColor::fromRgba(0xFF8B5CF6));
    // With one shade there is no range to step through, and the result is the base tone whatever
    // the index.
    EXPECT_EQ(AnswerFamilyTones::shade(RavOzeFamily::stock, 3, 1), QColor::fromRgba(0xFF8B5CF6));
    EXPECT_EQ(AnswerFamilyTones::shade(RavOzeFamily::neutral, 4, 5), QColor::fromRgba(0xFFD1D5DB));
    // Indexes are held within the range: 9 of 5 gives the same lightest tone as 4, and -2 below
    // gives the base tone of index 0.
    EXPECT_EQ(AnswerFamilyTones::shade(RavOzeFamily::neutral, 9, 5), QColor::fromRgba(0xFFD1D5DB));
    EXPECT_EQ(AnswerFamilyTones::shade(RavOzeFamily::income, -2, 5), QColor::fromRgba(0xFF16A34A));
    // Index 1 of 3 lies 1 / (3 - 1) = 0.5 along the way. Red goes from 239 to 252, giving 245.5
    // and so 246 (0xF6); green and blue go from 68 to 165, giving 116.5 and so 117 (0x75).
    const QColor mid = AnswerFamilyTones::shade(RavOzeFamily::expense, 1, 3);
    EXPECT_EQ(mid, QColor(0xF6, 0x75, 0x75)); // half-way from 0xEF4444 to 0xFCA5A5, halves rounded up
}

} // namespace answer_cell_rules_test

} // namespace zuvo::test
