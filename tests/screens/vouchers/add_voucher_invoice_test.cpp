// The invoice side of the desktop voucher form over masters fixtures: the item table, the party,
// GST route, charge, dispatch and e-way blocks with the "Test data" fill, the sentence fill with its
// review, and the step wizard's search sheet and prompt fill. The state runs without a window; the
// views load offscreen and are driven by objectName.

#include "print_text.h"
#include "screens/vouchers/add_voucher_screen_state.h"
#include "screens/vouchers/voucher_prompt_fill.h"
#include "screens/vouchers/voucher_prompt_review.h"
#include "screens/vouchers/wizard_search_sheet_state.h"
#include "services/voucher_entry/voucher_form_checks.h"
#include "services/voucher_entry/voucher_totals.h"
#include "support/build_paths.h"
#include "support/fast_animations.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test::add_voucher_invoice {

using namespace zuvo::voucher_entry;
using State = zuvo::AddVoucherScreenState;

namespace {

// Reads one JSON file of the voucher fixtures. A file that cannot be opened throws with its name,
// which points to the cause more directly than a parse error on empty bytes would.
Json fixture(const QString &file)
{
    QFile f(test::fixturesDir() + QStringLiteral("/voucher_entry/") + file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no fixture " + file.toStdString());
    return json::parse(f.readAll());
}

// Replaces the ports of the form's state with local answers: a fixed company, masters built from a
// JSON value, no local company row, and a post that records the draft. The ports are set for the
// class and not for one object, so they must be in place before a state or a screen is created.
class InvoiceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reply = fixture(QStringLiteral("invoice_masters.json"));
        State::Ports ports;
        ports.masters.selectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("co-1");
        };
        // The JSON is read at the moment of the fetch, so a test can change reply and then load a
        // second state with other masters. The coroutine reaches the fixture through the lambda's
        // own capture, so the lambda must outlive a fetch still under way.
        ports.masters.fetchMasters = [this](QString) -> QCoro::Task<VoucherMasters> {
            co_return VoucherMasters::fromJson(reply);
        };
        ports.masters.localCompany = [](QString) -> QCoro::Task<std::optional<SqlRow>> {
            co_return std::nullopt;
        };
        // Keeps a copy of the draft and answers at once with a default outcome.
        ports.post = [this](FormDraft draft, VoucherMasterSet,
                            VoucherEntryPolicy) -> QCoro::Task<PostOutcome> {
            sent.append(draft);
            co_return PostOutcome{};
        };
        State::setPortsForTest(ports);
    }
    // The ports hold a pointer to this fixture, so they are dropped before it is destroyed.
    void TearDown() override { State::setPortsForTest(std::nullopt); }

    // Gives a state whose masters have arrived. Creating it is enough to start the load; the wait
    // runs the event loop until loading ends. The checks are EXPECT because ASSERT returns without
    // a value and cannot stand in a function that returns one.
    std::unique_ptr<State> loaded()
    {
        auto s = std::make_unique<State>();
        EXPECT_TRUE(waitUntil([&] { return !s->loading(); }, std::chrono::seconds(30)));
        EXPECT_FALSE(s->hasError()) << s->error().toStdString();
        return s;
    }
    // Finds the type by its exact name, so the tests do not depend on the order in the fixture. An
    // unknown name is reported as a failure, but the test goes on with the type it had.
    static void selectType(State &s, const QString &name)
    {
        for (int i = 0; i < s.types()->voucherTypes()->rowCount(); ++i)
            if (s.types()->voucherTypes()->at(i)->name == name)
                return s.types()->selectVoucherType(i);
        ADD_FAILURE() << "no voucher type " << name.toStdString();
    }
    // The index handed to chooseStockItem() counts in the current suggestions, not in the masters.
    // The search must therefore run first, and nothing may change the list between the two calls.
    static void chooseStock(State &s, int line, const QString &name)
    {
        s.items()->suggestStockItems(name);
        for (int i = 0; i < s.items()->stockSuggestions()->rowCount(); ++i)
            if (s.items()->stockSuggestions()->at(i)->name == name)
                return s.items()->chooseStockItem(line, i);
        ADD_FAILURE() << "no stock item " << name.toStdString();
    }
    // Works like chooseStock() for a ledger slot. The row is handed on as given; the tests pass -1
    // for the slots that stand once on the form, such as the tax and round-off ledgers.
    static void chooseSlot(State &s, const QString &slot, int row, const QString &name)
    {
        s.gst()->suggestSlotLedgers(slot, name);
        for (int i = 0; i < s.gst()->slotSuggestions()->rowCount(); ++i)
            if (s.gst()->slotSuggestions()->at(i)->name == name)
                return s.gst()->chooseSlotLedger(slot, row, i);
        ADD_FAILURE() << "no ledger " << name.toStdString() << " for " << slot.toStdString();
    }
    // Goes through the ledger sheet as a user would and takes the first match, so the name has to
    // be specific enough to come first. A failed ASSERT leaves this helper only, and the calling
    // test continues without a party.
    static void pickParty(State &s, const QString &name)
    {
        s.ledgerSheet()->openLedgerSheet(QStringLiteral("party"));
        s.ledgerSheet()->searchSheet(name);
        ASSERT_GT(s.ledgerSheet()->sheetMatches()->rowCount(), 0) << name.toStdString();
        s.ledgerSheet()->pickSheetLedger(0);
    }
    static QStringList stockNames(State &s)
    {
        QStringList out;
        for (int i = 0; i < s.items()->stockSuggestions()->rowCount(); ++i)
            out << s.items()->stockSuggestions()->at(i)->name;
        return out;
    }
    static QVariant role(QAbstractItemModel *m, int row, int role) { return m->data(m->index(row, 0), role); }

    Json reply;
    QList<FormDraft> sent;
};

// The form in a window.
class InvoiceView : public InvoiceFixture
{
protected:
    // Loads the screen and returns the state that the screen itself holds, so changes made through
    // the pointer show in the views and edits in the views show in the draft. The default size is
    // the desktop one; the wait covers the masters' load, and the longer settle lets the rows be
    // built.
    State *open(int width = 1360, int height = 900)
    {
        EXPECT_NE(h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { "
                         "AddVoucherScreen { objectName: \"screen\"; anchors.fill: parent } }"),
                  nullptr);
        h.root()->window()->resize(width, height);
        // The screen is anchored to the root item, which is given the window's size here by hand
        // so that the layout uses all of it.
        h.root()->setSize(h.root()->window()->size());
        State *s = h.find(QStringLiteral("screen"))->property("formState").value<State *>();
        EXPECT_TRUE(waitUntil([&] { return !s->loading(); }, std::chrono::seconds(30)));
        h.settle(100);
        return s;
    }
    // Looks for a name below one parent, because the same object names repeat in each row. It
    // returns null when nothing is found, so a test that goes straight on to a property relies on
    // the item being there.
    QQuickItem *in(const QString &parent, const QString &name)
    {
        const QList<QQuickItem *> found = h.items(name, h.item(parent));
        return found.isEmpty() ? nullptr : found.first();
    }
    // A typed text, as the field's edit hands it on: what the field then shows.
    QString type(QQuickItem *field, const QString &text)
    {
        // The failed check does not leave the function, so the null case needs its own return.
        EXPECT_NE(field, nullptr);
        if (!field)
            return {};
        // Setting the text from code does not count as editing, so the signal is sent by hand. The
        // field's filter may then shorten the text, which is why the result is read back after the
        // event loop has run.
        field->setProperty("text", text);
        QMetaObject::invokeMethod(field, "textEdited");
        h.settle();
        return field->property("text").toString();
    }
    // Sends the clicked signal itself, not a mouse event. A disabled or hidden button would answer
    // it too, so the tests check isEnabled() and isVisible() separately.
    void click(QObject *button)
    {
        ASSERT_NE(button, nullptr);
        QMetaObject::invokeMethod(button, "clicked");
        h.settle();
    }

    // Members are built in this order and destroyed in reverse, so the shortened animations are in
    // force for the harness's whole life.
    FastAnimations fast;
    QmlHarness h{QmlHarness::Engine::Program};
};

} // namespace

// --- The item table --------------------------------------------------------------------------

class AddVoucherItemTable : public InvoiceView
{
};

