// The phone's voucher wizard over the simulator company (started with a round-off ledger) as the
// backend stand-in serves it, with the owner as the stored user and a selected membership: an
// intra-state sales invoice of two of the simulator's items and a payment, entered through the
// wizard's state and queued into the company's cloud queue, then posted into the simulator by the
// desktop inbox for the same user; a viewer is refused, and an unreachable queue fails and keeps
// the voucher for a second try with the same remote id.

#include "config/deployment_settings.h"
#include "screens/main/app_navigator.h"
#include "screens/vouchers/mobile/mobile_add_voucher_wizard_screen_state.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "support/closed_port.h"
#include "support/phone_queue_sim_books.h"
#include "support/snack_recorder.h"
#include "support/voucher_sim_posts.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test::mobile_wizard_sim {

using namespace Qt::StringLiterals;
using Wizard = zuvo::MobileAddVoucherWizardScreenState;

namespace {

class MobileWizardQueueSimBooks : public PhoneQueueSimBooksTest
{
protected:
    void SetUp() override
    {
        PhoneQueueSimBooksTest::SetUp();
        Wizard::setPortsForTest(std::nullopt); // the real loader, account and queue
    }

    std::unique_ptr<Wizard> open()
    {
        auto w = std::make_unique<Wizard>();
        EXPECT_TRUE(waitUntil([&] { return !w->loading(); }, std::chrono::seconds(60)));
        EXPECT_TRUE(w->error().isEmpty()) << w->error().toStdString();
        return w;
    }
    // Picks the sheet's first row whose title or subtitle passes.
    static void pickWhere(Wizard &w, const QString &kind,
                          const std::function<bool(const QVariantMap &)> &pass)
    {
        w.sheet()->openFor(kind);
        const QVariantList rows = w.sheet()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (pass(rows[i].toMap()))
                return w.sheet()->pick(i);
        w.sheet()->dismiss();
        ADD_FAILURE() << "nothing to pick for " << kind.toStdString();
    }
    static void pickTitled(Wizard &w, const QString &kind, const QString &title)
    {
        pickWhere(w, kind,
                  [&title](const QVariantMap &r) { return r.value(u"title"_s).toString() == title; });
    }

    // Two of the simulator's items with a unit and GST to a debtor of the company's own state.
    void fillSale(Wizard &w)
    {
        w.chooseCategory(u"Sales"_s);
        pickLocalParty(w);
        int added = 0;
        const auto &stock = w.masters().stockItems;
        for (int i = 0; i < stock.size() && added < 2; ++i) {
            if (stock[i].unit.isEmpty() || !(stock[i].cgstRate > 0) || !stock[i].hsn)
                continue;
            addItem(w, stock[i].name, added ? u"2"_s : u"3.5"_s, added ? u"149.99"_s : u"81.25"_s);
            ++added;
        }
        ASSERT_EQ(added, 2);
        if (!w.draft().salesLedger)
            pickWhere(w, u"salesLedger"_s, [](const QVariantMap &) { return true; });
    }
    void pickLocalParty(Wizard &w)
    {
        const QString stateCode = w.draft().companyGstin.value_or(u"29"_s).left(2);
        pickWhere(w, u"party"_s, [&stateCode](const QVariantMap &r) {
            return r.value(u"subtitle"_s).toString().contains(u" · "_s + stateCode);
        });
    }
    static void addItem(Wizard &w, const QString &name, const QString &quantity, const QString &rate)
    {
        w.lines()->openItemSheet(-1);
        w.lines()->setItemSheetSearch(name);
        w.lines()->pickItemSheetStock(0);
        w.lines()->setItemSheetGodown(w.masters().godowns.first().godownGuid);
        w.lines()->setItemSheetText(u"quantity"_s, quantity);
        w.lines()->setItemSheetText(u"rate"_s, rate);
        ASSERT_TRUE(w.lines()->saveItemSheet());
    }
    void fillPayment(Wizard &w)
    {
        w.chooseCategory(u"Payment"_s);
        pickTitled(w, u"entry:0"_s, u"Office Expenses"_s);
        pickTitled(w, u"entry:1"_s, u"Cash"_s);
        w.setText(u"entry:0:amount"_s, u"1250.50"_s);
        w.setText(u"entry:1:amount"_s, u"1250.50"_s);
        w.setText(u"narration"_s, u"Stationery"_s);
    }
    static void review(Wizard &w)
    {
        const int last = w.frame().value(u"shortTitles"_s).toStringList().size() - 1;
        w.jumpTo(last);
        ASSERT_EQ(w.step(), last) << "stopped at " << w.step() << ": "
                                  << w.flaggedKeys().join(u", ").toStdString();
    }
    // "Queue for Tally" and the wait for its answer.
    void queue(Wizard &w)
    {
        const qsizetype before = snacks.shown.size();
        QSignalSpy replaced(AppNavigator::instance(), &AppNavigator::replaceTopRequested);
        w.goNext();
        ASSERT_TRUE(waitUntil([&] { return snacks.shown.size() > before; }, std::chrono::seconds(30)))
            << "no answer";
        // A queued voucher opens the pending list a moment after its message (the wizard stays
        // submitting until it goes); a refused one is given back.
        if (snacks.shown.last().startsWith(u"success: "_s))
            ASSERT_TRUE(waitUntil([&] { return !replaced.isEmpty(); }, std::chrono::seconds(30)))
                << "no pending list";
        else
            ASSERT_TRUE(waitUntil([&] { return !w.submitting(); }, std::chrono::seconds(30)));
    }
    Json queueRow(const QString &remoteId) const
    {
        return PhoneQueueSimBooksTest::queueRow(remoteId, u"status, user_id, company_guid"_s);
    }

