#pragma once
// The simulator's company for a sample book, for the code that builds it from the simulator's model.

#include "demo_books.h"
#include "master_data.h"

namespace backend {

// The simulator's company for the book: from the 1 April at least two years back up to the current
// month, so the current financial year has books, or 24 months from `booksFrom` (a day number, when
// above 0); voucherCap > 0 makes it that small.
zuvo::sim::CompanySpec demoSpec(const DemoBook &book, uint32_t voucherCap, int booksFrom = 0);

} // namespace backend
