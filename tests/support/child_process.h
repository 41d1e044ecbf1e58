#pragma once

#include <QtGlobal>
#include <chrono>

class QProcess;

namespace zuvo::test {

// How long a stand-in may take to start listening: on a loaded machine its start-up (the database,
// the schema) takes seconds; a ceiling, never a wait.
constexpr std::chrono::milliseconds kStartCeiling{60000};

// Whether the started `process` accepts connections on `port` before `ceiling`; false at once when it
// ends meanwhile.
bool waitListening(QProcess &process, quint16 port, std::chrono::milliseconds ceiling = kStartCeiling);

// A stand-in started by a test dies with the test, also when the test crashes or is killed:
// a survivor would hold its port and books for the next run.
void endWithTest(QProcess &process);

} // namespace zuvo::test
