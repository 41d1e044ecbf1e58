// The phone voucher form on the real services over the simulator company (started with a round-off
// ledger): a receipt from a bill-wise debtor across two bills and a sales invoice of two items with
// freight and round-off, entered through the form's state and queued into the company's cloud
// queue as the owner; the desktop inbox then posts both into the simulator. A viewer is refused, and
// an unreachable queue keeps the voucher for a retry under the same remote id.

#include "screens/vouchers/mobile/mobile_add_voucher_screen_state.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "support/phone_queue_sim_books.h"
#include "support/snack_recorder.h"
#include "support/voucher_sim_posts.h"
#include "support/wait_until.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test::mobile_form_sim {

using namespace zuvo::voucher_entry;
using Form = zuvo::MobileAddVoucherScreenState;

namespace {

// Fills the forms from whatever the synced masters hold: the debtor, the items and the freight
// ledger are found by their properties, not by fixed names. The fill helpers assert inside
// themselves, which ends only the helper, so the tests validate the form afterwards.
class MobileFormQueueSimBooks : public PhoneQueueSimBooksTest
{
protected:
    void SetUp() override
    {
        PhoneQueueSimBooksTest::SetUp();
        Form::setPortsForTest(std::nullopt); // the real storage, backend, account and queue
    }

    std::unique_ptr<Form> openForm()
    {
        auto form = std::make_unique<Form>();
        EXPECT_TRUE(waitUntil([&] { return !form->loading(); }, std::chrono::seconds(60)));
        // Checked apart from the wait, since a load that fails also stops loading.
        EXPECT_TRUE(form->loadError().isEmpty()) << form->loadError().toStdString();
        return form;
    }
    static void chooseType(Form &f, const QString &name)
    {
        const int i = int(f.header()->voucherTypeNames().indexOf(name));
        ASSERT_GE(i, 0) << name.toStdString();
        f.header()->selectVoucherType(i);
    }
    static void pickLedger(Form &f, const QString &slot, const LedgerRow &ledger)
    {
        f.openLedgerSheet(slot);
        // Matched by guid over the unfiltered sheet, so the row picked is the very ledger the
        // caller found in the masters.
        for (int i = 0; i < f.ledgerSheet()->shown()->rowCount(); ++i)
            if (f.ledgerSheet()->at(i)->ledgerGuid == ledger.ledgerGuid)
                return f.pickLedger(i);
        ADD_FAILURE() << "no ledger " << ledger.name.toStdString();
    }
    static LedgerRow ledgerNamed(const Form &f, const QString &name)
    {
        for (const LedgerRow &l : f.masters().ledgers)
            if (l.name == name)
                return l;
        ADD_FAILURE() << "no ledger " << name.toStdString();
        // The failure is already recorded; the empty row only lets the caller finish.
        return {};
    }
    static std::optional<LedgerRow> billWiseDebtor(const Form &f)
    {
        // The parent is compared exactly, so a debtor in a sub-group of Sundry Debtors is passed
        // over.
        for (const LedgerRow &l : f.masters().ledgers)
            if (l.billWise && l.parent == QLatin1String("Sundry Debtors"))
                return l;
        return std::nullopt;
    }

    void fillReceipt(Form &f)
    {
        chooseType(f, "Receipt");
        f.header()->setDate(QDate(2025, 6, 10));
        // The numbers and bill names are built from the remote id, which sets one form's voucher
        // apart from another's in the same company.
        f.header()->setVoucherNo(QStringLiteral("MR-") + f.remoteId().left(6));
        const auto debtor = billWiseDebtor(f);
        ASSERT_TRUE(debtor);
        pickLedger(f, "line:0", ledgerNamed(f, "HDFC Bank"));
        pickLedger(f, "line:1", *debtor);
        f.entries()->setAmount(0, "1500");
        f.entries()->setAmount(1, "1500");
        f.entries()->openBills(1);
        f.entries()->addBill();
        // A new bill takes what is left of the line, so the first must be cut from 1500 to 1000
        // before the second is added; the other way round the second would start empty.
        f.entries()->setBillAmount(0, "1000");
        f.entries()->setBillName(0, "MR-" + f.remoteId().left(4) + "-A");
        f.entries()->addBill(); // the remaining 500
        f.entries()->setBillName(1, "MR-" + f.remoteId().left(4) + "-B");
        f.entries()->billsDone();
    }

