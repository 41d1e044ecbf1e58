#pragma once
// The desktop's inbox of vouchers queued from phones: the signed-in user's local inbox with its
// counts, "Fetch new" from every company's cloud queue, and "Write to Tally", which first checks
// that the vouchers' companies are loaded in Tally (asking the pre-flight sheet to wait for the
// missing ones) and then posts them one by one with progress.

#include "models/account/account_membership.h"
#include "screens/vouchers/voucher_inbox_list_model.h"
#include "services/tally/preflight/preflight_result.h"
#include "services/vouchers/mobile_voucher_inbox_service.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MobileVoucherInboxScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool fetching READ fetching NOTIFY changed)
    Q_PROPERTY(bool writing READ writing NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)
    Q_PROPERTY(int successCount READ successCount NOTIFY changed)
    Q_PROPERTY(int failedCount READ failedCount NOTIFY changed)
    Q_PROPERTY(bool canFetch READ canFetch NOTIFY changed)
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY changed)
    Q_PROPERTY(QString writeButtonText READ writeButtonText NOTIFY changed)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    // Position over total; -1 when the total is zero (an indeterminate bar).
    Q_PROPERTY(double progressFraction READ progressFraction NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(VoucherInboxListModel *rows READ rows CONSTANT)

public:
    static constexpr std::chrono::milliseconds kPreflightTimeout{5000};
    static constexpr std::chrono::milliseconds kCopiedDuration{1000};

    struct Ports
    {
        std::function<QCoro::Task<std::optional<QString>>()> getUser;
        std::function<std::shared_ptr<MobileVoucherInboxService>()> makeService;
        std::function<QCoro::Task<PreflightResult>(std::vector<TargetCompany> targets)> preflight;
        // The selected workspace's membership as the backend confirms it now.
        std::function<QCoro::Task<std::optional<AccountMembership>>()> confirmedMembership;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit MobileVoucherInboxScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    bool fetching() const { return m_fetching; }
    void setFetching(bool fetching);
    bool writing() const { return m_writing; }
    void setWriting(bool writing);
    int pendingCount() const { return m_counts.pending; }
    int successCount() const { return m_counts.success; }
    int failedCount() const { return m_counts.failed; }
    bool canFetch() const { return !m_fetching && !m_writing; }
    bool canWrite() const { return canFetch() && writeCount() > 0; }
    QString writeButtonText() const;
    bool hasProgress() const { return m_progress.has_value(); }
    QString progressText() const;
    double progressFraction() const;
    QString message() const { return m_message; }
    VoucherInboxListModel *rows() { return &m_rows; }

    // The page opened: reads the signed-in user and the inbox.
    Q_INVOKABLE void open();
    Q_INVOKABLE void reloadList();
    Q_INVOKABLE void fetch();
    Q_INVOKABLE void writeAll();
    // The detail sheet of one row: title badge, label and value pairs, the monospaced GUID pairs and
    // the Tally error; empty when the row is gone.
    Q_INVOKABLE QVariantMap detail(const QString &remoteId) const;
    Q_INVOKABLE void copyRemoteId(const QString &remoteId);
    // The pre-flight sheet's outcome: the companies that may be posted, or a cancellation.
    Q_INVOKABLE void preflightFinished(const QStringList &companyGuids, bool cancelled);
    // The sheet was closed without an outcome.
    Q_INVOKABLE void preflightDismissed();

signals:
    void changed();
    // Some companies are not loaded in Tally: the page opens the pre-flight sheet with these
    // ({"guid", "name"} maps) and answers through preflightFinished or preflightDismissed.
    void preflightRequested(const QVariantList &loaded, const QVariantList &missing);

private:
    struct Listing
    {
        std::vector<LocalInboxVoucher> rows;
        InboxCounts counts;
    };
    struct WritePlan
    {
        bool refused = false;
        std::vector<TargetCompany> targets;
        std::optional<PreflightResult> preflight;
    };
    struct Fetched
    {
        FetchResult result;
        Listing listing;
    };
    struct Written
    {
        WriteResult result;
        Listing listing;
    };

    int writeCount() const { return m_counts.pending + m_counts.failed; }
    void setMessage(const QString &message);
    void setListing(Listing listing);
    void planDone(WritePlan plan);
    void startWrite(std::optional<QSet<QString>> filter);
    void writeDone(Written written);
    void fetchDone(Fetched fetched);

    static QCoro::Task<std::optional<QString>> readUserId(Ports ports);
    static QCoro::Task<Listing> loadListing(std::optional<QString> userId);
    static QCoro::Task<Fetched> runFetch(std::shared_ptr<MobileVoucherInboxService> service, QString userId);
    static QCoro::Task<WritePlan> planWrite(Ports ports, std::shared_ptr<MobileVoucherInboxService> service,
                                            QString userId);
    static QCoro::Task<Written> runWrite(std::shared_ptr<MobileVoucherInboxService> service, QString userId,
                                         std::optional<QSet<QString>> filter,
                                         std::function<void(WriteProgress)> onProgress);

    Ports m_ports;
    std::shared_ptr<MobileVoucherInboxService> m_service;
    VoucherInboxListModel m_rows;
    std::optional<QString> m_userId;
    InboxCounts m_counts;
    bool m_loading = true;
    bool m_fetching = false;
    bool m_writing = false;
    bool m_preparing = false; // between "Write to Tally" and the write itself
    bool m_opened = false;
    std::optional<WriteProgress> m_progress;
    QString m_message;
};

} // namespace zuvo
