/*
 * Produces the outflow deck's texts and its figures with the owner's own amounts laid over the
 * backend's. The owner's amounts are kept by item key, and delta sums how far they depart from the
 * backend's for a set of items. The overall, category and week totals each add that delta to the
 * snapshot's figure, so the unnamed rest stays included and the snapshot is not altered.
 */
#include "onboarding/onb_swipe_runway.h"

#include "onboarding/onb_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

QString onbRunwaySpan(const QDateTime &start, const QDateTime &end)
{
    const QDate a = start.date();
    const QDate b = end.date();
    // Within one month only the end carries the month, so days 3 to 9 begin with "3–". The year is
    // not compared, which suits spans shorter than a year.
    if (a.month() == b.month())
        return QString::number(a.day()) + QChar(0x2013) + OnbFmt::dayMonth(b);
    return OnbFmt::dayMonth(a) + QChar(0x2013) + OnbFmt::dayMonth(b);
}

QString onbRunwayOwnerBasis(const QString &basis)
{
    return basis == QLatin1String("median of recent months") ? QStringLiteral("usual amount") : basis;
}

QString onbRunwayLineBasis(const OnbRunwayItem &item)
{
    const QString d = OnbFmt::dayMonth(item.date.date());
    if (item.cls == OnbRunwayClass::vendors) {
        // The check also guards the dereference of habitDays below.
        if (!item.habitDays)
            return QStringLiteral("Expected ") + d +
                   QStringLiteral(" · new party — placed on your payment pattern");
        return QStringLiteral("Expected ") + d + QStringLiteral(" · you usually pay him in ~") +
               QString::number(*item.habitDays) + QStringLiteral(" days");
    }
    // People show their head in lower case; without a head, and for locked items, the basis is
    // used. If that is empty too, the date stands alone.
    const QString s = item.cls == OnbRunwayClass::people && !item.head.isEmpty()
                          ? item.head.toLower()
                          : onbRunwayOwnerBasis(item.basis);
    return s.isEmpty() ? d : d + QStringLiteral("  ·  ") + s;
}

QString onbRunwayAskTitle(const OnbRunwayItem &item)
{
    return item.name.toLower().contains(QLatin1String("advance tax"))
               ? QStringLiteral("Advance tax for this instalment")
               : QStringLiteral("Your figure for this payment");
}

std::optional<double> onbRunwayOwnerFigure(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

int onbRunwayFlex(double amount, double base)
{
    // The share in thousandths: 250 of 1000 gives 250. The lower bound keeps a tiny or zero amount
    // at 1. The base must not be zero, which categoryBase ensures.
    return std::clamp(int(std::lround(amount / base * 1000)), 1, 1000);
}

QString OnbRunwayFigures::keyOf(const OnbRunwayItem &item)
{
    // The amount is not part of the key, and items with the same name and date share one owner
    // figure.
    return item.name + QLatin1Char('|') + item.date.toString(Qt::ISODate);
}

double OnbRunwayFigures::amt(const OnbRunwayItem &item) const
{
    return m_owner.value(keyOf(item), item.amount);
}

double OnbRunwayFigures::delta(const QList<OnbRunwayItem> &items) const
{
    double sum = 0.0;
    for (const OnbRunwayItem &item : items) {
        const auto it = m_owner.constFind(keyOf(item));
        if (it != m_owner.constEnd())
            sum += *it - item.amount;
    }
    return sum;
}

double OnbRunwayFigures::heroTotal() const
{
    return m_s.total() + delta(m_s.items);
}

QList<OnbRunwayItem> OnbRunwayFigures::itemsOf(OnbRunwayClass cls) const
{
    QList<OnbRunwayItem> out;
    for (const OnbRunwayItem &item : m_s.items) {
        if (item.cls == cls)
            out.append(item);
    }
    // Sorted by the backend's amount, so an owner figure does not move a line; equal amounts keep
    // the snapshot's order.
    std::stable_sort(out.begin(), out.end(),
                     [](const OnbRunwayItem &a, const OnbRunwayItem &b) { return a.amount > b.amount; });
    return out;
}

double OnbRunwayFigures::categoryTotal(OnbRunwayClass cls) const
{
    // For vendors, totalFor already holds the unnamed rest, so only the owner's changes are added.
    return m_s.totalFor(cls) + delta(itemsOf(cls));
}

double OnbRunwayFigures::categoryBase() const
{
    const double base = heroTotal();
    // Falling back to 1 keeps the result usable as a divisor when the total is zero or below.
    return base > 0 ? base : 1.0;
}

double OnbRunwayFigures::weekTotal(int week) const
{
    if (week < 0 || week >= m_s.weekTotals.size())
        return 0.0;
    return m_s.weekTotals[week] + delta(m_s.itemsInWeek(week));
}

int OnbRunwayFigures::biggestWeek() const
{
    int leader = 0;
    double lead = 0.0;
    for (int w = 0; w < m_s.weekTotals.size(); ++w) {
        // The strict comparison keeps the earlier week on a tie; with no week above zero, or no
        // weeks, the result is 0.
        if (weekTotal(w) > lead) {
            leader = w;
            lead = weekTotal(w);
        }
    }
    return leader;
}

double OnbRunwayFigures::weekUnnamed(int week) const
{
    if (week < 0 || week >= m_s.weekTotals.size())
        return 0.0;
    // Owner figures play no part on either side: a week of 900 with items of 600 leaves 300,
    // whatever the owner entered for them.
    const double rest = m_s.weekTotals[week] - OnbRunwaySnapshot::namedIn(m_s.itemsInWeek(week));
    return rest > 0 ? rest : 0.0;
}

} // namespace zuvo