TEST_F(AddVoucherItemTable, ANewInvoiceShowsOnePendingRowThatOnlyDuplicates)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    // Watches the model during the changes that follow. With Fatal the program stops at the first
    // signal or index that breaks the model rules, so a wrong row count cannot pass unseen.
    QAbstractItemModelTester tester(s->items()->itemLines(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(h.items("itemRow_0").size(), 1);
    EXPECT_TRUE(h.item("itemRow_0")->isVisible());
    EXPECT_EQ(in("itemRow_0", "itemStatus")->property("text"), "Pending");
    // An invoice keeps at least one line, so both ways of removing are closed while a single row
    // is left.
    EXPECT_FALSE(in("itemRow_0", "itemRemove")->isEnabled());
    EXPECT_FALSE(h.item("removeItemLine")->isEnabled());
    EXPECT_TRUE(h.item("duplicateItemLine")->isEnabled());
    EXPECT_EQ(in("itemRow_0", "itemGodown")->property("displayText"), "Godown");
    EXPECT_FALSE(in("itemRow_0", "itemGodown")->isEnabled());

    // With two lines every removal is open again, for the first row as well as the new one. The
    // button below the table then takes the count back to one and closes.
    click(h.item("duplicateItemLine"));
    ASSERT_EQ(s->draft().itemLines.size(), 2);
    EXPECT_TRUE(in("itemRow_0", "itemRemove")->isEnabled());
    EXPECT_TRUE(in("itemRow_1", "itemRemove")->isEnabled());
    EXPECT_TRUE(h.item("removeItemLine")->isEnabled());
    click(h.item("removeItemLine"));
    EXPECT_EQ(s->draft().itemLines.size(), 1);
    EXPECT_FALSE(h.item("removeItemLine")->isEnabled());
}

// The filters cut surplus digits and do not round: 2.5555 becomes 2.555 and 100.1239 becomes
// 100.123. The line's value is then 2.555 x 100.123 = 255.814265, which the footer shows as
// 255.81.
TEST_F(AddVoucherItemTable, QuantityTimesRateShowsTheAmountAndAFourthDecimalCannotBeTyped)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    chooseStock(*s, 0, "Reactive Dye Blue");
    h.settle();
    // The return value is what the field shows after its filter, so these lines also prove that a
    // valid text passes unchanged.
    EXPECT_EQ(type(in("itemRow_0", "itemQty"), "2.5"), "2.5");
    EXPECT_EQ(type(in("itemRow_0", "itemRate"), "100"), "100");
    EXPECT_EQ(in("itemRow_0", "itemAmount")->property("text"), "250.00");
    EXPECT_EQ(in("itemRow_0", "itemStatus")->property("text"), "Ready");
    EXPECT_EQ(in("itemRow_0", "itemGst")->property("text"), "18.0%");
    EXPECT_EQ(in("itemRow_0", "itemHsnTag")->property("text"), "HSN 320416");
    EXPECT_EQ(type(in("itemRow_0", "itemQty"), "2.5555"), "2.555");
    EXPECT_EQ(type(in("itemRow_0", "itemRate"), "100.1239"), "100.123");
    EXPECT_EQ(s->draft().itemLines[0].quantityText, "2.555");
    EXPECT_EQ(s->draft().itemLines[0].rateText, "100.123");
    // The footer follows at once.
    EXPECT_EQ(s->invoice()->invoiceTotals().mid(0, 2), (QStringList{"Items", "255.81"}));
}

// A rate with more digits than Tally takes is refused at the post; until then the footer says the
// figures are too large rather than showing a double's rounding of them.
TEST_F(AddVoucherItemTable, ARateBeyondTallysDigitsShowsTooLargeInTheFooter)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    chooseStock(*s, 0, "Reactive Dye Blue");
    h.settle();
    type(in("itemRow_0", "itemQty"), "1");
    type(in("itemRow_0", "itemRate"), "1234567890123456789012345678901234567890");
    h.settle();
    // The totals are one flat list of labels and figures in turn. Positions 0 and 1 are the items,
    // 2 and 3 the tax, and the last entry is the figure of the grand total.
    const QStringList totals = s->invoice()->invoiceTotals();
    EXPECT_EQ(totals.mid(0, 2), (QStringList{"Items", "Too large"}));
    EXPECT_EQ(totals.mid(2, 2), (QStringList{"GST", "Too large"}));
    EXPECT_EQ(totals.last(), "Too large");
    // A double holds about 17 significant digits, so the typed 123456789012345678 would come back
    // as 123456789012345684. No visible text may contain that run.
    for (const QString &text : h.visibleTexts())
        EXPECT_FALSE(text.contains("123456789012345684")) << text.toStdString();
}

// The direct amount's preview says so too, with no rupee sign before the words.
TEST_F(AddVoucherItemTable, ADirectAmountBeyondTallysDigitsPreviewsAsTooLarge)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    s->items()->setDirectGstChoice(4); // 18%
    type(h.item("directAmountField"), "1234567890123456789012345678901234567890");
    h.settle();
    for (const char *row : {"previewSales", "previewGst", "previewTotal"})
        EXPECT_EQ(in(row, "previewAmount")->property("text"), "Too large") << row;
    // The rupee sign belongs to a figure and must not be put before the words, so it has to be
    // added where the figure is made.
    for (const QString &text : h.visibleTexts())
        EXPECT_FALSE(text.contains("₹Too large")) << text.toStdString();
}

// Once the typed text no longer equals the chosen item, all that came from the stock master goes:
// the guid, the godown, the HSN, the unit and the three tax rates. If they stayed, the line would
// carry the tax of an item its text does not name. Quantity and rate were typed by the user and
// stay.
TEST_F(AddVoucherItemTable, TypingOverAChosenItemClearsItAndKeepsQuantityAndRate)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    chooseStock(*s, 0, "Reactive Dye Blue");
    s->items()->setItemGodown(0, 1);
    s->items()->setItemQuantity(0, "4");
    s->items()->setItemRate(0, "250");
    h.settle();
    EXPECT_TRUE(in("itemRow_0", "itemGodown")->isEnabled());
    EXPECT_EQ(in("itemRow_0", "itemGodown")->property("displayText"), "Bhiwandi Warehouse");

    // One extra letter at the end is enough to break the link to the item.
    type(in("itemRow_0", "itemNameField"), "Reactive Dye Bluex");
    const ItemLine &line = s->draft().itemLines[0];
    EXPECT_TRUE(line.stockItemGuid.isEmpty());
    EXPECT_TRUE(line.godownGuid.isEmpty());
    EXPECT_TRUE(line.hsn.isEmpty());
    EXPECT_TRUE(line.unit.isEmpty());
    EXPECT_EQ(line.cgstRate + line.sgstRate + line.igstRate, 0);
    EXPECT_EQ(line.stockItemName, "Reactive Dye Bluex");
    EXPECT_EQ(line.quantityText, "4");
    EXPECT_EQ(line.rateText, "250");
    EXPECT_EQ(in("itemRow_0", "itemGst")->property("text"), "0.0%");
    EXPECT_EQ(in("itemRow_0", "itemStatus")->property("text"), "Pending");
    EXPECT_FALSE(in("itemRow_0", "itemGodown")->isEnabled());
    // A line with a quantity but no item is refused before posting.
    pickParty(*s, "Kaveri Traders");
    // The second line is complete and a party is chosen, so the first line, with quantity 4 and
    // rate 250 but no item, is the one thing left for the check to refuse.
    s->items()->addItemLine();
    chooseStock(*s, 1, "Reactive Dye Red");
    s->items()->setItemGodown(1, 0);
    s->items()->setItemQuantity(1, "1");
    s->items()->setItemRate(1, "10");
    EXPECT_EQ(
        VoucherFormChecks(s->draft(), {}, VoucherEntryPolicy::desktopForm()).validateInventory().value_or(""),
        "Pick a stock item for every line with a quantity or rate.");
}

class AddVoucherItemTableState : public InvoiceFixture
{
};

// The rate typed before the item is chosen, and the text the line must hold afterwards.
struct MrpCase
{
    const char *typedRate;
    const char *rateAfter;
};

class AddVoucherItemTableMrp : public AddVoucherItemTableState, public ::testing::WithParamInterface<MrpCase>
{
};

TEST_P(AddVoucherItemTableMrp, TheMrpFillsOnlyAnUntypedRate)
{
    auto s = loaded();
    selectType(*s, "GST TAX INVOICE");
    // The rate has to be set first, because the MRP is filled in at the moment the item is chosen.
    s->items()->setItemRate(0, QString::fromLatin1(GetParam().typedRate));
    chooseStock(*s, 0, "Printing Binder"); // MRP 120
    EXPECT_EQ(s->draft().itemLines[0].rateText, GetParam().rateAfter);
}

// An empty text and a zero both count as not typed and give way to the MRP, written with two
// decimals. The typed 95 stays as it was, without added decimals.
INSTANTIATE_TEST_SUITE_P(Cases, AddVoucherItemTableMrp,
                         ::testing::Values(MrpCase{"", "120.00"}, MrpCase{"0", "120.00"},
                                           MrpCase{"95", "95"}));

TEST_F(AddVoucherItemTableState, OneGodownIsFilledByItselfTwoAreNot)
{
    {
        // The block ends the first state before the masters are changed for the second one.
        auto s = loaded(); // two godowns
        selectType(*s, "GST TAX INVOICE");
        chooseStock(*s, 0, "Reactive Dye Red");
        EXPECT_TRUE(s->draft().itemLines[0].godownGuid.isEmpty());
    }
    // Keeps the first godown only. The change reaches a state that loads after it, hence the new
    // loaded() on the next line.
    reply["godowns"] = Json::array({reply["godowns"][0]});
    auto s = loaded();
    selectType(*s, "GST TAX INVOICE");
    chooseStock(*s, 0, "Reactive Dye Red");
    EXPECT_EQ(s->draft().itemLines[0].godownGuid, "gd-main");
    // A godown already chosen stays when the item changes.
    s->items()->setItemGodown(0, 0);
    // The index 0 given above is a position in the godown list. Choosing another item must not
    // empty or replace that choice.
    chooseStock(*s, 0, "Printing Binder");
    EXPECT_EQ(s->draft().itemLines[0].godownGuid, "gd-main");
}

