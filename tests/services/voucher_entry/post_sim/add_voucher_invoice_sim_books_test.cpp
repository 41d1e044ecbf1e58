// The desktop voucher form's invoices over the simulator company, entered through the form's state as
// a user would and posted into the simulator started with a round-off ledger: an intra-state sale
// of two items with freight in the GST base and round-off, the same to a debtor of another state,
// an amount-only sale, a purchase with a discount, and a sale filled from a sentence after its review.

#include "screens/vouchers/add_voucher_screen_state.h"
#include "services/voucher_entry/voucher_totals.h"
#include "support/snack_recorder.h"
#include "support/voucher_sim_posts.h"
#include "support/wait_until.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test::add_voucher_invoice_sim {

using namespace zuvo::voucher_entry;
using Form = zuvo::AddVoucherScreenState;

namespace {

// Enters whole invoices through the form state and checks the simulator's booking in paise. A test
// picks type, party, items and charges with the helpers, then computes the expected total from the
// draft with VoucherTotals, and postAndFetch posts and returns the voucher booked under the
// draft's remote id. Whatever is expected from the form, such as totals and tax ledger names, must
// be read before postAndFetch, because a successful post resets the form. Each booking is also
// checked to sum to zero over its ledger and item lines.
class AddVoucherInvoiceSimBooks : public RoundOffSimBooksTest
{
protected:
    void SetUp() override
    {
        RoundOffSimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Form::setPortsForTest(std::nullopt); // the real loader and poster
        form = std::make_unique<Form>();
        ASSERT_TRUE(waitUntil([&] { return !form->loading(); }, std::chrono::seconds(60)));
        ASSERT_FALSE(form->hasError()) << form->error().toStdString();
    }

