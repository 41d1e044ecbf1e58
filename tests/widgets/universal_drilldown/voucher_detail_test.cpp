// The voucher detail: the family, headline and sections built from a "getVoucherDetail" reply, the
// rupee and date texts, and the modal entry's answers for a missing voucher and a failed load.

#include "drilldown_test_support.h"
#include "support/qml_harness.h"
#include "widgets/snack_bar_queue.h"
#include "widgets/universal_drilldown/universal_drilldown.h"
#include "widgets/universal_drilldown/voucher/universal_voucher_modal_entry.h"
#include "widgets/universal_drilldown/voucher/voucher_detail_service.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

using V = VoucherDetailService;

// The company name in the request, not anything in the reply, supplies the second half of the
// subtitle "Payment · Dd Traders".
const UniversalVoucherRequest kRequest{kDdCompany, QStringLiteral("Dd Traders"), QStringLiteral("v-1"),
                                       QStringLiteral("Question Bank")};

// The types cover three ways to find a kind: a reserved name of its own, an empty one that has to
// be looked up through the parent (GST Sale under Sales), and two types that are each other's
// parent. The single space in Loop B counts as no reserved name.
Json vtypes()
{
    return Json::parse(R"([
        {"voucher_type_guid":"vt-pay","name":"Payment","reserved_name":"Payment","parent_guid":""},
        {"voucher_type_guid":"vt-sales","name":"Sales","reserved_name":"Sales","parent_guid":""},
        {"voucher_type_guid":"vt-gst","name":"GST Sale","reserved_name":"","parent_guid":"vt-sales"},
        {"voucher_type_guid":"vt-a","name":"Loop A","reserved_name":"","parent_guid":"vt-b"},
        {"voucher_type_guid":"vt-b","name":"Loop B","reserved_name":" ","parent_guid":"vt-a"}])");
}

