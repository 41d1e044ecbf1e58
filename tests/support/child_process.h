#pragma once

class QProcess;

namespace zuvo::test {

// A stand-in started by a test dies with the test, also when the test crashes or is killed:
// a survivor would hold its port and books for the next run.
void endWithTest(QProcess &process);

} // namespace zuvo::test
