/*
 * Builds the JSON and rows the inbox tests start from, and ports whose lambdas share one Recorded.
 * A test fills it with a queue, replies and failure switches, runs the service on the ports, then
 * reads back what was asked. The switches are read at each call, so a test can change them midway.
 * A throw inside a port surfaces when its task is awaited. saveFetched is the one port that passes
 * its row on to a service, the local inbox singleton.
 */
#include "support/inbox_fakes.h"

#include <stdexcept>

namespace zuvo::test::inbox {

Json mastersJson()
{
    return Json::parse(R"({
      "company": {"company_name": "Sharma Traders", "state": "Maharashtra", "gsttin": "27AAAPS1234C1ZV"},
      "voucher_types": [{"voucher_type_guid": "vt-sales", "name": "Sales"}],
      "ledgers": [
        {"ledger_guid": "l-party", "name": "Asha Stores", "gstin": "27ABCDE1234F1Z5", "is_billwise_on": 1},
        {"ledger_guid": "l-cash", "name": "Cash", "gstin": null, "is_billwise_on": 0},
        {"ledger_guid": "l-sales", "name": "Sales Account", "is_billwise_on": 0},
        {"ledger_guid": "l-cgst", "name": "Output CGST", "is_billwise_on": 0},
        {"ledger_guid": "l-sgst", "name": "Output SGST", "is_billwise_on": 0},
        {"ledger_guid": "l-dup", "name": "", "is_billwise_on": 0},
        {"ledger_guid": "l-dup", "name": "Second Of Two", "is_billwise_on": 0}
      ],
      "groups": [],
      "stock_items": [
        {"stock_item_guid": "s-widget", "name": "Widget", "base_units": "Nos", "latest_hsn_code": "8471"},
        {"stock_item_guid": "s-loose", "name": "Loose Sugar", "base_units": " \u0004 ", "latest_hsn_code": null}
      ],
      "godowns": [{"godown_guid": "g-back", "name": "Back Store"}]
    })");
}

VoucherMasters masters(const Json &json)
{
    return VoucherMasters::fromJson(json);
}

// The party line allocates no bills although its ledger is bill-wise in mastersJson(), and the
// item's godown is empty. Changing one amount alone breaks the balance of 1180 on each side.
Json invoiceJson()
{
    return Json::parse(R"({
      "voucher_type_guid": "vt-sales", "date": "20240415", "party_ledger_guid": "l-party",
      "sales_ledger_guid": "l-sales",
      "entries": [
        {"ledger_guid": "l-party", "is_debit": true, "amount": 1180.0, "bill_allocations": []},
        {"ledger_guid": "l-sales", "is_debit": false, "amount": 1000.0, "bill_allocations": []},
        {"ledger_guid": "l-cgst", "is_debit": false, "amount": 90.0, "bill_allocations": []},
        {"ledger_guid": "l-sgst", "is_debit": false, "amount": 90.0, "bill_allocations": []}
      ],
      "items": [{"stock_item_guid": "s-widget", "godown_guid": "", "qty": 10.0, "rate": 100.0}]
    })");
}

// Both lines take the same amount, so the entries balance whatever is passed.
Json journalJson(double amount)
{
    Json p = Json::parse(R"({"voucher_type_guid": "vt-sales", "date": "20240415", "entries": []})");
    p["entries"].push_back({{"ledger_guid", "l-cash"}, {"is_debit", true}, {"amount", amount}});
    p["entries"].push_back({{"ledger_guid", "l-sales"}, {"is_debit", false}, {"amount", amount}});
    return p;
}

LocalInboxVoucher row(const Json &payload, const QString &remoteId, const QString &companyGuid)
{
    LocalInboxVoucher r;
    r.remote_id = remoteId;
    r.company_guid = companyGuid;
    r.local_status = QStringLiteral("pending");
    r.payload = VoucherQueuePayload::fromJson(payload);
    return r;
}

// Unlike row(), this sets the user, which the claimQueued port filters on, and the status fetched.
PendingVoucherRow claimed(const Json &payload, const QString &remoteId, const QString &userId,
                          const QString &companyGuid)
{
    PendingVoucherRow r;
    r.remote_id = remoteId;
    r.user_id = userId;
    r.company_guid = companyGuid;
    r.payload = VoucherQueuePayload::fromJson(payload);
    r.status = QStringLiteral("fetched");
    return r;
}

