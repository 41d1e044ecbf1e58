// The catalogue as loaded from its data file: counts and order, unique keys, every route reachable,
// the requests its builders make, and the loader's refusal of bad entries.

#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/catalog/rav_oze_catalog.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/router/ask_router.h"
#include "rav_oze/search/rav_oze_search.h"

#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace zuvo {
namespace {

// Takes the reference date first, while RavOzeCtx is filled by position with the year start before
// it. Both are plain strings, so swapping them would still compile. Nothing here ties the two
// dates together: a reference outside the year that begins on 1 April 2025 needs its own start, as
// 20250105 goes with 20240401.
RavOzeCtx ctxOn(const char *reference, const char *fyStart = "20250401")
{
    return RavOzeCtx{"guid", "Co", QString::fromLatin1(fyStart), QString::fromLatin1(reference), ""};
}

// Throws instead of returning null, so callers can chain straight into .questions or .description.
// GoogleTest reports the escaping exception as a failure of the running test. The reference points
// into the catalogue itself, not to a copy.
const RavOzeCapability &cap(const QString &id)
{
    const RavOzeCapability *found = AskRouter::capabilityById(id);
    if (!found)
        throw std::runtime_error("no capability " + id.toStdString());
    return *found;
}

// Visits each question and then its related entries, in catalogue order; the third argument of f
// is true for a related entry. It goes one level deep, so a list hanging under a related entry
// would not be visited.
template <typename F> void forEachRecord(F f)
{
    for (const RavOzeCapability &c : kRavOzeCatalog())
        for (const RavOzeQuestion &q : c.questions) {
            f(c, q, false);
            for (const RavOzeQuestion &r : q.related)
                f(c, r, true);
        }
}

TEST(RavOzeCatalogTest, HoldsTheCapabilitiesAndQuestionsInCatalogueOrder)
{
    // The two lists run in parallel: position i holds an id and the number of questions it must
    // have, such as C8 with 3 and C5 with 43. A capability added, moved or removed in the data
    // needs the same change in both, and in the totals further down.
    const QStringList ids = {"C1", "C1P", "C1O", "C1PO", "C1S", "C8",  "C5",  "C9",  "C10", "C12", "C13",
                             "C4", "C11", "C14", "C14B", "C15", "C17", "C18", "C20", "C16", "C21"};
    const std::vector<size_t> counts = {13, 12, 2, 2, 10, 3, 43, 8, 8, 10, 6,
                                        25, 45, 7, 6, 5,  5, 4,  3, 6, 14};
    const std::vector<RavOzeCapability> &catalog = kRavOzeCatalog();
    // Must stop the test on failure, because the loop indexes both expected lists by catalogue
    // position and a longer catalogue would run past their ends.
    ASSERT_EQ(catalog.size(), 21u);
    size_t top = 0, related = 0, awsIds = 0;
    for (size_t i = 0; i < catalog.size(); ++i) {
        EXPECT_EQ(catalog[i].id, ids[int(i)]);
        EXPECT_EQ(catalog[i].questions.size(), counts[i]) << catalog[i].id.toStdString();
        top += catalog[i].questions.size();
    }
    forEachRecord([&](const RavOzeCapability &c, const RavOzeQuestion &q, bool isRelated) {
        related += isRelated;
        // An explicit id is allowed on a top-level question of four capabilities only. The total
        // checked below, 35 + 43 = 78, equals their question counts, 13 + 12 + 10 for C1, C1P and
        // C1S plus 43 for C5, so none of their questions may go without one.
        if (q.awsId) {
            ++awsIds;
            EXPECT_FALSE(isRelated) << q.label.toStdString();
            EXPECT_TRUE(c.id == "C1" || c.id == "C1P" || c.id == "C1S" || c.id == "C5") << c.id.toStdString();
        }
    });
    // The counts listed above add up to 237, so this total changes with them. The related total
    // has no list per capability behind it: adding one related entry anywhere in the data moves
    // both 158 and 395.
    EXPECT_EQ(top, 237u);
    EXPECT_EQ(related, 158u);
    EXPECT_EQ(top + related, 395u);
    EXPECT_EQ(awsIds, 35u + 43u) << "the stock questions carry their numbers as ids";
    // Compares addresses, not contents: a second call must hand back the same object. Other tests
    // rely on this when they compare pointers to questions obtained through separate calls.
    EXPECT_EQ(&kRavOzeCatalog(), &catalog) << "built once";
}

TEST(RavOzeCatalogTest, CapabilityIdsTopLevelLabelsAndServerIdsAreUnique)
{
    // The sets live outside the loops, so a clash between two capabilities is caught as well as
    // one within a single capability.
    QSet<QString> capIds, labels, serverIds;
    for (const RavOzeCapability &c : kRavOzeCatalog()) {
        EXPECT_FALSE(capIds.contains(c.id)) << c.id.toStdString();
        capIds.insert(c.id);
        for (size_t i = 0; i < c.questions.size(); ++i) {
            // Uniqueness is judged on the key, not the raw label, so two labels that differ in
            // spelling but give the same key count as duplicates. Related entries are left out,
            // since they may repeat a label on purpose.
            const QString key = _ravOzeQuestionKey(c.questions[i].label);
            EXPECT_FALSE(labels.contains(key)) << key.toStdString();
            labels.insert(key);
            // The position passed here counts from 0, while the data and the loader's messages
            // count questions from 1. A question without an id ends the test at the next line,
            // because the id is dereferenced right after.
            const OptionalText id = ravOzeAwsQuestionId(c.id, int(i), c.questions[i]);
            ASSERT_TRUE(id) << c.questions[i].label.toStdString();
            EXPECT_FALSE(serverIds.contains(*id)) << id->toStdString();
            serverIds.insert(*id);
            // The function returns a reason for refusing an id and nothing when the id is
            // acceptable. This ties the ids the catalogue gives out to the ones the runner will
            // take.
            EXPECT_FALSE(RavOzeAwsRunner::_mismatchReason(*id))
                << "the runner would refuse " << id->toStdString();
        }
    }
    EXPECT_EQ(serverIds.size(), 237);
}

// The list reads 1 to 43 without a gap; the server still knows each question by its number, which
// skips 9 and 17.
TEST(RavOzeCatalogTest, StockQuestionsReadOneToFortyThreeAndRunUnderTheirNumbers)
{
    std::vector<int> shown, expectedShown;
    QStringList ids, expectedIds;
    const std::vector<RavOzeQuestion> &questions = cap("C5").questions;
    for (size_t i = 0; i < questions.size(); ++i) {
        // A label without a leading number becomes -1, so the comparison of the two lists fails at
        // that position instead of the entry dropping out and shifting the rest.
        shown.push_back(_leadingQuestionNumber(questions[i].label).value_or(-1));
        expectedShown.push_back(int(i) + 1);
        ids << ravOzeAwsQuestionId("C5", int(i), questions[i]).value_or(QString());
    }
    // 45 numbers less the two skipped ones leave 43 ids, one for each question. The gap between
    // label and id therefore grows along the list: label 8 runs as stock_8, labels 9 to 15 are one
    // behind (9 runs as stock_10), and labels 16 to 43 are two behind (16 runs as stock_18, 43 as
    // stock_45).
    for (int n = 1; n <= 45; ++n)
        if (n != 9 && n != 17)
            expectedIds << QStringLiteral("stock_%1").arg(n);
    EXPECT_EQ(shown, expectedShown);
    EXPECT_EQ(ids, expectedIds);
    // Index 8 is the first place where label and server number part, and index 42 the last
    // question. Deriving the id from the number in the label would give stock_9 and stock_43 here,
    // and both would be wrong.
    const RavOzeQuestion &ninth = questions[8];
    EXPECT_EQ(ninth.label,
              QStringLiteral("9. Which items are on FIFO vs average cost - and which override their group?"));
    EXPECT_EQ(ravOzeAwsQuestionId("C5", 8, ninth), QStringLiteral("stock_10"));
    EXPECT_EQ(ninth.note, QStringLiteral("A. Valuation"));
    EXPECT_EQ(questions[42].label,
              QStringLiteral("43. My items by GST rate slab - what sits at 5%, 12%, 18%, 28%?"));
    EXPECT_EQ(ravOzeAwsQuestionId("C5", 42, questions[42]), QStringLiteral("stock_45"));
}

TEST(RavOzeCatalogTest, EveryTopLevelQuestionIsTheFirstHitOfItsOwnLabel)
{
    for (const RavOzeCapability &c : kRavOzeCatalog())
        for (size_t i = 0; i < c.questions.size(); ++i) {
            // Searches for the full label as a user might type it. A related entry can carry the
            // very same label, as a repeat does, so the top-level question has to rank ahead of
            // it.
            const RavOzeSearchResults hits = ravOzeSearch(c.questions[i].label);
            ASSERT_FALSE(hits.questions.empty()) << c.questions[i].label.toStdString();
            // Compares addresses: the hit must point at the catalogue's own entry. A copy, or a
            // related entry with an equal label, would fail even though its text matches.
            EXPECT_EQ(hits.questions.front().question, &c.questions[i]) << c.questions[i].label.toStdString();
            EXPECT_EQ(hits.questions.front().index, int(i));
            // 1000 is a lower bound, not an exact score, so a full label match may score higher
            // without breaking the test.
            EXPECT_GE(hits.questions.front().score, 1000);
        }
}

TEST(RavOzeCatalogTest, EveryCapabilityIsTheFirstCapabilityHitOfItsTitle)
{
    for (const RavOzeCapability &c : kRavOzeCatalog()) {
        const RavOzeSearchResults hits = ravOzeSearch(c.title);
        ASSERT_FALSE(hits.capabilities.empty()) << c.title.toStdString();
        EXPECT_EQ(hits.capabilities.front().capability, &c) << c.title.toStdString();
        // A capability hit stands for no particular question, and -1 marks that. Code that uses
        // the index to reach into questions has to rule this value out first.
        EXPECT_EQ(hits.capabilities.front().index, -1);
    }
}

// Pairs a keyword with the capability that must win it outright. Both are plain literals, so the
// values stay valid for as long as the parameterised tests run.
struct KeywordRoute
{
    const char *capabilityId;
    const char *keyword;
};

class RavOzeCatalogKeywordTest : public ::testing::TestWithParam<KeywordRoute>
{
};

TEST_P(RavOzeCatalogKeywordTest, AnOwnKeywordRoutesDirectToTheFamily)
{
    const AskRouteDecision d = AskRouter::route(QString::fromUtf8(GetParam().keyword));
    // A direct decision is required, so a keyword that leaves the router wavering between several
    // capabilities fails even if the right one leads. The candidates are printed on failure to
    // show which other capability came into play.
    EXPECT_EQ(d.kind, AskRouteKind::direct) << d.candidatesLabel().toStdString();
    // The top candidate may be absent, and the next line dereferences it, so the test has to end
    // here in that case.
    ASSERT_TRUE(d.top());
    EXPECT_EQ(d.top()->capabilityId, GetParam().capabilityId) << d.candidatesLabel().toStdString();
}

// Eighteen rows for eighteen different capabilities, as many as the router's keyword index holds.
// C1O, C1PO and C1S have no row. A new family in the index changes the size checked in the next
// test and calls for a row here.
INSTANTIATE_TEST_SUITE_P(
    RavOzeCatalogTest, RavOzeCatalogKeywordTest,
    ::testing::Values(KeywordRoute{"C1", "turnover"}, KeywordRoute{"C8", "credit note"},
                      KeywordRoute{"C17", "markup"}, KeywordRoute{"C18", "how is business"},
                      KeywordRoute{"C1P", "procurement"}, KeywordRoute{"C16", "lost customers"},
                      KeywordRoute{"C4", "overdue"}, KeywordRoute{"C9", "money received"},
                      KeywordRoute{"C21", "cash flow"}, KeywordRoute{"C10", "net profit"},
                      KeywordRoute{"C12", "payroll"}, KeywordRoute{"C11", "balance sheet"},
                      KeywordRoute{"C15", "statement of account"}, KeywordRoute{"C20", "gst"},
                      KeywordRoute{"C13", "tds"}, KeywordRoute{"C5", "godown"},
                      KeywordRoute{"C14", "day book"}, KeywordRoute{"C14B", "audit trail"}));

TEST(RavOzeCatalogTest, EveryCapabilityTheRouterOrTheGroupsNameExists)
{
    ASSERT_EQ(AskRouter::_kFamilyKeywords().size(), 18u);
    for (const auto &[id, keywords] : AskRouter::_kFamilyKeywords())
        EXPECT_TRUE(AskRouter::capabilityById(id)) << id.toStdString();
    // This loop proves that each grouped id exists in the catalogue, and the last loop proves the
    // reverse. Together they force the two sets of ids to be equal, so a new capability needs a
    // group and a removed one must leave its group. The group itself must also appear in the
    // display order.
    for (auto it = kRavOzeGroups().begin(); it != kRavOzeGroups().end(); ++it) {
        EXPECT_TRUE(AskRouter::capabilityById(it.key())) << it.key().toStdString();
        EXPECT_TRUE(kRavOzeGroupOrder().contains(it.value()));
    }
    // The drift target names only what the router routes to: every family of the index.
    for (const RavOzeCapability &c : kRavOzeCatalog())
        EXPECT_TRUE(kRavOzeGroups().contains(c.id)) << c.id.toStdString();
}

TEST(RavOzeCatalogTest, RelatedEntriesThatRepeatALabelGetThatQuestionsId)
{
    QHash<QString, QString> topIds;
    for (const RavOzeCapability &c : kRavOzeCatalog())
        for (size_t i = 0; i < c.questions.size(); ++i) {
            const QString key = _ravOzeQuestionKey(c.questions[i].label);
            // Keeps the first question that has a given key. The uniqueness test rules out a
            // second one, but without this guard a duplicate would overwrite the earlier id and
            // blur the failures reported below.
            if (!topIds.contains(key))
                topIds.insert(key, *ravOzeAwsQuestionId(c.id, int(i), c.questions[i]));
        }
    QStringList notReady;
    forEachRecord([&](const RavOzeCapability &c, const RavOzeQuestion &r, bool isRelated) {
        if (!isRelated)
            return;
        const OptionalText byLabel = ravOzeAwsQuestionIdForLabel(r.label);
        const QString key = _ravOzeQuestionKey(r.label);
        // The lookup by label is checked in both directions: a related label that matches a
        // top-level question must give exactly that question's id, and any other label must give
        // nothing. A near match that returned some id would send the user to the wrong answer.
        if (topIds.contains(key))
            EXPECT_EQ(byLabel, topIds.value(key)) << r.label.toStdString();
        else
            EXPECT_FALSE(byLabel) << r.label.toStdString();
        // A related entry can be answered in three ways: by its label, by the request it builds,
        // or by an id fixed for its report key. It lands in the list only when all three come back
        // empty. The fixed reference date keeps the built request the same on each run.
        const AskZuvoDecoded d = r.builder(ctxOn("20250716"));
        if (!byLabel && !ravOzeAwsQuestionIdForDecoded(d) && !ravOzeAwsFixedQuestionId(d.builtin.reportKey))
            notReady << c.id + QStringLiteral(": ") + r.label;
    });
    // The list is printed for reading, and its length is not checked. The test fails only if one
    // of the four entries named below is missing from it, so an entry that becomes answerable has
    // to be taken out of those four.
    std::cout << "Related entries the answer screen shows as not ready:\n";
    for (const QString &line : notReady)
        std::cout << "  " << line.toStdString() << "\n";
    for (const char *expected : {"C10: Top incomes by ledger", "C12: Who gets salary · the people",
                                 "C12: Last FY · month-wise rhythm", "C12: Last FY · Salary group lens"})
        EXPECT_TRUE(notReady.contains(QString::fromUtf8(expected))) << expected;
}

TEST(RavOzeCatalogTest, EntriesThatShareALabelKeepTheirOwnRequests)
{
    // A request without the bind yields a null value, whose text form is "null", so it fails the
    // comparison with a readable message. The ageing helper further down uses at instead, which
    // throws when the key is absent.
    const auto side = [](const RavOzeQuestion *q) {
        return json::textForm(q->builder(ctxOn("20250716")).binds.value("_inactive_side", Json()));
    };
    // "Silent 6+ months" under C1 asks for customers, under C1P for suppliers.
    const RavOzeQuestion *customers = ravOzeRelatedEntry("C1", 11, 1);
    // The arguments are positions from 0: this is the second related entry under question 11 of
    // C1P, and the one above it the second under question 12 of C1.
    const RavOzeQuestion *suppliers = ravOzeRelatedEntry("C1P", 10, 1);
    ASSERT_TRUE(customers && suppliers);
    // With equal labels, a lookup by text cannot tell the two apart. Callers that need the right
    // request have to find the entry by capability and position.
    EXPECT_EQ(customers->label, suppliers->label);
    EXPECT_EQ(side(customers), QStringLiteral("customers"));
    EXPECT_EQ(side(suppliers), QStringLiteral("suppliers"));
    const auto ageingSide = [](const RavOzeQuestion *q) {
        return json::textForm(q->builder(ctxOn("20250716")).binds.at("_ageing_side"));
    };
    // The same clash inside a single capability: the second related entries under questions 4 and
    // 7 of C4 share a label but ask for opposite sides.
    const RavOzeQuestion *receivable = ravOzeRelatedEntry("C4", 3, 1);
    const RavOzeQuestion *payable = ravOzeRelatedEntry("C4", 6, 1);
    ASSERT_TRUE(receivable && payable);
    EXPECT_EQ(receivable->label, QStringLiteral("Day-buckets view"));
    EXPECT_EQ(payable->label, QStringLiteral("Day-buckets view"));
    EXPECT_EQ(ageingSide(receivable), QStringLiteral("receivables"));
    EXPECT_EQ(ageingSide(payable), QStringLiteral("payables"));
    // Question 4 has exactly three related entries: index 2 is used by the test of repeats, and
    // index 3 is one past the end. Both a position out of range and an unknown capability give
    // null, unlike cap, which throws.
    EXPECT_FALSE(ravOzeRelatedEntry("C4", 3, 3));
    EXPECT_FALSE(ravOzeRelatedEntry("C99", 0, 0));
}

TEST(RavOzeCatalogTest, BuildersReadOnlyTheirContext)
{
    // The pairs cover a midweek day, a Monday, a Sunday just after New Year, 1 March in a leap
    // year, 1 January, and a reference that is itself the first day of the financial year. Those
    // are the days on which week, month and year arithmetic crosses a boundary.
    const std::pair<const char *, const char *> days[] = {{"20250716", "20250401"}, {"20250714", "20250401"},
                                                          {"20250105", "20240401"}, {"20240301", "20230401"},
                                                          {"20260101", "20250401"}, {"20250401", "20250401"}};
    for (const auto &[reference, fyStart] : days) {
        const RavOzeCtx ctx = ctxOn(reference, fyStart);
        forEachRecord([&](const RavOzeCapability &, const RavOzeQuestion &q, bool) {
            const AskZuvoDecoded once = q.builder(ctx);
            // Builds the request twice from the same context and expects equal results, so a
            // builder that read the clock or kept state between calls could show up here. With 395
            // records and six dates, this makes 2370 comparisons.
            EXPECT_EQ(once, q.builder(ctx)) << q.label.toStdString();
            // Holds for related entries too: a catalogue request is a builtin report with no
            // entity attached, whatever the date.
            EXPECT_EQ(once.kind, AskZuvoKind::builtin);
            EXPECT_TRUE(once.entities.empty());
            EXPECT_EQ(once.builtin.entityKey, QString());
        });
    }
}

TEST(RavOzeCatalogTest, RepeatedEntriesCarryTheQuestionsLabelAndBuilderWithoutANote)
{
    const RavOzeCapability &c4 = cap("C4");
    // The data writes "= #7" counting from 1, which is index 6 in the list of questions.
    const RavOzeQuestion *repeat = ravOzeRelatedEntry("C4", 3, 2); // "= #7" under #4
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->label, c4.questions[6].label);
    EXPECT_FALSE(repeat->note);
    // Without this check the line above would prove little: the question has a note, so the
    // repeat's missing note shows that it was dropped and not merely absent from the start.
    EXPECT_TRUE(c4.questions[6].note);
    // Compares what the two builders produce, not the builders themselves, so the repeat may hold
    // its own copy.
    EXPECT_EQ(repeat->builder(ctxOn("20250716")), c4.questions[6].builder(ctxOn("20250716")));
}

