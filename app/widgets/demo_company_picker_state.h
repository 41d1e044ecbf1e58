#pragma once
// The sample-company sheet: the ten sample companies with their readiness on the server, a request
// to prepare them when none is ready, opening one, and leaving sample mode. At most one of opening
// and leaving runs at a time; either ends with `closeRequested(true)` or the controls usable again.

#include "models/demo_company.h"
#include "services/api/demo_status.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class DemoCompanyPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(bool leaving READ leaving NOTIFY changed)
    Q_PROPERTY(QString openingKey READ openingKey NOTIFY changed)
    Q_PROPERTY(bool demoActive READ demoActive NOTIFY changed)
    Q_PROPERTY(QString bandText READ bandText NOTIFY changed) // empty: no band
    // [{key, guid, label, name, note, stats, active, opening, ready}] in the sample companies' order
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<DemoStatus>()> status;
        std::function<QCoro::Task<bool>()> requestSeed;
        std::function<QCoro::Task<>(DemoCompany)> enter;
        std::function<QCoro::Task<>()> exit;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    // How long the sheet waits after asking the server to prepare the books before it looks again.
    static constexpr std::chrono::seconds kRecheckDelay{6};

    explicit DemoCompanyPickerState(QObject *parent = nullptr); // the first status check starts here

    bool checking() const { return m_checking; }
    bool leaving() const { return m_leaving; }
    void setLeaving(bool leaving);
    QString openingKey() const { return m_openingKey; }
    bool demoActive() const;
    QString bandText() const;
    QVariantList tiles() const;
    const DemoStatus &status() const { return m_status; }

    Q_INVOKABLE void refreshStatus();
    // Opens the sample company with this key; nothing while one opens, while leaving, or when its
    // books are not ready.
    Q_INVOKABLE void select(const QString &key);
    Q_INVOKABLE void leave();

    // 999, 1.0k, 9.7k, 10k, 12k.
    static QString compactCount(qint64 count);

signals:
    void changed();
    // Close the sheet with this answer.
    void closeRequested(bool result);

private:
    void storeStatus(DemoStatus status);
    void recheckLater();
    bool isReady(const DemoCompany &company) const;

    Ports m_ports;
    DemoStatus m_status;
    bool m_checking = true;
    bool m_leaving = false;
    QString m_openingKey;
};

} // namespace zuvo
