#pragma once

#include "support/ceilings.h"

#include <QByteArray>
#include <QtGlobal>
#include <chrono>

class QProcess;

namespace zuvo::test {

// Whether the started `process` accepts connections on `port` before `ceiling`; false at once when it
// ends meanwhile.
bool waitListening(QProcess &process, quint16 port, std::chrono::milliseconds ceiling = kStartCeiling);

// The port that a stand-in started with "--port 0" names in its "listening on http://127.0.0.1:N"
// line, which it prints once it holds the port: a port probed free and bound later may be taken by
// another program meanwhile. What it printed until then is added to `seen`. 0 when it ends or says
// nothing before `ceiling`.
quint16 announcedPort(QProcess &process, QByteArray &seen, std::chrono::milliseconds ceiling = kStartCeiling);

// A stand-in started by a test dies with the test, also when the test crashes or is killed:
// a survivor would hold its port and books for the next run.
void endWithTest(QProcess &process);

} // namespace zuvo::test
