/*
 * The stores behind the Ask screens are exercised through what they leave in PreferencesStore, and
 * the text helpers through the exact strings they build. The saved-question store also keeps its
 * lists in memory, so a test that writes raw JSON to the preferences must call load() before
 * reading them back; custom questions and threads are read straight after such a write. Time comes
 * from a fake clock that stands still until a test advances it, which makes stored timestamps
 * predictable. The later tests turn recorded turns into prompt blocks and compare the router's
 * choice with the family on screen.
 */
#include "platform/preferences_store.h"
#include "rav_oze/ask_history.h"
#include "rav_oze/ask_saved.h"
#include "rav_oze/rav_oze_custom_store.h"
#include "rav_oze/router/ask_router.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The saved-question store and the clock are process-wide, so both are reset around each test;
// otherwise favourites or counts from one test would show up in the next.
class AskStoresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AskSavedStore::resetForTest();
        auto fake = std::make_unique<FakeClock>();
        // Taken before the move, which leaves fake null. The pointer only borrows the clock handed
        // over on the next line.
        clock = fake.get();
        Clock::setInstance(std::move(fake));
    }
    void TearDown() override
    {
        // Ends the life of the fake as the current clock, so clock must not be used after this.
        Clock::setInstance(nullptr);
        AskSavedStore::resetForTest();
    }
    static PreferencesStore &prefs() { return PreferencesStore::instance(); }
    // Parses the preference text itself, so a test checks what was written and not what a store
    // holds in memory.
    static Json stored(const QString &key) { return json::parse(prefs().text(key).toUtf8()); }
    // Fills the optional fields with nothing; a title matters only for answer turns, and ts only
    // where a test looks at time.
    static AskTurnRecord turn(const QString &kind, const QString &text, qint64 ts = 0,
                              const QString &title = {})
    {
        return AskTurnRecord{kind, text, title, std::nullopt, {}, {}, ts};
    }
    // Reduces suggestions to their texts in order, so one comparison covers both the choice and
    // the ranking.
    static std::vector<QString> texts(const std::vector<AskSuggestion> &list)
    {
        std::vector<QString> out;
        for (const AskSuggestion &s : list)
            out.push_back(s.text);
        return out;
    }

    FakeClock *clock = nullptr;
};

// Questions typed differently must share one counter: the two spellings below meet under "top 10
// customers" with c at 2. The clock has not moved, so t equals its current time.
TEST_F(AskStoresTest, TheQuestionKeyIsTrimmedLowerCasedWithSingleSpaces)
{
    EXPECT_EQ(AskSavedStore::keyOf(QStringLiteral("  Top   10\tCustomers ")), "top 10 customers");
    AskSavedStore::recordAsked(QStringLiteral("Top 10 customers"));
    AskSavedStore::recordAsked(QStringLiteral("  top  10 CUSTOMERS"));
    EXPECT_EQ(AskSavedStore::askCount(QStringLiteral("top 10 customers")), 2);
    EXPECT_EQ(stored(AskSavedStore::kTallyKey).dump(),
              QStringLiteral(R"({"top 10 customers":{"c":2,"t":%1}})").arg(clock->nowMs()).toStdString());
}

TEST_F(AskStoresTest, RankedPutsAnAskedExampleFirstAndKeepsFive)
{
    EXPECT_EQ(texts(AskSavedStore::ranked()),
              (std::vector<QString>{"Who owes me money over 90 days?", "Total outstanding from customers",
                                    "What do I owe my suppliers?", "Which bills are due this week?",
                                    "TDS deducted but not deposited"}));
    // Read before the question is recorded. Only growth is required, not a particular step,
    // because that is all a listener needs to notice a new order.
    const int revision = AskSavedStore::askOrderRevision().value();
    AskSavedStore::recordAsked(QStringLiteral("Closing stock value"));
    EXPECT_GT(AskSavedStore::askOrderRevision().value(), revision);
    // The asked example moves up from outside the first five, the others keep their order, and the
    // former fifth falls off.
    EXPECT_EQ(texts(AskSavedStore::ranked()),
              (std::vector<QString>{"Closing stock value", "Who owes me money over 90 days?",
                                    "Total outstanding from customers", "What do I owe my suppliers?",
                                    "Which bills are due this week?"}));
}