// A positive amount is a credit and a negative one a debit. The bank's 5000 is thus the side the
// money leaves, the supplier's −5000 the side it reaches, and the texts show sizes without a sign.
TEST(VoucherDetailBuild, PaymentFromBankToSupplier)
{
    // The reply mixes forms on purpose-built lines: one amount is a number, the other a text with
    // a comma, and the last entry is a bare 3. The 3 is no object and is passed over, which leaves
    // two ledger lines.
    Json reply = Json::parse(R"({
        "voucher":{"voucher_type_guid":"vt-pay","voucher_type":"Payment","voucher_number":"PY/7","date":"20240405",
                   "party_ledger_name":"Supplier Co","reference":"CHQ 11","created_at":"2024-04-06 10:00:00",
                   "updated_at":"2024-04-06 10:00:00","narration":""},
        "ledgerEntries":[{"ledger_name":"HDFC Bank","amount":5000,"is_party_ledger":0,"transaction_type":"Cheque",
                          "instrument_number":"000123","instrument_date":"2024-04-05"},
                         {"ledger_name":"Supplier Co","amount":"-5,000.00","is_party_ledger":1}, 3],
        "billAllocations":[{"bill_name":"INV/9","bill_type":"Agst Ref","amount":-5000,"bill_credit_period":""}],
        "partyLedger":{"gstin":"27AAAAA0000A1Z5","pan":"","income_tax_number":"AAAAA0000A","mailing_state":"Maharashtra",
                       "mailing_address":"[\"12 Mill Road\", \"\", \"Pune\"]","mailing_pincode":"411001"}})");
    // The type list travels inside the reply, beside the voucher, and fromReply looks the
    // voucher's type up there.
    reply["voucherTypes"] = vtypes();
    const std::optional<VoucherDetail> d = V::fromReply(reply, kRequest);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->kind, VoucherKind::payment);
    EXPECT_EQ(d->typeLabel(), QStringLiteral("Payment"));
    ASSERT_FALSE(d->summary.isEmpty());
    EXPECT_EQ(d->summary.last().label, QStringLiteral("Amount"));
    EXPECT_EQ(d->summary.last().value, QStringLiteral("₹5,000.00"));
    EXPECT_TRUE(d->summary.last().highlighted);
    EXPECT_EQ(d->summary.first().label, QStringLiteral("Bills settled"));
    ASSERT_EQ(d->infoBlocks.size(), 3);
    EXPECT_EQ(d->infoBlocks[0].title, QStringLiteral("Money Movement"));
    EXPECT_EQ(d->infoBlocks[0].rows[0].value, QStringLiteral("HDFC Bank"));
    EXPECT_EQ(d->infoBlocks[0].rows[1].value, QStringLiteral("Supplier Co"));
    EXPECT_EQ(d->infoBlocks[1].rows[0].value, QStringLiteral("Agst Ref · ₹5,000.00"));
    // The instrument number is text and keeps its leading zeros, while the date beside it is
    // rewritten from its dashed form.
    EXPECT_EQ(d->infoBlocks[2].rows[0].value, QStringLiteral("Cheque · 000123 · 05-Apr-2024"));
    ASSERT_EQ(d->ledgerLines.size(), 2);
    EXPECT_EQ(d->ledgerLines[0].side, QStringLiteral("Cr"));
    EXPECT_EQ(d->ledgerLines[1].side, QStringLiteral("Dr"));
    EXPECT_EQ(d->ledgerLines[1].amount, QStringLiteral("₹5,000.00")) << "\"-5,000.00\" reads as −5000";
    ASSERT_EQ(d->parties.size(), 1);
    EXPECT_EQ(d->parties[0].roleLabel, QStringLiteral("Paid To"));
    // The address arrives as a JSON list inside a string. Its empty middle part is left out, so no
    // double comma appears, and the pincode follows after a dot.
    EXPECT_EQ(d->parties[0].address, QStringLiteral("12 Mill Road, Pune · 411001"));
    ASSERT_EQ(d->parties[0].identifiers.size(), 3);
    // The pan field is empty here, so the number comes from income_tax_number instead.
    EXPECT_EQ(d->parties[0].identifiers[1].value, QStringLiteral("AAAAA0000A"));
    EXPECT_EQ(d->identifiers[0].value, QStringLiteral("05-Apr-2024"));
    EXPECT_EQ(d->identifiers[1].label, QStringLiteral("Ref"));
    EXPECT_EQ(d->statusChips[0].label, QStringLiteral("Posted"));
    // The stamp is shown as it came, unlike the voucher's dates, which are rewritten.
    EXPECT_EQ(d->syncStamp, QStringLiteral("Synced 2024-04-06 10:00:00"));
    EXPECT_FALSE(d->narration);
    EXPECT_EQ(d->subtitle, QStringLiteral("Payment · Dd Traders"));
}

