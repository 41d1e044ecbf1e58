#pragma once
// Red, green and orange snack bars for errors, successes and warnings. Each snack-bar host (one per
// page, one in a dialog that needs its own) registers its queue here; a message goes to the host
// on screen that was shown last (the page or dialog the user looks at), never to one hidden under
// a pushed page or in a closed dialog. A queue of no item (a test's recorder) counts as shown.
// With no host on screen the message is dropped.

#include <QList>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class SnackBarQueue;

class MessageHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static MessageHelper *instance();
    static MessageHelper *create(QQmlEngine *, QJSEngine *);

    // Queued behind a snack bar that is showing, never replacing it.
    Q_INVOKABLE static void showError(const QString &message);
    Q_INVOKABLE static void showSuccess(const QString &message);
    Q_INVOKABLE static void showWarning(const QString &message);
    // Hides the one showing and queues a snack bar in the default colours and time.
    Q_INVOKABLE static void replaceWithPlain(const QString &message);
    // Hides the one showing and shows this one for `duration`, on `color` when one is given.
    static void replaceWith(int kind, const QString &message, std::chrono::milliseconds duration,
                            const QString &color = QString());

    void registerHost(SnackBarQueue *queue);
    void unregisterHost(SnackBarQueue *queue);
    // Follows the host item of the queue: each time it comes on screen it becomes the latest shown.
    void watchHost(SnackBarQueue *queue);
    SnackBarQueue *currentHost() const;
    static bool onScreen(const SnackBarQueue *queue);

signals:
    // Each message as a host takes it, whichever host that is.
    void delivered(int kind, const QString &text);

private:
    // Not default-constructible from outside, so QML takes the one instance from create().
    MessageHelper() = default;
    QList<QPointer<SnackBarQueue>> m_hosts;
};

} // namespace zuvo
