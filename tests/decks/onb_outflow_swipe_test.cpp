// The Outflow page's rules: the owner's figure laid over every total, the category shares, the week
// spans and the biggest week, the row reveals, the dialog's title and figure, and the explanation
// lines.

#include "decks/onb_fmt.h"
#include "decks/onb_preload.h"
#include "decks/onb_swipe_collections.h"
#include "decks/onb_swipe_outflow.h"
#include "services/api/api_exception.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_outflow_swipe_test {

// Checks the Outflow page from its arithmetic up to the drawn page. The first tests call the
// figures and text helpers directly on hand-built snapshots: an owner's figure replaces one item's
// amount, and the difference shows in the week, class and overall totals while the snapshot keeps
// the reply's amounts. The fixture tests load the QML page over a fake loader that can be told to
// fail, wait for the state to leave its loading phase, then drive it through the state's methods
// or a button's signal. They read both the state and what the page shows.
OnbOutflowItem item(const QString &name, double amount, QDate date, OnbOutflowClass cls)
{
    OnbOutflowItem i;
    i.name = name;
    i.amount = amount;
    i.date = date.startOfDay();
    i.cls = cls;
    i.askOwner = true;
    return i;
}

OnbOutflowSnapshot snapshot()
{
    OnbOutflowSnapshot s;
    s.asOf = QDate(2024, 3, 1).startOfDay();
    s.items = {item(QStringLiteral("HDFC EMI"), 10000, QDate(2024, 3, 5), OnbOutflowClass::locked),
               item(QStringLiteral("Salary"), 20000, QDate(2024, 3, 10), OnbOutflowClass::people),
               item(QStringLiteral("Steel Co"), 5000, QDate(2024, 3, 4), OnbOutflowClass::vendors)};
    // Each of the first three weeks holds 1000 that no item names: 16000 against 10000 + 5000,
    // 21000 against 20000, and 1000 against nothing. The total is 38000, of which 35000 is named.
    // Tests below rely on these numbers.
    s.weekTotals = {16000, 21000, 1000, 0};
    return s;
}

TEST(OnbOutflowSwipe, OwnerFigureRisesEveryTotalThatCountsIt)
{
    OnbOutflowFigures f(snapshot());
    // Copied before any figure is set, so it keeps the reply's amount of 10000 and serves to look
    // the item up afterwards.
    const OnbOutflowItem emi = f.snapshot().items[0];
    const double hero = f.heroTotal();
    const double locked = f.categoryTotal(OnbOutflowClass::locked);
    const double week0 = f.weekTotal(0);
    EXPECT_EQ(hero, 38000);
    // Text, a negative number, an empty string and a blank one each give no figure.
    for (const char *bad : {"abc", "-100", "", " "})
        EXPECT_FALSE(onbRunwayOwnerFigure(QString::fromUtf8(bad))) << bad;
    // Spaces around the number are accepted.
    ASSERT_EQ(onbRunwayOwnerFigure(QStringLiteral(" 12500 ")), 12500);
    f.setOwnerFigure(emi, *onbRunwayOwnerFigure(QStringLiteral("12500")));
    EXPECT_TRUE(f.hasOwnerFigure(emi));
    EXPECT_EQ(f.amt(emi), 12500);
    EXPECT_EQ(OnbFmt::compact(f.amt(emi)), QStringLiteral("₹12.50 K"));
    EXPECT_EQ(f.heroTotal() - hero, 2500);
    EXPECT_EQ(f.categoryTotal(OnbOutflowClass::locked) - locked, 2500);
    // The payment is dated 5 March, inside week 0 (2 to 8 March), so only that week moves by 12500
    // - 10000.
    EXPECT_EQ(f.weekTotal(0) - week0, 2500);
    EXPECT_EQ(f.weekTotal(1), 21000) << "the other weeks stay";
    EXPECT_EQ(f.categoryTotal(OnbOutflowClass::people), 20000);
    // The unnamed money is always worked from the reply's own amounts.
    EXPECT_EQ(f.snapshot().unnamed(), 3000);
    // Steel Co's 5000 plus the 3000 unnamed. Had the owner's figure been counted as named money,
    // the rest would shrink to 500 and vendors would show 5500.
    EXPECT_EQ(f.categoryTotal(OnbOutflowClass::vendors), 8000);
    f.setOwnerFigure(emi, 10000);
    EXPECT_EQ(f.heroTotal(), hero) << "the reply's own amount again gives the same totals";
}

