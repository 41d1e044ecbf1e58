// The deck's Burn Report page over a fake repository: the empty card's two forms, the failure view,
// the summary card's basis and section rows, the "where" card's units, notes and concentration, a
// reload that closes every unit, a failed reload under the last figures, and the one-day window.

#include "decks/onb_fmt.h"
#include "decks/onb_preload.h"
#include "decks/onb_swipe_burn.h"
#include "services/api/api_exception.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_burn_swipe_test {

// Drives the real Burn page with scripted loads and checks both its state object and what it
// shows. A test first sets up the shared FakeBurn, then calls open(), which builds the page's data
// object on two fake loaders, loads the page and waits for it to settle. From there the test acts
// on the returned state, changes the fake between loads and settles again before it reads results
// that depend on a load. The clock is fixed at 15 June 2025, so the first window asked for is May.
const QString kGuid = QStringLiteral("G");

// The script and the record of the fake repository, shared between the test and the loaders. The
// fields are read when a load runs, so a change made after open() takes effect at the next load.
// The make function must be set before any load that is meant to succeed; SetUp gives it burn().
struct FakeBurn
{
    QList<OnbPeriod> loads;
    bool fail = false;
    std::optional<QString> latest = QStringLiteral("20250615");
    std::function<OnbBurnSnapshot(const OnbPeriod &)> make;
};

// The period is recorded before the failure is thrown, so failed loads are in the list too. As a
// coroutine it hands the exception to whoever awaits the task, not to the caller that starts it.
// The shared pointer is taken by value and so lives as long as the coroutine does.
QCoro::Task<OnbBurnSnapshot> fakeLoad(std::shared_ptr<FakeBurn> fake, OnbPeriod period)
{
    fake->loads.append(period);
    if (fake->fail)
        throw ApiException(504, QStringLiteral("query_timeout"), QStringLiteral("The query took too long."));
    co_return fake->make(period);
}

QCoro::Task<std::optional<QString>> fakeLatest(std::shared_ptr<FakeBurn> fake)
{
    co_return fake->latest;
}

OnbBurnUnit unit(const QString &name, double amount, QList<OnbBurnUnit> children = {}, bool flagged = false,
                 std::optional<QString> note = std::nullopt)
{
    return {name, amount, children, flagged, note};
}

// Operating costs of three lines (one clubbed with a note, one flagged) and a loan repayment.
OnbBurnSnapshot burn(const OnbPeriod &period)
{
    // The figures agree at each level: Tea 60 and Post 40 make Other Exps 100, the three lines
    // make 800, and the loan's 200 brings the burn to 1000. A change to one of them must be
    // carried through, since the tests rely on these shares.
    OnbBurnSnapshot s(period);
    s.latestYmd = QStringLiteral("20250615");
    s.totalBurn = 1000;
    s.outflowVouchers = 7;
    s.sections = {{OnbBurnSectionId::operating,
                   QStringLiteral("Operating costs"),
                   800,
                   {unit(QStringLiteral("Rent"), 500), unit(QStringLiteral("Suspense Pay"), 200, {}, true),
                    unit(QStringLiteral("Other Exps"), 100,
                         {unit(QStringLiteral("Tea"), 60), unit(QStringLiteral("Post"), 40)}, false,
                         QStringLiteral("Lines under 2% of the section, clubbed."))}},
                  {OnbBurnSectionId::finance,
                   QStringLiteral("Loan repayments"),
                   200,
                   {unit(QStringLiteral("HDFC Loan"), 200)}}};
    // Four daily cells of 250 also add up to the burn of 1000. They start on the first day of
    // whichever period was asked for, while the span stays at 31 days even for a longer window.
    const QDate from = OnbPeriod::parseYmd(period.fromYmd);
    for (int i = 0; i < 4; ++i)
        s.cells.append({from.addDays(i).toString(QStringLiteral("yyyyMMdd")), 250});
    s.cellsAreDays = true;
    s.spanDays = 31;
    return s;
}

