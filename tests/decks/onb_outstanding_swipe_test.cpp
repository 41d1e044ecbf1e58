// The deck's Receivables and Payables pages over a fake read: the nothing-outstanding card, the
// quick read alone (the full read refused), the parties card's reveal and concentration lines, which
// parties open into their bills, the Oldest sort, and a failed quick read with its retry.

#include "decks/onb_fmt.h"
#include "decks/onb_preload.h"
#include "decks/onb_swipe_outstanding.h"
#include "screens/theme/font_scale_notifier.h"
#include "services/api/api_exception.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"

#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_outstanding_swipe_test {

// Builds the real outstanding page in a test window over a fake read, then checks the state's card
// maps and the texts and items drawn. A test sets the fake's snapshot before open(), which makes a
// new page that asks for a quick read and, if that succeeds, a full one. The fake refuses the full
// read, so the page is judged on the quick snapshot alone. Later steps tap items or call the
// state, and the window has to settle before it is read again. The preload store, clock and text
// size outlive a test, so the fixture resets them.
const QString kGuid = QStringLiteral("G");

// Answers the quick read with `make`; the full read is refused as the device's handle refuses it,
// and the quick read fails while `fail` is set.
struct FakeOutstanding
{
    QList<bool> calls; // full, per read
    bool fail = false;
    // Run at each read that succeeds, so a test can swap it between two openings and get new data.
    std::function<OnbOutstandingSnapshot()> make;
};

// The fake is passed as a shared pointer by value, so the coroutine's own copy keeps it alive
// while a read is in progress.
QCoro::Task<OnbOutstandingSnapshot> fakeRead(std::shared_ptr<FakeOutstanding> fake, bool full)
{
    // Recorded before any refusal, so refused and failed reads count as well.
    fake->calls.append(full);
    // As this is a coroutine, the exception reaches whoever awaits the task and is not thrown at
    // the call itself.
    if (full || fake->fail)
        throw ApiException(400, QStringLiteral("read_only_violation"), QStringLiteral("Refused."));
    co_return fake->make();
}

// The default of -1 means the party's age is not known, which the sort and its toggle treat
// differently from 0 days.
OnbOsParty party(const QString &name, double amount, int oldest = -1, QList<OnbOsBill> bills = {})
{
    return {name, amount, oldest, bills};
}

// Both ages get the same figure, and the date stays 1 May whatever the days say. A text such as
// "01-May-2025 · 791 days old" is therefore expected here.
OnbOsBill bill(const QString &ref, double amount, int days)
{
    return {ref, amount, QStringLiteral("20250501"), days, days};
}

// The total is the sum of the parties. The buckets are a plain 75/25 split with set counts, not
// worked out from the parties' ages, so tests on brackets should not expect the two to agree.
OnbOutstandingSnapshot snapshot(QList<OnbOsParty> parties)
{
    OnbOutstandingSnapshot s;
    s.asOfYmd = QStringLiteral("20250615");
    s.booksEndYmd = QStringLiteral("20250615");
    for (const OnbOsParty &p : parties)
        s.total += p.amount;
    s.parties = parties;
    OnbAgeBucket young{QStringLiteral("0-30"), s.total * 0.75, 2, {}};
    OnbAgeBucket old{QStringLiteral("31-60"), s.total * 0.25, 1, {}};
    // Taking the first of an empty list is not allowed, hence the check. Only that one party is
    // named in the young bracket.
    if (!parties.isEmpty())
        young.parties = {parties.first()};
    // Each view and clock pairing gets an entry, so the page finds one whichever it looks up. With
    // no parties the entry is an empty list.
    for (OnbOsView v : {OnbOsView::afterPayments, OnbOsView::tallyBillWise})
        for (OnbAgeClock c : {OnbAgeClock::pastDue, OnbAgeClock::sinceBill})
            s.buckets[{v, c}] = parties.isEmpty() ? QList<OnbAgeBucket>{} : QList<OnbAgeBucket>{young, old};
    s.defaultClock = OnbAgeClock::sinceBill;
    s.offeredClocks = {OnbAgeClock::sinceBill};
    return s;
}

class OnbOutstandingSwipeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The same day as the snapshot's as-on date, so the page sees books that run up to today.
        zuvo::test::installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
        OnbPreload::resetForTest();
        OnbPreload::visibleKey.reset();
        fake->make = [] {
            return snapshot({party(QStringLiteral("Asha"), 500, 40), party(QStringLiteral("Bharat"), 300, 90),
                             party(QStringLiteral("Chitra"), 200)});
        };
    }
    void TearDown() override
    {
        // The page must go first, because it still points at the page data, which is destroyed
        // only after this method ends.
        h.load("import QtQuick\nItem {}");
        OnbPreload::resetForTest();
        Clock::setInstance(nullptr);
        FontScaleNotifier::instance()->resetForTest();
    }
    // Returns the state held by the new page, so a reference from an earlier call should not be
    // used after the next one.
    OnbOutstandingSwipeState &open(OnbOsSide side = OnbOsSide::receivable)
    {
        OnbPreload::resetForTest(); // each page built here reads its own books
        // The lambda holds its own share of the fake and ignores the date and company it is given.
        // Only the quick or full flag matters.
        swipe = std::make_unique<OnbOutstandingSwipe>(
            [f = fake](QDateTime, QString, bool full) { return fakeRead(f, full); }, kGuid, side);
        page = h.load("import Zuvo\nOnbOutstandingSwipePage { width: 390; height: 800 }",
                      {{QStringLiteral("pageData"), QVariant::fromValue(swipe.get())}});
        // An ASSERT cannot be used in a method that returns a value, so this records the failure
        // and carries on.
        EXPECT_TRUE(page);
        // Lets the reads finish and the cards be drawn, so callers get a page that has left its
        // loading phase.
        h.settle();
        return *page->property("osState").value<OnbOutstandingSwipeState *>();
    }
    // Clicks the middle of the item in window coordinates, so the press goes through the same hit
    // testing as a real one. It settles afterwards so that callers can read the result at once.
    void tap(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        QTest::mouseClick(item->window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        h.settle();
    }
    // Gives the names in the rows the card currently shows, which can be fewer than the snapshot's
    // parties.
    QStringList partyNames(OnbOutstandingSwipeState &s)
    {
        QStringList out;
        for (const QVariant &r : s.partiesCard().value(QStringLiteral("rows")).toList())
            out << r.toMap().value(QStringLiteral("name")).toString();
        return out;
    }

    // Declared before the page data so that it is destroyed after it.
    zuvo::test::QmlHarness h;
    std::shared_ptr<FakeOutstanding> fake = std::make_shared<FakeOutstanding>();
    std::unique_ptr<OnbOutstandingSwipe> swipe;
    // Not owned here; it changes with each open().
    QQuickItem *page = nullptr;
};

TEST_F(OnbOutstandingSwipeTest, AnEmptySnapshotIsOneCardOnBothSides)
{
    // No parties gives a total of 0 and empty buckets, which the page should take as nothing
    // outstanding and not as a failed read.
    fake->make = [] { return snapshot({}); };
    for (OnbOsSide side : {OnbOsSide::receivable, OnbOsSide::payable}) {
        OnbOutstandingSwipeState &s = open(side);
        EXPECT_EQ(s.phase(), QStringLiteral("empty"));
        const QStringList texts = h.visibleTexts();
        // Drawn with the date kept whole on its line.
        EXPECT_TRUE(texts.contains(OnbFmt::unbroken(
            QStringLiteral("Nothing is outstanding as on 15-Jun-2025. Every bill has been settled."))));
        EXPECT_TRUE(texts.contains(side == OnbOsSide::payable ? QStringLiteral("What you owe suppliers")
                                                              : QStringLiteral("What customers owe you")));
        // The ageing card must be gone altogether, not drawn with empty bars.
        EXPECT_FALSE(texts.contains(QStringLiteral("Ageing")));
    }
}

