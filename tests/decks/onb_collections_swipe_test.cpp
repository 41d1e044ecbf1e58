// The deck's Collections page over fake loaders: the empty books' cards, the reveal rows, which bills
// are nearing, the late parties' threshold, the chase groups' open rows, the bill texts, and the
// three ways a load ends without figures.

#include "decks/onb_preload.h"
#include "decks/onb_swipe_collections.h"
#include "screens/theme/font_scale_notifier.h"
#include "services/api/api_exception.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_collections_swipe_test {

// Builds small books of parties and bills by hand, feeds them to the Collections page through a
// loader lambda, and checks the maps and texts that come back. The fixture tests share one Fake
// between the test body and the loader, so a test sets its snapshot and flags first and then calls
// open(), which waits until the phase has left "loading". The rule tests skip the loader and call
// the page's free functions directly. The last tests load the QML page itself and read what it
// draws. Loads pass through the static OnbPreload cache, which has to be emptied between tests.
const QString kGuid = QStringLiteral("G");
// Fixed so that dates can be worked out by hand: with the 28 days that snapshot() sets, the window
// ends on 29 March 2025.
const QDateTime kAsOf = QDate(2025, 3, 1).startOfDay();

// The fixed dates agree with kAsOf: from 5 February to 1 March 2025 is 24 days. The default of 10
// days puts the expected date on 11 March, inside the window. The standing is set apart from the
// dates, so a late bill here still carries an expected date ahead of kAsOf.
OnbChaseBill bill(double amount, OnbBillStanding standing, int expectedInDays = 10,
                  QString ref = QStringLiteral("B"))
{
    OnbChaseBill b;
    b.ref = std::move(ref);
    b.amount = amount;
    b.standing = standing;
    b.billedOn = QDate(2025, 2, 5).startOfDay();
    b.waitedDays = 24;
    b.expectedOn = kAsOf.addDays(expectedInDays);
    return b;
}

OnbChaseParty party(const QString &name, QList<OnbChaseBill> bills)
{
    OnbChaseParty p;
    p.name = name;
    p.habitDays = 30;
    p.bills = std::move(bills);
    return p;
}

// booksEnd stays unset here; a test that wants the cover's line about the books' end sets it on
// the result.
OnbCollectionsSnapshot snapshot(QList<OnbChaseParty> parties)
{
    OnbCollectionsSnapshot s;
    s.asOf = kAsOf;
    s.days = 28;
    s.parties = std::move(parties);
    return s;
}

// Held by shared_ptr, with a copy in each loader, so a test can change the flags or the snapshot
// between two loads and the next load sees the change.
struct Fake
{
    // Counts the loads that began, failed ones included. An unwired slot returns before fakeLoad
    // and is not counted.
    int loads = 0;
    bool wired = true;
    bool fail = false;
    OnbCollectionsSnapshot snapshot;
};

// The pointer is taken by value so that the coroutine's own frame keeps the Fake alive. The throw
// below ends up in the returned task, not in the caller of the loader, which is how a failed
// request reaches the page.
QCoro::Task<OnbCollectionsSnapshot> fakeLoad(std::shared_ptr<Fake> fake)
{
    ++fake->loads;
    if (fake->fail)
        throw ApiException(503, QStringLiteral("unavailable"), QStringLiteral("down"));
    OnbCollectionsSnapshot copy = fake->snapshot; // co_return moves from what it is given
    co_return copy;
}

class OnbCollectionsSwipeTest : public ::testing::Test
{
protected:
    // Cleared on both sides because the fixture's tests load for the same kGuid, and an entry left
    // by one test could answer the load of the next.
    void SetUp() override { OnbPreload::resetForTest(); }
    void TearDown() override { OnbPreload::resetForTest(); }

