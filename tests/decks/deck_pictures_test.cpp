// Pictures of the deck with the Sales page over the simulator's synced books and five stub pages:
// light, dark, with the comparison, a bucket tapped, the customers card, the date sheet, and a read that
// failed. Taken when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots).

#include "decks/onb_deck_hosts.h"
#include "decks/onb_home_screen.h"
#include "decks/onb_preload.h"
#include "decks/onb_swipe_burn.h"
#include "decks/onb_swipe_collections.h"
#include "decks/onb_swipe_outflow.h"
#include "decks/onb_swipe_outstanding.h"
#include "decks/onb_swipe_sales.h"
#include "onb_deck_pages.h"
#include "platform/app_brightness.h"
#include "screens/theme/font_scale_notifier.h"
#include "services/api/api_client.h"
#include "services/api/api_exception.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>
#include <cmath>

namespace zuvo::test {

namespace {

// Builds a six-page deck over the synced books in a phone-sized window, drives its pages through
// their state objects and saves what the window shows as PNG files. open() makes the page data,
// the deck and the scene and hands back the Sales state; goTo() slides to another page and finds
// that page's state; save() lets the scene settle and grabs it. The tests fetch their state
// pointers again after each open(), because it replaces the scene. Page numbers passed to goTo()
// follow the order of these titles.
const QStringList kTitles{"Sales", "Receivables", "Payables", "Burn Report", "Outflow", "Collections"};

// The exception is kept in the task and comes out where the task is awaited, not where the
// function is called. The co_return is never reached, but it is what makes this a coroutine;
// without it the throw would leave the call itself.
QCoro::Task<OnbSalesSnapshot> failingRead(OnbPeriod)
{
    throw ApiException(504, QStringLiteral("query_timeout"), QStringLiteral("The query took too long."));
    co_return OnbSalesSnapshot(OnbPeriod::build(OnbPeriodKind::thisFy));
}

} // namespace

// Shared state such as the clock, the brightness, the preload and the text scale outlives a test,
// so the fixture sets it up per test and puts it back in TearDown.
class DeckPictures : public SimBooksTest
{
protected:
    void SetUp() override
    {
        // The folder is looked up before the base SetUp, so a run without the variable skips
        // before the base fixture does anything.
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        SimBooksTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(dir);
        // The tests' default day, 15 June 2025, lies in the financial year that began on 1 April
        // 2025. A test that needs another day installs its own clock before open().
        installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(11, 0)));
        OnbPreload::resetForTest();
    }
    // GoogleTest runs this even when SetUp skipped, so each step has to work with no deck built.
    void TearDown() override
    {
        // An empty scene takes the place of the one that was given the deck pointer, and only then
        // is the deck deleted. The other order would leave live QML holding a deleted object.
        h.load("import QtQuick\nItem {}");
        deck.reset();
        AppBrightness::set(AppBrightness::Light);
        OnbPreload::resetForTest();
        OnbPreload::visibleKey.reset();
        OnbOutflowHost::resetForTest();
        Clock::setInstance(nullptr);
        FontScaleNotifier::instance()->resetForTest();
    }
    QQmlComponent *component(const QByteArray &qml)
    {
        return zuvo::test::onbPageComponent(h.engine(), &owner, qml);
    }
    // The deck at phone size, its Sales page read.
    OnbSalesSwipeState *open(bool dark, bool fail = false)
    {
        // As in TearDown, the old scene goes before the old deck. This matters from the second
        // open() in a test on.
        h.load("import QtQuick\nItem {}");
        deck.reset();
        OnbPreload::resetForTest();
        // Brightness is set before the scene is built. The Material theme is a separate setting,
        // written into the QML further down, and both must agree for a dark picture.
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        // Only the Sales page can be made to fail. The lambda ignores the company and the compare
        // flag and hands back the throwing task; the other pages keep their usual data source.
        if (fail)
            sales = new OnbSalesSwipe([](QString, bool, OnbPeriod p) { return failingRead(std::move(p)); },
                                      world().companyGuid(), &owner);
        else
            sales = new OnbSalesSwipe(std::make_shared<OnbSalesRepository>(std::make_shared<OnbRemoteDb>(
                                          world().companyGuid(), ApiClient::instance().callable())),
                                      world().companyGuid(), &owner);
        // One connection object shared by the two outstanding repositories and the burn
        // repository. The Sales repository above gets its own.
        const auto db =
            std::make_shared<OnbRemoteDb>(world().companyGuid(), ApiClient::instance().callable());
        QList<OnbSwipe> pages{{kTitles[0], component("import Zuvo\nOnbSalesSwipePage {}"), sales, {}}};
        // The title index is the list's size before the append: 1 on the first pass gives
        // Receivables, 2 on the second gives Payables. Changing the order of the sides would put
        // the wrong title on each.
        for (OnbOsSide side : {OnbOsSide::receivable, OnbOsSide::payable})
            pages.append({kTitles[pages.size()],
                          component("import Zuvo\nOnbOutstandingSwipePage {}"),
                          new OnbOutstandingSwipe(std::make_shared<OnbOutstandingRepository>(db, side),
                                                  world().companyGuid(), &owner),
                          {}});
        pages.append(
            {kTitles[3],
             component("import Zuvo\nOnbBurnSwipePage {}"),
             new OnbBurnSwipe(std::make_shared<OnbBurnRepository>(db), world().companyGuid(), &owner),
             {}});
        // The Outflow page data is given a company but no repository, so the wiring is done before
        // it is created. Collections below follows the same order.
        wireOnbOutflow();
        pages.append({kTitles[4],
                      component("import Zuvo\nOnbOutflowSwipePage {}"),
                      new OnbOutflowSwipe(world().companyGuid(), &owner),
                      {}});
        wireOnbCollections();
        pages.append({kTitles[5],
                      component("import Zuvo\nOnbCollectionsSwipePage {}"),
                      new OnbCollectionsSwipe(world().companyGuid(), &owner),
                      {}});
        deck = std::make_unique<OnbSwipeDeckState>(pages, world().companyGuid(), QStringLiteral("Done"),
                                                   std::function<void()>());
        // The theme is always spelled out, light or dark, so the picture doesn't depend on the
        // theme of the machine that runs the test.
        QQuickItem *root = h.load(QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                             "OnbSwipeDeck { Material.theme: ") +
                                      (dark ? "Material.Dark" : "Material.Light") + " }",
                                  {{QStringLiteral("deck"), QVariant::fromValue(deck.get())}});
        if (!root)
            return nullptr;
        // The window and the root item are both given the size, so the deck fills the 390 by 844
        // picture whatever size the harness loaded it at.
        root->window()->resize(390, 844);
        root->setSize(QSizeF(390, 844));
        h.settle();
        QQuickItem *page = h.item(QStringLiteral("onbSalesPage"));
        auto *state = page ? page->property("salesState").value<OnbSalesSwipeState *>() : nullptr;
        // At most 1200 rounds of 50 ms, about a minute. The loop ends on any phase other than
        // "loading", "failed" included, and also when time runs out, so callers check the phase
        // themselves where it matters.
        for (int i = 0; state && i < 1200 && state->phase() == QLatin1String("loading"); ++i)
            h.settle(50);
        return state;
    }
    // Whether the deck's pager stands still on page `index`. It slides there on the animation clock,
    // and a picture taken before the slide ends shows parts of two pages.
    bool pagerRestsOn(int index)
    {
        // currentIndex alone doesn't show that the slide is over, so the scroll position is
        // compared as well.
        QQuickItem *pager = h.item(QStringLiteral("deckPager"));
        if (!pager || pager->property("currentIndex").toInt() != index)
            return false;
        auto *current = pager->property("currentItem").value<QQuickItem *>();
        // Half a unit of slack absorbs rounding. With the current page at x 780, a contentX of
        // 779.7 counts as at rest and 600 is still sliding.
        return current && std::abs(pager->property("contentX").toDouble() - current->x()) < 0.5;
    }
    // The deck moved to page `index` and at rest there, its page's state once read.
    template <typename State> State *goTo(int index, const char *pageName, const char *stateName)
    {
        deck->go(index);
        // EXPECT and not ASSERT, because the ASSERT macros need a void function and this one
        // returns a pointer. After a timeout the lookup still goes on.
        EXPECT_TRUE(waitUntil([&] { return pagerRestsOn(index); }, std::chrono::seconds(60)))
            << "the deck never came to rest on page " << index;
        h.settle();
        State *state = nullptr;
        // Receivables and Payables share one page name, so the name alone may match two items. The
        // right one is the page whose state holds the very data object the deck has at this index;
        // with no match the result is null.
        for (QQuickItem *page : h.items(QString::fromLatin1(pageName))) {
            auto *s = page->property(stateName).value<State *>();
            if (s && s->swipe() == deck->pageDataAt(index))
                state = s;
        }
        for (int i = 0; state && i < 1200 && state->phase() == QLatin1String("loading"); ++i)
            h.settle(50);
        return state;
    }
    // The Sales state's primary key ends in a number that goes up with a new read, so waiting for
    // "sales-primary-1" after a change avoids a picture of the old figures.
    void waitForRead(OnbSalesSwipeState *state, int generation)
    {
        const QString key = QStringLiteral("sales-primary-%1").arg(generation);
        (void)waitUntil([&] { return state->primaryKey() == key; }, std::chrono::seconds(60));
        h.settle();
    }
    void tap(QQuickItem *item, QPointF at)
    {
        // The point is given in the item's own coordinates, while the mouse event needs window
        // coordinates, hence the mapping.
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }
    // The Sales chart's third bucket from the end tapped, its readout shown.
    void tapThirdLastBucket(OnbSalesSwipeState *state)
    {
        QQuickItem *chart = h.item(QStringLiteral("salesChart"));
        ASSERT_TRUE(chart);
        const int points = state->chart().value(QStringLiteral("points")).toList().size();
        // With four or more points the tapped index, points - 3, is at least 1, so the tap never
        // lands on the first bucket. The assertion only leaves this helper, which is why callers
        // ask HasFatalFailure().
        ASSERT_GE(points, 4);
        const double slot = chart->width() / points;
        // Aims at the middle of the bucket's slot. With 12 points on a chart 360 wide a slot is
        // 30, so x is 30 * 9 + 15 = 285, inside index 9, the third from the end.
        tap(chart, QPointF(slot * (points - 3) + slot / 2, 40));
        h.settle();
    }
    void save(const char *name)
    {
        // The long settle gives sheets, slides and unfolding rows time to finish before the grab.
        h.settle(800);
        // A picture that can't be written is reported under its name, and the test goes on to take
        // the rest.
        EXPECT_TRUE(h.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"))) << name;
    }

    QString dir;
    // Declared before owner and deck, so it is destroyed after them: the deck goes first, then the
    // objects under owner, then the harness with its QML engine.
    QmlHarness h;
    // Parent of the page data objects made in open(). Those of earlier open() calls stay alive
    // until the fixture ends.
    QObject owner;
    // Points at the Sales data of the latest open(); owner holds it, so it is not deleted here.
    OnbSalesSwipe *sales = nullptr;
    std::unique_ptr<OnbSwipeDeckState> deck;
};

