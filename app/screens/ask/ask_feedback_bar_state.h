#pragma once
// The feedback bar's two thumbs: up reports "helpful" at once; down waits for the reason sheet and
// reports "inaccurate" with its note and reason (both empty when the sheet gave none).

#include <QObject>
#include <qqmlintegration.h>

namespace zuvo {

class AskFeedbackBarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool asking READ asking NOTIFY askingChanged)

public:
    explicit AskFeedbackBarState(QObject *parent = nullptr);

    bool asking() const { return m_asking; }
    Q_INVOKABLE void up();
    Q_INVOKABLE void down();

signals:
    void verdict(const QString &note, const QString &reason, const QString &verdict);
    void askingChanged();

private:
    void setAsking(bool asking);
    bool m_asking = false;
};

} // namespace zuvo
