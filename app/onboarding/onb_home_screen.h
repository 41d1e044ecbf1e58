#pragma once
// The deck screen's shared rules. Every animated change of a deck takes its duration from
// OnbMotion.durationFor, so that with reduced motion every change happens at once.

namespace zuvo {

struct OnbMotion
{
    // Zero when reduced motion is asked for, else the duration (milliseconds).
    static int durationFor(int milliseconds);
    // Qt 6.4 has no portable query of the platform's reduced-motion setting on Linux: the flag is
    // the process's own, off unless set.
    static void setReducedMotion(bool reduced);
    static bool reducedMotion();
};

} // namespace zuvo
