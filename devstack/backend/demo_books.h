#pragma once
// The ten sample companies whose books the stand-in keeps for every user: their fixed GUIDs and
// names, and the generator seed and size the simulator builds their books from.

#include "master_data.h"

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

// The simulator's company for the book: from the 1 April at least two years back up to the current
// month, so the current financial year has books, or 24 months from `booksFrom` (a day number, when
// above 0); voucherCap > 0 makes it that small.
zuvo::sim::CompanySpec demoSpec(const DemoBook &book, uint32_t voucherCap, int booksFrom = 0);

} // namespace backend