TEST_F(AddVoucherItemTableState, TheSuggestionsSearchNamesAndHsnFragments)
{
    auto s = loaded();
    QAbstractItemModelTester tester(s->items()->stockSuggestions(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A query of blanks counts as empty and offers every item in the order of the masters.
    s->items()->suggestStockItems("  ");
    EXPECT_EQ(stockNames(*s), (QStringList{"Reactive Dye Blue", "Reactive Dye Red", "Printing Binder",
                                           "Dyeing Charges", "Polished Diamond"}));
    // Digits are looked up in the HSN as well as in the name: "3906" finds the binder, though its
    // name holds no digits.
    s->items()->suggestStockItems("3906");
    EXPECT_EQ(stockNames(*s), QStringList{"Printing Binder"});
    s->items()->suggestStockItems("320416");
    EXPECT_EQ(stockNames(*s), (QStringList{"Reactive Dye Blue", "Reactive Dye Red"}));
    // Case does not matter, and the text may stand anywhere in the name, so "DYE" also finds
    // "Dyeing Charges".
    s->items()->suggestStockItems("DYE");
    EXPECT_EQ(stockNames(*s), (QStringList{"Reactive Dye Blue", "Reactive Dye Red", "Dyeing Charges"}));
    // Row 2 is "Dyeing Charges", an item with neither HSN nor unit. The detail line shows a dash
    // and "no unit" for them instead of leaving gaps.
    EXPECT_EQ(role(s->items()->stockSuggestions(), 2, VoucherStockMatchesModel::DetailRole),
              "HSN — • no unit • GST 5.0% / IGST 5.0%");
    // The cap of 30 in master order.
    Json many = Json::array();
    for (int i = 0; i < 40; ++i)
        many.push_back(
            {{"stock_item_guid", "s-" + std::to_string(i)}, {"name", "Item " + std::to_string(i)}});
    // The state above has already fetched its masters, so a second one is loaded to see the 40
    // items.
    reply["stock_items"] = many;
    auto big = loaded();
    big->items()->suggestStockItems("");
    // Stops the test if the cap is wrong, since at(29) on the next line needs a thirtieth row.
    ASSERT_EQ(big->items()->stockSuggestions()->rowCount(), 30);
    EXPECT_EQ(big->items()->stockSuggestions()->at(29)->name, "Item 29");
}

// The tax column shows CGST plus SGST within the company's state and IGST outside it. For these
// items both sums are equal, 9 + 9 or 18 for the dye, so the text alone cannot show a change of
// route; isIntraState() and the count of row signals do that.
TEST_F(AddVoucherItemTableState, TheGstColumnFollowsThePlaceOfSupply)
{
    auto s = loaded();
    selectType(*s, "GST TAX INVOICE");
    chooseStock(*s, 0, "Reactive Dye Blue");
    QSignalSpy rows(s->items()->itemLines(), &QAbstractItemModel::dataChanged);
    // The blanks and the small letters are deliberate input: the name must still be recognised as
    // the company's own state.
    s->invoice()->setPlaceOfSupply(" maharashtra ");
    EXPECT_EQ(role(s->items()->itemLines(), 0, VoucherItemLinesModel::GstTextRole), "18.0%");
    EXPECT_TRUE(s->isIntraState());
    s->invoice()->setPlaceOfSupply("Gujarat");
    EXPECT_FALSE(s->isIntraState());
    EXPECT_EQ(role(s->items()->itemLines(), 0, VoucherItemLinesModel::GstTextRole), "18.0%");
    chooseStock(*s, 0, "Printing Binder"); // 6 + 6 or 12
    EXPECT_EQ(role(s->items()->itemLines(), 0, VoucherItemLinesModel::GstTextRole), "12.0%");
    EXPECT_GE(rows.size(), 2); // the rows were told the route changed
}

TEST_F(AddVoucherItemTable, TheDirectAmountPreviewAddsTheGstOnTop)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    EXPECT_FALSE(h.item("directPreview")->isVisible());
    s->items()->setDirectGstChoice(4); // 18%
    // This field takes two decimals, where quantity and rate take three: 1000.129 is cut to
    // 1000.12.
    EXPECT_EQ(type(h.item("directAmountField"), "1000.129"), "1000.12");
    // 18 percent of 1000 is 180, and the tax comes on top of the typed amount, not out of it, so
    // the total is 1180.
    type(h.item("directAmountField"), "1000");
    EXPECT_TRUE(h.item("directPreview")->isVisible());
    EXPECT_EQ(in("previewSales", "previewAmount")->property("text"), "₹1000.00");
    EXPECT_TRUE(h.item("previewGst")->isVisible());
    EXPECT_EQ(s->items()->directGstLabel(), "+ GST @ 18%");
    EXPECT_EQ(in("previewGst", "previewAmount")->property("text"), "₹180.00");
    EXPECT_EQ(in("previewTotal", "previewAmount")->property("text"), "₹1180.00");
    EXPECT_EQ(h.item("directGstCombo")->property("displayText"), "18%");
}

TEST_F(AddVoucherItemTableState, ADirectAmountTakesTheItemLinesRateOnceAndShowsOneDecimal)
{
    auto s = loaded();
    selectType(*s, "GST TAX INVOICE");
    chooseStock(*s, 0, "Polished Diamond"); // 0.75 + 0.75
    s->items()->setItemQuantity(0, "1");
    s->items()->setItemRate(0, "5000");
    // The first direct amount looks at the item lines for a rate while none is set. The diamond
    // line gives 0.75 + 0.75 = 1.5, and 1.5 percent of 1000 is 15.00. The line's own value of 5000
    // plays no part.
    s->items()->setDirectAmount("1000");
    EXPECT_EQ(s->draft().directGstRate, 1.5);
    EXPECT_EQ(s->items()->directGstIndex(), -1); // no choice shows, the rate still applies
    EXPECT_EQ(s->items()->directGstLabel(), "+ GST @ 1.5%");
    EXPECT_EQ(s->items()->directGstAmount(), "₹15.00");
    // Once set, the rate is not derived again.
    chooseStock(*s, 0, "Printing Binder");
    // The binder on the line would give 12 percent now, so a rate of 1.5 after this call shows
    // that the earlier one was kept.
    s->items()->setDirectAmount("2000");
    EXPECT_EQ(s->draft().directGstRate, 1.5);
    // Choice 0 sets the rate back to zero, so an explicit choice overrides a derived rate.
    s->items()->setDirectGstChoice(0);
    EXPECT_EQ(s->draft().directGstRate, 0);
}

// --- The party, GST route, charge, dispatch and e-way blocks ------------------------------------

class AddVoucherInvoiceBlocks : public InvoiceView
{
};

TEST_F(AddVoucherInvoiceBlocks, TheRouteReadsFromThePlaceOfSupplyAndBothFieldsEditIt)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    // An empty place of supply is treated as the company's own state, so a new invoice starts with
    // CGST and SGST and with the pickers for these two ledgers.
    EXPECT_TRUE(s->invoice()->placeOfSupply().isEmpty());
    EXPECT_EQ(in("gstLedgerRoute", "readOnlyValue")->property("text"), "CGST + SGST");
    EXPECT_TRUE(h.item("slotPicker_cgst")->isVisible());
    EXPECT_FALSE(h.item("slotPicker_igst")->isVisible());
    chooseStock(*s, 0, "Reactive Dye Blue");
    s->items()->setItemQuantity(0, "10");
    // 10 x 100 = 1000; at 9 percent each that is 90.00 for CGST and 90.00 for SGST. After the move
    // to Gujarat the same base bears 18 percent IGST, 180.00.
    s->items()->setItemRate(0, "100");
    h.settle();
    EXPECT_EQ(in("taxBreakupPreview", "readOnlyValue")->property("text"), "CGST 90.00 + SGST 90.00");

    const QList<QQuickItem *> places = h.items("placeOfSupplyCombo");
    ASSERT_EQ(places.size(), 2); // the ledger entry area and the party block
    // The position is looked up by name, so the test survives a change in the order of the states.
    const int gujarat = VoucherInvoiceState::placesOfSupply().indexOf("Gujarat");
    QMetaObject::invokeMethod(places[1], "activated", Q_ARG(int, gujarat));
    h.settle();
    // The second field was edited, so the first one's text proves that both read the same value
    // from the state.
    EXPECT_EQ(s->invoice()->placeOfSupply(), "Gujarat");
    EXPECT_EQ(places[0]->property("displayText"), "Gujarat");
    EXPECT_EQ(in("gstLedgerRoute", "readOnlyValue")->property("text"), "IGST");
    EXPECT_EQ(in("taxBreakupPreview", "readOnlyValue")->property("text"), "IGST 180.00");
    EXPECT_TRUE(h.item("slotPicker_igst")->isVisible());
    EXPECT_FALSE(h.item("slotPicker_cgst")->isVisible());
    EXPECT_EQ(s->invoice()->invoiceTotals().mid(2, 2), (QStringList{"GST", "180.00"}));
}

// The party's state is spelt in a way the list does not know. It is added as a 37th entry, so the
// field can show it and the user can see what the master holds. As it does not equal the company's
// state, the invoice counts as inter-state.
TEST_F(AddVoucherInvoiceBlocks, AMisspeltMailingStateIsTheLastEntryAndChosen)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    pickParty(*s, "Nandi Textiles");
    h.settle();
    const QStringList options = s->invoice()->placeOfSupplyOptions();
    // Checked with ASSERT, because last() on an empty list is not allowed.
    ASSERT_EQ(options.size(), 37);
    EXPECT_EQ(options.last(), "Karnatka");
    for (QQuickItem *place : h.items("placeOfSupplyCombo"))
        EXPECT_EQ(place->property("displayText"), "Karnatka");
    EXPECT_FALSE(s->isIntraState());
    EXPECT_EQ(s->details()->gstRegType(), "Composition");
    // A state of the list chosen afterwards leaves 36 entries.
    s->invoice()->setPlaceOfSupply("Maharashtra");
    EXPECT_EQ(s->invoice()->placeOfSupplyOptions().size(), 36);
}

