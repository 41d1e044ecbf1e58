#pragma once
#include "method_channel.h"

#include <QPointer>
#include <QWidget>

namespace zuvo::host {

// "activate": brings the main window to the front.
class WindowToFrontChannel : public MethodChannel
{
    Q_OBJECT
public:
    WindowToFrontChannel(const QString &name, QObject *registry, QWidget *window);

protected:
    void handle(quint64 id, const QString &method, const QVariantMap &arguments) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace zuvo::host