class OnbBurnSwipeTest : public ::testing::Test
{
protected:
    // The preload state is static and would carry over from one test to the next, so it is cleared
    // here as well as in TearDown. The clock must be in place before a page opens, because the
    // windows are counted from it.
    void SetUp() override
    {
        zuvo::test::installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
        OnbPreload::resetForTest();
        OnbPreload::visibleKey.reset();
        fake->make = [](const OnbPeriod &p) { return burn(p); };
    }
    // The page holds a plain pointer to the object that swipe owns, and swipe is destroyed before
    // the harness. Loading an empty item in the page's place first keeps the page from outliving
    // its data.
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        OnbPreload::resetForTest();
        Clock::setInstance(nullptr);
    }
    // Set up the fake before calling this, as the first load has already finished or failed on
    // return. The loaders each hold their own share of the fake, so they stay valid for as long as
    // the data object keeps them.
    OnbBurnSwipeState &open()
    {
        swipe = std::make_unique<OnbBurnSwipe>(
            [f = fake](QString, bool, OnbPeriod period) { return fakeLoad(f, std::move(period)); },
            [f = fake](QString) { return fakeLatest(f); }, kGuid);
        page = h.load("import Zuvo\nOnbBurnSwipePage { width: 390; height: 800 }",
                      {{QStringLiteral("pageData"), QVariant::fromValue(swipe.get())}});
        EXPECT_TRUE(page);
        h.settle();
        return *page->property("burnState").value<OnbBurnSwipeState *>();
    }
    // Each unit is itself a list of rows: the unit, then its ledgers and its note when it is open.
    // Flattening them gives the order on the page. A note row has its words under "text" where the
    // others have "name".
    static QStringList unitNames(const OnbBurnSwipeState &s, int section)
    {
        QStringList out;
        for (const QVariant &u : s.where()[section].toMap().value(QStringLiteral("units")).toList())
            for (const QVariant &r : u.toList())
                out << r.toMap()
                           .value(r.toMap().value(QStringLiteral("kind")) == QStringLiteral("note")
                                      ? QStringLiteral("text")
                                      : QStringLiteral("name"))
                           .toString();
        return out;
    }

    zuvo::test::QmlHarness h;
    std::shared_ptr<FakeBurn> fake = std::make_shared<FakeBurn>();
    std::unique_ptr<OnbBurnSwipe> swipe;
    QQuickItem *page = nullptr;
};

// A snapshot without sections or burn leads to the empty phase, not to a card of zeros. The first
// recorded load proves which window the page asked for.
TEST_F(OnbBurnSwipeTest, AWindowWithoutOutflowSaysSo)
{
    fake->make = [](const OnbPeriod &p) {
        OnbBurnSnapshot s(p);
        s.latestYmd = QStringLiteral("20250615");
        return s;
    };
    OnbBurnSwipeState &s = open();
    EXPECT_EQ(s.phase(), QStringLiteral("empty"));
    EXPECT_EQ(fake->loads.first().fromYmd, QStringLiteral("20250501"));
    const QString text =
        QStringLiteral("No money left the bank between ") +
        OnbFmt::window(QStringLiteral("20250501"), QStringLiteral("20250531")) +
        QStringLiteral(".\n\nThese books end on 15-Jun-2025 — the last sync did not reach this "
                       "period yet.");
    EXPECT_EQ(s.emptyText(), text);
    // The page shows its sentences after OnbFmt::unbroken, so the expected text must go through it
    // too or the comparison fails on the characters alone.
    EXPECT_TRUE(h.visibleTexts().contains(OnbFmt::unbroken(text)));
    OnbBurnSnapshot bare(fake->loads.first());
    EXPECT_TRUE(OnbBurnSnapshot(bare).latestYmd.isEmpty());
}

// What a failure does depends on whether there are figures to keep. With none, the failure view
// takes the page and retry() leads out of it; with some, the phase stays "data" and a note reports
// the trouble.
TEST_F(OnbBurnSwipeTest, AFirstFailureShowsTheFailureViewAndALaterOneKeepsTheFigures)
{
    fake->fail = true;
    OnbBurnSwipeState &s = open();
    EXPECT_EQ(s.phase(), QStringLiteral("failed"));
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Your burn could not be read")));
    fake->fail = false;
    s.retry();
    h.settle();
    EXPECT_EQ(s.phase(), QStringLiteral("data"));
    const QString shownWindow = s.windowText();

    fake->fail = true;
    s.pickChip(1); // 3 months
    h.settle();
    EXPECT_EQ(s.phase(), QStringLiteral("data"));
    // The chip moves to the new choice at once, but the window text still describes the figures on
    // show. The two differ until a load succeeds.
    EXPECT_EQ(s.kindIndex(), 1);
    EXPECT_EQ(s.windowText(), shownWindow);
    EXPECT_EQ(s.refreshNote(),
              QStringLiteral("Couldn’t refresh — still showing ") + shownWindow + QLatin1Char('.'));
    EXPECT_TRUE(h.visibleTexts().contains(OnbFmt::unbroken(s.refreshNote())));
    // The retry asks for the window that was picked, not the one on show: three months back from
    // the end of May starts on 1 March.
    fake->fail = false;
    s.retry();
    h.settle();
    EXPECT_TRUE(s.refreshNote().isEmpty());
    EXPECT_EQ(fake->loads.last().fromYmd, QStringLiteral("20250301"));
}

TEST_F(OnbBurnSwipeTest, TheSummaryRowsScrollToTheirSections)
{
    OnbBurnSwipeState &s = open();
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Total burn")));
    // The spy must be attached before the click, or the signal could pass unseen. The 30 seconds
    // below are an upper limit; the wait ends as soon as its condition holds.
    QSignalSpy spy(&s, &OnbBurnSwipeState::goToRequested);
    const QList<QQuickItem *> rows = h.items(QStringLiteral("burnSummaryRow"));
    ASSERT_EQ(rows.size(), 2);
    QQuickItem *row = rows[1];
    QTest::mouseClick(row->window(), Qt::LeftButton, {},
                      row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    ASSERT_TRUE(waitUntil([&] { return !spy.isEmpty(); }, std::chrono::seconds(30)));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("finance"));
    // The page scrolls there over a short animation.
    QQuickItem *scroll = h.item(QStringLiteral("onb-burn-scroll"));
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(
        waitUntil([&] { return scroll->property("contentY").toDouble() > 0; }, std::chrono::seconds(30)));
    EXPECT_GT(scroll->property("contentY").toDouble(), 0);
}

