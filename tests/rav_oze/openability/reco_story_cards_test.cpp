// The reconciliation's story lines read apart, the day before a window, and the balance sheet's
// group drill.
#include "rav_oze/openability/rav_oze_reco_lines.h"

#include <gtest/gtest.h>

namespace zuvo::test {

TEST(RecoStoryCardsTest, ALineSplitsIntoOperatorTitleRemarkAndAmount)
{
    const struct
    {
        QString label;
        QString value;
        RavOzeRecoCard card;
    } cases[] = {
        {"Opening balance", "12,000 (they owed you)", {"", "Opening balance", "they owed you", "12,000"}},
        {"Opening, 01-Apr-2025", "₹5,000", {"", "Opening", "on 01-Apr-2025", "₹5,000"}},
        {"Opening, 01-Apr-2025", "₹5,000 (Dr)", {"", "Opening", "01-Apr-2025 · Dr", "₹5,000"}},
        {"− Sales", "₹1,000", {"−", "Sales", "", "₹1,000"}},
        {"+ Receipts", "₹400", {"+", "Receipts", "", "₹400"}},
        {"- Sales", "₹1,000", {"", "- Sales", "", "₹1,000"}},
        {"−Sales", "₹1,000", {"", "−Sales", "", "₹1,000"}},
        {"= Closing", "₹7,000", {"=", "Closing", "", "₹7,000", true}},
        {"Note", " (not split)", {"", "Note", "", " (not split)"}},
        {"Bills does not tie · needs a data check",
         "",
         {"", "Bills does not tie · needs a data check", "", "", false, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.label + " | " + c.value).toStdString());
        const RavOzeRecoCard got = RavOzeRecoLines::card(c.label, c.value);
        EXPECT_EQ(got.op, c.card.op);
        EXPECT_EQ(got.title, c.card.title);
        EXPECT_EQ(got.remark, c.card.remark);
        EXPECT_EQ(got.amount, c.card.amount);
        EXPECT_EQ(got.result, c.card.result);
        EXPECT_EQ(got.warning, c.card.warning);
    }
}

TEST(RecoStoryCardsTest, TheDayBeforeRollsOverMonthsYearsAndLeapDays)
{
    const std::pair<QString, QString> cases[] = {
        {"20240301", "20240229"}, {"20230301", "20230228"},     {"20250101", "20241231"},
        {"20250401", "20250331"}, {"2024-03-01", "2024-03-01"}, {"", ""},
        {"2024ab01", "2024ab01"}, {"20241301", "20241231"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(RavOzeRecoLines::dayBefore(in), out) << in.toStdString();
}

TEST(RecoStoryCardsTest, ABalanceSheetGroupOpensLedgerByLedgerWithOnlyItsTwoBinds)
{
    AskZuvoDecoded bs;
    bs.builtin.reportKey = "balance_sheet";
    bs.builtin.fromDate = QString("20240401");
    bs.builtin.valueBasis = "taxable";
    bs.binds = {{"_bs_view", "group"}, {"party", "Mehta"}};
    std::vector<std::pair<QString, AskZuvoDecoded>> opened;
    const auto tap = RavOzeRecoLines::groupTapHandler(
        bs, [&](const QString &t, const AskZuvoDecoded &d) { opened.emplace_back(t, d); }, "20250331");
    ASSERT_TRUE(tap);
    tap("Current Assets");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "Current Assets · ledger-wise");
    EXPECT_EQ(opened[0].second.binds, (Json{{"_bs_view", "ledger"}, {"_bs_group_filter", "Current Assets"}}));
    EXPECT_EQ(opened[0].second.builtin.reportKey, "balance_sheet");
    EXPECT_FALSE(opened[0].second.builtin.fromDate.has_value());
    EXPECT_EQ(opened[0].second.builtin.toDate, "20250331");
    EXPECT_EQ(opened[0].second.builtin.valueBasis, "");

    AskZuvoDecoded pl;
    pl.builtin.reportKey = "pl_movement";
    EXPECT_FALSE(RavOzeRecoLines::groupTapHandler(
        pl, [](const QString &, const AskZuvoDecoded &) {}, "20250331"));
}

} // namespace zuvo::test
