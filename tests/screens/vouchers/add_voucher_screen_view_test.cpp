// The desktop voucher form offscreen with its state over the small masters fixture and a recording
// post, driven by objectName: the footer and the panel, the two layouts, the lines and the bill
// dialog, the invoice's bill reference, the rejected block; and its pictures under a display.

#include "platform/app_brightness.h"
#include "screens/vouchers/add_voucher_screen_state.h"
#include "support/build_paths.h"
#include "support/fast_animations.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace zuvo::test::add_voucher_view {

using namespace zuvo::voucher_entry;
using State = zuvo::AddVoucherScreenState;

namespace {

// Throws on a missing file rather than returning null Json, so the test stops with the file's name
// instead of running on over empty masters.
Json viewFixture(const char *file)
{
    QFile f(test::fixturesDir() + QStringLiteral("/voucher_entry/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("no fixture ") + file);
    return json::parse(f.readAll());
}

// Wraps the screen in an Item that carries the Material theme and accent, which the controls
// inside inherit. The object name given here is the one open() looks up to reach the form's state.
QByteArray screenQml(bool dark)
{
    return QByteArray(
               "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           "; Material.accent: \"#1A6FD8\"\n"
           "AddVoucherScreen { objectName: \"screen\"; anchors.fill: parent } }";
}

// The ports read reply, outcome and holdLoad through this at the moment they are called, so a test
// may change them after SetUp: reply before the screen loads, outcome before it posts.
class AddVoucherScreenView : public ::testing::Test
{
protected:
    // Puts the fake ports in place before any test loads the screen, so the form takes its masters
    // from the fixture and a post gets a ready answer.
    void SetUp() override
    {
        reply = viewFixture("masters.json");
        State::Ports ports;
        ports.masters.selectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("co-1");
        };
        // Polls every 5 ms while holdLoad is set, which keeps the form in its loading state for as
        // long as a test wants. The reply is parsed only after that wait, so a reply that fromJson
        // cannot read makes the load itself fail.
        ports.masters.fetchMasters = [this](QString) -> QCoro::Task<VoucherMasters> {
            while (holdLoad)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            co_return VoucherMasters::fromJson(reply);
        };
        ports.masters.localCompany = [](QString) -> QCoro::Task<std::optional<SqlRow>> {
            co_return std::nullopt;
        };
        // Ignores the draft it is given and answers with whatever outcome holds at that moment. A
        // test that cares about the answer sets it before it posts.
        ports.post = [this](FormDraft, VoucherMasterSet, VoucherEntryPolicy) -> QCoro::Task<PostOutcome> {
            co_return outcome;
        };
        State::setPortsForTest(ports);
    }
    // The ports and the brightness are set through static calls and so outlast the fixture. Both
    // go back here, or the next test would start with this one's fakes or its dark theme.
    void TearDown() override
    {
        State::setPortsForTest(std::nullopt);
        AppBrightness::set(AppBrightness::Light);
    }

    // Loads the screen at the given size and returns its state once loading has ended, whether the
    // load succeeded or failed. The window size decides which of the two layouts is shown. The
    // pointer belongs to the screen just loaded, so a test that opens again takes the new one.
    State *open(int width = 1280, int height = 820, bool dark = false)
    {
        // The brightness is set before the load so that the app's own colours and the Material
        // theme in the QML agree from the first frame.
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        EXPECT_NE(h.load(screenQml(dark)), nullptr);
        h.root()->window()->resize(width, height);
        // The root takes the window's new size by hand, so the layout is sure to be worked out for
        // that width before anything is measured.
        h.root()->setSize(h.root()->window()->size());
        State *s = h.find(QStringLiteral("screen"))->property("formState").value<State *>();
        // The masters arrive through coroutines, so the event loop has to run until loading ends.
        // The 30 seconds are only an upper limit, as the wait ends as soon as the condition holds.
        EXPECT_TRUE(waitUntil([&] { return !s->loading(); }, std::chrono::seconds(30)));
        h.settle(100);
        return s;
    }
    QQuickItem *item(const QString &name) { return h.item(name); }
    // Uses the found item at once, as visible() does too, so both are for names the screen is
    // known to hold.
    QString text(const QString &name) { return item(name)->property("text").toString(); }
    bool visible(const QString &name) { return item(name)->isVisible(); }
    // The one of the wide panel, the other standing hidden.
    QQuickItem *inWide(const QString &name) { return h.items(name, item("voucherTypePanelWide")).first(); }
    QList<QQuickItem *> lines()
    {
        return h.items(QStringLiteral("entryLine_L1")) + h.items("entryLine_L2") + h.items("entryLine_L3");
    }
    // The same object names repeat in every line, so the search starts at the line's own item.
    // Gives null when the line holds no such item, but the line itself has to exist.
    QQuickItem *inLine(const QString &line, const QString &name)
    {
        const QList<QQuickItem *> found = h.items(name, item(line));
        return found.isEmpty() ? nullptr : found.first();
    }
    // Finds the row by its exact name, case included, because selectVoucherType takes an index
    // into this model and not a name. Gives -1 when no type matches.
    int typeRow(State *s, const QString &name)
    {
        for (int i = 0; i < s->types()->voucherTypes()->rowCount(); ++i)
            if (s->types()->voucherTypes()->at(i)->name == name)
                return i;
        return -1;
    }
    // Picks a ledger as a user does, through the suggestions. The index handed to
    // chooseEntryLedger counts within the current suggestions, so suggestLedgers has to run first.
    // The exact name is then looked for, since the typed text may match several ledgers. A name
    // not found fails the test but does not stop it.
    void chooseLedger(State *s, int line, const QString &name)
    {
        s->lines()->suggestLedgers(line, name);
        for (int i = 0; i < s->lines()->suggestions()->rowCount(); ++i)
            if (s->lines()->suggestions()->at(i)->name == name)
                return s->lines()->chooseEntryLedger(line, i);
        ADD_FAILURE() << "no ledger " << name.toStdString();
    }
    // The chips share one inner name for their figure, so the search is limited to the chip passed
    // in.
    QColor colourOf(QQuickItem *chip)
    {
        return h.items(QStringLiteral("totalValue"), chip).first()->property("color").value<QColor>();
    }

    // Declared before the harness, so it is constructed first and destroyed last, and covers the
    // whole life of the QML scene.
    FastAnimations fast;
    QmlHarness h{QmlHarness::Engine::Program};
    Json reply;
    PostOutcome outcome;
    // While true, fetchMasters does not finish and the form stays loading.
    bool holdLoad = false;
};

TEST_F(AddVoucherScreenView, ANewVoucherBalancesAtNoughtAndPostsToTheChecks)
{
    State *s = open();
    QQuickItem *diff = item("totalDiff");
    // The chip items hold their figure in a child named totalValue, so it is read beneath each
    // chip and not from the chip itself.
    EXPECT_EQ(h.items("totalValue", item("totalDr")).first()->property("text"), "0.00");
    EXPECT_EQ(h.items("totalValue", item("totalCr")).first()->property("text"), "0.00");
    EXPECT_EQ(h.items("totalValue", diff).first()->property("text"), "0.00");
    // The expected colours are read from the screen's own properties, so the test checks which of
    // the two is used and not their exact shades.
    const QColor success = h.find("screen")->property("successColour").value<QColor>();
    const QColor error = h.find("screen")->property("errorColour").value<QColor>();
    EXPECT_EQ(colourOf(diff), success);
    // Two empty lines come to 0.00 on each side and so count as balanced. The button is therefore
    // open on an untouched form.
    EXPECT_TRUE(item("postButton")->isEnabled());
    EXPECT_EQ(text("postButton"), "Post to Tally");
    EXPECT_FALSE(inWide("panelWarning")->isVisible());
    // The footer, shown only once the masters are in, spans the page: the button across it inside
    // the window, the chips sharing the row.
    QQuickItem *post = item("postButton");
    // The button fills the 1280 pixel window but for 32 pixels in all, which makes 1248.
    EXPECT_EQ(post->width(), 1280 - 32);
    // Maps the button's lower edge into the window, where it must not pass the height of 820.
    EXPECT_LE(post->mapToScene({0, post->height()}).y(), 820);
    // Measures from the left edge of one chip to the left edge of the other. Three chips in an
    // even split of some 1248 pixels would start about 416 apart, while chips bunched at one side
    // would fall short of 300.
    EXPECT_GT(item("totalCr")->mapToScene({0, 0}).x() - item("totalDr")->mapToScene({0, 0}).x(), 300);

    s->lines()->setEntryAmount(0, "100.01");
    s->lines()->setEntryAmount(1, "100");
    h.settle();
    EXPECT_FALSE(item("postButton")->isEnabled());
    EXPECT_EQ(colourOf(diff), error);
    EXPECT_TRUE(inWide("panelWarning")->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains("Debit and credit must match before posting."));
}

// One pair of amounts with what the footer and the panel must show for it.
struct FooterCase
{
    // The amount texts go into the draft as they stand, debit first. An empty text counts as
    // nought.
    const char *dr;
    const char *cr;
    bool open; // the button enabled, Diff in the success colour and no panel warning
    // Debit less credit with its sign, so 100 against 100.01 reads -0.01.
    const char *diff;
    const char *drTotal; // a figure past Tally's digits is never shown as a double's rounding
};

class AddVoucherScreenViewFooter : public AddVoucherScreenView,
                                   public ::testing::WithParamInterface<FooterCase>
{
};

// The footer and the panel follow the engine's half-paisa rule. Four thousandths cannot be typed
// into an amount field; they stand in the draft as another screen may leave them.
TEST_P(AddVoucherScreenViewFooter, TheButtonDiffAndPanelWarningFollowTheBalance)
{
    const FooterCase c = GetParam();
    State *s = open();
    // Writes straight into the draft, past setEntryAmount, because some of the cases hold amounts
    // the field would not accept. No change is announced this way, hence the narration edit that
    // follows to make the footer redraw.
    auto &entries = const_cast<FormDraft &>(s->draft()).entries;
    entries[0].amountText = QString::fromLatin1(c.dr);
    entries[1].amountText = QString::fromLatin1(c.cr);
    s->setNarration("redraw"); // one state change, as any edit makes
    h.settle();
    const QColor colour =
        h.find("screen")->property(c.open ? "successColour" : "errorColour").value<QColor>();
    EXPECT_EQ(colourOf(item("totalDiff")), colour);
    EXPECT_EQ(h.items("totalValue", item("totalDiff")).first()->property("text"), c.diff);
    EXPECT_EQ(h.items("totalValue", item("totalDr")).first()->property("text"), c.drTotal);
    EXPECT_EQ(item("postButton")->isEnabled(), c.open);
    EXPECT_EQ(inWide("panelWarning")->isVisible(), !c.open);
    EXPECT_EQ(h.visibleTexts().contains("Debit and credit must match before posting."), !c.open);
    // Every total stays inside its own share of the row, however many digits were typed.
    for (const char *chip : {"totalDr", "totalCr", "totalDiff"}) {
        QQuickItem *value = h.items("totalValue", item(chip)).first();
        // Compares the width the text needs with the width it has been given. The half pixel
        // allows for fractional font measures.
        EXPECT_LE(value->property("contentWidth").toReal(), value->width() + 0.5) << chip;
    }
}

// 100.004 against 100 differs by 0.004, under half a paisa, so it is balanced and the total rounds
// to 100.00. A difference of 0.01 either way is not. The forty-digit amounts read Too large as
// totals, yet two equal ones still balance with a Diff of 0.00. Set against 100, the difference is
// too large to show as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddVoucherScreenViewFooter,
    ::testing::Values(FooterCase{"", "", true, "0.00", "0.00"},
                      FooterCase{"100.004", "100", true, "0.00", "100.00"},
                      FooterCase{"100", "100.004", true, "0.00", "100.00"},
                      FooterCase{"100.01", "100", false, "0.01", "100.01"},
                      FooterCase{"100", "100.01", false, "-0.01", "100.00"},
                      FooterCase{"9999999999999.99", "9999999999999.99", true, "0.00", "9999999999999.99"},
                      FooterCase{"1234567890123456789012345678901234567890",
                                 "1234567890123456789012345678901234567890", true, "0.00", "Too large"},
                      FooterCase{"1234567890123456789012345678901234567890", "100", false, "Too large",
                                 "Too large"}));

TEST_F(AddVoucherScreenView, TheLayoutFollowsTheWidth)
{
    // One pixel below the width of 1180 at which the side panel takes over.
    open(1179);
    EXPECT_TRUE(visible("voucherTypePanelCompact"));
    EXPECT_FALSE(visible("voucherTypePanelWide"));
    EXPECT_LT(item("voucherTypePanelCompact")->mapToScene({0, 0}).y(),
              item("voucherMainScroll")->mapToScene({0, 0}).y());
    EXPECT_EQ(item("voucherTypePanelCompact")->height(), 230);
    // The compact panel has no mode and godown rows.
    for (const char *name : {"panelInvoiceMode", "panelGodown"})
        for (QQuickItem *row : h.items(name, item("voucherTypePanelCompact")))
            EXPECT_FALSE(row->isVisible()) << name;
    // The selected type stays on show in the compact panel although the rows above are left out.
    EXPECT_TRUE(h.items("panelSelected", item("voucherTypePanelCompact")).first()->isVisible());
    // The same screen is widened by a single pixel without a reload, so this checks both the exact
    // limit and that the layout switches while the form is open.
    h.root()->window()->resize(1180, 820);
    h.root()->setSize(h.root()->window()->size());
    h.settle();
    EXPECT_FALSE(visible("voucherTypePanelCompact"));
    QQuickItem *wide = item("voucherTypePanelWide");
    EXPECT_TRUE(wide->isVisible());
    EXPECT_EQ(wide->width(), 284);
    // The wide panel stands to the right of the form, whereas the compact one stood above it.
    EXPECT_GT(wide->mapToScene({0, 0}).x(), item("voucherMainScroll")->mapToScene({0, 0}).x());
    EXPECT_TRUE(h.items("panelInvoiceMode", wide).first()->isVisible());
    EXPECT_TRUE(h.items("panelGodown", wide).first()->isVisible());
}

// The panel's values end at its right edge however late the masters come and whatever the rows
// showed before them.
TEST_F(AddVoucherScreenView, ThePanelsValuesEndAtItsRightEdge)
{
    // Set before the load, so the panel is first laid out with no masters in. open() cannot serve
    // here because it waits for loading to end.
    holdLoad = true;
    EXPECT_NE(h.load(screenQml(false)), nullptr);
    h.root()->window()->resize(1280, 820);
    h.root()->setSize(h.root()->window()->size());
    h.settle(200);
    // The waiting port sees this at its next poll and delivers the masters to rows that have
    // already been drawn.
    holdLoad = false;
    State *s = h.find("screen")->property("formState").value<State *>();
    ASSERT_TRUE(waitUntil([&] { return !s->loading(); }, std::chrono::seconds(30)));
    h.settle(200);
    QQuickItem *wide = item("voucherTypePanelWide");
    for (const char *name : {"panelInvoiceMode", "panelGodown", "panelSelected"}) {
        QQuickItem *row = h.items(name, wide).first();
        // The value is taken to be the row's last child, so an item added after it in the row
        // would be measured in its place.
        QQuickItem *value = row->childItems().last();
        const bool right = value->property("horizontalAlignment").toInt() == Qt::AlignRight;
        // A right-aligned text ends where its box ends, any other where its letters end. In a row
        // 260 wide, a right-aligned value at x 100 with width 160 ends at 260 and passes. A
        // left-aligned one at the same x with 60 pixels of text ends at 160 and fails.
        const double end = value->x() + (right ? value->width() : value->property("contentWidth").toDouble());
        EXPECT_NEAR(end, row->width(), 1.0)
            << name << " shows " << value->property("text").toString().toStdString();
    }
}

TEST_F(AddVoucherScreenView, WithNoVoucherTypesThePanelSaysSo)
{
    // Changed before open(), since the masters port reads the reply during the load.
    reply["voucher_types"] = Json::array();
    open();
    EXPECT_TRUE(inWide("noVoucherTypes")->isVisible());
    EXPECT_EQ(inWide("noVoucherTypes")->property("text"), "No voucher types synced");
    EXPECT_EQ(h.items("voucherTypeCountPill", item("voucherTypePanelWide")).first()->property("text"), "0");
    EXPECT_EQ(text("addVoucherTypePill"), "Voucher");
    EXPECT_TRUE(h.visibleTexts().contains("Pick voucher type"));
    // Lines can still be added when there is no type to choose.
    EXPECT_TRUE(item("addDrLine")->isEnabled());
}

TEST_F(AddVoucherScreenView, TwoLinesCannotBeRemovedAndAThirdEnablesAll)
{
    State *s = open();
    ASSERT_NE(item("entryLine_L1"), nullptr);
    ASSERT_NE(item("entryLine_L2"), nullptr);
    EXPECT_TRUE(h.visibleTexts().contains("DR L1"));
    EXPECT_TRUE(h.visibleTexts().contains("CR L2"));
    // A voucher keeps at least two lines, so with only two neither can be removed.
    EXPECT_FALSE(inLine("entryLine_L1", "entryRemoveButton")->isEnabled());
    EXPECT_FALSE(inLine("entryLine_L2", "entryRemoveButton")->isEnabled());
    // This emits the clicked signal directly, with no mouse event, and would do so on a disabled
    // button too. That is why the tests check isEnabled separately.
    QMetaObject::invokeMethod(item("addCrLine"), "clicked");
    h.settle();
    EXPECT_EQ(s->lines()->entries()->rowCount(), 3);
    for (const char *line : {"entryLine_L1", "entryLine_L2", "entryLine_L3"})
        EXPECT_TRUE(inLine(line, "entryRemoveButton")->isEnabled()) << line;
}

TEST_F(AddVoucherScreenView, TypedLedgerTextListsItsMatchesAndNothingDrawsNoBox)
{
    open();
    // The suggestions hang on the line's own ledger field, which is given focus first, as it would
    // have while a user types.
    QQuickItem *field = inLine("entryLine_L1", "entryLedgerField");
    field->forceActiveFocus();
    // A popup is a QObject and not an item in the scene, so it is looked up among the field's
    // children and its background is read as a property.
    auto *popup = field->findChild<QObject *>("entrySuggestions");
    ASSERT_NE(popup, nullptr);
    auto box = [&] { return popup->property("background").value<QQuickItem *>(); };
    field->setProperty("text", "asha");
    // Setting the text from code does not emit textEdited, which Qt keeps for edits by the user.
    // The signal is therefore sent by hand, or the search would not start.
    QMetaObject::invokeMethod(field, "textEdited");
    h.settle(200);
    EXPECT_TRUE(popup->property("visible").toBool());
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(h.items("suggestion_Asha Stores").size(), 1);
    // A text that matches no ledger. The check below is on the popup's box, as an empty frame
    // would otherwise remain under the field.
    field->setProperty("text", "zzqx");
    QMetaObject::invokeMethod(field, "textEdited");
    h.settle(200);
    EXPECT_FALSE(box()->isVisible());
}

TEST_F(AddVoucherScreenView, TheBillDialogShowsWhatRemainsAndCancelKeepsTheEdits)
{
    State *s = open();
    // A line with no ledger has no bills to enter, so the button stays hidden until a ledger that
    // keeps bills is chosen.
    EXPECT_FALSE(inLine("entryLine_L1", "entryBillsButton")->isVisible());
    chooseLedger(s, 0, "Asha Stores");
    s->lines()->setEntryAmount(0, "1000");
    h.settle();
    QQuickItem *bills = inLine("entryLine_L1", "entryBillsButton");
    ASSERT_TRUE(bills->isVisible());
    EXPECT_EQ(bills->property("text"), "Bills (0)");
    QMetaObject::invokeMethod(bills, "clicked");
    h.settle(300);
    QObject *dialog = h.find("billDialog");
    ASSERT_TRUE(dialog->property("visible").toBool());
    QMetaObject::invokeMethod(h.find("addBill"), "clicked");
    h.settle();
    // The first bill takes the whole amount of the line: 1000 less 1000.00 leaves 0.00, shown in
    // the colour for a settled line.
    EXPECT_EQ(h.find("billRemaining")->property("text"), "Remaining: 0.00");
    EXPECT_EQ(h.find("billRemaining")->property("color").value<QColor>(), QColor("#00C9A7"));
    // The type drop-down leaves the name and the amount room to read what they hold.
    for (const char *field : {"billNameField", "billAmountField"})
        EXPECT_GE(h.items(field).value(0)->width(), 80) << field;
    // The text must fit between the paddings, not merely within the field's outer width, or its
    // digits would be cut off.
    QQuickItem *amount = h.items("billAmountField").value(0);
    EXPECT_LE(amount->property("contentWidth").toReal(), amount->width() -
                                                             amount->property("leftPadding").toReal() -
                                                             amount->property("rightPadding").toReal());
    QMetaObject::invokeMethod(h.find("addBill"), "clicked");
    h.settle();
    QList<QQuickItem *> amounts = h.items("billAmountField");
    ASSERT_EQ(amounts.size(), 2);
    EXPECT_EQ(amounts[0]->property("text"), "1000.00");
    // The first bill already covers the 1000, so the second starts empty rather than with 0.00.
    EXPECT_EQ(amounts[1]->property("text"), "");
    // 700 and 400 make 1100 against a line of 1000, so the remainder goes below nought to -100.00
    // and changes colour.
    s->billDialog()->setBillAmount(0, "700");
    s->billDialog()->setBillAmount(1, "400");
    h.settle();
    EXPECT_EQ(h.find("billRemaining")->property("text"), "Remaining: -100.00");
    EXPECT_EQ(h.find("billRemaining")->property("color").value<QColor>(), QColor("#FFA000"));
    // Removes the 400 bill, which leaves the one of 700 in the line.
    QMetaObject::invokeMethod(h.items("billRemove").last(), "clicked");
    h.settle();
    QMetaObject::invokeMethod(h.find("billCancel"), "clicked");
    h.settle(300);
    EXPECT_FALSE(dialog->property("visible").toBool());
    // Edits in the dialog reach the draft as they are made, so Cancel closes it without undoing
    // them. The one bill left is still there, and the button counts it.
    EXPECT_EQ(s->draft().entries[0].bills.size(), 1);
    EXPECT_EQ(inLine("entryLine_L1", "entryBillsButton")->property("text"), "Bills (1)");
}

// Each bill type reads whole in the open drop-down: the list drew its entries in a larger font
// than the field it was sized to, so "On Account" read "On Acco…".
TEST_F(AddVoucherScreenView, EveryBillTypeReadsWholeInTheOpenDropDown)
{
    State *s = open();
    chooseLedger(s, 0, "Asha Stores");
    s->lines()->setEntryAmount(0, "1000");
    h.settle();
    QMetaObject::invokeMethod(inLine("entryLine_L1", "entryBillsButton"), "clicked");
    h.settle(300);
    QMetaObject::invokeMethod(h.find("addBill"), "clicked");
    h.settle();
    QObject *popup = h.items("billTypeField").value(0)->property("popup").value<QObject *>();
    ASSERT_TRUE(popup);
    QMetaObject::invokeMethod(popup, "open");
    // Waits for opened, which turns true only when the popup has finished opening, so that its
    // entries exist and have their final size.
    ASSERT_TRUE(waitUntil([&] { return popup->property("opened").toBool(); }, std::chrono::seconds(5)));
    h.settle(100);
    QStringList seen;
    // Walks the whole item tree under the popup. It is a std::function because the lambda has to
    // call itself by name.
    const std::function<void(QQuickItem *)> check = [&](QQuickItem *entry) {
        const QString text = entry->property("text").toString();
        // Only items with an implicitContentWidth are measured, which picks out the controls that
        // draw an entry and passes over plain texts and layout items.
        if (entry->isVisible() && entry->property("implicitContentWidth").isValid() && !text.isEmpty()) {
            seen << text;
            // The room an entry needs is its text and both paddings. A text of 70 with 12 on each
            // side needs 94, so an entry 90 wide would shorten it.
            EXPECT_LE(entry->property("implicitContentWidth").toReal() +
                          entry->property("leftPadding").toReal() + entry->property("rightPadding").toReal(),
                      entry->width() + 0.5)
                << text.toStdString();
        }
        for (QQuickItem *child : entry->childItems())
            check(child);
    };
    check(popup->property("contentItem").value<QQuickItem *>());
    // Shows that the walk did reach the entries. With none found, the width checks would pass
    // without having checked anything.
    EXPECT_TRUE(seen.contains("On Account")) << seen.join(", ").toStdString();
}

// Bills removed while the dialog is closed (as a post clears them) leave no dead row behind in its
// layout: the dialog opens again, laid out, with the rows the line holds.
TEST_F(AddVoucherScreenView, TheBillDialogOpensAgainAfterItsRowsWentWhileItWasClosed)
{
    State *s = open();
    chooseLedger(s, 0, "Asha Stores");
    s->lines()->setEntryAmount(0, "1000");
    h.settle();
    QQuickItem *bills = inLine("entryLine_L1", "entryBillsButton");
    QObject *dialog = h.find("billDialog");
    // The second round is the one that matters, as it opens the dialog after its rows were removed
    // while it was closed.
    for (int round = 0; round < 2; ++round) {
        QMetaObject::invokeMethod(bills, "clicked");
        h.settle(300);
        ASSERT_TRUE(dialog->property("visible").toBool()) << "round " << round;
        // Both rounds must start with no rows: the first because the line has no bills yet, the
        // second because the last round removed them.
        EXPECT_EQ(h.items("billRow").size(), 0) << "round " << round;
        QMetaObject::invokeMethod(h.find("addBill"), "clicked");
        QMetaObject::invokeMethod(h.find("addBill"), "clicked");
        h.settle();
        EXPECT_EQ(h.items("billRow").size(), 2);
        QMetaObject::invokeMethod(h.find("billDone"), "clicked");
        h.settle(300);
        ASSERT_FALSE(dialog->property("visible").toBool());
        // The later bill goes first. Removing bill 0 first would move the other down to 0 and
        // leave nothing at index 1.
        s->billDialog()->removeBill(1);
        s->billDialog()->removeBill(0);
        h.settle();
    }
}

TEST_F(AddVoucherScreenView, TheInvoiceBillReferenceFollowsTheParty)
{
    State *s = open();
    // An invoice type replaces the plain debit and credit table with the invoice's own ledger
    // area.
    s->types()->selectVoucherType(typeRow(s, "GST Sales Invoice"));
    h.settle();
    EXPECT_TRUE(visible("sectionLedgerEntryArea"));
    EXPECT_FALSE(visible("sectionLedgerEntryTable"));
    EXPECT_TRUE(visible("billReferencePlaceholder"));
    EXPECT_TRUE(h.visibleTexts().contains("Select bill-wise party ledger to enter bill details"));
    // The bill reference and the place of supply share their row side by side, neither over the other.
    QQuickItem *placeholder = item("billReferencePlaceholder");
    QQuickItem *place = item("placeOfSupplyField");
    EXPECT_GE(placeholder->width(), 300);
    // The right edge of the placeholder may touch the left edge of the place of supply but not
    // pass it.
    EXPECT_LE(placeholder->mapToScene({placeholder->width(), 0}).x(), place->mapToScene({0, 0}).x());
    // A party that keeps no bills leaves the placeholder.
    s->ledgerSheet()->openLedgerSheet("party");
    s->ledgerSheet()->searchSheet("kumar");
    // A single match makes row 0 the ledger meant, so the pick below cannot land on another one.
    ASSERT_EQ(s->ledgerSheet()->sheetMatches()->rowCount(), 1);
    s->ledgerSheet()->pickSheetLedger(0);
    h.settle();
    EXPECT_EQ(s->invoice()->partyLedgerName(), "Kumar Suppliers");
    EXPECT_TRUE(visible("billReferencePlaceholder"));
    EXPECT_FALSE(visible("billReferenceRow"));
    s->ledgerSheet()->openLedgerSheet("party");
    s->ledgerSheet()->searchSheet("asha");
    s->ledgerSheet()->pickSheetLedger(0);
    h.settle();
    EXPECT_FALSE(visible("billReferencePlaceholder"));
    EXPECT_TRUE(visible("billRefTypeButton"));
    EXPECT_EQ(item("billRefTypeButton")->property("currentText"), "New Ref");
    // The name offered is the first eight characters of the draft's remote id in capitals, so an
    // id starting 3f2a9c1e gives 3F2A9C1E.
    EXPECT_EQ(text("billRefNameField"), s->draft().remoteId.left(8).toUpper());
    // There is nothing to reset while the name is still the one offered. The button appears once
    // the name has been changed by hand.
    EXPECT_FALSE(visible("billRefReset"));
    s->invoice()->setBillRefName("MY-BILL");
    h.settle();
    EXPECT_TRUE(visible("billRefReset"));
}

TEST_F(AddVoucherScreenView, ARejectedVoucherShowsItsBlockAndTheSentRequestCopies)
{
    // Created before the screen opens, so that it is already listening when the copy button shows
    // its message.
    SnackRecorder snacks;
    State *s = open();
    outcome.kind = PostOutcome::Kind::Rejected;
    outcome.message = "Network error: connection refused";
    // The sent request is filled in and the last value, the response, is left out, as when no
    // answer came back. The response dialog shows (empty) for it at the end.
    outcome.result = voucher_writer::TallyWriteResult{false, std::nullopt, outcome.message,
                                                      "<ENVELOPE><BODY/></ENVELOPE>", std::nullopt};
    QMetaObject::invokeMethod(item("postButton"), "clicked");
    // The post runs as a coroutine, so the rejection is not there yet when the click returns.
    ASSERT_TRUE(waitUntil([&] { return s->result()->hasRejection(); }, std::chrono::seconds(30)));
    h.settle();
    EXPECT_TRUE(visible("rejectedBlock"));
    EXPECT_TRUE(h.visibleTexts().contains("Tally rejected the voucher"));
    QMetaObject::invokeMethod(item("viewSentXml"), "clicked");
    h.settle(300);
    EXPECT_EQ(h.find("rawTextDialog")->property("title"), "Sent request");
    EXPECT_EQ(h.find("rawText")->property("text"), "<ENVELOPE><BODY/></ENVELOPE>");
    QMetaObject::invokeMethod(h.find("rawCopy"), "clicked");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "<ENVELOPE><BODY/></ENVELOPE>");
    EXPECT_TRUE(snacks.saw("plain: Copied to clipboard"));
    // Both buttons show their text in the same dialog, so it is closed before the other text is
    // asked for. The new title and text then show that it was filled afresh.
    QMetaObject::invokeMethod(h.find("rawClose"), "clicked");
    QMetaObject::invokeMethod(item("viewTallyResponse"), "clicked");
    h.settle(300);
    EXPECT_EQ(h.find("rawTextDialog")->property("title"), "Tally response");
    EXPECT_EQ(h.find("rawText")->property("text"), "(empty)");
}

TEST_F(AddVoucherScreenView, AFailedLoadOffersRetry)
{
    reply = Json(); // fromJson of null throws: the load fails
    // Loading ends on a failure as well, so open() returns normally here and the error state can
    // be checked in place of the form.
    open();
    EXPECT_TRUE(visible("addVoucherErrorState"));
    EXPECT_TRUE(visible("addVoucherRetry"));
    EXPECT_FALSE(visible("addVoucherForm"));
}

} // namespace

