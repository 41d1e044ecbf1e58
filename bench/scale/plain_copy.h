#pragma once
// The reference for the books copy's first fill: the same tables' rows of one company read from the
// cloud schema over libpq and written into a fresh SQLite file in the copy's column types, one
// prepared insert in one transaction per table, with no paging, stamps, keys or indexes.

#include <QString>

namespace zuvo::bench {

struct PlainCopy
{
    double seconds = 0;
    long long rows = 0;
    double fileMb = 0;
    QString error; // empty when copied
};

PlainCopy plainCopy(const QString &dsn, const QString &schema, const QString &companyGuid,
                    const QString &sqlitePath);

} // namespace zuvo::bench
