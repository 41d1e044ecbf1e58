// The phone voucher form offscreen at 412 x 915 over the small masters fixture, driven by
// objectName and through its state: the sections at start, the footer, the bill reference, the
// bills dialog, the party's choices, the sheets, the dispatch subtitle, the sentence fill and a
// double tap on "Queue for Tally"; and its pictures under a display.

#include "platform/app_brightness.h"
#include "screens/mobile_form/mobile_form_fixture.h"
#include "screens/theme/app_colors.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>
#include <algorithm>

namespace zuvo::test::mobile_form {

using namespace zuvo::voucher_entry;

namespace {

// The brightness is written into the QML text for the Material theme, while the app's own colours
// follow AppBrightness, which open() sets. Both must get the same flag or a picture would mix the
// two themes. The screen fills the root item, so sizing the root is enough to size the form.
QByteArray formQml(bool dark)
{
    return QByteArray(
               "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           "; Material.accent: \"#1A6FD8\"\n"
           "MobileAddVoucherScreen { objectName: \"screen\"; anchors.fill: parent } }";
}

// The harness is a member of this class, so it is still alive while TearDown() runs and is
// destroyed before the members inherited from MobileFormFixture. Tests call open() first, then
// change the State it returns and read the outcome back either from the State or from the QML
// items.
class MobileFormView : public MobileFormFixture
{
protected:
    // AppBrightness is set through a static call and outlives the test, so it goes back to Light
    // here; otherwise a dark run would colour whatever test follows.
    void TearDown() override
    {
        MobileFormFixture::TearDown();
        AppBrightness::set(AppBrightness::Light);
    }

    // Loads the screen, waits until its masters are in and returns the State found on that screen.
    // Each call loads the QML again, so use the pointer from the latest call. Set what the load
    // depends on, such as storedUser or reply, before calling.
    State *open(bool dark = false)
    {
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        EXPECT_NE(h.load(formQml(dark)), nullptr);
        h.root()->window()->resize(412, 915);
        // The root is given the window's size explicitly, because the anchored screen takes its
        // size from the root and later checks count on a height of 915.
        h.root()->setSize(h.root()->window()->size());
        State *s = h.find(QStringLiteral("screen"))->property("formState").value<State *>();
        EXPECT_TRUE(waitUntil([&] { return !s->loading(); }, std::chrono::seconds(30)));
        // A load error is accepted only when the test has removed the stored user. As an
        // expectation it marks the test failed but still lets open() return the State.
        EXPECT_TRUE(s->loadError().isEmpty() || !storedUser) << s->loadError().toStdString();
        h.settle(250);
        return s;
    }
    QQuickItem *item(const QString &name) { return h.item(name); }
    QString text(const QString &name) { return item(name)->property("text").toString(); }
    // Names such as "sectionSubtitle" and "sectionBody" recur in several sections, so the search
    // is limited to the subtree of one named parent. The first match wins and no match gives null,
    // which a caller must check unless the item is certain to exist.
    QQuickItem *in(const QString &parent, const QString &name)
    {
        const QList<QQuickItem *> found = h.items(name, item(parent));
        return found.isEmpty() ? nullptr : found.first();
    }
    // A missing body and a hidden one both count as closed. isVisible() also takes the ancestors
    // into account, so an open section inside a hidden form reads as closed.
    bool sectionOpen(const QString &section)
    {
        QQuickItem *body = in(section, QStringLiteral("sectionBody"));
        return body && body->isVisible();
    }
    void receipt(State *s, const QString &dr, const QString &cr)
    {
        chooseType(*s, "Receipt");
        pick(*s, "line:0", "HDFC Bank");
        pick(*s, "line:1", "Cash");
        s->entries()->setAmount(0, dr);
        s->entries()->setAmount(1, cr);
        h.settle(250);
    }

    QmlHarness h;
};

TEST_F(MobileFormView, AtStartOnlyVoucherDetailsIsOpenUnderAddVoucher)
{
    State *s = open();
    EXPECT_EQ(text("formTitle"), "Add Voucher");
    EXPECT_TRUE(item("formScroll")->isVisible());
    EXPECT_TRUE(sectionOpen("section_details"));
    EXPECT_FALSE(sectionOpen("section_entries"));
    EXPECT_EQ(in("section_details", "sectionSubtitle")->property("text").toString(), "Pick type · auto");
    chooseType(*s, "Sales");
    h.settle(250);
    EXPECT_EQ(text("formTitle"), "Sales Invoice");
    // sectionOpen() alone can't tell a closed section from an absent one; the subtitle reads that
    // follow need the items, charges and party sections to be there.
    for (const char *section :
         {"section_items", "section_charges", "section_taxes", "section_dispatch", "section_party"})
        EXPECT_FALSE(sectionOpen(QString::fromLatin1(section))) << section;
    EXPECT_EQ(in("section_items", "sectionSubtitle")->property("text").toString(), "0 · ₹0.00");
    EXPECT_EQ(in("section_charges", "sectionSubtitle")->property("text").toString(),
              "Freight, TDS, discount, split sales…");
    EXPECT_EQ(in("section_party", "sectionSubtitle")->property("text").toString(), "Auto from party");
    chooseType(*s, "Purchase");
    h.settle(100);
    EXPECT_EQ(text("formTitle"), "Purchase Invoice");
}

TEST_F(MobileFormView, ALoadFailureShowsItsSentenceAndNoFooter)
{
    // This has to happen before open(), as the missing user is what makes the load fail and what
    // makes open() accept the error.
    storedUser.reset();
    open();
    EXPECT_EQ(text("formErrorText"), "Please login first.");
    EXPECT_FALSE(item("formScroll")->isVisible());
    EXPECT_FALSE(item("queueButton")->isVisible());
}

TEST_F(MobileFormView, TheDiffShowsInRedAndHoldsTheButtonUntilTheLinesMeet)
{
    State *s = open();
    // The difference is debit minus credit: 100 - 99.99 gives 0.01. Further down a credit of
    // 100.01 gives -0.01, so the sign shows which side is larger.
    receipt(s, "100", "99.99");
    EXPECT_EQ(text("footerValue2"), "0.01");
    EXPECT_EQ(item("footerValue2")->property("color").value<QColor>(), AppColors::instance()->dangerFg());
    EXPECT_FALSE(item("queueButton")->isEnabled());
    s->entries()->setAmount(1, "100.00");
    h.settle(50);
    EXPECT_EQ(text("footerValue2"), "0.00");
    EXPECT_EQ(item("footerValue2")->property("color").value<QColor>(), AppColors::instance()->successFg());
    EXPECT_TRUE(item("queueButton")->isEnabled());
    s->entries()->setAmount(1, "100.01");
    h.settle(50);
    EXPECT_EQ(text("footerValue2"), "-0.01");
    // "100" balances just as "100.00" did, and the subtitle writes it with two decimals. The
    // subtitle is read from the State and not from an item, so no settle is needed.
    s->entries()->setAmount(1, "100");
    EXPECT_EQ(s->entries()->subtitle(), "Balanced · 1 Dr / 1 Cr · ₹100.00");
}

// An amount past Tally's digits (the queue refuses it with the limit's message) reads "Too large"
// wherever the form shows money, never after a rupee sign.
TEST_F(MobileFormView, AnAmountPastTallysDigitsReadsTooLargeWithoutARupeeSign)
{
    const QString huge = QStringLiteral("1234567890123456789012345678901234567890");
    // Looks through every visible text, with and without a space after the sign. It sees only what
    // is on screen at that moment, so it is called again after each change, once the sections
    // concerned are open.
    const auto noSignBeforeIt = [this] {
        for (const QString &text : h.visibleTexts())
            EXPECT_FALSE(text.contains("₹Too large") || text.contains("₹ Too large")) << text.toStdString();
    };
    State *s = open();
    receipt(s, huge, "100");
    s->toggleSection("entries");
    h.settle(250);
    // Taking 100 from the huge debit still leaves a figure past the limit, so the words stand in
    // for the difference as well.
    EXPECT_EQ(s->entries()->subtitle(), "Diff Too large · 1 Dr / 1 Cr");
    EXPECT_EQ(
        s->entries()->lines()->data(s->entries()->lines()->index(0), MobileFormLinesModel::AmountLabelRole),
        "Too large");
    noSignBeforeIt();
    s->entries()->setAmount(1, huge);
    h.settle(250);
    // Both lines now hold the same digits, so they balance even though their total can't be
    // printed.
    EXPECT_EQ(s->entries()->subtitle(), "Balanced · 1 Dr / 1 Cr · Too large");
    noSignBeforeIt();

    chooseType(*s, "Sales");
    pickStock(*s, 0, "Soap");
    // With a quantity of 1 the item's amount equals the rate, so the oversized figure passes on to
    // the items total and to both halves of the tax.
    s->invoice()->setQuantity(0, "1");
    s->invoice()->setRate(0, huge);
    s->toggleSection("items");
    s->toggleSection("taxes");
    h.settle(250);
    EXPECT_EQ(s->invoice()->itemsSubtitle(), "1 · Too large");
    EXPECT_EQ(s->details()->taxSubtitle(), "CGST Too large + SGST Too large");
    for (const QVariant &row : s->details()->taxRows())
        EXPECT_EQ(row.toMap().value("value"), "Too large")
            << row.toMap().value("label").toString().toStdString();
    noSignBeforeIt();
    s->invoice()->setDirectAmount(huge);
    h.settle(250);
    EXPECT_EQ(s->invoice()->byAmountSubtitle(), "Too large");
    noSignBeforeIt();
}

TEST_F(MobileFormView, ABillWisePartyGetsADefaultBillNameAndANotice)
{
    SnackRecorder snacks;
    State *s = open();
    chooseType(*s, "Sales");
    pick(*s, "party", "Asha Stores");
    h.settle(100);
    // Until a voucher number is entered, the bill is named after the first eight characters of the
    // remote id in upper case. Entering "101" below replaces that default at once.
    const QString first8 = s->remoteId().left(8).toUpper();
    EXPECT_TRUE(item("billRefRow")->isVisible());
    EXPECT_EQ(text("billRefName"), first8);
    EXPECT_TRUE(waitUntil(
        [&] {
            return snacks.saw("plain: Asha Stores is bill-wise — a \"New Ref\" bill \"" + first8 +
                              "\" will be created.");
        },
        std::chrono::seconds(2)))
        << snacks.shown.join('|').toStdString();
    s->header()->setVoucherNo("101");
    h.settle(50);
    EXPECT_EQ(text("billRefName"), "101");
    EXPECT_EQ(in("section_details", "sectionSubtitle")->property("text").toString(), "Sales · 101");
    // Buyer details and place of supply came with the ledger.
    EXPECT_EQ(s->details()->fields().value("buyerAddress").toString(), "Shop 4 Market Yard");
    EXPECT_EQ(s->details()->partySubtitle(), "Maharashtra · Regular");
}

TEST_F(MobileFormView, TheBillsDialogPrefillsTheRemainder)
{
    State *s = open();
    chooseType(*s, "Receipt");
    pick(*s, "line:1", "Asha Stores");
    s->entries()->setAmount(1, "1000");
    h.settle(100);
    // The button exists while its line is still folded, so it can be fetched now and watched until
    // opening the section and the line makes it visible.
    QQuickItem *bills = in("lineCard1", "billsButton");
    ASSERT_NE(bills, nullptr);
    s->toggleSection("entries");
    s->entries()->toggleLine(1);
    h.settle(250);
    EXPECT_TRUE(waitUntil([&] { return bills->isVisible(); }, std::chrono::seconds(60))); // the line opens
    EXPECT_EQ(bills->property("text").toString(), "Bills (0)");
    // A QML function with untyped parameters takes QVariant arguments, so the line index is
    // wrapped as one; a plain int argument would not match its signature.
    QMetaObject::invokeMethod(h.find("mobileBillsDialog"), "openFor", Q_ARG(QVariant, 1));
    h.settle(250);
    EXPECT_EQ(text("billsSummary"), "Line: 1000.00 · Remaining: 1000.00");
    // A new bill takes what is left of the line: with no bills yet that is 1000.00 - 0, after
    // which 0.00 remains.
    s->entries()->addBill();
    h.settle(50);
    EXPECT_EQ(s->draft().entries[1].bills.at(0).amountText, "1000.00");
    EXPECT_EQ(text("billsSummary"), "Line: 1000.00 · Remaining: 0.00");
    // Each field carries its label above it, also once the field holds a value.
    QStringList labels;
    // Starting from -1, each label's top must lie strictly below the one before, which proves that
    // the fields are stacked in this order and not set side by side.
    qreal lastTop = -1;
    for (QQuickItem *label : h.items("billFieldLabel")) {
        EXPECT_TRUE(label->isVisible()) << label->property("text").toString().toStdString();
        const qreal top = label->mapToScene(QPointF()).y();
        EXPECT_GT(top, lastTop);
        lastTop = top;
        labels << label->property("text").toString();
    }
    EXPECT_EQ(labels, (QStringList{"Type", "Bill name", "Amount"}));
    s->entries()->billsDone();
    h.settle(50);
    EXPECT_EQ(bills->property("text").toString(), "Bills (1)");
}

TEST_F(MobileFormView, APartyOfAnotherRegistrationTypeAddsItsChoice)
{
    State *s = open();
    chooseType(*s, "Sales");
    EXPECT_EQ(s->details()->gstRegTypes().size(), 4);
    // This party's type, "Consumer", isn't among the four standing choices, so it is added as a
    // fifth. Going back to "Regular" drops it again and the count returns to four.
    pick(*s, "party", "Walk-in Customer");
    EXPECT_EQ(s->details()->gstRegTypes(),
              (QStringList{"Regular", "Composition", "Unregistered", "Overseas", "Consumer"}));
    s->details()->setGstRegType("Regular");
    EXPECT_EQ(s->details()->gstRegTypes().size(), 4);
    // A place outside the list is added at its end: of 37 options, index 36 is the last.
    s->details()->setPlaceOfSupply("Bombay");
    EXPECT_EQ(s->details()->placeOptions().size(), 37);
    EXPECT_EQ(s->details()->placeIndex(), 36);
}

TEST_F(MobileFormView, TheDispatchSubtitleNamesTheVehicleAndTheDestination)
{
    State *s = open();
    chooseType(*s, "Sales");
    EXPECT_EQ(s->details()->dispatchSubtitle(), "Optional");
    // The blanks around the destination are trimmed, and the vehicle comes first in the subtitle
    // although it is set second.
    s->details()->setField("destination", " Pune ");
    s->details()->setField("vehicleNo", "MH12AB1234");
    h.settle(50);
    EXPECT_EQ(in("section_dispatch", "sectionSubtitle")->property("text").toString(), "MH12AB1234 · → Pune");
    s->details()->setLrDate(QDate(2025, 3, 5));
    EXPECT_EQ(s->details()->lrDateText(), "05-03-2025");
}

TEST_F(MobileFormView, TheSheetsShowTheirRows)
{
    State *s = open();
    QMetaObject::invokeMethod(h.find("mobileLedgerSheet"), "openFor", Q_ARG(QVariant, "party"));
    h.settle(300);
    // The filter narrows the rows without closing the sheet, so a second filter with no hits can
    // follow and bring up the "No match" text.
    s->ledgerSheet()->filter("sundry");
    h.settle(50);
    EXPECT_EQ(s->ledgerSheet()->shown()->rowCount(), 3);
    EXPECT_EQ(h.items("sheetTitle").first()->property("text").toString(), "Party ledger");
    s->ledgerSheet()->filter("zzz");
    h.settle(50);
    EXPECT_TRUE(s->ledgerSheet()->empty());
    QQuickItem *empty = h.items("sheetEmpty").first();
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("text").toString(), "No match");
}

// The on-screen keyboard rises over the sheet: its search field and list stay above it. The
// footer's button draws its icon from the app's icon font.
TEST_F(MobileFormView, TheLedgerSheetStandsOnTopOfTheKeyboardAndTheQueueButtonShowsItsIcon)
{
    open();
    QObject *sheet = h.find("mobileLedgerSheet");
    // The sheet is 85% of the height plus the keyboard, capped at the window: 915 * 0.85 = 777.75
    // without a keyboard, and 1077.75 cut to 915 with one of 300. The search field must then end
    // at 615 or higher.
    for (const qreal keyboard : {0.0, 300.0}) {
        SCOPED_TRACE(keyboard);
        // No real keyboard rises offscreen, so its height is set by hand, before the sheet opens.
        sheet->setProperty("keyboardHeight", keyboard);
        QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QVariant, "party"));
        h.settle(400);
        QQuickItem *search = h.items("sheetSearch").first();
        EXPECT_TRUE(waitUntil([&] { return search->hasActiveFocus(); }, std::chrono::seconds(5)))
            << "the search takes the keyboard";
        EXPECT_LE(search->mapToScene(QPointF(0, search->height())).y(), 915 - keyboard);
        EXPECT_NEAR(sheet->property("height").toReal(), std::min(915 * 0.85 + keyboard, 915.0), 0.5);
        QMetaObject::invokeMethod(sheet, "close");
        // The sheet has to finish closing before the next round, so that the second opening is
        // measured from a fresh start.
        h.settle(400);
    }
    QQuickItem *icon = in(QStringLiteral("queueButton"), QStringLiteral("buttonIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_NE(icon->property("text").toString(), "");
}

TEST_F(MobileFormView, AReceiptSentencePutsTheBankFirstThroughConfirmFill)
{
    SnackRecorder snacks;
    State *s = open();
    chooseType(*s, "Receipt");
    // Text of blanks only counts as empty: it brings the warning and leaves no review to confirm.
    s->prompt()->setText("   ");
    s->prompt()->run();
    EXPECT_TRUE(snacks.saw("warning: Write voucher details first."));
    EXPECT_EQ(s->prompt()->review(), nullptr);

    s->prompt()->setText("received Rs 5000 from Asha Stores in HDFC Bank");
    s->prompt()->run();
    ASSERT_NE(s->prompt()->review(), nullptr);
    h.settle(300);
    EXPECT_TRUE(h.find("confirmFillSheet")->property("visible").toBool());
    QQuickItem *apply = item("applyFill");
    ASSERT_NE(apply, nullptr);
    // Emitting the button's own signal runs its QML handler, so the fill goes through the sheet as
    // a tap would, without depending on pointer positions.
    QMetaObject::invokeMethod(apply, "clicked");
    h.settle(300);
    EXPECT_TRUE(snacks.saw("success: Voucher fields filled.")) << snacks.shown.join('|').toStdString();
    const FormDraft &d = s->draft();
    ASSERT_EQ(d.entries[0].ledgerGuid, "l-hdfc") << s->prompt()->result().toStdString();
    EXPECT_EQ(d.entries[1].ledgerGuid, "l-asha");
    EXPECT_EQ(d.entries[0].amountText, "5000");
    EXPECT_EQ(d.entries[1].amountText, "5000");
    EXPECT_TRUE(s->sectionsOpen().value("entries").toBool());
    EXPECT_TRUE(s->prompt()->result().startsWith("Filled Receipt - Asha Stores"))
        << s->prompt()->result().toStdString();
}

TEST_F(MobileFormView, TwoTapsOnQueueForTallyQueueOnce)
{
    SnackRecorder snacks;
    State *s = open();
    receipt(s, "250", "250");
    QQuickItem *button = item("queueButton");
    QMetaObject::invokeMethod(button, "clicked");
    // Nothing settles between the two signals, so the second arrives before the event loop has had
    // a turn to deliver any outcome of the first.
    QMetaObject::invokeMethod(button, "clicked");
    ASSERT_TRUE(waitQueued(1));
    // The wait above ends with the first insert; this pause gives a second one time to appear
    // before the attempts are counted.
    h.settle(500);
    EXPECT_EQ(attempts.size(), 1);
    EXPECT_EQ(queued[0].user_id, "42");
    EXPECT_EQ(queued[0].company_guid, "co-1");
    EXPECT_EQ(queued[0].remote_id, s->remoteId());
    EXPECT_TRUE(snacks.saw("success: Queued. Your desktop app will post it to Tally."));
}

TEST_F(MobileFormView, AFailedInsertKeepsEverythingAndTheRetrySendsTheSameRemoteId)
{
    SnackRecorder snacks;
    // A failing insert still counts in attempts but adds nothing to queued, so this test ends with
    // two attempts and one queued voucher.
    failEnqueue = true;
    State *s = open();
    receipt(s, "250", "250");
    s->submit();
    EXPECT_TRUE(
        waitUntil([&] { return attempts.size() == 1 && !s->submitting(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(std::any_of(snacks.shown.begin(), snacks.shown.end(), [](const QString &m) {
        return m.startsWith("error: Couldn’t queue this voucher.");
    })) << snacks.shown.join('|').toStdString();
    EXPECT_EQ(s->draft().entries[0].amountText, "250");
    EXPECT_TRUE(item("queueButton")->isEnabled());
    failEnqueue = false;
    s->submit();
    ASSERT_TRUE(waitQueued(1));
    // Both attempts must carry one remote id, which marks the retry as the same voucher and not a
    // second one.
    EXPECT_EQ(attempts[0].remote_id, attempts[1].remote_id);
    EXPECT_EQ(queued.size(), 1);
}

} // namespace

// Taken only under a display with ZUVO_SCREENSHOT_DIR set (scripts/screenshots).
class MobileFormPictures : public MobileFormView
{
};

TEST_F(MobileFormPictures, FormSectionsSheetsAndConfirmFill)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    // The reply is replaced before open() so that the pictures show the larger set of masters and
    // not the small fixture.
    reply = mobileMasters("../voucher_entry/sim_company_masters.json");
    for (const bool dark : {false, true}) {
        const QString suffix = dark ? "-dark.png" : ".png";
        // Settles first so that animations have ended, then saves the window under the name plus
        // the theme's suffix, for example "mobile-form-bills-dark.png".
        const auto shot = [&](const QString &name) {
            h.settle(400);
            EXPECT_TRUE(h.grab().save(dir + "/" + name + suffix)) << name.toStdString();
        };
        State *s = open(dark);
        chooseType(*s, "Receipt");
        pick(*s, "line:0", "Cash");
        s->entries()->setAmount(0, "5000");
        // The details section starts open, so this toggle closes it and leaves room for the
        // entries. Toggles flip the current state, so their order matters here.
        s->toggleSection("details");
        s->toggleSection("entries");
        s->entries()->toggleLine(1);
        // The first bill-wise ledger is looked up by its flag, so the pictures don't depend on a
        // particular name in the masters.
        for (const LedgerRow &l : s->masters().ledgers)
            if (l.billWise) {
                pick(*s, "line:1", l.name);
                break;
            }
        s->entries()->setAmount(1, "5000");
        shot("mobile-form-accounting");
        QMetaObject::invokeMethod(h.find("mobileBillsDialog"), "openFor", Q_ARG(QVariant, 1));
        s->entries()->addBill();
        shot("mobile-form-bills");
        QMetaObject::invokeMethod(h.find("mobileBillsDialog"), "close");

        chooseType(*s, "Sales");
        s->toggleSection("details");
        for (const LedgerRow &l : s->masters().ledgers)
            if (l.billWise) {
                pick(*s, "party", l.name);
                break;
            }
        pickStock(*s, 0, s->masters().stockItems.first().name);
        s->invoice()->setQuantity(0, "4");
        s->toggleSection("details");
        s->toggleSection("items");
        s->toggleSection("byItem");
        s->toggleSection("taxes");
        s->toggleSection("party");
        h.settle(300);
        // Scrolled to the taxes, with the party details below them.
        QQuickItem *taxes = item("section_taxes");
        QQuickItem *scroll = item("formScroll");
        // contentY counts in the coordinates of the scrolled content, so the section's position is
        // mapped to the content item. Taking off 8 leaves a small gap above it.
        scroll->setProperty(
            "contentY",
            taxes->mapToItem(scroll->property("contentItem").value<QQuickItem *>(), {0, 0}).y() - 8);
        shot("mobile-form-invoice");
        scroll->setProperty("contentY", 0);
        QMetaObject::invokeMethod(h.find("mobileLedgerSheet"), "openFor", Q_ARG(QVariant, "party"));
        shot("mobile-form-ledger-sheet");
        QMetaObject::invokeMethod(h.find("mobileLedgerSheet"), "close");

        // The sentence is built from names in the loaded masters so that it can be matched. It
        // reads the draft's party ledger, so the party must have been picked before this point.
        s->prompt()->setText("sold 10 " + s->masters().stockItems.first().name + " to " +
                             s->draft().partyLedger->name + " at 280");
        s->prompt()->run();
        shot("mobile-form-confirm-fill");
        // The confirm sheet is still open after its picture; loading an empty item replaces the
        // whole screen before the next theme starts. The State pointer must not be used after
        // this.
        h.load("import QtQuick\nItem {}");
    }
}

} // namespace zuvo::test::mobile_form