    // Each call replaces both objects, so a returned reference is good only until the next call.
    // The Fake has to be set up beforehand, because the load copies its snapshot.
    OnbCollectionsSwipeState &open()
    {
        swipe = std::make_unique<OnbCollectionsSwipe>(
            [f = fake](QString) -> std::optional<QCoro::Task<OnbCollectionsSnapshot>> {
                // No task at all, as opposed to a task that fails: the first gives the phase
                // "off", the second "failed".
                if (!f->wired)
                    return std::nullopt;
                return fakeLoad(f);
            },
            kGuid);
        state = std::make_unique<OnbCollectionsSwipeState>();
        state->setSwipe(swipe.get());
        // Thirty seconds is a ceiling, not a delay. EXPECT is used since ASSERT needs a function
        // that returns void.
        EXPECT_TRUE(
            waitUntil([&] { return state->phase() != QStringLiteral("loading"); }, std::chrono::seconds(30)));
        return *state;
    }
    // Group 0 is "chase-first" and group 1 is "nearing". A missing group comes back as an empty
    // map, because value() past the end of a list gives an invalid QVariant, so a wrong index
    // shows up as a failed comparison and not as a crash.
    static QVariantMap group(const OnbCollectionsSwipeState &s, int index)
    {
        return s.chaseCard().value(QStringLiteral("groups")).toList().value(index).toMap();
    }

    std::shared_ptr<Fake> fake = std::make_shared<Fake>();
    std::unique_ptr<OnbCollectionsSwipe> swipe;
    std::unique_ptr<OnbCollectionsSwipeState> state;
};

TEST_F(OnbCollectionsSwipeTest, NothingOpenSaysSoAndHasNoChaseOrder)
{
    // The snapshot does hold a party with a late bill, but its amount is 0. Books count as empty
    // by what is owed, not by how many bills are listed.
    fake->snapshot = snapshot({party(QStringLiteral("Zero"), {bill(0, OnbBillStanding::late)})});
    OnbCollectionsSwipeState &s = open();
    ASSERT_EQ(s.phase(), QStringLiteral("data"));
    EXPECT_EQ(
        s.cover().value(QStringLiteral("empty")).toString(),
        QStringLiteral(
            "No customer bill is open at this date. Nothing reaches its time inside these four weeks."));
    // The key itself must be absent; an empty list under "rows" would fail this.
    EXPECT_FALSE(s.cover().contains(QStringLiteral("rows")));
    EXPECT_EQ(s.partyCard().value(QStringLiteral("empty")).toString(),
              QStringLiteral("No customer bill is open at this date. Nothing to chase."));
    EXPECT_TRUE(s.chaseCard().isEmpty());
    EXPECT_FALSE(s.cover().contains(QStringLiteral("booksEnd")));
}

// The list starts at 5 and each step adds 10 or whatever is left: 15 of 23 leaves 8. The row is
// drawn only when the total is above 5, so 5 of 3 draws nothing. At 23 of 23 it stays, with an
// empty load text, because it still has to offer the way back to 5.
TEST(OnbCollectionsReveal, StepsByTenAndBackToFive)
{
    struct Case
    {
        int shown, total;
        bool drawn;
        const char *load;
        bool less;
    };
    for (const Case &c : {Case{5, 5, false, "", false}, Case{5, 3, false, "", false},
                          Case{5, 6, true, "Load 1 more", false}, Case{5, 23, true, "Load 10 more", false},
                          Case{15, 23, true, "Load 8 more", true}, Case{23, 23, true, "", true}}) {
        const OnbReveal r = onbReveal(c.shown, c.total);
        EXPECT_EQ(r.drawn, c.drawn) << c.shown << "/" << c.total;
        EXPECT_EQ(r.loadText, QString::fromUtf8(c.load)) << c.shown << "/" << c.total;
        EXPECT_EQ(r.showLess, c.less) << c.shown << "/" << c.total;
    }
}

TEST_F(OnbCollectionsSwipeTest, PartiesRevealInTensThroughTheState)
{
    QList<OnbChaseParty> parties;
    // Names run from P00 to P22, padded to two digits, and amounts from 100 to 122, so no two
    // parties tie on either.
    for (int i = 0; i < 23; ++i)
        parties.append(party(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')),
                             {bill(100 + i, OnbBillStanding::late)}));
    fake->snapshot = snapshot(parties);
    OnbCollectionsSwipeState &s = open();
    // Both helpers ask the state for the card on each call; a map fetched once would not show a
    // later loadMore().
    const auto rows = [&] { return s.partyCard().value(QStringLiteral("rows")).toList().size(); };
    const auto reveal = [&] { return s.partyCard().value(QStringLiteral("reveal")).toMap(); };
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(reveal().value(QStringLiteral("loadText")).toString(), QStringLiteral("Load 10 more"));
    s.loadMore(QStringLiteral("parties"), 23);
    EXPECT_EQ(rows(), 15);
    EXPECT_EQ(reveal().value(QStringLiteral("loadText")).toString(), QStringLiteral("Load 8 more"));
    EXPECT_TRUE(reveal().value(QStringLiteral("showLess")).toBool());
    // A full step from 15 would reach 25, but only 23 rows exist.
    s.loadMore(QStringLiteral("parties"), 23);
    EXPECT_EQ(rows(), 23);
    EXPECT_EQ(reveal().value(QStringLiteral("loadText")).toString(), QString());
    s.showLess(QStringLiteral("parties"));
    EXPECT_EQ(rows(), 5);
}

