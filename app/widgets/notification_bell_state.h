#pragma once
// The bell in the phone's Home title row: the unread badge, fresh notifications after the first
// frame, on return to the foreground and on opening, and the sheet's rows; closing the sheet marks
// everything read. No polling and no timer.

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <functional>
#include <qqmlintegration.h>

namespace zuvo {

class NotificationBellState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int unread READ unread NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // [{id, title, body, companyGuid, read, ago}] in the service's order.
    Q_PROPERTY(QVariantList notifications READ notifications NOTIFY changed)

public:
    explicit NotificationBellState(QObject *parent = nullptr);
    void classBegin() override {}
    void componentComplete() override;

    int unread() const;
    QString badgeText() const { return badgeFor(unread()); }
    bool loading() const;
    QVariantList notifications() const;

    // The page's first frame is up.
    Q_INVOKABLE void firstFrameShown();
    // Refreshes, then asks for the sheet (sheetRequested) unless the bell has gone meanwhile.
    Q_INVOKABLE void open();
    // The sheet closed, however it was closed.
    Q_INVOKABLE void sheetClosed();

    // "" for none, the number up to 9, then "9+".
    static QString badgeFor(int unread);
    // "Just now", "5 min ago", "3 hr ago", "Yesterday", "4 days ago", then the date dd-mm-yyyy.
    static QString ago(const QDateTime &created, const QDateTime &now);

    // The service's refresh, replaceable so tests count the calls.
    using Refresh = std::function<QCoro::Task<>()>;
    static Refresh &refreshPort();

signals:
    void changed();
    void sheetRequested();

private:
    void onApplicationStateChanged(Qt::ApplicationState state);
    QCoro::Task<> openTask();

    bool m_firstFrameSeen = false;
    Qt::ApplicationState m_lastState = Qt::ApplicationActive;
};

} // namespace zuvo
