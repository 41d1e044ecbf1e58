#include "screens/mobile/outstanding_detail_screen_state.h"

#include "models/api/fiscal_year.h"
#include "models/metric_meta.h"
#include "platform/app_brightness.h"
#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "services/api/bill_wise_api.h"
#include "services/api/creditors_api.h"
#include "services/api/debtors_api.h"
#include "state/app_state.h"
#include "utils/amount_formatter.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <QColor>

namespace zuvo {

namespace outstanding_load {

struct LoadInput
{
    OutstandingDetailScreenState::Ports ports;
    bool receivable = true;
    QString guid, from, to;
    ReportChartType type = ReportChartType::bar;
};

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
    co_return outstanding::fromRows(rows, buckets, in.type);
}

} // namespace outstanding_load

namespace {

QString money(double amount)
{
    return QString::fromUtf8("₹") + AmountFormatter::shortSpaced(amount);
}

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

void OutstandingDetailScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

OutstandingDetailScreenState::OutstandingDetailScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
    const DateRange window = AppDateRange::notifier().value();
    m_from = QDateTime(window.start, QTime(0, 0));
    m_to = QDateTime(window.end, QTime(0, 0));
}

OutstandingDetailScreenState::~OutstandingDetailScreenState()
{
    disconnect(m_windowListener);
}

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
    for (const ChartLegendItem &l : m_data.chart.legend)
        out.append(QVariantMap{{QStringLiteral("label"), l.label},
                               {QStringLiteral("color"), QColor::fromRgba(l.color)}});
    return out;
}

QString OutstandingDetailScreenState::sideText(const PaymentDueParty &p, bool valueWise) const
{
    if (p.oldestBillDate)
        return (m_receivable ? QStringLiteral("Oldest bill: ") : QStringLiteral("Due: ")) +
               formatDisplayDate(QDateTime(*p.oldestBillDate, QTime(0, 0)));
    if (m_receivable)
        return QStringLiteral("Sundry Debtors");
    return valueWise ? QStringLiteral("N/A") : QStringLiteral("Sundry Creditors");
}

QVariantMap OutstandingDetailScreenState::partyRow(const PaymentDueParty &p, bool valueWise) const
{
    return {{QStringLiteral("name"), p.ledgerName},
            {QStringLiteral("sub"), sideText(p, valueWise)},
            {QStringLiteral("amount"), money(p.amount)},
            {QStringLiteral("days"), p.daysOverdue},
            {QStringLiteral("daysText"), QString::number(p.daysOverdue) + QStringLiteral(" days")},
            {QStringLiteral("daysColor"), outstanding::daysColor(p.daysOverdue, AppBrightness::isDark())}};
}

static QString moreText(qsizetype rows, bool expanded)
{
    if (rows <= 5)
        return {};
    return expanded ? QStringLiteral("See Less")
                    : QStringLiteral("See More (") + QString::number(rows - 5) + QStringLiteral(" more)");
}

QVariantList OutstandingDetailScreenState::dayWiseRows() const
{
    const QList<PaymentDueParty> rows = outstanding::dayWise(m_data.parties, m_daysFilter);
    QVariantList out;
    for (const PaymentDueParty &p : m_dayWiseExpanded ? rows : rows.mid(0, 5))
        out.append(partyRow(p, false));
    return out;
}

QString OutstandingDetailScreenState::dayWiseEmpty() const
{
    const QString who = m_receivable ? QStringLiteral("parties") : QStringLiteral("vendors");
    if (!m_daysFilter)
        return QStringLiteral("No ") + who + QStringLiteral(" found");
    return QStringLiteral("No ") + who + QStringLiteral(" for ") + QString::number(*m_daysFilter) +
           QStringLiteral("+ days");
}

QString OutstandingDetailScreenState::dayWiseMore() const
{
    return moreText(outstanding::dayWise(m_data.parties, m_daysFilter).size(), m_dayWiseExpanded);
}

QVariantList OutstandingDetailScreenState::valueWiseRows() const
{
    QVariantList out;
    for (const PaymentDueParty &p : m_valueWiseExpanded ? m_data.parties : m_data.parties.mid(0, 5))
        out.append(partyRow(p, true));
    return out;
}

QString OutstandingDetailScreenState::valueWiseMore() const
{
    return moreText(m_data.parties.size(), m_valueWiseExpanded);
}

