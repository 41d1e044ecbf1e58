// A reply parsed straight into a flat page reads, column by column, as the same reply parsed into
// JSON: the same values and the same errors, in every envelope the backend may write. A reply of
// another shape is left to the long way (nullopt), which reads it as before.
#include "models/api/api_reading.h"
#include "reports/stock/stock_data_exception.h"
#include "reports/stock/stock_reply_rows.h"
#include "reports/stock/stock_row_reader.h"

#include <gtest/gtest.h>
#include <limits>

namespace zuvo::test {

namespace {

// Every row is asked for all of these, including "missing", which no reply holds, and the nested
// cells, so absent and unsuitable cells are compared as well as good ones.
const char *const kColumns[] = {"guid", "qty", "rate", "flag", "none", "nested", "list", "missing", "name"};

// What a reader gives for a column: its value as text, or the error it threw.
template <typename Row, typename Read> std::string outcome(const Row &row, const char *column, Read read)
{
    try {
        return read(row, column);
    } catch (const StockDataException &e) {
        // The error's text becomes part of the outcome, so two rows agree only if they fail with
        // the same message. Exceptions of other types are not turned into text and fail the test.
        return std::string("error: ") + e.what();
    }
}

// Runs five readers over each column, in a fixed order, and gives 9 x 5 = 45 strings a row. It is
// a template so that the same readers run over a flat row and over a JSON object, and comparing
// the two lists compares every reader at once.
template <typename Row> std::vector<std::string> readings(const Row &row)
{
    using namespace stock_rows;
    std::vector<std::string> out;
    for (const char *c : kColumns) {
        out.push_back(outcome(row, c, [](const Row &r, const char *col) {
            // The marker keeps a null apart from an empty text, which would otherwise both come
            // out as "".
            return text(r, col, true).value_or(QStringLiteral("<null>")).toStdString();
        }));
        out.push_back(outcome(
            row, c, [](const Row &r, const char *col) { return requiredText(r, col).toStdString(); }));
        out.push_back(outcome(row, c, [](const Row &r, const char *col) {
            const auto v = integer(r, col);
            return v ? std::to_string(*v) : std::string("<null>");
        }));
        out.push_back(outcome(
            row, c, [](const Row &r, const char *col) { return std::to_string(requiredInteger(r, col)); }));
        out.push_back(outcome(row, c, [](const Row &r, const char *col) {
            const auto v = number(r, col);
            // Seventeen significant digits tell any two different doubles apart, so a rounding
            // difference between the two ways would show.
            return v ? QString::number(*v, 'g', 17).toStdString() : std::string("<null>");
        }));
    }
    return out;
}

} // namespace

TEST(StockReplyRows, EveryEnvelopeReadsAsItsJsonTree)
{
    const char *const row1 =
        R"({"guid":"g-1","qty":"12.5 Nos","rate":12.25,"flag":true,"none":null,"nested":{"a":[1,{"b":2}]},)"
        R"("list":[1,2],"name":"caf\u00e9 \"x\"\\ \ud83d\ude00"})";
    // The columns come in another order than in the first row, and "none" is absent, so a page
    // cannot go by a cell's position.
    const char *const row2 =
        R"({"qty":-3,"guid":"g-2","rate":1e3,"flag":false,"name":"","list":[],"nested":{}})";
    // The quantity is 2^64 - 1, beyond a signed 64-bit integer, and "guid" comes twice; the JSON
    // library keeps the last, "twice", and the page must too.
    const char *const row3 = R"({"guid":"g-3","qty":18446744073709551615,"rate":-0.5,"guid":"twice"})";
    const std::string rows = std::string("[") + row1 + "," + row2 + "," + row3 + "]";
    // The envelopes put "rows" before and after its neighbours and "data" before and after "ok".
    // The third also has a "rows" inside "extra", which must not be taken for the reply's own.
    const std::vector<std::string> replies = {
        R"({"ok":true,"data":{"rows":)" + rows + R"(,"columns":["guid","qty"]}})",
        R"({"data":{"columns":[],"rows":)" + rows + R"(},"ok":true})",
        " \n{ \"ok\" : true , \"extra\" : {\"rows\": [1]}, \"data\" : { \"rowCount\": 3, \"rows\" : " + rows +
            " } }\n",
    };
    for (const std::string &reply : replies) {
        SCOPED_TRACE(reply);
        const std::optional<StockReplyRows> page = StockReplyRows::parse(reply);
        ASSERT_TRUE(page.has_value());
        // This is the long way: the whole reply as a JSON tree, from which the rows are then
        // picked.
        const Json tree = api::listOfMaps(json::object(Json::parse(reply), "data"), "rows");
        ASSERT_EQ(page->size(), tree.size());
        for (size_t i = 0; i < tree.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(readings(page->row(i)), readings(tree[i]));
            // A plain cell comes back as it was and an absent one as null. Of a nested cell the
            // page gives just the kind, as an empty value: {"a":[1,{"b":2}]} compares as {} and
            // [1,2] as [].
            for (const char *c : kColumns)
                EXPECT_EQ(page->row(i).json(c).dump(),
                          (tree[i].contains(c) && !tree[i][c].is_structured() ? tree[i][c]
                           : tree[i].contains(c)                              ? Json(tree[i][c].type())
                                                                              : Json())
                              .dump())
                    << c;
        }
    }
}