    void selectType(const QString &name)
    {
        for (int i = 0; i < form->types()->voucherTypes()->rowCount(); ++i)
            if (form->types()->voucherTypes()->at(i)->name == name)
                return form->types()->selectVoucherType(i);
        ADD_FAILURE() << "no voucher type " << name.toStdString();
    }
    // The invoice party sheet's ledgers under the group, bill-wise first.
    QList<LedgerRow> parties(const QString &group)
    {
        form->ledgerSheet()->openLedgerSheet(QStringLiteral("party"));
        // Only ledgers directly under the group are kept; one in a subgroup has that subgroup as
        // its parent.
        QList<LedgerRow> out;
        for (int i = 0; i < form->ledgerSheet()->sheetMatches()->rowCount(); ++i)
            if (form->ledgerSheet()->sheetMatches()->at(i)->parent == group)
                out << *form->ledgerSheet()->sheetMatches()->at(i);
        return out;
    }
    // Finds the row again by guid after reopening the sheet, since a row number is good only for
    // the matches currently shown.
    void pickParty(const LedgerRow &party)
    {
        form->ledgerSheet()->openLedgerSheet(QStringLiteral("party"));
        for (int i = 0; i < form->ledgerSheet()->sheetMatches()->rowCount(); ++i)
            if (form->ledgerSheet()->sheetMatches()->at(i)->ledgerGuid == party.ledgerGuid)
                return form->ledgerSheet()->pickSheetLedger(i);
        ADD_FAILURE() << "no party " << party.name.toStdString();
    }
    // The index counts in the list for an empty search and is not checked here, so the company
    // needs more stock items than the highest index used, which is 2.
    QString stockName(int index)
    {
        form->items()->suggestStockItems(QString());
        return form->items()->stockSuggestions()->at(index)->name;
    }
    void itemLine(int line, const QString &item, const QString &quantity, const QString &rate)
    {
        if (line >= form->draft().itemLines.size())
            form->items()->addItemLine();
        form->items()->suggestStockItems(item);
        ASSERT_GT(form->items()->stockSuggestions()->rowCount(), 0) << item.toStdString();
        // Takes the first suggestion for the text, so the item's name has to be specific enough to
        // come first.
        form->items()->chooseStockItem(line, 0);
        form->items()->setItemGodown(
            line, int(form->items()->godownNames().indexOf(QStringLiteral("Main Location"))));
        form->items()->setItemQuantity(line, quantity);
        form->items()->setItemRate(line, rate);
    }
    void charge(bool isDebit, const QString &ledger, const QString &amount)
    {
        form->charges()->addCharge(isDebit);
        // The new charge is the last in the draft: with one charge already there, the size becomes
        // 2 and the row is 1.
        const int row = int(form->draft().chargeLines.size()) - 1;
        form->gst()->suggestSlotLedgers(QStringLiteral("charge"), ledger);
        ASSERT_GT(form->gst()->slotSuggestions()->rowCount(), 0) << ledger.toStdString();
        form->gst()->chooseSlotLedger(QStringLiteral("charge"), row, 0);
        form->charges()->setChargeAmount(row, amount);
    }
    // Returns the voucher booked under the id the draft had before posting. The checks are EXPECTs
    // because gtest's ASSERT macros return without a value and so cannot be used in a function
    // that returns Json.
    Json postAndFetch()
    {
        const QString id = form->remoteId();
        form->result()->post();
        EXPECT_TRUE(waitUntil([&] { return !form->result()->posting(); }, std::chrono::seconds(90)));
        EXPECT_FALSE(form->result()->hasRejection()) << form->result()->rejectionMessage().toStdString();
        EXPECT_NE(form->remoteId(), id) << "the form was not reset";
        // The list may hold vouchers from other posts, so the one wanted is picked by its remote
        // id.
        const Json all = world().simControl("GET", "/_sim/imports");
        for (const Json &v : all["imports"])
            if (v["remote_id"] == id.toStdString())
                return v;
        ADD_FAILURE() << "the simulator holds no voucher " << id.toStdString();
        // An empty object lets the caller stop with ASSERT_FALSE(booked.empty()) before it reads
        // any lines.
        return Json::object();
    }
    static QStringList ledgerNames(const Json &voucher)
    {
        QStringList out;
        for (const Json &l : voucher["ledger_lines"])
            out << QString::fromStdString(l["ledger"].get<std::string>());
        return out;
    }
    // Adds the signed amounts in whole paise, so a balanced voucher gives exactly 0 with no
    // rounding tolerance. Item lines are included because in an item invoice they carry the value
    // of the goods, and the ledger lines alone would not balance.
    static qint64 balance(const Json &voucher)
    {
        qint64 sum = 0;
        for (const Json &l : voucher["ledger_lines"])
            sum += simPaise(l["amount"]);
        for (const Json &s : voucher["inventory_lines"])
            sum += simPaise(s["amount"]);
        return sum;
    }
    // Gives the first line booked on the ledger. A ledger that is not in the voucher gives 0,
    // which then fails the caller's comparison with a non-zero amount.
    static qint64 lineOf(const Json &voucher, const QString &ledger)
    {
        for (const Json &l : voucher["ledger_lines"])
            if (l["ledger"] == ledger.toStdString())
                return simPaise(l["amount"]);
        return 0;
    }
    LedgerRow debtorIn(bool companyState)
    {
        const QString state = companyStateName();
        for (const LedgerRow &l : parties(QStringLiteral("Sundry Debtors"))) {
            const QString own = l.mailingState.value_or(QString()).trimmed();
            // A debtor without a state is skipped; it would differ from the company's state and so
            // be taken for one outside it.
            if (own.isEmpty())
                continue;
            // Case and outer spaces do not matter, so "karnataka " counts as "Karnataka". With
            // companyState false the same test picks the first debtor whose state differs.
            if ((own.compare(state, Qt::CaseInsensitive) == 0) == companyState)
                return l;
        }
        ADD_FAILURE() << "no debtor " << (companyState ? "within" : "outside") << " the company's state";
        return {};
    }
    QString companyStateName() const { return form->draft().companyState.value_or(QString()).trimmed(); }

