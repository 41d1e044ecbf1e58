// The wizard's items, taxes and ledger lines step views, loaded offscreen over the masters fixture
// with their parts on a draft of the wizard's, driven by objectName as a user would.

#include "screens/vouchers/wizard_items_part.h"
#include "screens/vouchers/wizard_lines_part.h"
#include "screens/vouchers/wizard_review_part.h"
#include "screens/vouchers/wizard_taxes_part.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"
#include "support/snack_recorder.h"
#include "wizard_fixture.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace zuvo::test::wizard {

namespace {

// The parts over one draft, as the wizard's state holds them.
struct StepsWorld
{
    // Declared first because the host's callbacks read it and the parts are built on the host.
    // Members are constructed in declaration order, so moving this below the parts would let them
    // reach a draft that doesn't exist yet.
    WizardWorld w;
    QSet<QString> flags;
    int edits = 0;
    // The draft and masters go out by reference, so a test that writes `w.draft` changes what the
    // parts see, and a part's edit shows up in the test's draft. The callbacks capture `this`, so
    // a world must stay at one address for as long as its parts live.
    WizardStepHost host{[this]() -> WizardDraft & { return w.draft; },
                        [this]() -> const VoucherMasterSet & { return w.masters.rows; },
                        [this] { return flags; },
                        [this] {
                            // An edit reported by one part refreshes all four, so a change made in
                            // the items step also reaches the taxes, ledger lines and review.
                            ++edits;
                            refresh();
                        }};
    WizardItemsPart items{host};
    WizardTaxesPart taxes{host};
    WizardLinesPart lines{host};
    WizardReviewPart review{host};

    explicit StepsWorld(const char *primary = "Sales") : w(primary) { refresh(); }
    // A test that writes the draft or masters directly bypasses the host's edit callback. It has
    // to call this, or the refresh of the part it looks at, before expecting the view to follow.
    void refresh()
    {
        items.refresh();
        taxes.refresh();
        lines.refresh();
        review.refresh();
    }
};

class WizardStepView : public ::testing::Test
{
protected:
    // Builds a one-element QML document around the named step body and hands it the part under the
    // name `part`. Warnings are hooked up before the load so that those raised while the bindings
    // are first evaluated are caught too. The wait at the end lets the layout finish before a test
    // measures or clicks.
    QQuickItem *load(const char *step, QObject *part)
    {
        collectWarnings(h, warnings);
        const QByteArray qml = "import QtQuick\nimport Zuvo\n" + QByteArray(step) + " { width: 1100 }\n";
        QQuickItem *root = h.load(qml, {{QStringLiteral("part"), QVariant::fromValue(part)}});
        h.settle();
        return root;
    }
    // Reads the first match only. A missing item gives "(none: name)" instead of an empty string,
    // so a failed comparison names the item that wasn't there, and a check for empty text can't
    // pass by accident.
    QString text(const QString &name, QQuickItem *under = nullptr)
    {
        const auto found = h.items(name, under);
        return found.isEmpty() ? QStringLiteral("(none: ") + name + QLatin1Char(')')
                               : found.first()->property("text").toString();
    }
    QStringList texts(const QString &name)
    {
        QStringList out;
        for (QQuickItem *i : h.items(name))
            out.append(i->property("text").toString());
        return out;
    }
    // Makes every test here check for QML warnings as well: a binding error fails the test even
    // when its own expectations hold.
    void TearDown() override { EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString(); }
    // A new charge opens its ledger picker at once and reads `added`; a tap on its effect flips it.
    void newChargeReads(const char *primary, const char *added, const char *flipped)
    {
        // The click goes through the view, but the flip is called on the part, so the second half
        // checks that the text follows the model. The side is remembered before the flip and
        // compared with its opposite, which lets one helper serve sales, where the new charge is a
        // credit, and purchases, where it is a debit.
        StepsWorld &s = world(primary);
        load("WizardTaxesBody", &s.taxes);
        clickItem(h, QStringLiteral("addChargeRow"));
        EXPECT_EQ(text(QStringLiteral("sheetTitle")), QStringLiteral("Charge ledger"));
        ASSERT_EQ(s.w.draft.chargeLines.size(), 1);
        EXPECT_EQ(text(QStringLiteral("chargeEffect")), QString::fromLatin1(added));
        const bool debit = s.w.draft.chargeLines[0].isDebit;
        s.taxes.flipChargeEffect(0);
        h.settle();
        EXPECT_EQ(text(QStringLiteral("chargeEffect")), QString::fromLatin1(flipped));
        EXPECT_EQ(s.w.draft.chargeLines[0].isDebit, !debit);
    }
    // Lives until after the views are gone.
    StepsWorld &world(const char *primary = "Sales")
    {
        // Held by pointer so that the returned reference, and the `this` inside the host's
        // callbacks, stay valid when the vector grows.
        worlds.push_back(std::make_unique<StepsWorld>(primary));
        return *worlds.back();
    }

