#pragma once
// The snack bars of one host: one shows at a time, the rest wait in order. SnackBarHost.qml draws
// `current`; the queue times each one out.

#include "utils/clock.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QQueue>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class SnackBarQueue : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    // A background of the sender's own; empty for the kind's colour.
    Q_PROPERTY(QString color READ color NOTIFY currentChanged)
    Q_PROPERTY(int waiting READ waiting NOTIFY waitingChanged)

public:
    enum Kind
    {
        Plain,
        Error,
        Success,
        Warning,
    };
    Q_ENUM(Kind)

    // How long a snack bar stays: 3 s for the coloured ones, 4 s for the plain one.
    static constexpr std::chrono::milliseconds kColouredDuration{3000};
    static constexpr std::chrono::milliseconds kPlainDuration{4000};

    explicit SnackBarQueue(QObject *parent = nullptr); // registers with MessageHelper
    ~SnackBarQueue() override;

    // A queue made in QML belongs to its host item, known once the item is complete.
    void classBegin() override {}
    void componentComplete() override;

    bool showing() const { return m_current.has_value(); }
    Kind kind() const { return m_current ? m_current->kind : Plain; }
    QString text() const { return m_current ? m_current->text : QString(); }
    QString color() const { return m_current ? m_current->color : QString(); }
    int waiting() const { return int(m_waiting.size()); }

    void enqueue(Kind kind, const QString &text);
    // The same, shown for `duration` instead of the kind's own time, on `color` when one is given.
    void enqueue(Kind kind, const QString &text, std::chrono::milliseconds duration,
                 const QString &color = QString());
    // Closes the one showing (the user's dismiss or a replacement); the next waiting one shows.
    Q_INVOKABLE void hideCurrent();

signals:
    void currentChanged();
    void waitingChanged();

private:
    struct Entry
    {
        Kind kind;
        QString text;
        std::chrono::milliseconds duration;
        QString color;
    };
    void showNext();

    std::optional<Entry> m_current;
    QQueue<Entry> m_waiting;
    std::unique_ptr<RepeatingTimer> m_timer;
    quint64 m_shownCount = 0;
};

} // namespace zuvo
