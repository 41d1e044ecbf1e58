// The deck's Sales page over a fake read: the failure view and its retry past the cache, the
// ranking cards' reveal steps, the comparison line, the sales statement, the window choices, and a
// reload that fails after a good read.

#include "decks/onb_fmt.h"
#include "decks/onb_preload.h"
#include "decks/onb_swipe_sales.h"
#include "screens/theme/font_scale_notifier.h"
#include "services/api/api_exception.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_sales_swipe_test {

// Part of the cache key "sales:G", which the first test has to build exactly as the page does.
const QString kGuid = QStringLiteral("G");

// Answers each read with `make` of its window, or fails while `fail` is set.
struct FakeSales
{
    // One entry for each read that really reached the fake. A read answered from the cache leaves
    // none, so the length of the list tells the two apart.
    struct Call
    {
        bool compare;
        OnbPeriod period;
    };
    QList<Call> calls;
    bool fail = false;
    // Must be set before the first successful read. It is called at the time of the read, so a
    // test can swap it between two reads of the same swipe.
    std::function<OnbSalesSnapshot(const OnbPeriod &)> make;
};

// The parameters are taken by value because a coroutine keeps its own copies, while references
// could outlive the caller's objects.
QCoro::Task<OnbSalesSnapshot> fakeRead(std::shared_ptr<FakeSales> fake, bool compare, OnbPeriod period)
{
    // Recorded before the failure check, so failed reads count as well.
    fake->calls.append({compare, period});
    if (fake->fail)
        throw ApiException(504, QStringLiteral("query_timeout"), QStringLiteral("The query took too long."));
    co_return fake->make(period);
}

OnbRankedRow row(const QString &name, double value, const QString &last = QString())
{
    return {name, value, last};
}

// A window's sales: three weekly points, net 1,000 against 800, three customers.
OnbSalesSnapshot sales(const OnbPeriod &period, double net = 1000)
{
    OnbSalesSnapshot s(period);
    // The figures keep to the identity gross - returns = net for whichever net is passed in: with
    // 1000 they are 1300, 300 and 1000, and the invoice value is 1180.
    s.net = net;
    s.gross = net + 300;
    s.returns = 300;
    s.creditNotes = 1;
    s.invoiceValue = net * 1.18;
    s.compareNet = 800;
    s.vouchers = 12;
    for (int i = 0; i < 3; ++i) {
        OnbPoint p;
        // The key is year and month, running from "202504" to "202506". All three points have the
        // same value, so picking the best one is a tie.
        p.key = QStringLiteral("20250%1").arg(4 + i);
        p.label = OnbFmt::monthName(4 + i);
        p.value = net / 3;
        s.series.append(p);
    }
    // The three values add up to the default net of 1000. Chitra has no last date.
    s.parties = {row(QStringLiteral("Asha"), 500, QStringLiteral("20250610")),
                 row(QStringLiteral("Bharat"), 300, QStringLiteral("20250401")),
                 row(QStringLiteral("Chitra"), 200)};
    // The same day as the fake clock's, so the default window is not cut short by the books.
    s.booksEndYmd = QStringLiteral("20250615");
    return s;
}

class OnbSalesSwipeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Windows are worked out from today. On 15 June 2025 the current financial year runs from
        // 1 April 2025, and the dates and labels expected below rest on that.
        zuvo::test::installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
        // The cache is static and outlives a test. A snapshot left by an earlier test would answer
        // the first read, and the fake would never be called.
        OnbPreload::resetForTest();
        OnbPreload::visibleKey.reset();
        fake->make = [](const OnbPeriod &p) { return sales(p); };
    }
    void TearDown() override
    {
        OnbPreload::resetForTest();
        // The clock is shared by the whole process, so the fixed date has to be taken out again
        // before other tests run.
        Clock::setInstance(nullptr);
    }
    // The swipe over the fake's reads, for a page or a state to show.
    void makeSwipe()
    {
        // The lambda holds its own shared pointer to the fake, so reads see later changes to
        // `fail` and `make`, and the fake lives as long as the swipe may call it.
        swipe = std::make_unique<OnbSalesSwipe>(
            [f = fake](QString, bool compare, OnbPeriod period) {
                return fakeRead(f, compare, std::move(period));
            },
            kGuid);
    }
    // Drives the state without any page. Setting the swipe starts the first read, and the event
    // pass lets its result arrive, so callers begin with one recorded call. The state is given a
    // bare pointer, which is why the swipe is declared before it and destroyed after it.
    OnbSalesSwipeState &open()
    {
        makeSwipe();
        state = std::make_unique<OnbSalesSwipeState>();
        state->setSwipe(swipe.get());
        QCoreApplication::processEvents();
        return *state;
    }
    // Boils a ranking card down to three strings: the label of the reveal button, "Show less" or
    // nothing, and the number of rows showing.
    static QStringList rankTexts(const QVariantMap &card)
    {
        QStringList out{card.value(QStringLiteral("more")).toString()};
        out << (card.value(QStringLiteral("showLess")).toBool() ? QStringLiteral("Show less") : QString());
        out << QString::number(card.value(QStringLiteral("rows")).toList().size());
        return out;
    }

    std::shared_ptr<FakeSales> fake = std::make_shared<FakeSales>();
    std::unique_ptr<OnbSalesSwipe> swipe;
    std::unique_ptr<OnbSalesSwipeState> state;
};

TEST_F(OnbSalesSwipeTest, AFirstReadFailureShowsTheFailureViewAndTryAgainReadsPastTheCache)
{
    // Loading the page starts the read at once, so the failure has to be set up first.
    fake->fail = true;
    zuvo::test::QmlHarness h;
    makeSwipe();
    QQuickItem *page = h.load("import Zuvo\nOnbSalesSwipePage { width: 390; height: 800 }",
                              {{QStringLiteral("pageData"), QVariant::fromValue(swipe.get())}});
    ASSERT_TRUE(page);
    h.settle();
    auto *s = page->property("salesState").value<OnbSalesSwipeState *>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->phase(), QStringLiteral("failed"));
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Your sales could not be read")));
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "The books are there, but this reading failed. Nothing on this screen is a partial figure.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Try again")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Reading your books")));
    // The page does not try again by itself: one call until the button is pressed.
    ASSERT_EQ(fake->calls.size(), 1);

    // A snapshot now waiting in the cache is not what Try again reads.
    fake->fail = false;
    // Plants a snapshot with a net of 1 under the page's own key. If the button went through the
    // cache, the hero figure would show 1 and the fake would not get its second call.
    zuvo::waitFor(OnbPreload::once<OnbSalesSnapshot>(
        QStringLiteral("sales:") + kGuid, []() -> QCoro::Task<std::optional<OnbSalesSnapshot>> {
            co_return std::optional<OnbSalesSnapshot>(sales(OnbPeriod::build(OnbPeriodKind::thisFy), 1));
        }));
    QQuickItem *retry = h.item(QStringLiteral("salesRetry"));
    ASSERT_TRUE(retry);
    QTest::mouseClick(retry->window(), Qt::LeftButton, {},
                      retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint());
    h.settle();
    EXPECT_EQ(fake->calls.size(), 2);
    EXPECT_EQ(s->phase(), QStringLiteral("data"));
    EXPECT_EQ(s->summary().value(QStringLiteral("hero")).toString(), OnbFmt::compact(1000));
}

