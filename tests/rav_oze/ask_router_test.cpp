// The question router over the real catalogue: normalising, stemming, phrases, scores and the
// direct / ambiguous / unplaceable decision.

#include "rav_oze/router/ask_router.h"

#include <gtest/gtest.h>

namespace zuvo {
namespace {

// The confidence bounds are inclusive. They are not read for a row with an empty top, which
// expects exact zeros instead.
struct RouteCase
{
    const char *question;
    AskRouteKind kind;
    const char *top; // "" when there is no candidate
    double minConfidence;
    double maxConfidence;
};

class AskRouterRouteTest : public ::testing::TestWithParam<RouteCase>
{
};

// The label of the candidates goes into the failure messages, so a wrong family shows which others
// scored and by how much.
TEST_P(AskRouterRouteTest, DecidesTheFamily)
{
    const RouteCase &c = GetParam();
    const AskRouteDecision d = AskRouter::route(QString::fromUtf8(c.question));
    EXPECT_EQ(d.kind, c.kind) << d.candidatesLabel().toStdString();
    // With no candidate there is nothing to divide or subtract, so confidence and margin are
    // compared with 0.0 exactly, and the return keeps top() from being read.
    if (!*c.top) {
        EXPECT_TRUE(d.candidates.empty());
        EXPECT_EQ(d.confidence, 0.0);
        EXPECT_EQ(d.margin, 0.0);
        return;
    }
    ASSERT_TRUE(d.top());
    EXPECT_EQ(d.top()->capabilityId, c.top) << d.candidatesLabel().toStdString();
    EXPECT_GE(d.confidence, c.minConfidence);
    EXPECT_LE(d.confidence, c.maxConfidence);
    EXPECT_LE(d.candidates.size(), 3u);
}

// The first row pins a score to within 1e-12: one keyword gives 0.55 / 1.88, about 0.293. "who
// owes me money" must reach 1.55 / 2.16, about 0.718. Most other bounds are loose, so that small
// changes of the catalogue do not break them. Blank text, bare punctuation and Devanagari leave no
// usable word and end up unplaceable.
INSTANTIATE_TEST_SUITE_P(
    AskRouterTest, AskRouterRouteTest,
    ::testing::Values(RouteCase{"gst", AskRouteKind::direct, "C20", 0.55 / 1.88 - 1e-12, 0.55 / 1.88 + 1e-12},
                      RouteCase{"who owes me money", AskRouteKind::direct, "C4", 1.55 / 2.16 - 1e-12, 1.0},
                      RouteCase{"what is the total", AskRouteKind::unplaceable, "", 0, 0},
                      RouteCase{"", AskRouteKind::unplaceable, "", 0, 0},
                      RouteCase{"?!... --", AskRouteKind::unplaceable, "", 0, 0},
                      RouteCase{"जीएसटी कितना है", AskRouteKind::unplaceable, "", 0, 0},
                      RouteCase{"P&L!", AskRouteKind::direct, "C10", 0.29, 1.0},
                      RouteCase{"Cash flow this month", AskRouteKind::direct, "C21", 0.5, 1.0},
                      RouteCase{"mera udhaar kisne dena hai", AskRouteKind::direct, "C4", 0.5, 1.0},
                      RouteCase{"salary of staff last year", AskRouteKind::direct, "C12", 0.18, 1.0}));

TEST(AskRouterTest, OwesMoneyScoresThePhraseAndTheKeyword)
{
    const AskRouteDecision d = AskRouter::route("who owes me money");
    ASSERT_GE(d.candidates.size(), 1u);
    // Starts at 1 to skip the winner. Each other family may reach 0.28 / 2.16, about 0.13, which
    // is two words at the 0.14 weight of a word found only in the texts.
    for (size_t i = 1; i < d.candidates.size(); ++i)
        EXPECT_LE(d.candidates[i].score, 0.28 / 2.16 + 1e-12) << d.candidatesLabel().toStdString();
}

TEST(AskRouterTest, FamiliesWithTheWordOnlyInTheirTextsScoreTheVocabularyWeight)
{
    const AskRouteDecision d = AskRouter::route("gst");
    ASSERT_GE(d.candidates.size(), 2u);
    EXPECT_NEAR(d.candidates[1].score, 0.14 / 1.88, 1e-12);
    // The margin is the best score less the second: 0.41 / 1.88, about 0.218, wide enough for the
    // direct decision that the route table expects for the same question.
    EXPECT_NEAR(d.margin, 0.55 / 1.88 - 0.14 / 1.88, 1e-12);
}

// Ties need a fixed order, or the list could change between runs. Numeric order of the ids would
// put C4 first; the order expected here is that of the ids as text.
TEST(AskRouterTest, EqualScoresListC10BeforeC4)
{
    // "cost" is a C10 keyword and "due" a C4 keyword; neither sits in the other's texts.
    const AskRouteDecision d = AskRouter::route("cost due");
    ASSERT_GE(d.candidates.size(), 2u) << d.candidatesLabel().toStdString();
    EXPECT_EQ(d.kind, AskRouteKind::ambiguous);
    EXPECT_EQ(d.candidates[0].capabilityId, "C10");
    EXPECT_EQ(d.candidates[1].capabilityId, "C4");
    // Exact equality is meant: both families earn one keyword over the same divisor, so the
    // doubles come out identical.
    EXPECT_EQ(d.candidates[0].score, d.candidates[1].score);
}

// Doubling the keyword does not double the confidence: the sum goes from 0.55 to 1.10 but the
// divisor from 1.88 to 2.16, so about 0.293 becomes 0.509, not 0.585.
TEST(AskRouterTest, ARepeatedKeywordAddsEachTimeAndGrowsTheDivisor)
{
    const double once = AskRouter::route("gst").confidence;
    const double twice = AskRouter::route("gst gst").confidence;
    EXPECT_NEAR(once, 0.55 / 1.88, 1e-12);
    EXPECT_NEAR(twice, 1.10 / 2.16, 1e-12);
}

struct DecideCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char *name;
    std::vector<double> scores; // C1, C4, C9, C10, in that order of ids
    AskRouteKind kind;
    size_t candidates;
};

class AskRouterDecideTest : public ::testing::TestWithParam<DecideCase>
{
};

TEST_P(AskRouterDecideTest, AppliesTheThresholds)
{
    const DecideCase &c = GetParam();
    // Scores are paired with these ids by position, so a row may hold four scores at most; a fifth
    // would read past the array.
    const char *ids[] = {"C1", "C4", "C9", "C10"};
    std::vector<AskRouteCandidate> scored;
    for (size_t i = 0; i < c.scores.size(); ++i)
        scored.push_back({ids[i], QStringLiteral("title"), c.scores[i]});
    const AskRouteDecision d = AskRouter::_decide(scored);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.candidates.size(), c.candidates);
}

