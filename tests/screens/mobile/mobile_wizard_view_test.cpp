// The phone's voucher wizard on screen at a phone's size, over the simulator company's masters as
// the backend serves them and a queue that records what it is given: the dot rail and step head,
// numeric fields, the Diff, a jump that lands on the first incomplete step, the item sheet's
// godown check, the charge chip of a purchase, the review's lines and one queueing for two taps.

#include "mobile_wizard_world.h"
#include "platform/app_brightness.h"
#include "screens/main/app_navigator.h"
#include "screens/theme/font_scale_notifier.h"
#include "screens/vouchers/mobile/mobile_pending_vouchers_screen_state.h"
#include "support/fake_clock.h"
#include "support/fast_animations.h"
#include "support/screen_probe.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFont>
#include <QScopeGuard>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test::mobile_wizard {

namespace {

// Loads the real wizard page over a WizardWorld, which supplies the masters and the company and
// keeps what is queued. The world's ports are installed before the page is loaded, because the
// page brings its own state; open does this, waits for the first load and returns that state.
// Tests then act by clicks or by the state's own methods, and read the result from labels, from
// the draft or from the world's queue. QML warnings are gathered all the while, and one is enough
// to fail a test at its end.
class MobileWizardView : public ::testing::Test
{
protected:
    void SetUp() override { collectWarnings(h, warnings); }
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        MobileAddVoucherWizardScreenState::setPortsForTest(std::nullopt);
        // Checked last, so warnings raised while the page is unloaded count as well.
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    }

    // Gives null when the page does not load, so a caller has to check before use. A load that
    // times out fails the test but still returns the state.
    MobileAddVoucherWizardScreenState *open(WizardWorld &world, bool dark = false, int width = 412,
                                            int height = 915)
    {
        MobileAddVoucherWizardScreenState::setPortsForTest(world.ports());
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        QQuickItem *page = h.load(QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                             "MobileAddVoucherWizardScreen { Material.theme: ") +
                                  (dark ? "Material.Dark" : "Material.Light") + " }");
        if (!page)
            return nullptr;
        page->window()->resize(width, height);
        // Takes the size the window really has after the resize, so page and window agree.
        page->setSize(page->window()->size());
        auto *state = page->property("wizardState").value<MobileAddVoucherWizardScreenState *>();
        // An ASSERT does not compile in a function that returns a value, hence the EXPECT here and
        // in the other helpers that return something.
        EXPECT_TRUE(waitUntil([&] { return !state->loading(); }, std::chrono::seconds(30)));
        h.settle();
        return state;
    }
    QString labelText(const QString &name) { return h.item(name)->property("text").toString(); }
    int dots()
    {
        int n = 0;
        // The rail's children are filtered by name and visibility, so other items in it and dots
        // not shown for the category are left out of the count.
        for (QQuickItem *dot : h.items(QStringLiteral("wizardDotRail")).value(0)->childItems())
            n += dot->objectName().startsWith(u"wizardDot") && dot->isVisible();
        return n;
    }

    // Declared ahead of the harness, so it is made before it and destroyed after it.
    FastAnimations fast;
    QmlHarness h{QmlHarness::Engine::Program};
    QStringList warnings;
    SnackRecorder snacks;
};

TEST_F(MobileWizardView, RailAndStepHeadFollowTheCategory)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
    EXPECT_EQ(dots(), 6);
    EXPECT_EQ(labelText(u"wizardStepLabel"_s), u"STEP 1 OF 6"_s);
    // One click changes three things together: the number of dots, the total in the step label and
    // the draft's voucher type.
    clickItem(h, u"wizardCategory_Journal"_s);
    EXPECT_EQ(dots(), 3);
    EXPECT_EQ(labelText(u"wizardStepLabel"_s), u"STEP 1 OF 3"_s);
    EXPECT_EQ(w->draft().voucherType->name, u"Journal"_s);
}

TEST_F(MobileWizardView, NumericFieldsKeepThreeDecimalsAndOnePoint)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
    w->chooseCategory(u"Payment"_s);
    w->goNext();
    h.settle();
    QObject *amount = h.find(u"wizardField_entry:0:amount"_s);
    ASSERT_TRUE(amount);
    // Digits past the third decimal are cut, not rounded: 12.34567 keeps 12.345, where rounding
    // would give 12.346. A second point ends the number, and text without digits leaves the field
    // empty.
    for (const auto &[typed, kept] : {std::pair{"12.34567", "12.345"}, {"1.2.3", "1.2"}, {"abc", ""}}) {
        // Sets the whole text at once, as a paste would, so the filter cannot count on seeing one
        // key at a time.
        amount->setProperty("text", QString::fromLatin1(typed));
        h.settle(10);
        // The cleaned text has to be in the field and in the state alike; otherwise the user would
        // see one amount and queue another.
        EXPECT_EQ(amount->property("text").toString(), QString::fromLatin1(kept)) << typed;
        EXPECT_EQ(w->text(u"entry:0:amount"_s), QString::fromLatin1(kept)) << typed;
    }
}