// Expected dates at day 28, day 0 and day 29 test both edges of the window. Only day 28, which is
// 29 March, is nearing.
TEST(OnbCollectionsRules, NearingEndsAtTheWindowEndAndStartsAfterAsOf)
{
    OnbCollectionsSnapshot s = snapshot({party(QStringLiteral("A"), {bill(100, OnbBillStanding::dueNow, 28),
                                                                     bill(40, OnbBillStanding::dueNow, 0),
                                                                     bill(7, OnbBillStanding::dueNow, 29)})});
    const OnbChaseBuckets b = onbChaseBuckets(s);
    // One entry stands for the party, not for each bill. The size is asserted first because
    // front() on an empty list is undefined.
    ASSERT_EQ(b.nearing.size(), 1);
    EXPECT_EQ(b.nearing.front().amount, 100) << "the window end is in, asOf is out";
    // The bill on asOf has the earlier date, yet it must not become the nearest one, since it is
    // outside the bucket.
    EXPECT_EQ(b.nearing.front().nearest, kAsOf.addDays(28));
    // The bill on asOf still counts in the shown total; the one past the end does not.
    EXPECT_EQ(onbChaseShownTotal(s, s.parties.front()), 140);
}

// The threshold is strict: a late sum of 0.01 is still left out. Doubling 0.005 is exact in binary
// floating point, so the sum equals the literal 0.01 with no rounding error to tip it over. Late
// and very late bills both count, and Small is listed before Big so that the order checked below
// has to come from sorting.
TEST(OnbCollectionsRules, LatePartiesNeedMoreThanOnePaisa)
{
    OnbCollectionsSnapshot s =
        snapshot({party(QStringLiteral("Tiny"),
                        {bill(0.005, OnbBillStanding::late), bill(0.005, OnbBillStanding::veryLate)}),
                  party(QStringLiteral("Small"), {bill(5, OnbBillStanding::late)}),
                  party(QStringLiteral("Big"), {bill(50, OnbBillStanding::veryLate)})});
    // Tiny's two bills make exactly 0.01.
    const OnbChaseBuckets b = onbChaseBuckets(s);
    ASSERT_EQ(b.late.size(), 2);
    EXPECT_EQ(b.late[0].name, QStringLiteral("Big")) << "largest late amount first";
    EXPECT_EQ(b.late[1].name, QStringLiteral("Small"));
}

// A chase row's key is its group's key, a bar and the party's name. At most one group is open, and
// changing the open group also drops the open row, so a row key never outlives its group.
TEST_F(OnbCollectionsSwipeTest, OpeningAChaseGroupClosesAnyChaseRow)
{
    fake->snapshot = snapshot({party(QStringLiteral("Late"), {bill(500, OnbBillStanding::late)}),
                               party(QStringLiteral("Soon"), {bill(300, OnbBillStanding::dueNow, 5)})});
    OnbCollectionsSwipeState &s = open();
    s.toggleGroup(QStringLiteral("chase-first"));
    s.toggleChaseRow(QStringLiteral("chase-first|Late"));
    ASSERT_EQ(s.openChaseRow(), QStringLiteral("chase-first|Late"));
    EXPECT_EQ(
        group(s, 0).value(QStringLiteral("rows")).toList().value(0).toMap().value(QStringLiteral("open")),
        true);
    // Party rows on the other card keep their own open state, even for a party with the same name.
    s.toggleParty(QStringLiteral("Late"));
    EXPECT_EQ(s.openChaseRow(), QStringLiteral("chase-first|Late")) << "a party row leaves chase rows alone";
    s.toggleGroup(QStringLiteral("nearing"));
    EXPECT_FALSE(s.openChaseRow());
    EXPECT_EQ(s.openGroup(), QStringLiteral("nearing"));
    s.toggleChaseRow(QStringLiteral("nearing|Soon"));
    // A second toggle of the open group closes it and leaves no group open, which is a different
    // path from switching to another group.
    s.toggleGroup(QStringLiteral("nearing"));
    EXPECT_FALSE(s.openChaseRow()) << "closing closes it too";
    EXPECT_FALSE(s.openGroup());
}

