#pragma once
// The phone's page of the vouchers it queued for the desktop: the signed-in user's vouchers of
// every company queue, read again every 5 seconds while the page is open, and cancelled while
// still queued.

#include "models/voucher_queue/pending_voucher.h"
#include "screens/vouchers/mobile/pending_voucher_list_model.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

class MobilePendingVouchersScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Shown instead of the list when set.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(PendingVoucherListModel *rows READ rows CONSTANT)

public:
    static constexpr std::chrono::milliseconds kRefreshInterval{5000};

    struct Ports
    {
        std::function<QCoro::Task<std::optional<QString>>()> getUser;
        std::function<QCoro::Task<std::vector<PendingVoucherRow>>(QString userId)> listForUser;
        std::function<QCoro::Task<bool>(QString remoteId, QString userId, QString companyGuid)> cancelQueued;
        // A company's voucher types and ledgers, GUID -> name, for the cards' titles.
        std::function<QCoro::Task<QHash<QString, QString>>(QString companyGuid)> masterNames;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit MobilePendingVouchersScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading); // the screen-task helper ends it
    QString error() const { return m_error; }
    PendingVoucherListModel *rows() { return &m_rows; }

    // The page opened: reads the signed-in user, lists the queue and starts the refresh timer.
    Q_INVOKABLE void open();
    // The refresh icon, "Retry" and pull-to-refresh; the timer's ticks are silent.
    Q_INVOKABLE void refresh(bool silent = false);
    // Cancels the voucher while it is still queued.
    Q_INVOKABLE void cancel(const QString &remoteId);

signals:
    void changed();

private:
    static QCoro::Task<std::optional<QString>> readUserId(Ports ports);
    void setError(const QString &error);
    void userRead(std::optional<QString> userId);
    // Reads the names of each company on the list once; a failed read leaves its cards untitled.
    void nameCompanies();

    Ports m_ports;
    PendingVoucherListModel m_rows;
    std::optional<QString> m_userId;
    bool m_loading = true;
    QString m_error;
    bool m_opened = false;
    QSet<QString> m_naming; // companies whose names are read or being read
    std::unique_ptr<RepeatingTimer> m_timer;
};

} // namespace zuvo