TEST_F(MobileWizardView, DiffShowsDashOrParentheses)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
    w->chooseCategory(u"Journal"_s);
    w->setText(u"entry:0:amount"_s, u"100"_s);
    w->setText(u"entry:1:amount"_s, u"100"_s);
    h.settle();
    EXPECT_EQ(labelText(u"wizardTotal_Diff"_s), u"—"_s);
    // 100 against 1350.5 leaves a gap of 1250.5, shown grouped, with two decimals and in
    // parentheses instead of a minus sign. Equal sides above give a dash, not 0.00.
    w->setText(u"entry:1:amount"_s, u"1350.5"_s);
    h.settle();
    EXPECT_EQ(labelText(u"wizardTotal_Diff"_s), u"(1,250.50)"_s);
}

TEST_F(MobileWizardView, ReviewDotLandsOnTheIncompleteParty)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
    // Dots are numbered from 0, so this is the sixth step, Review. The party is still empty, so
    // the jump stops at step 1, marks the field and says why.
    clickItem(h, u"wizardDotTap5"_s);
    EXPECT_EQ(w->step(), 1);
    EXPECT_EQ(w->flaggedKeys(), QStringList{u"party"_s});
    EXPECT_TRUE(snacks.saw(u"error: Party ledger is required."_s)) << snacks.shown.join(u" | ").toStdString();
    EXPECT_EQ(labelText(u"wizardStepTitle"_s), u"Party & billing"_s);
    clickItem(h, u"wizardDotTap0"_s);
    EXPECT_EQ(w->step(), 0);
    EXPECT_TRUE(w->flaggedKeys().isEmpty()) << "going back clears the marks";
}

TEST_F(MobileWizardView, AddItemWithoutGodownsStopsAtTheGodown)
{
    WizardWorld world;
    // Emptied before open, since the masters are read while the page loads.
    world.masters["godowns"] = Json::array();
    auto *w = open(world);
    ASSERT_TRUE(w);
    w->lines()->openItemSheet(-1);
    h.settle();
    // Picking a stock item fills in a quantity of 1 by itself, which leaves the godown as the
    // thing the save stops at.
    w->lines()->pickItemSheetStock(0);
    EXPECT_EQ(w->lines()->itemSheet().value(u"quantity"_s).toString(), u"1"_s);
    h.settle();
    clickItem(h, u"wizardItemSave"_s);
    EXPECT_TRUE(snacks.saw(u"error: Godown is required."_s)) << snacks.shown.join(u" | ").toStdString();
    // On the open sheet, not on the page's host the sheet covers.
    QQuickItem *sheet = h.find(u"wizardItemSheet"_s)->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(sheet);
    // More than one snack bar may carry this text, so the visible one is searched for and its
    // place in the item tree is then checked.
    QQuickItem *shownText = nullptr;
    for (QQuickItem *text : h.items(u"snackBarText"_s))
        if (text->isVisible() && text->property("text").toString() == u"Godown is required."_s)
            shownText = text;
    ASSERT_TRUE(shownText) << "the refusal shows nowhere";
    EXPECT_TRUE(sheet->isAncestorOf(shownText)) << "the refusal shows under the sheet";
    // A refused save keeps the sheet open with its entries and adds no line to the draft.
    EXPECT_TRUE(w->lines()->itemSheet().value(u"open"_s).toBool());
    EXPECT_TRUE(w->draft().itemLines.isEmpty());
}

TEST_F(MobileWizardView, PurchaseChargeNamesItsSide)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
    w->chooseCategory(u"Purchase"_s);
    w->lines()->addCharge();
    // Closes the picker without a choice; the charge line stays, with its default side.
    w->sheet()->dismiss();
    EXPECT_EQ(w->lines()->charges().value(0).toMap().value(u"side"_s).toString(), u"Adds (Dr)"_s);
    // The flip changes the effect and the ledger side together: on a purchase adding is a debit
    // and reducing a credit.
    w->lines()->flipChargeSide(0);
    EXPECT_EQ(w->lines()->charges().value(0).toMap().value(u"side"_s).toString(), u"Reduces (Cr)"_s);
    w->chooseCategory(u"Sales"_s);
    w->lines()->addCharge();
    w->sheet()->dismiss();
    // Index 1, because the purchase's charge is still at 0 after the change of category. On a sale
    // the sides are swapped, so a charge that adds is a credit.
    EXPECT_EQ(w->lines()->charges().value(1).toMap().value(u"side"_s).toString(), u"Adds (Cr)"_s);
}

