// Saved report lines read from row maps: lenient about absence, strict about type.

#include "models/report_model.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// Errors from parsing and from reading the map both pass straight through, so the tests can catch
// them at the call.
Report read(const char *json)
{
    return Report::fromMap(Json::parse(json));
}

TEST(ReportModelTest, SubLineFlagIsTrueOnlyForOne)
{
    // The number is compared by value, so 1.0 counts as 1, but 2 is not taken as true merely for
    // being non-zero. Absent and null both read as false.
    const struct
    {
        const char *row;
        bool expected;
    } cases[] = {
        {R"({"type": "ProfitLoss", "is_sub": 1.0})", true},
        {R"({"type": "ProfitLoss", "is_sub": 1})", true},
        {R"({"type": "ProfitLoss", "is_sub": 2})", false},
        {R"({"type": "ProfitLoss"})", false},
        {R"({"type": "ProfitLoss", "is_sub": null})", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(read(c.row).is_sub, c.expected) << c.row;
}

TEST(ReportModelTest, TypeTextsAreExactAndOthersAreRefused)
{
    EXPECT_EQ(read(R"({"type": "BalanceSheet"})").type, ReportType::balanceSheet);
    EXPECT_EQ(read(R"({"type": "TrialBalance"})").type, ReportType::trialBalance);
    // The type is the one field here that may not be absent: an empty row is refused just like a
    // misspelt type.
    for (const char *row : {R"({"type": "trialbalance"})", R"({})", R"({"type": "Ledger"})"}) {
        // Catching by hand allows the message to be checked too. A call that throws nothing
        // reaches the failure line, and rfind from position 0 tests for a prefix.
        try {
            read(row);
            ADD_FAILURE() << row;
        } catch (const std::invalid_argument &e) {
            EXPECT_EQ(std::string(e.what()).rfind("Unknown report type: ", 0), 0u) << row;
        }
    }
    EXPECT_EQ(report_type::name(ReportType::profitLoss), "ReportType.profitLoss");
}

TEST(ReportModelTest, NumbersBecomeDoublesAndWrongTypesAreRefused)
{
    const Report r = read(R"({"type": "ProfitLoss", "name": "Sales", "amount": 100, "debit": 5,
                              "start_date": "20240401", "end_date": "20240430", "id": 7})");
    // A whole number in the row is widened to a double, while the absent credit becomes 0.
    EXPECT_DOUBLE_EQ(r.amount, 100.0);
    EXPECT_DOUBLE_EQ(r.credit, 0.0);
    EXPECT_EQ(r.id, 7);
    EXPECT_FALSE(r.guid);
    EXPECT_EQ(r.toString(), "Report(ProfitLoss \"Sales\" 100.0  20240401..20240430)");
    // Nothing is converted between text and numbers: 12 is no name, and "12" is no amount.
    EXPECT_THROW(read(R"({"type": "ProfitLoss", "name": 12})"), JsonTypeError);
    EXPECT_THROW(read(R"({"type": "ProfitLoss", "amount": "12"})"), JsonTypeError);
}

TEST(ReportModelTest, TextFormAndMapRoundTrip)
{
    Report r = read(R"({"type": "ProfitLoss", "name": "Sales", "amount": 1250.5,
                        "start_date": "20240401", "end_date": "20240430", "is_sub": 1})");
    EXPECT_EQ(r.toString(), "Report(ProfitLoss \"Sales\" 1250.5  20240401..20240430)");
    const Json map = r.toMap();
    // An absent id is left out of the map, not written as null.
    EXPECT_FALSE(map.contains("id"));
    EXPECT_EQ(map["type"], "ProfitLoss");
    // The flag is written back as the number 1, the form that the reader accepts as true.
    EXPECT_EQ(map["is_sub"], 1);
    // The text form does not show the sub-line flag, so this comparison covers the type, name,
    // amount and dates only.
    EXPECT_EQ(Report::fromMap(map).toString(), r.toString());
}

} // namespace
} // namespace zuvo::test