// --- Requests the builders make, by date -------------------------------------------------------

struct RequestCase
{
    // Positions in a row count from 1, as "#n" does in the data, and the test subtracts 1 before
    // each lookup. The fields are filled by position and many share a type, so a value put one
    // place off still compiles and shows up only as a failing case.
    const char *capabilityId;
    int question; // 1-based position
    int related;  // 1-based position in its related list; 0 for the question itself
    const char *label;
    const char *reference;
    const char *fyStart;
    const char *fromDate; // "" for none
    const char *toDate;
    // An empty string is still a check: it demands that the request carry no title of its own.
    const char *title; // nullptr: not checked
    qint64 topN;       // -1 for none
    const char *binds; // the binds as JSON; nullptr: not checked
};

class RavOzeCatalogRequestTest : public ::testing::TestWithParam<RequestCase>
{
};

TEST_P(RavOzeCatalogRequestTest, BuildsTheRequestForTheReferenceDate)
{
    const RequestCase &c = GetParam();
    // A related position of 0 picks the question itself. There at throws when the question does
    // not exist, while the related lookup returns null, which is why the pointer is checked before
    // use.
    const RavOzeQuestion *q = c.related ? ravOzeRelatedEntry(c.capabilityId, c.question - 1, c.related - 1)
                                        : &cap(c.capabilityId).questions.at(size_t(c.question - 1));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->label, QString::fromUtf8(c.label));
    // The rows probe dates on which the arithmetic can slip. From 15 January 2026 the GST month is
    // 202512, with the year stepping back too. Yesterday is 29 February from 1 March 2024 but 28
    // February from 1 March 2025. On Monday 14 July 2025 last week runs from the 7th to the 13th,
    // and this week is that one day.
    const AskZuvoDecoded d = q->builder(ctxOn(c.reference, c.fyStart));
    // Turns the table's empty string into an absent date. "No date" and "a date that is empty
    // text" are different values in the request, and only the former is expected.
    const auto date = [](const char *t) { return *t ? OptionalText(QString::fromLatin1(t)) : std::nullopt; };
    EXPECT_EQ(d.builtin.fromDate, date(c.fromDate));
    EXPECT_EQ(d.builtin.toDate, date(c.toDate));
    // A period of one day prints a single date, so 20250716 to 20250716 reads "16-Jul-2025", while
    // a longer one prints both ends, "14-Jul-2025 to 16-Jul-2025". Collections this FY shows the
    // single form when the reference is 1 April.
    if (c.title)
        EXPECT_EQ(d.builtin.title, QString::fromUtf8(c.title));
    EXPECT_EQ(d.builtin.topN, c.topN < 0 ? std::nullopt : std::optional<qint64>(c.topN));
    // The binds are compared whole, so an extra key fails as surely as a missing one, and "{}"
    // demands that there be none. Numbers must match as numbers: a 90 in a row does not equal the
    // text "90".
    if (c.binds)
        EXPECT_EQ(d.binds, Json::parse(c.binds));
}

