/*
 * Drives an endless 0 to 1 ramp that QML reads as value to move the shimmer band. The animation
 * starts in the constructor and stops in the destructor, and its state changes keep a process-wide
 * count of running shimmers.
 */
#include "widgets/shimmer_state.h"

#include <atomic>

namespace zuvo {

namespace {
std::atomic<int> g_running{0};
}

ShimmerState::ShimmerState(QObject *parent) : QObject(parent)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(1500);
    m_animation.setLoopCount(-1); // restarts at 0, no reverse
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toDouble();
        emit valueChanged();
    });
    // Connected before start, so that the first change to Running is counted too.
    connect(&m_animation, &QAbstractAnimation::stateChanged, this,
            [](QAbstractAnimation::State now, QAbstractAnimation::State before) {
                if (now == QAbstractAnimation::Running)
                    ++g_running;
                else if (before == QAbstractAnimation::Running)
                    --g_running;
            });
    m_animation.start();
}

ShimmerState::~ShimmerState()
{
    // Stopped while the connections still stand, so that leaving Running lowers the count.
    m_animation.stop();
}

void ShimmerState::setPeriod(int ms)
{
    // Keeps the current period when given zero or a negative one.
    if (ms <= 0 || ms == m_animation.duration())
        return;
    m_animation.setDuration(ms);
    emit periodChanged();
}

QColor ShimmerState::baseColor(bool dark)
{
    QColor c = dark ? QColor(0x2C, 0x2C, 0x3A) : QColor(0xE5, 0xE7, 0xEB);
    c.setAlphaF(0.55f);
    return c;
}

QColor ShimmerState::highlightColor(bool dark)
{
    return dark ? QColor(0x3A, 0x3A, 0x48) : QColor(0xF3, 0xF4, 0xF6);
}

int ShimmerState::runningCount()
{
    return g_running.load();
}

} // namespace zuvo
