// A page of rows as the books copy writes them: each JSON cell keeps the kind and value the copy
// stored it by when the writer bound the JSON itself, whatever order a row names its members in.

#include "database/books_page.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// One JSON value and the cell it should become. Just the field that belongs to `kind` is compared;
// the others are fillers.
struct CellCase
{
    const char *name;
    const char *json; // one member "v"
    BooksPage::Kind kind;
    std::int64_t integer;
    double real;
    const char *text;
};

class BooksPageCellTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(BooksPageCellTest, EachJsonCellKeepsTheKindAndValueTheCopyStores)
{
    const CellCase &c = GetParam();
    // Wraps the value as a page of one row and one column: -42 becomes [{"v": -42}], so the cell
    // to look at is (0, 0).
    const BooksPage page = BooksPage::fromJson(Json::parse(std::string("[{\"v\": ") + c.json + "}]"));
    ASSERT_EQ(page.rowCount(), 1u);
    const BooksPage::Cell &cell = page.cell(0, 0);
    // Stops the test on a wrong kind, since the switch picks the field by the expected kind and
    // would otherwise compare one the cell does not use.
    ASSERT_EQ(cell.kind, c.kind);
    switch (c.kind) {
    case BooksPage::Kind::integer:
        EXPECT_EQ(cell.integer, c.integer);
        break;
    case BooksPage::Kind::real:
        EXPECT_DOUBLE_EQ(cell.real, c.real);
        break;
    case BooksPage::Kind::text:
        EXPECT_EQ(page.text(cell), c.text);
        break;
    case BooksPage::Kind::null:
        break;
    }
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so this case fails if an integer
// passes through one. 1500.0 stays real though it is whole, booleans become 1 and 0, and objects
// and arrays become JSON text without the blanks of the input.
INSTANTIATE_TEST_SUITE_P(
    Cells, BooksPageCellTest,
    ::testing::Values(CellCase{"Null", "null", BooksPage::Kind::null, 0, 0, ""},
                      CellCase{"Text", "\"Asha Traders\"", BooksPage::Kind::text, 0, 0, "Asha Traders"},
                      CellCase{"EmptyText", "\"\"", BooksPage::Kind::text, 0, 0, ""},
                      CellCase{"Negative", "-42", BooksPage::Kind::integer, -42, 0, ""},
                      CellCase{"Unsigned", "9007199254740993", BooksPage::Kind::integer, 9007199254740993, 0,
                               ""},
                      CellCase{"Real", "1500.0", BooksPage::Kind::real, 0, 1500.0, ""},
                      CellCase{"True", "true", BooksPage::Kind::integer, 1, 0, ""},
                      CellCase{"False", "false", BooksPage::Kind::integer, 0, 0, ""},
                      CellCase{"Object", "{\"a\": 1}", BooksPage::Kind::text, 0, 0, "{\"a\":1}"},
                      CellCase{"Array", "[1, \"x\"]", BooksPage::Kind::text, 0, 0, "[1,\"x\"]"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BooksPageRows, MembersInAnyOrderOrMissingLandInTheirOwnColumns)
{
    const BooksPage page = BooksPage::fromJson(Json::parse(R"([
        {"id": 1, "name": "Cash", "amount": 10.5},
        {"amount": 3.0, "id": 2},
        {"id": 3, "name": "Bank", "amount": null, "gstin": "29AAAPA1234A1Z5"}
    ])"));
    // Columns stand in the order they are first met across the rows: three from the first row,
    // then gstin from the third. The second row starts with amount and moves nothing.
    ASSERT_EQ(page.columns(), (std::vector<std::string>{"id", "name", "amount", "gstin"}));
    ASSERT_EQ(page.rowCount(), 3u);
    const int id = page.column("id"), name = page.column("name"), amount = page.column("amount"),
              gstin = page.column("gstin");
    EXPECT_EQ(page.column("pan"), -1);
    EXPECT_EQ(page.integerAt(1, id), 2);
    // column() returns a signed number so that it can answer -1 for an unknown name, hence the
    // cast before indexing.
    EXPECT_DOUBLE_EQ(page.cell(1, size_t(amount)).real, 3.0);
    // A member the row leaves out reads as null, and so does a column first met in a later row;
    // neither can be told from the written null in the last row.
    EXPECT_EQ(page.cell(1, size_t(name)).kind, BooksPage::Kind::null);
    EXPECT_EQ(page.cell(0, size_t(gstin)).kind, BooksPage::Kind::null);
    EXPECT_EQ(page.text(page.cell(2, size_t(name))), "Bank");
    EXPECT_EQ(page.text(page.cell(2, size_t(gstin))), "29AAAPA1234A1Z5");
    EXPECT_EQ(page.cell(2, size_t(amount)).kind, BooksPage::Kind::null);
}

TEST(BooksPageRows, AnIdReadsAsAWholeNumberFromEveryKind)
{
    const BooksPage page = BooksPage::fromJson(
        Json::parse(R"([{"id": 7}, {"id": "12"}, {"id": 9.0}, {"id": null}, {"id": "x"}])"));
    const int id = page.column("id");
    EXPECT_EQ(page.integerAt(0, id), 7);
    EXPECT_EQ(page.integerAt(1, id), 12);
    EXPECT_EQ(page.integerAt(2, id), 9);
    // Null and text that is no number both give 0, so a result of 0 does not prove that an id of 0
    // was stored.
    EXPECT_EQ(page.integerAt(3, id), 0);
    EXPECT_EQ(page.integerAt(4, id), 0);
    // The -1 of an unknown column is accepted here and gives 0, so a caller may pass on what
    // column() returned.
    EXPECT_EQ(page.integerAt(0, -1), 0);
    EXPECT_TRUE(BooksPage::fromJson(Json::array()).empty());
}

} // namespace
} // namespace zuvo::test
