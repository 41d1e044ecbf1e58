// The paged movement read asks for the next range before it files the one in hand: a range whose
// read fails ends the whole read with that failure, after the items before it were handed over and
// none after it.
#include "recording_read_query.h"
#include "reports/stock/stock_movement_pages.h"
#include "reports/stock/stock_row_reader.h"
#include "services/api/api_exception.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

Json row(const char *item, int line)
{
    return Json{{"item_guid", item}, {"page_date", "20250401"}, {"page_voucher", line}, {"page_line", line}};
}

// Items a, b and c of two lines each, with pages of two lines: the plan gives each item a range of
// its own, and each range reads a full page and then an empty one after its key.
Json answer(const RecordedQuery &q, const std::string &failingItem)
{
    if (q.sql.contains(QLatin1String("COUNT(*)")))
        return Json::array({Json{{"item", "a"}, {"lines", 2}}, Json{{"item", "b"}, {"lines", 2}},
                            Json{{"item", "c"}, {"lines", 2}}});
    const std::string after = q.args.at(1).get<std::string>();
    const std::string item = after.empty() ? "a" : after == "a" ? "b" : after == "b" ? "c" : "";
    if (item == failingItem)
        throw ApiException(504, QStringLiteral("query_timeout"), QStringLiteral("The query took too long."));
    if (item.empty() || q.sql.contains(QLatin1String(") > (")))
        return Json::array();
    return Json::array({row(item.c_str(), 1), row(item.c_str(), 2)});
}

StockMovementPages::Statement statement()
{
    return {QStringLiteral("SELECT vba.stock_item_guid AS item_guid"), QStringLiteral("item_guid"),
            QStringLiteral("page_date"),
            QStringLiteral(
                " FROM vouchers v JOIN voucher_batch_allocations vba ON 1 = 1 WHERE v.company_guid = ?"),
            Json::array({"company"})};
}

} // namespace

TEST(StockMovementPages, EveryItemIsHandedOverOnceInOrder)
{
    RecordingReadQuery reads([](const RecordedQuery &q) { return answer(q, "none"); });
    StockMovementPages pages(reads.seam(), 2);
    std::vector<std::string> items;
    std::vector<std::string> lines; // each line's item, as handed over
    zuvo::waitFor(pages.read(
        QStringLiteral("company"), statement(),
        [&](const StockReplyRows::Row &row) {
            lines.push_back(stock_rows::requiredText(row, "item_guid").toStdString());
        },
        [&](const QString &item) { items.push_back(item.toStdString()); }));
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "a", "b", "b", "c", "c"}));
}

TEST(StockMovementPages, AFailedRangeEndsTheReadWithItsFailure)
{
    RecordingReadQuery reads([](const RecordedQuery &q) { return answer(q, "b"); });
    StockMovementPages pages(reads.seam(), 2);
    std::vector<std::string> items;
    try {
        zuvo::waitFor(pages.read(
            QStringLiteral("company"), statement(), [](const StockReplyRows::Row &) {},
            [&](const QString &item) { items.push_back(item.toStdString()); }));
        ADD_FAILURE() << "the read succeeded";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.code(), QStringLiteral("query_timeout"));
    }
    EXPECT_EQ(items, std::vector<std::string>{"a"});
}

} // namespace zuvo::test