// Last quarter end counts a reference that is itself a quarter end: 15 May 2025 gives 31 March
// 2025, 30 June 2025 gives that same day, and 2 January 2026 gives 31 December 2025. A start
// without an end is also valid, as in New customers this month. Keep rows for both sides of such a
// boundary when changing a date rule.
INSTANTIATE_TEST_SUITE_P(
    RavOzeCatalogTest, RavOzeCatalogRequestTest,
    ::testing::Values(
        RequestCase{"C9", 1, 1, "Collections today", "20250716", "20250401", "20250716", "20250716",
                    "Collections from customers · 16-Jul-2025", 500, "{}"},
        RequestCase{"C9", 1, 3, "Collections this week", "20250716", "20250401", "20250714", "20250716",
                    "Collections from customers · 14-Jul-2025 to 16-Jul-2025", 500, "{}"},
        RequestCase{"C9", 2, 4, "Paid to vendors last week", "20250714", "20250401", "20250707", "20250713",
                    "Payments to vendors · 07-Jul-2025 to 13-Jul-2025", 500, "{}"},
        RequestCase{"C9", 1, 6, "Collections this FY", "20250401", "20250401", "20250401", "20250401",
                    "Collections from customers · 01-Apr-2025", 500, "{}"},
        RequestCase{"C11", 24, 0, "Balance Sheet as on last quarter end", "20250515", "20250401", "",
                    "20250331", "", -1, "{}"},
        RequestCase{"C11", 24, 0, "Balance Sheet as on last quarter end", "20250630", "20250401", "",
                    "20250630", "", -1, "{}"},
        RequestCase{"C11", 24, 0, "Balance Sheet as on last quarter end", "20260102", "20250401", "",
                    "20251231", "", -1, "{}"},
        RequestCase{"C11", 24, 0, "Balance Sheet as on last quarter end", "20260331", "20250401", "",
                    "20260331", "", -1, "{}"},
        RequestCase{"C11", 2, 0, "Balance Sheet as on last FY end", "20250716", "20250401", "", "20250331",
                    "", -1, "{}"},
        RequestCase{"C11", 8, 0, "Bank balances · money in bank vs OD/CC", "20250716", "20250401", "", "", "",
                    -1, R"({"_bs_bank": "true"})"},
        RequestCase{"C20", 3, 0, "GST last month · did the books square off?", "20260115", "20250401", "", "",
                    "GST last month · did the books square off?", -1,
                    R"({"_gst_view": "monthly", "_gst_month": "202512"})"},
        RequestCase{"C20", 2, 0, "GST month-by-month · charged, claimed, paid", "20250716", "20250401", "",
                    "", "GST month by month · charged, claimed, paid", -1, R"({"_gst_view": "monthly"})"},
        RequestCase{"C14", 3, 0, "Daybook · dated yesterday", "20250301", "20240401", "20250228", "20250228",
                    "", -1, R"({"_day_view": "list"})"},
        RequestCase{"C14", 3, 0, "Daybook · dated yesterday", "20260101", "20250401", "20251231", "20251231",
                    "", -1, R"({"_day_view": "list"})"},
        RequestCase{"C14", 2, 1, "Dated yesterday", "20240301", "20230401", "20240229", "20240229", "", -1,
                    R"({"_day_view": "list"})"},
        RequestCase{"C14", 4, 0, "This week · by voucher type", "20250714", "20250401", "20250714",
                    "20250714", "", -1, R"({"_day_view": "summary"})"},
        RequestCase{"C14", 1, 0, "Daybook · latest day in the books", "20250716", "20250401", "", "", "", -1,
                    R"({"_day_view": "list", "_day_pick": "latest"})"},
        RequestCase{"C21", 2, 0, "Cash flow last month", "20260115", "20250401", "20251201", "20251231", "",
                    -1, R"({"_cf_view": "identity"})"},
        RequestCase{"C21", 14, 1, "Profit vs cash · last month", "20250301", "20240401", "20250201",
                    "20250228", "", -1, R"({"_cf_view": "bridge"})"},
        RequestCase{"C16", 1, 0, "New customers this month", "20250716", "20250401", "20250701", "",
                    "New customers this month", -1, R"({"_cb_view": "new_customers"})"},
        RequestCase{"C16", 1, 1, "Top customers by sales", "20250716", "20250401", "", "", "", 10, "{}"},
        RequestCase{"C12", 2, 0, "Salary exps · last FY (full year)", "20250716", "20250401", "20240401",
                    "20250331", "Salary exps · last FY", -1, nullptr},
        RequestCase{"C5", 2, 0, "2. What was my closing stock as on last FY end (31 Mar)?", "20250716",
                    "20250401", "20240401", "20250331", "", -1, R"({"_stock_view": "total"})"},
        RequestCase{"C5", 19, 0, "19. Godown-to-godown transfers this month - what moved between locations?",
                    "20250716", "20250401", "20250701", "20250716", "", -1, R"({"_stock_view": "total"})"},
        RequestCase{"C5", 4, 0, "4. Top 10 items by closing stock value.", "20250716", "20250401", "", "", "",
                    10, R"({"_stock_view": "item"})"},
        RequestCase{"C4", 14, 0, "Debtors beyond agreed credit period", "20250716", "20250401", "", "", "",
                    -1,
                    R"({"_ageing_side": "receivables", "_ageing_detail": "party", "_ageing_rule": "over",
                        "_ageing_days": 0, "_c4x_analysis": "credit_period"})"},
        RequestCase{"C4", 5, 3, "Top 5 to call today", "20250716", "20250401", "", "", "", 5,
                    R"({"_ageing_side": "receivables", "_ageing_detail": "party", "_ageing_rule": "over",
                        "_ageing_days": 90})"},
        RequestCase{"C4", 24, 0, "Trade position · debtors vs creditors", "20250716", "20250401", "", "", "",
                    -1, R"({"_ageing_detail": "position"})"},
        RequestCase{"C1", 12, 4, "Still owe you money", "20250716", "20250401", "", "",
                    "Gone quiet and still owing", -1,
                    R"({"_inactive_side": "customers", "_inactive_with_balance": true})"},
        RequestCase{"C10", 7, 0, "Compare two periods", "20250716", "20250401", "20250401", "20250716", "",
                    -1, R"({"_pl_measure": "all", "_pl_dim": "ledger", "_pl_top_n": 15})"},
        RequestCase{"C21", 10, 0, "Advances paid · money gone, no bill yet", "20250716", "20250401",
                    "20250401", "20250716", "", -1,
                    R"({"_cf_view": "nature_vouchers", "_cf_nature": "Advance paid · no bill yet",
                        "_cf_direction": "out"})"}));

