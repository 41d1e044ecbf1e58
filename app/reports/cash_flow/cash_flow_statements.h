#pragma once
// The pure stages of the bridge and the AS-3 statements: the window's book movements sorted into
// sums, and the counter legs summed by activity and head.

#include "reports/cash_flow/cash_flow_records.h"

#include <QString>
#include <map>

namespace zuvo::cash_flow {

// The book-delta rows sorted into the sixteen sums, each rounded to 2 decimals.
_CfDeltaStory _cfDeltaStory(const Json &rows);
// Activity to head to signed amount (money in positive); a difference from the net increase above
// half a paisa lands on the operating head "Other operating movements (net)".
std::map<QString, CfSums> _cfActivityGroups(const _CfProcessed &processed, double netIncrease);
double _cfActNet(const CfSums &heads);
// The statement's particulars for a head.
QString _cfActivityLabel(const QString &head);
QString _cfNetWord(const QString &word, double net);

} // namespace zuvo::cash_flow