// The steps build on each other in one deck: readout, customers, comparison, date sheet. The dark
// and failed pictures each start from a new open(), which also gets rid of the date sheet.
TEST_F(DeckPictures, SalesPage)
{
    OnbSalesSwipeState *state = open(false);
    ASSERT_TRUE(state);
    ASSERT_EQ(state->phase(), QStringLiteral("data"));
    save("deck-sales");

    tapThirdLastBucket(state);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(state->selected().has_value());
    save("deck-sales-readout");

    QQuickItem *scroll = h.item(QStringLiteral("onb-swipe-scroll"));
    ASSERT_TRUE(scroll);
    scroll->setProperty("contentY", 560);
    save("deck-sales-customers");
    // Back to the top, so the comparison picture shows the head of the page again.
    scroll->setProperty("contentY", 0);

    state->toggleCompare();
    // The read made by open() has number 0, and switching the comparison on starts number 1.
    waitForRead(state, 1);
    save("deck-sales-compare");

    state->pickDates();
    save("deck-date-sheet");

    state = open(true);
    ASSERT_TRUE(state);
    save("deck-sales-dark");

    state = open(false, true);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->phase(), QStringLiteral("failed"));
    save("deck-sales-failed");
}

TEST_F(DeckPictures, OutstandingAndBurnPages)
{
    // Replaces the June clock from SetUp with the last day of financial year 2025-26. It has to
    // come before open(), which starts the reads.
    installFakeClock(QDateTime(QDate(2026, 3, 31), QTime(11, 0)));
    ASSERT_TRUE(open(false));
    auto *receivables = goTo<OnbOutstandingSwipeState>(1, "onbOutstandingPage", "osState");
    ASSERT_TRUE(receivables);
    ASSERT_EQ(receivables->phase(), QStringLiteral("data"));
    save("deck-receivables");
    QQuickItem *scroll = nullptr;
    // The scroll areas of both outstanding pages share this name, so the one whose parent carries
    // the Receivables state is picked.
    for (QQuickItem *s : h.items(QStringLiteral("onb-os-scroll")))
        if (s->parentItem() &&
            s->parentItem()->property("osState").value<OnbOutstandingSwipeState *>() == receivables)
            scroll = s;
    ASSERT_TRUE(scroll);
    receivables->tapBracket(0);
    h.settle();
    scroll->setProperty("contentY", 760);
    save("deck-receivables-bracket");
    scroll->setProperty("contentY", 0);
    receivables->tapBracket(0);
    // Empty means not found yet, so the loop keeps the first row that can be opened and passes
    // over the later ones.
    QString opened;
    for (const QVariant &r : receivables->partiesCard().value(QStringLiteral("rows")).toList())
        if (opened.isEmpty() && r.toMap().value(QStringLiteral("canOpen")).toBool())
            opened = r.toMap().value(QStringLiteral("name")).toString();
    ASSERT_FALSE(opened.isEmpty());
    receivables->toggleParty(opened);
    scroll->setProperty("contentY", 300);
    save("deck-receivables-bills");

    auto *payables = goTo<OnbOutstandingSwipeState>(2, "onbOutstandingPage", "osState");
    ASSERT_TRUE(payables);
    EXPECT_EQ(payables->phase(), QStringLiteral("data"));
    save("deck-payables");

    auto *burn = goTo<OnbBurnSwipeState>(3, "onbBurnPage", "burnState");
    ASSERT_TRUE(burn);
    ASSERT_EQ(burn->phase(), QStringLiteral("data"));
    save("deck-burn");
    // The burn summary key carries a read number like the Sales key, so the picture waits for the
    // read that includes the comparison.
    burn->toggleCompare();
    (void)waitUntil([&] { return burn->summaryKey() == QStringLiteral("burn-summary-1"); },
                    std::chrono::seconds(60));
    h.settle();
    QQuickItem *burnScroll = nullptr;
    for (QQuickItem *s : h.items(QStringLiteral("onb-burn-scroll")))
        burnScroll = s;
    ASSERT_TRUE(burnScroll);
    burnScroll->setProperty("contentY", 330);
    save("deck-burn-compare");
    QString unit;
    // Three levels deep: each section has a list of units, and each unit is itself a list whose
    // first entry is a map with the path and whether it has children. The first unit with children
    // is kept, since only that one has something to unfold.
    for (const QVariant &section : burn->where())
        for (const QVariant &u : section.toMap().value(QStringLiteral("units")).toList())
            if (unit.isEmpty() && u.toList().first().toMap().value(QStringLiteral("hasChildren")).toBool())
                unit = u.toList().first().toMap().value(QStringLiteral("path")).toString();
    ASSERT_FALSE(unit.isEmpty());
    burn->toggleUnit(unit);
    burnScroll->setProperty("contentY", 900);
    save("deck-burn-units");

    ASSERT_TRUE(open(true));
    // The second open() replaced the scene, so the state is looked up again and not carried over
    // from the light deck.
    burn = goTo<OnbBurnSwipeState>(3, "onbBurnPage", "burnState");
    ASSERT_TRUE(burn);
    save("deck-burn-dark");
}