TEST_F(AddVoucherInvoiceBlocks, AChargeOnTheAddingSideOffersTheTaxableBaseBox)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    EXPECT_EQ(
        h.item("chargesHint")->property("text"),
        "Cr for extra credits (freight, packing, split sales) or Dr for deductions (TDS withheld, discount, "
        "advance).");
    // The new line starts on the adding side with the box ticked, so a freight charge is taxed
    // unless the user says otherwise.
    click(h.item("addChargeCr"));
    QAbstractItemModelTester tester(s->charges()->chargeLines(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    QQuickItem *box = in("chargeRow_0", "chargeIncludeInTaxable");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->property("checked").toBool());

    // True stands for the Dr side. The box disappears and the flag in the draft is cleared with
    // it; a flag left set but hidden would still count in the taxable base.
    s->charges()->setChargeSide(0, true);
    h.settle();
    EXPECT_FALSE(in("chargeRow_0", "chargeIncludeInTaxable")->isVisible());
    EXPECT_FALSE(s->draft().chargeLines[0].includeInTaxable);
    s->charges()->setChargeSide(0, false);
    h.settle();
    EXPECT_TRUE(in("chargeRow_0", "chargeIncludeInTaxable")->isVisible());
    // Going back to Cr shows the box again but does not tick it; the user has to choose it anew.
    EXPECT_FALSE(in("chargeRow_0", "chargeIncludeInTaxable")->property("checked").toBool());

    // A Dr line on a sales invoice has no box and comes off the total.
    click(h.item("addChargeDr"));
    EXPECT_FALSE(in("chargeRow_1", "chargeIncludeInTaxable")->isVisible());
    chooseStock(*s, 0, "Reactive Dye Blue");
    s->items()->setItemQuantity(0, "1");
    s->items()->setItemRate(0, "1000");
    s->charges()->setChargeAmount(1, "100");
    EXPECT_EQ(s->invoice()->invoiceTotals().last(), "₹1080.00"); // 1000 + 180 GST - 100

    // On a purchase the sides swap.
    selectType(*s, "Purchase");
    h.settle();
    EXPECT_TRUE(in("chargeRow_1", "chargeIncludeInTaxable")->isVisible());
    EXPECT_FALSE(in("chargeRow_0", "chargeIncludeInTaxable")->isVisible());
}

// Each field gets a text that breaks its own rule, and both the shown text and the draft are
// checked. The amount of a charge keeps three decimals and the distance two, in each case by
// cutting off the rest.
TEST_F(AddVoucherInvoiceBlocks, TheInputFiltersKeepTheirShapes)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    click(h.item("addChargeCr"));
    EXPECT_EQ(type(in("chargeRow_0", "chargeAmount"), "12.3456"), "12.345");
    EXPECT_EQ(s->draft().chargeLines[0].amountText, "12.345");
    // A pincode takes digits only and at most six of them: "27AB" leaves "27", and the seventh
    // digit of "1234567" is dropped.
    EXPECT_EQ(type(h.item("input_consignorPincode"), "27AB"), "27");
    EXPECT_EQ(type(h.item("input_consigneePincode"), "1234567"), "123456");
    EXPECT_EQ(type(h.item("input_distance"), "12.345"), "12.34");
    // The dash and the blank are removed first and the rest is cut to 15 characters, so the two
    // nines at the end fall away. Cutting before cleaning would lose valid characters.
    EXPECT_EQ(type(h.item("input_companyGstinText"), "27-AAB CI4410R1ZQ99"), "27AABCI4410R1ZQ");
    EXPECT_EQ(type(h.item("input_transporterId"), "any text 12"), "any text 12");
    EXPECT_EQ(s->draft().consignorPincode, "27");
    EXPECT_EQ(s->draft().distance, "12.34");
    // The subtitle joins the parts that have been filled with a bar between them, and the tile
    // shows the same text as the state.
    EXPECT_EQ(s->details()->ewaySubtitle(), "Transporter ID | 12.34 km");
    EXPECT_EQ(h.item("ewayTile")->property("subtitle"), "Transporter ID | 12.34 km");
}

TEST_F(AddVoucherInvoiceBlocks, OnlyAConsignorPlaceMakesPostingNeedEveryEwayField)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    const VoucherMasterSet none;
    // The checks are built anew at each call, so the lambda answers for the draft as it is then.
    // The result is the name of the first missing field, or nothing when posting may go on.
    auto missing = [&] {
        return VoucherFormChecks(s->draft(), none, VoucherEntryPolicy::desktopForm())
            .missingEwayRequiredField();
    };
    // The defaults (document type, sub type, company GSTIN) do not count.
    EXPECT_EQ(s->details()->fields()["companyGstinText"], "27AABCI4410R1ZQ");
    EXPECT_FALSE(missing());
    EXPECT_EQ(s->details()->ewaySubtitle(), "Optional for e-way bill generation");
    // The header is looked up inside the tile, because the other tiles have a header of the same
    // name.
    click(h.item("ewayTile")->findChild<QQuickItem *>("tileHeader"));
    EXPECT_TRUE(s->details()->ewayExpanded()); // the tile's open state is the state's
    EXPECT_FALSE(h.item("ewayProblem")->isVisible());
    // One consignor place is enough to turn the whole set of fields into required ones; the first
    // gap then named is the address. Emptying the place lifts the demand again.
    type(h.item("input_consignorPlace"), "Pune");
    EXPECT_EQ(missing().value_or(""), "consignor address");
    EXPECT_TRUE(h.item("ewayProblem")->isVisible());
    EXPECT_EQ(s->details()->ewayProblem(), "E-way bill: enter consignor address.");
    type(h.item("input_consignorPlace"), "");
    EXPECT_FALSE(missing());
    EXPECT_FALSE(h.item("ewayProblem")->isVisible());
    // The transporter is empty here, so the subtitle consists of the distance alone, with no bar.
    s->details()->setField("distance", "474");
    EXPECT_EQ(s->details()->ewaySubtitle(), "474 km");
}

// Ship-to details are copied from the buyer when the box is ticked, not while it stays ticked and
// not when it is cleared. The test walks through both directions to show which of the names ends
// up in the field.
TEST_F(AddVoucherInvoiceBlocks, ShipToKeepsWhatWasCopiedAtTheLastTick)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    h.settle();
    click(h.item("partyTile")->findChild<QQuickItem *>("tileHeader"));
    EXPECT_TRUE(h.item("partyBlock")->isVisible());
    EXPECT_FALSE(h.item("shipToFields")->isVisible());
    type(h.item("input_buyerName"), "Walk-in Buyer");
    // toggle() changes the check mark from code, which does not count as a user's action, so the
    // toggled signal that the form listens to is sent as well.
    QMetaObject::invokeMethod(h.item("shipSameAsBill"), "toggle");
    QMetaObject::invokeMethod(h.item("shipSameAsBill"), "toggled");
    h.settle();
    EXPECT_FALSE(s->details()->shipSameAsBill());
    EXPECT_TRUE(h.item("shipToFields")->isVisible());
    EXPECT_EQ(h.item("input_shipToName")->property("text"), ""); // nothing was copied on a new form

    // This tick copies "Walk-in Buyer". The name typed next comes after the copy, so clearing the
    // box brings back the earlier name.
    s->details()->setShipSameAsBill(true);
    type(h.item("input_buyerName"), "Later Name");
    s->details()->setShipSameAsBill(false);
    h.settle();
    EXPECT_EQ(h.item("input_shipToName")->property("text"), "Walk-in Buyer");

    // A registration type offered by its label.
    EXPECT_EQ(s->details()->gstRegTypeLabels(),
              (QStringList{"Regular", "Composition", "Unregistered / Consumer", "Overseas"}));
    // An empty type falls back to "Regular", so the field never shows a blank entry after this
    // call.
    s->details()->setGstRegType("");
    EXPECT_EQ(s->details()->gstRegType(), "Regular");
}

TEST_F(AddVoucherInvoiceBlocks, TheLrDateTileStoresAPickedDateAndClears)
{
    State *s = open();
    selectType(*s, "GST TAX INVOICE");
    s->setDate(QDate(2026, 5, 2));
    h.settle();
    // With no LR date chosen, the picker opens on the voucher's date; after a choice it opens on
    // the chosen one.
    EXPECT_EQ(s->details()->blDatePickerStart(), QDate(2026, 5, 2));
    EXPECT_EQ(h.item("blDateText")->property("text"), "LR date");
    // The picker hands over a date with a time. Only the day counts here: the tile shows
    // 09-05-2026 and no hour.
    QMetaObject::invokeMethod(h.find("blDatePicker"), "picked",
                              Q_ARG(QDateTime, QDateTime(QDate(2026, 5, 9), QTime(12, 0))));
    h.settle();
    EXPECT_EQ(h.item("blDateText")->property("text"), "09-05-2026");
    EXPECT_EQ(s->details()->blDatePickerStart(), QDate(2026, 5, 9));
    click(h.item("blDateClear"));
    // Clearing empties the optional date in the draft, and does not just blank the text on the
    // tile.
    EXPECT_FALSE(s->draft().billOfLadingDate);
    EXPECT_EQ(h.item("blDateText")->property("text"), "LR date");
}

class AddVoucherInvoiceBlocksState : public InvoiceFixture
{
};

TEST_F(AddVoucherInvoiceBlocksState, TheTaxAndRoundOffPickersOfferTheirGroupsOnly)
{
    auto s = loaded();
    selectType(*s, "GST TAX INVOICE");
    // Lists what a slot offers for an empty search, that is, the ledgers its groups allow in their
    // order in the masters.
    auto offered = [&](const QString &slot) {
        s->gst()->suggestSlotLedgers(slot, "");
        QStringList out;
        for (int i = 0; i < s->gst()->slotSuggestions()->rowCount(); ++i)
            out << s->gst()->slotSuggestions()->at(i)->name;
        return out;
    };
    EXPECT_EQ(offered("cgst"), (QStringList{"CGST 9%", "SGST 9%", "IGST"}));
    // A sales invoice's round-off: incomes, duties and current assets or liabilities.
    EXPECT_EQ(offered("roundOff"), (QStringList{"CGST 9%", "SGST 9%", "IGST", "Freight Outward"}));
    EXPECT_EQ(offered("charge").size(), 14); // every ledger
    // The slot stands once on the form, so there is no row to name and -1 is passed.
    chooseSlot(*s, "igst", -1, "IGST");
    EXPECT_EQ(s->gst()->igstLedgerName(), "IGST");
    // A ledger outside the slot's groups is not taken.
    s->gst()->suggestSlotLedgers("charge", "Cash");
    // The suggestions still hold "Cash" from the charge slot, and the index 0 points at it. The
    // groups are therefore checked again when a ledger is chosen, not only when it is suggested,
    // and the round-off ledger already set stays.
    s->gst()->chooseSlotLedger("roundOff", -1, 0);
    EXPECT_EQ(s->gst()->roundOffLedgerName(), "Round Off");
    selectType(*s, "Purchase");
    // A purchase accepts "Freight Inward" and "Round Off" here and drops "Freight Outward", so the
    // list has to be built again after the type changes.
    EXPECT_EQ(offered("roundOff"),
              (QStringList{"CGST 9%", "SGST 9%", "IGST", "Round Off", "Freight Inward"}));
}

