#pragma once
// The cash-flow views over the books copy, each on a fresh engine (its caches empty, as per
// question), timed against one PostgreSQL GROUP BY on the cloud schema whose figure the view must
// give: the money ledgers' movement, the profit, the transfers, the creditors' payments and one
// supplier's.

#include "ageing_bench.h"
#include "pg_books_source.h"

#include <QString>

namespace zuvo::bench {

AgeingBenchResult runCashFlowBench(const PgBooksSource &source, const QString &companyGuid,
                                   const QString &from, const QString &to);

} // namespace zuvo::bench