// Taken only under a display with ZUVO_SCREENSHOT_DIR set (scripts/screenshots).
class AddVoucherPictures : public AddVoucherScreenView
{
};

TEST_F(AddVoucherPictures, PaymentNarrowBillsAndRejected)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    reply = viewFixture("sim_company_masters.json"); // the simulator company's masters as served
    // Each picture is taken once in each theme, and the suffix keeps the two apart:
    // add-voucher-payment.png and add-voucher-payment-dark.png.
    for (const bool dark : {false, true}) {
        const QString suffix = dark ? "-dark.png" : ".png";
        auto shot = [&](const QString &name) {
            EXPECT_TRUE(h.grab().save(dir + "/" + name + suffix)) << name.toStdString();
        };
        // Fills in a balanced payment of 18500 on both sides, so the pictures show a Diff of 0.00
        // and an open button.
        auto fill = [&](State *s) {
            s->types()->selectVoucherType(typeRow(s, "Payment"));
            chooseLedger(s, 0, "Rent");
            s->lines()->setEntryAmount(0, "18500");
            chooseLedger(s, 1, "HDFC Bank");
            s->lines()->setEntryAmount(1, "18500");
            s->setReference("CHQ 004512");
            s->setNarration("Shop rent for November");
            h.settle(200);
        };
        {
            State *s = open(1360, 860, dark);
            fill(s);
            shot("add-voucher-payment");
        }
        {
            // A width of 1000 is under the 1180 limit, so this picture shows the compact panel
            // above the form.
            State *s = open(1000, 860, dark);
            fill(s);
            shot("add-voucher-narrow");
        }
        {
            State *s = open(1360, 860, dark);
            s->types()->selectVoucherType(typeRow(s, "Receipt"));
            chooseLedger(s, 0, "HDFC Bank");
            s->lines()->setEntryAmount(0, "1000");
            chooseLedger(s, 1, "Bhat Enterprises");
            s->lines()->setEntryAmount(1, "1000");
            h.settle();
            // Every line has a bills button, shown or hidden, so the last one found belongs to the
            // second line, where the party stands.
            QMetaObject::invokeMethod(h.items("entryBillsButton").last(), "clicked");
            h.settle(200);
            QMetaObject::invokeMethod(h.find("addBill"), "clicked");
            // Lowered before the second bill is added, so that 400 of the 1000 is still open for
            // it.
            s->billDialog()->setBillAmount(0, "600");
            s->billDialog()->setBillName(0, "INV-101");
            QMetaObject::invokeMethod(h.find("addBill"), "clicked");
            h.settle(400);
            shot("add-voucher-bills");
        }
        {
            State *s = open(1360, 860, dark);
            fill(s);
            outcome.kind = PostOutcome::Kind::Rejected;
            outcome.message = "Tally rejected the voucher: Voucher date is out of the financial year";
            outcome.result = voucher_writer::TallyWriteResult{
                false, std::nullopt, outcome.message, "<ENVELOPE>…</ENVELOPE>",
                "<RESPONSE><LINEERROR>Ledger 'HDFC Bank' does not "
                "exist</LINEERROR><CREATED>0</CREATED></RESPONSE>"};
            // Posts through the state and not the button, as the picture needs only the outcome
            // set just above.
            s->result()->post();
            ASSERT_TRUE(waitUntil([&] { return s->result()->hasRejection(); }, std::chrono::seconds(30)));
            h.settle();
            QMetaObject::invokeMethod(item("viewTallyResponse"), "clicked");
            h.settle(400);
            shot("add-voucher-rejected");
        }
    }
}

