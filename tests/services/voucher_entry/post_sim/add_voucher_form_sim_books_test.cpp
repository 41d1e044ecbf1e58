// The desktop voucher form's state over the simulator company: its masters come through the
// backend stand-in, a payment and a receipt of a bill-wise debtor with its bill are entered as a
// user would and posted into the simulator, and a Tally that is down keeps the whole draft.

#include "screens/vouchers/add_voucher_screen_state.h"
#include "support/snack_recorder.h"
#include "support/voucher_sim_posts.h"
#include "support/wait_until.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test::add_voucher_sim {

using namespace zuvo::voucher_entry;
using Form = zuvo::AddVoucherScreenState;

namespace {

// Enters vouchers by calling the form state's own parts, the way the screen's controls would, and
// compares what the simulator booked with what was typed. Each test gets a fresh form with the
// masters loaded; selectType, pick and the amount setters fill its draft, and postAndWait sends
// it. The remote id links the two sides: it is read before posting, since a successful post gives
// the form a new one, and then used to look up the import. A failed post must leave both the id
// and the draft as they were.
class AddVoucherFormSimBooks : public RoundOffSimBooksTest
{
protected:
    void SetUp() override
    {
        RoundOffSimBooksTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before a form is built on a simulator that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        Form::setPortsForTest(std::nullopt); // the real loader and poster
        form = std::make_unique<Form>();
        // The load finishes through the event loop, so hasError() says something only once
        // loading() has turned false.
        ASSERT_TRUE(waitUntil([&] { return !form->loading(); }, std::chrono::seconds(60)));
        ASSERT_FALSE(form->hasError()) << form->error().toStdString();
    }

    void selectType(const QString &primary)
    {
        for (int i = 0; i < form->types()->voucherTypes()->rowCount(); ++i) {
            const VoucherTypeRow *t = form->types()->voucherTypes()->at(i);
            // Both must match: a company's own type with the primary type Payment but another name
            // is passed over.
            if (t->primaryType == primary && t->name == primary)
                return form->types()->selectVoucherType(i);
        }
        ADD_FAILURE() << "no voucher type " << primary.toStdString();
    }
    // Picks the ledger among the line's suggestions, as typing its name and choosing it does.
    void pick(int line, const QString &name)
    {
        // The index given to chooseEntryLedger is a row of the current suggestions, so they are
        // filled for this line first. The name must match in full; a longer name containing the
        // text is not taken.
        form->lines()->suggestLedgers(line, name);
        for (int i = 0; i < form->lines()->suggestions()->rowCount(); ++i)
            if (form->lines()->suggestions()->at(i)->name == name)
                return form->lines()->chooseEntryLedger(line, i);
        ADD_FAILURE() << name.toStdString() << " is not offered on line " << line;
    }
    QString billWiseDebtor() const
    {
        for (const LedgerRow &l : ledgers())
            if (l.parent == QLatin1String("Sundry Debtors") && l.billWise)
                return l.name;
        ADD_FAILURE() << "no bill-wise debtor";
        return {};
    }
    // What the receipt's credit line is offered.
    QList<LedgerRow> ledgers() const
    {
        // The rows are copied out because the next suggestLedgers call, such as the one in pick,
        // refills the list they come from.
        QList<LedgerRow> out;
        form->lines()->suggestLedgers(1, QString());
        for (int i = 0; i < form->lines()->suggestions()->rowCount(); ++i)
            out << *form->lines()->suggestions()->at(i);
        return out;
    }
    void postAndWait()
    {
        form->result()->post();
        ASSERT_TRUE(waitUntil([&] { return !form->result()->posting(); }, std::chrono::seconds(90)));
    }
    // "ledger amount" per booked line, amounts unsigned to the paisa.
    static QStringList bookedLines(const Json &voucher)
    {
        QStringList out;
        for (const Json &l : voucher["ledger_lines"]) {
            // The simulator's JSON may hold an amount as text or as a number. Both end up with two
            // decimals, so "-2500.5" and 2500.5 each read 2500.50; the side, debit or credit, is
            // not compared.
            const double amount = l["amount"].is_string()
                                      ? QString::fromStdString(l["amount"].get<std::string>()).toDouble()
                                      : l["amount"].get<double>();
            out << QString::fromStdString(l["ledger"].get<std::string>()) + u' ' +
                       QString::number(std::abs(amount), 'f', 2);
        }
        // Sorting makes the comparison independent of the booking order, so the expected list has
        // to be sorted too.
        out.sort();
        return out;
    }