TEST_F(AskStoresTest, TheTallyKeepsTheLatest200KeysAndKeysWithoutATimeGoFirst)
{
    // One entry has no time and the other has it as text. Together with the 199 questions below
    // they make 201 keys, one over the limit.
    prefs().setValue(AskSavedStore::kTallyKey,
                     QStringLiteral(R"({"untimed":{"c":4}, "stamped":{"c":1,"t":"5"}})"));
    for (int i = 1; i <= 199; ++i) {
        // Gives each question its own time, so which key is oldest does not depend on how ties are
        // broken.
        clock->advance(std::chrono::milliseconds(10));
        AskSavedStore::recordAsked(QStringLiteral("question %1").arg(i));
    }
    // The count of 4 does not save it: eviction looks at time alone, and a missing time ranks
    // before the 5 of "stamped".
    EXPECT_EQ(AskSavedStore::askCount(QStringLiteral("untimed")), 0);
    EXPECT_EQ(AskSavedStore::askCount(QStringLiteral("stamped")), 1);
    clock->advance(std::chrono::milliseconds(10));
    AskSavedStore::recordAsked(QStringLiteral("question 200"));
    // The 201st key again forces one out, and now the text time "5" is the oldest, so it was read
    // as a number.
    EXPECT_EQ(AskSavedStore::askCount(QStringLiteral("stamped")), 0);
    EXPECT_EQ(AskSavedStore::askCount(QStringLiteral("question 1")), 1);
    const Json tally = stored(AskSavedStore::kTallyKey);
    EXPECT_EQ(tally.size(), 200u);
    EXPECT_FALSE(tally.contains("stamped"));
    // Json keeps insertion order, as the knobs printed with view before top_n show, so the first
    // key is the oldest survivor.
    EXPECT_EQ(tally.begin().key(), "question 1");
}

TEST_F(AskStoresTest, TogglingAFavouriteTwiceAddsThenRemovesIt)
{
    // The returned value is the new state. The text is stored trimmed but with its own capitals,
    // while lookups ignore case and spacing.
    EXPECT_TRUE(AskSavedStore::toggleFavourite(QStringLiteral("  Closing stock value ")));
    EXPECT_TRUE(AskSavedStore::isFavourite(QStringLiteral("closing STOCK value")));
    EXPECT_EQ(stored(AskSavedStore::kFavouritesKey).dump(),
              QStringLiteral(R"([{"t":"Closing stock value","ts":%1}])").arg(clock->nowMs()).toStdString());
    EXPECT_FALSE(AskSavedStore::toggleFavourite(QStringLiteral("closing stock value")));
    EXPECT_TRUE(AskSavedStore::askFavourites().value().empty());
    // Removing the last favourite writes an empty array instead of leaving the old list in the
    // preferences.
    EXPECT_EQ(stored(AskSavedStore::kFavouritesKey), Json::array());
    // A blank question is refused, so false here means that nothing was added.
    EXPECT_FALSE(AskSavedStore::toggleFavourite(QStringLiteral("   ")));
}

TEST_F(AskStoresTest, The51stFavouriteDropsTheOldest)
{
    // The clock stands still, so all 51 carry the same time; the order checked below comes from
    // the order of adding, newest first, and "question 1" is dropped.
    for (int i = 1; i <= 51; ++i)
        AskSavedStore::toggleFavourite(QStringLiteral("question %1").arg(i));
    const auto &list = AskSavedStore::askFavourites().value();
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list.front().text, "question 51");
    EXPECT_EQ(list.back().text, "question 2");
}

TEST_F(AskStoresTest, StoredFavouritesAreReadEntryByEntry)
{
    // Four entries, each with its own fate: blank text is dropped, "12" is read as 12, "abc"
    // becomes 0 but keeps its question, and the bare 7 is skipped.
    prefs().setValue(AskSavedStore::kFavouritesKey,
                     QStringLiteral(R"([{"t":"  ","ts":5}, {"t":"x","ts":"12"}, {"t":"y","ts":"abc"}, 7])"));
    AskSavedStore::load();
    const auto &list = AskSavedStore::askFavourites().value();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (AskSavedQuestion{QStringLiteral("x"), 12}));
    EXPECT_EQ(list[1], (AskSavedQuestion{QStringLiteral("y"), 0}));
}

TEST_F(AskStoresTest, AnUnreadableSavedStoreIsReportedAndLeavesWhatWasRead)
{
    // The favourites are good and only the tally is broken, so a load that gave up everything on
    // an error would lose "kept".
    prefs().setValue(AskSavedStore::kFavouritesKey, QStringLiteral(R"([{"t":"kept","ts":1}])"));
    prefs().setValue(AskSavedStore::kTallyKey, QStringLiteral("{not json"));
    // Has to exist before load(), or the reported line would be missed.
    LogCapture log;
    AskSavedStore::load();
    EXPECT_EQ(AskSavedStore::askFavourites().value().size(), 1u);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith("Ask Zuvo · saved store unreadable · "))
        << log.lines[0].toStdString();
}

