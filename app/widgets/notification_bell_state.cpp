/*
 * Feeds the bell's badge, rows and sheet from the shared NotificationsService and keeps no
 * notifications of its own. The first frame, a return to the foreground and opening each run the
 * refresh held in refreshPort, and the service's changed signal is passed on so that QML rereads
 * the properties. Opening ends in sheetRequested, drags move a raw fraction that is shown clamped,
 * and sheetClosed marks the list read.
 */
#include "widgets/notification_bell_state.h"

#include "services/notifications/notifications_service.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QGuiApplication>
#include <QPointer>

namespace zuvo {

namespace {
// Refreshes run on their own; the service logs its failures and keeps its list.
void startRefresh()
{
    // The lambda captures nothing and takes the port by value: a coroutine keeps its parameters in
    // its own frame, while captures would go with the temporary lambda once it suspends.
    [](NotificationBellState::Refresh refresh) -> QCoro::Task<> {
        try {
            co_await refresh();
        } catch (const std::exception &e) {
            log::line(log::kNotify, QStringLiteral("bell refresh failed: ") + log::redactedWhat(e));
        }
    }(NotificationBellState::refreshPort());
}
} // namespace

NotificationBellState::NotificationBellState(QObject *parent) : QObject(parent)
{
    connect(&NotificationsService::instance(), &NotificationsService::changed, this,
            &NotificationBellState::changed);
}

void NotificationBellState::componentComplete()
{
    // Without a QGuiApplication the cast gives null, and the bell then follows no state changes.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_lastState = app->applicationState();
        m_wasActive = m_lastState == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &NotificationBellState::onApplicationStateChanged);
    }
}

NotificationBellState::Refresh &NotificationBellState::refreshPort()
{
    static Refresh port = [] { return NotificationsService::instance().refresh(); };
    return port;
}

int NotificationBellState::unread() const
{
    return NotificationsService::instance().unread();
}

bool NotificationBellState::loading() const
{
    return NotificationsService::instance().loading();
}

QVariantList NotificationBellState::notifications() const
{
    const QDateTime now = Clock::instance().now();
    QVariantList out;
    for (const AppNotification &n : NotificationsService::instance().notifications())
        out.append(QVariantMap{{QStringLiteral("id"), n.id},
                               {QStringLiteral("title"), n.title},
                               {QStringLiteral("body"), n.body},
                               {QStringLiteral("companyGuid"), n.companyGuid},
                               {QStringLiteral("read"), n.read},
                               {QStringLiteral("ago"), n.createdAt ? ago(*n.createdAt, now) : QString()}});
    return out;
}

void NotificationBellState::firstFrameShown()
{
    if (m_firstFrameSeen)
        return;
    m_firstFrameSeen = true;
    startRefresh();
}

void NotificationBellState::onApplicationStateChanged(Qt::ApplicationState state)
{
    // An application that starts inactive becomes active once its window shows: the first frame's
    // refresh covers that, so only a return to the foreground counts.
    const bool resumed =
        state == Qt::ApplicationActive && m_lastState != Qt::ApplicationActive && m_wasActive;
    // Updated only after the test above, which needs the previous state. Inactive then active at
    // start is no resume, as m_wasActive is still false; inactive then active once more is one.
    m_lastState = state;
    m_wasActive = m_wasActive || state == Qt::ApplicationActive;
    if (resumed)
        startRefresh();
}

void NotificationBellState::open()
{
    openTask();
}

QCoro::Task<> NotificationBellState::openTask()
{
    QPointer<NotificationBellState> self(this);
    try {
        co_await refreshPort()();
    } catch (const std::exception &e) {
        // A failed refresh still opens the sheet, with whatever list the service holds.
        log::line(log::kNotify, QStringLiteral("bell refresh failed: ") + log::redactedWhat(e));
    }
    if (!self)
        co_return; // the bell has gone: no sheet, nothing marked read
    // Each opening starts at 0.55 again; sheetDragged goes first, so bindings have that height
    // when the sheet is requested.
    self->m_dragFraction = kSheetStart;
    emit self->sheetDragged();
    emit self->sheetRequested();
}

void NotificationBellState::dragSheetBy(double fraction)
{
    // Past either end the finger runs on, so the sheet moves again only once it comes back.
    const double before = sheetFraction();
    // From 0.55 a drag of 0.5 stores 1.05 and shows 0.9; dragging back by 0.1 stores 0.95, still
    // shows 0.9 and emits nothing.
    m_dragFraction += fraction;
    if (sheetFraction() != before)
        emit sheetDragged();
}

bool NotificationBellState::releaseSheet()
{
    // Judged on the raw fraction, as the clamped one never falls below 0.3: 0.15 closes, 0.25
    // stays open at 0.3.
    const bool close = m_dragFraction < kSheetCloseBelow;
    const double before = sheetFraction();
    // Drops the overshoot, so the next drag moves the sheet from its visible edge at once.
    m_dragFraction = sheetFraction();
    if (sheetFraction() != before)
        emit sheetDragged();
    return close;
}

void NotificationBellState::sheetClosed()
{
    [](NotificationsService *service) -> QCoro::Task<> {
        co_await service->markAllRead();
    }(&NotificationsService::instance());
}

QString NotificationBellState::badgeFor(int unread)
{
    if (unread <= 0)
        return {};
    return unread > 9 ? QStringLiteral("9+") : QString::number(unread);
}

QString NotificationBellState::ago(const QDateTime &created, const QDateTime &now)
{
    // Divisions drop the remainder, so 47 hours count as 1 day and read "Yesterday" whatever the
    // calendar says. A creation time ahead of the clock gives negative values and reads "Just
    // now".
    const qint64 seconds = created.secsTo(now);
    const qint64 minutes = seconds / 60;
    const qint64 hours = seconds / 3600;
    const qint64 days = seconds / 86400;
    if (minutes < 1)
        return QStringLiteral("Just now");
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min ago");
    if (hours < 24)
        return QString::number(hours) + QStringLiteral(" hr ago");
    if (days == 1)
        return QStringLiteral("Yesterday");
    if (days < 7)
        return QString::number(days) + QStringLiteral(" days ago");
    return created.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace zuvo
