/*
 * Answers requests for the temporary and application data folders with path strings.
 */
#include "plugins/directories_channel.h"

#include <QDir>
#include <QStandardPaths>

namespace zuvo::host {

QString DirectoriesChannel::applicationSupportDirectory()
{
    // The path includes the organization and application names, so these must be set first.
    // writableLocation does not create the folder; mkpath does, parents included.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

void DirectoriesChannel::handle(quint64 id, const QString &method, const QVariantMap &)
{
    if (method == QLatin1String("getTemporaryDirectory"))
        respond(id, QDir::tempPath());
    else if (method == QLatin1String("getApplicationSupportDirectory"))
        respond(id, applicationSupportDirectory());
    else
        unknownMethod(id, method);
}

} // namespace zuvo::host