TEST_F(AskStoresTest, CustomQuestionsRoundTripAndATextTopNReadsAsNone)
{
    const RavOzeCustomQuestion top5{QStringLiteral("C1"), QStringLiteral("customer_wise_sales"),
                                    QStringLiteral("My top 5"), 5, QStringLiteral("taxable")};
    RavOzeCustomStore::add(top5);
    // Compares the exact text, so renaming or reordering a field shows up here; questions already
    // stored under the old names would no longer be read back.
    EXPECT_EQ(
        stored(RavOzeCustomStore::kKey).dump(),
        R"([{"capabilityId":"C1","reportKey":"customer_wise_sales","label":"My top 5","topN":5,"basis":"taxable"}])");
    EXPECT_EQ(RavOzeCustomStore::all(), std::vector<RavOzeCustomQuestion>{top5});

    // Unlike a favourite's time, a topN given as text is not converted: "5" reads as no limit. A
    // null basis becomes empty text, and the bare 3 is skipped.
    prefs().setValue(
        RavOzeCustomStore::kKey,
        QStringLiteral(R"([{"capabilityId":"C4","reportKey":"k","label":"L","topN":"5","basis":null}, 3])"));
    const auto read = RavOzeCustomStore::all();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_FALSE(read[0].topN);
    EXPECT_EQ(read[0].basis, "");
    // An object where the list should be gives no questions and does not throw.
    prefs().setValue(RavOzeCustomStore::kKey, QStringLiteral("{\"a\":1}"));
    EXPECT_TRUE(RavOzeCustomStore::all().empty());
}

TEST_F(AskStoresTest, RemovingACustomQuestionStoredTwiceRemovesBothAndAFailedWriteReachesTheCaller)
{
    // Both questions share a reportKey, so a removal that matched on it alone would take the other
    // one as well.
    const RavOzeCustomQuestion a{
        QStringLiteral("C1"), QStringLiteral("sales_value"), QStringLiteral("A"), {}, {}};
    const RavOzeCustomQuestion b{
        QStringLiteral("C4"), QStringLiteral("sales_value"), QStringLiteral("B"), {}, {}};
    RavOzeCustomStore::add(a);
    RavOzeCustomStore::add(b);
    // Adding does not look for duplicates, which is why the list for C1 has two entries before the
    // removal.
    RavOzeCustomStore::add(a);
    EXPECT_EQ(RavOzeCustomStore::forCapability(QStringLiteral("C1")).size(), 2u);
    RavOzeCustomStore::removeAt(a);
    EXPECT_EQ(RavOzeCustomStore::all(), std::vector<RavOzeCustomQuestion>{b});

    // The cast holds only while the installed preferences are the in-memory kind.
    static_cast<MemoryPreferencesStore &>(prefs()).failing = true;
    EXPECT_THROW(RavOzeCustomStore::add(a), PreferencesError);
    // The store is shared with later tests, so the switch must go back. EXPECT_THROW lets the test
    // run on to this line even when it fails.
    static_cast<MemoryPreferencesStore &>(prefs()).failing = false;
}

TEST_F(AskStoresTest, ACustomQuestionBuildsItsReportWithItsOptions)
{
    const RavOzeQuestion q = RavOzeCustomQuestion{QStringLiteral("C1"), QStringLiteral("customer_wise_sales"),
                                                  QStringLiteral("Mine"), 5, QStringLiteral("taxable")}
                                 .toQuestion();
    EXPECT_EQ(q.label, "Mine");
    EXPECT_EQ(q.note, QStringLiteral("Your question"));
    EXPECT_FALSE(q.awsId);
    // An empty context is enough, because the custom question brings its own options; the dates
    // stay unset, as the last check shows.
    const AskZuvoDecoded decoded = q.builder(RavOzeCtx{});
    EXPECT_EQ(decoded.builtin.reportKey, "customer_wise_sales");
    EXPECT_EQ(decoded.builtin.topN, 5);
    EXPECT_EQ(decoded.builtin.valueBasis, "taxable");
    EXPECT_FALSE(decoded.builtin.fromDate);
}