// The Collections page over the synced books as on the fake clock's day, then its first customer open.
TEST_F(DeckPictures, CollectionsPage)
{
    ASSERT_TRUE(open(false));
    auto *collect = goTo<OnbCollectionsSwipeState>(5, "onbCollectionsPage", "collectState");
    ASSERT_TRUE(collect);
    ASSERT_EQ(collect->phase(), QStringLiteral("data"));
    save("deck-collections");
    const QVariantList rows = collect->partyCard().value(QStringLiteral("rows")).toList();
    // front() on an empty list is undefined, so the check must come before the row is read.
    ASSERT_FALSE(rows.isEmpty());
    collect->toggleParty(rows.front().toMap().value(QStringLiteral("name")).toString());
    save("deck-collections-open");
}

// The Outflow page over the synced books, then the owner's figure dialog for its first askable
// payment, or for its first payment when none asks.
TEST_F(DeckPictures, OutflowPage)
{
    ASSERT_TRUE(open(false));
    auto *runway = goTo<OnbOutflowSwipeState>(4, "onbOutflowPage", "outflowState");
    ASSERT_TRUE(runway);
    // Books with no payments to show are a valid result here: the page is still pictured, and the
    // test ends early because there is no figure to ask about.
    ASSERT_TRUE(runway->phase() == QStringLiteral("data") || runway->phase() == QStringLiteral("empty"))
        << runway->phase().toStdString();
    save("deck-outflow");
    if (runway->phase() != QStringLiteral("data"))
        return;
    QQuickItem *page = nullptr;
    for (QQuickItem *p : h.items(QStringLiteral("onbOutflowPage")))
        if (p->property("outflowState").value<OnbOutflowSwipeState *>() == runway)
            page = p;
    ASSERT_TRUE(page);
    const OnbOutflowItem &first = runway->figures()->snapshot().items.front();
    // An untyped parameter of a QML function is a QVariant to the meta-object system, so the key
    // must be passed as one or the call finds no matching method.
    QMetaObject::invokeMethod(page, "ask", Q_ARG(QVariant, OnbOutflowFigures::keyOf(first)));
    save("deck-outflow-figure");
}