TEST_F(AddVoucherInvoiceBlocksState, TestDataOnTheSimulatorsMastersListsWhatIsMissingAndChangesNothing)
{
    reply = fixture(QStringLiteral("sim_company_masters.json"));
    // The recorder is created before the state, so that no message shown during the load or the
    // fill is missed.
    SnackRecorder snacks;
    auto s = loaded();
    selectType(*s, "Sales");
    // This is a copy, not a reference, so the later comparison is with the form as it was before
    // the fill.
    const FormDraft before = s->draft();
    s->prompt()->fillWorkingEwaySample();
    ASSERT_EQ(snacks.shown.size(), 1);
    // The gaps are collected and named in one message instead of stopping at the first. Nothing is
    // written to the form unless every master is found.
    EXPECT_EQ(snacks.shown.first(),
              "error: Sample data missing: GST TAX INVOICE voucher type, Tamarind Stores "
              "ledger, Reactive Dye Blue stock item, Reactive Dye Red stock item.");
    EXPECT_EQ(s->draft().itemLines.size(), before.itemLines.size());
    EXPECT_EQ(s->draft().voucherType->name, "Sales");
    EXPECT_FALSE(s->draft().partyLedger);
    EXPECT_TRUE(s->prompt()->promptStatus().isEmpty());
}

TEST_F(AddVoucherInvoiceBlocksState, TestDataOnTheSampleMastersFillsAnInterStateInvoice)
{
    SnackRecorder snacks;
    auto s = loaded();
    selectType(*s, "Sales");
    // The number, the charge and the narration stand for an earlier draft. The sample replaces the
    // form, so the number and the charge line must be gone afterwards.
    s->setVoucherNo("S-17");
    s->charges()->addCharge(false);
    s->setNarration("old");
    s->prompt()->fillWorkingEwaySample();
    EXPECT_EQ(snacks.shown, QStringList{"success: Working e-way sample filled."});
    const FormDraft &d = s->draft();
    EXPECT_EQ(d.voucherType->name, "GST TAX INVOICE");
    EXPECT_EQ(d.partyLedger->name, "Tamarind Stores");
    EXPECT_EQ(d.salesLedger->name, "GST SALE");
    EXPECT_EQ(d.igstLedger->name, "IGST");
    EXPECT_EQ(d.roundOffLedger->name, "Round Off");
    // The sample has its own fixed date, which replaces the one the form started with.
    EXPECT_EQ(d.date.date(), QDate(2026, 6, 4));
    EXPECT_TRUE(d.voucherNo.isEmpty());
    EXPECT_FALSE(s->isIntraState());
    EXPECT_EQ(s->gst()->gstRouteText(), "IGST");
    // The lines are worth 125 x 370 = 46250 and 250 x 295 = 73750, together 120000 before tax.
    ASSERT_EQ(d.itemLines.size(), 2);
    EXPECT_EQ(d.itemLines[0].stockItemName, "Reactive Dye Blue");
    EXPECT_EQ(d.itemLines[0].quantityText, "125");
    EXPECT_EQ(d.itemLines[0].rateText, "370");
    EXPECT_EQ(d.itemLines[1].quantityText, "250");
    EXPECT_EQ(d.itemLines[1].rateText, "295");
    // Both dyes share one HSN and one rate, so the checks can run over all lines alike. The godown
    // is filled in too, although the masters hold two of them.
    for (const ItemLine &l : d.itemLines) {
        EXPECT_EQ(l.hsn, "320416");
        EXPECT_EQ(l.igstRate, 18);
        EXPECT_EQ(l.godownGuid, "gd-main");
    }
    EXPECT_TRUE(d.chargeLines.isEmpty());
    EXPECT_FALSE(d.roundOff);
    EXPECT_EQ(d.distance, "474");
    EXPECT_EQ(d.consigneePincode.size(), 6);
    EXPECT_EQ(d.consignorPincode.size(), 6);
    EXPECT_EQ(d.buyerGstin.size(), 15);
    EXPECT_TRUE(d.shipToSameAsBuyer);
    EXPECT_EQ(d.shipToName, d.buyerName);
    // Different states at the two ends are what makes this an inter-state invoice with IGST alone.
    EXPECT_NE(d.fromState, d.toState);
    EXPECT_EQ(d.consigneePlace, d.toState.toUpper());
    // The reference is computed here from the filled draft, so it fails if the name was formed
    // before a field it depends on was set.
    EXPECT_EQ(d.billName, defaultBillRefName(d));
    EXPECT_TRUE(s->details()->ewayExpanded());
    EXPECT_EQ(s->prompt()->promptStatus(), "Working e-way sample filled.");
    EXPECT_EQ(s->details()->ewaySubtitle(), "Transporter ID | 474 km");
    // Complete: the checks pass and the sides meet.
    EXPECT_FALSE(VoucherFormChecks(d, {}, VoucherEntryPolicy::desktopForm()).missingEwayRequiredField());
    EXPECT_EQ(s->invoice()->invoiceTotals().last(), "₹141600.00"); // (46250 + 73750) x 1.18
}

// --- The sentence fill and its review ------------------------------------------------------

class VoucherPromptFill : public InvoiceView
{
};

TEST_F(VoucherPromptFill, AFreshFormGoesStraightToTheReviewAndANarrationAsksFirst)
{
    State *s = open();
    // Counts how often the form asks before it replaces a draft, which tells a direct review from
    // a confirmed one.
    QSignalSpy confirm(s->prompt(), &VoucherPromptCardState::confirmReplaceRequested);
    s->prompt()->setPrompt("paid rs 2500 to Kumar Suppliers from HDFC Bank");
    click(h.item("promptFillButton"));
    EXPECT_EQ(confirm.size(), 0);
    ASSERT_NE(s->prompt()->review(), nullptr);
    EXPECT_TRUE(h.find("promptReviewDialog")->property("visible").toBool());
    click(h.find("reviewCancel"));
    // The longer pause lets the dialog finish closing before the test looks at the state again.
    h.settle(300);
    EXPECT_EQ(s->prompt()->review(), nullptr);
    EXPECT_TRUE(s->draft().entries[0].ledgerGuid.isEmpty()); // nothing applied

    // A narration alone makes the form a draft worth keeping, even with no ledger or amount
    // entered.
    s->setNarration("rent");
    click(h.item("promptFillButton"));
    EXPECT_EQ(confirm.size(), 1);
    EXPECT_TRUE(h.find("replaceDraftDialog")->property("visible").toBool());
    EXPECT_EQ(h.find("replaceDraftDialog")->property("title"), "Replace current draft?");
    // The review must not open behind the question; it comes only after the answer.
    EXPECT_EQ(s->prompt()->review(), nullptr);
    click(h.find("replaceCancel"));
    h.settle(300);
    EXPECT_EQ(s->prompt()->review(), nullptr);
    EXPECT_EQ(s->draft().narration, "rent");

    // The prompt was left in place by the cancelled question, so the same button can be pressed
    // again without typing.
    click(h.item("promptFillButton"));
    click(h.find("replaceConfirm"));
    h.settle(300);
    ASSERT_NE(s->prompt()->review(), nullptr);
    EXPECT_TRUE(h.find("promptReviewDialog")->property("visible").toBool());
    SnackRecorder snacks;
    click(h.find("reviewApply"));
    h.settle(300);
    EXPECT_TRUE(snacks.saw("success: Voucher draft filled from prompt."));
    // In a payment the party is debited and stands on the first line, and the bank is credited on
    // the second.
    EXPECT_EQ(s->draft().entries[0].ledgerName, "Kumar Suppliers");
    EXPECT_EQ(s->draft().entries[1].ledgerName, "HDFC Bank");
    EXPECT_EQ(s->draft().entries[0].amountText, "2500");
    EXPECT_EQ(h.item("promptStatus")->property("text"), "Filled Payment - Kumar Suppliers - Rs 2500");
    // The prompt stays; "Clear prompt" clears it and the status.
    EXPECT_FALSE(s->prompt()->prompt().isEmpty());
    click(h.item("clearPrompt"));
    EXPECT_TRUE(s->prompt()->prompt().isEmpty());
    EXPECT_TRUE(s->prompt()->promptStatus().isEmpty());
}

TEST_F(VoucherPromptFill, AnEmptyOrMeaninglessSentenceSaysSo)
{
    // Empties the masters before the screen loads them. With nothing to match against, a nonsense
    // word leaves the parser no candidate to offer.
    for (const char *list : {"voucher_types", "ledgers", "stock_items", "godowns"})
        reply[list] = Json::array();
    State *s = open();
    SnackRecorder snacks;
    s->prompt()->setPrompt("   ");
    s->prompt()->runPromptFill();
    s->prompt()->setPrompt("zzqx");
    s->prompt()->runPromptFill();
    // The two messages differ in kind: a blank sentence is a warning about missing input, an
    // unreadable one an error. Blanks are trimmed before the test for emptiness.
    EXPECT_EQ(snacks.shown, (QStringList{"warning: Write a voucher sentence first.",
                                         "error: Could not read voucher details from this sentence."}));
    EXPECT_EQ(s->prompt()->review(), nullptr);
}