// On either side; a supplier's bills are set against payments, a customer's against receipts.
TEST_F(OnbOutstandingSwipeTest, WithTheFullReadRefusedTheQuickSnapshotStandsAlone)
{
    fake->make = [] {
        // The bill-wise total of 900 is well away from the ledger's 500, so a gap line would have
        // something to say if it were wrongly shown.
        OnbOutstandingSnapshot s = snapshot({party(QStringLiteral("Asha"), 500, 40)});
        s.billWiseTotal = 900; // only a full read may show its gap
        s.offeredClocks = {OnbAgeClock::sinceBill};
        return s;
    };
    for (OnbOsSide side : {OnbOsSide::receivable, OnbOsSide::payable}) {
        SCOPED_TRACE(side == OnbOsSide::payable ? "payable" : "receivable");
        // Cleared for each side, so the list below holds the reads of one opening.
        fake->calls.clear();
        OnbOutstandingSwipeState &s = open(side);
        // Quick first, then full. The refusal of the second must not disturb what the first has
        // put on screen.
        EXPECT_EQ(fake->calls, (QList<bool>{false, true}));
        EXPECT_EQ(s.phase(), QStringLiteral("data"));
        const QVariantMap ageing = s.ageingCard();
        EXPECT_EQ(ageing.value(QStringLiteral("views")).toStringList(),
                  QStringList{QStringLiteral("Ledger")});
        // One clock is offered, but a choice of one is no choice, so the list is empty and the
        // toggle is hidden.
        EXPECT_TRUE(ageing.value(QStringLiteral("clocks")).toStringList().isEmpty());
        EXPECT_TRUE(ageing.value(QStringLiteral("gap")).toString().isEmpty());
        EXPECT_TRUE(ageing.value(QStringLiteral("terms")).toString().isEmpty());
        // The items exist and are only hidden, so visibility is checked and not absence.
        EXPECT_FALSE(h.item(QStringLiteral("osViewToggle"))->isVisible());
        EXPECT_FALSE(h.item(QStringLiteral("osClockToggle"))->isVisible());
        EXPECT_FALSE(h.item(QStringLiteral("osViewGap"))->isVisible());
        EXPECT_FALSE(h.item(QStringLiteral("osTerms"))->isVisible());
        // The wording follows the side, and the closing amount repeats the 500 of the ledger
        // total, which is what these buckets divide.
        EXPECT_EQ(ageing.value(QStringLiteral("basis")).toString(),
                  QStringLiteral("Counted from each bill's date. Every ") +
                      (side == OnbOsSide::payable ? QStringLiteral("payment") : QStringLiteral("receipt")) +
                      QStringLiteral(" is set against the oldest bill first, so these add up to the ") +
                      OnbFmt::compact(500) + QStringLiteral(" above."));
    }
}

TEST_F(OnbOutstandingSwipeTest, FourPartiesRevealTheFourthAndOneIsNamedAlone)
{
    // The amounts add up to 1000, so the three parties shown first hold 900, the 90.0% in the
    // concentration line.
    fake->make = [] {
        return snapshot({party(QStringLiteral("Asha"), 400), party(QStringLiteral("Bharat"), 300),
                         party(QStringLiteral("Chitra"), 200), party(QStringLiteral("Dev"), 100)});
    };
    OnbOutstandingSwipeState &s = open();
    QVariantMap card = s.partiesCard();
    // The next step is cut to the number of parties, so the button offers 4 and not a larger round
    // figure.
    EXPECT_EQ(card.value(QStringLiteral("more")).toString(), QStringLiteral("Show top 4"));
    EXPECT_EQ(card.value(QStringLiteral("basis")).toString(), QStringLiteral("Showing 3 of 4 customers."));
    EXPECT_EQ(card.value(QStringLiteral("concentration")).toString(),
              QStringLiteral("These 3 of 4 customers are 90.0% of what you are owed."));
    EXPECT_FALSE(card.value(QStringLiteral("showSort")).toBool()); // no party's age is known
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Showing 3 of 4 customers.")));
    tap(h.item(QStringLiteral("osMore")));
    EXPECT_EQ(partyNames(s).size(), 4);
    // With all four showing there is nothing more to reveal and the button's text is empty.
    EXPECT_EQ(s.partiesCard().value(QStringLiteral("more")).toString(), QString());

    // The page already open keeps its snapshot, so the new one is seen only after another open().
    fake->make = [] { return snapshot({party(QStringLiteral("ASHA TRADERS"), 400, 12)}); };
    OnbOutstandingSwipeState &one = open(OnbOsSide::receivable);
    card = one.partiesCard();
    EXPECT_EQ(card.value(QStringLiteral("concentration")).toString(),
              QStringLiteral("ASHA TRADERS is the only customer who owes you anything."));
    // This party's age is known, but one row has no order to choose.
    EXPECT_FALSE(card.value(QStringLiteral("showSort")).toBool());
    EXPECT_TRUE(one.totalCard()
                    .value(QStringLiteral("basis"))
                    .toString()
                    .contains(QStringLiteral(" · 1 customer · ")));
}