TEST(RavOzeCatalogTest, ComparisonsAndPaymentReceiptSpecsFollowTheContext)
{
    const AskZuvoDecoded sales = cap("C1").questions[9].builder(ctxOn("20250716"));
    // The comparison period is the whole previous year, 1 April 2024 to 31 March 2025, although
    // the first label says "to date". The earlier period is not cut short to match the reference
    // day.
    EXPECT_EQ(sales.builtin.compareFromDate, QStringLiteral("20240401"));
    EXPECT_EQ(sales.builtin.compareToDate, QStringLiteral("20250331"));
    EXPECT_EQ(sales.builtin.compareLabel1, QStringLiteral("This FY (to date)"));
    // The wording of the first label is set per question: C10 says "This FY" where C1 says "This
    // FY (to date)", so it cannot be derived from the dates alone.
    EXPECT_EQ(cap("C10").questions[6].builder(ctxOn("20250716")).builtin.compareLabel1,
              QStringLiteral("This FY"));

    const AskZuvoDecoded compare = ravOzeRelatedEntry("C9", 0, 6)->builder(ctxOn("20250716"));
    EXPECT_EQ(compare.builtin.compareFromDate, QStringLiteral("20250601"));
    EXPECT_EQ(compare.builtin.compareToDate, QStringLiteral("20250630"));
    // Stops the test before the dereference below if the request carries no spec.
    ASSERT_TRUE(compare.builtin.paymentReceipt);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments. The spec is filled by position, with type and view first and the counterparty
    // group last.
    EXPECT_EQ(*compare.builtin.paymentReceipt,
              (AskZuvoPaymentReceiptSpec{"receipt", "compare", "", "", "desc", "", "Sundry Debtors"}));

    const AskZuvoDecoded vendors = cap("C9").questions[1].builder(ctxOn("20250716"));
    EXPECT_EQ(
        *vendors.builtin.paymentReceipt,
        (AskZuvoPaymentReceiptSpec{"payment", "rank", "counterparty", "", "desc", "", "Sundry Creditors"}));
    const AskZuvoDecoded balanceSheet = cap("C11").questions[44].builder(ctxOn("20250716"));
    // A balance sheet stands at a date, so its comparison has an end and no start. The end here is
    // the context's year start, 1 April 2025, and the label stays empty.
    EXPECT_EQ(balanceSheet.builtin.compareToDate, QStringLiteral("20250401"));
    EXPECT_FALSE(balanceSheet.builtin.compareFromDate);
    EXPECT_EQ(balanceSheet.builtin.compareLabel1, QString());
}