// The bar for a lone candidate lies above 0.17 and no higher than 0.293. A lead of 0.15 is direct
// and one of 0.10 ambiguous; 0.30 - 0.16 comes out slightly under 0.14 in doubles and must count
// as ambiguous too. A direct decision still lists its runner-up, a low one is cut to three, and an
// ambiguous one keeps those near the best: of 0.40, 0.30 and 0.10 the last goes.
INSTANTIATE_TEST_SUITE_P(
    AskRouterTest, AskRouterDecideTest,
    ::testing::Values(
        DecideCase{"SingleAboveTheBar", {0.293}, AskRouteKind::direct, 1},
        DecideCase{"CloseSecond", {0.30, 0.20}, AskRouteKind::ambiguous, 2},
        DecideCase{"ClearSecond", {0.30, 0.15}, AskRouteKind::direct, 2},
        DecideCase{"MarginJustBelowInDoubles", {0.30, 0.16}, AskRouteKind::ambiguous, 2},
        DecideCase{"LowEvenAlone", {0.17}, AskRouteKind::unplaceable, 1},
        DecideCase{"LowKeepsThreeCandidates", {0.10, 0.05, 0.04, 0.03}, AskRouteKind::unplaceable, 3},
        DecideCase{"AmbiguousKeepsOnlyTheClose", {0.40, 0.30, 0.20, 0.35}, AskRouteKind::ambiguous, 3},
        DecideCase{"AmbiguousDropsTheFar", {0.40, 0.30, 0.10}, AskRouteKind::ambiguous, 2}),
    [](const ::testing::TestParamInfo<DecideCase> &info) { return std::string(info.param.name); });

// The input is deliberately unsorted. The margin of 0.05 is 0.40 - 0.35, taken after sorting; the
// first two as given would yield 0.10.
TEST(AskRouterTest, AmbiguousCandidatesAreSortedBestFirst)
{
    const AskRouteDecision d = AskRouter::_decide({{"C1", "a", 0.30}, {"C4", "b", 0.40}, {"C9", "c", 0.35}});
    ASSERT_EQ(d.candidates.size(), 3u);
    EXPECT_EQ(d.candidates[0].capabilityId, "C4");
    EXPECT_EQ(d.candidates[1].capabilityId, "C9");
    EXPECT_NEAR(d.margin, 0.05, 1e-12);
}

struct PhraseCase
{
    const char *tokens;
    const char *phrase;
    bool present;
};

class AskRouterPhraseTest : public ::testing::TestWithParam<PhraseCase>
{
};

