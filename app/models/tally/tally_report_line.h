#pragma once
// One line of a saved Trial Balance, Profit and Loss or Balance Sheet as Tally displays it; the report
// sync turns each into a stored report row.

#include <QString>

namespace zuvo {

struct TallyReportLine
{
    QString name;        // trimmed, never empty
    double amount = 0.0; // credits added, debits subtracted, unmarked cells with their own sign
    double debit = 0.0;
    double credit = 0.0;
    bool isSub = false; // a non-zero amount cell of the line is a sub-column cell

    bool operator==(const TallyReportLine &) const = default;
};

} // namespace zuvo
