// The desktop voucher wizard offscreen over the masters fixtures, driven by objectName and key
// events (AddVoucherWizardView), and its pictures under a display (WizardPictures).

#include "platform/app_brightness.h"
#include "screens/vouchers/add_voucher_wizard_screen_state.h"
#include "support/fast_animations.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"
#include "support/snack_recorder.h"
#include "support/voucher_masters_fixture.h"
#include "support/wait_until.h"

#include <QCoroTimer>
#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test::wizard_view {

using namespace zuvo::voucher_entry;
using State = zuvo::AddVoucherWizardScreenState;

namespace {

// The theme is set on the outer item because Material hands it down to the items inside. The
// object name "screen" is how open() finds the wizard again.
QByteArray screenQml(bool dark)
{
    return QByteArray(
               "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           "\nAddVoucherWizardScreen { objectName: \"screen\"; anchors.fill: parent } }";
}

// Runs the real screen in a QML engine. Tests act through clicks and keys, or through the state
// where the way there is not the point, and they check both what is shown and what the draft
// holds.
class AddVoucherWizardView : public ::testing::Test
{
protected:
    // The ports get a pointer to reply, so a test can replace the masters after SetUp as long as
    // it does so before open(). Warnings are collected from here on, which takes in those raised
    // while the screen loads.
    void SetUp() override
    {
        reply = voucherMastersFixture("masters.json");
        State::Ports ports;
        ports.masters = fixedMastersPorts(&reply);
        State::setPortsForTest(ports);
        collectWarnings(h, warnings);
    }
    // A QML warning raised anywhere in the test fails it, even when its own checks passed. The
    // ports and the brightness are shared by the whole program and are put back for the next test.
    void TearDown() override
    {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        State::setPortsForTest(std::nullopt);
        AppBrightness::set(AppBrightness::Light);
    }

    // Loads a new screen with a new draft on each call, so a test may open several in turn. Use
    // the pointer of the latest call only. It returns after the masters have loaded, or after a
    // recorded time-out.
    State *open(int width = 1320, int height = 860, bool dark = false)
    {
        // Set before the load, so that the screen is built with the right brightness from the
        // start.
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        EXPECT_NE(h.load(screenQml(dark)), nullptr);
        h.root()->window()->resize(width, height);
        // The root item is given the window's new size by hand, and the screen, which is anchored
        // to it, follows.
        h.root()->setSize(h.root()->window()->size());
        State *s = h.find(QStringLiteral("screen"))->property("wizardState").value<State *>();
        EXPECT_TRUE(waitUntil([&] { return !s->loading(); }, std::chrono::seconds(30)));
        // Loading has ended at this point, but the items that show the result still need a moment
        // to appear.
        h.settle(100);
        return s;
    }
    // A missing item fails the test by its name; the stand-in returned keeps the checks after it
    // from crashing the program, which would end every test after this one too.
    QQuickItem *item(const QString &name)
    {
        QQuickItem *found = h.item(name);
        EXPECT_NE(found, nullptr) << "no item " << name.toStdString();
        return found ? found : &missing;
    }
    QString text(const QString &name) { return item(name)->property("text").toString(); }
    bool flagged(const QString &name) { return item(name)->property("flagged").toBool(); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Key events go to the item with focus in the active window, so the window is made active
        // before the key is sent.
        h.activate();
        QTest::keyClick(h.root()->window(), Qt::Key(k), mods);
        h.settle();
    }
    // A row of the open search sheet, tapped.
    void pickInSheet(const QString &label)
    {
        // The sheet needs time to open before its rows can be found. A row's object name ends in
        // its label, so the label has to match the ledger or type name exactly.
        h.settle(150);
        clickItem(h, QStringLiteral("sheetRow_") + label, 200);
    }
    // Sends real key events, so the field's own filtering and handlers run as they would for a
    // user. The characters go through Latin-1, which limits the text to that set.
    void typeInto(const QString &input, const QString &typed)
    {
        QQuickItem *field = item(input);
        field->forceActiveFocus();
        for (const QChar c : typed) {
            h.activate();
            QTest::keyClick(h.root()->window(), c.toLatin1());
        }
        h.settle();
    }
    // A sales invoice of a lump sum to the party, past the items and taxes, on the dispatch step.
    void toDispatch(State *s, const QString &party = QStringLiteral("Kumar Suppliers"))
    {
        // The amount has to be there before the jump to step 4, because the jump checks the items
        // step on its way. The party is picked through the sheet, as the jump needs it too.
        s->update([](WizardDraft &d) {
            d.amountOnly = true;
            d.directAmountText = QStringLiteral("64000");
        });
        s->jumpTo(1);
        h.settle();
        clickItem(h, QStringLiteral("pickParty"));
        pickInSheet(party);
        // With a lump sum and no stock lines, Continue would pass over the dispatch step, so it is
        // opened by a jump.
        s->jumpTo(4);
        h.settle(150);
        // A failed assertion here ends only the helper; the test that called it carries on from
        // wherever the wizard stopped.
        ASSERT_EQ(s->step(), 4);
    }

    // Declared before the harness, so it is in force when the harness is built and still there
    // when the harness goes.
    FastAnimations fast;
    QmlHarness h{QmlHarness::Engine::Program};
    QStringList warnings;
    Json reply;
    SnackRecorder snacks;
    // Belongs to no scene. Returned by item() in place of an item that was not found.
    QQuickItem missing;
};

// The taxes step's tables show every heading whole, from the desktop window's least width up: the
// ledger card moves below the tables where beside them it would squeeze the GST columns.
TEST_F(AddVoucherWizardView, TheTaxTablesHeadingsAreWholeAtEveryWidth)
{
    // A new screen is opened for each width, so the layout is worked out from that width and not
    // carried over from the one before.
    for (const int width : {800, 1000, 1280, 1600}) {
        SCOPED_TRACE(width);
        State *s = open(width, 860);
        // A lump sum to a party, so that the steps before the taxes let it through.
        s->update([](WizardDraft &d) {
            d.amountOnly = true;
            d.directAmountText = QStringLiteral("64000");
        });
        s->jumpTo(1);
        h.settle();
        clickItem(h, QStringLiteral("pickParty"));
        pickInSheet(QStringLiteral("Kumar Suppliers"));
        s->jumpTo(3);
        h.settle(150);
        ASSERT_EQ(s->step(), 3);
        for (const char *table : {"gstHeader", "chargeHeader"}) {
            QQuickItem *header = item(QLatin1String(table));
            ASSERT_TRUE(header && header->isVisible()) << table;
            // A header may also have children without text; they read as an empty heading and are
            // passed over. "truncated" is the Text item's own word on whether its text was cut.
            for (QQuickItem *cell : header->childItems()) {
                const QString heading = cell->property("text").toString();
                if (!heading.isEmpty())
                    EXPECT_FALSE(cell->property("truncated").toBool())
                        << table << " " << heading.toStdString();
            }
        }
    }
}

TEST_F(AddVoucherWizardView, TheRailFollowsTheFlow)
{
    State *s = open();
    EXPECT_EQ(h.items(QStringLiteral("railTitle")).size(), 6);
    EXPECT_EQ(text("wizardRailHeading"), QStringLiteral("STEPS  ·  1 OF 6"));
    EXPECT_EQ(text("wizardStepTitle"), QStringLiteral("Voucher basics"));
    EXPECT_FALSE(item("wizardSkip")->isVisible());

    // Tapping a tile changes the category, the voucher type and the flow together, so the rail is
    // expected to shrink from six titles to three.
    clickItem(h, QStringLiteral("categoryTile_Journal"));
    EXPECT_EQ(s->draft().category, QStringLiteral("Journal"));
    EXPECT_EQ(h.items(QStringLiteral("railTitle")).size(), 3);
    EXPECT_EQ(text("wizardRailHeading"), QStringLiteral("STEPS  ·  1 OF 3"));
    EXPECT_EQ(text("wizardPrimary"), QStringLiteral("Continue to ledger"));
    // The type taken for the journal is one called Orphan Type, and the badge shows its name in
    // capitals after the category.
    EXPECT_EQ(text("wizardTypeBadge"), QStringLiteral("JOURNAL · ORPHAN TYPE"));
}

TEST_F(AddVoucherWizardView, EnterOnThePartyStepWithoutAPartyFlagsIt)
{
    State *s = open();
    // Enter does what the Continue button does: the basics are complete after loading, so the
    // first press moves on and the second is stopped by the missing party.
    key(Qt::Key_Return);
    ASSERT_EQ(s->step(), 1);
    EXPECT_EQ(text("wizardStepTitle"), QStringLiteral("Party & billing"));
    key(Qt::Key_Return);
    EXPECT_EQ(s->step(), 1);
    EXPECT_TRUE(snacks.saw(QStringLiteral("error: Party ledger is required.")));
    EXPECT_TRUE(flagged("pickParty"));

    clickItem(h, QStringLiteral("pickParty"));
    pickInSheet(QStringLiteral("Kumar Suppliers"));
    // The flag goes with the pick alone, without pressing Enter again.
    EXPECT_FALSE(flagged("pickParty"));
}

TEST_F(AddVoucherWizardView, ABillWisePartyFillsTheReferenceUnlessOneIsTyped)
{
    State *s = open();
    key(Qt::Key_Return);
    clickItem(h, QStringLiteral("pickParty"));
    pickInSheet(QStringLiteral("Asha Stores"));
    // The field is compared with the draft's id and not with a fixed text, as the id is not known
    // beforehand.
    EXPECT_EQ(item("input_billName")->property("text").toString(), s->draft().remoteId.left(8).toUpper());
    EXPECT_TRUE(item("billWiseBadge")->isVisible());
    EXPECT_EQ(text("partyMeta_STATE"), QStringLiteral("Maharashtra"));

    // A second screen brings a new draft, so the reference filled in above does not count as a
    // typed one here.
    State *typed = open();
    key(Qt::Key_Return);
    typeInto(QStringLiteral("input_billName"), QStringLiteral("INV-9"));
    clickItem(h, QStringLiteral("pickParty"));
    pickInSheet(QStringLiteral("Asha Stores"));
    // The draft and the field are both checked, since a pick could overwrite one and leave the
    // other.
    EXPECT_EQ(typed->draft().billName, QStringLiteral("INV-9"));
    EXPECT_EQ(item("input_billName")->property("text").toString(), QStringLiteral("INV-9"));
}

TEST_F(AddVoucherWizardView, UntickingShipToEnablesTheConsigneeFields)
{
    open();
    key(Qt::Key_Return);
    clickItem(h, QStringLiteral("pickParty"));
    pickInSheet(QStringLiteral("Asha Stores"));
    // The item is fetched once and looked at before and after the click, so the same field must
    // become editable with its text kept.
    QQuickItem *name = item("input_shipToName");
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Asha Stores Pvt Ltd"));
    clickItem(h, QStringLiteral("checkBox"));
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Asha Stores Pvt Ltd"));
}

TEST_F(AddVoucherWizardView, OneCharacterInTheDistanceFlagsEveryEmptyEwayField)
{
    State *s = open();
    toDispatch(s);
    EXPECT_TRUE(item("wizardSkip")->isVisible());
    // The "x" is dropped by the number field and the draft keeps "7". That one value is enough to
    // make the nine empty fields below required.
    typeInto(QStringLiteral("input_eway:distance"), QStringLiteral("7x"));
    EXPECT_EQ(s->draft().distance, QStringLiteral("7"));
    clickItem(h, QStringLiteral("wizardPrimary"));
    EXPECT_EQ(s->step(), 4);
    for (const char *k :
         {"consignorAddress", "consignorPlace", "consignorPincode", "fromState", "consigneeAddress",
          "consigneePlace", "consigneePincode", "toState", "transporterId"})
        EXPECT_TRUE(flagged(QStringLiteral("field_eway:") + QString::fromLatin1(k))) << k;
    // The distance was just typed and the document type is filled in beforehand, so neither may be
    // flagged.
    EXPECT_FALSE(flagged(QStringLiteral("field_eway:distance")));
    EXPECT_FALSE(flagged(QStringLiteral("field_eway:docType")));
}

TEST_F(AddVoucherWizardView, FillStepsOnAPaymentCompany)
{
    // Works after SetUp because the ports look at reply through a pointer and no load has started
    // yet.
    reply = voucherMastersFixture("sim_company_masters.json");
    State *s = open();
    clickItem(h, QStringLiteral("categoryTile_Payment"));
    typeInto(QStringLiteral("wizardPromptInput"), QStringLiteral("paid rent 25000 by bank"));
    key(Qt::Key_Return); // in the sentence field Enter fills; the wizard stays
    EXPECT_EQ(s->step(), 0);
    ASSERT_FALSE(snacks.shown.isEmpty());
    EXPECT_TRUE(snacks.shown.last().startsWith(QStringLiteral("success: Filled ")))
        << snacks.shown.last().toStdString();
    // The start and the end of the message are checked apart, because the part between them lists
    // what was filled and depends on the masters.
    EXPECT_TRUE(snacks.shown.last().endsWith(QStringLiteral(" — check each step.")));
    // Entries hold only a ledger's guid, so the name is looked up in the loaded masters. The
    // result is empty when the line has no ledger or one the masters do not know, which is what
    // the check on the credit line relies on.
    const auto ledgerName = [&](int i) {
        const auto row = ledgerByGuid(s->masters().ledgers, s->draft().entries.at(i).ledgerGuid);
        return row ? row->name : QString();
    };
    // The rent on the debit line, the cash or bank ledger the parser settles on on the credit line.
    EXPECT_EQ(ledgerName(0), QStringLiteral("Rent"));
    EXPECT_FALSE(ledgerName(1).isEmpty());
    EXPECT_TRUE(snacks.shown.last().contains(ledgerName(1)));
    EXPECT_EQ(s->draft().voucherType->primaryType, QStringLiteral("Payment"));
    EXPECT_EQ(s->steps().size(), 3);
}

// A sentence that names a tax the place of supply rules out is filled with the tax that applies,
// and both the fill's message and a line on the form say which and why. The first case's picture is taken
// when ZUVO_SCREENSHOT_DIR names a folder.
TEST_F(AddVoucherWizardView, AFillSaysWhyTheTaxNamedDoesNotApply)
{
    reply = voucherMastersFixture("sim_company_masters.json");
    struct Case
    {
        const char *sentence;
        const char *note; // empty: the message names no tax
    };
    // The company is in Karnataka. Mehta Stores is in the same state, so CGST and SGST apply, and
    // Patel Traders in Gujarat calls for IGST. The first two sentences name the wrong tax, the
    // third names the right one and the fourth names none, so only the first two earn a note.
    const Case cases[] = {
        {"Sold 10 Basmati Rice at 95 to Mehta Stores, IGST 5%",
         " IGST was named, but the place of supply Karnataka is the company's own state: CGST + SGST apply."},
        {"Sold 10 Basmati Rice at 95 to Patel Traders, CGST 2.5% SGST 2.5%",
         " CGST + SGST was named, but the place of supply Gujarat is outside the company's state Karnataka: "
         "IGST applies."},
        {"Sold 10 Basmati Rice at 95 to Patel Traders, IGST 5%", ""},
        {"Sold 10 Basmati Rice at 95 to Mehta Stores", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sentence);
        open();
        clickItem(h, QStringLiteral("categoryTile_Sales"));
        // Cleared after the tile is tapped, so that the last message can only come from the fill.
        snacks.shown.clear();
        typeInto(QStringLiteral("wizardPromptInput"), QString::fromUtf8(c.sentence));
        key(Qt::Key_Return);
        ASSERT_FALSE(snacks.shown.isEmpty());
        const QString shown = snacks.shown.last();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("success: Filled "))) << shown.toStdString();
        // The address matches the start of the array only for the first case, so a single picture
        // is taken.
        if (const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR"); !dir.isEmpty() && &c == cases) {
            h.settle(400);
            QDir().mkpath(dir);
            EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/wizard-fill-tax-note.png")));
        }
        // The line stays in the sentence card, where the message goes after a few seconds.
        QQuickItem *line = item("wizardTaxNote");
        ASSERT_NE(line, nullptr);
        // An empty note is a string whose first character is the terminator, so the line has to be
        // visible just when there is a note to show.
        EXPECT_EQ(line->isVisible(), *c.note != 0);
        if (*c.note) {
            EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.note))) << shown.toStdString();
            // The form's line carries the same sentence as the message but without the leading
            // space, which is added back for the comparison.
            EXPECT_EQ(QStringLiteral(" ") + line->property("text").toString(), QString::fromUtf8(c.note));
        } else {
            EXPECT_TRUE(shown.endsWith(QStringLiteral(" — check each step."))) << shown.toStdString();
        }
    }
}

