#pragma once
#include "method_channel.h"

#include <QPointer>
#include <QWidget>

namespace zuvo::host {

// "saveFile" {dialogTitle, fileName, allowedExtensions, bytes?}: asks where to save; answers the
// chosen path, or nothing when the user cancels. With bytes, they are written there.
class SaveDialogChannel : public MethodChannel
{
    Q_OBJECT
public:
    SaveDialogChannel(const QString &name, QObject *registry, QWidget *window);

protected:
    void handle(quint64 id, const QString &method, const QVariantMap &arguments) override;

private:
    QPointer<QWidget> m_window;
};

// Writes bytes to path; throws with a readable message on failure.
void writeFileOrThrow(const QString &path, const QByteArray &bytes);

} // namespace zuvo::host