// The sale adds up as 1000 + 90 + 90 = 1180, the size of the buyer's line. The igst amount of
// 0.004 is nothing at two decimals and brings no tax line of its own.
TEST(VoucherDetailBuild, SalesWithTaxAndAJournalWithout)
{
    Json sales = Json::parse(R"({
        "voucher":{"voucher_type_guid":"vt-gst","voucher_type":"GST Sale","voucher_number":"INV/12","date":"2024-04-05",
                   "party_ledger_name":"Buyer","is_optional":"1"},
        "ledgerEntries":[{"ledger_name":"Buyer","amount":-1180,"is_party_ledger":1},{"ledger_name":"Sales","amount":1000},
                         {"ledger_name":"CGST","amount":90},{"ledger_name":"SGST","amount":90}],
        "inventoryEntries":[{"stock_item_name":"Cable","amount":1000,"cgst_amount":90,"sgst_amount":90,"igst_amount":0.004,
                             "billed_qty":"","actual_qty":"10 Nos","rate":"100/Nos","hsn_code":"8544"}],
        "batchAllocations":[{"stock_item_name":"Cable","godown_name":"Annex","batch_name":"B1"}]})");
    sales["voucherTypes"] = vtypes();
    const std::optional<VoucherDetail> s = V::fromReply(sales, kRequest);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, VoucherKind::salesInvoice) << "a custom type under Sales";
    QStringList cells, taxes;
    for (const auto &c : s->summary)
        cells << c.label;
    for (const auto &t : s->taxLines)
        taxes << t.label + QLatin1Char('=') + t.amount;
    EXPECT_EQ(cells, (QStringList{"Items", "Taxable Value", "GST", "Total"}));
    EXPECT_EQ(taxes,
              (QStringList{"Taxable Value=₹1,000.00", "CGST=₹90.00", "SGST=₹90.00", "Total=₹1,180.00"}));
    // The item entry names no godown; it is taken from the batch allocation with the same stock
    // item name.
    EXPECT_EQ(s->items[0].godown, QStringLiteral("Annex"));
    // The billed quantity is empty, so the actual one is shown.
    EXPECT_EQ(s->items[0].quantity, QStringLiteral("10 Nos"));
    EXPECT_EQ(s->parties[0].roleLabel, QStringLiteral("Bill To · Buyer"));
    EXPECT_EQ(s->statusChips[0].label, QStringLiteral("Optional"));

    // This voucher has no type list, no party and a type name that matches no known kind, so it
    // becomes a journal. Its lines do not balance: debits are 400 and credits 250 + 100 = 350, and
    // the larger is the amount. The unreadable date "x" is shown unchanged.
    const Json journal = Json::parse(R"({"voucher":{"voucher_type":"Adjustment","date":"x"},
        "ledgerEntries":[{"ledger_name":"Rent","amount":-400},{"ledger_name":"Cash","amount":250},{"ledger_name":"Bank","amount":100}]})");
    const std::optional<VoucherDetail> j = V::fromReply(journal, kRequest);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->kind, VoucherKind::journal);
    ASSERT_EQ(j->summary.size(), 1);
    EXPECT_EQ(j->summary[0].value, QStringLiteral("₹400.00")) << "no party: the larger of debits and credits";
    EXPECT_TRUE(j->parties.isEmpty());
    EXPECT_TRUE(j->infoBlocks.isEmpty());
    EXPECT_EQ(j->identifiers.size(), 1);
    EXPECT_EQ(j->identifiers[0].value, QStringLiteral("x"));

    // Without a "voucher" object there is nothing to build on, and the result is empty instead of
    // a blank detail.
    EXPECT_FALSE(V::fromReply(Json::parse(R"({"ledgerEntries":[]})"), kRequest));
}

TEST(VoucherDetailBuild, KindsTextsAndDates)
{
    // The walk goes from vt-a to vt-b and back to vt-a without meeting a reserved name. It has to
    // stop at the repeat, or it would never end.
    EXPECT_EQ(V::resolveKindFrom(vtypes(), QStringLiteral("vt-a"), QStringLiteral("Receipt")),
              VoucherKind::receipt)
        << "a looping chain falls back to the own name";
    EXPECT_EQ(V::resolveKindFrom(Json::array(), QString(), QStringLiteral("Sales")),
              VoucherKind::salesInvoice);
    EXPECT_EQ(V::resolveKindFrom(Json::array(), QString(), QStringLiteral("My Type")), VoucherKind::journal);
    // Spaces around the name are ignored, and the short form "Rcpt Note" is accepted.
    EXPECT_EQ(V::kindForReserved(QStringLiteral(" Rcpt Note ")), VoucherKind::receiptNote);

    EXPECT_EQ(V::inr(1234567.891), QStringLiteral("₹12,34,567.89"));
    EXPECT_EQ(V::inr(-500), QStringLiteral("−₹500.00"));
    // The minus comes from the value before rounding, so −0.004 keeps it although its digits read
    // 0.00. It is the true minus sign, not a hyphen, and stands before the rupee sign.
    EXPECT_EQ(V::inr(-0.004), QStringLiteral("−₹0.00"));
    EXPECT_EQ(V::inr(0), QStringLiteral("₹0.00"));
    EXPECT_EQ(V::inr(999), QStringLiteral("₹999.00"));
    EXPECT_EQ(V::d(Json("1,234.00")), 1234);
    // A number with a fraction is not cut down to 1; it counts as no integer and gives 0.
    EXPECT_EQ(V::i(Json(1.5)), 0);
    EXPECT_EQ(V::dMY(QStringLiteral("20240405")), QStringLiteral("05-Apr-2024"));
    // Month 13 is no date, and "2024" is too short to be one. Both come back as they were given,
    // so the user still sees what the books hold.
    EXPECT_EQ(V::dMY(QStringLiteral("20241305")), QStringLiteral("20241305"));
    EXPECT_EQ(V::dMY(QStringLiteral("2024")), QStringLiteral("2024"));
    EXPECT_EQ(V::mailingAddress(Json("[]")), QString());
    // Text that is not a JSON list is taken as the address itself, while an empty list gives an
    // empty text.
    EXPECT_EQ(V::mailingAddress(Json("Plain street")), QStringLiteral("Plain street"));
}

