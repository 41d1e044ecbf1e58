/*
 * report() records whether more lies below and marks a change as pending; frameDrawn() clears the
 * mark and flips raised only if the latest record still differs.
 */
#include "screens/onboarding/mobile/mob_footer_lift.h"

#include <algorithm>

namespace zuvo {

MobFooterLift::MobFooterLift(QObject *parent) : QObject(parent) {}

void MobFooterLift::report(qreal maxOffset, qreal offset, bool horizontal)
{
    if (horizontal)
        return;
    // Overscroll would make this negative; it counts as nothing left.
    const qreal remaining = std::max<qreal>(0, maxOffset - offset);
    m_moreBelow = remaining > 1;
    if (m_moreBelow == m_raised || m_pending)
        return;
    m_pending = true;
    emit pendingChanged();
}

void MobFooterLift::frameDrawn()
{
    if (!m_pending)
        return;
    m_pending = false;
    emit pendingChanged();
    if (m_gone || m_moreBelow == m_raised)
        return;
    m_raised = m_moreBelow;
    emit raisedChanged();
}

} // namespace zuvo
