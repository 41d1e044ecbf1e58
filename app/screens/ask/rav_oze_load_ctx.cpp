/*
 * Builds the run context from two inputs, the selected company's database row and the clock's
 * current day. ravOzeLoadCtx fetches both and hands them to ravOzeCtxOfRow, which reads neither
 * database nor clock, so the same row and day give the same context.
 */
#include "screens/ask/rav_oze_load_ctx.h"

#include "rav_oze/rav_oze_db.h"
#include "utils/clock.h"

namespace zuvo {

std::optional<RavOzeCtx> ravOzeCtxOfRow(const SqlRow &row, const QDate &today)
{
    const QString guid = row.value(QStringLiteral("company_guid")).toString().trimmed();
    if (guid.isEmpty())
        return std::nullopt;
    RavOzeCtx ctx;
    ctx.companyGuid = guid;
    ctx.companyName = row.value(QStringLiteral("company_name")).toString().trimmed();
    if (ctx.companyName.isEmpty())
        ctx.companyName = QStringLiteral("Selected company");
    ctx.referenceYmd = today.toString(QStringLiteral("yyyyMMdd"));
    // The financial year starts on 1 April: 15 February 2025 gives 20240401, 1 April 2025 gives
    // 20250401.
    const int fyYear = today.month() >= 4 ? today.year() : today.year() - 1;
    ctx.fyStartYmd = QString::number(fyYear) + QStringLiteral("0401");
    QString digits;
    for (const QChar c : row.value(QStringLiteral("ending_at")).toString())
        if (c.isDigit())
            digits.append(c);
    // Separators are gone by now, so "2025-03-31 00:00:00" gives 20250331; fewer than eight digits
    // leave the date empty.
    ctx.dataEndYmd = digits.size() >= 8 ? digits.left(8) : QString();
    return ctx;
}

QString ravOzeBooksSyncedTill(const QString &lastVoucherYmd, const std::optional<QDateTime> &lastSync,
                              const QDate &today)
{
    if (lastSync && lastSync->isValid())
        return lastSync->toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
    if (lastVoucherYmd.size() != 8)
        return {};
    // Texts of equal width in yyyymmdd order compare as their dates do, so the smaller text is the
    // earlier day.
    return std::min(lastVoucherYmd, today.toString(QStringLiteral("yyyyMMdd")));
}

QCoro::Task<std::optional<RavOzeCtx>> ravOzeLoadCtx()
{
    const std::optional<SqlRow> row = co_await RavOzeDb::instance().getSelectedCompanyByGuid();
    if (!row)
        co_return std::nullopt;
    co_return ravOzeCtxOfRow(*row, Clock::instance().now().date());
}

} // namespace zuvo
