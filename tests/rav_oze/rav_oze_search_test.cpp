// The question bank's search over the real catalogue: normalising, word forms, field weights,
// bonuses and the order of hits.

#include "rav_oze/search/rav_oze_search.h"

#include <gtest/gtest.h>

namespace zuvo {
namespace {

// Runs ravOzeSearch on fixed queries and checks which capability and question come first, then
// pins the helpers for matching, normalising and word forms directly. A query returns two lists,
// capabilities and questions, whose hits point at catalogue entries. Table rows feed the two
// parameterised suites, and the plain tests cover rules that a single first hit cannot show.
// Expected ids, labels and scores are tied to the catalogue's content, so an edit there can call
// for new values here.
struct SearchCase
{
    const char *query;
    const char *firstCapability; // "" when no capability should be hit
    int firstCapabilityScore;    // 0: not checked
    const char *firstQuestion;   // "" when no question should be hit; nullptr: not checked
};

class RavOzeSearchQueryTest : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(RavOzeSearchQueryTest, RanksTheHits)
{
    const SearchCase &c = GetParam();
    const RavOzeSearchResults r = ravOzeSearch(QString::fromUtf8(c.query));
    // Tests the first character, so firstCapability must be a real string; nullptr has a meaning
    // only for firstQuestion.
    if (!*c.firstCapability) {
        EXPECT_TRUE(r.capabilities.empty());
    } else {
        // ASSERT, not EXPECT: front() on an empty vector is undefined, so the test has to stop
        // here.
        ASSERT_FALSE(r.capabilities.empty());
        EXPECT_EQ(r.capabilities.front().capability->id, c.firstCapability);
        if (c.firstCapabilityScore)
            EXPECT_EQ(r.capabilities.front().score, c.firstCapabilityScore);
    }
    // The null test comes first because the second half dereferences the pointer.
    if (c.firstQuestion && !*c.firstQuestion)
        EXPECT_TRUE(r.questions.empty());
    else if (c.firstQuestion) {
        ASSERT_FALSE(r.questions.empty());
        EXPECT_EQ(r.questions.front().question->label, QString::fromUtf8(c.firstQuestion));
    }
}

// "gst" alone puts C20 first with 460, yet "gst zzqx" finds nothing: a term without a match
// empties the result instead of lowering the score. "how" is a stop word but still searches when
// it stands alone.
INSTANTIATE_TEST_SUITE_P(RavOzeSearchTest, RavOzeSearchQueryTest,
                         ::testing::Values(SearchCase{"gst", "C20", 460, nullptr},
                                           SearchCase{"Sync run log", "C14B", 0, "Sync run log"},
                                           SearchCase{"how", "C18", 12, "How long customers take to pay"},
                                           SearchCase{"g", "", 0, ""}, SearchCase{"?!", "", 0, ""},
                                           SearchCase{"  ", "", 0, ""}, SearchCase{"gst zzqx", "", 0, ""},
                                           SearchCase{"balance sheet", "C11", 0, "Balance Sheet as on today"},
                                           SearchCase{"udhar", "C4", 0, nullptr}));

TEST(RavOzeSearchTest, TwoLetterTermsMatchOnlyWholeWords)
{
    EXPECT_FALSE(_matches("sales by place", "pl"));
    EXPECT_TRUE(_matches("profit and loss pl p l", "pl"));
    const RavOzeSearchResults r = ravOzeSearch("pl");
    ASSERT_FALSE(r.capabilities.empty());
    EXPECT_EQ(r.capabilities.front().capability->id, "C10");
    // "pla" in a label, as in "place", would show that "pl" had matched the start of a longer
    // word.
    for (const RavOzeHit &h : r.questions)
        EXPECT_FALSE(h.question->label.toLower().contains("pla")) << h.question->label.toStdString();
}

TEST(RavOzeSearchTest, ThreeLetterTermsMatchTheStartOfAnyWord)
{
    const RavOzeSearchResults r = ravOzeSearch("inv");
    QStringList ids;
    for (const RavOzeHit &h : r.capabilities)
        ids << h.capability->id;
    EXPECT_TRUE(ids.contains("C5")) << "inventory";
    EXPECT_TRUE(ids.contains("C1")) << "invoices";
    EXPECT_TRUE(_matches("tax invoice", "inv"));
    // The letters "inv" do occur here, from the third letter on, but not at the start of the word.
    EXPECT_FALSE(_matches("uninvoiced", "inv"));
}

TEST(RavOzeSearchTest, HitsCarryTheirPositionAndAreSortedByScoreThenLength)
{
    const RavOzeSearchResults r = ravOzeSearch("debtors");
    // Two hits are the least that give the loop below a pair to compare.
    ASSERT_GE(r.questions.size(), 2u);
    for (size_t i = 1; i < r.questions.size(); ++i) {
        const RavOzeHit &a = r.questions[i - 1], &b = r.questions[i];
        // Scores may only fall; on equal scores the shorter label comes first, and equal lengths
        // may stand in either order.
        EXPECT_TRUE(a.score > b.score ||
                    (a.score == b.score && a.question->label.size() <= b.question->label.size()));
    }
    for (const RavOzeHit &h : r.questions) {
        // Must hold before the cast below, since size_t(-1) would index far outside the questions.
        ASSERT_GE(h.index, 0);
        // Compares addresses, so the hit must point at the catalogue's own question and not at a
        // copy with the same text.
        EXPECT_EQ(&h.capability->questions[size_t(h.index)], h.question);
    }
    // A capability hit has no place in a question list, which -1 marks.
    for (const RavOzeHit &h : r.capabilities)
        EXPECT_EQ(h.index, -1);
}

TEST(RavOzeSearchTest, NormalisesAndReadsAmpersandAsAnd)
{
    EXPECT_EQ(ravOzeNormalize("  Cash & Bank · receipts/payments! "),
              QStringLiteral("cash and bank receipts payments"));
    // "&" becomes "and", which is then dropped as a stop word.
    EXPECT_EQ(ravOzeQueryTerms("Cash & bank"), (QStringList{"cash", "bank"}));
    EXPECT_EQ(ravOzeQueryTerms("how is it"), (QStringList{"how", "is", "it"}))
        << "only stop words: search them";
    // "P&L" must still find something, although a lone letter such as "x" finds nothing.
    EXPECT_FALSE(ravOzeSearch("P&L").isEmpty());
    EXPECT_TRUE(ravOzeSearch("x").isEmpty());
}

struct FormCase
{
    const char *word;
    QStringList forms;
};

class RavOzeSearchFormTest : public ::testing::TestWithParam<FormCase>
{
};

// The lists are compared in order: the word itself comes first, then the derived forms.
TEST_P(RavOzeSearchFormTest, DerivesSingularForms)
{
    EXPECT_EQ(_Term::of(GetParam().word).forms, GetParam().forms);
}

// "boxes" loses "es" and then only "s"; "parties" turns "ies" into "y" before it loses the "s".
// "ties" gets no "ty", and "class" and "as" keep their final "s".
INSTANTIATE_TEST_SUITE_P(RavOzeSearchTest, RavOzeSearchFormTest,
                         ::testing::Values(FormCase{"boxes", {"boxes", "box", "boxe"}},
                                           FormCase{"parties", {"parties", "party", "partie"}},
                                           FormCase{"bills", {"bills", "bill"}},
                                           FormCase{"sales", {"sales", "sale"}}, FormCase{"gst", {"gst"}},
                                           FormCase{"class", {"class"}}, FormCase{"ties", {"ties", "tie"}},
                                           FormCase{"as", {"as"}}));

TEST(RavOzeSearchTest, WholeWordTests)
{
    EXPECT_TRUE(_wholeWord("pl", "pl"));
    EXPECT_TRUE(_wholeWord("pl x", "pl"));
    EXPECT_TRUE(_wholeWord("x pl", "pl"));
    EXPECT_TRUE(_wholeWord("x pl y", "pl"));
    EXPECT_FALSE(_wholeWord("xpl y", "pl"));
    // Neither an empty text nor an empty term counts as a match.
    EXPECT_FALSE(_matches("", "pl"));
    EXPECT_FALSE(_matches("pl", ""));
}

TEST(RavOzeSearchTest, GroupsCoverTheCatalogue)
{
    EXPECT_EQ(kRavOzeGroups().value("C4"), QStringLiteral("Money owed"));
    EXPECT_EQ(kRavOzeGroups().value("C14B"), QStringLiteral("Activity"));
    // The exact size makes an added or dropped group show up here, even when the two lookups above
    // still hold.
    EXPECT_EQ(kRavOzeGroups().size(), 21);
}

} // namespace
} // namespace zuvo
