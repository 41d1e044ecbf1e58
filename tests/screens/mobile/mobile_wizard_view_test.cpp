// The phone's voucher wizard on screen at a phone's size, over the simulator company's masters as
// the backend serves them and a queue that records what it is given: the dot rail and step head,
// numeric fields, the Diff, a jump that lands on the first incomplete step, the item sheet's
// godown check, the charge chip of a purchase, the review's lines and one queueing for two taps.

#include "mobile_wizard_world.h"

#include "screens/main/app_navigator.h"
#include "support/screen_probe.h"
#include "support/snack_recorder.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test::mobile_wizard {

namespace {

class MobileWizardView : public ::testing::Test
{
protected:
    void SetUp() override { collectWarnings(h, warnings); }
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        MobileAddVoucherWizardScreenState::setPortsForTest(std::nullopt);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    }

    MobileAddVoucherWizardScreenState *open(WizardWorld &world)
    {
        MobileAddVoucherWizardScreenState::setPortsForTest(world.ports());
        QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                  "MobileAddVoucherWizardScreen { Material.theme: Material.Light }");
        if (!page)
            return nullptr;
        page->window()->resize(412, 915);
        page->setSize(page->window()->size());
        auto *state = page->property("wizardState").value<MobileAddVoucherWizardScreenState *>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 10000));
        h.settle();
        return state;
    }
    QString labelText(const QString &name) { return h.item(name)->property("text").toString(); }
    int dots()
    {
        int n = 0;
        for (QQuickItem *dot : h.items(QStringLiteral("wizardDotRail")).value(0)->childItems())
            n += dot->objectName().startsWith(u"wizardDot") && dot->isVisible();
        return n;
    }

    QmlHarness h;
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
    for (const auto &[typed, kept] : {std::pair{"12.34567", "12.345"}, {"1.2.3", "1.2"}, {"abc", ""}}) {
        amount->setProperty("text", QString::fromLatin1(typed));
        h.settle(10);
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
    w->setText(u"entry:1:amount"_s, u"1350.5"_s);
    h.settle();
    EXPECT_EQ(labelText(u"wizardTotal_Diff"_s), u"(1,250.50)"_s);
}

TEST_F(MobileWizardView, ReviewDotLandsOnTheIncompleteParty)
{
    WizardWorld world;
    auto *w = open(world);
    ASSERT_TRUE(w);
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
    world.masters["godowns"] = Json::array();
    auto *w = open(world);
    ASSERT_TRUE(w);
    w->lines()->openItemSheet(-1);
    h.settle();
    w->lines()->pickItemSheetStock(0);
    EXPECT_EQ(w->lines()->itemSheet().value(u"quantity"_s).toString(), u"1"_s);
    h.settle();
    clickItem(h, u"wizardItemSave"_s);
    EXPECT_TRUE(snacks.saw(u"error: Godown is required."_s)) << snacks.shown.join(u" | ").toStdString();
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
    w->sheet()->dismiss();
    EXPECT_EQ(w->lines()->charges().value(0).toMap().value(u"side"_s).toString(), u"Adds (Dr)"_s);
    w->lines()->flipChargeSide(0);
    EXPECT_EQ(w->lines()->charges().value(0).toMap().value(u"side"_s).toString(), u"Reduces (Cr)"_s);
    w->chooseCategory(u"Sales"_s);
    w->lines()->addCharge();
    w->sheet()->dismiss();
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
    EXPECT_TRUE(labelText(u"wizardReviewSection_Items & amount"_s).endsWith(u"  2.500 × 100.00 = 250.00"_s))
        << labelText(u"wizardReviewSection_Items & amount"_s).toStdString();
    EXPECT_EQ(h.item(u"wizardMainButton"_s)->property("text").toString(), u"Queue for Tally"_s);
    clickItem(h, u"wizardMainButton"_s, 0);
    clickItem(h, u"wizardMainButton"_s, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !world.queued->empty(); }, 5000));
    h.settle(400);
    EXPECT_EQ(world.queued->size(), 1u);
    EXPECT_EQ(h.item(u"wizardMainButton"_s)->property("text").toString(), u"Queuing…"_s);
    EXPECT_TRUE(snacks.saw(u"success: "_s + MobileAddVoucherWizardScreenState::kQueued));
}

} // namespace

} // namespace zuvo::test::mobile_wizard
