/*
 * Replaces the dashboard's data ports with in-memory books, so a test decides what each company's
 * figures are and which reads fail or wait. Constructing the fakes installs the ports for the
 * whole process, and destroying them puts the real ones back and clears the selected company. Most
 * reads first add a line to `calls`, which count() searches by prefix, and then answer from the
 * books of the company asked for. Replies can be held at a shared gate, so a test can change the
 * books or the selection while an answer is under way.
 */
#include "dashboard_fakes.h"

#include "state/app_state.h"
#include "support/posted_events.h"
#include "support/wait_until.h"
#include "utils/amount_formatter.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QTest>

namespace zuvo::test {

namespace {
Json ledgersOf(double outstanding)
{
    Json ledgers = Json::array();
    ledgers.push_back(Json{{"ledger_name", "Party A"}, {"outstanding", outstanding}});
    return ledgers; // the list under "ledgers", as BillWiseApi gives it
}
} // namespace

DashboardFakes::DashboardFakes()
{
    DashboardPorts p;
    p.profitLoss = [this](QString guid, QString from, QString to) -> QCoro::Task<Json> {
        calls << QStringLiteral("pnl %1 %2 %3").arg(guid, from, to);
        // The books are read after the wait, so a held reply gives the figures of the moment the
        // gate opens. The trend port below does the opposite.
        if (guid == heldGuid)
            co_await qCoro(&gate, &DashboardGate::opened);
        co_return books.value(guid).pnl;
    };
    p.billWise = [this](QString guid, QString group, QString from, QString to) -> QCoro::Task<Json> {
        calls << QStringLiteral("billWise %1 %2 %3 %4").arg(guid, group, from, to);
        const DashboardBooks b = books.value(guid);
        // Only the debtors' side can fail. The payables are still answered, so a test can have one
        // of the two missing.
        if (b.receivablesFail && group == QLatin1String("Sundry Debtors"))
            throw std::runtime_error("bill-wise read refused");
        co_return ledgersOf(group == QLatin1String("Sundry Debtors") ? b.receivables
                                                                     : b.values.value("payable"));
    };
    p.stockClosing = [this](QString guid, QString asOn) -> QCoro::Task<QList<StockItemInfo>> {
        calls << QStringLiteral("stockClosing %1 %2").arg(guid, asOn);
        StockItemInfo half;
        // The stock value is split over two items, so the caller has to add them up: a stock of
        // 100 comes back as 50 and 50.
        half.closingValue = books.value(guid).stock / 2;
        co_return QList<StockItemInfo>{half, half};
    };
    p.trend = [this](QString guid, QString metric, QString from, QString to) -> QCoro::Task<ReportChartData> {
        calls << QStringLiteral("trend %1 %2 %3 %4").arg(guid, metric, from, to);
        // A held reply carries the series the books held when it was asked for.
        const DashboardBooks b = books.value(guid);
        if (holdTrends)
            co_await qCoro(&gate, &DashboardGate::opened);
        // Logged when the reply leaves, after any hold. The prefix "trend" matches both kinds of
        // line, while "trend " with the space counts the requests alone.
        calls << QStringLiteral("trendReply %1").arg(metric);
        ReportChartData d;
        d.points = metric == QLatin1String("sales")      ? b.salesTrend
                   : metric == QLatin1String("purchase") ? b.purchaseTrend
                                                         : b.profitTrend;
        co_return d;
    };
    p.value = [this](QString guid, QString metric, QString from, QString to) -> QCoro::Task<ReportValue> {
        calls << QStringLiteral("value %1 %2 %3 %4").arg(guid, metric, from, to);
        const DashboardBooks b = books.value(guid);
        // The request is already in `calls` at this point, so a refused read is still counted.
        if (b.failingValues.contains(metric))
            throw std::runtime_error("metric read refused");
        const ShortAmount a = AmountFormatter::format(b.values.value(metric));
        // Zero counts as positive. A metric missing from the books reads as 0 and so is positive
        // too.
        co_return ReportValue{a.value, a.unit, metric, {}, b.values.value(metric) >= 0};
    };
    p.companyType = [this](QString guid) -> QCoro::Task<std::optional<CompanyType>> {
        co_return books.value(guid).type;
    };
    DashboardPorts::instance() = p;
}

DashboardFakes::~DashboardFakes()
{
    // The installed ports hold `this`, so they must be replaced before the object goes.
    DashboardPorts::instance() = DashboardPorts::real();
    AppState::setSelectedCompany(std::nullopt);
    AppState::setCompanies({});
}

Company DashboardFakes::company(const QString &guid, const QString &name)
{
    Company c;
    c.company_guid = guid;
    c.company_name = name;
    c.starting_from = QStringLiteral("20240401");
    c.ending_at = QStringLiteral("20250331");
    return c;
}

void DashboardFakes::select(const Company &company)
{
    QList<Company> list = AppState::companies();
    // A company already in the list, matched by guid, is not added again, so selecting back and
    // forth keeps one entry for each.
    if (std::none_of(list.begin(), list.end(),
                     [&](const Company &c) { return c.company_guid == company.company_guid; }))
        list.append(company);
    // The list is set before the selection, so the selected company is already in it when the
    // selection changes.
    AppState::setCompanies(list);
    AppState::setSelectedCompany(company);
}

int DashboardFakes::count(const QString &prefix) const
{
    return int(
        std::count_if(calls.begin(), calls.end(), [&](const QString &c) { return c.startsWith(prefix); }));
}

bool pumpUntil(const std::function<bool()> &done)
{
    return waitUntil(done, std::chrono::seconds(60));
}

void pumpTurns(int rounds)
{
    runPendingWork(rounds); // a late answer that must change nothing gets its turns
}

} // namespace zuvo::test