    void fillInvoice(Form &f)
    {
        chooseType(f, "Sales");
        f.header()->setDate(QDate(2025, 6, 11));
        f.header()->setVoucherNo(QStringLiteral("MS-") + f.remoteId().left(6));
        const auto debtor = billWiseDebtor(f);
        ASSERT_TRUE(debtor);
        pickLedger(f, "party", *debtor);
        int line = 0;
        for (const StockRow &item : f.masters().stockItems) {
            // An item without a unit would not be sent as an item line, and one without a CGST
            // rate would bring no tax, so both kinds are skipped.
            if (item.unit.isEmpty() || item.cgstRate <= 0)
                continue;
            // The form starts with one item line; the second has to exist before its stock sheet
            // is opened.
            if (line == 1)
                f.invoice()->addItem();
            f.invoice()->openStockSheet(line);
            f.stockSheet()->filter(item.name);
            f.invoice()->pickStock(0);
            // An item with a unit needs a godown, and where the company has several the form
            // chooses none by itself.
            f.invoice()->setGodown(line, 0);
            f.invoice()->setQuantity(line, line == 0 ? "3" : "2");
            // 3 x 101.15 + 2 x 47.35 = 303.45 + 94.70 = 398.15, so the goods do not come to whole
            // rupees.
            f.invoice()->setRate(line, line == 0 ? "101.15" : "47.35");
            if (++line == 2)
                break;
        }
        ASSERT_EQ(line, 2);
        // False puts the freight on the credit side, where it adds to the bill of a sale.
        f.invoice()->addCharge(false);
        for (const LedgerRow &l : f.masters().ledgers)
            if (l.parent == QLatin1String("Indirect Incomes") ||
                l.parent == QLatin1String("Direct Expenses")) {
                pickLedger(f, "charge:0", l);
                break;
            }
        f.invoice()->setChargeAmount(0, "40");
        // The load pre-fills this ledger; without it round-off would start switched off and the
        // invoice would not cover it.
        ASSERT_TRUE(f.draft().roundOffLedger) << "the simulator's round-off ledger";
    }

    bool queueAndWait(Form &f)
    {
        bool queued = false;
        // Connected before submit(), so the signal cannot be missed.
        QObject::connect(&f, &Form::queued, [&] { queued = true; });
        f.submit();
        // The wait also ends when submitting stops, so a refusal returns false at once and does
        // not sit out the thirty seconds.
        return waitUntil([&] { return queued || !f.submitting(); }, std::chrono::seconds(30)) && queued;
    }