using voucher_writer::TallyWriteResult;

MobileVoucherInboxService::Ports recordingPorts(std::shared_ptr<Recorded> r)
{
    MobileVoucherInboxService::Ports p;
    p.claimQueued = [r](QString, QString userId) -> QCoro::Task<std::vector<PendingVoucherRow>> {
        if (r->claimFails)
            throw std::runtime_error("could not connect to server");
        std::vector<PendingVoucherRow> out;
        // Only rows of the asking user are handed out, but the whole queue is emptied afterwards,
        // so a later claim by any user gets nothing until the test refills it. A failed claim
        // leaves the queue as it was.
        for (const PendingVoucherRow &row : r->queue)
            if (row.user_id == userId)
                out.push_back(row);
        r->queue.clear();
        co_return out;
    };
    p.returnToQueue = [r](QStringList ids, QString device, QString) -> QCoro::Task<qint64> {
        // Each call overwrites the ids, so only the last return is kept.
        r->returned = ids;
        r->returnDevice = device;
        co_return ids.size();
    };
    p.saveFetched = [r](PendingVoucherRow row) -> QCoro::Task<> {
        // The counter starts at 0 and includes failed attempts. With storeFailsAt at 1, the first
        // row is saved, the second throws and a third is saved again; the default of -1 matches
        // none.
        if (r->stored++ == r->storeFailsAt)
            throw std::runtime_error("disk I/O error");
        co_await LocalVoucherInboxService::instance().saveFetched(row);
    };
    p.markPosted = [r](QString rid, QString, std::optional<QString> tallyId, QString user) -> QCoro::Task<> {
        if (r->cloudMarkFails)
            throw std::runtime_error("server closed the connection");
        // A missing Tally id is written as a dash. A failing mark throws before this line and so
        // leaves no record.
        r->cloudMarks << QStringLiteral("posted %1 %2 %3").arg(rid, tallyId.value_or("-"), user);
        co_return;
    };
    p.markCloudFailed = [r](QString rid, QString text, QString, QString user) -> QCoro::Task<> {
        if (r->cloudMarkFails)
            throw std::runtime_error("server closed the connection");
        r->cloudMarks << QStringLiteral("failed %1 %2 %3").arg(rid, text, user);
        co_return;
    };
    p.fetchMasters = [r](QString guid) -> QCoro::Task<VoucherMasters> {
        // Noted before the co-gone check, so a refused company still appears in mastersAsked.
        r->mastersAsked << guid;
        Json m = mastersJson();
        // Masters for co-1 are named "Company co-1", which lets a test tell whose were used.
        m["company"]["company_name"] = "Company " + guid.toStdString();
        if (guid == QStringLiteral("co-gone"))
            throw std::runtime_error("HTTP 403");
        co_return VoucherMasters::fromJson(m);
    };
    p.post = [r](voucher_writer::SalesVoucherPayload payload) -> QCoro::Task<TallyWriteResult> {
        // Noted before any throw, so a post that raises still counts. Scripted replies count too:
        // after one of them, the next default id is T-2.
        r->posted << payload.remoteId;
        if (r->postRaises)
            throw std::runtime_error("writer broke");
        TallyWriteResult result;
        if (!r->replies.empty()) {
            result = r->replies.front();
            r->replies.pop_front();
        } else {
            result.success = true;
            result.tallyVoucherId = QStringLiteral("T-%1").arg(r->posted.size());
        }
        co_return result;
    };
    p.confirmedMembership = [r]() -> QCoro::Task<std::optional<AccountMembership>> {
        AccountMembership m;
        m.accountId = QStringLiteral("acc-1");
        m.role = r->role;
        m.status = QStringLiteral("active");
        co_return m;
    };
    return p;
}

TallyWriteResult failure(const char *text)
{
    TallyWriteResult r;
    r.error = QString::fromUtf8(text);
    return r;
}

} // namespace zuvo::test::inbox