TEST_F(AddVoucherWizardView, KeyboardEscapeClosesOnTheFirstStepAndCtrlSWarns)
{
    State *s = open();
    // Watches for the request to close, to tell an Escape that steps back from one that leaves the
    // wizard.
    QSignalSpy closed(s, &State::closeRequested);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(snacks.saw(QStringLiteral(
        "warning: Drafts are not stored yet — finish the steps and post, or keep this screen open.")));
    key(Qt::Key_Return);
    EXPECT_EQ(s->step(), 1);
    // On step 1 Escape only goes back to step 0, so no request to close may have been counted yet.
    key(Qt::Key_Escape);
    EXPECT_EQ(s->step(), 0);
    EXPECT_EQ(closed.size(), 0);
    // Sent from step 0: the post's checks run from the first step on, the basics pass, and the
    // wizard moves to step 1, where the party is missing.
    key(Qt::Key_Return, Qt::ControlModifier); // the post's checks stop on the party step
    EXPECT_EQ(s->step(), 1);
    EXPECT_TRUE(flagged("pickParty"));
    // Back to the first step, the only one here from which Escape is expected to close.
    s->jumpTo(0);
    h.settle();
    key(Qt::Key_Escape);
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(AddVoucherWizardView, BelowElevenHundredTheFrameScrollsSideways)
{
    open(1000, 800);
    QQuickItem *scroll = item("wizardFrameScroll");
    // The frame keeps a width of 1100 in a window of 1000, so 100 are out of sight and scrolling
    // has to be on. At 1300 the frame fits and scrolling is off.
    EXPECT_EQ(scroll->property("contentWidth").toReal(), 1100);
    EXPECT_TRUE(scroll->property("interactive").toBool());
    open(1300, 800);
    EXPECT_FALSE(item("wizardFrameScroll")->property("interactive").toBool());
}

TEST_F(AddVoucherWizardView, AManualTypeAsksForItsNumber)
{
    State *s = open();
    clickItem(h, QStringLiteral("categoryTile_Receipt"));
    EXPECT_EQ(s->draft().voucherType->name, QStringLiteral("Cash Receipt"));
    // The type taken for the receipt is numbered by hand, and the placeholder says so before
    // anything is checked.
    EXPECT_EQ(item("input_vno")->property("placeholderText").toString(),
              QStringLiteral("Required — manual numbering"));
    // The empty number holds the wizard on the basics, where other categories let the first Enter
    // through.
    key(Qt::Key_Return);
    EXPECT_EQ(s->step(), 0);
    EXPECT_TRUE(snacks.saw(QStringLiteral("error: Voucher no. is required.")));
    EXPECT_TRUE(flagged("field_vno"));
    typeInto(QStringLiteral("input_vno"), QStringLiteral("R-12"));
    EXPECT_FALSE(flagged("field_vno"));

    // Shows that a type can be changed within a category: the tile brings its own type first, and
    // the sheet then replaces it.
    clickItem(h, QStringLiteral("categoryTile_Sales"));
    clickItem(h, QStringLiteral("pickVoucherType"));
    pickInSheet(QStringLiteral("GST Sales Invoice"));
    EXPECT_EQ(text("wizardTypeBadge"), QStringLiteral("SALES · GST SALES INVOICE"));
}

TEST_F(AddVoucherWizardView, RetryShowsTheSpinnerBeforeTheNextResult)
{
    reply = voucherMastersFixture("empty_company.json");
    // Read by the port below through a reference, so a load that is being held has to end before
    // this test does.
    bool hold = false;
    State::Ports ports;
    ports.masters = fixedMastersPorts(&reply);
    // Replaces only the masters call, so that it can be held; the other ports stay as the helper
    // made them.
    ports.masters.fetchMasters = [&](QString) -> QCoro::Task<VoucherMasters> {
        while (hold)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return VoucherMasters::fromJson(reply);
    };
    State::setPortsForTest(ports);
    State *s = open();
    EXPECT_TRUE(item("wizardErrorState")->isVisible());
    EXPECT_EQ(text("wizardErrorText"),
              QStringLiteral("Selected company not found on server. Please re-sync."));
    // Set before the click. Otherwise the new result could take the spinner's place before it is
    // looked at.
    hold = true;
    reply = voucherMastersFixture("masters.json");
    clickItem(h, QStringLiteral("wizardRetry"));
    EXPECT_TRUE(item("wizardSpinner")->isVisible());
    EXPECT_FALSE(item("wizardErrorState")->isVisible());
    hold = false;
    ASSERT_TRUE(waitUntil([&] { return !s->loading(); }, std::chrono::seconds(30)));
    h.settle();
    EXPECT_TRUE(item("wizardFrameScroll")->isVisible());
}

TEST_F(AddVoucherWizardView, DatesComeFromThePickerAndACancelKeepsThem)
{
    State *s = open();
    // Found as a plain object and not through item(), since the test works the dialog by its
    // properties and methods.
    QObject *picker = h.find(QStringLiteral("wizardDatePicker"));
    // Stands for choosing a day and confirming: it sets the dialog's selected date and calls
    // accept, without touching the calendar's cells.
    const auto pick = [&](const QDate &day) {
        picker->setProperty("selected", QDateTime(day, QTime(0, 0)));
        QMetaObject::invokeMethod(picker, "accept");
        h.settle(150);
    };
    clickItem(h, QStringLiteral("pickVoucherDate"));
    EXPECT_TRUE(picker->property("visible").toBool());
    // The last day of a financial year that runs from April to March, so the company line has to
    // say FY 2024-25. One day later it would be 2025-26, which makes this a good edge to test.
    pick(QDate(2025, 3, 31));
    EXPECT_EQ(s->draft().date.date(), QDate(2025, 3, 31));
    EXPECT_EQ(item("pickVoucherDate")->property("value").toString(), QStringLiteral("31-Mar-2025"));
    EXPECT_TRUE(text("wizardCompany").endsWith(QStringLiteral("   ·   FY 2024-25")));
    clickItem(h, QStringLiteral("pickVoucherDate"));
    // A cancel must leave both the draft and what is shown as the earlier pick made them.
    QMetaObject::invokeMethod(picker, "reject");
    h.settle(150);
    EXPECT_EQ(s->draft().date.date(), QDate(2025, 3, 31));

    // The bill of lading date opens on the voucher date until one is chosen.
    toDispatch(s);
    EXPECT_EQ(item("pickBlDate")->property("value").toString(), QStringLiteral("Not set"));
    clickItem(h, QStringLiteral("pickBlDate"));
    // Both dates use the same dialog, so this also shows that its selected day is set anew when it
    // is opened for another field.
    EXPECT_EQ(picker->property("selected").toDateTime().date(), QDate(2025, 3, 31));
    pick(QDate(2025, 4, 2));
    EXPECT_EQ(item("pickBlDate")->property("value").toString(), QStringLiteral("02-Apr-2025"));
    EXPECT_EQ(s->draft().billOfLadingDate, QDate(2025, 4, 2));
}

// Taken only under a display with ZUVO_SCREENSHOT_DIR set (scripts/screenshots).
class WizardPictures : public AddVoucherWizardView
{
};

TEST_F(WizardPictures, BasicsPartyDispatchAndNarrow)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    // Checked before anything is opened, so an ordinary run skips the pictures at little cost.
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    reply = voucherMastersFixture("sim_company_masters.json"); // the simulator company's masters as served
    // Each picture is taken twice, and the suffix keeps the dark one from overwriting the light
    // one.
    for (const bool dark : {false, true}) {
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
        // Waits longer than the other steps do, so that movement has ended before the window is
        // grabbed.
        auto shot = [&](const QString &name) {
            h.settle(300);
            EXPECT_TRUE(h.grab().save(dir + u'/' + name + suffix)) << name.toStdString();
        };
        {
            State *s = open(1360, 900, dark);
            s->setField(QStringLiteral("reference"), QStringLiteral("PO-4471"));
            shot(QStringLiteral("wizard-basics"));
        }
        {
            State *s = open(1360, 900, dark);
            key(Qt::Key_Return);
            clickItem(h, QStringLiteral("pickParty"));
            pickInSheet(QStringLiteral("Bhat Enterprises"));
            EXPECT_TRUE(s->party()->billWise());
            shot(QStringLiteral("wizard-party"));
        }
        {
            State *s = open(1360, 900, dark);
            toDispatch(s, QStringLiteral("Bhat Traders"));
            // A place without the other e-way fields makes goNext() stop here and flag the empty
            // ones, which is the picture wanted.
            s->setField(QStringLiteral("eway:consignorPlace"), QStringLiteral("Bengaluru"));
            s->setField(QStringLiteral("vehicleNo"), QStringLiteral("KA01AB1234"));
            s->goNext();
            shot(QStringLiteral("wizard-dispatch-flagged"));
        }
        {
            open(1000, 860, dark);
            shot(QStringLiteral("wizard-narrow"));
        }
    }
}