TEST_F(OnbSalesSwipeTest, TwentyFiveCustomersRevealInStepsOfTen)
{
    // Values fall from 1000 to 976 and the names are padded to two digits, so the ranking has no
    // ties.
    fake->make = [](const OnbPeriod &p) {
        OnbSalesSnapshot s = sales(p);
        s.parties.clear();
        for (int i = 0; i < 25; ++i)
            s.parties.append(row(QStringLiteral("Customer %1").arg(i, 2, 10, QLatin1Char('0')), 1000 - i));
        return s;
    };
    OnbSalesSwipeState &s = open();
    const auto card = [&] { return rankTexts(s.partiesCard()); };
    // The card goes 3, 10, 20, 25. The button names the next step, so with 20 of 25 showing it
    // offers the remaining 5, and it disappears once every row is out.
    EXPECT_EQ(card(), (QStringList{"Show top 10", "", "3"}));
    EXPECT_EQ(s.partiesCard().value(QStringLiteral("basis")).toString(),
              QStringLiteral("Showing 3 of 25 customers."));
    s.revealMore(QStringLiteral("party"));
    EXPECT_EQ(card(), (QStringList{"Load 10 more", "Show less", "10"}));
    s.revealMore(QStringLiteral("party"));
    EXPECT_EQ(card(), (QStringList{"Load 5 more", "Show less", "20"}));
    s.revealMore(QStringLiteral("party"));
    EXPECT_EQ(card(), (QStringList{"", "Show less", "25"}));
    // Collapsing goes straight back to three rows, not down one step.
    s.collapse(QStringLiteral("party"));
    EXPECT_EQ(card(), (QStringList{"Show top 10", "", "3"}));
}

TEST_F(OnbSalesSwipeTest, OneCustomerIsNamedAloneWithoutASortToggle)
{
    fake->make = [](const OnbPeriod &p) {
        OnbSalesSnapshot s = sales(p);
        s.parties = {row(QStringLiteral("Asha"), 1000, QStringLiteral("20250610"))};
        return s;
    };
    // With one customer there is nothing to sort and nothing held back, so the toggle and the
    // "Showing ..." line both go and the footnote speaks instead.
    const QVariantMap card = open().partiesCard();
    EXPECT_EQ(card.value(QStringLiteral("footnote")).toString(),
              QStringLiteral("Asha is your only customer in this period."));
    EXPECT_FALSE(card.value(QStringLiteral("showSort")).toBool());
    EXPECT_EQ(card.value(QStringLiteral("rows")).toList().size(), 1);
    EXPECT_TRUE(card.value(QStringLiteral("basis")).toString().isEmpty());
}

TEST_F(OnbSalesSwipeTest, TheComparisonLineAndTheStatementRows)
{
    fake->make = [](const OnbPeriod &p) {
        OnbSalesSnapshot s = sales(p);
        // A change against zero has no percentage. The summary leaves the delta invalid and the
        // comparison line empty, and says in words that there is nothing to compare with.
        s.compareNet = 0;
        return s;
    };
    OnbSalesSwipeState &s = open();
    QVariantMap summary = s.summary();
    EXPECT_EQ(summary.value(QStringLiteral("nothingToCompare")).toString(),
              QStringLiteral("Nothing in FY 2024-25 to 15 Jun to compare against."));
    EXPECT_FALSE(summary.value(QStringLiteral("delta")).isValid());
    EXPECT_TRUE(summary.value(QStringLiteral("compareLine")).toString().isEmpty());

    QStringList rows;
    for (const QVariant &r : summary.value(QStringLiteral("statement")).toList()) {
        const QVariantMap m = r.toMap();
        const QString note = m.value(QStringLiteral("note")).toString();
        rows << m.value(QStringLiteral("label")).toString() +
                    (note.isEmpty() ? QString() : QStringLiteral(" · ") + note);
        // Two entries means the row just added is the returns row. It is a deduction, so 300 is
        // shown in brackets.
        if (rows.size() == 2)
            EXPECT_EQ(m.value(QStringLiteral("value")).toString(), QStringLiteral("(₹300)"));
    }
    EXPECT_EQ(rows, (QStringList{"Gross sales", "Less: sales returns · 1 note", "Net sales",
                                 "Invoice value · incl GST"}));

    // No credit note and no return: a dash and no note.
    fake->make = [](const OnbPeriod &p) {
        OnbSalesSnapshot snapshot = sales(p);
        snapshot.returns = 0;
        snapshot.creditNotes = 0;
        return snapshot;
    };
    // Only a new read picks up the changed `make`. The fake never suspends, so the new figures are
    // in place when this returns and no event pass is needed.
    s.retry();
    const QVariantMap returns = s.summary().value(QStringLiteral("statement")).toList()[1].toMap();
    EXPECT_EQ(returns.value(QStringLiteral("value")).toString(), QStringLiteral("—"));
    EXPECT_TRUE(returns.value(QStringLiteral("note")).toString().isEmpty());
    // This snapshot has its 800 to compare with again, so the line that was empty above is back.
    EXPECT_EQ(s.summary().value(QStringLiteral("compareLine")).toString(),
              QStringLiteral("FY 2024-25 to 15 Jun was ₹800"));
}

