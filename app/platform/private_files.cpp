/*
 * Creates and opens files with mode 0600 and narrows folders to 0700 through POSIX calls.
 * keepToOwner() sets the umask for whatever the process creates later and narrows the standard
 * folders, while the other methods each handle one path. The file methods refuse a symbolic link
 * as the last part of the path.
 */
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvo {

namespace {

// write() may take fewer bytes than asked, so the loop goes on from where it stopped. An
// interrupted call is repeated, and a result of 0 counts as failure so that the loop cannot spin.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

void PrivateFiles::keepToOwner()
{
    ::umask(S_IRWXG | S_IRWXO);
    const QStandardPaths::StandardLocation kept[] = {
        QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation, QStandardPaths::CacheLocation};
    // The result is ignored on purpose of the loop going on: a folder that does not exist yet is
    // simply passed over.
    for (const QStandardPaths::StandardLocation location : kept)
        restrictFolder(QStandardPaths::writableLocation(location));
    const QSettings settings;
    restrictFolder(QFileInfo(settings.fileName()).absolutePath());
}

bool PrivateFiles::restrictFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat st = {};
    const QByteArray native = QFile::encodeName(path);
    // A link in place of the folder is left alone: chmod would follow it.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return ::chmod(native.constData(), S_IRWXU) == 0;
}

// mkpath() also succeeds for a folder that exists, which is then narrowed; parents it creates get
// their mode from the umask.
bool PrivateFiles::makeFolder(const QString &path)
{
    return QDir().mkpath(path) && restrictFolder(path);
}

bool PrivateFiles::ensureFile(const QString &path)
{
    // There is no O_TRUNC here, so the contents of an existing file stay.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // The mode given to open() counts only for a new file; an existing one needs this step.
    const bool narrowed = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    // close() stands first so that the descriptor is released even when narrowing failed.
    return ::close(fd) == 0 && narrowed;
}

int PrivateFiles::openForWriting(const QString &path)
{
    // The caller owns the descriptor and has to close it.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    return fd;
}

bool PrivateFiles::writeNew(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes);
    // Closed in its own statement so that it also happens after a failed write; some write errors
    // are reported only here.
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

} // namespace zuvo
