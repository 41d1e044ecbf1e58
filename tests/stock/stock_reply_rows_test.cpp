// A reply parsed straight into a flat page reads, column by column, as the same reply parsed into
// JSON: the same values and the same errors, in every envelope the backend may write. A reply of
// another shape is left to the long way (nullopt), which reads it as before.
#include "models/api/api_reading.h"
#include "reports/stock/stock_data_exception.h"
#include "reports/stock/stock_reply_rows.h"
#include "reports/stock/stock_row_reader.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

const char *const kColumns[] = {"guid", "qty", "rate", "flag", "none", "nested", "list", "missing", "name"};

// What a reader gives for a column: its value as text, or the error it threw.
template <typename Row, typename Read> std::string outcome(const Row &row, const char *column, Read read)
{
    try {
        return read(row, column);
    } catch (const StockDataException &e) {
        return std::string("error: ") + e.what();
    }
}

template <typename Row> std::vector<std::string> readings(const Row &row)
{
    using namespace stock_rows;
    std::vector<std::string> out;
    for (const char *c : kColumns) {
        out.push_back(outcome(row, c, [](const Row &r, const char *col) {
            return text(r, col, true).value_or(QStringLiteral("<null>")).toStdString();
        }));
        out.push_back(outcome(row, c, [](const Row &r, const char *col) {
            return requiredText(r, col).toStdString();
        }));
        out.push_back(outcome(row, c, [](const Row &r, const char *col) {
            const auto v = integer(r, col);
            return v ? std::to_string(*v) : std::string("<null>");
        }));
        out.push_back(outcome(
            row, c, [](const Row &r, const char *col) { return std::to_string(requiredInteger(r, col)); }));
        out.push_back(outcome(row, c, [](const Row &r, const char *col) {
            const auto v = number(r, col);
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
    const char *const row2 = R"({"qty":-3,"guid":"g-2","rate":1e3,"flag":false,"name":"","list":[],"nested":{}})";
    const char *const row3 = R"({"guid":"g-3","qty":18446744073709551615,"rate":-0.5,"guid":"twice"})";
    const std::string rows = std::string("[") + row1 + "," + row2 + "," + row3 + "]";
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
        const Json tree = api::listOfMaps(json::object(Json::parse(reply), "data"), "rows");
        ASSERT_EQ(page->size(), tree.size());
        for (size_t i = 0; i < tree.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(readings(page->row(i)), readings(tree[i]));
            for (const char *c : kColumns)
                EXPECT_EQ(page->row(i).json(c).dump(), (tree[i].contains(c) && !tree[i][c].is_structured()
                                                            ? tree[i][c]
                                                        : tree[i].contains(c) ? Json(tree[i][c].type())
                                                                              : Json())
                                                           .dump())
                    << c;
        }
    }
}

TEST(StockReplyRows, RowsAlreadyReadAsJsonReadTheSame)
{
    const Json rows = Json::array({Json{{"guid", "g-1"}, {"qty", 2}, {"rate", 2.5}},
                                   Json{{"rate", nullptr}, {"guid", "g-2"}, {"extra", "x"}}});
    const StockReplyRows page = StockReplyRows::fromJson(rows);
    ASSERT_EQ(page.size(), 2u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(readings(page.row(i)), readings(rows[i]));
    EXPECT_TRUE(StockReplyRows::fromJson(Json::array()).empty());
    EXPECT_THROW(StockReplyRows::fromJson(Json::array({1})), StockDataException);
}

TEST(StockReplyRows, AReplyOfAnotherShapeIsLeftToTheLongWay)
{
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
    EXPECT_TRUE(StockReplyRows::parse(R"({"ok":true,"data":{"rows":[]}})").has_value());
}

} // namespace zuvo::test