TEST_F(OnbSalesSwipeTest, CompareOnThreeMonthsChartsByMonth)
{
    OnbSalesSwipeState &s = open();
    s.pickChip(2);
    s.toggleCompare();
    // One read each for opening, for the chip and for the compare switch, so the switch is not
    // just a change of display.
    ASSERT_EQ(fake->calls.size(), 3);
    const FakeSales::Call &last = fake->calls.last();
    EXPECT_TRUE(last.compare);
    EXPECT_EQ(last.period.kind, OnbPeriodKind::last3Months);
    // The period itself still says week. The month buckets come from asking it with compare on, so
    // code that charts has to go through bucketWhen and not read the field.
    EXPECT_EQ(last.period.bucket, OnbBucket::week);
    EXPECT_EQ(last.period.bucketWhen(true), OnbBucket::month);
    EXPECT_FALSE(s.chart().value(QStringLiteral("forceLine")).toBool());
    // The best slice is named by the month buckets, its detail the bucket's own short label.
    const QVariantMap best = s.summary().value(QStringLiteral("slices")).toList().first().toMap();
    EXPECT_EQ(best.value(QStringLiteral("label")).toString(), QStringLiteral("Best month"));
    // All three points are equal and the first wins, hence April.
    EXPECT_EQ(best.value(QStringLiteral("detail")).toString(), QStringLiteral("Apr"));
}

TEST_F(OnbSalesSwipeTest, ThePresetInForceDoesNothingAndCustomAlwaysOpensTheSheet)
{
    OnbSalesSwipeState &s = open();
    ASSERT_EQ(fake->calls.size(), 1);
    EXPECT_EQ(s.kindIndex(), 0);
    s.pickChip(0);
    // The chip of the window already showing starts no second read.
    EXPECT_EQ(fake->calls.size(), 1);

    // The spy has to exist before the chip is pressed, since it only sees signals sent after it
    // was made.
    QSignalSpy sheet(&s, &OnbSalesSwipeState::dateSheetRequested);
    s.pickChip(4);
    ASSERT_EQ(sheet.size(), 1);
    // The window in force, from the books' last date down: 1 April to 15 June 2025.
    EXPECT_EQ(sheet[0][0].toDate(), QDate(2000, 1, 1));
    EXPECT_EQ(sheet[0][1].toDate(), QDate(2025, 4, 1));
    EXPECT_EQ(sheet[0][2].toDate(), QDate(2025, 6, 15));
    EXPECT_EQ(sheet[0][3].toDate(), QDate(2025, 6, 15));
    s.applyDates(QDate(2025, 5, 1), QDate(2025, 5, 31));
    EXPECT_EQ(s.kindIndex(), 4);
    EXPECT_EQ(fake->calls.last().period.fromYmd, QStringLiteral("20250501"));
    // Custom is already the choice in force and still opens the sheet, or the dates could not be
    // changed a second time. Opening it reads nothing: the two reads are the first one and the
    // applied dates.
    s.pickChip(4);
    EXPECT_EQ(sheet.size(), 2);
    EXPECT_EQ(fake->calls.size(), 2);
}

