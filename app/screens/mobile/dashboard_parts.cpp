/*
 * Gives QML two narrow views of the dashboard state, one for the date range and one for the launch
 * area. Neither keeps figures of its own: reads and actions go on to the DashboardScreenState,
 * whose changed signal is passed on as theirs. That state is held by reference, so it must outlive
 * both.
 */
#include "screens/mobile/dashboard_parts.h"

#include "screens/mobile/dashboard_screen_state.h"

namespace zuvo {

DashboardRangeState::DashboardRangeState(DashboardScreenState &dashboard) : m_dashboard(dashboard)
{
    connect(&dashboard, &DashboardScreenState::changed, this, &DashboardRangeState::changed);
}

QString DashboardRangeState::rangeText() const
{
    return m_dashboard.rangeText();
}
QString DashboardRangeState::fromText() const
{
    return m_dashboard.fromText();
}
QString DashboardRangeState::toText() const
{
    return m_dashboard.toText();
}
QDate DashboardRangeState::rangeStart() const
{
    return m_dashboard.rangeStart();
}
QDate DashboardRangeState::rangeEnd() const
{
    return m_dashboard.rangeEnd();
}
// Follows the company's financial year, while lastSelectableDate follows today's.
QDate DashboardRangeState::fyEnd() const
{
    return m_dashboard.companyFYEnd();
}
QDate DashboardRangeState::lastSelectableDate() const
{
    return m_dashboard.lastSelectableDate();
}
// Stores nothing here: accepted dates go to the app-wide range and come back to these getters with
// the changed signal.
void DashboardRangeState::applyRange(const QDate &start, const QDate &end)
{
    m_dashboard.applyRange(start, end);
}

DashboardLaunchState::DashboardLaunchState(DashboardScreenState &dashboard) : m_dashboard(dashboard)
{
    connect(&dashboard, &DashboardScreenState::changed, this, &DashboardLaunchState::changed);
}

QVariantList DashboardLaunchState::quickActions()
{
    return DashboardScreenState::quickActions();
}
QString DashboardLaunchState::guideIntro() const
{
    return m_dashboard.guideIntro();
}
QVariantList DashboardLaunchState::guideEntries()
{
    return DashboardScreenState::guideEntries();
}
QVariantList DashboardLaunchState::launchCards()
{
    return DashboardScreenState::launchCards();
}
void DashboardLaunchState::openOnboardingDeck()
{
    m_dashboard.openOnboardingDeck();
}

} // namespace zuvo
