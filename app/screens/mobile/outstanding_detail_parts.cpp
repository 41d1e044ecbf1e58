#include "screens/mobile/outstanding_detail_parts.h"

#include "models/api/fiscal_year.h"
#include "platform/app_brightness.h"
#include "screens/mobile/outstanding_detail_screen_state.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/period_label.h"

#include <algorithm>

namespace zuvo {

namespace {

QString moreText(qsizetype rows, bool expanded)
{
    if (rows <= 5)
        return {};
    return expanded ? QStringLiteral("See Less")
                    : QStringLiteral("See More (") + QString::number(rows - 5) + QStringLiteral(" more)");
}

} // namespace

OutstandingPartyLists::OutstandingPartyLists(OutstandingDetailScreenState &state) : m_state(state)
{
    connect(&state, &OutstandingDetailScreenState::changed, this, &OutstandingPartyLists::changed);
}

QString OutstandingPartyLists::sideText(const PaymentDueParty &p, bool valueWise) const
{
    if (p.oldestBillDate)
        return (m_state.m_receivable ? QStringLiteral("Oldest bill: ") : QStringLiteral("Due: ")) +
               formatDisplayDate(QDateTime(*p.oldestBillDate, QTime(0, 0)));
    if (m_state.m_receivable)
        return QStringLiteral("Sundry Debtors");
    return valueWise ? QStringLiteral("N/A") : QStringLiteral("Sundry Creditors");
}

QVariantMap OutstandingPartyLists::partyRow(const PaymentDueParty &p, bool valueWise) const
{
    return {{QStringLiteral("name"), p.ledgerName},
            {QStringLiteral("sub"), sideText(p, valueWise)},
            {QStringLiteral("amount"), outstanding::amountText(p.amount)},
            {QStringLiteral("days"), p.daysOverdue},
            {QStringLiteral("daysText"), QString::number(p.daysOverdue) + QStringLiteral(" days")},
            {QStringLiteral("daysColor"), outstanding::daysColor(p.daysOverdue, AppBrightness::isDark())}};
}

QVariantList OutstandingPartyLists::dayWiseRows() const
{
    const QList<PaymentDueParty> rows = outstanding::dayWise(m_state.m_data.owing, m_daysFilter);
    QVariantList out;
    for (const PaymentDueParty &p : m_dayWiseExpanded ? rows : rows.mid(0, 5))
        out.append(partyRow(p, false));
    return out;
}

QString OutstandingPartyLists::dayWiseEmpty() const
{
    const QString who = m_state.m_receivable ? QStringLiteral("parties") : QStringLiteral("vendors");
    if (!m_daysFilter)
        return QStringLiteral("No ") + who + QStringLiteral(" found");
    return QStringLiteral("No ") + who + QStringLiteral(" for ") + QString::number(*m_daysFilter) +
           QStringLiteral("+ days");
}

QString OutstandingPartyLists::dayWiseMore() const
{
    return moreText(outstanding::dayWise(m_state.m_data.owing, m_daysFilter).size(), m_dayWiseExpanded);
}

QVariantList OutstandingPartyLists::valueWiseRows() const
{
    QVariantList out;
    for (const PaymentDueParty &p :
         m_valueWiseExpanded ? m_state.m_data.owing : m_state.m_data.owing.mid(0, 5))
        out.append(partyRow(p, true));
    return out;
}

QString OutstandingPartyLists::valueWiseMore() const
{
    return moreText(m_state.m_data.owing.size(), m_valueWiseExpanded);
}

QVariantList OutstandingPartyLists::ledgerRows() const
{
    QList<PaymentDueParty> source = m_state.m_data.parties;
    if (source.isEmpty())
        for (const ChartDataPoint &p : m_state.m_data.chart.points)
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
             m_state.m_receivable ? QStringLiteral("Sundry Debtors") : QStringLiteral("Sundry Creditors")},
            // A party in advance with its side, as Tally's ledger-wise list writes it.
            {QStringLiteral("amount"),
             outstanding::sidedAmountText(p.amount, p.otherSide, m_state.m_receivable)},
            {QStringLiteral("daysText"), QString::number(p.daysOverdue) + QLatin1Char('d')},
            {QStringLiteral("daysColor"), outstanding::daysColor(p.daysOverdue, AppBrightness::isDark())}});
    }
    return out;
}

