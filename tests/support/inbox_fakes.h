#pragma once
// Small masters, queued vouchers and recording fakes shared by the inbox tests: one company with a bill-wise
// party, a sales ledger, two output tax ledgers, one stock item with a unit and one without, a godown.

#include "models/api/book_records.h"
#include "services/vouchers/mobile_voucher_inbox_service.h"
#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

namespace zuvo::test::inbox {

Json mastersJson();
VoucherMasters masters(const Json &json = mastersJson());
// A sales invoice of 10 x 100 with 18 % tax: party Dr 1180, sales Cr 1000, CGST Cr 90, SGST Cr 90.
Json invoiceJson();
// A two-line journal of the amount between the party and the sales ledger.
Json journalJson(double amount);
LocalInboxVoucher row(const Json &payload, const QString &remoteId = QStringLiteral("rid-1"),
                      const QString &companyGuid = QStringLiteral("co-1"));
PendingVoucherRow claimed(const Json &payload, const QString &remoteId, const QString &userId,
                          const QString &companyGuid = QStringLiteral("co-1"));

// A cloud queue, backend and Tally that record what the inbox flow asks of them.
struct Recorded
{
    std::vector<PendingVoucherRow> queue; // what the next claim hands out
    bool claimFails = false;
    int storeFailsAt = -1; // the claimed row whose local store fails
    int stored = 0;
    QStringList returned;
    QString returnDevice;
    QStringList mastersAsked;
    QStringList posted;                                   // remote ids in post order
    std::deque<voucher_writer::TallyWriteResult> replies; // a success with id "T-<n>" once these run out
    bool postRaises = false;
    bool cloudMarkFails = false;
    QStringList cloudMarks; // "posted rid T-1 user" / "failed rid text user"
    QString role = QStringLiteral("owner");
};

MobileVoucherInboxService::Ports recordingPorts(std::shared_ptr<Recorded> recorded);
voucher_writer::TallyWriteResult failure(const char *text);

} // namespace zuvo::test::inbox
