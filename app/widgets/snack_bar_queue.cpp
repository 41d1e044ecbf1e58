/*
 * Shows messages one at a time, in order of arrival. enqueue starts a message at once when none is
 * showing; otherwise it waits until hideCurrent, called by the timer or from outside, lets
 * showNext take it.
 */
#include "widgets/snack_bar_queue.h"

#include "widgets/message_helper.h"

namespace zuvo {

SnackBarQueue::SnackBarQueue(QObject *parent) : QObject(parent)
{
    MessageHelper::instance()->registerHost(this);
}

SnackBarQueue::~SnackBarQueue()
{
    MessageHelper::instance()->unregisterHost(this);
}

void SnackBarQueue::componentComplete()
{
    MessageHelper::instance()->watchHost(this);
}

void SnackBarQueue::enqueue(Kind kind, const QString &text)
{
    enqueue(kind, text, kind == Plain ? kPlainDuration : kColouredDuration);
}

void SnackBarQueue::enqueue(Kind kind, const QString &text, std::chrono::milliseconds duration,
                            const QString &color)
{
    m_waiting.enqueue({kind, text, duration, color});
    emit MessageHelper::instance()->delivered(int(kind), text);
    if (m_current) {
        emit waitingChanged();
        return;
    }
    showNext();
}

void SnackBarQueue::hideCurrent()
{
    if (!m_current)
        return;
    m_timer.reset();
    m_current.reset();
    showNext();
}

void SnackBarQueue::showNext()
{
    // The last message has gone: currentChanged tells the view that nothing is showing.
    if (m_waiting.isEmpty()) {
        emit currentChanged();
        return;
    }
    m_current = m_waiting.dequeue();
    const auto duration = m_current->duration;
    // The timer is not stopped from inside its own tick: the hide runs once the tick has returned.
    const quint64 shown = ++m_shownCount;
    // The queued hide carries its message's number: if message 5 was hidden early and 6 is
    // showing, a late hide for 5 finds 6 and leaves it alone.
    m_timer = Clock::instance().every(duration, [this, shown] {
        QMetaObject::invokeMethod(
            this,
            [this, shown] {
                if (shown == m_shownCount) // not already replaced by another
                    hideCurrent();
            },
            Qt::QueuedConnection);
    });
    emit currentChanged();
    emit waitingChanged();
}

} // namespace zuvo
