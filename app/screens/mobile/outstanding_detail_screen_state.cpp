/*
 * Turns two backend replies, ledger rows and ageing buckets, into one OutstandingLoad and exposes
 * it to QML as texts, maps and navigation calls. The work starts in start, which fixes the company
 * and the range and then calls loadData; a change of chart kind or of the app's date window calls
 * loadData again. Requests go out through m_ports, so tests can swap them, and the callbacks write
 * the result back if their generation number is still the current one. The getters derive their
 * values from the stored state on each read, so a change to that state has to be followed by the
 * changed signal.
 */
#include "screens/mobile/outstanding_detail_screen_state.h"

#include "models/metric_meta.h"
#include "reports/ageing/outstanding_figure.h"
#include "screens/analysis/bill_wise_rows.h"
#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "services/api/bill_wise_api.h"
#include "services/api/creditors_api.h"
#include "services/api/debtors_api.h"
#include "state/app_state.h"
#include "utils/amount_formatter.h"
#include "utils/date_utils.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <QColor>
#include <algorithm>

namespace zuvo {

namespace outstanding_load {

// Holds copies of what a load needs, so a running load reads nothing from the screen while it is
// suspended.
struct LoadInput
{
    OutstandingDetailScreenState::Ports ports;
    bool receivable = true;
    QString guid, from, to;
    ReportChartType type = ReportChartType::bar;
};

// Takes its input by value because a coroutine copies such parameters into its frame; a reference
// could dangle after the first suspension. The ledger rows are required, so a failure there
// reaches the caller, while a failure of the ageing request is absorbed.
QCoro::Task<OutstandingLoad> load(LoadInput in)
{
    const QString group =
        in.receivable ? QStringLiteral("Sundry Debtors") : QStringLiteral("Sundry Creditors");
    const Json rows = co_await in.ports.ledgers(in.guid, group, in.from, in.to);
    AgeingBuckets buckets;
    try {
        buckets = co_await in.ports.ageing(in.receivable, in.guid, in.to);
    } catch (...) {
        buckets.clear(); // the buckets are then made from the parties' days
    }
    // The chart is built here for the requested kind, which is why choosing another kind runs a
    // whole load.
    co_return outstanding::fromRows(rows, buckets, in.type);
}

} // namespace outstanding_load

namespace {

QString ymd(const QDateTime &at)
{
    return dateToString(at.date());
}

} // namespace

OutstandingDetailScreenState::Ports OutstandingDetailScreenState::defaultPorts()
{
    return Ports{
        [] { return AppState::selectedCompany(); },
        [](QString guid, QString group, QString from, QString to) {
            return BillWiseApi::instance().getBillWiseOutstandingLedgers(std::move(guid), std::move(group),
                                                                         std::move(from), std::move(to));
        },
        [](bool receivable, QString guid, QString asOf) -> QCoro::Task<AgeingBuckets> {
            // The two services return different types with the same buckets member, so each branch
            // unwraps its own. The lambda captures nothing, and its arguments live in the
            // coroutine frame, so the pending request does not depend on the closure.
            if (receivable) {
                const DebtorsAgeing a = co_await DebtorsApi::instance().getDebtorsAgeing(guid, asOf);
                co_return a.buckets;
            }
            const CreditorsAgeing a = co_await CreditorsApi::instance().getCreditorsAgeing(guid, asOf);
            co_return a.buckets;
        },
        [](std::exception_ptr e) { UserMessages::showError(e, QStringLiteral("load the outstanding")); },
    };
}

// Install the ports before constructing the screen: the constructor takes its own copy into
// m_ports, and existing screens keep theirs.
void OutstandingDetailScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

OutstandingDetailScreenState::OutstandingDetailScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
    // Both ends are taken at midnight, as the figures work by day and the time part is dropped
    // again when the dates become text.
    const DateRange window = AppDateRange::notifier().value();
    m_from = QDateTime(window.start, QTime(0, 0));
    m_to = QDateTime(window.end, QTime(0, 0));
}

OutstandingDetailScreenState::~OutstandingDetailScreenState()
{
    // Cut here, while the members still exist, since the QObject base drops its connections after
    // they are destroyed. If start did not run, the handle is empty and disconnect does nothing.
    disconnect(m_windowListener);
}

// Any name other than "receivable", the empty one included, selects payables.
void OutstandingDetailScreenState::setMetric(const QString &name)
{
    const bool receivable = name == QLatin1String("receivable");
    if (receivable == m_receivable)
        return;
    m_receivable = receivable;
    emit changed();
}

