/*
 * Keeps one process-wide date window in a notifier and mirrors it to the preferences as two
 * yyyyMMdd texts. Each setter ends in the QDate overload of set, which orders the dates, publishes
 * the window and then hands it to _persist. restore goes the other way and writes straight to the
 * notifier, so reading the saved window does not store it again. Preference errors in either
 * direction are logged and leave the window in memory as it is.
 */
#include "screens/main/app_date_range.h"

#include "platform/preferences_store.h"
#include "utils/date_utils.h"
#include "utils/log.h"

namespace zuvo {

namespace {
const QString kFromKey = QStringLiteral("app_date_range_from_ymd");
const QString kToKey = QStringLiteral("app_date_range_to_ymd");

QString ymd(QDate date)
{
    // An invalid date gives an empty text, which _parse later rejects by its length.
    return date.toString(QStringLiteral("yyyyMMdd"));
}
} // namespace

ValueNotifier<DateRange> &AppDateRange::notifier()
{
    // The default is computed once, at the first call, and is not refreshed while the process
    // runs.
    static ValueNotifier<DateRange> value{defaultRange()};
    return value;
}

DateRange AppDateRange::defaultRange()
{
    return {getLastCompletedFyStartDate(), getLastCompletedFyEndDate()};
}

std::optional<QDate> AppDateRange::_parse(const QString &text)
{
    if (text.size() != 8)
        return std::nullopt;
    bool okYear = false, okMonth = false, okDay = false;
    const int year = text.mid(0, 4).toInt(&okYear);
    const int month = text.mid(4, 2).toInt(&okMonth);
    const int day = text.mid(6, 2).toInt(&okDay);
    if (!okYear || !okMonth || !okDay || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // The range checks alone let 20240230 through, since 30 is at most 31; QDate finds no such
    // day, so the text is rejected here.
    const QDate date(year, month, day);
    if (!date.isValid() || date.month() != month || date.day() != day)
        return std::nullopt;
    return date;
}

QCoro::Task<> AppDateRange::restore()
{
    try {
        auto &prefs = PreferencesStore::instance();
        const auto from = _parse(prefs.text(kFromKey));
        const auto to = _parse(prefs.text(kToKey));
        // Both ends must parse or neither is used; equal ends are a valid window of one day.
        if (from && to && *from <= *to)
            notifier().setValue({*from, *to});
    } catch (const std::exception &e) {
        log::line(QStringLiteral("AppDateRange · could not restore the saved window · ") +
                  QString::fromUtf8(e.what()));
    }
    co_return;
}

void AppDateRange::set(QDateTime from, QDateTime to)
{
    set(from.date(), to.date());
}

void AppDateRange::set(QDate from, QDate to)
{
    if (from > to)
        std::swap(from, to);
    const DateRange range{from, to};
    // Compared after the swap, so the current window given backwards also counts as unchanged and
    // neither notifies nor writes.
    if (range == notifier().value())
        return;
    notifier().setValue(range);
    _persist(range); // runs on by itself; it reports its own failure
}

void AppDateRange::setRange(DateRange range)
{
    set(range.start, range.end);
}

QCoro::Task<> AppDateRange::_persist(DateRange range)
{
    try {
        auto &prefs = PreferencesStore::instance();
        prefs.setValue(kFromKey, ymd(range.start));
        prefs.setValue(kToKey, ymd(range.end));
    } catch (const std::exception &e) {
        log::line(QStringLiteral("AppDateRange · could not save the window · ") +
                  QString::fromUtf8(e.what()));
    }
    co_return;
}

} // namespace zuvo
