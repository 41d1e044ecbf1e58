#pragma once
// The balance sheet's views and the stock valuation's over the books copy, each timed against one
// PostgreSQL GROUP BY on the cloud schema whose figures the view must give: each ledger's balance as
// on the date (its Dr and Cr sums, and the bank and OD ledgers'), and each item's quantity as on the
// date beside the valuer's own sum.

#include "ageing_bench.h"
#include "pg_books_source.h"

#include <QString>

namespace zuvo::bench {

AgeingBenchResult runStatementsBench(const PgBooksSource &source, const QString &companyGuid,
                                     const QString &asOn);

} // namespace zuvo::bench