TEST(RavOzeCatalogTest, NamesInTheDataAreOurOwn)
{
    // These texts are matched word for word against the data, so rewording a note there means
    // changing it here too. For the description only the ending is pinned; the text before it may
    // change freely.
    EXPECT_EQ(cap("C15").questions[1].note,
              QStringLiteral("Pivot view: which ledgers moved it, Dr/Cr each, always footing."));
    EXPECT_TRUE(cap("C15").description.endsWith(
        QStringLiteral("Asked on a chat to send Mehta Textiles' account? This is that answer.")));
    const AskZuvoDecoded search = cap("C11").questions[31].builder(ctxOn("20250716"));
    EXPECT_EQ(search.binds.at("_bs_ledger_search"), "Coralpeak");
    EXPECT_EQ(cap("C1S").questions[1].note,
              QStringLiteral("The ones \"top vendors by purchase\" cannot list at all."));
}

// --- The loader's checks ------------------------------------------------------------------------

Json capabilityWith(const char *id, Json questions)
{
    // Fills each field of the record with an acceptable value, so that the fault under test is the
    // first thing the loader can object to. The id decides which rules apply, for instance whether
    // an awsId is allowed.
    return Json{{"id", id},
                {"title", "T"},
                {"tagline", "t"},
                {"description", "d"},
                {"measure", "m"},
                {"dimensions", Json::array({"x"})},
                {"reportKeys", Json::array({"balance_sheet"})},
                {"questions", std::move(questions)}};
}

