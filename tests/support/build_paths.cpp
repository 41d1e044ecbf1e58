/*
 * Folders come from macros fixed at compile time; a program's name is appended to the bin folder.
 */
#include "support/build_paths.h"

namespace zuvo::test {

QString fixturesDir()
{
    return QStringLiteral(ZUVO_FIXTURES_DIR);
}

QString qmlImportDir()
{
    return QStringLiteral(ZUVO_QML_IMPORT_DIR);
}

QString binPath(const char *program)
{
    return QStringLiteral(ZUVO_BIN_DIR "/") + QString::fromUtf8(program);
}

} // namespace zuvo::test
