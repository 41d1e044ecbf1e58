/*
 * Shows notifications as small frameless windows stacked down the right edge of the screen. The
 * channel counts the open banners to place the next one, and each banner lowers that count when it
 * is destroyed. Closing a banner, by click or by timer, must therefore also delete it.
 */
#include "plugins/notifications_channel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace zuvo::host {

namespace {
class Banner : public QWidget
{
public:
    Banner(const QString &title, const QString &body)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        // Without this a closed banner would only be hidden, and its place in the stack would stay
        // taken.
        setAttribute(Qt::WA_DeleteOnClose);
        // Keeps a banner from taking the keyboard focus from the window in use.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("notificationBanner"));
        setStyleSheet(QStringLiteral("#notificationBanner{background:#1E1E2A;border-radius:10px;}"
                                     "QLabel{color:#FFFFFF;}"));
        auto *layout = new QVBoxLayout(this);
        auto *t = new QLabel(title);
        QFont bold = t->font();
        bold.setBold(true);
        t->setFont(bold);
        auto *b = new QLabel(body);
        b->setWordWrap(true);
        layout->addWidget(t);
        layout->addWidget(b);
        setFixedWidth(340);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { close(); }
};
} // namespace

NotificationsChannel::NotificationsChannel(const QString &name, QObject *registry, QWidget *window)
    : MethodChannel(name, registry), m_window(window)
{
}

void NotificationsChannel::handle(quint64 id, const QString &method, const QVariantMap &arguments)
{
    if (method == QLatin1String("initialize")) {
        respond(id, true);
    } else if (method == QLatin1String("show")) {
        showBanner(arguments.value(QStringLiteral("title")).toString(),
                   arguments.value(QStringLiteral("body")).toString());
        respond(id, true);
    } else {
        unknownMethod(id, method);
    }
}

void NotificationsChannel::showBanner(const QString &title, const QString &body)
{
    auto *banner = new Banner(title, body);
    // The size must be settled before the height and width are used for placing.
    banner->adjustSize();
    QScreen *screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // With the area's top at 0, a height of 60 and two banners open, y is 0 + 16 + 2 * 68 = 152.
    const int y = area.top() + 16 + m_visible * (banner->height() + 8);
    banner->move(area.right() - banner->width() - 16, y);
    banner->show();
    ++m_visible;
    // Naming this as the context drops the connection if the channel goes first, so the count is
    // not touched after its end.
    connect(banner, &QObject::destroyed, this, [this] { --m_visible; });
    // The banner is the timer's context, so one already clicked away is not closed again.
    QTimer::singleShot(5000, banner, &QWidget::close);
}

} // namespace zuvo::host
