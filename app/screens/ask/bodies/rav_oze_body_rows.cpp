/*
 * Reads cells so that an absent key becomes an empty text or a zero, and narrows a view to its
 * open rows, telling totals by the start of the Party text.
 */
#include "screens/ask/bodies/rav_oze_body_rows.h"

#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"

namespace zuvo {

QString RavOzeBodyRows::text(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() || it->is_null() ? QString() : json::textForm(*it).trimmed();
}

double RavOzeBodyRows::num(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() ? 0.0 : RavOzeScreenReaders::_numOf(*it);
}

bool RavOzeBodyRows::isTotal(const Json &row)
{
    // The prefix counts in any letter case, so "Total due" and "TOTAL" are both totals and
    // openRows() leaves them out.
    return text(row, "Party").toUpper().startsWith(QLatin1String("TOTAL"));
}

std::vector<Json> RavOzeBodyRows::openRows(const Json &viewRows, const QString &column)
{
    std::vector<Json> rows;
    if (!viewRows.is_array())
        return rows;
    // The comparison is strict: an amount exactly at the limit is not open.
    for (const Json &row : viewRows)
        if (row.is_object() && !isTotal(row) &&
            RavOzeAgeBandRules::amountOf(row, column) > RavOzeAgeBandRules::kEmpty)
            rows.push_back(row);
    return rows;
}

QString RavOzeBodyRows::dateOrDash(const QString &ymd)
{
    return ymd.isEmpty() ? QStringLiteral("—") : SqlFmt::date(ymd);
}

bool RavOzeBodyRows::payables(const RavOzeBodyInputs &in)
{
    return in.bind("_ageing_side") == QLatin1String("payables");
}

bool RavOzeBodyRows::billClock(const RavOzeBodyInputs &in)
{
    return in.meta("ageing_basis") == QLatin1String("bill_date");
}

QString RavOzeBodyRows::count(qint64 n, const QString &one, const QString &many)
{
    // Only 1 takes the singular, so zero reads as "0 bills".
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

} // namespace zuvo
