#pragma once
// Party ageing over the books copy: the bill, party and bucket views for receivables and payables
// and the position drill, each timed against one PostgreSQL GROUP BY of the party ledgers' balances
// on the same date, whose figures every party's FIFO and bill-wise totals must equal.

#include "pg_books_source.h"

#include <QString>

namespace zuvo::bench {

struct AgeingBenchResult
{
    bool mismatch = false;
    double worstRatio = 0;
    QString worstLine;
};

AgeingBenchResult runAgeingBench(const PgBooksSource &source, const QString &companyGuid,
                                 const QString &asOn);

} // namespace zuvo::bench