    std::unique_ptr<Form> form;
};

TEST_F(AddVoucherFormSimBooks, APaymentAndABillWiseReceiptArePostedAsEntered)
{
    SnackRecorder snacks;
    selectType(QStringLiteral("Payment"));
    pick(0, QStringLiteral("Rent"));
    form->lines()->setEntryAmount(0, QStringLiteral("1500"));
    pick(1, QStringLiteral("Cash"));
    form->lines()->setEntryAmount(1, QStringLiteral("1500"));
    const QString paymentId = form->remoteId();
    postAndWait();
    ASSERT_FALSE(form->result()->hasRejection()) << form->result()->rejectionMessage().toStdString();
    // Success resets the form for the next voucher: a new id and empty entries, but the chosen
    // voucher type stays.
    EXPECT_NE(form->remoteId(), paymentId);
    EXPECT_EQ(form->types()->selectedTypeText(), "Payment");
    EXPECT_TRUE(form->draft().entries[0].ledgerGuid.isEmpty());

    selectType(QStringLiteral("Receipt"));
    pick(0, QStringLiteral("HDFC Bank"));
    form->lines()->setEntryAmount(0, QStringLiteral("2500.50"));
    const QString debtor = billWiseDebtor();
    pick(1, debtor);
    form->lines()->setEntryAmount(1, QStringLiteral("2500.50"));
    form->billDialog()->openBills(1);
    form->billDialog()->addBill();
    form->billDialog()->setBillName(0, QStringLiteral("RCPT-FORM-1"));
    form->billDialog()->billsDone();
    const QString receiptId = form->remoteId();
    postAndWait();
    ASSERT_FALSE(form->result()->hasRejection()) << form->result()->rejectionMessage().toStdString();
    EXPECT_NE(form->remoteId(), receiptId);
    EXPECT_EQ(form->types()->selectedTypeText(), "Receipt");

    const Json payment = simImportsOf(world(), paymentId);
    // Exactly one import per remote id: a voucher sent twice would show up as two.
    ASSERT_EQ(payment.size(), 1u);
    EXPECT_EQ(bookedLines(payment[0]), (QStringList{"Cash 1500.00", "Rent 1500.00"}));
    const Json receipt = simImportsOf(world(), receiptId);
    ASSERT_EQ(receipt.size(), 1u);
    // The debtor's name comes from the simulator's data, so its place relative to "HDFC Bank" is
    // unknown until the list is sorted.
    QStringList expected{debtor + " 2500.50", "HDFC Bank 2500.50"};
    expected.sort();
    EXPECT_EQ(bookedLines(receipt[0]), expected);
    bool billed = false;
    for (const Json &l : receipt[0]["ledger_lines"])
        for (const Json &b : l["bills"])
            billed |= b["name"] == "RCPT-FORM-1";
    EXPECT_TRUE(billed) << receipt[0].dump();
    EXPECT_EQ(snacks.shown.filter(QStringLiteral("success: Posted to Tally")).size(), 2)
        << snacks.shown.join('\n').toStdString();
}

TEST_F(AddVoucherFormSimBooks, ATallyThatIsDownKeepsTheDraftAndShowsTheRequest)
{
    SnackRecorder snacks;
    selectType(QStringLiteral("Payment"));
    pick(0, QStringLiteral("Rent"));
    form->lines()->setEntryAmount(0, QStringLiteral("321"));
    pick(1, QStringLiteral("Cash"));
    form->lines()->setEntryAmount(1, QStringLiteral("321"));
    form->setNarration(QStringLiteral("kept through a failure"));
    const QString id = form->remoteId();
    // The fault is the simulator's, through its own control endpoint.
    world().simControl("POST", "/_sim/faults",
                       Json{{"faults", Json::array({Json{{"kind", "down"}, {"match", "Import"}}})}});
    postAndWait();
    // Lifted before the first ASSERT, which would otherwise leave the test early with the
    // simulator still down for whatever runs next.
    world().simControl("DELETE", "/_sim/faults");
    ASSERT_TRUE(form->result()->hasRejection());
    EXPECT_TRUE(form->result()->rejectionMessage().startsWith(QStringLiteral("Network error: ")))
        << form->result()->rejectionMessage().toStdString();
    // The id has to survive the failure, so that another try sends the same voucher and not a
    // second one.
    EXPECT_EQ(form->remoteId(), id);
    EXPECT_EQ(form->narration(), "kept through a failure");
    EXPECT_EQ(form->draft().entries[0].amountText, "321");
    EXPECT_EQ(form->draft().entries[1].ledgerName, "Cash");
    EXPECT_TRUE(form->result()->requestText().contains(id));
    form->result()->copyText(form->result()->requestText());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), form->result()->requestText());
    EXPECT_TRUE(snacks.saw(QStringLiteral("plain: Copied to clipboard")));
    // Asked once the simulator answers again: the failed post left nothing booked under this id.
    EXPECT_TRUE(simImportsOf(world(), id).empty());
}

} // namespace

} // namespace zuvo::test::add_voucher_sim
