// Pictures of the deck with the Sales page over the simulator's synced books and five stub pages:
// light, dark, with the comparison, a bucket tapped, the customers card, the date sheet, and a read that
// failed. Taken when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots).

#include "onb_deck_pages.h"
#include "onboarding/onb_home_screen.h"
#include "onboarding/onb_preload.h"
#include "onboarding/onb_swipe_sales.h"
#include "platform/app_brightness.h"
#include "services/api/api_client.h"
#include "services/api/api_exception.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>

namespace zuvo::test {

namespace {

// Page order of the deck. Index 0 goes to the real Sales page and 1 to 5 to the stubs, so the loop
// in open() depends on there being six titles.
const QStringList kTitles{"Sales", "Receivables", "Payables", "Burn Report", "Outflow", "Collections"};

QCoro::Task<OnbSalesSnapshot> failingRead(OnbPeriod)
{
    // The co_return after the throw is never reached, but it makes this function a coroutine. The
    // exception is therefore kept in the task and comes out where the task is awaited, as with a
    // read that fails later, and not at the call.
    throw ApiException(504, QStringLiteral("query_timeout"), QStringLiteral("The query took too long."));
    co_return OnbSalesSnapshot(OnbPeriod::build(OnbPeriodKind::thisFy));
}

} // namespace

class DeckPictures : public SimBooksTest
{
protected:
    void SetUp() override
    {
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        // Comes before the base class's SetUp, so a normal run without the folder does not set up
        // the simulated books.
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        SimBooksTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(dir);
        // A fixed date keeps the period shown in the pictures from moving with the day of the run.
        installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(11, 0)));
        OnbPreload::resetForTest();
    }
    void TearDown() override
    {
        // Replaces the deck's QML with an empty item first, so no binding still uses the deck
        // state when it is deleted. GoogleTest also runs TearDown after a skipped SetUp, so these
        // steps must cope with a deck that was never made.
        h.load("import QtQuick\nItem {}");
        deck.reset();
        AppBrightness::set(AppBrightness::Light);
        OnbPreload::resetForTest();
        OnbPreload::visibleKey.reset();
        Clock::setInstance(nullptr);
    }
    QQmlComponent *component(const QByteArray &qml)
    {
        return zuvo::test::onbPageComponent(h.engine(), &owner, qml);
    }
    // The deck at phone size, its Sales page read.
    OnbSalesSwipeState *open(bool dark, bool fail = false)
    {
        // Same order as in TearDown: the old page goes before its state. Pointers returned by an
        // earlier open() must not be used after this.
        h.load("import QtQuick\nItem {}");
        deck.reset();
        OnbPreload::resetForTest();
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        // The failing variant swaps just the reader for a function; the deck and page around it
        // are built as usual.
        if (fail)
            sales = new OnbSalesSwipe([](QString, bool, OnbPeriod p) { return failingRead(std::move(p)); },
                                      world().companyGuid(), &owner);
        else
            sales = new OnbSalesSwipe(std::make_shared<OnbSalesRepository>(std::make_shared<OnbRemoteDb>(
                                          world().companyGuid(), ApiClient::instance().callable())),
                                      world().companyGuid(), &owner);
        // The third member is the page's state object; the stubs further down have none and pass
        // nullptr.
        QList<OnbSwipe> pages{{kTitles[0], component("import Zuvo\nOnbSalesSwipePage {}"), sales, {}}};
        for (int i = 1; i < 6; ++i)
            pages.append(
                {kTitles[i],
                 component("import QtQuick\nimport Zuvo\nRectangle { color: OnbStyle.card; radius: 16; "
                           "border.color: OnbStyle.border }"),
                 nullptr,
                 {}});
        deck = std::make_unique<OnbSwipeDeckState>(pages, world().companyGuid(), QStringLiteral("Done"),
                                                   std::function<void()>());
        QQuickItem *root = h.load(QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                             "OnbSwipeDeck { Material.theme: ") +
                                      (dark ? "Material.Dark" : "Material.Light") + " }",
                                  {{QStringLiteral("deck"), QVariant::fromValue(deck.get())}});
        if (!root)
            return nullptr;
        // Window and root item both get the phone size, and the layout settles before the page is
        // looked up.
        root->window()->resize(390, 844);
        root->setSize(QSizeF(390, 844));
        h.settle();
        QQuickItem *page = h.item(QStringLiteral("onbSalesPage"));
        auto *state = page ? page->property("salesState").value<OnbSalesSwipeState *>() : nullptr;
        // Waits at most 1200 rounds while the phase is "loading" and then returns the state as it
        // is, so the caller must check the phase. A missing page gives nullptr and skips the loop.
        for (int i = 0; state && i < 1200 && state->phase() == QLatin1String("loading"); ++i)
            h.settle(50);
        return state;
    }
    // Waits for the key of a given read, "sales-primary-1" for generation 1, and not for a phase.
    // It gives up silently after 1200 rounds.
    void waitForRead(OnbSalesSwipeState *state, int generation)
    {
        const QString key = QStringLiteral("sales-primary-%1").arg(generation);
        for (int i = 0; i < 1200 && state->primaryKey() != key; ++i)
            h.settle(50);
    }
    void tap(QQuickItem *item, QPointF at)
    {
        // The click takes window coordinates, so the point inside the item is mapped to the scene
        // first.
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }
    // A picture that cannot be saved is reported under its name, and the remaining ones are still
    // taken.
    void save(const char *name)
    {
        h.settle(800);
        EXPECT_TRUE(h.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"))) << name;
    }

    QString dir;
    QmlHarness h;
    // Passed as owner to the pages' components and to each OnbSalesSwipe, which is why the plain
    // pointer below may be overwritten by the next open(). Declared after the harness, it is
    // destroyed before it.
    QObject owner;
    OnbSalesSwipe *sales = nullptr;
    std::unique_ptr<OnbSwipeDeckState> deck;
};

