#pragma once
// The bell in the phone's Home title row: the unread badge, fresh notifications after the first
// frame, on return to the foreground and on opening, and the sheet's rows; closing the sheet marks
// everything read. No polling and no timer.

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <algorithm>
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
    // The sheet's height as a share of the screen's: 0.55 as it opens, dragged within 0.3 to 0.9.
    Q_PROPERTY(double sheetFraction READ sheetFraction NOTIFY sheetDragged)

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

    double sheetFraction() const { return std::clamp(m_dragFraction, kSheetMin, kSheetMax); }
    // A drag on the sheet, upward positive, as a share of the screen's height.
    Q_INVOKABLE void dragSheetBy(double fraction);
    // The finger is up: true when it dragged the sheet well below its smallest height, which closes
    // it; otherwise the sheet stays at the height it was dragged to.
    Q_INVOKABLE bool releaseSheet();

    static constexpr double kSheetStart = 0.55, kSheetMin = 0.3, kSheetMax = 0.9;
    static constexpr double kSheetCloseBelow = 0.2;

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
    void sheetDragged();

private:
    void onApplicationStateChanged(Qt::ApplicationState state);
    QCoro::Task<> openTask();

    bool m_firstFrameSeen = false;
    Qt::ApplicationState m_lastState = Qt::ApplicationActive;
    bool m_wasActive = false;            // the window's first activation at start is no resume
    double m_dragFraction = kSheetStart; // unclamped while a finger is down
};

} // namespace zuvo
