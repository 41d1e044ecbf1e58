/*
 * Sends each message to the snack-bar queue of the page or dialog in front. m_hosts is ordered by
 * when a host was last shown, newest at the end: watchHost moves a queue there whenever its item
 * becomes visible, and currentHost searches backwards from it. The show functions join the queue,
 * the replace functions clear the current bar first, and both UserMessages::showError overloads
 * end in replaceWithPlain.
 */
#include "widgets/message_helper.h"

#include "utils/user_messages.h"
#include "widgets/snack_bar_queue.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace zuvo {

MessageHelper *MessageHelper::instance()
{
    static MessageHelper *single = new MessageHelper;
    return single;
}

MessageHelper *MessageHelper::create(QQmlEngine *, QJSEngine *)
{
    // C++ code holds this same object through instance(), so the QML engine must not delete it
    // when the engine goes away.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void MessageHelper::registerHost(SnackBarQueue *queue)
{
    // Removing first keeps one entry per queue and moves it to the end: with A, B registered,
    // registering A again gives B, A.
    unregisterHost(queue);
    m_hosts.append(queue);
}

void MessageHelper::unregisterHost(SnackBarQueue *queue)
{
    // Also clears out entries whose queue has since been destroyed.
    m_hosts.removeIf([queue](const QPointer<SnackBarQueue> &p) { return !p || p == queue; });
}

void MessageHelper::watchHost(SnackBarQueue *queue)
{
    auto *item = qobject_cast<QQuickItem *>(queue->parent());
    if (!item)
        return;
    QPointer<SnackBarQueue> watched(queue);
    // The queue is the connection's context object, so the handler is disconnected when the queue
    // is destroyed.
    connect(item, &QQuickItem::visibleChanged, queue, [this, item, watched] {
        if (watched && item->isVisible())
            registerHost(watched);
    });
    // An item that is visible already sends no visibleChanged, so it is registered at once.
    if (item->isVisible())
        registerHost(queue);
}

bool MessageHelper::onScreen(const SnackBarQueue *queue)
{
    const auto *item = qobject_cast<const QQuickItem *>(queue->parent());
    if (!item)
        return true;
    // A page still being built (no window yet) counts: it is about to be shown.
    return item->isVisible();
}

SnackBarQueue *MessageHelper::currentHost() const
{
    // Destroyed and hidden hosts are skipped but stay in the list; a hidden one can be chosen
    // again once it is visible.
    for (auto it = m_hosts.crbegin(); it != m_hosts.crend(); ++it)
        if (*it && onScreen(*it))
            return *it;
    return nullptr;
}

void MessageHelper::showError(const QString &message)
{
    if (SnackBarQueue *host = instance()->currentHost())
        host->enqueue(SnackBarQueue::Error, message);
}

void MessageHelper::showSuccess(const QString &message)
{
    if (SnackBarQueue *host = instance()->currentHost())
        host->enqueue(SnackBarQueue::Success, message);
}

void MessageHelper::showWarning(const QString &message)
{
    if (SnackBarQueue *host = instance()->currentHost())
        host->enqueue(SnackBarQueue::Warning, message);
}

void MessageHelper::replaceWithPlain(const QString &message)
{
    if (SnackBarQueue *host = instance()->currentHost()) {
        // Must come before the enqueue, or the new message would wait behind the one showing.
        host->hideCurrent();
        host->enqueue(SnackBarQueue::Plain, message);
    }
}

void MessageHelper::replaceWith(int kind, const QString &message, std::chrono::milliseconds duration,
                                const QString &color)
{
    if (SnackBarQueue *host = instance()->currentHost()) {
        host->hideCurrent();
        host->enqueue(SnackBarQueue::Kind(kind), message, duration, color);
    }
}

// UserMessages' snack bar lives here, on the floor of the queue it drives.
void UserMessages::showError(const QString &errorText, const QString &whileDoing)
{
    MessageHelper::replaceWithPlain(friendly(errorText, whileDoing));
}

void UserMessages::showError(std::exception_ptr error, const QString &whileDoing)
{
    showError(errorText(error), whileDoing);
}

} // namespace zuvo
