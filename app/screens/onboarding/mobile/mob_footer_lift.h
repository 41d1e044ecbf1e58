#pragma once
// When a phone step's footer is raised: while more than 1 point of the body lies below what is
// shown. Scroll reports only note what they find; the look changes once, after the next frame,
// however many reports arrive in between.

#include <QObject>
#include <qqmlintegration.h>

namespace zuvo {

class MobFooterLift : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool raised READ raised NOTIFY raisedChanged)
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)

public:
    explicit MobFooterLift(QObject *parent = nullptr);

    bool raised() const { return m_raised; }
    bool moreBelow() const { return m_moreBelow; }
    bool pending() const { return m_pending; }

    // A scroll report: the largest offset the body can take and the offset it has.
    Q_INVOKABLE void report(qreal maxOffset, qreal offset, bool horizontal = false);
    // The frame after a report has been drawn.
    Q_INVOKABLE void frameDrawn();
    // The page has gone: a pending change is dropped.
    Q_INVOKABLE void leave() { m_gone = true; }

signals:
    void raisedChanged();
    void pendingChanged();

private:
    bool m_raised = false;
    bool m_moreBelow = false;
    bool m_pending = false;
    bool m_gone = false;
};

} // namespace zuvo