void OutstandingDetailScreenState::setLoading(bool loading)
{
    // A running refresh counts as a change too: with loading already false, setLoading(false)
    // still goes on to clear m_refreshing.
    if (m_loading == loading && !m_refreshing)
        return;
    m_loading = loading;
    m_refreshing = false;
    emit changed();
}

QString OutstandingDetailScreenState::title() const
{
    return m_receivable ? QStringLiteral("Receivables") : QStringLiteral("Payables");
}

QColor OutstandingDetailScreenState::accent() const
{
    return m_receivable ? QColor(0x16, 0xA3, 0x4A) : QColor(0xEF, 0x44, 0x44);
}

QString OutstandingDetailScreenState::totalLabel() const
{
    return m_receivable ? QStringLiteral("Total Receivable") : QStringLiteral("Total Payable");
}

// Returns an empty id when the metric has no meta entry, so QML can test the string before using
// it.
QString OutstandingDetailScreenState::metaId() const
{
    const QString id = m_receivable ? QStringLiteral("receivables") : QStringLiteral("payables");
    return metricMetaById(id) ? id : QString();
}

QString OutstandingDetailScreenState::fromYmd() const
{
    return ymd(m_from);
}

QString OutstandingDetailScreenState::toYmd() const
{
    return ymd(m_to);
}

QString OutstandingDetailScreenState::asOnYmd() const
{
    return outstanding_figure::asOnYmd(toYmd());
}

QVariantList OutstandingDetailScreenState::chartPoints() const
{
    QVariantList out;
    for (const ChartDataPoint &p : m_data.chart.points)
        out.append(QVariantMap{{QStringLiteral("label"), p.label}, {QStringLiteral("value"), p.value}});
    return out;
}

QVariantList OutstandingDetailScreenState::chartLegend() const
{
    QVariantList out;
    // fromRgba keeps the alpha part of the packed colour, which the plain QColor constructor would
    // ignore.
    for (const ChartLegendItem &l : m_data.chart.legend)
        out.append(QVariantMap{{QStringLiteral("label"), l.label},
                               {QStringLiteral("color"), QColor::fromRgba(l.color)}});
    return out;
}

// Rows follow the order of groups(), and openGroup relies on that to find a group by its row
// index. A sharePercent of 37.5 gives the text "37.5%" and the fraction 0.375.
QVariantList OutstandingDetailScreenState::groupRows() const
{
    QVariantList out;
    for (const GroupOutstanding &g : groups())
        out.append(QVariantMap{
            {QStringLiteral("name"), g.groupName},
            {QStringLiteral("amount"), outstanding::amountText(g.amount)},
            {QStringLiteral("countText"), QString::number(g.ledgerCount) + QStringLiteral(" parties")},
            {QStringLiteral("shareText"), QString::number(g.sharePercent, 'f', 1) + QLatin1Char('%')},
            {QStringLiteral("share"), g.sharePercent / 100}});
    return out;
}

// Range and year change together here. It neither signals nor loads; the callers do both
// afterwards.
void OutstandingDetailScreenState::setRange(const QDateTime &from, const QDateTime &to)
{
    m_from = from;
    m_to = to;
    m_selectedYear = getFyStartDate(to.date()).year(); // the year that holds the end
}

// Runs once; later calls return at the guard, so the window listener is connected a single time.
// Set the metric and the initial dates before calling it.
void OutstandingDetailScreenState::start()
{
    if (m_started)
        return;
    m_started = true;
    // Without a selected company m_guid stays empty, and loadData then ends the loading state
    // without a request.
    if (const std::optional<Company> c = m_ports.company())
        m_guid = c->company_guid;
    // The initial dates count as a pair: if either is invalid, the app's window from the
    // constructor is used. That range still passes through setRange because m_selectedYear has to
    // be derived from it.
    if (m_initialFrom.isValid() && m_initialTo.isValid())
        setRange(m_initialFrom, m_initialTo);
    else
        setRange(m_from, m_to);
    m_windowListener = connect(&AppDateRange::notifier(), &ValueNotifierBase::changed, this,
                               &OutstandingDetailScreenState::onWindowChanged);
    emit changed();
    loadData();
}

void OutstandingDetailScreenState::onWindowChanged()
{
    // A screen opened with its own dates keeps them when the app's window moves.
    if (m_initialFrom.isValid() && m_initialTo.isValid())
        return;
    const DateRange window = AppDateRange::notifier().value();
    setRange(QDateTime(window.start, QTime(0, 0)), QDateTime(window.end, QTime(0, 0)));
    emit changed();
    loadData();
}

