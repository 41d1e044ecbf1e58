#pragma once
// The rate lens's views over the books copy, each on a fresh engine, timed against one PostgreSQL
// GROUP BY on the cloud schema whose figure the view must give: both sides' priced lines by item
// and unit, the top item's lines by month, and the top item's lines.

#include "ageing_bench.h"
#include "pg_books_source.h"

#include <QString>

namespace zuvo::bench {

AgeingBenchResult runRateLensBench(const PgBooksSource &source, const QString &companyGuid,
                                   const QString &from, const QString &to);

} // namespace zuvo::bench
