#pragma once
// The simulator's company for a sample book, for the code that builds it from the simulator's model.

#include "demo_books.h"
#include "master_data.h"

namespace backend {

// Two financial years from 1 April 2024; voucherCap > 0 makes it that small.
zuvo::sim::CompanySpec demoSpec(const DemoBook &book, uint32_t voucherCap);

} // namespace backend