void OutstandingDetailScreenState::loadData()
{
    // Raised before the company check, so each call outdates the loads still under way. If calls 2
    // and 3 overlap, the reply to 2 finds m_generation at 3 and is dropped, whichever arrives
    // first.
    const int generation = ++m_generation;
    if (m_guid.isEmpty()) {
        m_loading = false;
        emit changed();
        return;
    }
    // m_loading starts as true, so the first load shows as loading; once a load has ended, the
    // next one shows as refreshing over the existing figures.
    if (!m_loading) {
        m_refreshing = true;
        emit changed();
    }
    // No loading setter is passed: the callbacks clear the flags themselves after the generation
    // check, so an outdated reply cannot end the newer load's busy state. The range's end is sent
    // as asOnYmd, not toYmd.
    runScreenTask(
        this, nullptr,
        outstanding_load::load(
            outstanding_load::LoadInput{m_ports, m_receivable, m_guid, fromYmd(), asOnYmd(), m_chartType}),
        [generation](OutstandingDetailScreenState &s, OutstandingLoad load) {
            if (generation != s.m_generation)
                return; // a newer load owns the screen
            // The sign is dropped, so totals of -500 and 500 read the same; totalLabel tells the
            // direction.
            const ShortAmount total = AmountFormatter::format(std::abs(load.total));
            s.m_totalValue = total.value;
            s.m_totalUnit = total.unit;
            (s.m_receivable ? s.m_receivableGroups : s.m_payableGroups) = load.groups;
            // The move comes after the total and the groups have been read from load, because its
            // contents are not to be relied on afterwards.
            s.m_data = std::move(load);
            s.m_loading = false;
            s.m_refreshing = false;
            emit s.changed();
        },
        [generation](OutstandingDetailScreenState &s, ScreenTaskError e) {
            // An outdated failure is dropped without a message, as a newer load has taken over.
            if (generation != s.m_generation)
                return;
            s.m_loading = false;
            s.m_refreshing = false;
            emit s.changed();
            if (s.m_ports.snack)
                s.m_ports.snack(e);
        });
}

void OutstandingDetailScreenState::chooseChartType(const QString &type)
{
    m_chartType = reportChartTypeFromName(type);
    // Signalled before loading, so the new choice shows at once while the old chart data is still
    // in place.
    emit changed();
    loadData();
}

void OutstandingDetailScreenState::openGroup(int index)
{
    const QList<GroupOutstanding> &list = groups();
    // The index comes from QML and may refer to a row that a newer load has removed.
    if (index < 0 || index >= list.size())
        return;
    const GroupOutstanding &g = list[index];
    AppNavigator::instance()->push(QStringLiteral("groupOutstandingDetail"),
                                   {{QStringLiteral("groupName"), g.groupName},
                                    {QStringLiteral("ledgerCount"), g.ledgerCount},
                                    {QStringLiteral("amount"), g.amount},
                                    {QStringLiteral("isReceivable"), m_receivable},
                                    {QStringLiteral("fromDate"), fromYmd()},
                                    {QStringLiteral("toDate"), asOnYmd()}});
}

} // namespace zuvo

namespace zuvo {

void OutstandingDetailScreenState::openParty(const QString &ledgerName)
{
    const bool known = std::any_of(m_data.parties.begin(), m_data.parties.end(),
                                   [&](const PaymentDueParty &p) { return p.ledgerName == ledgerName; });
    if (m_guid.isEmpty() || ledgerName.trimmed().isEmpty() || !known)
        return; // the ledger card's rows without parties are ageing buckets, not ledgers
    // Read once, so the text and the date passed below name the same day even if today changes
    // between the two uses.
    const QString asOn = asOnYmd();
    AppNavigator::instance()->push(
        QStringLiteral("billWiseDetail"),
        {{QStringLiteral("companyGuid"), m_guid},
         {QStringLiteral("ledgerName"), ledgerName},
         {QStringLiteral("fromYmd"), fromYmd()},
         {QStringLiteral("toYmd"), asOn},
         {QStringLiteral("fromDate"), m_from.date()},
         {QStringLiteral("toDate"), QDate::fromString(asOn, QStringLiteral("yyyyMMdd"))},
         {QStringLiteral("ledgerType"), BillWiseRows::ledgerType(m_receivable)}});
}

} // namespace zuvo