TEST_F(OnbOutstandingSwipeTest, APartyOpensOnlyWhenItsBillsMakeUpItsBalance)
{
    // Asha's bills add up to 499.995, within half a paisa of 500, so she can open. Bharat's 250
    // falls 50 short of 300, and showing it would leave part of his balance unexplained.
    fake->make = [] {
        return snapshot(
            {party(QStringLiteral("Asha"), 500, 40, {bill("A1", 300, 40), bill("A2", 199.995, 5)}),
             party(QStringLiteral("Bharat"), 300, 20, {bill("B1", 250, 20)})});
    };
    OnbOutstandingSwipeState &s = open();
    QVariantList rows = s.partiesCard().value(QStringLiteral("rows")).toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].toMap().value(QStringLiteral("canOpen")).toBool());
    EXPECT_FALSE(rows[1].toMap().value(QStringLiteral("canOpen")).toBool());
    // Both rows have an arrow item, and the closed one only hides it, so two are found.
    const QList<QQuickItem *> arrows = h.items(QStringLiteral("osRankArrow"));
    ASSERT_EQ(arrows.size(), 2);
    EXPECT_TRUE(arrows[0]->isVisible());
    EXPECT_FALSE(arrows[1]->isVisible());

    // Asking to open a party that cannot open must have no effect, even when done through the
    // state and not by a tap.
    s.toggleParty(QStringLiteral("Bharat")); // cannot open: nothing shows
    s.toggleParty(QStringLiteral("Asha"));
    h.settle();
    rows = s.partiesCard().value(QStringLiteral("rows")).toList();
    EXPECT_TRUE(rows[0].toMap().value(QStringLiteral("opened")).toBool());
    EXPECT_FALSE(rows[1].toMap().contains(QStringLiteral("breakdown")));
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("2 open bills")));
    // The page draws this note through the same function, so the expected text must pass through
    // it too or the spaces would not match.
    EXPECT_TRUE(texts.contains(OnbFmt::unbroken(QStringLiteral("01-May-2025 · 40 days old"))));
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Receipts already set against the oldest bill first, so these add up to the balance above. "
        "Age counted from each bill's date.")));
}

// At Extra Large text a bill's date and age ran on under its amount: the note wraps in its own
// column, and never inside its date or its count of days.
TEST_F(OnbOutstandingSwipeTest, ABillsNoteWrapsBesideItsAmountAtExtraLargeText)
{
    // The last option is taken as the largest text size. It is set and waited for before the page
    // is built, so the first layout already uses it.
    zuvo::waitFor(FontScaleNotifier::instance()->setScale(fontScaleOptions().back().scale));
    // Runs on each way out, including an early return from a failed ASSERT, so the large text
    // cannot reach later tests.
    const auto reset = qScopeGuard([] { FontScaleNotifier::instance()->resetForTest(); });
    fake->make = [] {
        return snapshot({party(QStringLiteral("Asha"), 3972964.64, 791, {bill("OB/8/1", 3972964.64, 791)})});
    };
    // A phone's window: the page takes the window's size.
    ASSERT_NE(h.load("import QtQuick\nItem {}"), nullptr);
    // An empty item is loaded first because there has to be a window before it can be resized.
    h.root()->window()->resize(390, 844);
    h.settle();
    OnbOutstandingSwipeState &s = open();
    s.toggleParty(QStringLiteral("Asha"));
    h.settle();
    QQuickItem *note = h.item(QStringLiteral("osBillNote"));
    QQuickItem *row = h.item(QStringLiteral("osBill"));
    ASSERT_TRUE(note && row);
    const QString written = QStringLiteral("01-May-2025 · 791 days old");
    EXPECT_EQ(note->property("text").toString(), OnbFmt::unbroken(written));
    // Content wider than the item would mean the text spills out of its column. The half pixel
    // allows for rounding.
    EXPECT_LE(note->property("contentWidth").toDouble(), note->width() + 0.5);
    // The amount is the row's last child, right of the note's column.
    const QList<QQuickItem *> parts = row->childItems();
    // The note's part and the amount must both be there before the last child is taken as the
    // amount.
    ASSERT_GE(parts.size(), 2);
    ASSERT_LE(row->width(), 390);
    // The note is nested deeper than the amount, so its right edge is converted to the row's
    // coordinates before the two are compared.
    const double noteEnd = note->mapToItem(row, QPointF(note->width(), 0)).x();
    EXPECT_LE(noteEnd, parts.last()->x()) << "the note runs under the amount";
}

