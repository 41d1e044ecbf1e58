#pragma once
// The customer book's views over the books copy, each on a fresh engine, timed against one
// PostgreSQL GROUP BY on the cloud schema whose figure the view must give: the new customers, the
// bill-receipt pairs, the breaches of credit limits, the repeat buyers and the declining customers.

#include "ageing_bench.h"
#include "pg_books_source.h"

#include <QString>

namespace zuvo::bench {

AgeingBenchResult runCustomerBench(const PgBooksSource &source, const QString &companyGuid,
                                   const QString &from, const QString &to);

} // namespace zuvo::bench
