/*
 * Shared helpers for builder cards: option lists, dates held as eight-digit text, period presets
 * and the final question. Dates stay text between the steps and become a QDate only for validation
 * and the picker.
 */
#include "screens/ask/rav_oze_card_kit.h"

#include "screens/ask/rav_oze_answer_periods.h"

#include <algorithm>

namespace zuvo {

QVariantList cardOptions(std::initializer_list<std::pair<const char *, const char *>> options)
{
    QVariantList out;
    for (const auto &[key, label] : options)
        out.append(QVariantMap{{QStringLiteral("key"), QString::fromUtf8(key)},
                               {QStringLiteral("label"), QString::fromUtf8(label)}});
    return out;
}

std::optional<QDate> _parseYmd(const QString &ymd)
{
    if (ymd.size() != 8)
        return std::nullopt;
    // Digits alone are not enough: "20240230" parses into three numbers but is no real day, so it
    // gives nullopt.
    bool y = false, m = false, d = false;
    const int yy = ymd.left(4).toInt(&y), mm = ymd.mid(4, 2).toInt(&m), dd = ymd.mid(6, 2).toInt(&d);
    if (!y || !m || !d || !QDate(yy, mm, dd).isValid())
        return std::nullopt;
    return QDate(yy, mm, dd);
}

QDate ravOzePickerDate(const QString &ymd)
{
    // Unreadable text falls back to the current day before clamping, so a valid date inside the
    // range is returned in each case.
    static const QDate first(2000, 1, 1);
    static const QDate last(2100, 1, 1);
    // Books from 1999 open the picker on its first day rather than outside its range.
    return std::clamp(_parseYmd(ymd).value_or(QDate::currentDate()), first, last);
}

void cardApplyPeriod(const QString &period, const RavOzeCtx &ctx, QString &fromYmd, QString &toYmd)
{
    const QString &today = ctx.referenceYmd;
    const int year = today.left(4).toInt();
    const int month = today.mid(4, 2).toInt();
    if (period == QLatin1String("this_fy"))
        fromYmd = ctx.fyStartYmd;
    else if (period == QLatin1String("this_quarter"))
        fromYmd = _ymd(year, ((month - 1) / 3) * 3 + 1, 1);
    else if (period == QLatin1String("this_month"))
        fromYmd = _ymd(year, month, 1);
    else
        return;
    // The presets end on the context's reference date, not the device's clock.
    toYmd = today;
}

AskZuvoDecoded cardDecoded(const QString &reportKey, Json binds, OptionalText fromDate, OptionalText toDate,
                           const QString &title, const QString &entityKey)
{
    AskZuvoDecoded d;
    // Binds and dates are taken by value and moved in, so a caller's own copies are unaffected
    // unless it moves them.
    d.binds = std::move(binds);
    d.builtin.reportKey = reportKey;
    d.builtin.entityKey = entityKey;
    d.builtin.fromDate = std::move(fromDate);
    d.builtin.toDate = std::move(toDate);
    d.builtin.title = title;
    return d;
}

} // namespace zuvo
