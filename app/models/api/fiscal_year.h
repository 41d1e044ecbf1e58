#pragma once
// An Indian financial year, 1 April to 31 March, and the years a report can pick from.

#include <QDateTime>
#include <QList>
#include <QString>

namespace zuvo {

struct FiscalYear
{
    int startYear = 0;
    int endYear = 1;
    QDateTime startDate; // 1 April of startYear, 00:00
    QDateTime endDate;   // 31 March of endYear, 00:00 (the start of the last day)

    static FiscalYear starting(int startYear);
    // The year that holds today by Clock: this year from April, last year before.
    static FiscalYear current();
    // The current year and the two before it, newest first.
    static QList<FiscalYear> available();
    // "FY 2024-25"
    QString displayText() const;
    QString toString() const { return displayText(); }

    bool operator==(const FiscalYear &other) const = default;
};

} // namespace zuvo