TEST(OnbCollectionsRules, BillTexts)
{
    // An empty reference, so that the fallback text is used.
    OnbChaseBill b = bill(10, OnbBillStanding::late, 10, QString());
    EXPECT_EQ(onbChaseRef(b), QStringLiteral("Bill Ref NA"));
    EXPECT_EQ(onbChaseBillDetail(b), QStringLiteral("billed 5 Feb · waited 24 d"));
    // The due part appears only once dueOn is set, between the billed and waited parts.
    b.dueOn = QDate(2025, 3, 7).startOfDay();
    EXPECT_EQ(onbChaseBillDetail(b), QStringLiteral("billed 5 Feb · due 7 Mar · waited 24 d"));
    // With true the text leads with expectedOn, 1 March plus 10 days, and leaves out the due date
    // and the wait even though both are set.
    EXPECT_EQ(onbChaseBillDetail(b, true), QStringLiteral("around 11 Mar · billed 5 Feb"));
    // The dash covers amounts up to and including 0.005; 0.006 is already drawn as a figure.
    EXPECT_EQ(onbChaseHeroAmount(0.005), QStringLiteral("—"));
    EXPECT_NE(onbChaseHeroAmount(0.006), QStringLiteral("—"));
    EXPECT_EQ(onbChaseFullDate(kAsOf), QStringLiteral("01-Mar-2025"));
}

// Weights are parts of a thousand: 25 of 100 gives 250 and 750. A late share of 0.01 in 100000
// would round to 0, so it is lifted to 1 to stay visible while the rest keeps 1000, and the two
// then add up to 1001. With nothing shown there is no share to divide, and the result is 0 and
// 1000.
TEST(OnbCollectionsRules, LateSplitWeights)
{
    struct Case
    {
        double late, shown;
        int lateWeight, onTime;
    };
    for (const Case &c : {Case{0, 100, 0, 1000}, Case{100, 100, 1000, 0}, Case{25, 100, 250, 750},
                          Case{0.01, 100000, 1, 1000}, Case{5, 0, 0, 1000}}) {
        const OnbLateSplit split = onbLateSplit(c.late, c.shown);
        EXPECT_EQ(split.late, c.lateWeight) << c.late << "/" << c.shown;
        EXPECT_EQ(split.onTime, c.onTime) << c.late << "/" << c.shown;
    }
}

TEST_F(OnbCollectionsSwipeTest, CoverCountsPartiesAndTheBooksEnd)
{
    fake->snapshot = snapshot({party(QStringLiteral("Late"), {bill(500, OnbBillStanding::late)})});
    // One day before kAsOf. Without this date the cover has no "booksEnd" key at all.
    fake->snapshot.booksEnd = QDate(2025, 2, 28).startOfDay();
    OnbCollectionsSwipeState &s = open();
    const QVariantList rows = s.cover().value(QStringLiteral("rows")).toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("note")).toString(),
              QStringLiteral("1 party · chase below"));
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("note")).toString(),
              QStringLiteral("Nothing reaches its usual time inside these four weeks."));
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("amount")).toString(), QStringLiteral("—"));
    EXPECT_EQ(
        s.cover().value(QStringLiteral("booksEnd")).toString(),
        QStringLiteral(
            "Your books run to 28-Feb-2025, so this is the four weeks after that date, not after today."));
    // The end is counted from asOf: 1 March plus 28 days is 29 March. Counting from the books' end
    // would give 28 March.
    EXPECT_EQ(s.cover().value(QStringLiteral("basis")).toString(),
              QStringLiteral("to 29-Mar-2025 · each party against his own settled habit"));
    // A group with nothing in it is still listed, with a dash for its total, but cannot be opened.
    EXPECT_FALSE(group(s, 1).value(QStringLiteral("tappable")).toBool());
    EXPECT_EQ(group(s, 1).value(QStringLiteral("total")).toString(), QStringLiteral("—"));
}

