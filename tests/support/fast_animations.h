#pragma once
// Qt's animations and QML's timers run ten times as fast while one lives: the page stack's push,
// pop and replace transitions take most of a screen test that opens many pages. A test checks what
// a transition leads to, never how long it takes.

#include <QtCore/private/qabstractanimation_p.h>

namespace zuvo::test {

class FastAnimations
{
public:
    FastAnimations()
    {
        QUnifiedTimer::instance()->setSlowdownFactor(0.1);
        QUnifiedTimer::instance()->setSlowModeEnabled(true);
    }
    ~FastAnimations() { QUnifiedTimer::instance()->setSlowModeEnabled(false); }
    FastAnimations(const FastAnimations &) = delete;
    FastAnimations &operator=(const FastAnimations &) = delete;
};

} // namespace zuvo::test
