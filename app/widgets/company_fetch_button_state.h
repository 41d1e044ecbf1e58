#pragma once
// The "Fetch Companies from Cloud" card: asks the backend for the selected workspace's companies,
// puts them in the local store in place of the workspace's rows, removes from the device every
// company that left, tells the screens, runs the host's reload (`fetched`) and says how it went.

#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class CompanyFetchButtonState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    struct Ports
    {
        std::function<QCoro::Task<Json>()> listMyCompanies;
        // Gives the GUIDs of the local companies that are no longer in the list.
        std::function<QCoro::Task<QStringList>(Json)> replaceCompanies;
        std::function<QCoro::Task<>(QString)> purgeCompany;
        std::function<void()> bumpCompaniesListVersion;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit CompanyFetchButtonState(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    void setBusy(bool busy);

    // Does nothing while a fetch runs.
    Q_INVOKABLE void fetchFromCloud();

    static QString messageFor(qsizetype companies);

signals:
    void busyChanged();
    // After a successful fetch, before its message shows: the host reloads what it shows.
    void fetched();

private:
    static QCoro::Task<QString> fetch(Ports ports);
    Ports m_ports;
    bool m_busy = false;
};

} // namespace zuvo
