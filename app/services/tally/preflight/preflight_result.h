#pragma once
// The outcome of one company check against Tally's loaded companies.

#include "services/tally/preflight/tally_loaded_company.h"
#include "services/tally/preflight/target_company.h"

#include <QStringList>
#include <vector>

namespace zuvo {

struct PreflightResult
{
    bool tallyReachable = false;
    std::vector<TargetCompany> loaded;  // in the targets' order
    std::vector<TargetCompany> missing; // in the targets' order
    QStringList tallyCompanyNames;      // non-empty names, in Tally's order
    std::vector<TallyLoadedCompany> tallyCompanies;

    bool allLoaded() const { return tallyReachable && missing.empty(); }
};

} // namespace zuvo
