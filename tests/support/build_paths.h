#pragma once

#include <QString>

namespace zuvo::test {

// Where this clone keeps the fixtures and where its build put the programs and QML modules. The
// paths live in one source file of their own: they differ between clones, and every other file of
// the tests then compiles the same in any folder and hits the compiler cache.
QString fixturesDir();
QString qmlImportDir();
// A program of the build's bin folder, e.g. binPath("tally-sim").
QString binPath(const char *program);

} // namespace zuvo::test
