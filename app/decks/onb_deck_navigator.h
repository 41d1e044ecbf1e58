#pragma once
// What the insight deck launcher needs of the app's navigator, which stands on the screens' floor
// above it: open a route on top of the current screen and hear when that page has closed.

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

namespace zuvo {

class OnbDeckNavigator
{
public:
    virtual ~OnbDeckNavigator() = default;
    // Opens `route` on top and completes when the screen it opened has closed.
    virtual QCoro::Task<> pushUntilClosed(QString route, QVariantMap properties) = 0;
};

} // namespace zuvo
