/*
 * Parses a period's two date texts once, when it is built, and works out labels, the full-year
 * test and the sheet's sections from the parsed dates. Equality and hash use the texts alone, so a
 * period whose dates do not parse can still be selected and sent back. A financial year runs from
 * 1 April to 31 March.
 */
#include "screens/analysis/report_period.h"

#include "utils/tally_dates.h"

#include <QDateTime>
#include <QHash>
#include <QVariantMap>
#include <utility>

namespace zuvo {

namespace {

const QString kDash = QStringLiteral(" – ");

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString fyText(int year)
{
    return QStringLiteral("FY %1-%2").arg(year).arg(twoDigits((year + 1) % 100));
}

QString dayMonYear(const QDate &d)
{
    return QStringLiteral("%1-%2-%3").arg(twoDigits(d.day()), report_period::mon(d.month())).arg(d.year());
}

} // namespace

ReportPeriod::ReportPeriod(QString start, QString end)
    : m_start(std::move(start)), m_end(std::move(end)), m_s(parse(m_start)), m_e(parse(m_end))
{
}

std::optional<QDate> ReportPeriod::parse(const QString &text)
{
    if (text.contains(QLatin1Char('-'))) {
        QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid())
            d = QDateTime::fromString(text, Qt::ISODateWithMs).date();
        if (!d.isValid())
            return std::nullopt;
        return d;
    }
    if (text.size() != 8)
        return std::nullopt;
    bool okY = false, okM = false, okD = false;
    const int y = text.mid(0, 4).toInt(&okY);
    const int m = text.mid(4, 2).toInt(&okM);
    const int d = text.mid(6, 2).toInt(&okD);
    if (!okY || !okM || !okD)
        return std::nullopt;
    // Counting on from 1 January makes days roll over as well: "20240231" is 1 February plus 30
    // days, 2 March 2024.
    const QDate out = QDate(y, 1, 1).addMonths(m - 1).addDays(d - 1);
    if (!out.isValid())
        return std::nullopt;
    return out;
}

bool ReportPeriod::isFullFy() const
{
    return m_s && m_e && m_s->month() == 4 && m_s->day() == 1 && m_e->month() == 3 && m_e->day() == 31 &&
           m_e->year() == m_s->year() + 1;
}

QString ReportPeriod::fyLabel() const
{
    if (!m_s)
        return {};
    // 1 January 2024 falls before April and gives "FY 2023-24".
    return fyText(m_s->month() >= 4 ? m_s->year() : m_s->year() - 1);
}

QString ReportPeriod::label() const
{
    if (!m_s || !m_e)
        return m_start + kDash + m_end;
    if (isFullFy())
        return fyText(m_s->year());
    if (m_s->day() == 1 && m_e->year() == m_s->year() && m_e->month() == m_s->month() &&
        m_e->day() == m_s->daysInMonth())
        return QStringLiteral("%1 %2").arg(report_period::mon(m_s->month())).arg(m_s->year());
    return dayMonYear(*m_s) + kDash + dayMonYear(*m_e);
}

QString ReportPeriod::endDateText() const
{
    if (!m_e)
        return {};
    return QStringLiteral("%1 %2 %3")
        .arg(twoDigits(m_e->day()), report_period::mon(m_e->month()))
        .arg(m_e->year());
}

size_t qHash(const ReportPeriod &p, size_t seed)
{
    // Hashes the same two texts that operator== compares, so equal periods get equal hashes.
    return qHashMulti(seed, p.startText(), p.endText());
}

namespace report_period {

QString mon(int month)
{
    return tally_dates::monthAbbreviation(std::clamp(month, 1, 12));
}

std::optional<ReportPeriod> defaultPeriod(const QList<ReportPeriod> &periods)
{
    for (const ReportPeriod &p : periods)
        if (p.isFullFy())
            return p;
    if (periods.isEmpty())
        return std::nullopt;
    return periods.first();
}

QVariantList sheetSections(const QList<ReportPeriod> &periods, const std::optional<ReportPeriod> &selected)
{
    // The index is the place in the full list, not in the section, so
    // ReportViewScreenState::_onPeriodChanged can use it as it comes.
    auto pill = [&](qsizetype i, const QString &label) {
        return QVariantMap{
            {"label", label}, {"index", int(i)}, {"selected", selected && *selected == periods[i]}};
    };
    QVariantList out;
    QVariantList fullYear;
    QStringList order;
    QHash<QString, QVariantList> byFy;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        const ReportPeriod &p = periods[i];
        if (p.isFullFy()) {
            const QString l = p.label();
            // "Current" and "Last" go by place among the full years in the list, not by today's
            // date; from the third on, the pill shows the bare label.
            if (fullYear.isEmpty())
                fullYear << pill(i, QStringLiteral("Current FY (%1)").arg(l));
            else if (fullYear.size() == 1)
                fullYear << pill(i, QStringLiteral("Last FY (%1)").arg(l));
            else
                fullYear << pill(i, l);
            continue;
        }
        // Periods whose start does not parse have an empty label here and share one section with
        // an empty title.
        const QString fy = p.fyLabel();
        // QHash keeps no order, so the order of first appearance is recorded separately.
        if (!byFy.contains(fy))
            order << fy;
        byFy[fy] << pill(i, p.label());
    }
    if (!fullYear.isEmpty())
        out << QVariantMap{{"title", QStringLiteral("FULL YEAR")}, {"pills", fullYear}};
    for (const QString &fy : order)
        out << QVariantMap{{"title", fy}, {"pills", byFy[fy]}};
    return out;
}

} // namespace report_period

} // namespace zuvo
