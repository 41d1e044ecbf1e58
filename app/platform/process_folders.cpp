/*
 * Makes temporary folders whose names carry the process id and removes those whose process has
 * ended. The two methods are linked only by the name pattern, so both need the same prefix.
 */
#include "platform/process_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace zuvo {

QString ProcessFolders::make(const QString &prefix)
{
    QByteArray path = QDir::temp()
                          .filePath(prefix + QString::number(QCoreApplication::applicationPid()) +
                                    QStringLiteral("-XXXXXX"))
                          .toLocal8Bit();
    // mkdtemp() replaces the six X in this buffer, which then holds the final path.
    if (!::mkdtemp(path.data()))
        return QString();
    return QString::fromLocal8Bit(path);
}

void ProcessFolders::removeThoseOfEndedProcesses(const QString &prefix)
{
    const QDir temp = QDir::temp();
    for (const QFileInfo &entry : temp.entryInfoList({prefix + QStringLiteral("*")},
                                                     QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        const QString rest = entry.fileName().mid(prefix.size());
        const qsizetype dash = rest.indexOf(QLatin1Char('-'));
        bool ok = false;
        // With prefix "tmp-", the folder "tmp-4711-aB3dEf" leaves "4711-aB3dEf" and gives 4711;
        // without a dash the whole rest is read.
        const qint64 pid = rest.left(dash < 0 ? rest.size() : dash).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid() || entry.ownerId() != ::getuid())
            continue;
        // Signal 0 sends nothing and only tests for the process. Any error but ESRCH, such as
        // EPERM for another user's process, means the folder stays.
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(entry.filePath()).removeRecursively();
    }
}

} // namespace zuvo