QByteArray catalogueOf(Json capability)
{
    // Wraps the record as a complete data file with one capability and serialises it, so the tests
    // go through the same parsing step as a real file.
    return json::dump(Json{{"capabilities", Json::array({std::move(capability)})}});
}

// One bad list of questions and the exact message it must cause. The name becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct FaultCase
{
    const char *name;
    const char *capabilityId;
    const char *questions; // JSON
    const char *message;
};

class RavOzeCatalogLoaderTest : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(RavOzeCatalogLoaderTest, RefusesTheEntryWithItsPath)
{
    const FaultCase &c = GetParam();
    try {
        // The message starts with a path to the fault: the capability id, the question counted
        // from 1, "related 1" for an entry beneath it, then the field. Thus "C1 #1 related 1
        // awsId" points at the first related entry of the first question.
        ravOzeParseCatalog(catalogueOf(capabilityWith(c.capabilityId, Json::parse(c.questions))));
        // Reached only if the loader took the bad entry. An exception of another type is not
        // caught below and fails the test as well, so a raw JSON error cannot pass for a refusal.
        FAIL() << "accepted";
    } catch (const RavOzeCatalogError &e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// Each row breaks one rule and keeps the rest valid. The related awsId row uses C1, where
// top-level ids are allowed, so only its position can be at fault. A date that is not eight
// digits, such as 2025041, is taken for the name of a rule and refused as unknown. Flags and
// numbers are checked for type: "yes" and the text "20" are both refused.
INSTANTIATE_TEST_SUITE_P(
    RavOzeCatalogTest, RavOzeCatalogLoaderTest,
    ::testing::Values(
        FaultCase{
            "UnknownDateRule", "C11",
            R"([{"label": "q", "request": {"reportKey": "balance_sheet", "toDate": "lastQuarterEnd"}}])",
            "C11 #1 toDate: unknown rule"},
        FaultCase{"ShortDateLiteral", "C11",
                  R"([{"label": "q", "request": {"reportKey": "balance_sheet", "fromDate": "2025041"}}])",
                  "C11 #1 fromDate: unknown rule"},
        FaultCase{"MissingLabel", "C11", R"([{"request": {"reportKey": "balance_sheet"}}])",
                  "C11 #1 label: missing"},
        FaultCase{"MissingRequest", "C11", R"([{"label": "q"}])", "C11 #1 request: missing"},
        FaultCase{"MissingReportKey", "C11", R"([{"label": "q", "request": {"title": "x"}}])",
                  "C11 #1 reportKey: missing"},
        FaultCase{"UnknownReportKey", "C11",
                  R"([{"label": "q", "request": {"reportKey": "balance_sheets"}}])",
                  "C11 #1 reportKey: unknown report key balance_sheets"},
        FaultCase{"UnknownOption", "C11",
                  R"([{"label": "q", "request": {"reportKey": "balance_sheet", "top": 3}}])",
                  "C11 #1 top: unknown option"},
        FaultCase{
            "UnknownBind", "C11",
            R"([{"label": "q", "request": {"reportKey": "balance_sheet", "binds": {"_bs_vieww": "group"}}}])",
            "C11 #1 binds._bs_vieww: unknown bind"},
        FaultCase{
            "IntegerKnobAsText", "C11",
            R"([{"label": "q", "request": {"reportKey": "balance_sheet", "binds": {"_bs_top_n": "20"}}}])",
            "C11 #1 binds._bs_top_n: wrong type"},
        FaultCase{
            "FlagThatIsFalse", "C11",
            R"([{"label": "q", "request": {"reportKey": "balance_sheet", "binds": {"_bs_bank": "yes"}}}])",
            "C11 #1 binds._bs_bank: wrong type"},
        FaultCase{"KnobValueOutsideItsSet", "C4",
                  R"([{"label": "q", "request": {"reportKey": "party_ageing_outstanding",
                       "binds": {"_ageing_side": "recievables"}}}])",
                  "C4 #1 binds._ageing_side: unknown value recievables"},
        FaultCase{
            "UnknownBindRule", "C20",
            R"([{"label": "q", "request": {"reportKey": "gst_books", "binds": {"_gst_month": {"ref": "lastMonth"}}}}])",
            "C20 #1 binds._gst_month: unknown rule"},
        FaultCase{"PaymentReceiptTypeOutsideItsSet", "C9",
                  R"([{"label": "q", "request": {"reportKey": "payment_receipt_line_fact", "paymentReceipt":
                       {"type": "receipts", "view": "rank", "groupBy": "", "lineRole": "", "sortOrder": "desc",
                        "cashBankKind": "", "counterpartyGroup": ""}}}])",
                  "C9 #1 paymentReceipt.type: unknown value receipts"},
        FaultCase{"PaymentReceiptFieldMissing", "C9",
                  R"([{"label": "q", "request": {"reportKey": "payment_receipt_line_fact", "paymentReceipt":
                       {"type": "receipt", "view": "rank", "groupBy": "", "lineRole": "", "sortOrder": "desc",
                        "counterpartyGroup": ""}}}])",
                  "C9 #1 paymentReceipt.cashBankKind: missing"},
        FaultCase{
            "AwsIdOutsideTheThreeCapabilities", "C11",
            R"([{"label": "q", "awsId": "balance_sheet_1", "request": {"reportKey": "balance_sheet"}}])",
            "C11 #1 awsId: not allowed in C11"},
        FaultCase{"AwsIdOnARelatedEntry", "C1",
                  R"([{"label": "q", "request": {"reportKey": "sales_value"},
                       "related": [{"label": "r", "awsId": "sales_2", "request": {"reportKey": "sales_value"}}]}])",
                  "C1 #1 related 1 awsId: not allowed on a related entry"},
        FaultCase{"RepeatOfAMissingQuestion", "C11",
                  R"([{"label": "q", "request": {"reportKey": "balance_sheet"}, "related": ["= #3"]}])",
                  "C11 #1 related 1 entry: no question #3"},
        FaultCase{"RepeatAsATopLevelQuestion", "C11", R"(["= #1"])",
                  "C11 #1 entry: a repeat stands only among related entries"},
        FaultCase{
            "UnknownPartyGetter", "C9",
            R"([{"label": "q", "_prPartyQ": {"from": "today", "to": "referenceYmd", "partyGroup": "Sundry Debtors",
                       "titlePrefix": "Collections", "type": "receipt"}}])",
            "C9 #1 from: unknown rule"}),
    [](const ::testing::TestParamInfo<FaultCase> &info) { return std::string(info.param.name); });

