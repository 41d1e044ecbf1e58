// The ageing narrative: the engine's steps, materiality, priorities and the rules' thresholds.

#include "composer_fixture.h"
#include "rav_oze/composer/narrative.h"

#include <functional>

namespace zuvo::composer_test {
namespace {

// Starts from a default-made sheet and lets the lambda set only the facts under test, so whatever
// a test does not mention is at its default.
NarrativeFactSheet sheet(const std::function<void(NarrativeFactSheet &)> &fill)
{
    NarrativeFactSheet s;
    fill(s);
    return s;
}

// Turns "no rule" into the text "none", so a failed comparison prints rule ids and not pointer
// values.
QString firing(const NarrativeDetector *rule)
{
    return rule ? rule->id : QStringLiteral("none");
}

TEST(NarrativeTest, SmallTotalSaysOnlyThatItIsSmall)
{
    // All of the money is overdue, which would otherwise call for a due-status line, yet the small
    // total silences everything but its own sentence. The caveat about credit periods is still
    // given, since 3 of 3 bills lack one.
    const NarrativeResult r = composeNarrative(sheet([](auto &s) {
        s.total = 24999;
        s.bills = 3;
        s.due.overdue = 24999;
        s.gaps.noTermsBills = 3;
    }));
    EXPECT_EQ(r.lines, QStringList{S("Just ₹24,999 pending across 3 bills · too small to need attention.")});
    EXPECT_FALSE(r.generic);
    ASSERT_EQ(r.caveats.size(), 1);
    EXPECT_TRUE(r.caveats[0].startsWith(S("3 bills have no credit period set in Tally")));
}

TEST(NarrativeTest, NothingPendingSaysNothing)
{
    // Both a bill and a real amount are needed. The first sheet has 50,000 but no bills; the
    // second has two bills but less than half a paisa. Each must equal a default-made result, so
    // no caveat or generic line may slip in either.
    EXPECT_EQ(composeNarrative(sheet([](auto &s) { s.total = 50000; })), NarrativeResult{});
    EXPECT_EQ(composeNarrative(sheet([](auto &s) {
                  s.bills = 2;
                  s.total = 0.004;
              })),
              NarrativeResult{});
}

TEST(NarrativeTest, OneBillNamesItsBillAndStatus)
{
    // Only 1,200 of the 40,000 is marked as due soon, and that is enough to give the single bill
    // its status. No party is set, so the line falls back to "this party".
    const NarrativeResult r = composeNarrative(sheet([](auto &s) {
        s.total = 40000;
        s.bills = 1;
        s.due.dueSoon = 1200;
        s.bill.oldestBillNo = QStringLiteral("S-12");
    }));
    EXPECT_EQ(r.lines, QStringList{S("One bill pending: S-12 on this party, ₹40,000, due soon.")});
}

TEST(NarrativeTest, SpotlightSubjectMustBeMaterial)
{
    // Only the amount of the oldest bill varies; its age stays at 200 days, past the 180 checked
    // further down. Any difference between two such sheets is therefore due to materiality alone.
    const auto ancient = [](double amount) {
        return sheet([amount](auto &s) {
            s.total = 3000000;
            s.bills = 20;
            s.bill.oldestDays = 200;
            s.bill.oldestBillNo = QStringLiteral("S-1");
            s.bill.oldestBillAmount = amount;
            s.bill.billParty = QStringLiteral("Asha");
        });
    };
    // Against a total of 30,00,000 a bill of 40,000 is about 1.3% and stays silent, while 60,000
    // is 2% and speaks. The cut lies somewhere between the two; this pair does not pin it exactly.
    EXPECT_EQ(firing(_topSpotlight(ancient(40000), false)), QStringLiteral("none"));
    EXPECT_EQ(firing(_topSpotlight(ancient(60000), false)), QStringLiteral("BILL_SPOT_ANCIENT"));
    EXPECT_TRUE(composeNarrative(ancient(60000))
                    .lines.contains(
                        S("The oldest bill on this list is 200 days past due · S-1 on Asha, ₹60,000. Bills "
                          "that old rarely clear on their own; it needs a direct conversation.")));
}

TEST(NarrativeTest, SpotlightPriorityDecidesBetweenFiringRules)
{
    NarrativeFactSheet s = sheet([](auto &s) {
        s.total = 1000000;
        s.bills = 10;
        s.partyList = true;
        s.bill.oldestDays = 400;
        s.bill.oldestBillAmount = 100000;
        // Each rollup is name, amount, days of the oldest bill. Bharat is the smaller party but
        // holds the 400-day balance, which is what gives the list rule its subject.
        s.partyRollups = {{S("Asha"), 600000, 30}, {S("Bharat"), 400000, 400}};
    });
    EXPECT_EQ(firing(_topSpotlight(s, false)), QStringLiteral("LIST_ANCIENT_TOP"));
    // The rest of the sheet stays as it was, so the list rule still has its facts. At exactly
    // 1,000 unmatched it keeps the spotlight; at 1,000.5 the receipts rule fires and outranks it.
    s.gaps.unmatched = 1000;
    EXPECT_EQ(firing(_topSpotlight(s, false)), QStringLiteral("LIST_ANCIENT_TOP"));
    s.gaps.unmatched = 1000.5;
    EXPECT_EQ(firing(_topSpotlight(s, false)), QStringLiteral("BILL_SPOT_RECEIPTS_NOT_MATCHED"));
}

TEST(NarrativeTest, NothingLateSkipsTheDueSoonSpotlight)
{
    // Nothing is overdue and 50,000 falls due soon. The due-status line already names that amount,
    // so the spotlight must not repeat it.
    const NarrativeFactSheet s = sheet([](auto &s) {
        s.total = 200000;
        s.bills = 4;
        s.due.dueSoon = 50000;
        s.due.dueSoonBills = 2;
    });
    EXPECT_EQ(firing(_firstFiring(NAxis::dueStatus, s)), QStringLiteral("BILL_DUE_NOTHING_LATE"));
    // With true passed, the due-soon spotlight is held back and no other rule has anything to say,
    // which leaves the single line below.
    EXPECT_EQ(firing(_topSpotlight(s, true)), QStringLiteral("none"));
    EXPECT_EQ(composeNarrative(s).lines,
              QStringList{S("₹2.00 L is pending across 4 bills · and none of it is late. "
                            "₹50,000 of it falls due in the next 7 days.")});
}

TEST(NarrativeTest, OldestBillAmongTheTwoNamedDropsTheConcentrationLine)
{
    // S-1 and S-2 together make 3,50,000 of 5,00,000, or 70%, so a line naming the top two would
    // be possible. The oldest bill is S-2, one of those two, and the spotlight already speaks of
    // it, so the concentration line gives way.
    const NarrativeFactSheet s = sheet([](auto &s) {
        s.singleParty = true;
        s.party = QStringLiteral("Asha");
        s.total = 500000;
        s.bills = 5;
        s.due.overdue = 500000;
        s.bill.oldestDays = 300;
        s.bill.oldestBillNo = QStringLiteral("S-2");
        s.bill.oldestBillAmount = 150000;
        s.topOverdue = {{S("S-1"), 200000}, {S("S-2"), 150000}, {S("S-3"), 50000}};
    });
    const NarrativeResult r = composeNarrative(s);
    // The count is the real check: a third line would mean the concentration sentence came back.
    // It also guards the two lookups below.
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_TRUE(r.lines[0].startsWith(S("Every pending bill has crossed its due date")));
    EXPECT_TRUE(r.lines[1].startsWith(S("The oldest bill on this list is 300 days past due · S-2 on Asha")));
}

TEST(NarrativeTest, NoRuleFiringGivesTheGenericFallback)
{
    // Three equal parties of 1,00,000 with bills only 10 days old give no name, age or due date to
    // remark on, so the fallback sentence is used and generic is set. parties is a fact of its
    // own, set beside the rollups. With no bill party given, the text says "a party".
    const NarrativeResult r = composeNarrative(sheet([](auto &s) {
        s.partyList = true;
        s.total = 300000;
        s.bills = 6;
        s.parties = 3;
        s.bill.largestBillNo = QStringLiteral("S-9");
        s.bill.largestBillAmount = 90000;
        s.partyRollups = {{S("A"), 100000, 10}, {S("B"), 100000, 10}, {S("C"), 100000, 10}};
    }));
    EXPECT_TRUE(r.generic);
    EXPECT_EQ(r.lines,
              QStringList{S("₹3.00 L pending across 6 bills from 3 parties; the largest is S-9 on a party at "
                            "₹90,000.")});
}

TEST(NarrativeTest, ResidueFillsAThirdLineOnly)
{
    // Big holds 90% of the total and is 200 days old, which supplies the first two lines. T1 and
    // T2 are the tiny old ones, 500 + 800 = 1,300. Mid is fresh and far from tiny, and brings the
    // four balances to exactly 1,00,00,000.
    NarrativeFactSheet s = sheet([](auto &s) {
        s.partyList = true;
        s.total = 10000000;
        s.bills = 12;
        s.partyRollups = {
            {S("Big"), 9000000, 200}, {S("T1"), 500, 120}, {S("T2"), 800, 95}, {S("Mid"), 998700, 10}};
    });
    const NarrativeResult r = composeNarrative(s);
    // The residue sentence must come last, after the concentration and age lines, and never in
    // place of one.
    ASSERT_EQ(r.lines.size(), 3);
    EXPECT_TRUE(r.lines[0].startsWith(S("Most of it is one name: Big")));
    EXPECT_TRUE(r.lines[1].startsWith(S("Big's oldest has waited 200 days")));
    EXPECT_TRUE(r.lines[2].startsWith(
        S("Separately, 2 balances are tiny and old · ₹1,300 in all, each under ₹10,000.")));
}

TEST(NarrativeTest, CaveatsComeInTableOrderUpToTwo)
{
    // Both caveats have their facts: 1 of 4 bills has no credit period, and 1,00,000 of the
    // 4,00,000 is past the limit. The second needs receivables to be false, as it speaks of what
    // the user owes.
    const NarrativeFactSheet s = sheet([](auto &s) {
        s.receivables = false;
        s.total = 400000;
        s.bills = 4;
        s.gaps.noTermsBills = 1;
        s.gaps.msmeAmount = 100000;
    });
    const QStringList caveats = _caveats(s);
    ASSERT_EQ(caveats.size(), 2);
    EXPECT_TRUE(caveats[0].startsWith(S("1 bills have no credit period set in Tally")));
    EXPECT_TRUE(caveats[1].startsWith(S("₹1.00 L of what you owe has crossed 45 days.")));
}

TEST(NarrativeTest, RenderByIdNeedsTheRuleAndItsFact)
{
    // Half a paisa is the floor: 0.006 speaks, 0.005 does not. The id must match exactly, so the
    // lower-case spelling and a null id both give no text.
    const NarrativeFactSheet within = sheet([](auto &s) {
        s.withinList = true;
        s.withinDueSoon = 0.006;
    });
    EXPECT_TRUE(renderC4eNarrative(QStringLiteral("WITHIN_DUE_SOON"), within));
    EXPECT_FALSE(renderC4eNarrative(QStringLiteral("within_due_soon"), within));
    EXPECT_FALSE(renderC4eNarrative(QString(), within));
    NarrativeFactSheet tiny = within;
    tiny.withinDueSoon = 0.005;
    EXPECT_FALSE(renderC4eNarrative(QStringLiteral("WITHIN_DUE_SOON"), tiny));
    // Half of 3,00,000 is 1,50,000, which covers the queue of 1,20,000, so the sentence's claim
    // holds for these numbers.
    EXPECT_EQ(
        renderC4eNarrative(QStringLiteral("POSITION_90_COVERS_QUEUE"), sheet([](auto &s) {
                               s.position = true;
                               s.over90Receivable = 300000;
                               s.payQueue = 120000;
                           })),
        S("₹3.00 L of \"owed to you\" is past 90 days · even half of it covers this week's entire payment "
          "queue (₹1.20 L)."));
}

// Rule thresholds: whether the named rule speaks for a sheet.
struct ThresholdCase
{
    const char *name;
    const char *id;
    std::function<void(NarrativeFactSheet &)> fill;
    bool fires;
};

class NarrativeThresholdTest : public ::testing::TestWithParam<ThresholdCase>
{
};

TEST_P(NarrativeThresholdTest, SpeaksOnlyPastItsThreshold)
{
    // The rule is asked for by id, so the ranking between rules plays no part: a case fails only
    // over the named rule's own conditions.
    EXPECT_EQ(renderC4eNarrative(QLatin1String(GetParam().id), sheet(GetParam().fill)).has_value(),
              GetParam().fires);
}

// notDue is passed apart from the share and need not add up to the total. That lets a case keep
// 60% overdue and take away only the not-due part. The inner lambda captures by value because it
// is stored and run long after this call has returned.
const auto overdueShare = [](double share, double notDue) {
    return [=](NarrativeFactSheet &s) {
        s.total = 100000;
        s.bills = 10;
        s.due.overdue = share * 100000;
        s.due.notDue = notDue;
    };
};

// Sets the count of overdue bills, not the count of all bills, along with the largest amount among
// them.
const auto smallBills = [](qint64 n, double largest) {
    return [=](NarrativeFactSheet &s) {
        s.due.overdueBills = n;
        s.bill.largestBillAmount = largest;
    };
};

// Makes n parties named "0", "1" and so on, all with the same amount and zero days, so no one
// party stands out by size or age.
const auto manyParties = [](int n, double each, bool dueSoon) {
    return [=](NarrativeFactSheet &s) {
        s.partyList = true;
        s.dueSoonList = dueSoon;
        for (int i = 0; i < n; ++i)
            s.partyRollups.push_back({QString::number(i), each, 0});
    };
};

// Most cases come in pairs that differ in one fact and stand on either side of a limit: 10%
// overdue still counts as mostly on time and 11% does not; eight bills count as small at 49,999
// and not at 50,000. Changing a limit in the rules means changing its pair here.
INSTANTIATE_TEST_SUITE_P(
    NarrativeTest, NarrativeThresholdTest,
    ::testing::Values(
        ThresholdCase{"MostlyOnTimeAtTenPercent", "BILL_DUE_MOSTLY_ONTIME", overdueShare(0.1, 90000), true},
        ThresholdCase{"MostlyOnTimeAboveTenPercent", "BILL_DUE_MOSTLY_ONTIME", overdueShare(0.11, 89000),
                      false},
        ThresholdCase{"OverdueHeavyAtSixty", "BILL_DUE_OVERDUE_HEAVY", overdueShare(0.6, 40000), true},
        ThresholdCase{"OverdueHeavyNeedsSomethingNotDue", "BILL_DUE_OVERDUE_HEAVY", overdueShare(0.6, 0),
                      false},
        ThresholdCase{"AllOverdueWhenNothingNotDue", "BILL_DUE_ALL_OVERDUE", overdueShare(0.6, 0), true},
        ThresholdCase{"AncientAt179", "BILL_SPOT_ANCIENT",
                      [](auto &s) {
                          // Age is the only difference from the next case: 179 days is silent, 180
                          // speaks.
                          s.singleParty = true;
                          s.bill.oldestDays = 179;
                          s.bill.oldestBillAmount = 80000;
                      },
                      false},
        ThresholdCase{"AncientAt180", "BILL_SPOT_ANCIENT",
                      [](auto &s) {
                          s.singleParty = true;
                          s.bill.oldestDays = 180;
                          s.bill.oldestBillAmount = 80000;
                      },
                      true},
        ThresholdCase{"SevenSmallBills", "BILL_SPOT_MANY_SMALL", smallBills(7, 1000), false},
        ThresholdCase{"EightSmallBills", "BILL_SPOT_MANY_SMALL", smallBills(8, 49999), true},
        ThresholdCase{"EightBillsOneBig", "BILL_SPOT_MANY_SMALL", smallBills(8, 50000), false},
        ThresholdCase{"RepeatNeedsFour", "BILL_SPOT_REPEAT", [](auto &s) { s.gaps.repeatBills = 3; }, false},
        ThresholdCase{"RepeatAtFour", "BILL_SPOT_REPEAT", [](auto &s) { s.gaps.repeatBills = 4; }, true},
        ThresholdCase{"ManySmallParties", "LIST_MANY_SMALL", manyParties(8, 49000, false), true},
        ThresholdCase{"ManySmallPartiesDueSoon", "LIST_MANY_SMALL", manyParties(8, 49000, true), false},
        ThresholdCase{"UnmatchedAtThousand", "BILL_SPOT_RECEIPTS_NOT_MATCHED",
                      [](auto &s) { s.gaps.unmatched = 1000; }, false},
        ThresholdCase{"OneTinyResidue", "LIST_TINY_RESIDUE",
                      [](auto &s) {
                          // Both balances are tiny, but at 80 days B is not old enough to count.
                          // That leaves one, and the rule needs more than one.
                          s.partyList = true;
                          s.total = 10000000;
                          s.partyRollups = {{S("A"), 500, 100}, {S("B"), 500, 80}};
                      },
                      false},
        ThresholdCase{"NoDuePeriodAtAQuarter", "CAVEAT_NO_DUE_PERIOD",
                      [](auto &s) {
                          // One bill in four is exactly a quarter, and the limit itself counts.
                          s.bills = 4;
                          s.gaps.noTermsBills = 1;
                      },
                      true},
        ThresholdCase{"MsmeNotForReceivables", "CAVEAT_MSME_45D",
                      [](auto &s) {
                          // The whole total is past the limit, yet the caveat stays silent because
                          // the sheet keeps its default side, receivables; the next test sets that
                          // flag to false to make it speak.
                          s.total = 100;
                          s.gaps.msmeAmount = 100;
                      },
                      false}),
    [](const auto &info) { return info.param.name; });

TEST(NarrativeTest, MsmeCaveatSaysFortyFiveDaysWhenNoThresholdIsSet)
{
    const auto text = renderC4eNarrative(QStringLiteral("CAVEAT_MSME_45D"), sheet([](auto &s) {
                                             s.receivables = false;
                                             s.total = 100000;
                                             s.gaps.msmeAmount = 30000;
                                         }));
    // The text is an optional and is dereferenced on the next line, so the test must stop here
    // when the rule gave none.
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->startsWith(S("₹30,000 of what you owe has crossed 45 days.")));
}

TEST(NarrativeTest, RulesStandInTheirFixedOrder)
{
    // Pins both the set and the order of the rules, so adding, removing or moving one fails here
    // until the list is updated. The two caveats stand last, in the order in which _caveats
    // returns them above.
    QStringList ids;
    for (const NarrativeDetector &rule : narrativeRules())
        ids << rule.id;
    EXPECT_EQ(ids, (QStringList{"BILL_DUE_NOTHING_LATE",
                                "BILL_DUE_ALL_OVERDUE",
                                "BILL_DUE_OVERDUE_HEAVY",
                                "BILL_DUE_MOSTLY_ONTIME",
                                "AGE_PROFILE_ALL_FRESH",
                                "AGE_PROFILE_MOSTLY_FRESH",
                                "AGE_PROFILE_APPROACHING_90",
                                "AGE_PROFILE_NEARLY_ALL_OLD",
                                "AGE_PROFILE_OLD_HEAVY",
                                "BILL_SINGLEPARTY_STILL_BUYING",
                                "BILL_SINGLEPARTY_ONE_CALL",
                                "BILL_SINGLEPARTY_APPROACHING_90",
                                "BILL_SINGLEPARTY_CLEAN",
                                "BILL_CONC_SPREAD",
                                "LIST_CONC_ONE_NAME",
                                "LIST_MANY_SMALL",
                                "BILL_SPOT_RECEIPTS_NOT_MATCHED",
                                "BILL_SPOT_ANCIENT",
                                "LIST_ANCIENT_TOP",
                                "LIST_TINY_RESIDUE",
                                "BILL_SPOT_REPEAT",
                                "BILL_SPOT_DUE_SOON",
                                "BILL_SPOT_MANY_SMALL",
                                "LIST_DOUBTFUL_DECISION",
                                "TERMS_COVERAGE",
                                "SPOT_ACCOUNT_ALIVE",
                                "SPOT_ACCOUNT_SILENT",
                                "WITHIN_CLEAN",
                                "WITHIN_DUE_SOON",
                                "PARETO_PHONE_NUMBERS",
                                "ONACC_NEVER_NETTED",
                                "POSITION_BANKER",
                                "POSITION_90_COVERS_QUEUE",
                                "CAVEAT_NO_DUE_PERIOD",
                                "CAVEAT_MSME_45D"}));
}

} // namespace
} // namespace zuvo::composer_test
