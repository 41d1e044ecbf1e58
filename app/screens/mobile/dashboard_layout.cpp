/*
 * Computes the phone dashboard's sizes as pure functions of scroll offset, inset and width.
 */
#include "screens/mobile/dashboard_layout.h"

#include <QQmlEngine>
#include <algorithm>

namespace zuvo {

DashboardLayout *DashboardLayout::create(QQmlEngine *, QJSEngine *)
{
    static DashboardLayout *one = new DashboardLayout();
    // Without this the QML engine could take ownership and delete the shared static instance.
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

double DashboardLayout::titleRoom(double shrink)
{
    return std::clamp(kTitleBox - shrink, 0.0, kTitleBox);
}

double DashboardLayout::titleOpacity(double shrink)
{
    // Scrolled by 67, the room is 33 and the opacity 0.5.
    return std::clamp(titleRoom(shrink) / 66.0, 0.0, 1.0);
}

double DashboardLayout::headerHeight(double topInset, double shrink)
{
    return topInset + titleRoom(shrink) + kDateBox + kGap;
}

double DashboardLayout::metricCardWidth(double pageWidth)
{
    // A page 392 wide gives cards of 170.
    return (pageWidth - 40 - 12) / 2;
}

double DashboardLayout::launchCardWidth(double width, int index)
{
    return index < 3 ? (width - 12) / 2 : width;
}

} // namespace zuvo
