// The reconciliation's story lines read apart, the day before a window, and the balance sheet's
// group drill.
#include "rav_oze/openability/rav_oze_reco_lines.h"

#include <gtest/gtest.h>

namespace zuvo::test {

TEST(RecoStoryCardsTest, ALineSplitsIntoOperatorTitleRemarkAndAmount)
{
    // A trailing bracket in the value becomes the remark, and so does a date after the label's
    // comma. A date alone reads "on 01-Apr-2025"; with a bracket the two are joined as
    // "01-Apr-2025 · Dr". An operator counts only when a space follows it and, for minus, only as
    // the "−" sign, so "- Sales" and "−Sales" stay whole titles. A value that is nothing but a
    // bracket is left untouched, as the amount would otherwise be empty.
    const struct
    {
        QString label;
        QString value;
        // The expected card is filled by position: operator, title, remark, amount, result,
        // warning. Rows that leave out the last two expect false, so reordering the card's fields
        // would break this table.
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
        // The trace names the failing row, since all rows share the same expectations.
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
    // Text that is not eight digits comes back unchanged, whether dashed, empty or holding
    // letters. The month is not checked against 12: "20241301" steps from the first of month 13 to
    // the last day of month 12.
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
    // The start date, value basis and party are set here only to show that the drill drops them.
    AskZuvoDecoded bs;
    bs.builtin.reportKey = "balance_sheet";
    bs.builtin.fromDate = QString("20240401");
    bs.builtin.valueBasis = "taxable";
    bs.binds = {{"_bs_view", "group"}, {"party", "Mehta"}};
    std::vector<std::pair<QString, AskZuvoDecoded>> opened;
    // The date passed last becomes the end date of the opened question.
    const auto tap = RavOzeRecoLines::groupTapHandler(
        bs, [&](const QString &t, const AskZuvoDecoded &d) { opened.emplace_back(t, d); }, "20250331");
    ASSERT_TRUE(tap);
    tap("Current Assets");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "Current Assets · ledger-wise");
    // The binds are replaced, not merged. A leftover party would narrow the group to one ledger's
    // figures, so comparing the whole object catches any extra key.
    EXPECT_EQ(opened[0].second.binds, (Json{{"_bs_view", "ledger"}, {"_bs_group_filter", "Current Assets"}}));
    EXPECT_EQ(opened[0].second.builtin.reportKey, "balance_sheet");
    EXPECT_FALSE(opened[0].second.builtin.fromDate.has_value());
    EXPECT_EQ(opened[0].second.builtin.toDate, "20250331");
    EXPECT_EQ(opened[0].second.builtin.valueBasis, "");

    // Any report key other than the balance sheet's, such as this one, is expected to give an
    // empty handler, which callers can test before offering a tap.
    AskZuvoDecoded pl;
    pl.builtin.reportKey = "pl_movement";
    EXPECT_FALSE(RavOzeRecoLines::groupTapHandler(
        pl, [](const QString &, const AskZuvoDecoded &) {}, "20250331"));
}

namespace reco_story_cards_test {

// Records what the taps open, in tap order, with questions and ledger requests kept apart. Nothing
// is cleared between taps, so the indexes in the test depend on the order of its calls.
struct Opened
{
    std::vector<std::pair<QString, AskZuvoDecoded>> answers;
    std::vector<QVariantMap> ledgers;