TEST_F(AskStoresTest, AThreadKeepsItsLast80TurnsOldestFirst)
{
    std::vector<AskTurnRecord> turns;
    // The 81 turns are one more than is kept, so only "turn 1" may be lost.
    for (int i = 1; i <= 81; ++i)
        turns.push_back(turn(QStringLiteral("user"), QStringLiteral("turn %1").arg(i), i));
    AskThreadStore::save(QStringLiteral("g1"), QStringLiteral("C1"), turns);
    const auto loaded = AskThreadStore::load(QStringLiteral("g1"), QStringLiteral("C1"));
    ASSERT_EQ(loaded.size(), 80u);
    EXPECT_EQ(loaded.front().text, "turn 2");
    EXPECT_EQ(loaded.back().text, "turn 81");
    // The key joins a version prefix, the first argument and the family id. Changing it would
    // leave saved threads unread.
    EXPECT_TRUE(prefs().contains(QStringLiteral("rav_oze_ask_thread_v1|g1|C1")));
    EXPECT_TRUE(AskThreadStore::load(QStringLiteral("g1"), QStringLiteral("C4")).empty());
}

// Each append has to build on the one before; if the second started from a stale copy, "first"
// would be gone.
TEST_F(AskStoresTest, TwoTurnsHandedOverBackToBackAreBothKept)
{
    AskThreadStore::append(QStringLiteral("g1"), QStringLiteral("C4"), turn(QStringLiteral("user"), "first"));
    AskThreadStore::append(QStringLiteral("g1"), QStringLiteral("C4"),
                           turn(QStringLiteral("answer"), "second"));
    const auto loaded = AskThreadStore::load(QStringLiteral("g1"), QStringLiteral("C4"));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].text, "first");
    EXPECT_EQ(loaded[1].text, "second");
    AskThreadStore::clear(QStringLiteral("g1"), QStringLiteral("C4"));
    // Clearing removes the key itself and does not store an empty list.
    EXPECT_FALSE(prefs().contains(AskThreadStore::_key(QStringLiteral("g1"), QStringLiteral("C4"))));
}

TEST_F(AskStoresTest, AnUnreadableThreadIsEmptyAndABadTurnIsSkippedAlone)
{
    const QString key = AskThreadStore::_key(QStringLiteral("g"), QStringLiteral("C1"));
    prefs().setValue(key, QStringLiteral("[not json"));
    EXPECT_TRUE(AskThreadStore::load(QStringLiteral("g"), QStringLiteral("C1")).empty());
    // A turn without its k and a bare string are each passed over, leaving the one complete turn.
    prefs().setValue(key, QStringLiteral(R"([{"k":"user","t":"a","ts":1}, {"t":"no kind"}, "x"])"));
    EXPECT_EQ(AskThreadStore::load(QStringLiteral("g"), QStringLiteral("C1")).size(), 1u);
}