QString OutstandingPartyLists::ledgerMore() const
{
    qsizetype n = m_state.m_data.parties.size();
    if (n == 0)
        for (const ChartDataPoint &p : m_state.m_data.chart.points)
            n += p.value > 0;
    return moreText(n, m_ledgerExpanded);
}

void OutstandingPartyLists::setDaysFilter(int days)
{
    const std::optional<int> value = days < 0 ? std::nullopt : std::optional(days);
    m_daysFilter = value;
    if (m_customDays != value)
        m_customDays.reset();
    emit changed();
}

bool OutstandingPartyLists::applyCustomDays(const QString &text)
{
    const std::optional<int> days = outstanding::customDays(text);
    if (!days)
        return false;
    m_customDays = days;
    m_daysFilter = days;
    emit changed();
    return true;
}

OutstandingTopParties::OutstandingTopParties(OutstandingDetailScreenState &state) : m_state(state)
{
    connect(&state, &OutstandingDetailScreenState::changed, this, &OutstandingTopParties::changed);
}

int OutstandingTopParties::selectedYear() const
{
    return m_state.m_selectedYear;
}

QVariantList OutstandingTopParties::largestRows() const
{
    QVariantList out;
    for (const TopPayingParty &p : m_state.m_data.topPaying.mid(0, 4))
        out.append(QVariantMap{
            {QStringLiteral("name"), p.ledgerName},
            {QStringLiteral("amount"), outstanding::amountText(p.amount)},
            {QStringLiteral("shareText"),
             QString::number(p.sharePercent, 'f', 1) + QStringLiteral("% of total")},
            {QStringLiteral("daysText"), QString::number(p.daysOverdue) + QStringLiteral(" days overdue")},
            {QStringLiteral("daysColor"), outstanding::daysColor(p.daysOverdue, AppBrightness::isDark())}});
    return out;
}

QVariantList OutstandingTopParties::vendorRows() const
{
    QVariantList out;
    for (const TopVendorParty &p : m_state.m_data.topVendors.mid(0, 4))
        out.append(QVariantMap{{QStringLiteral("name"), p.ledgerName},
                               {QStringLiteral("amount"), outstanding::amountText(p.amount)}});
    return out;
}

QString OutstandingTopParties::periodLabel() const
{
    const FiscalYear y = FiscalYear::starting(m_state.m_selectedYear);
    return outstanding::yearLabel(m_state.m_selectedYear) + QStringLiteral(" (") +
           QString::number(y.startDate.daysTo(y.endDate) / 30) + QStringLiteral(" months)");
}

QString OutstandingTopParties::periodMonths() const
{
    const FiscalYear y = FiscalYear::starting(m_state.m_selectedYear);
    return outstanding::_formatMonthYear(y.startDate.date()) + QStringLiteral(" - ") +
           outstanding::_formatMonthYear(y.endDate.date());
}

QVariantList OutstandingTopParties::fiscalYears() const
{
    QVariantList out;
    for (const FiscalYear &y : FiscalYear::available())
        out.append(QVariantMap{{QStringLiteral("startYear"), y.startYear},
                               {QStringLiteral("label"), outstanding::yearLabel(y.startYear)},
                               {QStringLiteral("months"),
                                outstanding::_formatMonthYear(y.startDate.date()) + QStringLiteral(" - ") +
                                    outstanding::_formatMonthYear(y.endDate.date())},
                               {QStringLiteral("selected"), y.startYear == m_state.m_selectedYear}});
    return out;
}

void OutstandingTopParties::selectFiscalYear(int startYear)
{
    const FiscalYear y = FiscalYear::starting(startYear);
    const QDateTime now = Clock::instance().now();
    const QDateTime end = y.endDate > now ? QDateTime(now.date(), QTime(0, 0)) : y.endDate;
    m_state.m_from = y.startDate;
    m_state.m_to = end;
    m_state.m_selectedYear = startYear;
    emit m_state.changed();
    m_state.loadData();
}

} // namespace zuvo
