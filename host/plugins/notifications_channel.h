#pragma once
#include "method_channel.h"

#include <QPointer>
#include <QWidget>

namespace zuvo::host {

// "initialize" and "show" {id, title, body}: a banner in the top-right corner of the screen that
// disappears after a few seconds or when clicked.
class NotificationsChannel : public MethodChannel
{
    Q_OBJECT
public:
    NotificationsChannel(const QString &name, QObject *registry, QWidget *window);

protected:
    void handle(quint64 id, const QString &method, const QVariantMap &arguments) override;

private:
    void showBanner(const QString &title, const QString &body);
    QPointer<QWidget> m_window;
    int m_visible = 0;
};

} // namespace zuvo::host