TEST_F(MobileWizardView, ReviewReadsTheLineAndTwoTapsQueueOnce)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
    fillIntraStateSale(*w, {{0, "2.5", "100"}});
    jumpToReview(*w);
    h.settle();
    // Quantities show three decimals, money two: 2.5 at 100 reads 2.500 × 100.00 = 250.00.
    EXPECT_TRUE(labelText(u"wizardReviewSection_Items & amount"_s).endsWith(u"  2.500 × 100.00 = 250.00"_s))
        << labelText(u"wizardReviewSection_Items & amount"_s).toStdString();
    EXPECT_EQ(h.item(u"wizardMainButton"_s)->property("text").toString(), u"Queue for Tally"_s);
    // Both taps go out before anything waits for the queue, so the second one meets a submission
    // already under way.
    clickItem(h, u"wizardMainButton"_s, 0);
    clickItem(h, u"wizardMainButton"_s, 0);
    ASSERT_TRUE(waitUntil([&] { return !world.queued->empty(); }, std::chrono::seconds(30)));
    // The wait above ends at the first voucher. This gives a second one time to arrive, without
    // which the count of one would prove little.
    h.settle(400);
    EXPECT_EQ(world.queued->size(), 1u);
    EXPECT_EQ(h.item(u"wizardMainButton"_s)->property("text").toString(), u"Queuing…"_s);
    EXPECT_TRUE(snacks.saw(u"success: "_s + MobileAddVoucherWizardScreenState::kQueued));
}

// Sales of two and three rates whose CGST and SGST, each rounded rate by rate, would miss the duty
// ledgers by a paisa, and one to another state under IGST: the Taxes card's rows add up to its
// total, Review's and what is queued.
struct RatesSale
{
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    // Each line needs a tax rate of its own: the test expects as many rate rows as there are
    // lines, and two lines of one rate would share a row.
    std::vector<WizardLine> lines;
    bool interState = false;
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one the fixture already has.
class MobileWizardTaxRows : public MobileWizardView, public ::testing::WithParamInterface<RatesSale>
{
protected:
    // Turns shown money into whole paise, so sums compare exactly: "1,234.50" loses its comma and
    // becomes 123450. Text that is no number fails the test and counts as 0.
    static qint64 paiseOf(const QVariant &moneyText)
    {
        bool ok = false;
        const double value = moneyText.toString().remove(u',').toDouble(&ok);
        EXPECT_TRUE(ok) << moneyText.toString().toStdString();
        return std::llround(value * 100);
    }
    static QVariant valueOf(const QVariantList &rows, const QString &label)
    {
        for (const QVariant &r : rows)
            if (r.toMap().value(u"label"_s).toString() == label)
                return r.toMap().value(u"value"_s);
        // Not fatal, as the function returns a value. The invalid value it gives back is then
        // reported by paiseOf too, being no number.
        ADD_FAILURE() << "no row " << label.toStdString();
        return {};
    }
};

TEST_P(MobileWizardTaxRows, TheRatesRowsAddUpToTheDutyLedgersQueued)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
    const bool inter = GetParam().interState;
    if (inter)
        fillInterStateSale(*w, GetParam().lines);
    else
        fillIntraStateSale(*w, GetParam().lines);
    // An ASSERT inside the fill helpers leaves only the helper, so the test has to stop here
    // itself before it reads a draft filled halfway.
    if (HasFatalFailure())
        return;
    const QString dutyLabel = inter ? u"IGST"_s : u"CGST + SGST"_s;
    // The guids of the duty ledgers, one for IGST or two for CGST and SGST, by which the queued
    // entries are picked out further down.
    QStringList duties;
    if (inter) {
        ASSERT_TRUE(w->draft().igstLedger);
        duties << w->draft().igstLedger->ledgerGuid;
    } else {
        ASSERT_TRUE(w->draft().cgstLedger && w->draft().sgstLedger);
        duties << w->draft().cgstLedger->ledgerGuid << w->draft().sgstLedger->ledgerGuid;
    }
    const QVariantList taxes = w->lines()->taxRows();
    qint64 base = 0, tax = 0;
    int rates = 0;
    // The card mixes rows per rate with summary rows; the bucket flag marks the former. Adding all
    // rows would count the tax twice.
    for (const QVariant &r : taxes)
        if (r.toMap().value(u"bucket"_s).toBool()) {
            base += paiseOf(r.toMap().value(u"base"_s));
            tax += paiseOf(r.toMap().value(u"value"_s));
            ++rates;
        }
    ASSERT_EQ(rates, int(GetParam().lines.size()));
    EXPECT_EQ(base, paiseOf(valueOf(taxes, u"Taxable value"_s)));
    // In TwoRates each of the two ledgers holds 7.7145, which rounds to 7.71, so the rows must
    // come to 1542 paise. Rounded rate by rate they would come to 1544.
    EXPECT_EQ(tax, paiseOf(valueOf(taxes, dutyLabel)));
    EXPECT_EQ(tax, paiseOf(valueOf(w->review()->totalCard().value(u"rows"_s).toList(), dutyLabel)));