TEST_F(OnbSalesSwipeTest, AReloadThatFailsKeepsTheFiguresAndSaysWhichWindowTheyAre)
{
    zuvo::test::QmlHarness h;
    makeSwipe();
    QQuickItem *page = h.load("import Zuvo\nOnbSalesSwipePage { width: 390; height: 800 }",
                              {{QStringLiteral("pageData"), QVariant::fromValue(swipe.get())}});
    ASSERT_TRUE(page);
    h.settle();
    auto *s = page->property("salesState").value<OnbSalesSwipeState *>();
    ASSERT_EQ(s->phase(), QStringLiteral("data"));
    const QString hero = s->summary().value(QStringLiteral("hero")).toString();

    // The first read has succeeded by now, so this failure has older figures to fall back on,
    // unlike the one in the first test.
    fake->fail = true;
    s->pickChip(1);
    h.settle();
    EXPECT_EQ(s->phase(), QStringLiteral("data"));
    EXPECT_EQ(s->kindIndex(), 1); // the user's choice stays
    EXPECT_EQ(s->summary().value(QStringLiteral("hero")).toString(), hero);
    // The text follows the figures on screen, not the chosen chip. Otherwise last year's dates
    // would stand over this year's sales.
    EXPECT_EQ(s->windowText(), QStringLiteral("01-Apr-2025 to 15-Jun-2025"));
    EXPECT_EQ(s->refreshNote(),
              QStringLiteral("Couldn’t refresh — still showing 01-Apr-2025 to 15-Jun-2025."));
    const QStringList texts = h.visibleTexts();
    // The page shows the note after passing it through unbroken, so the expected text needs the
    // same step to match.
    EXPECT_TRUE(texts.contains(OnbFmt::unbroken(s->refreshNote())));
    EXPECT_FALSE(texts.contains(QStringLiteral("Your sales could not be read")));

    fake->fail = false;
    QQuickItem *retry = h.item(QStringLiteral("salesRefreshRetry"));
    ASSERT_TRUE(retry);
    QTest::mouseClick(retry->window(), Qt::LeftButton, {},
                      retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint());
    h.settle();
    EXPECT_TRUE(s->refreshNote().isEmpty());
    // The retry asks for the window the user picked, not the one still showing. Only when it
    // succeeds does the window text move to last year.
    EXPECT_EQ(fake->calls.last().period.kind, OnbPeriodKind::lastFy);
    EXPECT_EQ(s->windowText(), QStringLiteral("01-Apr-2024 to 31-Mar-2025"));
}

// At Extra Large the ranked cards' headings ran under the Biggest/Oldest toggle ("WHO BOUGHT THE M").
class OnbSalesHeadingTest : public OnbSalesSwipeTest, public ::testing::WithParamInterface<int>
{
protected:
    void TearDown() override
    {
        // The page is replaced first, while the swipe, the cache and the clock it uses are still
        // there. The text scale belongs to a shared instance and is put back so that later tests
        // lay out at normal size.
        h.load("import QtQuick\nItem {}");
        FontScaleNotifier::instance()->resetForTest();
        OnbSalesSwipeTest::TearDown();
    }
    zuvo::test::QmlHarness h;
};

TEST_P(OnbSalesHeadingTest, RankedHeadingsReadWholeAtExtraLargeText)
{
    // Takes the last of the offered scales. It is set before the page is loaded, so the first
    // layout already uses it.
    zuvo::waitFor(FontScaleNotifier::instance()->setScale(fontScaleOptions().back().scale));
    makeSwipe();
    QQuickItem *page = h.load("import Zuvo\nOnbSalesSwipePage {}",
                              {{QStringLiteral("pageData"), QVariant::fromValue(swipe.get())}});
    ASSERT_TRUE(page);
    // The harness sizes a page to its window; the phone's window is this wide.
    page->window()->resize(GetParam(), 868);
    // The window and the page are both resized, so that the page is laid out at exactly the tested
    // width.
    page->setSize(QSizeF(GetParam(), 868));
    h.settle();
    ASSERT_EQ(page->property("salesState").value<OnbSalesSwipeState *>()->phase(), QStringLiteral("data"));
    const QList<QQuickItem *> kickers = h.items(QStringLiteral("salesRankedKicker"));
    ASSERT_FALSE(kickers.isEmpty());
    // contentWidth is what the text needs and width is what the layout gives it. Half a pixel is
    // allowed for rounding. Hidden headings are skipped, since their layout says nothing about
    // what the user sees.
    for (QQuickItem *kicker : kickers)
        if (kicker->isVisible())
            EXPECT_LE(kicker->property("contentWidth").toReal(), kicker->width() + 0.5)
                << kicker->property("text").toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(OnbSales, OnbSalesHeadingTest, ::testing::Values(390, 412));

} // namespace onb_sales_swipe_test