TEST_P(AskRouterPhraseTest, AllowsOneStrayTokenInside)
{
    // Skipping empty parts turns "" into an empty list rather than a list of one empty word, which
    // is what the last row needs.
    const QStringList tokens = QString::fromLatin1(GetParam().tokens).split(' ', Qt::SkipEmptyParts);
    const QStringList phrase = QString::fromLatin1(GetParam().phrase).split(' ', Qt::SkipEmptyParts);
    EXPECT_EQ(_FamilyIndex::_hasPhrase(tokens, phrase), GetParam().present);
}

// Order matters and one foreign token may sit inside: "cash in flow" matches, "cash in and out
// flow" has three and does not. In "the cash cash flow" the repeated word must not spoil the
// match. The phrase "who ow me" is written in stems, since the tokens compared with it are
// stemmed. An empty phrase matches nothing.
INSTANTIATE_TEST_SUITE_P(AskRouterTest, AskRouterPhraseTest,
                         ::testing::Values(PhraseCase{"cash flow", "cash flow", true},
                                           PhraseCase{"cash in flow", "cash flow", true},
                                           PhraseCase{"cash in and out flow", "cash flow", false},
                                           PhraseCase{"flow cash", "cash flow", false},
                                           PhraseCase{"cash", "cash flow", false},
                                           PhraseCase{"the cash cash flow", "cash flow", true},
                                           PhraseCase{"who ow me", "who ow me", true},
                                           PhraseCase{"anything", "", false}));

struct StemCase
{
    const char *word;
    const char *stem;
};

class AskRouterStemTest : public ::testing::TestWithParam<StemCase>
{
};

TEST_P(AskRouterStemTest, Stems)
{
    EXPECT_EQ(AskRouter::_stem(GetParam().word), GetParam().stem);
}

// The ending ies becomes y in "parties", but the short "ties" and "lies" only lose es. "taxes" and
// "sales" lose es as well, while "expenses" and "purchases" lose just the s. "gas", "bus" and
// "class" keep theirs. "sales" and "sale" therefore have different stems.
INSTANTIATE_TEST_SUITE_P(AskRouterTest, AskRouterStemTest,
                         ::testing::Values(StemCase{"parties", "party"}, StemCase{"taxes", "tax"},
                                           StemCase{"sales", "sal"}, StemCase{"does", "do"},
                                           StemCase{"gas", "gas"}, StemCase{"bus", "bus"},
                                           StemCase{"expenses", "expense"}, StemCase{"purchases", "purchase"},
                                           StemCase{"class", "class"}, StemCase{"sale", "sale"},
                                           StemCase{"owes", "ow"}, StemCase{"ties", "ti"},
                                           StemCase{"lies", "li"}));

TEST(AskRouterTest, NormalisesToLettersDigitsAndAmpersand)
{
    EXPECT_EQ(AskRouter::_normalise("  P&L!! for   Q1, 2025 "), QStringLiteral("p&l for q1 2025"));
    // Accented letters count as separators and are not folded to plain ones, so one word can fall
    // apart into two.
    EXPECT_EQ(AskRouter::_normalise("Café Süd"), QStringLiteral("caf s d"));
    // _words drops filler words and the lone x, whereas tokenise below keeps fillers; both stem
    // what remains.
    EXPECT_EQ(AskRouter::_words("the a p&l of my sales x"), (QStringList{"p&l", "sal"}));
    EXPECT_EQ(AskRouter::tokenise("the a sales"), (QStringList{"the", "a", "sal"}));
}

TEST(AskRouterTest, CandidatesLabelAndIds)
{
    AskRouteDecision d;
    d.candidates = {{"C4", "Outstanding & ageing", 0.7176}, {"C9", "Cash", 0.2}};
    // Scores are rounded to two decimals, so 0.7176 reads 0.72.
    EXPECT_EQ(d.candidatesLabel(), QStringLiteral("C4:0.72|C9:0.20"));
    EXPECT_EQ(AskRouteDecision::empty().candidatesLabel(), QString());
    EXPECT_FALSE(AskRouteDecision::empty().top());
    EXPECT_TRUE(d.candidates[0].hasAdapter());
    EXPECT_FALSE(d.candidates[1].hasAdapter());
    EXPECT_EQ(textForm(AskRouteKind::ambiguous), QStringLiteral("AskRouteKind.ambiguous"));

    // Ids are matched with their case: "c4" finds nothing although C4 exists.
    EXPECT_FALSE(AskRouter::capabilityById("c4"));
    ASSERT_TRUE(AskRouter::capabilityById("C14B"));
    EXPECT_EQ(AskRouter::capabilityById("C14B")->title,
              QStringLiteral("Audit log · work done & changes (forensic)"));
}

} // namespace
} // namespace zuvo
