// The swipe deck offscreen with six pages, the Sales page over a held fake read and five stub pages
// that record their first read: the bar, the last page's finish, a far chip's jump, the warm-up.

#include "decks/onb_home_screen.h"
#include "decks/onb_preload.h"
#include "decks/onb_swipe_sales.h"
#include "onb_deck_pages.h"
#include "services/api/api_exception.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QAccessible>
#include <QCoroSignal>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_swipe_deck_test {

const QString kGuid = QStringLiteral("G");
// The order matters: index 0 is the real Sales page and 1 to 5 are stubs, and the tests address
// chips and slots by these positions.
const QStringList kTitles{"Sales", "Receivables", "Payables", "Burn Report", "Outflow", "Collections"};

// The sales read waits for the gate, then gives a small window or fails.
QCoro::Task<OnbSalesSnapshot> heldRead(QTimer *gate, bool fail, OnbPeriod period)
{
    // Nothing goes on until the gate's timer fires, and the timer does not run unless a test
    // starts it. In the other tests the Sales read simply stays pending.
    co_await qCoro(gate, &QTimer::timeout);
    if (fail)
        throw ApiException(504, QStringLiteral("query_timeout"), QStringLiteral("The query took too long."));
    OnbSalesSnapshot s(period);
    s.net = s.gross = 1000;
    s.vouchers = 1;
    co_return s;
}

QCoro::Task<std::optional<int>> countedRead(std::shared_ptr<int> reads)
{
    // Counts the times the reader itself runs. A request answered from the cache does not get
    // here, so a count of 1 proves that the read was shared.
    ++*reads;
    co_return std::optional<int>(1);
}

class OnbSwipeDeckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zuvo::test::installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
        OnbPreload::resetForTest();
    }
    void TearDown() override
    {
        // The order matters: the page on screen uses the deck, so it is replaced before the deck
        // is deleted, and the settings shared by the whole process are put back last.
        h.load("import QtQuick\nItem {}");
        deck.reset();
        OnbMotion::setReducedMotion(false);
        OnbPreload::resetForTest();
        OnbPreload::visibleKey.reset();
        Clock::setInstance(nullptr);
    }
    QQmlComponent *component(const QByteArray &qml)
    {
        return zuvo::test::onbPageComponent(h.engine(), &owner, qml);
    }
    // Builds the whole deck and shows it at the given width. It returns null if the page does not
    // load, so callers check the result before going on.
    QQuickItem *open(bool salesFail = false, double width = 390)
    {
        sales = new OnbSalesSwipe(
            [this, salesFail](QString, bool, OnbPeriod period) {
                return heldRead(&gate, salesFail, std::move(period));
            },
            kGuid, &owner);
        QList<OnbSwipe> pages;
        pages.append({kTitles[0], component("import Zuvo\nOnbSalesSwipePage {}"), sales,
                      [s = QPointer<OnbSalesSwipe>(sales)] {
                          // The deck may call this later than the page object lives. The QPointer
                          // turns null when the object is deleted, and the call then does nothing.
                          if (s)
                              s->firstRead();
                      }});
        for (int i = 1; i < 6; ++i) {
            // Each stub gets its own counter, shared between the fixture and the read, so it stays
            // valid for whichever of them lasts longer.
            auto reads = std::make_shared<int>(0);
            stubReads.append(reads);
            // The cache goes by key, so each page needs a different one. With a shared key one
            // read would answer for all five stubs.
            const QString key = QStringLiteral("stub%1:").arg(i) + kGuid;
            pages.append(
                {kTitles[i], component("import QtQuick\nRectangle { color: '#DDE3EA' }"), nullptr,
                 [key, reads] { OnbPreload::once<int>(key, [reads] { return countedRead(reads); }); }});
        }
        deck =
            std::make_unique<OnbSwipeDeckState>(pages, kGuid, QStringLiteral("Done"), [this] { ++finished; });
        QQuickItem *root = h.load("import Zuvo\nOnbSwipeDeck { anchors.fill: parent }",
                                  {{QStringLiteral("deck"), QVariant::fromValue(deck.get())}});
        if (root) {
            root->window()->resize(int(width), 780);
            h.settle();
        }
        return root;
    }
    void tap(QQuickItem *item)
    {
        // A failed assertion leaves only this helper. The calling test carries on, and fails in
        // its own later checks.
        ASSERT_TRUE(item);
        QTest::mouseClick(item->window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    QList<int> reads() const
    {
        QList<int> out;
        for (const auto &r : stubReads)
            out << *r;
        return out;
    }

    zuvo::test::QmlHarness h;
    QObject owner;
    // Left stopped by default. Starting it is how a test lets the Sales read finish.
    QTimer gate;
    OnbSalesSwipe *sales = nullptr;
    std::unique_ptr<OnbSwipeDeckState> deck;
    QList<std::shared_ptr<int>> stubReads;
    int finished = 0;
};

TEST_F(OnbSwipeDeckTest, TheFirstPageHasNoBackAndTheChipsAreAnnouncedWithTheirPlace)
{
    ASSERT_TRUE(open());
    EXPECT_FALSE(h.item(QStringLiteral("deckBack"))->isVisible());
    EXPECT_EQ(h.item(QStringLiteral("deckPosition"))->property("text").toString(), QStringLiteral("1 of 6"));
    EXPECT_EQ(h.item(QStringLiteral("deckForwardText"))->property("text").toString(),
              QStringLiteral("Next · Receivables"));
    QQuickItem *chip = h.item(QStringLiteral("deckChip1"));
    ASSERT_TRUE(chip);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(chip);
    ASSERT_TRUE(a);
    // Spoken positions count from one, while chips and pages count from zero: chip 1 is announced
    // as 2 of 6.
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Insight 2 of 6: Receivables"));

    deck->go(1);
    h.settle();
    EXPECT_TRUE(h.item(QStringLiteral("deckBack"))->isVisible());
    EXPECT_EQ(deck->backLabel(), QStringLiteral("Back to insight 1 of 6: Sales"));
    EXPECT_EQ(h.item(QStringLiteral("deckPosition"))->property("text").toString(), QStringLiteral("2 of 6"));
}

TEST_F(OnbSwipeDeckTest, TheLastPagesForwardControlFinishesAndMovesNowhere)
{
    OnbMotion::setReducedMotion(true);
    ASSERT_TRUE(open());
    deck->go(5);
    h.settle();
    EXPECT_EQ(h.item(QStringLiteral("deckForwardText"))->property("text").toString(), QStringLiteral("Done"));
    EXPECT_EQ(deck->forwardLabel(), QStringLiteral("Done"));
    // Created after the move to the last page, so that move is not counted. The tap has to raise
    // the finish callback once and request no move at all.
    QSignalSpy moves(deck.get(), &OnbSwipeDeckState::moveRequested);
    tap(h.item(QStringLiteral("deckForward")));
    h.settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(moves.size(), 0);
    EXPECT_EQ(deck->current(), 5);
}

TEST_F(OnbSwipeDeckTest, AFarChipJumpsThePagerAndCentresItselfAtOnceWithReducedMotion)
{
    // Each round builds a fresh deck: first with reduced motion, where the jump has to be
    // immediate, then with the animation.
    for (const bool reduced : {true, false}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "animated");
        OnbMotion::setReducedMotion(reduced);
        ASSERT_TRUE(open(false, 480));
        QQuickItem *pager = h.item(QStringLiteral("deckPager"));
        QQuickItem *rail = h.item(QStringLiteral("deckRail"));
        QQuickItem *chip = h.item(QStringLiteral("deckChip3"));
        tap(chip);
        // Two event passes and no settle. That is enough for a jump to land but too short for an
        // animation to finish, so the two cases can be told apart.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Pages lie side by side, each as wide as the pager, so page 3 starts at three widths.
        const double pageAt = 3 * pager->width();
        const auto chipCentre = [&] { return chip->mapToItem(rail, QPointF(chip->width() / 2, 0)).x(); };
        EXPECT_EQ(deck->current(), 3);
        if (reduced) {
            EXPECT_NEAR(pager->property("contentX").toDouble(), pageAt, 1);
            EXPECT_NEAR(chipCentre(), rail->width() / 2, 1);
        } else {
            EXPECT_LT(pager->property("contentX").toDouble(), pageAt - 1); // still on its way
            (void)zuvo::test::waitUntil(
                [&] {
                    return std::abs(pager->property("contentX").toDouble() - pageAt) <= 0.5 &&
                           std::abs(chipCentre() - rail->width() / 2) <= 0.5;
                },
                std::chrono::seconds(60));
            // The result of the wait is not used. If it ran out of time, the two position checks
            // below fail and show how far off things were.
            h.settle();
            EXPECT_NEAR(pager->property("contentX").toDouble(), pageAt, 1);
            EXPECT_NEAR(chipCentre(), rail->width() / 2, 1);
        }
        // The same order as in TearDown: the page goes before the deck it uses. The counters are
        // emptied too, or the next round would add five more to the old ones.
        h.load("import QtQuick\nItem {}");
        deck.reset();
        stubReads.clear();
    }
}

