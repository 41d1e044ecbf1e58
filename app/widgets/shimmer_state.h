#pragma once
// The pulse of a loading placeholder: v runs from 0 to 1 over the period and starts again, and the
// band's gradient runs from bandBegin(v) to bandEnd(v) in units where -1 and 1 are the child's edges.

#include <QColor>
#include <QObject>
#include <QVariantAnimation>
#include <qqmlintegration.h>

namespace zuvo {

class ShimmerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY periodChanged)

public:
    explicit ShimmerState(QObject *parent = nullptr);
    ~ShimmerState() override;

    double value() const { return m_value; }
    int period() const { return m_animation.duration(); }
    void setPeriod(int ms);

    Q_INVOKABLE static double bandBegin(double v) { return -1.0 - 2.0 * (1.0 - v); }
    Q_INVOKABLE static double bandEnd(double v) { return 1.0 + 2.0 * (1.0 - v); }
    Q_INVOKABLE static QColor baseColor(bool dark);
    Q_INVOKABLE static QColor highlightColor(bool dark);

    // Shimmer animations running in the process, so a test sees that none outlives its placeholder.
    static int runningCount();

signals:
    void valueChanged();
    void periodChanged();

private:
    QVariantAnimation m_animation;
    double m_value = 0;
};

} // namespace zuvo
