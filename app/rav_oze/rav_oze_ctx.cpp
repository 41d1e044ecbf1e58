/*
 * Works out a run's period dates from two yyyymmdd texts in the context. The week, last-month and
 * yesterday getters first parse referenceYmd through _refDate, while the previous financial year
 * needs only the year taken from fyStartYmd. Nothing is cached, so a getter follows whatever the
 * fields hold when it is called.
 */
#include "rav_oze/rav_oze_ctx.h"

#include "utils/date_utils.h"

#include <stdexcept>

namespace zuvo {

namespace {

int digitsAt(const QString &text, int from, int count)
{
    bool ok = false;
    const int value = text.mid(from, count).toInt(&ok);
    if (!ok || text.mid(from, count).size() != count)
        throw std::invalid_argument("not a yyyymmdd date: " + text.toStdString());
    return value;
}

} // namespace

QVariantMap RavOzeCtx::toVariant() const
{
    return {{"companyGuid", companyGuid},
            {"companyName", companyName},
            {"fyStartYmd", fyStartYmd},
            {"referenceYmd", referenceYmd},
            {"dataEndYmd", dataEndYmd}};
}

RavOzeCtx RavOzeCtx::fromVariant(const QVariantMap &c)
{
    // The values are positional and must keep the field order of RavOzeCtx; the keys must match
    // those in toVariant. A missing key becomes an empty text.
    return RavOzeCtx{c.value("companyGuid").toString(), c.value("companyName").toString(),
                     c.value("fyStartYmd").toString(), c.value("referenceYmd").toString(),
                     c.value("dataEndYmd").toString()};
}

QDate RavOzeCtx::_refDate() const
{
    if (referenceYmd.size() < 8)
        throw std::invalid_argument("not a yyyymmdd date: " + referenceYmd.toStdString());
    // 20240230 starts at 1 January 2024, goes on one month and then 29 days, and so becomes 1
    // March 2024.
    const int y = digitsAt(referenceYmd, 0, 4), m = digitsAt(referenceYmd, 4, 2),
              d = digitsAt(referenceYmd, 6, 2);
    // Out-of-range months and days roll over, as a calendar constructor would.
    return QDate(y, 1, 1).addMonths(m - 1).addDays(d - 1);
}

int RavOzeCtx::_fyStartYear() const
{
    bool ok = false;
    const int year = fyStartYmd.left(4).toInt(&ok);
    return ok ? year : 0;
}

QString RavOzeCtx::thisWeekStartYmd() const
{
    const QDate ref = _refDate();
    // dayOfWeek runs from 1 on Monday to 7 on Sunday, so Wednesday 20240515 goes back two days to
    // 20240513.
    return dateToString(ref.addDays(-(ref.dayOfWeek() - 1)));
}

QString RavOzeCtx::lastWeekStartYmd() const
{
    const QDate ref = _refDate();
    // The same Wednesday goes back 3 + 6 days to Monday 20240506.
    return dateToString(ref.addDays(-(ref.dayOfWeek() + 6)));
}

QString RavOzeCtx::lastWeekEndYmd() const
{
    const QDate ref = _refDate();
    return dateToString(ref.addDays(-ref.dayOfWeek()));
}

QString RavOzeCtx::thisMonthStartYmd() const
{
    return referenceYmd.left(6) + QStringLiteral("01");
}

QString RavOzeCtx::lastMonthStartYmd() const
{
    const QDate ref = _refDate();
    return dateToString(QDate(ref.year(), ref.month(), 1).addMonths(-1));
}

QString RavOzeCtx::lastMonthEndYmd() const
{
    const QDate ref = _refDate();
    // Stepping back from the first needs no month lengths: 20240301 gives 20240229.
    return dateToString(QDate(ref.year(), ref.month(), 1).addDays(-1));
}

QString RavOzeCtx::yesterdayYmd() const
{
    _refDate(); // the strict check
    return getPreviousDate(referenceYmd);
}

QString RavOzeCtx::prevFyStartYmd() const
{
    // With fyStartYmd 20240401 the previous year runs from 20230401 to 20240331.
    return QString::number(_fyStartYear() - 1) + QStringLiteral("0401");
}

QString RavOzeCtx::prevFyEndYmd() const
{
    return QString::number(_fyStartYear()) + QStringLiteral("0331");
}

} // namespace zuvo
