// The backend stand-in's rewriting of "?" placeholders to $n before a read-only statement is prepared.
#include "read_query_placeholders.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Table-driven check of backend::positionalStatement, which takes a statement and an argument
// count and returns either rewritten SQL or an error. Each row becomes one test: a row with
// expected text needs an empty error and exactly that SQL, while a nullptr row needs a non-empty
// error of any wording. No database is involved, so the rows cover the text scan and the count
// check alone.
struct PlaceholderCase
{
    const char *name;
    const char *sql;
    // Only the number of arguments matters here; no values are passed.
    size_t args;
    const char *expected; // nullptr: refused
};

} // namespace

class ReadQueryPlaceholdersTest : public ::testing::TestWithParam<PlaceholderCase>
{
};

TEST_P(ReadQueryPlaceholdersTest, Rewrites)
{
    const PlaceholderCase &c = GetParam();
    const backend::PositionalStatement s = backend::positionalStatement(c.sql, c.args);
    if (c.expected) {
        EXPECT_EQ(s.error, "");
        EXPECT_EQ(s.sql, c.expected);
    } else {
        // On an unexpected success the rewritten SQL is printed, since there is no expected text
        // to compare with.
        EXPECT_NE(s.error, "") << s.sql;
    }
}

// Numbers go only to question marks outside literals, quoted names, comments and dollar quotes: in
// LineComment the mark after "why" is passed over, so the next real one becomes $2, not $3. In
// DollarParametersKept $1 occurs twice, yet two arguments suffice.
INSTANTIATE_TEST_SUITE_P(
    Statements, ReadQueryPlaceholdersTest,
    ::testing::Values(
        PlaceholderCase{"InOrder", "SELECT a FROM t WHERE b = ? AND c IN (?, ?)", 3,
                        "SELECT a FROM t WHERE b = $1 AND c IN ($2, $3)"},
        PlaceholderCase{"NoPlaceholders", "SELECT 1", 0, "SELECT 1"},
        PlaceholderCase{"StringLiteral", "SELECT 'a?b', 'it''s ?' FROM t WHERE x = ?", 1,
                        "SELECT 'a?b', 'it''s ?' FROM t WHERE x = $1"},
        PlaceholderCase{"EscapeString", R"(SELECT E'\'?' , ? )", 1, R"(SELECT E'\'?' , $1 )"},
        PlaceholderCase{"QuotedIdentifier", "SELECT \"wh?\"\"y\" FROM t WHERE x = ?", 1,
                        "SELECT \"wh?\"\"y\" FROM t WHERE x = $1"},
        PlaceholderCase{"LineComment", "SELECT ? -- why?\n, ?", 2, "SELECT $1 -- why?\n, $2"},
        PlaceholderCase{"BlockComment", "SELECT /* a? /* nested? */ b? */ ?", 1,
                        "SELECT /* a? /* nested? */ b? */ $1"},
        PlaceholderCase{"DollarQuoted", "SELECT $q$ ? $q$, $$?$$, ?", 1, "SELECT $q$ ? $q$, $$?$$, $1"},
        PlaceholderCase{"DollarParametersKept", "SELECT * FROM t WHERE a = $1 AND b = $2 OR c = $1", 2,
                        "SELECT * FROM t WHERE a = $1 AND b = $2 OR c = $1"},
        PlaceholderCase{"DollarInsideANameIsNoParameter", "SELECT a$1 FROM t", 0, "SELECT a$1 FROM t"},
        PlaceholderCase{"TooFewArguments", "SELECT ? , ?", 1, nullptr},
        PlaceholderCase{"TooManyArguments", "SELECT ?", 2, nullptr},
        PlaceholderCase{"ArgumentsWithoutPlaceholders", "SELECT 1", 1, nullptr},
        PlaceholderCase{"DollarCountMismatch", "SELECT $2", 1, nullptr},
        PlaceholderCase{"Mixed", "SELECT $1, ?", 2, nullptr},
        PlaceholderCase{"UnterminatedLiteralHidesTheRest", "SELECT 'open ?", 0, "SELECT 'open ?"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace zuvo::test