    SnackRecorder snacks;
};

TEST_F(MobileWizardQueueSimBooks, QueuesASaleAndAPaymentThatTheDesktopPosts)
{
    QSignalSpy routes(AppNavigator::instance(), &AppNavigator::replaceTopRequested);
    QStringList ids;
    for (const bool sale : {true, false}) {
        auto w = open();
        ASSERT_TRUE(w);
        if (sale)
            fillSale(*w);
        else
            fillPayment(*w);
        if (HasFatalFailure())
            return;
        review(*w);
        if (HasFatalFailure())
            return;
        queue(*w);
        EXPECT_EQ(snacks.shown.last(), u"success: "_s + Wizard::kQueued)
            << snacks.shown.join(u" | ").toStdString();
        ids << w->draft().remoteId;
        const Json row = queueRow(ids.last());
        ASSERT_FALSE(row.is_null()) << "not in the queue: " << ids.last().toStdString();
        EXPECT_EQ(row["status"], "queued");
        EXPECT_EQ(row["user_id"], m_userId.toStdString());
    }
    ASSERT_EQ(routes.size(), 2);
    EXPECT_EQ(routes[0][0].toString(), u"pendingVouchers"_s);

    const InboxRun run = postAsDesktop();
    ASSERT_TRUE(run.fetched.success) << run.fetched.message.value_or(QString()).toStdString();
    EXPECT_EQ(run.fetched.claimed, 2);
    EXPECT_EQ(run.written, (WriteResult{2, 0, 0}));
    for (const QString &id : ids) {
        expectBookedOnceBalanced(world(), id, "a queued voucher");
        EXPECT_EQ(queueRow(id)["status"], "posted");
    }
}

// Tally rounds each duty ledger apart: 10 x 113.58 at 5% is 28.395 on CGST and on SGST, each 28.40,
// so the rate's row, the tax total, Review and the queued lines all say 56.80, never 56.79.
TEST_F(MobileWizardQueueSimBooks, EveryTaxFigureIsTheSumOfTheRoundedDutyLedgers)
{
    auto w = open();
    ASSERT_TRUE(w);
    w->chooseCategory(u"Sales"_s);
    pickLocalParty(*w);
    addItem(*w, u"Basmati Rice"_s, u"10"_s, u"113.58"_s);
    if (HasFatalFailure())
        return;
    if (!w->draft().salesLedger)
        pickWhere(*w, u"salesLedger"_s, [](const QVariantMap &) { return true; });
    ASSERT_TRUE(w->draft().cgstLedger && w->draft().sgstLedger);

    const auto valueOf = [](const QVariantList &rows, const QString &label) {
        for (const QVariant &r : rows)
            if (r.toMap().value(u"label"_s).toString() == label)
                return r.toMap().value(u"value"_s).toString();
        return u"(no row "_s + label + u")"_s;
    };
    const QVariantList taxes = w->lines()->taxRows();
    EXPECT_EQ(valueOf(taxes, u"5%"_s), u"56.80"_s);
    EXPECT_EQ(valueOf(taxes, u"CGST + SGST"_s), u"56.80"_s);
    EXPECT_EQ(valueOf(w->review()->totalCard().value(u"rows"_s).toList(), u"CGST + SGST"_s), u"56.80"_s);

    review(*w);
    if (HasFatalFailure())
        return;
    queue(*w);
    ASSERT_EQ(snacks.shown.last(), u"success: "_s + Wizard::kQueued)
        << snacks.shown.join(u" | ").toStdString();
    const Json row = PhoneQueueSimBooksTest::queueRow(w->draft().remoteId, u"payload_json"_s);
    ASSERT_FALSE(row.is_null());
    const VoucherQueuePayload payload =
        VoucherQueuePayload::fromText(QByteArray::fromStdString(row["payload_json"].get<std::string>()));
    const QStringList duties{w->draft().cgstLedger->ledgerGuid, w->draft().sgstLedger->ledgerGuid};
    int taxLines = 0;
    for (const QueueEntry &e : payload.entries)
        if (duties.contains(e.ledger_guid)) {
            EXPECT_DOUBLE_EQ(e.amount, 28.40);
            ++taxLines;
        }
    EXPECT_EQ(taxLines, 2);
}

TEST_F(MobileWizardQueueSimBooks, AViewerQueuesNothing)
{
    selectRole(u"viewer"_s);
    auto w = open();
    ASSERT_TRUE(w);
    fillPayment(*w);
    review(*w);
    if (HasFatalFailure())
        return;
    queue(*w);
    EXPECT_EQ(snacks.shown.last(), u"error: Viewer cannot queue vouchers in this account."_s);
    EXPECT_TRUE(queueRow(w->draft().remoteId).is_null());
    EXPECT_FALSE(w->submitting());
}

TEST_F(MobileWizardQueueSimBooks, AnUnreachableQueueKeepsTheVoucherForASecondTry)
{
    auto w = open();
    ASSERT_TRUE(w);
    fillPayment(*w);
    review(*w);
    if (HasFatalFailure())
        return;
    const test::ClosedPort dead;
    const QString livePort = DeploymentSettings::value(settings::kPgPort);
    zuvo::waitFor(CloudVoucherQueueService::instance().resetForTest());
    DeploymentSettings::setOverride(settings::kPgPort, dead.portText());
    queue(*w);
    EXPECT_TRUE(snacks.shown.last().startsWith(u"error: Couldn’t queue this voucher. "_s))
        << snacks.shown.last().toStdString();
    EXPECT_FALSE(w->submitting());
    const QString id = w->draft().remoteId;
    EXPECT_EQ(w->text(u"entry:0:amount"_s), u"1250.50"_s) << "everything typed stays";

    DeploymentSettings::setOverride(settings::kPgPort, livePort);
    zuvo::waitFor(CloudVoucherQueueService::instance().resetForTest());
    queue(*w);
    EXPECT_EQ(snacks.shown.last(), u"success: "_s + Wizard::kQueued);
    EXPECT_EQ(w->draft().remoteId, id);
    EXPECT_EQ(queuedRows(id), 1u);
}

} // namespace

} // namespace zuvo::test::mobile_wizard_sim
