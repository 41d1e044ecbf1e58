#pragma once
// How long a test waits for an event before it gives up. Each is a ceiling, never a wait: the test
// goes on as soon as the event comes. They sit far above what a loaded machine takes, since a test
// run shares its machine with other builds and tests; a whole test program has its own limit in
// CTest (tests/CMakeLists.txt).

#include <chrono>

namespace zuvo::test {

// A stand-in's start until it listens: on a loaded machine its start-up (the database, the schema)
// takes seconds.
constexpr std::chrono::milliseconds kStartCeiling{60000};

// A sync of a test's company into the test cluster (a few dozen vouchers take 15 s alone and twice
// that under load), a sample company's seeding, or a run of zuvo-sync.
constexpr std::chrono::milliseconds kSyncCeiling{300000};

// An answer from a peer the test runs on this machine, or a pass of probes against one: the peer's
// own limits (a request's time-out) end it well before this.
constexpr std::chrono::milliseconds kAnswerCeiling{60000};

} // namespace zuvo::test