// The operating section has three units and gets the concentration line; the finance section has
// one and gets none. The reload is started by switching the comparison, and the units are already
// closed when that call returns, with no settling in between.
TEST_F(OnbBurnSwipeTest, UnitsOpenIntoTheirLedgersAndAReloadClosesThem)
{
    OnbBurnSwipeState &s = open();
    EXPECT_EQ(s.where()[0].toMap().value(QStringLiteral("concentration")).toString(),
              QStringLiteral("The top 3 lines take 100.0% of operating burn."));
    EXPECT_TRUE(s.where()[1].toMap().value(QStringLiteral("concentration")).toString().isEmpty());
    EXPECT_EQ(unitNames(s, 0), (QStringList{"Rent", "Suspense Pay", "Other Exps"}));
    const QList<QQuickItem *> flags = h.items(QStringLiteral("burnUnitFlag"));
    // There is one flag item for each unit, three operating and one finance, and it is hidden
    // where the unit is not flagged. Index 1 is Suspense Pay.
    ASSERT_EQ(flags.size(), 4);
    EXPECT_FALSE(flags[0]->isVisible());
    EXPECT_TRUE(flags[1]->isVisible());

    // The key is the section's id and the unit's name joined by a slash. Renaming the unit in
    // burn() breaks this call and the check of isOpen() below.
    s.toggleUnit(QStringLiteral("operating/Other Exps"));
    h.settle();
    EXPECT_EQ(unitNames(s, 0), (QStringList{"Rent", "Suspense Pay", "Other Exps", "Tea", "Post",
                                            "Lines under 2% of the section, clubbed."}));
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Lines under 2% of the section, clubbed.")));
    s.toggleCompare();
    EXPECT_EQ(unitNames(s, 0), (QStringList{"Rent", "Suspense Pay", "Other Exps"}));
    EXPECT_FALSE(s.isOpen(QStringLiteral("operating/Other Exps")));
}

// Takes the limit through the page: 0.005 itself stays silent and 0.006 speaks. The preload is
// cleared on each pass so that the second page starts without anything left by the first.
TEST_F(OnbBurnSwipeTest, TransfersOfHalfAPaisaAddNoSentence)
{
    for (double transfers : {0.005, 0.006}) {
        fake->make = [transfers](const OnbPeriod &p) {
            OnbBurnSnapshot s = burn(p);
            s.transfers = transfers;
            return s;
        };
        OnbPreload::resetForTest();
        OnbBurnSwipeState &s = open();
        EXPECT_EQ(s.summary()
                      .value(QStringLiteral("basis"))
                      .toString()
                      .contains(QStringLiteral("Moves between own")),
                  transfers > 0.005)
            << transfers;
    }
}

// More coming back into the bank than leaving it: the burn is below zero, a flow and no balance, so
// its full figure takes a minus sign like the page's other figures, never " Dr".
TEST_F(OnbBurnSwipeTest, ABurnBelowZeroTakesAMinusSignInItsFullFigureToo)
{
    // The full figure keeps its paise while the short one rounds to 1.81 K. Both use the true
    // minus sign, which is not the keyboard hyphen, so a search for a hyphen would not match.
    fake->make = [](const OnbPeriod &p) {
        OnbBurnSnapshot s = burn(p);
        s.totalBurn = -1810.25;
        return s;
    };
    OnbBurnSwipeState &s = open();
    QQuickItem *total = h.item(QStringLiteral("burnTotalMoney"));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->property("text").toString(), QStringLiteral("−₹1,810.25"));
    EXPECT_EQ(s.summary().value(QStringLiteral("hero")).toString(), QStringLiteral("−₹1.81 K"));
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("−₹1,810.25")));
    for (const QString &text : texts)
        EXPECT_FALSE(text.contains(QStringLiteral(" Dr"))) << text.toStdString();
}

// One cell cannot draw a running total, so the pace block is hidden, while the day map still works
// with a single square and selects it. Both blocks exist in the page either way; what changes is
// whether they are visible.
TEST_F(OnbBurnSwipeTest, AOneDayWindowHasNoPaceBlockAndOneSelectedCell)
{
    fake->make = [](const OnbPeriod &p) {
        OnbBurnSnapshot s = burn(p);
        s.cells = {{p.fromYmd, 900}};
        return s;
    };
    OnbBurnSwipeState &s = open();
    EXPECT_FALSE(s.pace().value(QStringLiteral("visible")).toBool());
    const QVariantMap heat = s.heat();
    EXPECT_EQ(heat.value(QStringLiteral("opacities")).toList().size(), 1);
    EXPECT_EQ(heat.value(QStringLiteral("shown")).toInt(), 0);
    EXPECT_FALSE(h.item(QStringLiteral("burnPace"))->isVisible());
    EXPECT_TRUE(h.item(QStringLiteral("burnDayMap"))->isVisible());
}

} // namespace onb_burn_swipe_test