// A page fills the pager: in view on the first, a middle and the last page, with no neighbour's edge
// at either side.
TEST_F(OnbSwipeDeckTest, APageShowsWholeWithNoNeighbourInSight)
{
    OnbMotion::setReducedMotion(true);
    ASSERT_TRUE(open());
    QQuickItem *pager = h.item(QStringLiteral("deckPager"));
    // The first and the last page have a neighbour on one side only. For -1 and 6 no slot is
    // found, and the loop over them has nothing to check.
    for (const int page : {0, 3, 5}) {
        SCOPED_TRACE(page);
        deck->go(page);
        h.settle();
        const QRectF view(0, 0, pager->width(), pager->height());
        for (QQuickItem *slot : h.items(QStringLiteral("deckSlot%1").arg(page)))
            EXPECT_EQ(slot->mapRectToItem(pager, QRectF(0, 0, slot->width(), slot->height())), view);
        for (const int other : {page - 1, page + 1})
            for (QQuickItem *slot : h.items(QStringLiteral("deckSlot%1").arg(other))) {
                const QRectF r = slot->mapRectToItem(pager, QRectF(0, 0, slot->width(), slot->height()));
                // An overlap of up to half a pixel is taken as rounding. Anything wider would be a
                // visible strip of the next page.
                EXPECT_FALSE(r.intersected(view).width() > 0.5) << "page " << other << " shows at " << r.x();
            }
    }
}

// The parameter says whether the Sales read fails. The other pages' reads must start in both
// cases, or one failure would leave the whole deck cold.
class OnbSwipeDeckWarmup : public OnbSwipeDeckTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(OnbSwipeDeckWarmup, EachPagesFirstReadStartsOnceAfterTheSalesRead)
{
    ASSERT_TRUE(open(GetParam()));
    // The deck has found the held Sales read and holds the other pages' reads for it.
    ASSERT_TRUE(zuvo::test::waitUntil([&] { return deck->awaitingVisibleRead(); }, std::chrono::seconds(30)));
    h.settle();
    // Settling first gives a read that started too early the chance to show up in the counts.
    EXPECT_EQ(reads(), (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(deck->warmed());
    // A zero interval fires on the next pass of the event loop, which releases the held read.
    gate.start(0);
    EXPECT_TRUE(zuvo::test::waitUntil([&] { return deck->warmed(); }, std::chrono::seconds(30)));
    h.settle();
    EXPECT_TRUE(deck->warmed());
    EXPECT_FALSE(deck->awaitingVisibleRead());
    EXPECT_EQ(reads(), (QList<int>{1, 1, 1, 1, 1}));
    // Moving through the deck finds every read in the cache.
    deck->go(5);
    // Motion is not reduced in this test, so the pager takes time to reach page 5. The counts are
    // compared only after it has arrived and the pages on the way have been passed.
    QQuickItem *pager = h.item(QStringLiteral("deckPager"));
    ASSERT_TRUE(pager);
    EXPECT_TRUE(zuvo::test::waitUntil(
        [&] { return std::abs(pager->property("contentX").toDouble() - 5 * pager->width()) <= 0.5; },
        std::chrono::seconds(60)));
    h.settle();
    EXPECT_EQ(reads(), (QList<int>{1, 1, 1, 1, 1}));
}

// Names the two runs SalesArrives and SalesFails, so a failing one can be told from its name.
INSTANTIATE_TEST_SUITE_P(OnbSwipeDeck, OnbSwipeDeckWarmup, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "SalesFails" : "SalesArrives"; });

TEST_F(OnbSwipeDeckTest, OpeningForAnotherCompanyEmptiesTheCacheFirst)
{
    OnbPreload::enterCompany(QStringLiteral("OTHER"));
    auto reads = std::make_shared<int>(0);
    zuvo::waitFor(
        OnbPreload::once<int>(QStringLiteral("stub1:OTHER"), [reads] { return countedRead(reads); }));
    // Makes sure the entry really is in the cache. Without this, the check after the switch would
    // also hold for an entry that was never stored.
    ASSERT_TRUE(OnbPreload::futureFor(QStringLiteral("stub1:OTHER")));
    // Constructing the state is enough to switch company; no page has to be shown. The page list
    // and the finish callback are empty because neither plays a part here.
    OnbSwipeDeckState fresh({}, kGuid, QStringLiteral("Done"), {});
    EXPECT_FALSE(OnbPreload::futureFor(QStringLiteral("stub1:OTHER")));
    EXPECT_EQ(OnbPreload::currentCompany(), std::optional<QString>(kGuid));
}

} // namespace onb_swipe_deck_test