TEST(OnbOutflowSwipe, AdvanceTaxHasItsOwnDialogTitle)
{
    // The two items differ only in name, so the name alone selects the title.
    EXPECT_EQ(
        onbRunwayAskTitle(item(QStringLiteral("Advance Tax Q4"), 1, {2024, 3, 5}, OnbOutflowClass::locked)),
        QStringLiteral("Advance tax for this instalment"));
    EXPECT_EQ(onbRunwayAskTitle(item(QStringLiteral("GST"), 1, {2024, 3, 5}, OnbOutflowClass::locked)),
              QStringLiteral("Your figure for this payment"));
}

TEST(OnbOutflowSwipe, CategorySharesAndFlex)
{
    const double base = 3000;
    struct Case
    {
        double amount;
        long percent;
        int flex;
    };
    // Flex is the share in thousandths, rounded: 1000 / 3000 gives 333 and 2000 / 3000 gives 667.
    // A zero amount still gets 1, not 0.
    for (const Case &c : {Case{1000, 33, 333}, Case{2000, 67, 667}, Case{0, 0, 1}}) {
        EXPECT_EQ(std::lround(c.amount / base * 100), c.percent) << c.amount;
        EXPECT_EQ(onbRunwayFlex(c.amount, base), c.flex) << c.amount;
    }
    OnbOutflowSnapshot empty;
    // With no amounts at all the base is 1, so a share can still be worked out.
    EXPECT_EQ(OnbOutflowFigures(empty).categoryBase(), 1) << "no division by zero";
}

TEST(OnbOutflowSwipe, WeekSpansCrossTheMonth)
{
    OnbOutflowSnapshot s;
    s.asOf = QDate(2024, 3, 26).startOfDay();
    // Week 0 runs from the day after the as-of date to six days later, 27 March to 2 April. The
    // first month is written only when it differs from the second, as the next line shows. No week
    // totals are set, so the spans rest on the as-of date alone.
    EXPECT_EQ(onbRunwaySpan(s.weekStart(0), s.weekEnd(0)), QStringLiteral("27 Mar–2 Apr"));
    EXPECT_EQ(onbRunwaySpan(s.weekStart(1), s.weekEnd(1)), QStringLiteral("3–9 Apr"));
}

TEST(OnbOutflowSwipe, BiggestWeekCountsEveryWeekAndTheFirstOfEquals)
{
    struct Case
    {
        QList<double> weeks;
        int biggest;
    };
    // The six-week case puts its peak last, which a limit of four weeks would miss. With 7, 9, 9,
    // 1 the earlier 9 wins at index 1. For -5 and -1 a plain maximum would pick index 1, but a
    // week must exceed zero to replace the first.
    for (const Case &c : {Case{{1, 2, 3, 4, 5, 60}, 5}, Case{{7, 9, 9, 1}, 1}, Case{{0, 0, 0, 0}, 0},
                          Case{{}, 0}, Case{{-5, -1}, 0}}) {
        OnbOutflowSnapshot s;
        s.asOf = QDate(2024, 3, 1).startOfDay();
        s.weekTotals = c.weeks;
        EXPECT_EQ(OnbOutflowFigures(s).biggestWeek(), c.biggest) << c.weeks.size();
    }
}

TEST(OnbOutflowSwipe, RowsRevealFiveThenTens)
{
    struct Case
    {
        int shown, total;
        const char *load;
        bool less;
    };
    // A step loads ten rows or what is left: 30 - 25 gives 5. With nothing left the load text is
    // empty. Showing less is offered once more than the first five rows are shown.
    for (const Case &c :
         {Case{5, 12, "Load 7 more", false}, Case{12, 12, "", true}, Case{5, 30, "Load 10 more", false},
          Case{15, 30, "Load 10 more", true}, Case{25, 30, "Load 5 more", true}}) {
        const OnbReveal r = onbReveal(c.shown, c.total);
        EXPECT_TRUE(r.drawn);
        EXPECT_EQ(r.loadText, QString::fromUtf8(c.load)) << c.shown << "/" << c.total;
        EXPECT_EQ(r.showLess, c.less) << c.shown << "/" << c.total;
    }
    // Five rows fit the first view, so there is nothing to load or fold and no control is drawn.
    EXPECT_FALSE(onbReveal(5, 5).drawn);
}