// The modal entry over a scripted backend and a layer on screen.
class VoucherModalEntry : public ::testing::Test
{
protected:
    // The scene needs both parts: the layer the modal opens in, and the snack bar host whose queue
    // receives the messages for the user. The queue belongs to the host and is only borrowed here.
    void SetUp() override
    {
        scriptBackend(server);
        root = harness.load(
            "import QtQuick\nimport Zuvo\nItem { width: 1000; height: 700\n"
            "UniversalDrilldownLayer { anchors.fill: parent }\nSnackBarHost { objectName: \"host\" } }");
        ASSERT_NE(root, nullptr);
        queue = harness.find(QStringLiteral("host"))->property("queue").value<SnackBarQueue *>();
        ASSERT_NE(queue, nullptr);
    }
    void TearDown() override { SessionPort::reset(); }
    bool modalOpened()
    {
        // Lets the scene run for a while first, since a look straight after the call could answer
        // no before a late modal had appeared.
        harness.settle(100);
        return harness.find(QStringLiteral("universalVoucherModal")) != nullptr;
    }
    ScriptedHttpServer server;
    QmlHarness harness{QmlHarness::Engine::Program};
    QQuickItem *root = nullptr;
    SnackBarQueue *queue = nullptr;
};

// In both failures the entry finishes on its own, so it can simply be waited for. The 404 with its
// "voucher_not_found" code gets advice to sync again, any modal stays closed, and the 500 gets the
// general text, of which only the start is compared.
TEST_F(VoucherModalEntry, MissingVoucherAndFailedLoadTellTheUser)
{
    server.reply({404, R"({"ok":false,"error":{"code":"voucher_not_found","message":"gone"}})"});
    QObject context;
    zuvo::waitFor(showUniversalVoucherDrilldown(QPointer<QObject>(&context), kRequest));
    EXPECT_EQ(queue->text(),
              QStringLiteral("This voucher is not in the synced books — re-sync from Tally and try again."));
    EXPECT_FALSE(modalOpened());

    server.reply({500, R"({"ok":false,"error":{"code":"internal","message":"boom"}})"});
    zuvo::waitFor(showUniversalVoucherDrilldown(QPointer<QObject>(&context), kRequest));
    EXPECT_TRUE(queue->text().startsWith(QStringLiteral("Couldn’t open this voucher.")))
        << queue->text().toStdString();
    EXPECT_FALSE(modalOpened());
}

TEST_F(VoucherModalEntry, OpensTheModalAndClosesBack)
{
    server.replyOk(R"({"voucher":{"voucher_type":"Journal","voucher_number":"J/4","date":"20240405"},
                       "ledgerEntries":[{"ledger_name":"Rent","amount":-400},{"ledger_name":"Cash","amount":400}]})");
    QObject context;
    bool done = false;
    // The entry does not finish until the modal is closed, so waiting for it here would block the
    // test that has to close it. The captures live in the lambda object and not in the coroutine,
    // so the lambda must stay alive as long as the coroutine runs.
    auto task = [&]() -> QCoro::Task<> {
        co_await showUniversalVoucherDrilldown(QPointer<QObject>(&context), kRequest);
        done = true;
    };
    auto running = task();
    // Keeps the event loop turning while it checks, which is what lets the request, its reply and
    // the modal go ahead.
    QTRY_VERIFY_WITH_TIMEOUT(harness.find(QStringLiteral("universalVoucherModal")) != nullptr, 10000);
    harness.settle(200);
    const QStringList texts = harness.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("J/4")));
    for (const char *action : {"PDF", "Excel", "WhatsApp", "Email"})
        EXPECT_TRUE(texts.contains(QLatin1String(action))) << action;
    // The modal is on screen and the entry is still waiting; only the close below lets it return
    // and set done.
    EXPECT_FALSE(done);
    QMetaObject::invokeMethod(harness.find(QStringLiteral("universalVoucherModal")), "close");
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
}

} // namespace