TEST(StockReplyRows, RowsAlreadyReadAsJsonReadTheSame)
{
    // The second row lacks "qty", has the shared columns in another order and adds one of its own.
    const Json rows = Json::array({Json{{"guid", "g-1"}, {"qty", 2}, {"rate", 2.5}},
                                   Json{{"rate", nullptr}, {"guid", "g-2"}, {"extra", "x"}}});
    const StockReplyRows page = StockReplyRows::fromJson(rows);
    ASSERT_EQ(page.size(), 2u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(readings(page.row(i)), readings(rows[i]));
    EXPECT_TRUE(StockReplyRows::fromJson(Json::array()).empty());
    // A row must be an object; a bare number in the list is an error, not an empty row.
    EXPECT_THROW(StockReplyRows::fromJson(Json::array({1})), StockDataException);
}

// A database's rows handed over one at a time read as the reply's text of the same rows would:
// nested cells, numbers past qint64, a repeated name, rows in another column order, a row short of
// a column, a later row naming a column the rows before it lack, and a number that is not finite
// (a reply writes it as null).
TEST(StockReplyRows, RowsAddedOneAtATimeReadAsTheirReply)
{
    const std::vector<std::string> lists = {
        R"([{"guid":"g-1","qty":"12.5 Nos","rate":12.25,"flag":true,"none":null,"nested":{"a":[1,{"b":2}]},)"
        R"("list":[1,2]},{"qty":-3,"guid":"g-2","rate":1e3,"name":"x"},)"
        R"({"guid":"g-3","qty":18446744073709551615,"rate":-0.5,"guid":"twice"},{"guid":"g-4","rate":0}])",
        R"([{"guid":"g-1"},{"guid":"g-2","qty":3}])",
        R"([{"guid":"g-1","qty":1},{"guid":"g-2","qty":2}])",
    };
    for (const std::string &rows : lists) {
        SCOPED_TRACE(rows);
        Json tree = Json::parse(rows);
        std::string text = rows;
        // Picks out the first list, the one with four rows.
        if (tree.size() > 3) {
            // JSON text has no way to write NaN, so the tree gets the NaN itself while the text
            // gets the null a reply would carry. The search runs from the end and finds the last
            // row's "rate":0, whose eight characters are replaced.
            tree[3]["rate"] = std::numeric_limits<double>::quiet_NaN();
            text.replace(text.rfind("\"rate\":0"), 8, "\"rate\":null");
        }
        const std::optional<StockReplyRows> reply =
            StockReplyRows::parse(R"({"ok":true,"data":{"rows":)" + text + "}}");
        ASSERT_TRUE(reply.has_value());
        // The page starts with no columns and must learn them from the rows as they come; in the
        // second list "qty" first appears in row two.
        StockReplyRows page;
        for (const Json &row : tree)
            page.addJsonRow(row);
        ASSERT_EQ(page.size(), reply->size());
        for (size_t i = 0; i < page.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(readings(page.row(i)), readings(reply->row(i)));
            for (const char *c : kColumns)
                EXPECT_EQ(page.row(i).json(c).dump(), reply->row(i).json(c).dump()) << c;
        }
        // A value that is not an object is refused even once the page has rows and columns.
        EXPECT_THROW(page.addJsonRow(Json::array({1})), StockDataException);
        EXPECT_THROW(page.addJsonRow(Json("row")), StockDataException);
    }
}

TEST(StockReplyRows, AReplyOfAnotherShapeIsLeftToTheLongWay)
{
    // Some of these are valid JSON of the wrong shape, such as a failed reply, a repeated "data"
    // or an "ok" that is text. Others are not JSON at all: cut short, followed by more text, or
    // holding a byte that is not UTF-8. Each must give nullopt rather than throw or return part of
    // the rows.
    const char *const cases[] = {
        R"({"ok":false,"error":{"code":"result_too_large","message":"The result is too large."}})",
        R"({"ok":true,"data":{"rows":[{"a":1}]},"ok":false})",
        R"({"data":{"rows":[]}})",
        R"({"ok":"true","data":{"rows":[]}})",
        R"({"ok":true,"data":null})",
        R"({"ok":true,"data":{"rows":null}})",
        R"({"ok":true,"data":{"rows":{"a":1}}})",
        R"({"ok":true,"data":{}})",
        R"({"ok":true,"data":{"rows":[{"a":1},2]}})",
        R"({"ok":true,"data":{"rows":[[1]]}})",
        R"({"ok":true,"data":{"rows":[]},"data":{"rows":[]}})",
        R"({"ok":true,"data":{"rows":[{"a":1}]}} trailing)",
        "{\"ok\":true,\"data\":{\"rows\":[{\"a\":\"\xff\"}]}}",
        R"({"ok":true,"data":{"rows":[{"a":1})",
        R"([{"ok":true}])",
        "",
    };
    for (const char *reply : cases)
        EXPECT_FALSE(StockReplyRows::parse(reply).has_value()) << reply;
    // No rows in a good reply still make a page, so an empty result can be told from a reply that
    // was not understood.
    EXPECT_TRUE(StockReplyRows::parse(R"({"ok":true,"data":{"rows":[]}})").has_value());
}

} // namespace zuvo::test