    jumpToReview(*w);
    clickItem(h, u"wizardMainButton"_s, 0);
    ASSERT_TRUE(waitUntil([&] { return !world.queued->empty(); }, std::chrono::seconds(30)));
    qint64 queued = 0;
    // Amounts are doubles, so each is rounded to paise before it is added; cutting off the
    // fraction could lose a paisa on a value just under a whole one.
    for (const QueueEntry &e : world.queued->front().payload.entries)
        if (duties.contains(e.ledger_guid))
            queued += std::llround(e.amount * 100);
    EXPECT_EQ(tax, queued);
}

// The lambda names each case after its name field, so a failure reads TwoRates and not a number.
INSTANTIATE_TEST_SUITE_P(
    MobileWizardView, MobileWizardTaxRows,
    ::testing::Values(
        // Basmati Rice at 5 %, Garam Masala at 12 %: CGST 2.8395 + 4.875 = 7.7145, rounded apart 7.72.
        RatesSale{"TwoRates", {{1, "1", "113.58"}, {9, "1", "81.25"}}},
        // And Bath Soap at 18 %: CGST 5.679 + 20.4444 + 10.2222 = 36.3456, rounded apart 36.34.
        RatesSale{"ThreeRates", {{1, "2", "113.58"}, {9, "3", "113.58"}, {2, "1", "113.58"}}},
        // To a debtor of another state: IGST 5.679 + 9.75 = 15.429, one ledger rounded once.
        RatesSale{"TwoRatesInterState", {{1, "1", "113.58"}, {9, "1", "81.25"}}, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Books without a Round Off ledger (the simulator's Gupta & Sons): round-off starts off, so an
// invoice whose total is not whole rupees passes the taxes step; switched on, the step says why not.
TEST_F(MobileWizardView, RoundOffStartsOffWithoutItsLedger)
{
    WizardWorld world;
    // The ledgers kept are copied to a new array, as removing them from the one being walked would
    // upset the loop.
    Json kept = Json::array();
    for (const Json &l : world.masters["ledgers"])
        if (l.value("name", "").find("Round") == std::string::npos)
            kept.push_back(l);
    world.masters["ledgers"] = kept;
    auto *w = open(world);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->flag(u"roundOff"_s));
    // 10 at 113.58 is 1135.80, not whole rupees even before tax, so the jump to Review passes only
    // because round-off is off.
    fillIntraStateSale(*w, {{0, "10", "113.58"}});
    jumpToReview(*w);
    w->jumpTo(3);
    w->setFlag(u"roundOff"_s, true);
    // Cleared so that the exact comparison below sees just what goNext says.
    snacks.shown.clear();
    w->goNext();
    EXPECT_EQ(w->step(), 3);
    EXPECT_EQ(snacks.shown, QStringList{u"error: Round-off ledger is required."_s});
}

TEST_F(MobileWizardView, NoCompanyShowsRetryThatLoadsOnceOneIsPicked)
{
    WizardWorld world;
    *world.company = std::nullopt;
    // A load that ends in an error also ends the loading state, so open returns normally here.
    auto *w = open(world);
    ASSERT_TRUE(w);
    EXPECT_TRUE(h.item(u"wizardError"_s)->isVisible());
    EXPECT_EQ(labelText(u"wizardErrorText"_s), u"No company selected. Pick a company first."_s);
    EXPECT_FALSE(h.item(u"wizardBottomBar"_s)->isVisible());
    *world.company = u"sim-company"_s;
    // The ports stay as installed; they read the company through the world's pointer, so the one
    // set above is found by the new load.
    w->retry();
    ASSERT_TRUE(waitUntil([&] { return !w->loading(); }, std::chrono::seconds(30)));
    h.settle();
    EXPECT_TRUE(w->error().isEmpty());
    EXPECT_TRUE(h.item(u"wizardBottomBar"_s)->isVisible());
    // Filled in by the retry, so the whole load has run again and not just the error been hidden.
    EXPECT_EQ(w->draft().placeOfSupply, u"Karnataka"_s) << "the company's own state";
}

// Filled e-way details ask first: "Back" queues nothing, "Queue for Tally" queues once.
TEST_F(MobileWizardView, EwayDetailsAskBeforeQueueing)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
    fillIntraStateSale(*w, {{0, "4", "45"}});
    for (const auto &[key, value] : {std::pair{"consignorAddress", "12 Market Road"},
                                     {"consignorPlace", "Bengaluru"},
                                     {"consignorPincode", "560001"},
                                     {"fromState", "Karnataka"},
                                     {"consigneeAddress", "4 Hill Street"},
                                     {"consigneePlace", "Mysuru"},
                                     {"consigneePincode", "570001"},
                                     {"toState", "Karnataka"},
                                     {"transporterId", "29AAACB1234F1Z5"},
                                     {"distance", "145"}})
        w->setText(u"eway:"_s + QLatin1String(key), QString::fromLatin1(value));
    jumpToReview(*w);
    h.settle();
    clickItem(h, u"wizardMainButton"_s);
    // opened turns true only when the popup has fully opened, so the close or click that follows
    // does not meet it halfway.
    ASSERT_TRUE(waitUntil([&] { return h.find(u"wizardEwayNotice"_s)->property("opened").toBool(); },
                          std::chrono::seconds(30)));
    EXPECT_TRUE(world.queued->empty());
    QMetaObject::invokeMethod(h.find(u"wizardEwayNotice"_s), "close");
    h.settle(300);
    EXPECT_TRUE(world.queued->empty()) << "Back queues nothing";
    // The submission has to be given up when the notice is closed, or the button would not work
    // for the second attempt below.
    EXPECT_FALSE(w->submitting());
    clickItem(h, u"wizardMainButton"_s);
    ASSERT_TRUE(waitUntil([&] { return h.find(u"wizardEwayNotice"_s)->property("opened").toBool(); },
                          std::chrono::seconds(30)));
    h.settle(300);
    clickItem(h, u"wizardEwayQueue"_s);
    ASSERT_TRUE(waitUntil([&] { return !world.queued->empty(); }, std::chrono::seconds(30)));
    const PendingVoucher &v = world.queued->front();
    ASSERT_TRUE(v.payload.eway);
    // The distance stays the text that was typed.
    EXPECT_EQ(v.payload.eway->distance, u"145"_s);
    EXPECT_EQ(v.user_id, u"4242"_s);
    EXPECT_EQ(v.company_guid, u"sim-company"_s);
}

// In the whole app: Home's "Add Voucher" route opens the wizard, and the voucher queued there is
// on the pending list that takes the wizard's place.
TEST_F(MobileWizardView, FromTheShellToThePendingList)
{
    WizardWorld world;
    MobileAddVoucherWizardScreenState::setPortsForTest(world.ports());
    MobilePendingVouchersScreenState::Ports pending;
    // The stored user has a numeric id, 4242, while the vouchers carry it as text; the pending
    // list finds its rows only if both come out as "4242".
    pending.getUser = []() -> QCoro::Task<std::optional<QString>> {
        co_return u"{\"user_id\": 4242, \"email\": \"owner@firm.example\", \"full_name\": \"Asha Rao\", "
                  "\"created_at\": \"2025-01-02T03:04:05.000Z\"}"_s;
    };
    // The pointer is copied, not the vouchers, so the pending list reads the same queue the wizard
    // adds to.
    const auto queued = world.queued;
    pending.listForUser = [queued](QString userId) -> QCoro::Task<std::vector<PendingVoucherRow>> {
        std::vector<PendingVoucherRow> rows;
        for (const PendingVoucher &v : *queued)
            if (v.user_id == userId)
                rows.push_back({v.remote_id, v.user_id, v.company_guid, v.payload, u"queued"_s, {}, {}, {}});
        co_return rows;
    };
    // Present to complete the ports; this test cancels nothing.
    pending.cancelQueued = [](QString, QString, QString) -> QCoro::Task<bool> { co_return false; };
    MobilePendingVouchersScreenState::setPortsForTest(pending);

    // The splash's two seconds and every later wait pass on a clock of the test's own, which moves
    // only while something sleeps on it.
    test::FakeClock &clock = test::installFakeClock(QDateTime::currentDateTime());
    // Pumps until the condition holds or 30 real seconds are over: QDeadlineTimer does not follow
    // the fake clock. The condition is asked once more at the end, so a timeout returns false.
    const auto until = [&](const std::function<bool()> &done) {
        const QDeadlineTimer deadline(std::chrono::seconds(30));
        test::pumpWithFakeClock(
            clock, [&] { return done() || deadline.hasExpired(); }, std::chrono::milliseconds(50));
        return done();
    };
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { MyApp { anchors.fill: parent } }"), nullptr);
    h.root()->window()->resize(412, 915);
    h.root()->setSize(h.root()->window()->size());
    // The screen now on top, or null while the stack is busy, so that a page still sliding in or
    // out is not taken for the current one. The stack's item is a wrapper whose screenItem is the
    // page.
    const auto top = [&]() -> QQuickItem * {
        QQuickItem *stack = h.item(u"rootStack"_s);
        if (!stack || stack->property("busy").toBool())
            return nullptr;
        auto *scope = stack->property("currentItem").value<QQuickItem *>();
        return scope ? scope->property("screenItem").value<QQuickItem *>() : nullptr;
    };
    // An empty name stands for nothing on top yet, which lets the waits below simply go on.
    const auto topName = [&] { return top() ? top()->objectName() : QString(); };
    ASSERT_TRUE(until([&] { return !topName().isEmpty() && topName() != u"splashScreen"; }));
    AppNavigator::instance()->push(u"mobileAddVoucherWizard"_s); // what Home's "Add Voucher" does
    ASSERT_TRUE(until([&] { return topName() == u"mobileAddVoucherWizardScreen"; }))
        << topName().toStdString();
    auto *w = top()->property("wizardState").value<MobileAddVoucherWizardScreenState *>();
    ASSERT_TRUE(until([&] { return !w->loading(); }));
    fillIntraStateSale(*w, {{0, "4", "45"}});
    jumpToReview(*w);
    // On the Review step going on means queueing, which is why the pending list is expected next.
    w->goNext();
    ASSERT_TRUE(until([&] { return topName() == u"pendingVouchersScreen"; })) << topName().toStdString();
    ASSERT_EQ(world.queued->size(), 1u);
    auto *list = top()->property("pendingState").value<MobilePendingVouchersScreenState *>();
    // The page can be on top before its rows have been read, so the row is waited for. The list's
    // error goes into the message if it never comes.
    ASSERT_TRUE(until([&] { return list->rows()->rowCount() == 1; })) << list->error().toStdString();
    // TearDown drops only the wizard's ports, so these have to be dropped here.
    MobilePendingVouchersScreenState::setPortsForTest(std::nullopt);
}

// The narration's example follows the kind of voucher: a journal's speaks of no goods sold.
TEST_F(MobileWizardView, TheNarrationHintSpeaksOfTheVouchersKind)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
    for (const auto &[category, hint] : {std::pair{"Sales", "Being goods sold vide invoice…"},
                                         {"Purchase", "Being goods purchased vide bill…"},
                                         {"Payment", "Being payment made to…"},
                                         {"Receipt", "Being amount received from…"},
                                         {"Contra", "Being cash deposited into bank…"},
                                         {"Journal", "Being adjustment entry for…"}}) {
        // The hint must follow each change of category within one page, not just the category it
        // opened with.
        w->chooseCategory(QString::fromUtf8(category));
        EXPECT_EQ(w->display(u"narrationHint"_s), QString::fromUtf8(hint)) << category;
    }
    // The loop ended on Journal; filling a sale has to bring the goods sold hint back, this time
    // read from the field itself.
    fillIntraStateSale(*w, {{1, "2", "50"}});
    jumpToReview(*w);
    h.settle();
    QObject *narration = h.find(u"wizardField_narration"_s);
    ASSERT_TRUE(narration);
    EXPECT_EQ(narration->property("placeholderText").toString(), u"Being goods sold vide invoice…"_s);
}

// A step opens at its top: the party step shows its party field, however far down the basics were.
TEST_F(MobileWizardView, EachStepOpensAtItsTop)
{
    WizardWorld world;
    // Lower than the usual 915, so that the first step is longer than the screen.
    auto *w = open(world, false, 412, 600);
    ASSERT_TRUE(w);
    QQuickItem *scroll = h.item(u"wizardScroll"_s);
    ASSERT_TRUE(scroll);
    // The furthest the view can scroll: the content's height less the visible height. With little
    // or nothing to scroll the test would pass without proving anything, hence the check that
    // follows.
    const double bottom = scroll->property("contentHeight").toDouble() - scroll->height();
    ASSERT_GT(bottom, 100) << "the basics fit without scrolling at this height";
    scroll->setProperty("contentY", bottom);
    clickItem(h, u"wizardMainButton"_s);
    ASSERT_EQ(w->step(), 1);
    EXPECT_EQ(scroll->property("contentY").toDouble(), 0);
    QQuickItem *party = h.item(u"wizardPick_party"_s);
    ASSERT_TRUE(party);
    // Being at 0 is not enough: the party field, mapped to the view's coordinates, has to lie
    // wholly inside the visible part.
    const QRectF at = party->mapRectToItem(scroll, QRectF(0, 0, party->width(), party->height()));
    EXPECT_GE(at.top(), 0);
    EXPECT_LE(at.bottom(), scroll->height());
}

// The pick sheet's and the item sheet's search take the keyboard as they open.
TEST_F(MobileWizardView, ThePickersSearchTakesTheKeyboard)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
    w->sheet()->openFor(u"party"_s);
    QQuickItem *search = h.item(u"wizardSheetSearch"_s);
    ASSERT_TRUE(search);
    // Focus may come a little after the sheet is opened, so it is waited for.
    EXPECT_TRUE(waitUntil([&] { return search->hasActiveFocus(); }, std::chrono::seconds(5)));
    w->sheet()->dismiss();
    // Lets the first sheet finish closing, so that it does not hold the keyboard when the second
    // one opens.
    h.settle(400);
    w->lines()->openItemSheet(-1);
    QQuickItem *stock = h.item(u"wizardStockSearch"_s);
    ASSERT_TRUE(stock);
    EXPECT_TRUE(waitUntil([&] { return stock->hasActiveFocus(); }, std::chrono::seconds(5)));
}