TEST_F(VoucherPromptFill, TheDialogShowsTheSlotsOfTheChosenType)
{
    State *s = open();
    s->prompt()->setPrompt("sold 3 nos Reactive Dye Red to Kaveri Traders @ 410 from Bhiwandi Warehouse");
    s->prompt()->runPromptFill();
    h.settle(300);
    VoucherPromptReview *r = s->prompt()->review();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->invoice());
    // An invoice shows the slots of the item line and hides the counter ledger, which belongs to
    // vouchers made of two ledger lines.
    for (const char *slot : {"review_lineLedger", "review_stockItem", "review_godown",
                             "reviewNumber_Quantity", "reviewNumber_Rate"})
        EXPECT_TRUE(h.items(QString::fromLatin1(slot)).last()->isVisible()) << slot;
    EXPECT_FALSE(h.item("review_counter")->isVisible());
    EXPECT_EQ(r->stockItems()->selected(), "s-red");
    EXPECT_EQ(r->godowns()->selected(), "gd-bhiwandi");
    EXPECT_EQ(r->quantityText(), "3");
    EXPECT_EQ(r->rateText(), "410");
    // Compares the beginning only, since the entry may show more after the item's name.
    EXPECT_TRUE(
        h.item("reviewCombo_stockItem")->property("displayText").toString().startsWith("Reactive Dye Red"));
    click(h.find("reviewCancel"));
    h.settle(300);

    // The second sentence goes through the same dialog, so this also shows that slots left visible
    // by the invoice are hidden again for a payment.
    s->prompt()->setPrompt("paid rs 900 to Kumar Suppliers from Cash");
    s->prompt()->runPromptFill();
    h.settle(300);
    ASSERT_NE(s->prompt()->review(), nullptr);
    EXPECT_TRUE(h.item("review_counter")->isVisible());
    EXPECT_EQ(in("review_counter", "reviewCombo_counter")->property("displayText").toString().left(4),
              "Cash");
    EXPECT_TRUE(h.visibleTexts().contains("Cash / bank ledger"));
    for (const char *slot : {"review_lineLedger", "review_stockItem", "review_godown",
                             "reviewNumber_Quantity", "reviewNumber_Rate"})
        EXPECT_FALSE(h.items(QString::fromLatin1(slot)).last()->isVisible()) << slot;
    EXPECT_TRUE(h.items("reviewNumber_Amount").last()->isVisible());
}

