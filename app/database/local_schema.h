#pragma once
// The fixed shape of `tally_clone.db`: the companies table and its indexes, and the tables and
// views of the old local copy of the books that every open drops.

#include <QStringList>

namespace zuvo::local_schema {

extern const char *const kCreateCompanies;
extern const QStringList kCompanyIndexes;
extern const QStringList kObsoleteViews;
extern const QStringList kObsoleteTables;

} // namespace zuvo::local_schema
