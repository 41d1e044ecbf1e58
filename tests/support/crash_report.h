#pragma once
// A test program that dies by a signal prints every thread's stack first (through gdb when the
// machine has it), so a crash seen once in a long run can be read from that run's log.

namespace zuvo::test {

void installCrashReport();

} // namespace zuvo::test
