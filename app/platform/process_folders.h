#pragma once
// Folders in the temporary directory that belong to one process, named after its process id, so
// that a later process can tell those of processes that ended without removing theirs (killed,
// or stopped by a signal) from those of processes still running.

#include <QString>

namespace zuvo {

class ProcessFolders
{
public:
    // Creates a folder of this process, "<temp>/<prefix><pid>-XXXXXX" (0700, a fresh name):
    // its path, or empty when it cannot be made.
    static QString make(const QString &prefix);
    // Removes this user's folders "<prefix><pid>" and "<prefix><pid>-…" whose process has ended;
    // a link of that name is left alone.
    static void removeThoseOfEndedProcesses(const QString &prefix);
};

} // namespace zuvo
