#pragma once
// Period keys of charts and reports (2024-04, 202404, 2024/04/05, 20240405) shown as Apr-24 or
// 05-Apr-2024, and dates shown as 05-Apr-2024 09:07.

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <optional>

namespace zuvo {

struct _Period
{
    int year = 0;
    int month = 0;
    std::optional<int> day; // none for a month key
};

QString formatPeriodLabel(const QString &key, bool compact = false);
QString formatMonthLabel(const std::optional<QString> &key);
bool looksLikePeriodKey(const QString &text);
QString formatDisplayDate(const QDateTime &date);
QString formatDisplayDateTime(const QDateTime &date);

std::optional<_Period> _parse(const QString &text);
QString _yy(int year);
const QRegularExpression &_kYm();
const QRegularExpression &_kYmd();

} // namespace zuvo
