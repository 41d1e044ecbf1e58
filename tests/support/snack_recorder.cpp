/*
 * Appends a prefixed text to a list for each message MessageHelper delivers, while a queue of its
 * own hides each bar as soon as it shows.
 */
#include "support/snack_recorder.h"

#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

namespace zuvo::test {

namespace {
QString kindName(SnackBarQueue::Kind kind)
{
    switch (kind) {
    case SnackBarQueue::Error:
        return QStringLiteral("error: ");
    case SnackBarQueue::Success:
        return QStringLiteral("success: ");
    case SnackBarQueue::Warning:
        return QStringLiteral("warning: ");
    case SnackBarQueue::Plain:
        break;
    }
    return QStringLiteral("plain: ");
}
} // namespace

SnackRecorder::SnackRecorder() : m_queue(std::make_unique<SnackBarQueue>())
{
    SnackBarQueue *queue = m_queue.get();
    // The queue is the context object, so destroying it with the recorder ends both connections
    // before the captured pointers can dangle.
    QObject::connect(
        MessageHelper::instance(), &MessageHelper::delivered, queue,
        [this](int kind, const QString &text) { shown << kindName(SnackBarQueue::Kind(kind)) + text; });
    QObject::connect(queue, &SnackBarQueue::currentChanged, queue, [queue] {
        if (queue->showing())
            queue->hideCurrent(); // the next one waiting shows at once
    });
}

// Defined here because the header only forward-declares SnackBarQueue.
SnackRecorder::~SnackRecorder() = default;

} // namespace zuvo::test