TEST(OnbOutflowSwipe, ExplanationLines)
{
    struct Case
    {
        OnbOutflowClass cls;
        const char *head, *basis;
        // Empty when there is no known payment habit for the party, which selects the "new party"
        // wording for a vendor.
        std::optional<qint64> habit;
        const char *line;
    };
    // The class decides which field is used. People show their head in lower case, locked payments
    // ignore it and show the basis, and vendors use the habit in days. The median basis is
    // reworded as "usual amount", other basis text is shown as it is, and with neither the line is
    // just the date.
    const Case cases[] = {
        {OnbOutflowClass::people, "Salary", "", std::nullopt, "5 Mar  ·  salary"},
        {OnbOutflowClass::people, "", "median of recent months", std::nullopt, "5 Mar  ·  usual amount"},
        {OnbOutflowClass::locked, "Ignored", "median of recent months", std::nullopt,
         "5 Mar  ·  usual amount"},
        {OnbOutflowClass::locked, "", "", std::nullopt, "5 Mar"},
        {OnbOutflowClass::locked, "", "GST return date", std::nullopt, "5 Mar  ·  GST return date"},
        {OnbOutflowClass::vendors, "", "", 45, "Expected 5 Mar · you usually pay him in ~45 days"},
        {OnbOutflowClass::vendors, "", "", std::nullopt,
         "Expected 5 Mar · new party — placed on your payment pattern"},
    };
    for (const Case &c : cases) {
        OnbOutflowItem i = item(QStringLiteral("X"), 1, QDate(2024, 3, 5), c.cls);
        i.head = QString::fromUtf8(c.head);
        i.basis = QString::fromUtf8(c.basis);
        i.habitDays = c.habit;
        EXPECT_EQ(onbRunwayLineBasis(i), QString::fromUtf8(c.line));
    }
}

TEST(OnbOutflowSwipe, WeekUnnamedIsTheSupplierRestOfTheWeek)
{
    OnbOutflowFigures f(snapshot());
    // Uses the week's own total, not the overall one: 16000 - 10000 - 5000.
    EXPECT_EQ(f.weekUnnamed(0), 1000) << "16000 less the EMI and Steel Co";
    EXPECT_EQ(f.weekUnnamed(1), 1000);
    // An index past the last week gives zero instead of reading outside the list.
    EXPECT_EQ(f.weekUnnamed(9), 0);
    EXPECT_EQ(f.weekTotal(9), 0);
}

// Shared by the test and the loader, so a test can change the outcome between loads and count
// them.
struct Fake
{
    int loads = 0;
    bool fail = false;
    OnbOutflowSnapshot reply = snapshot();
};

// The pointer is taken by value so that the coroutine's frame keeps the fake alive while the task
// exists.
QCoro::Task<OnbOutflowSnapshot> fakeLoad(std::shared_ptr<Fake> fake)
{
    // Counted before the failure check, so failed loads are included.
    ++fake->loads;
    // Thrown inside a coroutine, this is kept in the task and reaches whoever awaits it, not the
    // code that started the load.
    if (fake->fail)
        throw ApiException(503, QStringLiteral("unavailable"), QStringLiteral("down"));
    OnbOutflowSnapshot copy = fake->reply; // co_return moves from what it is given
    co_return copy;
}

