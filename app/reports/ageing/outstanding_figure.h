#pragma once
// The receivables or payables figure of a range, as Home, Reports and the outstanding detail show
// it: the date it is taken as on and the total of the party rows the bill-wise reply gives.

#include "utils/json.h"

#include <QDate>
#include <QString>

namespace zuvo::outstanding_figure {

// What is owed is counted as on the range's end, or as on today while that end is still to come:
// bills are not aged at a date nobody has reached, and the figure is the one Ask gives for today.
QDate asOn(QDate rangeEnd, QDate today);
// The same with today from the clock, on dates and on yyyymmdd texts (a text that is no date stays).
QDate asOn(QDate rangeEnd);
QString asOnYmd(const QString &rangeEndYmd);
// The signed sum of the rows' "outstanding" (absent counts 0).
double total(const Json &ledgerRows);

} // namespace zuvo::outstanding_figure