QVariantList OutstandingDetailScreenState::largestRows() const
{
    QVariantList out;
    for (const TopPayingParty &p : m_data.topPaying.mid(0, 4))
        out.append(QVariantMap{
            {QStringLiteral("name"), p.ledgerName},
            {QStringLiteral("amount"), money(p.amount)},
            {QStringLiteral("shareText"),
             QString::number(p.sharePercent, 'f', 1) + QStringLiteral("% of total")},
            {QStringLiteral("daysText"), QString::number(p.daysOverdue) + QStringLiteral(" days overdue")},
            {QStringLiteral("daysColor"), outstanding::daysColor(p.daysOverdue, AppBrightness::isDark())}});
    return out;
}

QVariantList OutstandingDetailScreenState::vendorRows() const
{
    QVariantList out;
    for (const TopVendorParty &p : m_data.topVendors.mid(0, 4))
        out.append(
            QVariantMap{{QStringLiteral("name"), p.ledgerName}, {QStringLiteral("amount"), money(p.amount)}});
    return out;
}

QVariantList OutstandingDetailScreenState::groupRows() const
{
    QVariantList out;
    for (const GroupOutstanding &g : groups())
        out.append(QVariantMap{
            {QStringLiteral("name"), g.groupName},
            {QStringLiteral("amount"), money(g.amount)},
            {QStringLiteral("countText"), QString::number(g.ledgerCount) + QStringLiteral(" parties")},
            {QStringLiteral("shareText"), QString::number(g.sharePercent, 'f', 1) + QLatin1Char('%')},
            {QStringLiteral("share"), g.sharePercent / 100}});
    return out;
}

QVariantList OutstandingDetailScreenState::ledgerRows() const
{
    QList<PaymentDueParty> source = m_data.parties;
    if (source.isEmpty())
        for (const ChartDataPoint &p : m_data.chart.points)
            if (p.value > 0)
                source << PaymentDueParty{p.label, p.value, 0, std::nullopt};
    static const char *kPalette[] = {"#6366F1", "#F59E0B", "#10B981", "#EF4444",
                                     "#8B5CF6", "#06B6D4", "#F97316", "#EC4899"};
    QVariantList out;
    const qsizetype shown = m_ledgerExpanded ? source.size() : std::min<qsizetype>(source.size(), 5);
    for (qsizetype i = 0; i < shown; ++i) {
        const PaymentDueParty &p = source[i];
        out.append(QVariantMap{
            {QStringLiteral("name"), p.ledgerName},
            {QStringLiteral("initial"),
             p.ledgerName.isEmpty() ? QStringLiteral("?") : p.ledgerName.left(1).toUpper()},
            {QStringLiteral("avatar"), QLatin1String(kPalette[i % 8])},
            {QStringLiteral("sub"),
             m_receivable ? QStringLiteral("Sundry Debtors") : QStringLiteral("Sundry Creditors")},
            {QStringLiteral("amount"), money(p.amount)},
            {QStringLiteral("daysText"), QString::number(p.daysOverdue) + QLatin1Char('d')},
            {QStringLiteral("daysColor"), outstanding::daysColor(p.daysOverdue, AppBrightness::isDark())}});
    }
    return out;
}

QString OutstandingDetailScreenState::ledgerMore() const
{
    qsizetype n = m_data.parties.size();
    if (n == 0)
        for (const ChartDataPoint &p : m_data.chart.points)
            n += p.value > 0;
    return moreText(n, m_ledgerExpanded);
}

QString OutstandingDetailScreenState::periodLabel() const
{
    const FiscalYear y = FiscalYear::starting(m_selectedYear);
    return outstanding::yearLabel(m_selectedYear) + QStringLiteral(" (") +
           QString::number(y.startDate.daysTo(y.endDate) / 30) + QStringLiteral(" months)");
}

QString OutstandingDetailScreenState::periodMonths() const
{
    const FiscalYear y = FiscalYear::starting(m_selectedYear);
    return outstanding::_formatMonthYear(y.startDate.date()) + QStringLiteral(" - ") +
           outstanding::_formatMonthYear(y.endDate.date());
}