class OnbOutflowPage : public ::testing::Test
{
protected:
    // The preload state outlives a single test, so it is cleared before and after each one.
    void SetUp() override { OnbPreload::resetForTest(); }
    void TearDown() override
    {
        // Replaces the page with an empty item while the swipe object still exists; the page holds
        // a bare pointer to it.
        h.load("import QtQuick\nItem {}");
        OnbPreload::resetForTest();
    }
    // Builds the page over the fake and returns its state once loading has ended. Set the fake's
    // outcome before calling this, as the load starts here.
    OnbOutflowSwipeState &open()
    {
        // The lambda holds its own share of the fake and ignores the string it is given.
        swipe = std::make_unique<OnbOutflowSwipe>(
            [f = fake](QString) -> std::optional<QCoro::Task<OnbOutflowSnapshot>> { return fakeLoad(f); },
            QStringLiteral("G"));
        QQuickItem *page = h.load("import Zuvo\nOnbOutflowSwipePage { width: 390; height: 800 }",
                                  {{QStringLiteral("pageData"), QVariant::fromValue(swipe.get())}});
        // ASSERT macros return without a value, so they cannot be used in a function that returns
        // a reference.
        EXPECT_TRUE(page);
        auto *s = page->property("outflowState").value<OnbOutflowSwipeState *>();
        // A failed load ends the wait too, so each test has to check which phase it got.
        EXPECT_TRUE(zuvo::test::waitUntil([&] { return s->phase() != QStringLiteral("loading"); },
                                          std::chrono::seconds(30)));
        h.settle();
        return *s;
    }

    // Members are destroyed in reverse order, so the swipe object goes before the harness;
    // TearDown must already have dropped the page by then.
    zuvo::test::QmlHarness h;
    std::shared_ptr<Fake> fake = std::make_shared<Fake>();
    std::unique_ptr<OnbOutflowSwipe> swipe;
};

TEST_F(OnbOutflowPage, OpensOnLoansAndTheFirstWeekAndTakesTheOwnersFigure)
{
    OnbOutflowSwipeState &s = open();
    ASSERT_EQ(s.phase(), QStringLiteral("data"));
    EXPECT_EQ(s.openClass(), OnbOutflowClass::locked);
    EXPECT_EQ(s.openWeek(), 0);
    // The reply still has its items after a load because the loader hands out a copy.
    ASSERT_EQ(fake->reply.items.size(), 3);
    const QString emi = OnbOutflowFigures::keyOf(fake->reply.items[0]);
    // The prefill is plain digits without a rupee sign or grouping, a form the figure parser
    // accepts.
    EXPECT_EQ(s.askFor(emi).value(QStringLiteral("prefill")).toString(), QStringLiteral("10000"));
    const QString hero = s.totalCard().value(QStringLiteral("hero")).toString();
    // Text that gives no figure must leave the total as it was.
    for (const char *bad : {"abc", "-100"})
        s.useFigure(emi, QString::fromUtf8(bad));
    EXPECT_EQ(s.totalCard().value(QStringLiteral("hero")).toString(), hero);
    s.useFigure(emi, QStringLiteral("12500"));
    // 38000 with the payment raised by 2500.
    EXPECT_EQ(s.figures()->heroTotal(), 40500);
    h.settle();
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("your figure · edit")));
    EXPECT_TRUE(texts.contains(QStringLiteral("₹12.50 K")));
    // Toggling the week that is already open closes it, leaving no open week.
    s.toggleWeek(0);
    EXPECT_FALSE(s.openWeek());
    // Only one class is open at a time, so opening vendors replaces locked.
    s.toggleClass(2);
    EXPECT_EQ(s.openClass(), OnbOutflowClass::vendors);
}

