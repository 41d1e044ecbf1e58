#pragma once
// The program's files are its user's alone: local stores, caches, the sync log, settings and
// shared documents hold books and e-mail addresses, so nothing Zuvo writes is left readable by
// other local users, whatever umask the program was started with.

#include <QByteArray>
#include <QString>

namespace zuvo {

class PrivateFiles
{
public:
    // From here on every file this process creates is 0600 and every folder 0700; the folders
    // Zuvo already keeps (data, cache, settings) are narrowed to 0700. Called first in main().
    static void keepToOwner();
    // Narrows an existing folder to 0700; false when it is missing or cannot be changed.
    static bool restrictFolder(const QString &path);
    // Creates the folder and its parents when missing, the folder itself 0700; false on failure.
    static bool makeFolder(const QString &path);
    // Creates an empty file 0600 when none is there (for writers that create files by the umask,
    // as SQLite does); an existing file is narrowed to 0600. False when neither is possible.
    static bool ensureFile(const QString &path);
    // Opens `path` for writing (emptied), created 0600 and never through a symbolic link; an existing
    // file is narrowed to 0600. The descriptor, or -1 with errno set.
    static int openForWriting(const QString &path);
    // Writes `bytes` into a file that must not exist yet (0600, no link followed); false on failure.
    static bool writeNew(const QString &path, const QByteArray &bytes);
};

} // namespace zuvo
