/*
 * Three thin adapters forward reads and taps to one shared RavOzeAnswerViewModel, and their only
 * member is a reference to it. Each relays the model's viewChanged as its own `changed`, so one
 * announcement there makes bindings on all three `view` properties read again. The reference is
 * neither owned nor checked, so the model must outlive the adapters.
 */
#include "rav_oze/renderer/rav_oze_answer_view_parts.h"

#include "rav_oze/renderer/rav_oze_answer_view_model.h"

namespace zuvo {

RavOzeRankedListState::RavOzeRankedListState(RavOzeAnswerViewModel &model) : m_model(model)
{
    connect(&model, &RavOzeAnswerViewModel::viewChanged, this, &RavOzeRankedListState::changed);
}
QVariantMap RavOzeRankedListState::view() const
{
    return m_model.ranked();
}
void RavOzeRankedListState::more(int next)
{
    m_model.rankedMore(next);
}
void RavOzeRankedListState::select(int value)
{
    m_model.rankedSelect(value);
}
void RavOzeRankedListState::toggleTable()
{
    m_model.rankedToggleTable();
}
QVariantMap RavOzeRankedListState::tap(int line)
{
    return m_model.rankedTap(line);
}

RavOzeRiskListState::RavOzeRiskListState(RavOzeAnswerViewModel &model) : m_model(model)
{
    connect(&model, &RavOzeAnswerViewModel::viewChanged, this, &RavOzeRiskListState::changed);
}
QVariantMap RavOzeRiskListState::view() const
{
    return m_model.risk();
}
void RavOzeRiskListState::toggle(int row)
{
    m_model.riskToggle(row);
}
void RavOzeRiskListState::select(int value)
{
    m_model.riskSelect(value);
}
void RavOzeRiskListState::more(int next)
{
    m_model.riskMore(next);
}
void RavOzeRiskListState::remind(int row)
{
    m_model.remind(row);
}

RavOzeTrendChartState::RavOzeTrendChartState(RavOzeAnswerViewModel &model) : m_model(model)
{
    connect(&model, &RavOzeAnswerViewModel::viewChanged, this, &RavOzeTrendChartState::changed);
}
QVariantMap RavOzeTrendChartState::view() const
{
    return m_model.trend();
}
void RavOzeTrendChartState::column(bool column)
{
    m_model.chartColumn(column);
}
// Asked for per point and kept out of `view`, so this call emits no change here and the chart's
// bindings are not read again for it.
QVariantList RavOzeTrendChartState::tips(int point) const
{
    return m_model.trendTips(point);
}

} // namespace zuvo