// The rows that open are buttons named for screen readers, their hints saying what a tap does; the
// date rules' panel opens to its content's height and closes to nothing.
TEST_F(OnbOutflowPage, OpeningRowsAreNamedForScreenReadersAndPanelsOpenByTheirHeight)
{
    OnbOutflowSwipeState &s = open();
    ASSERT_EQ(s.phase(), QStringLiteral("data"));
    // Finds the named item, then its first direct child that is an accessible button. A missing
    // item gives null, which the assertion in the loop reports.
    const auto row = [&](const char *name) -> QQuickItem * {
        QQuickItem *holder = h.item(QString::fromLatin1(name));
        if (!holder)
            return nullptr;
        for (QQuickItem *child : holder->childItems())
            if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(child);
                a && a->role() == QAccessible::Button)
                return child;
        return holder; // the date rules' row is the button itself
    };
    const QVariantMap split = s.splitCard();
    // The expected names are built from the same card values the page is given, so this checks how
    // they are joined, not the amounts.
    const QVariantMap locked = split.value(QStringLiteral("rows")).toList().value(0).toMap();
    const QVariantMap week0 = s.weekCard().value(QStringLiteral("rows")).toList().value(0).toMap();
    struct Case
    {
        const char *item;
        QString name;
        QString hint;
    };
    // An empty name means that only the role and hint are checked. The percent text loses its last
    // character, the sign, and gains the word, so "33%" is read as "33 percent". The locked class
    // and week 0 start open, hence their "Collapse" hints.
    for (const Case &c :
         {Case{"onb-runway-category-locked",
               locked.value(QStringLiteral("label")).toString() + ", " +
                   locked.value(QStringLiteral("amount")).toString() + ", " +
                   locked.value(QStringLiteral("percent")).toString().chopped(1) + " percent",
               QStringLiteral("Collapse category details")},
          Case{"onb-runway-category-vendors", QString(), QStringLiteral("Expand category details")},
          Case{"onb-runway-week-0",
               "Expected payments " + week0.value(QStringLiteral("span")).toString() + ", " +
                   week0.value(QStringLiteral("amount")).toString(),
               QStringLiteral("Collapse week details")},
          Case{"onb-runway-week-1", QString(), QStringLiteral("Expand week details")},
          Case{"onb-runway-date-rules", QStringLiteral("What determines each date"),
               QStringLiteral("Expand date rules")}}) {
        // Adds the item's name to any failure in this round of the loop.
        SCOPED_TRACE(c.item);
        QQuickItem *item = row(c.item);
        ASSERT_TRUE(item);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->role(), QAccessible::Button);
        if (!c.name.isEmpty())
            EXPECT_EQ(a->text(QAccessible::Name), c.name);
        EXPECT_EQ(a->text(QAccessible::Description), c.hint);
    }

    QQuickItem *panel = h.item(QStringLiteral("onb-runway-date-rules-panel"));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible());
    // The panel's height moves over a short animation and the panel shows until it ends; its
    // Behavior hangs under the panel's own Layout attached object.
    QObject *move = nullptr;
    // Takes the animation as the behavior's child object. The grandparent check skips behaviors
    // that belong to items deeper in the panel.
    for (QObject *behavior : panel->findChildren<QObject *>())
        if (behavior->inherits("QQuickBehavior") && behavior->parent()->parent() == panel)
            move = behavior->findChild<QObject *>();
    ASSERT_TRUE(move);
    // The animation is known only as a QObject here, so its signal is named by text. The spy must
    // exist before the toggle or it could miss the start.
    QSignalSpy moving(move, SIGNAL(runningChanged(bool)));
    s.toggleRules();
    // Waits for two changes, the start and the stop. Checking only that it is not running would
    // pass at once, before the animation had begun.
    EXPECT_TRUE(zuvo::test::waitUntil(
        [&] { return moving.size() >= 2 && !move->property("running").toBool(); }, std::chrono::seconds(30)));
    h.settle();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GT(panel->height(), 40);
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(row("onb-runway-date-rules"))->text(QAccessible::Description),
        QStringLiteral("Collapse date rules"));
    s.toggleRules();
    // When closing, the panel hides only after its animation ends, so its visibility alone marks
    // the finish.
    EXPECT_TRUE(zuvo::test::waitUntil([&] { return !panel->isVisible(); }, std::chrono::seconds(30)));
    h.settle();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(OnbOutflowPage, AFailureOffersTryAgain)
{
    // Set before the page opens, so that the first load is the one that fails.
    fake->fail = true;
    OnbOutflowSwipeState &s = open();
    EXPECT_EQ(s.phase(), QStringLiteral("failed"));
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("This answer could not be read just now.")));
    fake->fail = false;
    // Sends the button's signal by name, without a pointer event or a position on the screen.
    QMetaObject::invokeMethod(h.item(QStringLiteral("runwayRetry")), "tapped");
    ASSERT_TRUE(
        zuvo::test::waitUntil([&] { return s.phase() == QStringLiteral("data"); }, std::chrono::seconds(30)));
    // The failed load and the one retry: nothing else loaded in between.
    EXPECT_EQ(fake->loads, 2);
}

} // namespace onb_outflow_swipe_test
