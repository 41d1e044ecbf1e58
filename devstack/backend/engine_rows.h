#pragma once
// The rows of one of the app's report-engine keys over the stand-in's copy of a company, for the
// books methods whose figures the engine already computes: one implementation of each rule.

#include "rpc.h"

#include <string>

namespace backend {

// The key's rows with `binds` bound, over from..to (yyyymmdd); the engine's own failure is the
// call's failure, never an empty answer.
Json engineRows(Rpc &rpc, const std::string &schema, const std::string &companyGuid,
                const std::string &reportKey, const Json &binds, const std::string &from,
                const std::string &to);

// Puts the company's row (its inventory flag and books-from date, which the engine's stock
// valuation reads) where the engine finds it.
void rememberCompany(Rpc &rpc, const std::string &companyGuid);

} // namespace backend
