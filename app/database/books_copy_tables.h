#pragma once
// The books tables that the local copy of a company holds: each with its columns, their SQLite
// types and the cloud column each is read from. Every table also has "id" and "company_guid"; later
// report families add their columns here and nowhere else.

#include <QString>
#include <vector>

namespace zuvo {

struct BooksCopyColumn
{
    const char *name;
    const char *type;            // "TEXT", "INTEGER" or "REAL"
    const char *cloud = nullptr; // the cloud column when it is named otherwise; "" when the copy computes it
};

struct BooksCopyTable
{
    const char *name;
    bool hasAlterId; // rows altered in place carry a higher alter_id
    std::vector<BooksCopyColumn> columns;
    std::vector<const char *> indexes; // "<index name> (<columns>)"

    // The cloud columns in order, as the page statement selects them.
    QString cloudSelectList() const;
    // The columns filled from the cloud, in the same order ("id" and "company_guid" first).
    std::vector<const char *> copiedColumns() const;
};

const std::vector<BooksCopyTable> &booksCopyTables();

} // namespace zuvo