    std::unique_ptr<Form> form;
};

TEST_F(AddVoucherInvoiceSimBooks, SalesWithinAndBetweenStatesArePostedWithTheirTaxAndRoundOff)
{
    // Both sales go through one form, so the second also shows that the reset after the first post
    // leaves it ready for another invoice.
    for (const bool within : {true, false}) {
        SCOPED_TRACE(within ? "within the state" : "to another state");
        selectType(QStringLiteral("Sales"));
        ASSERT_TRUE(form->inventoryMode());
        const LedgerRow debtor = debtorIn(within);
        pickParty(debtor);
        EXPECT_EQ(form->isIntraState(), within);
        // Both names are fetched before any line is filled, because itemLine runs its own search
        // and replaces the suggestions.
        const QString first = stockName(0), second = stockName(1);
        // The lines come to 3 x 101.37 = 304.11 and 1.5 x 249.99 = 374.985; with the freight of
        // 75.25 the base for GST is about 754.35.
        itemLine(0, first, QStringLiteral("3"), QStringLiteral("101.37"));
        itemLine(1, second, QStringLiteral("1.5"), QStringLiteral("249.99"));
        charge(false, QStringLiteral("Freight Inward"), QStringLiteral("75.25"));
        // Nothing in the test sets this flag: the form itself has to put the freight into the
        // taxable base once its ledger is chosen.
        ASSERT_TRUE(form->draft().chargeLines[0].includeInTaxable);
        ASSERT_TRUE(form->gst()->roundOff());
        const VoucherTotals t(form->draft(), VoucherEntryPolicy::desktopForm());
        // The limit lies just under half a paisa, so floating-point noise does not pass for a
        // difference while a single paisa does. Without a difference the check for the "Round Off"
        // line below would have nothing to find.
        ASSERT_GT(std::fabs(t.roundOffDelta()), 0.004) << "the sale must need a round-off line";
        const QString cgst = form->gst()->cgstLedgerName(), sgst = form->gst()->sgstLedgerName(),
                      igst = form->gst()->igstLedgerName();
        // Rounded, not cut off: in doubles 4.35 * 100 is slightly below 435 and a plain cast would
        // give 434.
        const qint64 gross = std::llround(t.roundedTotal() * 100);

        const Json booked = postAndFetch();
        ASSERT_FALSE(booked.empty());
        ASSERT_EQ(booked["inventory_lines"].size(), 2u) << booked.dump();
        EXPECT_EQ(booked["inventory_lines"][0]["item"], first.toStdString());
        EXPECT_EQ(booked["inventory_lines"][1]["item"], second.toStdString());
        const QStringList names = ledgerNames(booked);
        if (within) {
            EXPECT_TRUE(names.contains(cgst) && names.contains(sgst)) << booked.dump();
            // GST within a state is split into CGST and SGST, and between states it is IGST alone,
            // so a ledger of the other kind is as wrong as a missing one.
            EXPECT_FALSE(names.contains(igst)) << booked.dump();
        } else {
            EXPECT_TRUE(names.contains(igst)) << booked.dump();
            EXPECT_FALSE(names.contains(cgst) || names.contains(sgst)) << booked.dump();
        }
        EXPECT_TRUE(names.contains("Round Off")) << booked.dump();
        EXPECT_TRUE(names.contains("Freight Inward")) << booked.dump();
        // The debtor's side has the opposite sign to the sales side, so only the size is compared
        // with the invoice total.
        EXPECT_EQ(std::llabs(lineOf(booked, debtor.name)), gross) << booked.dump();
        EXPECT_EQ(balance(booked), 0) << booked.dump();
    }
}

TEST_F(AddVoucherInvoiceSimBooks, AnAmountOnlySaleGoesThroughTheAccountingView)
{
    selectType(QStringLiteral("Sales"));
    pickParty(debtorIn(true));
    // The sale's value is typed as one amount and no stock item is chosen, so the booking must
    // have no inventory lines.
    form->items()->setDirectAmount(QStringLiteral("1234.56"));
    form->items()->setDirectGstChoice(int(form->items()->directGstChoices().indexOf(QStringLiteral("18%"))));
    const QString id = form->remoteId();
    const Json before = world().simControl("GET", "/_sim/requests");
    // Remembers the last request logged before the post, or 0 for an empty log, so that the later
    // query with "since" leaves out the earlier traffic.
    const int64_t since = before["requests"].empty() ? 0 : before["requests"].back()["seq"].get<int64_t>();
    const Json booked = postAndFetch();
    ASSERT_FALSE(booked.empty());
    EXPECT_TRUE(booked["inventory_lines"].empty()) << booked.dump();
    // 1234.56 is 123456 paise before tax. It is compared with its sign: the sales ledger, a
    // credit, is positive in the simulator's data.
    EXPECT_EQ(lineOf(booked, form->invoice()->accountLedgerName()), 123456) << booked.dump();
    EXPECT_EQ(balance(booked), 0) << booked.dump();
    bool accountingView = false;
    const Json after = world().simControl("GET", "/_sim/requests?since=" + std::to_string(since));
    for (const Json &r : after["requests"]) {
        const std::string body = r["body"].get<std::string>();
        // Only requests naming this voucher count, and one of them with the accounting view is
        // enough, since other requests may mention the id as well.
        if (body.find(id.toStdString()) != std::string::npos)
            accountingView |= body.find("Accounting Voucher View") != std::string::npos;
    }
    EXPECT_TRUE(accountingView);
}

TEST_F(AddVoucherInvoiceSimBooks, APurchaseWithADiscountLineIsPostedLessTheDiscount)
{
    SnackRecorder snacks;
    selectType(QStringLiteral("Purchase"));
    ASSERT_TRUE(form->inventoryMode());
    const QList<LedgerRow> creditors = parties(QStringLiteral("Sundry Creditors"));
    ASSERT_FALSE(creditors.isEmpty());
    pickParty(creditors.first());
    // The sales ledger the load chose stays until the purchase ledger is picked.
    form->ledgerSheet()->openLedgerSheet(QStringLiteral("account"));
    ASSERT_GT(form->ledgerSheet()->sheetMatches()->rowCount(), 0);
    form->ledgerSheet()->pickSheetLedger(0);
    // The sheet's first row was picked blindly, so this confirms that it is the purchase ledger
    // before anything is posted to it.
    ASSERT_EQ(form->invoice()->accountLedgerName(), "Purchase Account");
    // 4 x 180.55 makes 722.20 before tax and the discount of 40.
    itemLine(0, stockName(2), QStringLiteral("4"), QStringLiteral("180.55"));
    charge(false, QStringLiteral("Discount Received"), QStringLiteral("40"));
    // On a purchase a Cr line is a deduction, subtracted from the bill.
    const VoucherTotals t(form->draft(), VoucherEntryPolicy::desktopForm());
    EXPECT_NEAR(t.reverseCharges(), 40, 0.001);
    // The creditor is owed the rounded total with the discount already taken off; it is worked out
    // now because the post clears the draft.
    const qint64 total = std::llround(t.roundedTotal() * 100);
    const Json booked = postAndFetch();
    // This check prints the form's messages, which tell why a post failed; the ASSERT after it
    // ends the test.
    EXPECT_FALSE(booked.empty()) << snacks.shown.join(" | ").toStdString();
    ASSERT_FALSE(booked.empty());
    EXPECT_TRUE(ledgerNames(booked).contains("Discount Received")) << booked.dump();
    EXPECT_EQ(std::llabs(lineOf(booked, "Discount Received")), 4000) << booked.dump();
    EXPECT_EQ(std::llabs(lineOf(booked, creditors.first().name)), total) << booked.dump();
    EXPECT_EQ(balance(booked), 0) << booked.dump();
}

TEST_F(AddVoucherInvoiceSimBooks, ASentenceFillsTheItemLineAfterTheReview)
{
    SnackRecorder snacks;
    const LedgerRow debtor = debtorIn(true);
    // No voucher type is selected first: the review has to recognise an invoice from the sentence
    // alone.
    form->prompt()->setPrompt("sold 10 kg Toor Dal to " + debtor.name + " at 128");
    form->prompt()->runPromptFill();
    VoucherPromptReview *review = form->prompt()->review();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->invoice());
    // The sentence gives only a name, so the guid shows that it was matched to this very ledger.
    EXPECT_EQ(review->parties()->selected(), debtor.ledgerGuid);
    ASSERT_FALSE(review->stockItems()->selected().isEmpty());
    // "kg" and "at" are no quantity or rate words of the sentence reader: the user types them.
    if (review->quantityText() != "10")
        review->setQuantityText(QStringLiteral("10"));
    if (review->rateText() != "128")
        review->setRateText(QStringLiteral("128"));
    // The amount follows from quantity and rate, 10 x 128, whether they were read from the
    // sentence or typed in the review.
    EXPECT_EQ(review->amountText(), "1280");
    // Accepting the review is what fills the draft, so the item line and party are checked only
    // after it.
    form->prompt()->finishReview(true);
    EXPECT_TRUE(snacks.saw(QStringLiteral("success: Voucher draft filled from prompt.")));
    const ItemLine &line = form->draft().itemLines.first();
    EXPECT_EQ(line.stockItemName, "Toor Dal");
    EXPECT_EQ(line.quantity() * line.rate(), 1280);
    EXPECT_EQ(form->draft().partyLedger->name, debtor.name);
    // Several godowns and none named: the status asks for one.
    EXPECT_TRUE(form->prompt()->promptStatus().endsWith("pick godown"))
        << form->prompt()->promptStatus().toStdString();
    // The sentence named no godown, so the line gets one by hand before the post.
    form->items()->setItemGodown(0,
                                 int(form->items()->godownNames().indexOf(QStringLiteral("Main Location"))));
    const Json booked = postAndFetch();
    ASSERT_EQ(booked["inventory_lines"].size(), 1u) << booked.dump();
    EXPECT_EQ(booked["inventory_lines"][0]["item"], "Toor Dal");
    // The item line is booked without tax: 1280.00 is 128000 paise, while the tax goes to ledger
    // lines that balance() adds in.
    EXPECT_EQ(std::llabs(simPaise(booked["inventory_lines"][0]["amount"])), 128000);
    EXPECT_EQ(balance(booked), 0) << booked.dump();
}

} // namespace

} // namespace zuvo::test::add_voucher_invoice_sim
