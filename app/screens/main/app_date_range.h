#pragma once
// The global analysis window shared by the analysis screens and dashboards: restored at start-up
// from `app_date_range_from_ymd` / `app_date_range_to_ymd`, stored on every change, and until then
// the last completed financial year.

#include "utils/value_notifier.h"

#include <QCoroTask>
#include <QDate>
#include <optional>
#include <utility>

namespace zuvo {

struct DateRange
{
    QDate start;
    QDate end;
    bool operator==(const DateRange &) const = default;
};

class AppDateRange
{
public:
    AppDateRange() = delete;

    static ValueNotifier<DateRange> &notifier();
    static DateRange defaultRange();

    // Never throws; a stored window missing, malformed or out of order is ignored.
    static QCoro::Task<> restore();
    static void set(QDateTime from, QDateTime to);
    static void set(QDate from, QDate to);
    static void setRange(DateRange range);

    static std::optional<QDate> _parse(const QString &text);
    static QCoro::Task<> _persist(DateRange range);
};

} // namespace zuvo
