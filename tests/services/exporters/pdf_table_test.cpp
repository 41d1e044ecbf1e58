// The PDF table carried over pages: its parts share one layout of the rows, which must follow the
// width it is asked at and give the same page breaks as a table measured afresh.
#include "services/exporters/pdf/pdf_table.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Rows of one to a dozen words, so that a narrow width wraps some cells onto several lines.
std::shared_ptr<const PdfTable> ptTable(int rows)
{
    std::vector<PdfTable::Row> body;
    for (int i = 0; i < rows; ++i) {
        QStringList words;
        for (int w = 0; w <= i % 12; ++w)
            words << QStringLiteral("word%1").arg(w);
        body.push_back({{QString::number(i), words.join(QLatin1Char(' ')), QStringLiteral("Rs 1,234.50")}});
    }
    PdfTable::Style style;
    style.body.size = 8;
    return std::make_shared<PdfTable>(
        std::vector<PdfTable::Column>{{40, 0}, {-1, 2}, {-1, 1}},
        QStringList{QStringLiteral("No"), QStringLiteral("Text"), QStringLiteral("Amount")}, std::move(body),
        style);
}

// The rows of each part when the table is carried over pages of `page` points; `between` is asked
// of every rest before it is split, as the document asks for its height.
std::vector<size_t> ptPages(const std::shared_ptr<const PdfTable> &table, double width, double page,
                            double between)
{
    std::vector<size_t> parts;
    PdfBlockPtr rest = table;
    while (rest) {
        rest->height(between);
        auto [head, tail] = rest->split(width, page);
        if (!head)
            break;
        EXPECT_LE(head->height(width), page + 1e-6);
        parts.push_back(static_cast<const PdfTable &>(*head).rowCount());
        rest = tail;
    }
    return parts;
}

} // namespace

TEST(PdfTableLayout, FollowsTheWidthItIsAskedAt)
{
    const auto table = ptTable(60);
    const double wide = table->height(500);
    const double narrow = table->height(150);
    EXPECT_GT(narrow, wide); // the long cells wrap
    EXPECT_DOUBLE_EQ(table->height(500), wide);
    EXPECT_DOUBLE_EQ(ptTable(60)->height(150), narrow);
    EXPECT_DOUBLE_EQ(ptTable(60)->height(500), wide);
}

TEST(PdfTableLayout, PartsOverPagesAddUpToTheWholeWhateverWidthIsAskedBetween)
{
    const auto table = ptTable(200);
    const std::vector<size_t> plain = ptPages(table, 150, 300, 150);
    ASSERT_GT(plain.size(), 5u);
    size_t rows = 0;
    for (const size_t n : plain)
        rows += n;
    EXPECT_EQ(rows, 200u);
    EXPECT_EQ(ptPages(table, 150, 300, 500), plain);
    EXPECT_EQ(ptPages(ptTable(200), 150, 300, 150), plain);

    // The parts' rows make up the whole: the header is counted once per part.
    const auto [head, rest] = table->split(150, 300);
    ASSERT_TRUE(head && rest);
    const double header = ptTable(0)->height(150);
    EXPECT_NEAR(head->height(150) + rest->height(150) - header, table->height(150), 1e-6);
}
