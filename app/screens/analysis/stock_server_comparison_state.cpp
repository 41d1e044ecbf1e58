/*
 * Gives QML a separate object for the server comparison while the data and the work stay in the
 * calculation screen's state. Getters and calculateViaApi pass straight through, and the screen's
 * changed signal is relayed as this object's own. Nothing is cached, so the screen must outlive
 * this object.
 */
#include "screens/analysis/stock_server_comparison_state.h"

#include "screens/analysis/stock_calculation_screen_state.h"

namespace zuvo {

StockServerComparisonState::StockServerComparisonState(StockCalculationScreenState &screen) : m_screen(screen)
{
    // One relayed signal serves as NOTIFY for all the properties, so any change of the screen
    // makes bindings read them again.
    connect(&screen, &StockCalculationScreenState::changed, this, &StockServerComparisonState::changed);
}

bool StockServerComparisonState::apiRunning() const
{
    return m_screen.apiRunning();
}
bool StockServerComparisonState::hasApiTotal() const
{
    return m_screen.hasApiTotal();
}
QString StockServerComparisonState::apiHeaderText() const
{
    return m_screen.apiHeaderText();
}
QString StockServerComparisonState::apiTotalText() const
{
    return m_screen.apiTotalText();
}
bool StockServerComparisonState::showApiComparison() const
{
    return m_screen.showApiComparison();
}
bool StockServerComparisonState::apiMatches() const
{
    return m_screen.apiMatches();
}
QString StockServerComparisonState::apiMatchText() const
{
    return m_screen.apiMatchText();
}
QString StockServerComparisonState::apiDiffCaption() const
{
    return m_screen.apiDiffCaption();
}
QVariantList StockServerComparisonState::apiDiffLines() const
{
    return m_screen.apiDiffLines();
}
const QList<StockDifference> &StockServerComparisonState::apiDifferences() const
{
    // Returns a reference to the screen's own list, not a copy, so its contents follow the screen.
    return m_screen.m_apiDifferences;
}
void StockServerComparisonState::calculateViaApi()
{
    m_screen.calculateViaApi();
}

} // namespace zuvo
