#pragma once
// The engine's own stock valuer over the books copy: every item as on a date, timed against one
// PostgreSQL GROUP BY of the item quantities on the cloud schema, whose total it must equal.

#include "ageing_bench.h"
#include "pg_books_source.h"

#include <QString>

namespace zuvo::bench {

// Each valued item's quantity as on $2 ($1 company) by one GROUP BY: the valuer's reference.
extern const char kValuerItemQuantities[];

AgeingBenchResult runValuerBench(const PgBooksSource &source, const QString &companyGuid,
                                 const QString &asOn);

} // namespace zuvo::bench