TEST_F(AskStoresTest, TheConversationBlockCoversTheLastTenQuestions)
{
    std::vector<AskTurnRecord> turns;
    // Each round adds three turns, and the info turn must leave no trace: one extra line would
    // shift the fixed line numbers below. The twelfth answer has no title, so its text has to
    // stand in.
    for (int i = 1; i <= 12; ++i) {
        turns.push_back(turn(QStringLiteral("user"), QStringLiteral("question %1").arg(i)));
        turns.push_back(turn(QStringLiteral("answer"), QStringLiteral("text %1").arg(i), 0,
                             i == 12 ? QString() : QStringLiteral("Title %1").arg(i)));
        turns.push_back(turn(QStringLiteral("info"), QStringLiteral("noise")));
    }
    const QString block = askConversationContext(turns);
    const QStringList lines = block.split(QLatin1Char('\n'));
    EXPECT_TRUE(
        lines[0].startsWith("CONVERSATION SO FAR (the last 10 questions on this chat, oldest first, for "
                            "resolving references like \"what about last month\" or a bare party name; "
                            "the NEW question below is the only ask):"))
        << lines[0].toStdString();
    // Twelve questions less the last ten leaves out 1 and 2. After the header each pair takes two
    // lines, so question 12 stands at 1 + 2 * 9 = 19 and its answer at 20.
    EXPECT_EQ(lines[1], "Q: question 3");
    EXPECT_EQ(lines[2], "A: answered with \"Title 3\"");
    EXPECT_EQ(lines[19], "Q: question 12");
    EXPECT_EQ(lines[20], "A: answered with \"text 12\"");
    // The empty last part comes from splitting after the closing line break, not from a blank
    // line.
    EXPECT_EQ(lines[21], "");
    EXPECT_TRUE(block.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(askRememberedQuestions(turns), 10);
}

TEST_F(AskStoresTest, TheConversationBlockCountsOneQuestionOrNoneAndCutsLongLines)
{
    const QString longQuestion = QString(200, QLatin1Char('x'));
    // One question takes the singular in the header. Its line break turns into a space, since each
    // turn has to stay on a single line of the block.
    const QString one = askConversationContext(
        {turn(QStringLiteral("user"), "line one\nline two"), turn(QStringLiteral("info"), "skipped")});
    EXPECT_TRUE(one.startsWith("CONVERSATION SO FAR (the last 1 question on this chat")) << one.toStdString();
    EXPECT_TRUE(one.contains("Q: line one line two\n"));
    const QString cut = askConversationContext({turn(QStringLiteral("user"), longQuestion)});
    // Of the 200 characters 156 remain, followed by the ellipsis, 157 in all.
    EXPECT_TRUE(cut.contains(QStringLiteral("Q: ") + QString(156, QLatin1Char('x')) + QStringLiteral("…\n")));
    const QString answersOnly = askConversationContext({turn(QStringLiteral("answer"), "a", 0, "T")});
    // An answer without a question still yields a block, with a count of 0 and the plural; only an
    // empty list gives empty text.
    EXPECT_TRUE(answersOnly.startsWith("CONVERSATION SO FAR (the last 0 questions on this chat"));
    EXPECT_EQ(askConversationContext({}), "");
}

// The block prints the object inside "knobs" and leaves out the intent around it. The last check
// passes knobs without that wrapper and no rows, and the rows line then disappears entirely.
TEST_F(AskStoresTest, ThePreviousAnswerBlockUsesTheInnerKnobs)
{
    const Json knobs{{"intent", "answer"}, {"knobs", {{"view", "by_customer"}, {"top_n", 10}}}};
    EXPECT_EQ(askPreviousAnswerBlock(QStringLiteral("Sales by customer"), knobs, QStringLiteral("1. Acme")),
              "PREVIOUS ANSWER (already on the user's screen; use ONLY when the new question modifies it):\n"
              "title: Sales by customer\n"
              "knobs: {\"view\":\"by_customer\",\"top_n\":10}\n"
              "rows: 1. Acme\n");
    EXPECT_FALSE(askPreviousAnswerBlock(QStringLiteral("T"), Json{{"view", "total"}}, {}).contains("rows:"));
}

TEST_F(AskStoresTest, TheDriftTargetNamesAnotherFamilyOnlyOnADirectRoute)
{
    const AskRouteDecision ageing = AskRouter::route(QStringLiteral("Who owes me money over 90 days?"));
    ASSERT_EQ(ageing.kind, AskRouteKind::direct);
    // Taken from the router instead of being written out, so the test follows the catalogue; the
    // question only has to stay direct and belong to a family other than C9.
    const QString target = ageing.top()->capabilityId;
    const AskDriftTarget drift =
        askDriftTarget(QStringLiteral("Who owes me money over 90 days?"), QStringLiteral("C9"));
    EXPECT_EQ(drift.id, target);
    EXPECT_EQ(drift.title, AskRouter::capabilityById(target)->title);
    EXPECT_EQ(drift.hasAdapter, target == "C1" || target == "C4");
    // The same question asked inside its own family is no drift, and neither is one the router
    // cannot place.
    EXPECT_EQ(askDriftTarget(QStringLiteral("Who owes me money over 90 days?"), target),
              AskDriftTarget::empty());
    EXPECT_EQ(askDriftTarget(QStringLiteral("zzz qqq"), QStringLiteral("C1")), AskDriftTarget::empty());
}

TEST_F(AskStoresTest, TheSubjectNameIsTheTitleBeforeItsFirstDot)
{
    EXPECT_EQ(askSubjectName(QStringLiteral("C1")), "Sales");
    // The title of C4 has no dot separator, so it comes back whole.
    EXPECT_EQ(askSubjectName(QStringLiteral("C4")), AskRouter::capabilityById(QStringLiteral("C4"))->title);
    EXPECT_EQ(askSubjectName(QStringLiteral("C99")), "");
    // The second argument is a fallback title for an unknown id and is cut at the dot in the same
    // way. With nothing before the dot, as in the next check, the title is kept as it stands, so
    // the name does not end up empty.
    EXPECT_EQ(askSubjectName(QStringLiteral("C99"), QStringLiteral("Money owed · bills")), "Money owed");
    EXPECT_EQ(askSubjectName(QStringLiteral("C99"), QStringLiteral(" · leading")), " · leading");
    EXPECT_EQ((AskDriftTarget{QStringLiteral("C99"), QStringLiteral("Other"), false}).shortTitle(), "Other");
}

} // namespace
