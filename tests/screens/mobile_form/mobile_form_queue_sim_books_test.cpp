// The phone voucher form on the real services over the simulator company (started with a round-off
// ledger): a receipt from a bill-wise debtor across two bills and a sales invoice of two items with
// freight and round-off, entered through the form's state and queued into the company's cloud
// queue as the owner; the desktop inbox then posts both into the simulator. A viewer is refused, and
// an unreachable queue keeps the voucher for a retry under the same remote id.

#include "models/account/user.h"
#include "screens/mobile/mobile_add_voucher_screen_state.h"
#include "services/api/account_service.h"
#include "services/cloud/aws_sync_service.h"
#include "services/session/secure_storage.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "services/vouchers/mobile_voucher_inbox_service.h"
#include "support/pg_test_settings.h"
#include "support/sim_books_world.h"
#include "support/snack_recorder.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test::mobile_form_sim {

using namespace zuvo::voucher_entry;
using Form = zuvo::MobileAddVoucherScreenState;

namespace {

const QStringList kQueueSimFlags{QStringLiteral("--round-off-ledger"), QStringLiteral("Round Off")};
constexpr qint64 kUserId = 9071;

qint64 paise(const Json &amount)
{
    const double value = amount.is_string() ? QString::fromStdString(amount.get<std::string>()).toDouble()
                                            : amount.get<double>();
    return std::llround(value * 100.0);
}

class MobileFormQueueSimBooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_world = SimBooksWorld::get(kQueueSimFlags);
        if (!m_world) {
            const SimBooksWorld::Problem p = SimBooksWorld::problem(kQueueSimFlags);
            if (p.skip)
                GTEST_SKIP() << p.reason.toStdString();
            FAIL() << p.reason.toStdString();
        }
        m_world->signIn();
        // The queue's own connection to the test cluster, fresh for each test, with its table made.
        useDsn(pgDsn());
        zuvo::waitFor(CloudVoucherQueueService::instance().resetForTest());
        zuvo::waitFor(CloudVoucherQueueService::instance().ensureSchema(m_world->companyGuid()));
        m_world->simControl("DELETE", "/_sim/faults");
        m_world->simControl("DELETE", "/_sim/import-replies");
        m_world->clearVoucherQueue(); // the inbox posts whatever an earlier test left queued
        const Json user{{"user_id", kUserId},
                        {"email", m_world->member().toStdString()},
                        {"full_name", "Sim Owner"},
                        {"created_at", "2025-01-02T03:04:05.000Z"}};
        zuvo::waitFor(SecureStorage::saveUser(QString::fromUtf8(json::dump(user))));
        selectRole("owner");
        Form::setPortsForTest(std::nullopt); // the real storage, backend, account and queue
    }

    void selectRole(const char *role)
    {
        zuvo::waitFor(AccountService::instance().selectAccount(AccountMembership::fromJson(Json{
            {"account_id", m_world->account().toStdString()}, {"account_name", "Sim"}, {"role", role}})));
    }

    std::unique_ptr<Form> openForm()
    {
        auto form = std::make_unique<Form>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->loading(); }, 60000));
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
        return {};
    }
    static std::optional<LedgerRow> billWiseDebtor(const Form &f)
    {
        for (const LedgerRow &l : f.masters().ledgers)
            if (l.billWise && l.parent == QLatin1String("Sundry Debtors"))
                return l;
        return std::nullopt;
    }

    void fillReceipt(Form &f)
    {
        chooseType(f, "Receipt");
        f.header()->setDate(QDate(2025, 6, 10));
        f.header()->setVoucherNo(QStringLiteral("MR-") + f.remoteId().left(6));
        const auto debtor = billWiseDebtor(f);
        ASSERT_TRUE(debtor);
        pickLedger(f, "line:0", ledgerNamed(f, "HDFC Bank"));
        pickLedger(f, "line:1", *debtor);
        f.entries()->setAmount(0, "1500");
        f.entries()->setAmount(1, "1500");
        f.entries()->openBills(1);
        f.entries()->addBill();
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
            if (item.unit.isEmpty() || item.cgstRate <= 0)
                continue;
            if (line == 1)
                f.invoice()->addItem();
            f.invoice()->openStockSheet(line);
            f.stockSheet()->filter(item.name);
            f.invoice()->pickStock(0);
            f.invoice()->setGodown(line, 0);
            f.invoice()->setQuantity(line, line == 0 ? "3" : "2");
            f.invoice()->setRate(line, line == 0 ? "101.15" : "47.35");
            if (++line == 2)
                break;
        }
        ASSERT_EQ(line, 2);
        f.invoice()->addCharge(false);
        for (const LedgerRow &l : f.masters().ledgers)
            if (l.parent == QLatin1String("Indirect Incomes") ||
                l.parent == QLatin1String("Direct Expenses")) {
                pickLedger(f, "charge:0", l);
                break;
            }
        f.invoice()->setChargeAmount(0, "40");
        ASSERT_TRUE(f.draft().roundOffLedger) << "the simulator's round-off ledger";
    }

    bool queueAndWait(Form &f)
    {
        bool queued = false;
        QObject::connect(&f, &Form::queued, [&] { queued = true; });
        f.submit();
        return QTest::qWaitFor([&] { return queued || !f.submitting(); }, 30000) && queued;
    }

    Json queueRow(const QString &remoteId)
    {
        return m_world->voucherQueueRow(remoteId, QStringLiteral("status, user_id"));
    }

    SimBooksWorld *m_world = nullptr;
};

