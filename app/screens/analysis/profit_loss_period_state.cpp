/*
 * Passes calls straight on to the ProfitLossScreenState it was built with, which holds the period
 * itself. Nothing is cached here, so a getter returns what the screen holds at that moment.
 */
#include "screens/analysis/profit_loss_period_state.h"

#include "screens/analysis/profit_loss_screen_state.h"

namespace zuvo {

ProfitLossPeriodState::ProfitLossPeriodState(ProfitLossScreenState &pnl) : m_pnl(pnl)
{
    // The screen has one signal for all its state, so the period texts are also re-read when only
    // loading or the width changed.
    connect(&pnl, &ProfitLossScreenState::changed, this, &ProfitLossPeriodState::changed);
}

QString ProfitLossPeriodState::chipText() const
{
    return m_pnl.chipText();
}
QString ProfitLossPeriodState::periodLabel() const
{
    return m_pnl.periodLabel();
}
QString ProfitLossPeriodState::periodLine() const
{
    return m_pnl.periodLine();
}
QVariantMap ProfitLossPeriodState::pickerContent() const
{
    return m_pnl.pickerContent();
}
void ProfitLossPeriodState::onCurrentFy()
{
    m_pnl.onCurrentFy();
}
void ProfitLossPeriodState::onLastFy()
{
    m_pnl.onLastFy();
}
void ProfitLossPeriodState::onMonthPicked(const QString &monthEnd)
{
    m_pnl.onMonthPicked(monthEnd);
}

} // namespace zuvo
