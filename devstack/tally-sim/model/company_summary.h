#pragma once
// Counts and sums per table of a generated company, as a sync of it should leave them in the cloud.

#include "sample_company.h"

#include <vector>

namespace zuvo::sim {

// What the two stock requests of one month report: one closing record per stock item, and the
// godown and batch rows of the stock summary (from 1 April of the month's financial year).
struct MonthClosing
{
    int monthEnd = 0;
    uint64_t itemRows = 0;
    Milli itemQty = 0;
    Paise itemValue = 0;
    uint64_t godownRows = 0;
    Milli godownQty = 0;
    Paise godownValue = 0;
};

struct CompanySummary
{
    size_t groups = 0, ledgers = 0, units = 0, stockGroups = 0, stockItems = 0, godowns = 0, voucherTypes = 0;
    Summary vouchers;
    Paise openingStock = 0;
    std::vector<MonthClosing> closing; // every month of the books
};

CompanySummary summarize(const SampleCompany &company);

} // namespace zuvo::sim
