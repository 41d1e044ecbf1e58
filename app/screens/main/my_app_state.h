#pragma once
// The root application's rules that QML binds to: the text scale every route is drawn with, and
// whether an open popup takes Escape before the page does.

#include <QObject>
#include <QQuickItem>
#include <qqmlintegration.h>

namespace zuvo {

class MyAppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The system's text scale factor; the desktop has none of its own, so 1 unless a platform sets it.
    Q_PROPERTY(
        double systemTextScale READ systemTextScale WRITE setSystemTextScale NOTIFY systemTextScaleChanged)

public:
    using QObject::QObject;

    // The user's scale plus 15 % of the system's excess over 1, kept within 0.85–1.5.
    Q_INVOKABLE static double textScale(double userScale, double systemScale);

    // Whether the overlay holds a popup or dialog that closes on Escape before the page is left: a
    // tooltip under the pointer is no such popup (it held Escape until the pointer moved).
    // `children` only makes a binding follow the overlay's list.
    Q_INVOKABLE static bool popupTakesEscape(QQuickItem *overlay, int children = 0);

    double systemTextScale() const { return m_systemTextScale; }
    void setSystemTextScale(double scale);

signals:
    void systemTextScaleChanged();

private:
    double m_systemTextScale = 1.0;
};

} // namespace zuvo