    // Members are destroyed in reverse order, so `h` and its views go before the worlds whose
    // parts they are bound to, and before `warnings`, which they may still write to. Keep both
    // above `h`.
    std::vector<std::unique_ptr<StepsWorld>> worlds;
    QStringList warnings;
    QmlHarness h{QmlHarness::Engine::Program};
    SnackRecorder snacks;
};

TEST_F(WizardStepView, WizardItemsStepDialogOverNoStockItemsCanOnlyBeCancelled)
{
    StepsWorld &s = world();
    // Emptied before the load, so the dialog opens with nothing to choose. The search text is
    // empty as well, which is why the message quotes an empty string.
    s.w.masters.rows.stockItems.clear();
    load("WizardItemsBody", &s.items);
    clickItem(h, QStringLiteral("addItemRow"));
    EXPECT_TRUE(showsItem(h, QStringLiteral("itemDialogNoMatch")));
    EXPECT_EQ(text(QStringLiteral("itemDialogNoMatch")), QStringLiteral("Nothing matches \"\"."));
    EXPECT_EQ(text(QStringLiteral("itemDialogTitle")), QStringLiteral("Add item"));
    // Confirming without an item reports the error and leaves the dialog open. Cancel then closes
    // it, and the draft has gained no line from either click.
    clickItem(h, QStringLiteral("itemDialogConfirm"));
    EXPECT_TRUE(snacks.saw(QStringLiteral("error: Item is required.")));
    EXPECT_TRUE(showsItem(h, QStringLiteral("itemDialogTitle"))) << "the dialog stays open";
    clickItem(h, QStringLiteral("itemDialogCancel"));
    EXPECT_FALSE(showsItem(h, QStringLiteral("itemDialogTitle")));
    EXPECT_TRUE(s.w.draft.itemLines.isEmpty());
}

TEST_F(WizardStepView, WizardItemsStepAddsALineThroughTheDialog)
{
    StepsWorld &s = world();
    load("WizardItemsBody", &s.items);
    clickItem(h, QStringLiteral("addItemRow"));
    h.item(QStringLiteral("itemDialogSearch"))->setProperty("text", QString());
    // The search goes to the dialog object directly, and index 0 below counts within the matches
    // it leaves, not within the whole stock list. The item has to be chosen before the quantity
    // and rate are read, as they are filled from that choice: 1 at 120.00 gives 120.00.
    s.items.dialog()->setSearchText(QStringLiteral("binder"));
    h.settle();
    s.items.dialog()->chooseMatch(0);
    s.items.dialog()->chooseGodown(0);
    h.settle();
    EXPECT_EQ(text(QStringLiteral("itemDialogQty")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("itemDialogRate")), QStringLiteral("120.00"));
    EXPECT_EQ(text(QStringLiteral("itemDialogAmount")), QStringLiteral("120.00"));
    clickItem(h, QStringLiteral("itemDialogConfirm"));
    ASSERT_EQ(s.w.draft.itemLines.size(), 1);
    EXPECT_EQ(text(QStringLiteral("itemName")), QStringLiteral("Printing Binder"));
    EXPECT_EQ(text(QStringLiteral("itemHsn")), QStringLiteral("390690"));
    EXPECT_EQ(text(QStringLiteral("itemGst")), QStringLiteral("12%"));
    // The foot holds two figures: the number of lines, then the sum of their quantities to three
    // decimals. One line of quantity 1 gives "1 item" and "1.000".
    EXPECT_EQ(text(QStringLiteral("itemsCount")), QStringLiteral("1 item  ·  1.000"));
}

TEST_F(WizardStepView, WizardItemsStepNumbersTenLinesAndCountsThem)
{
    StepsWorld &s = world();
    // Watches the lines model from before the rows change and aborts on a breach of the model
    // contract, such as rows added without the matching signals. The growth from two lines to ten
    // below runs under it.
    QAbstractItemModelTester tester(s.items.lines(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    s.w.draft.itemLines = {s.w.line("s-blue", "1", "10"), s.w.line("s-red", "1", "10")};
    s.items.refresh();
    load("WizardItemsBody", &s.items);
    EXPECT_EQ(text(QStringLiteral("itemsCount")), QStringLiteral("2 items  ·  2.000"));
    for (int i = 0; i < 8; ++i)
        s.w.draft.itemLines.append(s.w.line("s-binder", "1", "1"));
    s.items.refresh();
    h.settle();
    const QStringList numbers = texts(QStringLiteral("itemNo"));
    ASSERT_EQ(numbers.size(), 10);
    EXPECT_EQ(numbers.first(), QStringLiteral("01"));
    EXPECT_EQ(numbers.last(), QStringLiteral("010"));

    // An inline quantity writes into its line and the amount follows.
    QQuickItem *qty = h.items(QStringLiteral("itemQty"), h.item(QStringLiteral("itemRow0"))).first();
    // The quantity field was fetched before this edit and is read again after it, so the edit has
    // to update the row in place; rebuilding the row would leave `qty` pointing at a deleted item.
    // The quantity keeps its typed form, "2.5", while the amount is formatted: 2.5 at 10 gives
    // 25.00.
    s.items.setLineQty(0, QStringLiteral("2.5"));
    h.settle();
    EXPECT_EQ(qty->property("text").toString(), QStringLiteral("2.5"));
    EXPECT_EQ(text(QStringLiteral("itemAmount"), h.item(QStringLiteral("itemRow0"))),
              QStringLiteral("25.00"));
}

TEST_F(WizardStepView, WizardItemsStepAmountOnlyAndBack)
{
    StepsWorld &s = world();
    s.w.draft.itemLines = {s.w.line("s-blue", "1", "10")};
    s.items.refresh();
    load("WizardItemsBody", &s.items);
    clickItem(h, QStringLiteral("pillAmountOnly"));
    EXPECT_TRUE(showsItem(h, QStringLiteral("amountOnlyCard")));
    EXPECT_FALSE(showsItem(h, QStringLiteral("itemsTable")));
    // Set while the amount-only card is showing. Going back to stock items must lose neither side:
    // the item line is still in the draft, and so is the text "500".
    s.items.setDirectAmount(QStringLiteral("500"));
    clickItem(h, QStringLiteral("pillStockItems"));
    EXPECT_TRUE(showsItem(h, QStringLiteral("itemsTable")));
    EXPECT_EQ(s.w.draft.itemLines.size(), 1);
    EXPECT_EQ(s.w.draft.directAmountText, QStringLiteral("500"));
}

TEST_F(WizardStepView, WizardTaxesStepShowsRatesAndTheSupplysFields)
{
    StepsWorld &s = world();
    // The lines come in as 18% then 5%, yet the rows are expected in rising order of rate, so row
    // 1 belongs to the 1000 line. Its tax is 180.00, split into 90.00 and 90.00 within the state,
    // for a total of 1,180.00.
    s.w.draft.itemLines = {s.w.line("s-blue", "1", "1000"), s.w.line("s-service", "1", "100")};
    s.taxes.refresh();
    load("WizardTaxesBody", &s.taxes);
    EXPECT_EQ(texts(QStringLiteral("gstRate")), (QStringList{QStringLiteral("5%"), QStringLiteral("18%")}));
    QQuickItem *row18 = h.item(QStringLiteral("gstRow1"));
    EXPECT_EQ(text(QStringLiteral("gstCgst"), row18), QStringLiteral("90.00"));
    EXPECT_EQ(text(QStringLiteral("gstSgst"), row18), QStringLiteral("90.00"));
    EXPECT_EQ(text(QStringLiteral("gstIgst"), row18), QStringLiteral("—"));
    EXPECT_EQ(text(QStringLiteral("gstLineTotal"), row18), QStringLiteral("1,180.00"));
    EXPECT_EQ(text(QStringLiteral("pickerValue"), h.item(QStringLiteral("igstField"))),
              QStringLiteral("Not applicable — intra-state"));

    // Only the place of supply changes. The same 180.00 moves from the two halves to IGST, and the
    // fields that were open now say they don't apply.
    s.w.draft.placeOfSupply = QStringLiteral("Gujarat");
    s.taxes.refresh();
    h.settle();
    EXPECT_EQ(text(QStringLiteral("supplyTitle")), QStringLiteral("Inter-state supply — IGST applies"));
    EXPECT_EQ(text(QStringLiteral("pickerValue"), h.item(QStringLiteral("cgstField"))),
              QStringLiteral("Not applicable — inter-state"));
    EXPECT_EQ(text(QStringLiteral("pickerValue"), h.item(QStringLiteral("sgstField"))),
              QStringLiteral("Not applicable — inter-state"));
    EXPECT_EQ(text(QStringLiteral("pickerValue"), h.item(QStringLiteral("igstField"))),
              QStringLiteral("IGST"));
    EXPECT_EQ(text(QStringLiteral("gstIgst"), h.item(QStringLiteral("gstRow1"))), QStringLiteral("180.00"));
}

TEST_F(WizardStepView, WizardTaxesStepChargeEffectOnASale)
{
    // On a sale a charge that adds to the invoice is a credit; the purchase case below is its
    // mirror, with a debit adding.
    newChargeReads("Sales", "Adds to invoice (Cr)", "Reduces invoice (Dr)");
}

TEST_F(WizardStepView, WizardTaxesStepChargeEffectOnAPurchase)
{
    newChargeReads("Purchase", "Adds to invoice (Dr)", "Reduces invoice (Cr)");
}

TEST_F(WizardStepView, WizardTaxesStepRoundOff)
{
    StepsWorld &s = world();
    s.w.draft.itemLines = {s.w.line("s-blue", "1", "1000.34")};
    s.taxes.refresh();
    load("WizardTaxesBody", &s.taxes);
    // The tax on 1000.34 at 18% is 90.03 twice, so the total is 1,180.40. Rounding to 1,180 takes
    // off 0.40, and the brackets mark it as negative. With the box cleared a dash stands in place
    // of an amount.
    EXPECT_EQ(text(QStringLiteral("roundOffAmount")), QStringLiteral("(0.40)"));
    clickItem(h, QStringLiteral("checkBox"));
    EXPECT_FALSE(s.w.draft.roundOff);
    EXPECT_EQ(text(QStringLiteral("roundOffAmount")), QStringLiteral("—"));
}

TEST_F(WizardStepView, WizardLedgerLinesStepRemoveAndPickerTitles)
{
    StepsWorld &s = world("Journal");
    load("WizardLedgerLinesBody", &s.lines);
    EXPECT_EQ(h.items(QStringLiteral("entryCard0")).size(), 1);
    EXPECT_EQ(texts(QStringLiteral("entryBadge")),
              (QStringList{QStringLiteral("DEBIT"), QStringLiteral("CREDIT")}));
    // A journal opens with one debit and one credit, and while there are just two entries none can
    // be removed. A third makes all three removable, and going back to two hides the buttons
    // again.
    EXPECT_FALSE(showsItem(h, QStringLiteral("entryRemove")));
    clickItem(h, QStringLiteral("addCreditLine"));
    int removes = 0;
    // The buttons are looked up whether shown or not, so the visible ones are counted instead of
    // taking the size of the list.
    for (QQuickItem *i : h.items(QStringLiteral("entryRemove")))
        removes += i->isVisible();
    EXPECT_EQ(removes, 3);
    clickItem(h, QStringLiteral("entryRemove"));
    EXPECT_EQ(s.w.draft.entries.size(), 2);
    EXPECT_FALSE(showsItem(h, QStringLiteral("entryRemove")));

    const QVariantMap debit = s.lines.ledgerChoices(0);
    EXPECT_EQ(debit.value(QStringLiteral("title")).toString(), QStringLiteral("Debit ledger"));
    // The picker's title is worked out from the entry's current side at the time of the call, so
    // the same index gives "Credit ledger" once flipped.
    s.lines.flip(0);
    EXPECT_EQ(s.lines.ledgerChoices(0).value(QStringLiteral("title")).toString(),
              QStringLiteral("Credit ledger"));
}

TEST_F(WizardStepView, WizardLedgerLinesStepBillWiseLedgerFillsTheReference)
{
    StepsWorld &s = world("Journal");
    // The bill reference comes from this id: the eight characters before the dash, in capitals. It
    // has to be set before the ledger is picked, since picking is what fills the reference.
    s.w.draft.remoteId = QStringLiteral("9f8e7d6c-aaaa");
    load("WizardLedgerLinesBody", &s.lines);
    const QStringList labels = s.lines.ledgerChoices(0).value(QStringLiteral("labels")).toStringList();
    // Looked up by label because `pickLedger` takes an index into this list. A missing name gives
    // -1, and the assert stops the test before that is used as an index.
    const int tamarind = labels.indexOf(QStringLiteral("Tamarind Stores"));
    ASSERT_GE(tamarind, 0) << labels.join(", ").toStdString();
    s.lines.pickLedger(0, tamarind);
    h.settle();
    EXPECT_TRUE(showsItem(h, QStringLiteral("entryBillType")));
    EXPECT_EQ(text(QStringLiteral("entryBillName")), QStringLiteral("9F8E7D6C"));
    EXPECT_EQ(s.w.draft.entries[0].billName, QStringLiteral("9F8E7D6C"));
}

TEST_F(WizardStepView, WizardLedgerLinesStepLedgerIsTwiceEveryOtherField)
{
    StepsWorld &s = world("Journal");
    QQuickItem *root = load("WizardLedgerLinesBody", &s.lines);
    const QStringList labels = s.lines.ledgerChoices(0).value(QStringLiteral("labels")).toStringList();
    const int tamarind = labels.indexOf(QStringLiteral("Tamarind Stores"));
    ASSERT_GE(tamarind, 0);
    s.lines.pickLedger(0, tamarind);
    h.settle();
    // Two widths show that the proportion holds as the card grows. With three other fields the
    // ledger takes two shares of five, and with one other it takes two of three.
    for (const qreal width : {1100.0, 1460.0}) {
        root->setWidth(width);
        h.settle();
        // Line 1 is bill-wise (four fields), line 2 not (two); both fill the card's row.
        const struct
        {
            const char *card;
            QStringList others;
        } cases[] = {{"entryCard0", {"entryAmountField", "entryBillType", "entryBillNameField"}},
                     {"entryCard1", {"entryAmountField"}}};
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QLatin1String(c.card)).arg(width).toStdString());
            QQuickItem *card = h.item(QString::fromLatin1(c.card));
            ASSERT_NE(card, nullptr);
            const QList<QQuickItem *> ledger = h.items(QStringLiteral("entryLedger"), card);
            ASSERT_EQ(ledger.size(), 1);
            // Mapped into the card's coordinates, because the fields may sit in different parents
            // and their own x and y would not be comparable.
            const QRectF l = ledger.first()->mapRectToItem(card, ledger.first()->boundingRect());
            qreal right = l.right();
            for (const QString &name : c.others) {
                const QList<QQuickItem *> found = h.items(name, card);
                ASSERT_EQ(found.size(), 1) << name.toStdString();
                ASSERT_TRUE(found.first()->isVisible()) << name.toStdString();
                const QRectF f = found.first()->mapRectToItem(card, found.first()->boundingRect());
                EXPECT_NEAR(l.width(), 2 * f.width(), 0.5) << name.toStdString();
                EXPECT_NEAR(f.top(), l.top(), 0.5) << name.toStdString();
                right = std::max(right, f.right());
            }
            // Whole-pixel shares leave at most a pixel a field short of the right margin.
            EXPECT_GE(card->width() - right, l.left() - 0.5);
            EXPECT_LE(card->width() - right, l.left() + c.others.size() + 1);
        }
    }
}

