#pragma once
// Red, green and orange snack bars for errors, successes and warnings. Each snack-bar host on screen
// registers its queue here; a message goes to the host registered last that is still alive (the
// innermost one on screen), and with no host it is dropped.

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
    SnackBarQueue *currentHost() const;

private:
    // Not default-constructible from outside, so QML takes the one instance from create().
    MessageHelper() = default;
    QList<QPointer<SnackBarQueue>> m_hosts;
};

} // namespace zuvo