// At Extra Large text: the Sales readout and its ranked cards' headings, the Receivables parties card,
// and the Collections cover rows.
TEST_F(DeckPictures, PagesAtExtraLargeText)
{
    // Waits for the scale to be stored and applied before open(), so the deck is laid out at this
    // size from the start. The options' last entry is the one used; TearDown resets it.
    zuvo::waitFor(FontScaleNotifier::instance()->setScale(fontScaleOptions().back().scale));
    OnbSalesSwipeState *state = open(false);
    ASSERT_TRUE(state);
    ASSERT_EQ(state->phase(), QStringLiteral("data"));
    tapThirdLastBucket(state);
    if (HasFatalFailure())
        return;
    save("deck-xl-sales-readout");
    QQuickItem *scroll = h.item(QStringLiteral("onb-swipe-scroll"));
    ASSERT_TRUE(scroll);
    scroll->setProperty("contentY", 700);
    save("deck-xl-sales-customers");

    auto *receivables = goTo<OnbOutstandingSwipeState>(1, "onbOutstandingPage", "osState");
    ASSERT_TRUE(receivables);
    // Only the Receivables page's own scroll area is moved, matched by its state as both
    // outstanding pages use this name.
    for (QQuickItem *s : h.items(QStringLiteral("onb-os-scroll")))
        if (s->parentItem() &&
            s->parentItem()->property("osState").value<OnbOutstandingSwipeState *>() == receivables)
            s->setProperty("contentY", 330);
    save("deck-xl-receivables-parties");

    auto *collect = goTo<OnbCollectionsSwipeState>(5, "onbCollectionsPage", "collectState");
    ASSERT_TRUE(collect);
    save("deck-xl-collections");
}

} // namespace zuvo::test