TEST_F(OnbOutstandingSwipeTest, OldestPutsKnownAgesFirst)
{
    // "Big" has the largest amount and no known age, while "Old" and "OldBig" tie at 200 days, so
    // both the unknown age and the tie are tested.
    fake->make = [] {
        return snapshot({party(QStringLiteral("Big"), 900), party(QStringLiteral("Young"), 500, 10),
                         party(QStringLiteral("Old"), 100, 200), party(QStringLiteral("OldBig"), 300, 200)});
    };
    OnbOutstandingSwipeState &s = open();
    EXPECT_TRUE(s.partiesCard().value(QStringLiteral("showSort")).toBool());
    // 1 selects the Oldest order and 0 the Biggest.
    s.setSort(1);
    // -1 shows every party. Without it only three of the four rows would be listed and the last
    // place could not be checked.
    s.showParties(-1);
    // The tie at 200 days goes to the larger amount, 300 before 100, and the unknown age comes
    // last despite its 900.
    EXPECT_EQ(partyNames(s), (QStringList{"OldBig", "Old", "Young", "Big"}));
    s.setSort(0);
    // This order is the snapshot's own: "Old" with 100 stays ahead of "OldBig" with 300. Ranking
    // by amount therefore has to be done before the snapshot reaches the page.
    EXPECT_EQ(partyNames(s), (QStringList{"Big", "Young", "Old", "OldBig"}));
}

// At Extra Large the parties card's heading ran under the Biggest/Oldest toggle ("WHO OWES THE MOS").
class OnbOutstandingHeadingTest : public OnbOutstandingSwipeTest,
                                  public ::testing::WithParamInterface<std::tuple<OnbOsSide, int>>
{
};

TEST_P(OnbOutstandingHeadingTest, TheHeadingReadsWholeBesideTheToggleAtExtraLargeText)
{
    // Set before open() so that the page is first laid out at the large size.
    zuvo::waitFor(FontScaleNotifier::instance()->setScale(fontScaleOptions().back().scale));
    const auto [side, width] = GetParam();
    open(side);
    // The harness sizes a page to its window; the phone's window is this wide.
    page->window()->resize(width, 868);
    // The page is given the width too, so that the layout is measured at the width under test and
    // not at the 390 it was loaded with.
    page->setSize(QSizeF(width, 868));
    h.settle();
    QQuickItem *kicker = h.item(QStringLiteral("osPartiesKicker"));
    QQuickItem *toggle = h.item(QStringLiteral("osSort"));
    ASSERT_TRUE(kicker && toggle);
    // The default snapshot has parties with known ages, so the toggle must be showing. If it were
    // hidden, the overlap check below would prove nothing.
    ASSERT_TRUE(toggle->isVisible());
    EXPECT_LE(kicker->property("contentWidth").toReal(), kicker->width() + 0.5);
    // The heading and the toggle may have different parents, so both edges are compared in scene
    // coordinates.
    EXPECT_LE(kicker->mapToScene(QPointF(kicker->width(), 0)).x(),
              toggle->mapToScene(QPointF(0, 0)).x() + 0.5);
}

// Two sides and two widths give four runs. The heading's words and the room for them both change.
INSTANTIATE_TEST_SUITE_P(OnbOutstanding, OnbOutstandingHeadingTest,
                         ::testing::Combine(::testing::Values(OnbOsSide::receivable, OnbOsSide::payable),
                                            ::testing::Values(390, 412)));

TEST_F(OnbOutstandingSwipeTest, ABracketNamesItsPartiesAndATapOnItClearsIt)
{
    OnbOutstandingSwipeState &s = open();
    // The snapshot names one party in the first bracket but gives it a count of 2, so the text
    // says one customer and two bills.
    tap(h.item(QStringLiteral("ageBar0")));
    EXPECT_EQ(s.selectedBracket(), 0);
    QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("The one customer in this bracket:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0-30 days old")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 bills")));
    tap(h.item(QStringLiteral("ageBar0")));
    // The second tap leaves no selection at all, which is different from index 0, and the readout
    // goes back to its prompt.
    EXPECT_EQ(s.selectedBracket(), std::nullopt);
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Tap a bracket to read it exactly")));
}

TEST_F(OnbOutstandingSwipeTest, AFailedQuickReadOffersTryAgain)
{
    // Must be set before open(), because the first read starts as the page is built.
    fake->fail = true;
    OnbOutstandingSwipeState &s = open(OnbOsSide::payable);
    EXPECT_EQ(s.phase(), QStringLiteral("failed"));
    QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Your outstanding could not be read")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Try again")));
    EXPECT_EQ(fake->calls, QList<bool>{false}); // no full read after a failed quick one
    // The retry works on the same page and state, so the reference taken above stays in use.
    fake->fail = false;
    tap(h.item(QStringLiteral("osRetry")));
    EXPECT_EQ(s.phase(), QStringLiteral("data"));
    // Only the first two reads are compared, the failed one and the retry. Once the retry succeeds
    // a full read may follow and lengthen the list.
    EXPECT_EQ(fake->calls.mid(0, 2), (QList<bool>{false, false}));
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Who you owe the most")));
}

} // namespace onb_outstanding_swipe_test