// The items, taxes, ledger lines and review steps, the item dialog and the e-way notice.
TEST_F(WizardPictures, ItemsTaxesLinesReviewAndEwayNotice)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    reply = voucherMastersFixture("sim_company_masters.json");
    for (const bool dark : {false, true}) {
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
        auto shot = [&](const QString &name) {
            h.settle(300);
            EXPECT_TRUE(h.grab().save(dir + u'/' + name + suffix)) << name.toStdString();
        };
        {
            State *s = open(1360, 900, dark);
            // The draft is filled directly and not through the sheet, so the place of supply and
            // the bill reference that go with the party are set by hand as well.
            s->update([&](WizardDraft &d) {
                for (const LedgerRow &l : s->masters().ledgers)
                    if (l.name == u"Bhat Traders")
                        d.partyLedger = l;
                // Needs the masters to hold a ledger called Bhat Traders, as the loop above is
                // what sets the party.
                d.placeOfSupply = d.partyLedger->mailingState;
                d.billName = QStringLiteral("INV-2291");
                const auto &stock = s->masters().stockItems;
                // Takes the first three stock items, so the masters need at least that many. The
                // lines become 12 at 45.50, 17 at 75.50 and 22 at 105.50, which makes 546.00,
                // 1283.50 and 2321.00.
                for (int i = 0; i < 3; ++i) {
                    ItemLine l;
                    l.stockItemGuid = stock.at(i).stockItemGuid;
                    l.stockItemName = stock.at(i).name;
                    l.unit = stock.at(i).unit;
                    l.hsn = stock.at(i).hsn.value_or(QString());
                    l.cgstRate = stock.at(i).cgstRate;
                    l.sgstRate = stock.at(i).sgstRate;
                    l.igstRate = stock.at(i).igstRate;
                    l.godownGuid = s->masters().godowns.first().godownGuid;
                    l.quantityText = QString::number(12 + 5 * i);
                    l.rateText = QString::number(45.5 + 30 * i, 'f', 2);
                    d.itemLines.append(l);
                }
            });
            s->jumpTo(2);
            shot(QStringLiteral("wizard-items"));
            clickItem(h, QStringLiteral("addItemRow"));
            // The dialog is filled through its state by position, so the picture depends on the
            // order of the matches and godowns in the masters.
            s->items()->dialog()->chooseMatch(3);
            s->items()->dialog()->chooseGodown(2);
            s->items()->dialog()->setQtyText(QStringLiteral("2.5"));
            shot(QStringLiteral("wizard-item-dialog"));
            // Cancelled, so that the pictures that follow show the three lines set above.
            clickItem(h, QStringLiteral("itemDialogCancel"));
            s->update([&](WizardDraft &d) {
                ChargeLine freight(false);
                for (const LedgerRow &l : s->masters().ledgers)
                    if (l.name == u"Freight Inward")
                        freight.ledger = l;
                freight.amountText = QStringLiteral("350");
                // Replaces the whole list, so the freight is the only charge line whatever was
                // there before.
                d.chargeLines = {freight};
            });
            s->jumpTo(3);
            shot(QStringLiteral("wizard-taxes"));
            // The desktop window's first size: the ledger card goes below the tables.
            h.root()->window()->resize(1280, 900);
            h.root()->setSize(h.root()->window()->size());
            shot(QStringLiteral("wizard-taxes-1280"));
            // Back to the first size, so that the review and the e-way notice are pictured at the
            // same size as the items.
            h.root()->window()->resize(1360, 900);
            h.root()->setSize(h.root()->window()->size());
            s->jumpTo(5);
            shot(QStringLiteral("wizard-review"));
            // Set only after the review was reached: a distance without the other e-way fields
            // would have stopped the jump to step 5 on the dispatch step.
            s->update([](WizardDraft &d) {
                d.vehicleNo = QStringLiteral("KA01AB1234");
                d.distance = QStringLiteral("570");
            });
            s->jumpTo(4);
            // Fills the nine fields the distance has made required, so that post() gets through
            // its checks and the notice can open.
            s->update([](WizardDraft &d) {
                d.consignorAddress = QStringLiteral("12 Peenya Industrial Area");
                d.consignorPlace = QStringLiteral("Bengaluru");
                d.consignorPincode = QStringLiteral("560058");
                d.fromState = QStringLiteral("Karnataka");
                d.consigneeAddress = QStringLiteral("4 Abids Road");
                d.consigneePlace = QStringLiteral("Hyderabad");
                d.consigneePincode = QStringLiteral("500001");
                d.toState = QStringLiteral("Telangana");
                d.transporterId = QStringLiteral("29AAACB1234F1Z5");
            });
            s->post();
            shot(QStringLiteral("wizard-eway-notice"));
            // Closes the notice before the next block opens a new screen.
            clickItem(h, QStringLiteral("ewayNoticeBack"));
        }
        {
            State *s = open(1360, 900, dark);
            clickItem(h, QStringLiteral("categoryTile_Journal"));
            // A journal starts with two lines, so they are filled in place and none is added. The
            // ledgers are found by name because the entries store guids.
            s->update([&](WizardDraft &d) {
                for (const LedgerRow &l : s->masters().ledgers) {
                    if (l.name == u"Bhat Enterprises")
                        d.entries[0].ledgerGuid = l.ledgerGuid;
                    if (l.name == u"Discount Received")
                        d.entries[1].ledgerGuid = l.ledgerGuid;
                }
                // The first ledger is kept bill-wise, so its line needs a reference.
                d.entries[0].billName = QStringLiteral("INV-1187");
                d.entries[0].amountText = QStringLiteral("1500");
                // The same amount on both lines, so that the debit and the credit side balance in
                // the picture.
                d.entries[1].amountText = QStringLiteral("1500");
            });
            s->jumpTo(1);
            shot(QStringLiteral("wizard-lines"));
        }
    }
}

} // namespace

} // namespace zuvo::test::wizard_view