TEST_F(WizardStepView, WizardTablesKeepTheirRowsInsideTheRoundedBorder)
{
    StepsWorld &s = world();
    s.w.draft.itemLines = {s.w.line("s-blue", "2", "100")};
    // Refreshes every part, as the cases below use both the items and the taxes views over the
    // same single line.
    s.refresh();
    const struct
    {
        const char *body;
        QObject *part;
        const char *table;
        QStringList rows; // header first, last row last
    } cases[] = {
        {"WizardItemsBody", &s.items, "itemsTable", {"itemsHeader", "itemRow0", "addItemRow", "itemsFoot"}},
        {"WizardTaxesBody", &s.taxes, "gstTable", {"gstHeader", "gstRow0", "gstFoot"}},
        {"WizardTaxesBody", &s.taxes, "chargeTable", {"chargeHeader", "addChargeRow"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        load(c.body, c.part);
        QQuickItem *table = h.item(QString::fromLatin1(c.table));
        ASSERT_NE(table, nullptr);
        // One pixel in from each edge, which leaves the border out. `below` starts at the top of
        // this area and then follows the bottom of the row last checked.
        const QRectF inside = table->boundingRect().adjusted(1, 1, -1, -1);
        qreal below = inside.top();
        for (const QString &name : c.rows) {
            const QList<QQuickItem *> found = h.items(name, table);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            const QRectF r = found.first()->mapRectToItem(table, found.first()->boundingRect());
            EXPECT_TRUE(inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r))
                << name.toStdString() << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                << r.height() << " in " << table->width() << "x" << table->height();
            // Rows must come in the listed order without overlapping, give or take half a pixel,
            // so the order of names in `cases` matters. After the loop `below` is the last row's
            // bottom, which must meet the inner edge.
            EXPECT_GE(r.top(), below - 0.5) << name.toStdString();
            below = r.bottom();
        }
        // The header is a row of its own height, its labels clear of the border.
        QQuickItem *header = h.items(c.rows.first(), table).first();
        EXPECT_GE(header->height(), 30) << c.rows.first().toStdString();
        EXPECT_NEAR(below, inside.bottom(), 0.5);
    }
}

TEST_F(WizardStepView, WizardReviewStepLoadsWithItsChecks)
{
    StepsWorld &s = world();
    s.w.draft.itemLines = {s.w.line("s-blue", "1", "100")};
    s.review.refresh();
    load("WizardReviewBody", &s.review);
    // One edit link for each of five steps, with the first pointing at step 1. The review part is
    // refreshed before the load because the line was written straight into the draft.
    EXPECT_EQ(h.items(QStringLiteral("summaryLink")).size(), 5);
    EXPECT_EQ(text(QStringLiteral("summaryLink")), QStringLiteral("Edit step 1"));
    EXPECT_TRUE(showsItem(h, QStringLiteral("check0")));
}

} // namespace

} // namespace zuvo::test::wizard