QVariantList OutstandingDetailScreenState::fiscalYears() const
{
    QVariantList out;
    for (const FiscalYear &y : FiscalYear::available())
        out.append(QVariantMap{{QStringLiteral("startYear"), y.startYear},
                               {QStringLiteral("label"), outstanding::yearLabel(y.startYear)},
                               {QStringLiteral("months"),
                                outstanding::_formatMonthYear(y.startDate.date()) + QStringLiteral(" - ") +
                                    outstanding::_formatMonthYear(y.endDate.date())},
                               {QStringLiteral("selected"), y.startYear == m_selectedYear}});
    return out;
}

void OutstandingDetailScreenState::setRange(const QDateTime &from, const QDateTime &to)
{
    m_from = from;
    m_to = to;
    m_selectedYear = getFyStartDate(to.date()).year(); // the year that holds the end
}

void OutstandingDetailScreenState::start()
{
    if (m_started)
        return;
    m_started = true;
    if (const std::optional<Company> c = m_ports.company())
        m_guid = c->company_guid;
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
    if (m_initialFrom.isValid() && m_initialTo.isValid())
        return;
    const DateRange window = AppDateRange::notifier().value();
    setRange(QDateTime(window.start, QTime(0, 0)), QDateTime(window.end, QTime(0, 0)));
    emit changed();
    loadData();
}

void OutstandingDetailScreenState::loadData()
{
    const int generation = ++m_generation;
    if (m_guid.isEmpty()) {
        m_loading = false;
        emit changed();
        return;
    }
    if (!m_loading) {
        m_refreshing = true;
        emit changed();
    }
    runScreenTask(
        this, nullptr,
        outstanding_load::load(
            outstanding_load::LoadInput{m_ports, m_receivable, m_guid, fromYmd(), toYmd(), m_chartType}),
        [generation](OutstandingDetailScreenState &s, OutstandingLoad load) {
            if (generation != s.m_generation)
                return; // a newer load owns the screen
            const ShortAmount total = AmountFormatter::format(std::abs(load.total));
            s.m_totalValue = total.value;
            s.m_totalUnit = total.unit;
            (s.m_receivable ? s.m_receivableGroups : s.m_payableGroups) = load.groups;
            s.m_data = std::move(load);
            s.m_loading = false;
            s.m_refreshing = false;
            emit s.changed();
        },
        [generation](OutstandingDetailScreenState &s, ScreenTaskError e) {
            if (generation != s.m_generation)
                return;
            s.m_loading = false;
            s.m_refreshing = false;
            emit s.changed();
            if (s.m_ports.snack)
                s.m_ports.snack(e);
        });
}

void OutstandingDetailScreenState::setDaysFilter(int days)
{
    const std::optional<int> value = days < 0 ? std::nullopt : std::optional(days);
    m_daysFilter = value;
    if (m_customDays != value)
        m_customDays.reset();
    emit changed();
}

bool OutstandingDetailScreenState::applyCustomDays(const QString &text)
{
    const std::optional<int> days = outstanding::customDays(text);
    if (!days)
        return false;
    m_customDays = days;
    m_daysFilter = days;
    emit changed();
    return true;
}

void OutstandingDetailScreenState::chooseChartType(const QString &type)
{
    m_chartType = reportChartTypeFromName(type);
    emit changed();
    loadData();
}

void OutstandingDetailScreenState::selectFiscalYear(int startYear)
{
    const FiscalYear y = FiscalYear::starting(startYear);
    const QDateTime now = Clock::instance().now();
    const QDateTime end = y.endDate > now ? QDateTime(now.date(), QTime(0, 0)) : y.endDate;
    m_from = y.startDate;
    m_to = end;
    m_selectedYear = startYear;
    emit changed();
    loadData();
}

void OutstandingDetailScreenState::openGroup(int index)
{
    const QList<GroupOutstanding> &list = groups();
    if (index < 0 || index >= list.size())
        return;
    const GroupOutstanding &g = list[index];
    AppNavigator::instance()->push(QStringLiteral("groupOutstandingDetail"),
                                   {{QStringLiteral("groupName"), g.groupName},
                                    {QStringLiteral("ledgerCount"), g.ledgerCount},
                                    {QStringLiteral("amount"), g.amount},
                                    {QStringLiteral("isReceivable"), m_receivable},
                                    {QStringLiteral("fromDate"), fromYmd()},
                                    {QStringLiteral("toDate"), toYmd()}});
}

} // namespace zuvo