// The main button's text stands out from its fill in the dark theme as in the light one (it read
// pale on the dark theme's light accent).
TEST_F(MobileWizardView, TheMainButtonReadsClearlyInBothThemes)
{
    // Relative luminance as WCAG defines it: each channel is made linear, then weighted, green the
    // most. White gives 1 and black 0.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        WizardWorld world;
        ASSERT_TRUE(open(world, dark));
        QQuickItem *text = h.item(u"wizardMainButtonText"_s);
        QQuickItem *button = h.item(u"wizardMainButton"_s);
        ASSERT_TRUE(text && button);
        EXPECT_EQ(text->property("text").toString(), u"Continue"_s);
        auto *fill = button->property("background").value<QQuickItem *>();
        ASSERT_TRUE(fill);
        const double a = luminance(text->property("color").value<QColor>());
        const double b = luminance(fill->property("color").value<QColor>());
        // The WCAG contrast ratio, lighter over darker, so it does not matter which of the two is
        // the text. Black on white gives 1.05 / 0.05 = 21; 4.5 is the least that the AA level
        // accepts for normal text.
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5)
            << fill->property("color").value<QColor>().name().toStdString();
        // "Back" and "Continue" as written, as the program's pages show them (and these pictures).
        EXPECT_EQ(h.buttonsNotAsWritten(), QStringList());
        // Unloads the page while this pass's world still exists, as the next pass makes a new one.
        h.load("import QtQuick\nItem {}");
    }
    AppBrightness::set(AppBrightness::Light);
}

