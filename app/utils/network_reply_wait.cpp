/*
 * Awaits a reply while a single-shot timer aborts it at the limit. The abort finishes the reply
 * and so resumes the wait, and the shared flag tells that ending from a normal one.
 */
#include "utils/network_reply_wait.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace zuvo {

QCoro::Task<bool> finishWithin(QNetworkReply *reply, std::chrono::milliseconds limit)
{
    auto timedOut = std::make_shared<bool>(false);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [r = QPointer<QNetworkReply>(reply), timedOut] {
        *timedOut = true;
        if (r)
            r->abort();
    });
    deadline.start(limit);
    // Waits without a limit of its own, leaving the deadline to the timer.
    co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(-1));
    deadline.stop();
    co_return !*timedOut;
}

} // namespace zuvo
