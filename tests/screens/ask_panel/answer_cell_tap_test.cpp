// What a tap on a cell of an answer's table opens: ledgers by name or GUID, stock items, vouchers
// from their reference columns, and nothing for totals, dashes and "Others".
#include "screens/ask/rav_oze_answer_taps.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

using Kind = AnswerCellTap::Kind;

// The whole row travels with the tapped column because the GUIDs sit in sibling cells. An expected
// value of {} is a default-built tap, the result for a cell that opens nothing.
struct TapCase
{
    const char *name;
    Json row;
    const char *column;
    AnswerCellTap expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
std::ostream &operator<<(std::ostream &out, const TapCase &c)
{
    return out << c.name;
}

class AnswerCellTaps : public ::testing::TestWithParam<TapCase>
{
};

TEST_P(AnswerCellTaps, OpenWhatTheCellNames)
{
    const TapCase &c = GetParam();
    const QString column = QString::fromUtf8(c.column);
    // A missing column reads as null. The conditional mixes a stored value with a temporary, so it
    // yields a copy, which the reference keeps alive to the end of the test.
    const Json &value = c.row.contains(c.column) ? c.row[c.column] : Json();
    // Only text makes a label; a number or null leaves it empty.
    const QString label = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
    EXPECT_EQ(answerCellTap(c.row, column, label), c.expected);
}

// In the Ledger row both ledger_guid and Customer_guid are present, and g-cash must win over
// g-other. The figure is given as text, so its label is not empty and the column has to rule it
// out.
INSTANTIATE_TEST_SUITE_P(
    Cells, AnswerCellTaps,
    ::testing::Values(
        TapCase{"a customer by name",
                Json{{"Customer", " Rao Distributors "}, {"Sales Value", 101200.1}},
                "Customer",
                {Kind::ledger, "Rao Distributors", ""}},
        TapCase{"a ledger by its row's GUID",
                Json{{"Ledger", "Cash"}, {"ledger_guid", "g-cash"}, {"Customer_guid", "g-other"}},
                "Ledger",
                {Kind::ledger, "Cash", "g-cash"}},
        TapCase{"a party by the GUID of its column",
                Json{{"Party", "Shah & Co"}, {"Party_guid", "g-shah"}},
                "Party",
                {Kind::ledger, "Shah & Co", "g-shah"}},
        TapCase{
            "a plain name column", Json{{"Name", "Office Rent"}}, "Name", {Kind::ledger, "Office Rent", ""}},
        TapCase{"a stock item",
                Json{{"Stock Item", "Basmati 25kg"}, {"stock_item_guid", "s-1"}},
                "Stock Item",
                {Kind::stockItem, "Basmati 25kg", "s-1"}},
        TapCase{"a voucher number with its reference",
                Json{{"Voucher No.", "S/104"}, {"voucher_guid", "v-104"}},
                "Voucher No.",
                {Kind::voucher, "", "v-104"}},
        TapCase{"a date with a voucher reference",
                Json{{"Date", "01-Apr-2025"}, {"voucher_guid", "v-9"}},
                "Date",
                {Kind::voucher, "", "v-9"}},
        TapCase{"a voucher number without a reference", Json{{"Voucher No.", "S/104"}}, "Voucher No.", {}},
        TapCase{"a total row", Json{{"Customer", "TOTAL (23 customers, books)"}}, "Customer", {}},
        TapCase{"the rest folded together", Json{{"Customer", "Others (12)"}}, "Customer", {}},
        TapCase{"a dash", Json{{"Customer", "—"}}, "Customer", {}},
        TapCase{"an empty cell", Json{{"Customer", "  "}}, "Customer", {}},
        TapCase{"a figure", Json{{"Customer", "Rao"}, {"Sales Value", "101200.1"}}, "Sales Value", {}}),
    [](const ::testing::TestParamInfo<TapCase> &info) {
        std::string name;
        // GoogleTest wants names of letters, digits and underscores, so "a dash" becomes "adash";
        // names must stay distinct after the stripping. The cast matters because isalnum is
        // undefined for negative char values.
        for (const char c : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

} // namespace

} // namespace zuvo::test