    Json queueRow(const QString &remoteId) const
    {
        return PhoneQueueSimBooksTest::queueRow(remoteId, QStringLiteral("status, user_id"));
    }
};

TEST_F(MobileFormQueueSimBooks, AReceiptAndAnInvoiceAreQueuedAndTheDesktopInboxPostsThem)
{
    SnackRecorder snacks;
    auto receipt = openForm();
    fillReceipt(*receipt);
    // The message is streamed only when the assertion fails, and then validate() does hold a
    // sentence to read.
    ASSERT_FALSE(receipt->validate()) << receipt->validate()->toStdString();
    ASSERT_TRUE(queueAndWait(*receipt)) << snacks.shown.join('|').toStdString();
    auto invoice = openForm();
    fillInvoice(*invoice);
    ASSERT_FALSE(invoice->validate()) << invoice->validate()->toStdString();
    ASSERT_TRUE(queueAndWait(*invoice)) << snacks.shown.join('|').toStdString();

    for (const QString &rid : {receipt->remoteId(), invoice->remoteId()}) {
        const Json row = queueRow(rid);
        ASSERT_FALSE(row.is_null()) << rid.toStdString();
        EXPECT_EQ(row["status"], "queued");
        EXPECT_EQ(row["user_id"], m_userId.toStdString());
    }

    // Empties the simulator's record of imports, so what is read below comes from this run of the
    // inbox.
    world().simControl("DELETE", "/_sim/imports");
    const InboxRun run = postAsDesktop();
    ASSERT_TRUE(run.fetched.success) << run.fetched.message.value_or(QString()).toStdString();
    EXPECT_EQ(run.written.posted, 2);
    EXPECT_EQ(run.written.failed, 0);

    // Tally's signs: the lines, stock included, add up to nought.
    expectBookedOnceBalanced(world(), receipt->remoteId(), "the receipt");
    expectBookedOnceBalanced(world(), invoice->remoteId(), "the invoice");
    const Json receiptBooked = simImportsOf(world(), receipt->remoteId());
    // Guards the reading of element 0; that a booking exists at all is left to
    // expectBookedOnceBalanced above.
    if (!receiptBooked.empty()) {
        int bills = 0;
        // Summed over all the lines, so the order in which the ledger lines were booked does not
        // matter: the bills of 1000 and 500 make two.
        for (const Json &l : receiptBooked[0]["ledger_lines"])
            bills += int(l["bills"].size());
        EXPECT_EQ(bills, 2) << receiptBooked[0].dump();
    }
    const Json invoiceBooked = simImportsOf(world(), invoice->remoteId());
    if (!invoiceBooked.empty()) {
        EXPECT_EQ(invoiceBooked[0]["inventory_lines"].size(), 2u) << invoiceBooked[0].dump();
    }
}

TEST_F(MobileFormQueueSimBooks, AViewerIsRefused)
{
    // The role is changed before the form opens, and the receipt is filled in properly, so the
    // role is the one thing left to refuse.
    selectRole(QStringLiteral("viewer"));
    SnackRecorder snacks;
    auto form = openForm();
    fillReceipt(*form);
    form->submit();
    EXPECT_TRUE(waitUntil([&] { return !form->submitting(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(snacks.saw("error: Viewer cannot queue vouchers in this account."))
        << snacks.shown.join('|').toStdString();
    EXPECT_TRUE(queueRow(form->remoteId()).is_null());
}

TEST_F(MobileFormQueueSimBooks, AnUnreachableQueueKeepsTheVoucherAndTheRetryQueuesOneRow)
{
    SnackRecorder snacks;
    {
        // The real queue's statement behind a port that fails first, as a dropped connection does.
        bool down = true;
        // Starts from the default ports, so the load and the membership stay real and only the
        // enqueue can fail.
        Form::Ports ports = Form::defaultPorts();
        ports.enqueue = [&down](PendingVoucher v) -> QCoro::Task<QString> {
            if (down)
                throw std::runtime_error("could not connect to server: Connection refused");
            QString id = co_await CloudVoucherQueueService::instance().enqueue(std::move(v));
            co_return id;
        };
        Form::setPortsForTest(ports);
        auto retried = openForm();
        fillReceipt(*retried);
        retried->submit();
        EXPECT_TRUE(waitUntil([&] { return !retried->submitting(); }, std::chrono::seconds(30)));
        EXPECT_TRUE(queueRow(retried->remoteId()).is_null());
        // The failed attempt leaves the draft as it was, both bills included.
        EXPECT_EQ(retried->draft().entries[1].bills.size(), 2);
        down = false;
        // The same form is submitted again under the same remote id, so one row is expected and
        // not two.
        EXPECT_TRUE(queueAndWait(*retried)) << snacks.shown.join('|').toStdString();
        EXPECT_EQ(queuedRows(retried->remoteId()), 1u);
        // The lambda refers to the local flag, so the ports are put back before the flag goes out
        // of scope.
        Form::setPortsForTest(std::nullopt);
    }
}

} // namespace

} // namespace zuvo::test::mobile_form_sim
