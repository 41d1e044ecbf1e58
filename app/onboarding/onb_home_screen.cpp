/*
 * Keeps one process-wide reduced-motion flag, atomic so that threads can share it; a change
 * affects only durations requested afterwards.
 */
#include "onboarding/onb_home_screen.h"

#include <atomic>

namespace zuvo {

namespace {
std::atomic<bool> reducedMotionFlag{false};
} // namespace

int OnbMotion::durationFor(int milliseconds)
{
    return reducedMotionFlag.load() ? 0 : milliseconds;
}

void OnbMotion::setReducedMotion(bool on)
{
    reducedMotionFlag.store(on);
}

bool OnbMotion::reducedMotion()
{
    return reducedMotionFlag.load();
}

} // namespace zuvo
