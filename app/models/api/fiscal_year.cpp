/*
 * Derives financial years from a start year. starting() alone sets the dates; current() picks its
 * argument from the clock, and available() steps back from that.
 */
#include "models/api/fiscal_year.h"

#include "utils/clock.h"

namespace zuvo {

FiscalYear FiscalYear::starting(int startYear)
{
    return {startYear, startYear + 1, QDateTime(QDate(startYear, 4, 1), QTime(0, 0)),
            QDateTime(QDate(startYear + 1, 3, 31), QTime(0, 0))};
}

FiscalYear FiscalYear::current()
{
    const QDate today = Clock::instance().now().date();
    return starting(today.month() >= 4 ? today.year() : today.year() - 1);
}

QList<FiscalYear> FiscalYear::available()
{
    const FiscalYear now = current();
    return {now, starting(now.startYear - 1), starting(now.startYear - 2)};
}

QString FiscalYear::displayText() const
{
    // mid(2) drops the first two digits of the end year, so 2000 gives "00" and keeps its leading
    // zero.
    return QStringLiteral("FY %1-%2").arg(startYear).arg(QString::number(endYear).mid(2));
}

} // namespace zuvo
