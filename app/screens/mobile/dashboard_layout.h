#pragma once
// The phone dashboard's layout arithmetic: the collapsing header, the two-column metric grid and
// the launch cards, so the page's sizes are tested without pixels.

#include <QObject>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class DashboardLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DashboardLayout *create(QQmlEngine *, QJSEngine *);

    static constexpr double kTitleBox = 100;
    static constexpr double kDateBox = 61;
    static constexpr double kGap = 8;

    // The title row's room left after scrolling `shrink`: 100 down to 0.
    Q_INVOKABLE static double titleRoom(double shrink);
    // Fully visible until 34, gone at 100.
    Q_INVOKABLE static double titleOpacity(double shrink);
    // From inset + 169 down to inset + 69.
    Q_INVOKABLE static double headerHeight(double topInset, double shrink);
    // Two cards a row, 20 from each edge and 12 apart.
    Q_INVOKABLE static double metricCardWidth(double pageWidth);
    // The first three launch cards share a row two by two; the fourth takes the full width.
    Q_INVOKABLE static double launchCardWidth(double width, int index);

private:
    DashboardLayout() = default;
};

} // namespace zuvo