TEST(VoucherPromptFillReview, SwitchingTheTypeFromSalesToPaymentKeepsTheSelections)
{
    // What a sentence naming no kind of voucher gives: every type ranked.
    VoucherPromptDraft d;
    // The draft is put together by hand, so the test covers the review alone and does not depend
    // on how a sentence is parsed.
    d.sentence = "Kaveri Traders Reactive Dye Red 3 nos @ 410";
    d.voucherTypeOptions = {{"vt-tax-invoice", "GST TAX INVOICE", "Sales", 0.8},
                            {"vt-payment", "Payment", "Payment", 0.4}};
    d.voucherTypeGuid = "vt-tax-invoice";
    d.partyOptions = {{"l-kaveri", "Kaveri Traders", "Sundry Debtors", 0.93}};
    d.partyLedgerGuid = "l-kaveri";
    d.stockItemOptions = {{"s-red", "Reactive Dye Red", "", 0.9}};
    d.stockItemGuid = "s-red";
    d.godownOptions = {{"gd-main", "Main Location", "", 0.2}, {"gd-bhiwandi", "Bhiwandi Warehouse", "", 0.1}};
    d.godownGuid = "gd-bhiwandi";
    // There is a candidate for the counter but no chosen guid. The review must leave it open and
    // not select the best candidate by itself.
    d.counterOptions = {{"l-cash", "Cash", "Cash-in-Hand", 0.5}};
    d.quantity = 3;
    d.rate = 410;
    QList<VoucherTypeRow> types;
    // The review takes the primary type from these rows, so their guids have to match those of the
    // candidates above.
    for (const auto &[guid, name, primary] : {std::tuple{"vt-tax-invoice", "GST TAX INVOICE", "Sales"},
                                              std::tuple{"vt-payment", "Payment", "Payment"}}) {
        VoucherTypeRow t;
        t.voucherTypeGuid = guid;
        t.name = name;
        t.primaryType = primary;
        types << t;
    }
    VoucherPromptReview r(d, types);
    QAbstractItemModelTester tester(r.voucherTypes(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(r.invoice());
    EXPECT_EQ(r.lineLedgerLabel(), "Sales ledger");
    // "Not detected" first on an optional slot, never on the voucher type.
    EXPECT_EQ(r.parties()->data(r.parties()->index(0), VoucherPromptCandidatesModel::TitleRole),
              "Not detected");
    EXPECT_EQ(r.parties()->data(r.parties()->index(1), VoucherPromptCandidatesModel::ScoreTextRole), "93%");
    // Two candidates give two rows here. In an optional slot the "Not detected" row comes first
    // and moves each candidate down by one, so the party stands at row 1.
    EXPECT_EQ(r.voucherTypes()->rowCount(), 2);
    EXPECT_EQ(r.godowns()->selectedText(), "Bhiwandi Warehouse");
    // Row 1 is the payment type, as this list has no "Not detected" row before it.
    r.choose("voucherType", 1);
    EXPECT_FALSE(r.invoice());
    EXPECT_EQ(r.counterLabel(), "Cash / bank ledger");
    // The item slots no longer apply to a payment, but their selections are kept. A user who
    // switches back to the invoice type finds them again.
    EXPECT_EQ(r.stockItems()->selected(), "s-red");
    EXPECT_EQ(r.godowns()->selected(), "gd-bhiwandi");
    EXPECT_EQ(r.quantityText(), "3");
    const VoucherPromptDraft out = r.result();
    // The parsed draft named no primary type; the result takes it from the chosen voucher type.
    EXPECT_EQ(out.primaryType.value_or(""), "Payment");
    EXPECT_EQ(out.voucherTypeGuid.value_or(""), "vt-payment");
    EXPECT_EQ(out.stockItemGuid.value_or(""), "s-red");
    EXPECT_FALSE(out.counterLedgerGuid); // none chosen
    r.choose("party", 0);                // "Not detected"
    EXPECT_FALSE(r.result().partyLedgerGuid);
    // The label is found without regard to case and outer blanks; a contra gets the cash and bank
    // wording, a journal the general one.
    EXPECT_EQ(VoucherPromptReview::counterLabelFor(" Journal "), "Other ledger");
    EXPECT_EQ(VoucherPromptReview::counterLabelFor(" CONTRA "), "Cash / bank ledger");
}

TEST_F(VoucherPromptFill, QuantityAndRateInTheReviewSetTheAmount)
{
    State *s = open();
    s->prompt()->setPrompt("sold Printing Binder to Kaveri Traders");
    s->prompt()->runPromptFill();
    h.settle(300);
    VoucherPromptReview *r = s->prompt()->review();
    ASSERT_NE(r, nullptr);
    QList<QQuickItem *> fields;
    for (const char *name : {"reviewNumber_Quantity", "reviewNumber_Rate", "reviewNumber_Amount"})
        fields << h.items(QString::fromLatin1(name)).last();
    // A rate or a quantity alone fixes no amount. With both typed, 3 x 2.5 gives 7.50.
    EXPECT_EQ(type(fields[0], "3"), "3");
    EXPECT_EQ(type(fields[1], "2.5"), "2.5");
    EXPECT_EQ(fields[2]->property("text"), "7.50");
    // The rate is cut to 2.555 as in the item table, and 3 x 2.555 = 7.665 is then shown rounded
    // to two decimals as 7.67.
    EXPECT_EQ(type(fields[1], "2.55555"), "2.555");
    type(fields[1], "");
    EXPECT_EQ(r->amountText(), "7.67"); // kept when the rate is cleared (3 x 2.555)
    const VoucherPromptDraft d = r->result();
    EXPECT_EQ(d.quantity, 3);
    // The cleared rate is absent in the result and not zero, so whoever applies it can tell a
    // missing rate from a free item.
    EXPECT_FALSE(d.rate);
    EXPECT_EQ(d.amount.value_or(0), 7.67);
    type(fields[0], "");
    EXPECT_EQ(r->result().quantity, 1); // an empty quantity reads 1
}

class VoucherPromptFillState : public InvoiceFixture
{
protected:
    // The parse and the review's initial selections applied as they stand.
    void fill(State &s, const QString &sentence, const std::function<void(VoucherPromptReview &)> &edit = {})
    {
        s.prompt()->setPrompt(sentence);
        s.prompt()->runPromptFill();
        // A form that already holds a draft asks first and opens no review. Answering the question
        // here lets a test fill the same form several times in a row.
        if (!s.prompt()->review())
            s.prompt()->confirmReplace(true);
        ASSERT_NE(s.prompt()->review(), nullptr) << sentence.toStdString();
        // The optional step changes selections after the parse and before they are applied, which
        // is the only time it has an effect.
        if (edit)
            edit(*s.prompt()->review());
        s.prompt()->finishReview(true);
    }
};

// A sentence and the ledgers expected on the debit line, which comes first, and on the credit
// line.
struct SideCase
{
    const char *sentence;
    const char *dr;
    const char *cr;
};

class VoucherPromptFillSides : public VoucherPromptFillState, public ::testing::WithParamInterface<SideCase>
{
};

TEST_P(VoucherPromptFillSides, ThePartyAndCounterTakeTheirSides)
{
    auto s = loaded();
    fill(*s, QString::fromUtf8(GetParam().sentence));
    const FormDraft &d = s->draft();
    ASSERT_EQ(d.entries.size(), 2);
    EXPECT_EQ(d.entries[0].ledgerName, GetParam().dr);
    EXPECT_EQ(d.entries[1].ledgerName, GetParam().cr);
    // Both lines carry the full amount, so the voucher balances without further typing.
    EXPECT_EQ(d.entries[0].amountText, "5000");
    EXPECT_EQ(d.entries[1].amountText, "5000");
}

// Money paid debits the party and credits the bank; money received does the reverse. The bank is
// named with "by" in one sentence and "in" in the other.
INSTANTIATE_TEST_SUITE_P(Cases, VoucherPromptFillSides,
                         ::testing::Values(SideCase{"paid rs 5000 to Kumar Suppliers by HDFC Bank",
                                                    "Kumar Suppliers", "HDFC Bank"},
                                           SideCase{"received rs 5000 from Tamarind Stores in HDFC Bank",
                                                    "HDFC Bank", "Tamarind Stores"}));

TEST_F(VoucherPromptFillState, ABillWisePartyGetsOneOnAccountBillAndANotice)
{
    SnackRecorder snacks;
    auto s = loaded();
    fill(*s, "received rs 5000 from Tamarind Stores in HDFC Bank");
    const FormDraft &d = s->draft();
    // In a receipt the party is on the credit line, which is entry 1; the count is asserted
    // because bills[0] is read next.
    ASSERT_EQ(d.entries[1].bills.size(), 1);
    EXPECT_EQ(d.entries[1].bills[0].billType, "On Account");
    EXPECT_TRUE(d.entries[1].bills[0].name.isEmpty());
    EXPECT_EQ(d.entries[1].bills[0].amountText, "5000");
    EXPECT_TRUE(d.entries[0].bills.isEmpty()); // the bank is not bill-wise

    // On an invoice, the party's bill reference and the notice after the next frame.
    fill(*s, "sold 2 nos Reactive Dye Blue to Tamarind Stores @ 400");
    // The name of the bill comes from the draft itself, so the notice has to quote the same
    // reference that the form holds.
    const QString notice = QStringLiteral("plain: Tamarind Stores is bill-wise — a \"New Ref\" bill \"") +
                           s->draft().billName + "\" will be created. Tap \"Bill reference\" to change.";
    // The notice arrives after the fill has returned, so the test waits for it and prints what was
    // shown if it never comes.
    EXPECT_TRUE(waitUntil([&] { return snacks.saw(notice); }, std::chrono::seconds(30)))
        << snacks.shown.join(" | ").toStdString();
}

TEST_F(VoucherPromptFillState, AnInvoiceSentenceFillsTheItemLineOrTheDirectAmount)
{
    auto s = loaded();
    // A charge left from earlier work, which the fill has to remove so that it does not change the
    // new invoice's total.
    s->charges()->addCharge(false);
    fill(*s, "sold 10 nos Reactive Dye Blue to Kaveri Traders @ 128 from Main Location");
    const FormDraft &d = s->draft();
    EXPECT_EQ(d.voucherType->primaryType, "Sales");
    EXPECT_EQ(d.partyLedger->name, "Kaveri Traders");
    EXPECT_EQ(d.salesLedger->name, "GST SALE");
    ASSERT_EQ(d.itemLines.size(), 1);
    EXPECT_EQ(d.itemLines[0].stockItemName, "Reactive Dye Blue");
    EXPECT_EQ(d.itemLines[0].quantityText, "10");
    EXPECT_EQ(d.itemLines[0].rateText, "128");
    EXPECT_EQ(d.itemLines[0].godownGuid, "gd-main");
    // A line with an item and a direct amount would count the same sale twice, so one must be
    // empty when the other is filled.
    EXPECT_EQ(d.directAmount(), 0);
    EXPECT_TRUE(d.chargeLines.isEmpty());
    // The amount in the status is worked out from the line: 10 x 128 = 1280.
    EXPECT_EQ(s->prompt()->promptStatus(),
              "Filled " + d.voucherType->name + " - Kaveri Traders - Reactive Dye Blue - Rs 1280");

    // Amount only: the direct amount with the GST of the tax ledgers (within the state here).
    fill(*s, "sold goods to Kaveri Traders for 1 lakh");
    // "1 lakh" is the Indian word for 100,000 and is stored as plain digits. The dye filled by the
    // previous sentence has to leave the line.
    EXPECT_EQ(s->draft().directAmountText, "100000");
    EXPECT_FALSE(s->draft().itemLines[0].hasStockItem());
    EXPECT_EQ(s->draft().directGstRate, 18);
}

TEST_F(VoucherPromptFillState, TheLineValueComesFromTheAmountOrTheMrp)
{
    auto s = loaded();
    // The sentence gives a total and a quantity but no rate, so the rate is derived by division.
    fill(*s, "sold 4 nos Printing Binder to Kaveri Traders for 1000");
    EXPECT_EQ(s->draft().itemLines[0].rateText, "250"); // 1000 / 4
    fill(*s, "sold 2 nos Printing Binder to Kaveri Traders");
    // With neither rate nor amount the MRP is used. The fill writes it as "120", while choosing
    // the item in the table gives "120.00".
    EXPECT_EQ(s->draft().itemLines[0].rateText, "120"); // the MRP
    EXPECT_EQ(s->draft().itemLines[0].quantityText, "2");
}

TEST_F(VoucherPromptFillState, WithTwoGodownsAndNoneNamedTheStatusAsksForOne)
{
    auto s = loaded();
    fill(*s, "sold 5 nos Reactive Dye Red to Kaveri Traders @ 300");
    // With two godowns the fill makes no guess. The line stays without one, and the end of the
    // status tells the user what is left to do.
    EXPECT_TRUE(s->draft().itemLines[0].godownGuid.isEmpty());
    EXPECT_TRUE(s->prompt()->promptStatus().endsWith(" - pick godown"))
        << s->prompt()->promptStatus().toStdString();
    // With a single godown there is nothing to choose, so it is filled in and the hint must
    // disappear. The state is loaded anew to see the changed masters.
    reply["godowns"] = Json::array({reply["godowns"][0]});
    auto one = loaded();
    fill(*one, "sold 5 nos Reactive Dye Red to Kaveri Traders @ 300");
    EXPECT_EQ(one->draft().itemLines[0].godownGuid, "gd-main");
    EXPECT_FALSE(one->prompt()->promptStatus().contains("pick godown"));
}

TEST_F(VoucherPromptFillState, ADecimalInTheSentenceIsNoDate)
{
    auto s = loaded();
    s->setDate(QDate(2026, 1, 20));
    // "2.5" could be taken for the second of May. The date set above lies far from that, so a
    // wrong reading would show.
    fill(*s, "sold 2.5 nos Reactive Dye Red to Kaveri Traders @ 300");
    EXPECT_EQ(s->draft().date.date(), QDate(2026, 1, 20));
    // A quantity with a fraction is written with two decimals here, while a whole one such as 10
    // has none.
    EXPECT_EQ(s->draft().itemLines[0].quantityText, "2.50");
}

TEST_F(VoucherPromptFillState, ACancelledReviewAndAClosedScreenLeaveTheFormAlone)
{
    auto s = loaded();
    s->prompt()->setPrompt("paid rs 5000 to Kumar Suppliers by HDFC Bank");
    s->prompt()->runPromptFill();
    ASSERT_NE(s->prompt()->review(), nullptr);
    // A QPointer turns null when its object is deleted, so it can tell a released review from one
    // that is merely no longer offered.
    QPointer<VoucherPromptReview> review = s->prompt()->review();
    s->prompt()->finishReview(false);
    EXPECT_EQ(s->prompt()->review(), nullptr);
    EXPECT_TRUE(s->draft().entries[0].ledgerGuid.isEmpty());
    // The state lets go of the review at once, but the object itself is deleted a little later, so
    // the event loop has to run before the pointer turns null.
    EXPECT_TRUE(waitUntil([&] { return review.isNull(); },
                          std::chrono::seconds(30))); // released when the dialog closed

    // The cancelled fill changed nothing, so the form still counts as fresh and the same prompt
    // opens a review without asking.
    s->prompt()->runPromptFill();
    review = s->prompt()->review();
    s.reset(); // the screen closes with the review open
    // No event loop runs between the two lines, so the review has to be deleted together with the
    // state and not at some later time.
    EXPECT_TRUE(review.isNull());
}

// The wizard's fill, on a wizard draft over the same masters.
class VoucherPromptFillWizard : public InvoiceFixture
{
protected:
    // Builds the masters directly from the JSON under the wizard's policy, without ports or a
    // state. The groups come before the ledgers, because buildLedgers() needs them to place each
    // ledger.
    VoucherMasterSet masters()
    {
        VoucherMasterSet set;
        set.voucherTypes = buildVoucherTypes(reply["voucher_types"], VoucherEntryPolicy::desktopWizard());
        const GroupMap groups = buildGroups(reply["groups"]);
        set.ledgers = buildLedgers(reply["ledgers"], groups, VoucherEntryPolicy::desktopWizard());
        set.stockItems = buildStockItems(reply["stock_items"], VoucherEntryPolicy::desktopWizard());
        set.godowns = buildGodowns(reply["godowns"], VoucherEntryPolicy::desktopWizard());
        return set;
    }
    // Parses a sentence and writes the result straight into the given draft, with no review
    // between. It returns the message for the user; calling it again on the same draft fills over
    // what is there.
    QString run(WizardDraft &w, const QString &sentence)
    {
        const VoucherMasterSet m = masters();
        const VoucherPromptDraft d = voucher_prompt_fill::parserFor(m).parse(sentence);
        return voucher_prompt_fill::applyToWizard(w, m, VoucherEntryPolicy::desktopWizard(), d);
    }
};

TEST_F(VoucherPromptFillWizard, AnAmountWithoutAnItemSwitchesToAmountOnly)
{
    WizardDraft w;
    const QString message = run(w, "sold goods to Kaveri Traders for 25000");
    EXPECT_TRUE(message.startsWith("Filled ")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(" — check each step.")) << message.toStdString();
    EXPECT_TRUE(message.contains("Kaveri Traders · 25,000.00")) << message.toStdString();
    // The message writes the amount with a thousands separator. It must not appear both as the
    // line's value and as the total.
    EXPECT_EQ(message.count("25,000.00"), 1); // the amount once
    EXPECT_TRUE(w.amountOnly);
    // The draft holds the plain number with two decimals and no separator, since this text is
    // parsed again later.
    EXPECT_EQ(w.directAmountText, "25000.00");
    EXPECT_EQ(w.directGstRate, 0); // not touched
    EXPECT_EQ(w.partyLedger->name, "Kaveri Traders");
    EXPECT_EQ(w.category, "Sales");
    EXPECT_EQ(w.salesLedger->name, "GST SALE"); // the only one under Sales Accounts
}

TEST_F(VoucherPromptFillWizard, AnItemLineHasWholeQuantitiesWithoutDecimals)
{
    WizardDraft w;
    // Starts in the mode without items, so the check below shows that a named item switches it
    // back.
    w.amountOnly = true;
    run(w, "sold 12 nos Reactive Dye Blue to Tamarind Stores @ 410.5");
    EXPECT_FALSE(w.amountOnly);
    ASSERT_EQ(w.itemLines.size(), 1);
    EXPECT_EQ(w.itemLines[0].quantityText, "12");
    EXPECT_EQ(w.itemLines[0].rateText, "410.50");
    // The sentence gives neither a GSTIN nor a state; both are taken over from the party's ledger.
    EXPECT_EQ(w.shipToGstin, "24AAKCT4821M1Z6");
    EXPECT_EQ(w.placeOfSupply.value_or(""), "Gujarat");
    EXPECT_EQ(w.billName, defaultBillRefName(w));
    run(w, "sold 2.5 nos Reactive Dye Blue to Tamarind Stores @ 400");
    // The wizard writes a fraction with three decimals, where the desktop form writes two. Whole
    // quantities have none in either.
    EXPECT_EQ(w.itemLines[0].quantityText, "2.500");
}

// Each item of the sentence becomes its own line with its own quantity and rate.
TEST_F(VoucherPromptFillWizard, EachNamedItemIsALineWithItsQuantityAndRate)
{
    struct Case
    {
        const char *sentence;
        QStringList lines; // item|quantity|rate
    };
    // The sentences vary what stands around the items: "at" and "@", "rs" before a rate, "of"
    // before a name, small letters, and lists joined by a comma or "and". The closing "IGST 5%" of
    // the first one must become neither an item nor a rate.
    const Case cases[] = {
        {"Sold 10 kg Reactive Dye Blue at 95 and 5 ltr Printing Binder at 130 to Tamarind Stores, IGST 5%",
         {"Reactive Dye Blue|10|95.00", "Printing Binder|5|130.00"}},
        {"sold 3 kg reactive dye red @ 410.5 and 2.5 ltr printing binder @ 200 to Kaveri Traders",
         {"Reactive Dye Red|3|410.50", "Printing Binder|2.500|200.00"}},
        {"sold 10 kg Reactive Dye Blue at 95, 5 kg Reactive Dye Red at 120 and 2 ltr Printing Binder at 80 "
         "to Kaveri Traders",
         {"Reactive Dye Blue|10|95.00", "Reactive Dye Red|5|120.00", "Printing Binder|2|80.00"}},
        {"Sold 4 kg of Reactive Dye Red at rs 250 to Nandi Textiles", {"Reactive Dye Red|4|250.00"}},
        {"sold 12 nos Reactive Dye Blue to Tamarind Stores @ 410.5", {"Reactive Dye Blue|12|410.50"}},
    };
    for (const Case &c : cases) {
        // Adds the sentence to any failure in this round, since the line number is the same for
        // all cases.
        SCOPED_TRACE(c.sentence);
        WizardDraft w;
        // Each case gets a fresh draft in the mode without items, so no line can be left over from
        // the case before.
        w.amountOnly = true;
        const QString message = run(w, QString::fromUtf8(c.sentence));
        EXPECT_FALSE(w.amountOnly);
        QStringList lines;
        for (const ItemLine &line : w.itemLines) {
            lines << line.stockItemName + u'|' + line.quantityText + u'|' + line.rateText;
            // The message has to name every item of the sentence, not just the first.
            EXPECT_TRUE(message.contains(line.stockItemName)) << message.toStdString();
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(VoucherPromptFillWizard, AReceiptPutsTheCounterOnTheFirstLine)
{
    WizardDraft w;
    const QString message = run(w, "received rs 7000 from Tamarind Stores in HDFC Bank");
    ASSERT_EQ(w.entries.size(), 2);
    // Money received debits the bank, so the counter ledger comes first and the party second.
    EXPECT_EQ(w.entries[0].ledgerGuid, "l-hdfc");
    EXPECT_EQ(w.entries[1].ledgerGuid, "l-tamarind");
    EXPECT_EQ(w.entries[0].amountText, "7000.00");
    // Only the party's line gets a bill reference; the bank keeps no bills, so its name stays
    // empty.
    EXPECT_EQ(w.entries[1].billName, defaultBillRefName(w)); // bill-wise
    EXPECT_TRUE(w.entries[0].billName.isEmpty());
    EXPECT_EQ(message, "Filled Receipt · Tamarind Stores · HDFC Bank · 7,000.00 — check each step.");
    WizardDraft empty;
    // "13/13" looks like a date but names no valid month, and it holds no party or amount. The
    // message then falls back to its general form instead of listing empty parts.
    EXPECT_EQ(run(empty, "13/13"), "Prompt applied — check each step.");
}

// --- The wizard's search sheet -------------------------------------------------------------

class WizardSearchSheet : public ::testing::Test
{
protected:
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(WizardSearchSheet, ASearchMatchingNothingSaysSoWithTheTrimmedQuery)
{
    WizardSearchSheetState sheet;
    QAbstractItemModelTester tester(sheet.matches(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The second list holds the labels and the third their subtitles, matched by position. An
    // entry without a subtitle still needs its empty string, or the later ones would move up.
    sheet.open("Godown", {"Main Location", "Bhiwandi Warehouse", "Cold Room"}, {"", "Thane", "Abc Park"});
    EXPECT_EQ(sheet.matches()->rowCount(), 3);
    // The query is trimmed and compared without regard to case. "Thane" is a subtitle, so the
    // entry is found although its label does not hold the word.
    sheet.setSearchText("  thane ");
    ASSERT_EQ(sheet.matches()->rowCount(), 1);
    EXPECT_EQ(sheet.matches()->data(sheet.matches()->index(0), WizardSearchMatchesModel::LabelRole),
              "Bhiwandi Warehouse");
    sheet.setSearchText("  ABC  ");
    EXPECT_EQ(sheet.matches()->rowCount(), 1); // the subtitle "Abc Park"
    // Opening again replaces the entries of the godown list. The subtitles may be left out
    // altogether, as here.
    sheet.open("Voucher type", {"Sales", "Purchase"}, {});
    EXPECT_TRUE(sheet.searchText().isEmpty()); // emptied at each opening
    sheet.setSearchText("  ABC  ");
    EXPECT_TRUE(sheet.empty());
    // The message shows the query as it was searched for, without the blanks and in small letters,
    // and not as it was typed.
    EXPECT_EQ(sheet.noMatchText(), "Nothing matches \"abc\".");
}

TEST_F(WizardSearchSheet, TheSheetIsDrivenLikeTheFormAndADismissalLeavesTheTypeAlone)
{
    // The handler writes a picked value into a property of the root item. A dismissal can then be
    // seen as a property that still holds its first value.
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem {\n"
                     "  property string gstRegType: \"Regular\"\n"
                     "  WizardSearchSheet { objectName: \"sheet\"; onPickedText: function(t) { "
                     "parent.gstRegType = t } }\n"
                     "}"),
              nullptr);
    QObject *sheet = h.find("sheet");
    QMetaObject::invokeMethod(sheet, "showGstRegType");
    h.settle(200);
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_EQ(h.item("sheetTitle")->property("text"), "GST registration type");
    // The search field has the focus as soon as the sheet opens, so the user can type without a
    // click.
    EXPECT_TRUE(h.item("sheetSearch")->hasActiveFocus());
    ASSERT_NE(h.item("sheetRow_Consumer"), nullptr);
    // Closing without a choice must not send the picked signal, or the type would be overwritten.
    QMetaObject::invokeMethod(sheet, "close");
    h.settle(300);
    EXPECT_EQ(h.root()->property("gstRegType"), "Regular");

    QMetaObject::invokeMethod(sheet, "showGstRegType");
    h.settle(200);
    QQuickItem *search = h.item("sheetSearch");
    search->setProperty("text", "  ABC  ");
    // As with the form's fields, a text set from code sends no edit signal, so the search would
    // not run without this call.
    QMetaObject::invokeMethod(search, "textEdited");
    h.settle();
    EXPECT_TRUE(h.item("sheetNoMatch")->isVisible());
    EXPECT_EQ(h.item("sheetNoMatch")->property("text"), "Nothing matches \"abc\".");
    search->setProperty("text", "comp");
    QMetaObject::invokeMethod(search, "textEdited");
    h.settle();
    // The rows are named after their labels, so the click reaches the right one however the search
    // has ordered them. Choosing a row also closes the sheet.
    QMetaObject::invokeMethod(h.item("sheetRow_Composition"), "clicked");
    h.settle(300);
    EXPECT_FALSE(sheet->property("visible").toBool());
    EXPECT_EQ(h.root()->property("gstRegType"), "Composition");
}

} // namespace zuvo::test::add_voucher_invoice
