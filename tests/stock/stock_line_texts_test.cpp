// The pass's shared line texts: a text is its bytes' own however many came before it, past the
// cache's bound too, and a column gives its last text back only for the same bytes.
#include "reports/stock/stock_line_texts.h"

#include <gtest/gtest.h>

namespace zuvo::test {

TEST(StockLineTexts, EveryTextIsItsOwnBytesPastTheBoundToo)
{
    StockLineTexts texts;
    const int many = 70000; // past the bound of texts kept
    for (int i = 0; i < many; ++i) {
        const std::string bytes = "godown " + std::to_string(i);
        ASSERT_EQ(texts.text(bytes), QString::fromStdString(bytes));
    }
    // One kept and one past the bound, asked for in turn: neither changes the other.
    const QString first = texts.text("godown 0");
    const QString late = texts.text("godown 69999");
    EXPECT_EQ(texts.text("godown 1"), QStringLiteral("godown 1"));
    EXPECT_EQ(first, QStringLiteral("godown 0"));
    EXPECT_EQ(late, QStringLiteral("godown 69999"));
    EXPECT_EQ(texts.text("गोदाम"), QStringLiteral("गोदाम"));
    EXPECT_EQ(texts.text(std::string_view("a\0b", 3)), QString::fromUtf8("a\0b", 3));
}

TEST(StockLineTexts, AColumnGivesItsLastTextOnlyForTheSameBytes)
{
    StockLineTexts texts;
    using Column = StockLineTexts::Column;
    EXPECT_EQ(texts.text(Column::voucherGuid, "v-1"), QStringLiteral("v-1"));
    EXPECT_EQ(texts.text(Column::voucherNumber, "v-1"), QStringLiteral("v-1"));
    EXPECT_EQ(texts.text(Column::voucherGuid, "v-1"), QStringLiteral("v-1"));
    EXPECT_EQ(texts.text(Column::voucherGuid, "v-10"), QStringLiteral("v-10"));
    EXPECT_EQ(texts.text(Column::voucherGuid, ""), QString());
    EXPECT_EQ(texts.text(Column::voucherNumber, "S/1"), QStringLiteral("S/1"));
    EXPECT_EQ(texts.text(Column::godown, "Store"), QStringLiteral("Store"));
    EXPECT_EQ(texts.text(Column::godown, "Store "), QStringLiteral("Store "));
    EXPECT_EQ(texts.text(Column::voucherType, "Store"), QStringLiteral("Store"));
    EXPECT_EQ(texts.text(Column::godown, "Store"), QStringLiteral("Store"));
    int parsed = 0;
    auto parse = [&parsed](const QString &s) {
        ++parsed;
        return s.toDouble();
    };
    EXPECT_EQ(texts.number("2.5", parse), 2.5);
    EXPECT_EQ(texts.number("2.5", parse), 2.5);
    EXPECT_EQ(texts.number("2.50", parse), 2.5);
    EXPECT_EQ(parsed, 2);
}

} // namespace zuvo::test