TEST(RavOzeCatalogTest, LoaderRefusesABadCapabilityRecord)
{
    // The list of questions is empty, so any refusal must come from the checks on the capability
    // record itself.
    Json c = capabilityWith("C11", Json::array());
    c.erase("title");
    EXPECT_THROW(
        {
            try {
                ravOzeParseCatalog(catalogueOf(c));
            } catch (const RavOzeCatalogError &e) {
                EXPECT_STREQ(e.what(), "C11 title: missing");
                // Passes the exception on after its message has been checked, because EXPECT_THROW
                // has to see it leave the block. If the loader accepted the record, the inner
                // catch would be skipped and the outer macro would report it.
                throw;
            }
        },
        RavOzeCatalogError);
    Json keys = capabilityWith("C11", Json::array());
    // The first key is valid and the second is not, so the loader has to check the whole list and
    // not just its first entry.
    keys["reportKeys"] = Json::array({"balance_sheet", "bs"});
    EXPECT_THROW(ravOzeParseCatalog(catalogueOf(keys)), RavOzeCatalogError);
    // Broken JSON must surface as the catalogue's own error type and not as the parser's, so that
    // callers need to catch only one. The next line covers JSON that parses but lacks the list of
    // capabilities.
    EXPECT_THROW(ravOzeParseCatalog("{\"capabilities\": [ "), RavOzeCatalogError);
    EXPECT_THROW(ravOzeParseCatalog("{\"capability\": []}"), RavOzeCatalogError);
}

} // namespace
} // namespace zuvo
