#pragma once
// The day book's views over the busiest day and the audit log's over all time, each timed against
// one PostgreSQL GROUP BY on the cloud schema whose figures the view must give: the day's vouchers
// by type (count and gross), its cash and bank lines by ledger, the trail's events by kind and day,
// and the runs.

#include "ageing_bench.h"
#include "pg_books_source.h"

#include <QString>

namespace zuvo::bench {

AgeingBenchResult runDayBench(const PgBooksSource &source, const QString &companyGuid);

} // namespace zuvo::bench
