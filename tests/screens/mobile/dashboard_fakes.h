#pragma once
// Fake backend reads for the phone dashboard: canned figures per company, every call recorded, and
// a gate that holds one company's profit and loss back until the test opens it.

#include "models/company_model.h"
#include "screens/mobile/dashboard_screen_state.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>

namespace zuvo::test {

class DashboardGate : public QObject
{
    Q_OBJECT
public:
    void open() { emit opened(); }
signals:
    void opened();
};

struct DashboardBooks
{
    Json pnl = Json::object();
    double receivables = 0;
    bool receivablesFail = false;
    std::optional<CompanyType> type;
    QList<ChartDataPoint> salesTrend, purchaseTrend, profitTrend;
    double stock = 0;
    QMap<QString, double> values; // receipts, payments
    QStringList failingValues;
};

class DashboardFakes
{
public:
    DashboardFakes();
    ~DashboardFakes();

    QMap<QString, DashboardBooks> books; // by company GUID
    QStringList calls;                   // "method guid args"
    QString heldGuid;                    // profit and loss of this company waits for the gate
    bool holdTrends = false;             // trend reads wait for the gate
    DashboardGate gate;

    static Company company(const QString &guid, const QString &name);
    // Selects the company in the application state (no stored GUID).
    static void select(const Company &company);
    int count(const QString &prefix) const;
};

// Runs the event loop until `done` holds, within a ceiling that a loaded machine does not reach;
// whether it did.
bool pumpUntil(const std::function<bool()> &done);
// Runs the event loop for `rounds` turns, for a check that nothing more happens.
void pumpTurns(int rounds);

} // namespace zuvo::test