// The wizard's tiles and texts grow with the user's text size as the rest of the phone's do (they
// kept their sizes at Extra Large), and at a phone's width the tiles stay whole, apart and on screen.
TEST_F(MobileWizardView, TilesAndTextsGrowWithTheTextSize)
{
    // The text size is shared by the process; the guard puts it back even when an ASSERT leaves
    // the test early.
    const auto reset = qScopeGuard([] { FontScaleNotifier::instance()->resetForTest(); });
    // Every text drawn on the first two steps of a payment, in the page's order, with its size.
    const auto texts = [&](double scale) {
        // Set and waited for before the page is loaded, so the page is laid out at this size from
        // the start.
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(scale));
        WizardWorld world;
        MobileAddVoucherWizardScreenState::setPortsForTest(world.ports());
        // The page takes the route's text size, as the root's stack gives it.
        QQuickItem *page = h.load("import QtQuick\nimport Zuvo\nMobileAddVoucherWizardScreen {\n"
                                  "  font.pixelSize: Math.round(14 * FontScaleNotifier.textScale) }");
        EXPECT_TRUE(page);
        QList<std::pair<QString, int>> out;
        if (!page)
            return out;
        page->window()->resize(412, 915);
        page->setSize(page->window()->size());
        auto *w = page->property("wizardState").value<MobileAddVoucherWizardScreenState *>();
        EXPECT_TRUE(waitUntil([&] { return !w->loading(); }, std::chrono::seconds(30)));
        w->chooseCategory(u"Payment"_s);
        h.settle();
        QList<QRectF> tiles;
        for (const QString &category : w->property("categories").toStringList()) {
            QQuickItem *tile = h.item(u"wizardCategory_"_s + category);
            EXPECT_TRUE(tile) << category.toStdString();
            if (!tile)
                continue;
            const QRectF at = tile->mapRectToItem(page, QRectF(0, 0, tile->width(), tile->height()));
            EXPECT_GE(at.left(), 0) << category.toStdString();
            EXPECT_LE(at.right(), 412) << category.toStdString();
            // Each tile is shrunk by a pixel on every side before the comparison, so neighbours
            // whose edges meet are not taken for overlapping.
            for (const QRectF &other : std::as_const(tiles))
                EXPECT_FALSE(at.adjusted(1, 1, -1, -1).intersects(other)) << category.toStdString();
            tiles.append(at);
            for (QQuickItem *text : tile->findChildren<QQuickItem *>()) {
                if (!text->inherits("QQuickText") || !text->isVisible())
                    continue;
                // A shortened text would keep its font size and pass the comparison of sizes, so
                // it is looked for here.
                EXPECT_FALSE(text->property("truncated").toBool())
                    << category.toStdString() << " at " << scale;
                const QRectF in = text->mapRectToItem(tile, QRectF(0, 0, text->width(), text->height()));
                EXPECT_GE(in.top(), 0) << category.toStdString() << " at " << scale;
                EXPECT_LE(in.bottom(), tile->height()) << category.toStdString() << " at " << scale;
            }
        }
        // Adds each visible, non-empty text with its pixel size, in tree order. Icons are left
        // out, as they are drawn as text as well but are not words to read.
        const auto collect = [&] {
            for (QQuickItem *text : page->findChildren<QQuickItem *>())
                if (text->inherits("QQuickText") && text->isVisible() &&
                    text->objectName() != u"materialIcon"_s && !text->property("text").toString().isEmpty())
                    out.append({text->property("text").toString(),
                                text->property("font").value<QFont>().pixelSize()});
        };
        const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        const auto picture = [&](const char *step) {
            if (!dir.isEmpty() && QDir().mkpath(dir))
                EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/mobile-wizard-%1-text-%2.png")
                                                    .arg(QLatin1String(step))
                                                    .arg(int(std::round(scale * 100)))));
        };
        // Called once on each step, into the same list, so a scale gives one sequence for both
        // steps that can be paired by position.
        collect();
        picture("basics");
        w->goNext();
        h.settle();
        collect();
        picture("entries");
        h.load("import QtQuick\nItem {}");
        MobileAddVoucherWizardScreenState::setPortsForTest(std::nullopt);
        return out;
    };
    const QList<std::pair<QString, int>> normal = texts(1.0);
    ASSERT_FALSE(normal.isEmpty());
    for (const FontScaleOption &option : fontScaleOptions()) {
        // The normal size is the measure, and smaller ones have nothing to grow.
        if (option.scale <= 1.0)
            continue;
        SCOPED_TRACE(option.label);
        const QList<std::pair<QString, int>> grown = texts(option.scale);
        // The pairs are matched by index, so lists of different length could not be compared.
        ASSERT_EQ(grown.size(), normal.size());
        for (qsizetype i = 0; i < normal.size(); ++i) {
            if (grown[i].first != normal[i].first)
                continue; // a text that says something else at this size is no pair
            // Rounded down to allow for whole pixels: 13 px at a scale of 1.3 is 16.9, and 16 is
            // still accepted.
            EXPECT_GE(grown[i].second, int(std::floor(normal[i].second * option.scale)))
                << '"' << normal[i].first.toStdString() << "\" kept " << normal[i].second << " px";
        }
    }
}