TEST_F(OnbCollectionsSwipeTest, AnEmptySlotIsNotSwitchedOnAndAFailureOffersTryAgain)
{
    fake->wired = false;
    EXPECT_EQ(open().phase(), QStringLiteral("off"));
    // Had the "off" result been cached, the second open() below could be answered from it and
    // would never reach the loader.
    EXPECT_FALSE(OnbPreload::futureFor(swipe->cacheKey())) << "nothing is kept";

    fake->wired = true;
    fake->fail = true;
    OnbCollectionsSwipeState &s = open();
    EXPECT_EQ(s.phase(), QStringLiteral("failed"));
    // Only the second open() counts; the unwired one never got as far as fakeLoad.
    EXPECT_EQ(fake->loads, 1);
    fake->fail = false;
    fake->snapshot = snapshot({party(QStringLiteral("Late"), {bill(500, OnbBillStanding::late)})});
    // The Fake is changed before this call because the new load reads it. The phase must have left
    // "failed" by the time retry() returns, or the wait below would pass at once on the old phase.
    s.retry();
    ASSERT_TRUE(waitUntil([&] { return s.phase() != QStringLiteral("loading"); }, std::chrono::seconds(30)));
    EXPECT_EQ(s.phase(), QStringLiteral("data"));
    EXPECT_EQ(fake->loads, 2);
}

// The code follows the exception's type, and for an ApiException its own code is passed on. A
// reply of the wrong shape is "unreadable", and a plain runtime_error falls to "failed".
TEST(OnbCollectionsRules, ErrorCodes)
{
    EXPECT_EQ(onbLoadErrorCode(std::make_exception_ptr(ApiException(403, QStringLiteral("forbidden"), {}))),
              QStringLiteral("forbidden"));
    EXPECT_EQ(onbLoadErrorCode(std::make_exception_ptr(JsonTypeError("days", "number", "string"))),
              QStringLiteral("unreadable"));
    EXPECT_EQ(onbLoadErrorCode(std::make_exception_ptr(std::runtime_error("x"))), QStringLiteral("failed"));
}

// The page itself: its cards' texts, a party opened by a tap, and the failure card's "Try again".
TEST_F(OnbCollectionsSwipeTest, PageShowsTheCardsAndRetriesAFailure)
{
    // Set before the page is loaded, so that its first load is the one that fails.
    fake->fail = true;
    swipe = std::make_unique<OnbCollectionsSwipe>(
        [f = fake](QString) -> std::optional<QCoro::Task<OnbCollectionsSnapshot>> { return fakeLoad(f); },
        kGuid);
    zuvo::test::QmlHarness h;
    QQuickItem *page = h.load("import Zuvo\nOnbCollectionsSwipePage { width: 390; height: 800 }",
                              {{QStringLiteral("pageData"), QVariant::fromValue(swipe.get())}});
    ASSERT_TRUE(page);
    // This state belongs to the page; the fixture's own state member stays empty in this test.
    auto *s = page->property("collectState").value<OnbCollectionsSwipeState *>();
    ASSERT_TRUE(waitUntil([&] { return s->phase() == QStringLiteral("failed"); }, std::chrono::seconds(30)));
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("This answer could not be read just now.")));
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Try again")));

    fake->fail = false;
    // The empty reference here and the unbilled amount below each draw "Bill Ref NA", which is why
    // the text is counted at the end and not merely looked for.
    OnbChaseParty late =
        party(QStringLiteral("Late Traders"), {bill(500, OnbBillStanding::late, 10, QString())});
    late.unbilledAmount = 20;
    fake->snapshot = snapshot({late});
    QMetaObject::invokeMethod(h.item(QStringLiteral("collectRetry")), "tapped");
    ASSERT_TRUE(waitUntil([&] { return s->phase() == QStringLiteral("data"); }, std::chrono::seconds(30)));
    // The party must be open before the texts are read, since its bills and the unbilled strip are
    // part of the opened row.
    s->toggleParty(QStringLiteral("Late Traders"));
    h.settle();
    const QStringList texts = h.visibleTexts();
    for (const char *text : {"Your Estimated collections in next 4 weeks", "Whom to chase", "Chase order",
                             "Past his time", "owed on ledger, no bill behind it"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_GE(texts.count(QStringLiteral("Bill Ref NA")), 2) << "the empty reference and the unbilled strip";
    EXPECT_EQ(fake->loads, 2);
}

// At Extra Large each cover row's figure took so much of the line that its label read a word or two
// a line; the figure now moves below the label, and each still draws whole.
class OnbCollectionsHeroTest : public ::testing::TestWithParam<int>
{
protected:
    // The font scale belongs to a single shared notifier, so leaving it enlarged would change the
    // layout in later tests. An empty item takes the page's place before the cache is cleared.
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        OnbPreload::resetForTest();
        FontScaleNotifier::instance()->resetForTest();
    }
    zuvo::test::QmlHarness h;
};

