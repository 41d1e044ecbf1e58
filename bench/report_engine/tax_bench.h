#pragma once
// The P&L movement and comparisons, the GST books and the TDS check over the books copy, each timed
// against one PostgreSQL GROUP BY on the cloud schema whose figures the view must give: the P&L trees'
// lines by ledger and month, the GST ledgers' balances and lines by month, the TDS ledgers' lines by
// ledger and month, and the Purchase Accounts lines by party.

#include "ageing_bench.h"
#include "pg_books_source.h"

#include <QString>

namespace zuvo::bench {

// Over the financial year that holds `lastDay`, up to that day.
AgeingBenchResult runTaxBench(const PgBooksSource &source, const QString &companyGuid,
                              const QString &lastDay);

} // namespace zuvo::bench
