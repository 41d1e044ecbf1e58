#pragma once
// The pure stages of the bridge and the AS-3 statements: the window's book movements sorted into
// sums, and the counter legs summed by activity and head.

#include "reports/cash_flow/cash_flow_records.h"

#include <QString>
#include <map>

namespace zuvo::cash_flow {

// The book-delta rows sorted into the sixteen sums, each rounded to 2 decimals.
_CfDeltaStory _cfDeltaStory(const Json &rows);
// Activity to head to signed amount (money in positive), summed leg by leg as the legs are read; a
// difference from the net increase above half a paisa lands on the operating head "Other operating
// movements (net)".
class _CfActivityFold
{
public:
    _CfActivityFold();
    void add(const _CfCounterLeg &leg);
    std::map<QString, CfSums> finish(double netIncrease) const;

private:
    std::map<QString, CfSums> m_groups;
    double m_running = 0;
};
double _cfActNet(const CfSums &heads);
// The statement's particulars for a head.
QString _cfActivityLabel(const QString &head);
QString _cfNetWord(const QString &word, double net);

} // namespace zuvo::cash_flow