TEST_F(MobileFormQueueSimBooks, AReceiptAndAnInvoiceAreQueuedAndTheDesktopInboxPostsThem)
{
    SnackRecorder snacks;
    auto receipt = openForm();
    fillReceipt(*receipt);
    ASSERT_FALSE(receipt->validate()) << receipt->validate()->toStdString();
    ASSERT_TRUE(queueAndWait(*receipt)) << snacks.shown.join('|').toStdString();
    auto invoice = openForm();
    fillInvoice(*invoice);
    ASSERT_FALSE(invoice->validate()) << invoice->validate()->toStdString();
    ASSERT_TRUE(queueAndWait(*invoice)) << snacks.shown.join('|').toStdString();

    const QString user = QString::number(kUserId);
    for (const QString &rid : {receipt->remoteId(), invoice->remoteId()}) {
        const Json row = queueRow(rid);
        ASSERT_FALSE(row.is_null()) << rid.toStdString();
        EXPECT_EQ(row["status"], "queued");
        EXPECT_EQ(row["user_id"], user.toStdString());
    }

    m_world->simControl("DELETE", "/_sim/imports");
    MobileVoucherInboxService::Ports ports = MobileVoucherInboxService::defaultPorts();
    // The desktop's confirmed membership: the owner selected above.
    ports.confirmedMembership = []() -> QCoro::Task<std::optional<AccountMembership>> {
        std::optional<AccountMembership> owner = AccountService::instance().selectedAccount();
        co_return owner;
    };
    MobileVoucherInboxService inbox(ports);
    const FetchResult fetched = zuvo::waitFor(inbox.fetchNew(user));
    ASSERT_TRUE(fetched.success) << fetched.message.value_or(QString()).toStdString();
    const WriteResult written = zuvo::waitFor(inbox.writePending(user, std::nullopt, {}));
    EXPECT_EQ(written.posted, 2);
    EXPECT_EQ(written.failed, 0);

    const Json imports = m_world->simControl("GET", "/_sim/imports")["imports"];
    int seen = 0;
    for (const Json &imp : imports) {
        const QString rid = QString::fromStdString(imp.value("remote_id", ""));
        if (rid != receipt->remoteId() && rid != invoice->remoteId())
            continue;
        ++seen;
        // Tally's signs: the lines, stock included, add up to nought.
        qint64 sum = 0;
        for (const Json &l : imp["ledger_lines"])
            sum += paise(l["amount"]);
        for (const Json &i : imp["inventory_lines"])
            sum += paise(i["amount"]);
        EXPECT_EQ(sum, 0) << imp.dump();
        if (rid == receipt->remoteId()) {
            int bills = 0;
            for (const Json &l : imp["ledger_lines"])
                bills += int(l["bills"].size());
            EXPECT_EQ(bills, 2) << imp.dump();
        } else {
            EXPECT_EQ(imp["inventory_lines"].size(), 2u) << imp.dump();
        }
    }
    EXPECT_EQ(seen, 2) << imports.dump();
}

TEST_F(MobileFormQueueSimBooks, AViewerIsRefused)
{
    selectRole("viewer");
    SnackRecorder snacks;
    auto form = openForm();
    fillReceipt(*form);
    form->submit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->submitting(); }, 10000));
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return !retried->submitting(); }, 10000));
        EXPECT_TRUE(queueRow(retried->remoteId()).is_null());
        EXPECT_EQ(retried->draft().entries[1].bills.size(), 2);
        down = false;
        EXPECT_TRUE(queueAndWait(*retried)) << snacks.shown.join('|').toStdString();
        const Json rows =
            m_world->rows(QStringLiteral("SELECT remote_id FROM {s}.pending_vouchers WHERE remote_id = $1"),
                          {retried->remoteId()});
        EXPECT_EQ(rows.size(), 1u);
        Form::setPortsForTest(std::nullopt);
    }
}

} // namespace

} // namespace zuvo::test::mobile_form_sim
