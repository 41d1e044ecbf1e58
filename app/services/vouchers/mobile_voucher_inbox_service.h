#pragma once
// The desktop end of the phone-to-Tally road: claims the signed-in user's queued vouchers from every
// company's cloud queue into the local inbox, names the companies they belong to, and posts each
// pending or failed one into Tally after resolving its GUIDs to names against the company's masters
// on the backend. Each outcome is recorded locally and in the cloud queue; a voucher whose post
// failed because Tally did not answer stays as it was for the next write.

#include "models/account/account_membership.h"
#include "models/api/book_records.h"
#include "services/tally/preflight/target_company.h"
#include "services/vouchers/local_voucher_inbox_service.h"
#include "services/vouchers/tally_voucher_writer_service.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zuvo {

struct FetchResult
{
    bool success = false;
    int claimed = 0;
    int alreadyKnown = 0;
    std::optional<QString> message;

    static FetchResult ok(int claimed, int alreadyKnown)
    {
        return {true, claimed, alreadyKnown, std::nullopt};
    }
    static FetchResult error(QString message) { return {false, 0, 0, std::move(message)}; }
};

struct WriteResult
{
    int posted = 0;
    int failed = 0;
    int transient = 0;

    bool operator==(const WriteResult &) const = default;
};

struct WriteProgress
{
    int index = 0; // from 1
    int total = 0;
    QString remoteId;
};

class MobileVoucherInboxService
{
public:
    using SalesVoucherPayload = voucher_writer::SalesVoucherPayload;
    using TallyWriteResult = voucher_writer::TallyWriteResult;

    static constexpr std::chrono::seconds kPostTimeout{60};

    // What the flow reaches outside itself; tests replace single members.
    struct Ports
    {
        std::function<QCoro::Task<std::vector<PendingVoucherRow>>(QString deviceId, QString userId)>
            claimQueued;
        std::function<QCoro::Task<qint64>(QStringList remoteIds, QString deviceId, QString userId)>
            returnToQueue;
        std::function<QCoro::Task<>(QString remoteId, QString companyGuid, std::optional<QString> tallyId,
                                    QString userId)>
            markPosted;
        std::function<QCoro::Task<>(QString remoteId, QString error, QString companyGuid, QString userId)>
            markCloudFailed;
        std::function<QCoro::Task<>(PendingVoucherRow row)> saveFetched;
        std::function<QCoro::Task<VoucherMasters>(QString companyGuid)> fetchMasters;
        std::function<QCoro::Task<TallyWriteResult>(SalesVoucherPayload payload)> post;
        // The selected workspace's membership as the backend confirms it now.
        std::function<QCoro::Task<std::optional<AccountMembership>>()> confirmedMembership;
    };
    // The real services; posts go to the configured Tally URL, where the pre-flight looked.
    static Ports defaultPorts();

    MobileVoucherInboxService();
    explicit MobileVoucherInboxService(Ports ports);

    QCoro::Task<FetchResult> fetchNew(QString userId);
    // One company per distinct company of the user's pending and failed rows whose name is known.
    QCoro::Task<std::vector<TargetCompany>> pendingTargetCompanies(QString userId);
    // Posts the user's pending and failed rows (of the given companies only, when given), oldest
    // first. Refuses with "role_restricted: sync_data" unless the workspace may sync data.
    QCoro::Task<WriteResult> writePending(QString userId, std::optional<QSet<QString>> companyGuids,
                                          std::function<void(WriteProgress)> onProgress);

    // One inbox row by names, or the text that says which master is missing.
    struct Resolved
    {
        std::optional<SalesVoucherPayload> payload;
        QString error;

        static Resolved ok(SalesVoucherPayload payload) { return {std::move(payload), QString()}; }
        static Resolved fail(QString error) { return {std::nullopt, std::move(error)}; }
    };
    QCoro::Task<Resolved> _resolve(LocalInboxVoucher row);
    // The resolution against masters already at hand.
    static Resolved _resolveWith(const LocalInboxVoucher &row, const VoucherMasters &masters);
    QCoro::Task<VoucherMasters> _mastersFor(QString companyGuid);

    static bool _isTransient(const QString &text);
    static bool _looksLikeGstTaxLedger(const QString &name);
    static QStringList _splitLines(const std::optional<QString> &text);
    static std::optional<QString> _blank(const std::optional<QString> &text);
    // A master value with control characters removed; none when empty or a placeholder.
    static std::optional<QString> _clean(const Json &value);
    static double _roundAmount(double value);

    static void _debugDumpBeforePost(const LocalInboxVoucher &row, const SalesVoucherPayload &payload);

private:
    QCoro::Task<> _markBothFailed(QString remoteId, QString companyGuid, QString text, QString userId);

    Ports m_ports;
    QHash<QString, VoucherMasters> m_masters;
};

} // namespace zuvo