TEST_P(OnbCollectionsHeroTest, TheCoverRowsKeepTheirLabelsWideAtExtraLargeText)
{
    OnbPreload::resetForTest();
    // The last option is the largest scale. setScale is waited for so that the page is laid out at
    // that scale from the start.
    zuvo::waitFor(FontScaleNotifier::instance()->setScale(fontScaleOptions().back().scale));
    auto fake = std::make_shared<Fake>();
    // Seven-digit amounts make the figures wide. The two late bills add up to 3580245 for the
    // first row, and the third bill gives the second row its own figure of 3456789.
    fake->snapshot =
        snapshot({party(QStringLiteral("Asha Traders"),
                        {bill(1234567, OnbBillStanding::veryLate), bill(2345678, OnbBillStanding::late),
                         bill(3456789, OnbBillStanding::dueNow)})});
    OnbCollectionsSwipe swipe(
        [f = fake](QString) -> std::optional<QCoro::Task<OnbCollectionsSnapshot>> { return fakeLoad(f); },
        kGuid);
    QQuickItem *page =
        h.load(QStringLiteral("import Zuvo\nOnbCollectionsSwipePage { width: %1; height: 800 }")
                   .arg(GetParam())
                   .toUtf8(),
               {{QStringLiteral("pageData"), QVariant::fromValue(&swipe)}});
    ASSERT_TRUE(page);
    // The harness sizes a page to its window; the phone's window is this wide.
    page->window()->resize(GetParam(), 868);
    page->setSize(QSizeF(GetParam(), 868));
    auto *s = page->property("collectState").value<OnbCollectionsSwipeState *>();
    ASSERT_TRUE(waitUntil([&] { return s->phase() == QStringLiteral("data"); }, std::chrono::seconds(30)));
    h.settle();
    QQuickItem *cover = h.item(QStringLiteral("collectCover"));
    ASSERT_TRUE(cover);
    const QList<QQuickItem *> labels = h.items(QStringLiteral("collectHeroLabel"));
    const QList<QQuickItem *> amounts = h.items(QStringLiteral("collectHeroAmount"));
    ASSERT_FALSE(labels.isEmpty());
    ASSERT_EQ(labels.size(), amounts.size());
    for (QQuickItem *label : labels)
        EXPECT_GE(label->width(), cover->width() * 0.6) << label->property("text").toString().toStdString();
    const qreal coverRight = cover->mapToScene(QPointF(cover->width(), 0)).x();
    for (QQuickItem *amount : amounts) {
        // Text can paint past its item's width, so the item's edge alone proves nothing: this line
        // checks that the figure fits its item, and the next that the item ends inside the cover.
        // The half pixel allows for rounding.
        EXPECT_LE(amount->property("contentWidth").toReal(), amount->width() + 0.5);
        // Both edges are taken in scene coordinates because the figure and the cover measure from
        // different origins.
        EXPECT_LE(amount->mapToScene(QPointF(amount->width(), 0)).x(), coverRight);
    }
}

INSTANTIATE_TEST_SUITE_P(OnbCollections, OnbCollectionsHeroTest, ::testing::Values(390, 412));

} // namespace onb_collections_swipe_test