namespace zuvo::test {

// The reader is as strict as the JSON library: a cell it reads, it reads to the same value; a text
// the library refuses, it leaves to the long way too.
TEST(StockReplyRows, EveryCellReadsAsTheJsonLibraryReadsIt)
{
    // No expected results are listed: the JSON library decides for each cell, so a new one can be
    // added as it is. The list covers escapes and surrogates, malformed UTF-8, the grammar of
    // numbers, the limits of 64-bit integers and of doubles, and broken nesting.
    const std::vector<std::string> cells = {
        R"("plain")",
        R"("")",
        R"("\"\\\/\b\f\n\r\t")",
        R"("\u0041\u00e9\u20AC\ud83d\ude00")",
        "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"",
        "\"\x7f\"",
        R"("\ud83d")",
        R"("\ude00")",
        R"("\ud83dx")",
        R"("\u12")",
        R"("\x41")",
        "\"\x01\"",
        "\"\xc0\x80\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x82\"",
        "\"\xff\"",
        "\"\x80\"",
        R"("open)",
        "0",
        "-0",
        "7",
        "-12",
        "1.5",
        "-0.25e-3",
        "1E5",
        "2e+2",
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "+1",
        "0x10",
        "9223372036854775807",
        "9223372036854775808",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "1e400",
        "true",
        "false",
        "null",
        "tru",
        "nul",
        "True",
        " [ 1 , [2] ] ",
        R"({"x":{"y":[]}})",
        "[1,]",
        R"({"x":1,})",
        "[",
        "{",
        "]",
    };
    for (const std::string &cell : cells) {
        SCOPED_TRACE(cell);
        // Each cell is tried as a row's value and again outside the rows, where the reader has no
        // use for it but must still check it: 01 as "x" spoils a reply whose rows are fine.
        for (const std::string &reply : {R"({"ok":true,"data":{"rows":[{"a":)" + cell + R"(,"b":1}]}})",
                                         R"({"ok":true,"data":{"rows":[{"a":1}]},"x":)" + cell + "}"}) {
            // With exceptions turned off, the library marks a refused text as discarded instead of
            // throwing.
            const Json tree = Json::parse(reply, nullptr, false);
            const std::optional<StockReplyRows> page = StockReplyRows::parse(reply);
            ASSERT_EQ(page.has_value(), !tree.is_discarded()) << reply;
            // Both refused the text, so there is nothing to compare.
            if (!page)
                continue;
            const Json &row = tree["data"]["rows"][0];
            EXPECT_EQ(readings(page->row(0)), readings(row));
            // Nested cells are left out because the page gives back their kind and not their
            // content.
            if (row.contains("a") && !row["a"].is_structured())
                EXPECT_EQ(page->row(0).json("a").dump(), row["a"].dump());
        }
    }
    for (const char *whole :
         {"\xef\xbb\xbf{\"ok\":true,\"data\":{\"rows\":[]}}", " {\"ok\":true,\"data\":{\"rows\":[]}} \n",
          "{\"ok\":true,\"data\":{\"rows\":[]}}x", "{\"ok\":true,\"data\":{\"rows\":[]}}{}"}) {
        const bool read = StockReplyRows::parse(whole).has_value();
        // This holds in one direction: the reader may leave to the long way a text the library
        // accepts, but must not accept one the library refuses, such as a reply followed by "x" or
        // "{}".
        EXPECT_TRUE(!read || !Json::parse(whole, nullptr, false).is_discarded()) << whole;
    }
}

} // namespace zuvo::test