// Taken only under a display with ZUVO_SCREENSHOT_DIR set (scripts/screenshots), at a phone's
// width, over the simulator company's masters, light and dark.
class MobileWizardPictures : public MobileWizardView
{
};

TEST_F(MobileWizardPictures, SixSteps)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    for (const bool dark : {false, true}) {
        const QString suffix = dark ? u"-dark.png"_s : u".png"_s;
        // Settles before each picture, so the steps below can change the page and take it straight
        // away.
        const auto shot = [&](const char *name) {
            h.settle(400);
            EXPECT_TRUE(h.grab().save(dir + u'/' + QLatin1String(name) + suffix)) << name;
        };
        WizardWorld world;
        auto *w = open(world, dark, 390, 844);
        ASSERT_TRUE(w);
        shot("mobile-wizard-basics");
        fillIntraStateSale(*w, {{1, "3.5", "81.25"}, {2, "2", "36.44"}});
        w->jumpTo(1);
        shot("mobile-wizard-party");
        w->jumpTo(2);
        w->lines()->openItemSheet(-1);
        w->lines()->pickItemSheetStock(4);
        w->lines()->setItemSheetText(u"quantity"_s, u"12"_s);
        shot("mobile-wizard-item-sheet");
        // Cancelled, not saved, so the item of the sheet's picture is not in the later ones.
        w->lines()->cancelItemSheet();
        w->jumpTo(3);
        w->lines()->addCharge();
        w->sheet()->dismiss();
        w->setText(u"charge:0:amount"_s, u"150"_s);
        shot("mobile-wizard-taxes");
        // The charge was there for its picture only; without it the review shows the two item
        // lines alone.
        w->lines()->removeCharge(0);
        w->jumpTo(4);
        // One e-way detail without the others makes goNext refuse the step and mark what is
        // missing, which is the state this picture is for.
        w->setText(u"eway:consignorPlace"_s, u"Bengaluru"_s);
        w->goNext();
        h.settle(100);
        QQuickItem *scroll = h.item(u"wizardScroll"_s);
        scroll->setProperty("contentY",
                            scroll->property("contentHeight").toDouble() - scroll->height() - 420);
        shot("mobile-wizard-dispatch-flagged");
        scroll->setProperty("contentY", 0);
        // Emptied again, since a half-filled e-way part would stop the jump to Review.
        w->setText(u"eway:consignorPlace"_s, QString());
        w->setText(u"narration"_s, u"Being goods sold vide invoice"_s);
        jumpToReview(*w);
        shot("mobile-wizard-review");
        h.load("import QtQuick\nItem {}");
    }
}

} // namespace

} // namespace zuvo::test::mobile_wizard
