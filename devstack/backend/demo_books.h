#pragma once
// The ten sample companies whose books the stand-in keeps for every user: their fixed GUIDs and
// names, and the generator seed and size the simulator builds their books from. The simulator's
// company for a book is in demo_spec.h; demo_tally.h serves the books, for the tools that seed them.

#include <cstdint>
#include <string>
#include <vector>

namespace backend {

struct DemoBook
{
    std::string key;
    std::string guid;
    std::string name;
    uint64_t seed = 1;
    uint32_t vouchers = 0;
};

// In the order of the sample list.
const std::vector<DemoBook> &demoBooks();

// The name of the advisory lock (pg_advisory_lock(hashtext(name))) that whatever replaces the
// book's cloud copy holds meanwhile, so that one replacement waits for another.
std::string demoSeedLockKey(const DemoBook &book);

} // namespace backend