TEST_F(DeckPictures, SalesPage)
{
    OnbSalesSwipeState *state = open(false);
    ASSERT_TRUE(state);
    ASSERT_EQ(state->phase(), QStringLiteral("data"));
    save("deck-sales");

    QQuickItem *chart = h.item(QStringLiteral("salesChart"));
    ASSERT_TRUE(chart);
    const int points = state->chart().value(QStringLiteral("points")).toList().size();
    // Guards the division below and keeps the tapped index, points - 3, at 1 or more.
    ASSERT_GE(points, 4);
    const double slot = chart->width() / points;
    // Taps the middle of the third bucket from the end. With 12 points on a width of 360 a slot is
    // 30 wide, so x is 30 * 9 + 15 = 285.
    tap(chart, QPointF(slot * (points - 3) + slot / 2, 40));
    h.settle();
    EXPECT_TRUE(state->selected().has_value());
    save("deck-sales-readout");

    QQuickItem *scroll = h.item(QStringLiteral("onb-swipe-scroll"));
    ASSERT_TRUE(scroll);
    scroll->setProperty("contentY", 560);
    save("deck-sales-customers");
    // Back to the top, so the comparison picture shows the same part of the page as the first one.
    scroll->setProperty("contentY", 0);

    state->toggleCompare();
    // Switching the comparison on starts a new read; without the wait the picture could show the
    // page before it arrived.
    waitForRead(state, 1);
    save("deck-sales-compare");

    state->pickDates();
    save("deck-date-sheet");

    // Opening anew also drops the date sheet and the comparison, so the dark picture starts from a
    // plain page.
    state = open(true);
    ASSERT_TRUE(state);
    save("deck-sales-dark");

    state = open(false, true);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->phase(), QStringLiteral("failed"));
    save("deck-sales-failed");
}

} // namespace zuvo::test
