/*
 * Caps the date an outstanding figure is taken as on at today, and adds up the party rows behind
 * that figure.
 */
#include "reports/ageing/outstanding_figure.h"

#include "utils/clock.h"

namespace zuvo::outstanding_figure {

QDate asOn(QDate rangeEnd, QDate today)
{
    // An end on the 30th with today the 10th gives the 10th; an invalid today leaves the end as it
    // is.
    return rangeEnd.isValid() && today.isValid() && today < rangeEnd ? today : rangeEnd;
}

QDate asOn(QDate rangeEnd)
{
    return asOn(rangeEnd, Clock::instance().now().toLocalTime().date());
}

QString asOnYmd(const QString &rangeEndYmd)
{
    const QDate end = QDate::fromString(rangeEndYmd, QStringLiteral("yyyyMMdd"));
    return end.isValid() ? asOn(end).toString(QStringLiteral("yyyyMMdd")) : rangeEndYmd;
}

double total(const Json &ledgerRows)
{
    double sum = 0;
    if (ledgerRows.is_array())
        for (const Json &row : ledgerRows)
            if (row.is_object())
                sum += json::numberOf(row.value("outstanding", Json()));
    return sum;
}

} // namespace zuvo::outstanding_figure
