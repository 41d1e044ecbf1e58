#pragma once
// A deck's reporting window and the window of the year before it is compared with, as yyyymmdd
// texts, their labels and the chart bucket. Financial years run from 1 April to 31 March.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zuvo {

enum class OnbPeriodKind
{
    thisFy,
    lastFy,
    last3Months,
    last12Months,
    custom
};

enum class OnbBucket
{
    day,
    week,
    month
};

class OnbPeriod
{
public:
    OnbPeriod(OnbPeriodKind kind, QString fromYmd, QString toYmd, QString label, QString compareFromYmd,
              QString compareToYmd, QString compareLabel, OnbBucket bucket);

    OnbPeriodKind kind;
    QString fromYmd;
    QString toYmd;
    QString label;
    QString compareFromYmd;
    QString compareToYmd;
    QString compareLabel;
    OnbBucket bucket;

    static OnbPeriod build(OnbPeriodKind kind, const QDateTime &today);
    static OnbPeriod build(OnbPeriodKind kind); // today from Clock
    static OnbPeriod custom(QDate from, QDate to);
    static OnbPeriodKind defaultKind(const QDateTime &today);
    static int monthsIntoFy(const QDateTime &today);
    static QString fyLabel(QDate date);
    static OnbBucket bucketForRange(QDate from, QDate to);

    int monthSpan() const;
    OnbBucket bucketWhen(bool compare) const;
    bool isLineWhen(bool compare) const;
    QString windowLine() const;

    static QDate _yearBefore(QDate date);
    // A yyyymmdd text as a calendar date; a month or day beyond its range rolls over (20240230 is
    // 1 March 2024), which QDate alone refuses. An invalid date for a text that has no digits there.
    static QDate parseYmd(const QString &ymd);

    bool operator==(const OnbPeriod &) const = default;
};

} // namespace zuvo