// The invoice side over the sample masters: items with the GST route and a freight line, the e-way
// block flagged by a missing pincode, the item suggestions and the review of a sales sentence.
TEST_F(AddVoucherPictures, InvoiceEwaySuggestionsAndReview)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    reply = viewFixture("invoice_masters.json");
    // Scrolls the form until the named item stands the given distance below the top edge. A failed
    // assertion in here leaves only the lambda, and the test goes on.
    auto scrollTo = [&](const QString &name, double above = 12) {
        QQuickItem *scroll = item("voucherMainScroll");
        // The scroll view's content item is the flickable, and the flickable has a content item of
        // its own. The position is taken within that inner one, so it does not depend on how far
        // the form is already scrolled.
        QQuickItem *flick = scroll->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(flick, nullptr);
        const QPointF at =
            item(name)->mapToItem(flick->property("contentItem").value<QQuickItem *>(), {0, 0});
        // An item at 900 with 12 above it scrolls to 888, while one at 5 stays at 0, since a
        // negative value would pull the form below its own top.
        flick->setProperty("contentY", std::max(0.0, at.y() - above));
        h.settle(200);
    };
    // Works as chooseLedger does: the suggestions are filled first, and the index chosen counts
    // within them.
    auto stock = [&](State *s, int line, const QString &name) {
        s->items()->suggestStockItems(name);
        for (int i = 0; i < s->items()->stockSuggestions()->rowCount(); ++i)
            if (s->items()->stockSuggestions()->at(i)->name == name)
                return s->items()->chooseStockItem(line, i);
    };
    for (const bool dark : {false, true}) {
        const QString suffix = dark ? "-dark.png" : ".png";
        auto shot = [&](const QString &name) {
            EXPECT_TRUE(h.grab().save(dir + "/" + name + suffix)) << name.toStdString();
        };
        {
            State *s = open(1360, 1240, dark);
            s->types()->selectVoucherType(typeRow(s, "GST TAX INVOICE"));
            s->ledgerSheet()->openLedgerSheet("party");
            s->ledgerSheet()->searchSheet("Kaveri");
            s->ledgerSheet()->pickSheetLedger(0);
            stock(s, 0, "Reactive Dye Blue");
            s->items()->setItemGodown(0, 0);
            // A quantity of 125 at a rate of 370 gives this line a value of 46250.
            s->items()->setItemQuantity(0, "125");
            s->items()->setItemRate(0, "370");
            s->items()->addItemLine();
            stock(s, 1, "Printing Binder");
            s->items()->setItemGodown(1, 1);
            s->items()->setItemQuantity(1, "40");
            // The charge is added first, as the ledger and the amount below are set on charge 0.
            s->charges()->addCharge(false);
            s->gst()->suggestSlotLedgers("charge", "Freight");
            s->gst()->chooseSlotLedger("charge", 0, 0);
            s->charges()->setChargeAmount(0, "1500");
            h.settle(200);
            scrollTo("sectionItems");
            shot("add-voucher-invoice");
        }
        {
            State *s = open(1360, 900, dark);
            s->types()->selectVoucherType(typeRow(s, "GST TAX INVOICE"));
            s->prompt()->fillWorkingEwaySample();
            // Comes after the sample, which could otherwise fill the pincode in again. The blank
            // field is what makes the e-way block show its flag.
            s->details()->setField("consigneePincode", "");
            h.settle(300);
            // Leaves 560 pixels above the address, so the part of the form before it is in the
            // picture too.
            scrollTo("field_consigneeAddress", 560);
            shot("add-voucher-eway");
        }
        {
            State *s = open(1360, 900, dark);
            s->types()->selectVoucherType(typeRow(s, "GST TAX INVOICE"));
            h.settle();
            scrollTo("sectionItems");
            QQuickItem *name = h.items("itemNameField").first();
            // Focus and text come after the scroll, so the suggestions open beside the field where
            // it finally stands.
            name->forceActiveFocus();
            name->setProperty("text", "dye");
            QMetaObject::invokeMethod(name, "textEdited");
            h.settle(400);
            shot("add-voucher-item-suggestions");
        }
        {
            State *s = open(1360, 900, dark);
            // No voucher type is chosen beforehand. The sentence alone gives the party, the item,
            // the quantity, the rate and the godown for the review.
            s->prompt()->setPrompt(
                "sold 10 nos Reactive Dye Blue to Kaveri Traders @ 370 from Main Location");
            s->prompt()->runPromptFill();
            h.settle(500);
            shot("add-voucher-review");
        }
    }
}

} // namespace zuvo::test::add_voucher_view
