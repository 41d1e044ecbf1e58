#pragma once
// The ledger lens over the books copy for the busiest ledger: its summary and statement timed
// against one PostgreSQL GROUP BY that gives the ledger's balance and voucher count (the figures
// must agree), and the ledger's statement PDF over a financial year and over about 2,000 of its rows
// (time, pages, rows).

#include "ageing_bench.h"
#include "pg_books_source.h"

#include <QString>

namespace zuvo::bench {

AgeingBenchResult runLedgerBench(const PgBooksSource &source, const QString &companyGuid, const QString &from,
                                 const QString &to);

} // namespace zuvo::bench