    void tap(const std::map<QString, RecoDrill> &drills, const QString &label, const AskZuvoDecoded &decoded)
    {
        const RavOzeCtx ctx{"co-1", "Navrang Traders", "20240401", "20250115", "20250115"};
        const auto tap = RavOzeRecoLines::recoLineTap(
            ctx, decoded, drills, label,
            [this](const QString &t, const AskZuvoDecoded &d) { answers.emplace_back(t, d); },
            [this](const QVariantMap &request) { ledgers.push_back(request); });
        // A line with no drill leaves both lists as they were, which is how the test sees that
        // nothing opened.
        if (tap)
            tap();
    }
};

// Of these binds only the side should survive a drill. The rule, days and analysis would filter or
// reshape the answer, and "Old" must give way to the drill's own party.
AskZuvoDecoded receivablesQuestion()
{
    AskZuvoDecoded d;
    d.builtin.reportKey = "party_ageing_outstanding";
    d.builtin.title = "Who owes me";
    d.binds = {{"_ageing_side", "receivables"},
               {"_ageing_rule", "over"},
               {"_ageing_days", 90},
               {"_c4x_analysis", "pareto"},
               {"party", "Old"}};
    return d;
}

} // namespace reco_story_cards_test

using namespace reco_story_cards_test;

TEST(RecoStoryCardsTest, EachDrillKindOpensItsLedgerWindowOrPartyQuestion)
{
    // Drills are looked up by the line's full label, operator and date included. The kind picks
    // the route: the two ledger kinds make ledger requests, "on_account" and "vouchers" ask a
    // question, and "journal" stands for a kind with no route.
    const std::map<QString, RecoDrill> drills{
        {"Opening, 01-Apr-2024", {"ledger_till", "Mehta", "20240401", "20250115", {}, "Opening"}},
        {"Opening, no window", {"ledger_till", "Mehta", "", "20250115", {}, "Opening"}},
        {"= Closing", {"ledger_window", "Mehta", "20240401", "20250115", {}, "Full account"}},
        {"− Received, but not set against any bill",
         {"on_account", "Mehta", "20240401", "20250115", {}, "Unmatched receipts"}},
        {"− Sales", {"vouchers", "Mehta", "", "20250115", {"Sales", "Credit Note"}, "Sales"}},
        {"Odd", {"journal", "Mehta", "", "", {}, "Odd"}},
    };
    Opened o;
    o.tap(drills, "Opening, 01-Apr-2024", receivablesQuestion());
    o.tap(drills, "Opening, no window", receivablesQuestion());
    o.tap(drills, "= Closing", receivablesQuestion());
    ASSERT_EQ(o.ledgers.size(), 3u);
    EXPECT_EQ(o.ledgers[0]["name"], "Mehta");
    // An opening balance is everything before the window, so the ledger runs from a fixed early
    // date to the day before the start: 20240401 gives 20240331.
    EXPECT_EQ(o.ledgers[0]["fromDate"], "19000101");
    EXPECT_EQ(o.ledgers[0]["toDate"], "20240331");
    EXPECT_EQ(o.ledgers[1]["toDate"], ""); // an empty window start hands on an empty end
    // The closing line keeps the window's own dates, with no step back.
    EXPECT_EQ(o.ledgers[2]["fromDate"], "20240401");
    EXPECT_EQ(o.ledgers[2]["toDate"], "20250115");

    o.tap(drills, "− Received, but not set against any bill", receivablesQuestion());
    o.tap(drills, "− Sales", receivablesQuestion());
    o.tap(drills, "Odd", receivablesQuestion());
    o.tap(drills, "No such line", receivablesQuestion());
    // Four taps but two answers: the unrouted kind and the unknown label must add nothing.
    ASSERT_EQ(o.answers.size(), 2u);
    // These names refer into the recorded list, so a further tap could move its storage and leave
    // them dangling. The label is lowercased in the opened title but keeps its capitals in the
    // question's own title.
    const auto &[onAccountTitle, onAccount] = o.answers[0];
    EXPECT_EQ(onAccountTitle, "Mehta · unmatched receipts");
    EXPECT_EQ(onAccount.builtin.title, "Mehta · Unmatched receipts");
    EXPECT_EQ(onAccount.builtin.reportKey, "party_ageing_outstanding");
    EXPECT_EQ(onAccount.builtin.entityKey, "party");
    EXPECT_EQ(onAccount.builtin.fromDate, "20240401");
    EXPECT_EQ(onAccount.builtin.toDate, "20250115");
    EXPECT_EQ(onAccount.binds,
              (Json{{"_ageing_side", "receivables"}, {"party", "Mehta"}, {"_ageing_detail", "on_account"}}));

    const auto &[vouchersTitle, vouchers] = o.answers[1];
    EXPECT_EQ(vouchersTitle, "Mehta · Sales vouchers");
    // The drill's empty start date must arrive as no date at all, not as an empty string.
    EXPECT_FALSE(vouchers.builtin.fromDate.has_value());
    EXPECT_EQ(vouchers.binds["_ageing_detail"], "vouchers");
    EXPECT_EQ(vouchers.binds["_ageing_vt_roots"], (Json::array({"Sales", "Credit Note"})));
    EXPECT_EQ(vouchers.binds["_ageing_vt_label"], "Sales");
    EXPECT_FALSE(vouchers.binds.contains("_c4x_analysis"));
}

} // namespace zuvo::test
