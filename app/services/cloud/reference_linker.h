#pragma once
// Reference linking: fills each still-empty GUID reference column of a company schema from the name
// it stands for, inside the database; a filled column is never changed. A name matches when it
// equals the referenced row's name as stored, or else in the cleaned form of both names.

#include "services/cloud/cloud_database.h"
#include "services/cloud/cloud_row.h"

#include <QCoroTask>
#include <QHash>
#include <optional>
#include <vector>

namespace zuvo {

class ReferenceLinker
{
public:
    // One statement per reference column, each through the retry; a failing one is logged and the
    // others still run.
    static QCoro::Task<> resolve(CloudDatabase &db, CompanySchema schema);
    // The same, with the voucher tables' rules kept to the rows of the given vouchers: after a push
    // of some vouchers only their rows can be new. A run's last linking pass covers every row.
    static QCoro::Task<> resolve(CloudDatabase &db, CompanySchema schema, QStringList voucherGuids);

private:
    static QCoro::Task<> resolve(CloudDatabase &db, CompanySchema schema,
                                 std::optional<QStringList> voucherGuids);
};

// The names of the rows the voucher tables refer to (voucher types, ledgers, stock items, godowns),
// read once, so a voucher's rows are linked before they are written, as the linking statements would
// link them once written: what those statements do to every row of a month again is done here to
// the month's new rows alone.
class ReferenceNames
{
public:
    static QCoro::Task<ReferenceNames> read(CloudDatabase &db, CompanySchema schema);
    // Fills the empty reference columns of rows of a voucher table (vouchers, voucher_ledger_entries
    // and the rest) with the GUID its linking statement would write; a filled one stays.
    void link(const QString &table, std::vector<CloudRow> &rows) const;

    // The cleaned form of a name the statements compare (markers and outer blanks gone).
    static QString cleaned(const QString &name);

private:
    // The referenced rows of one cleaned name, in GUID order as the server sorts them.
    struct Group
    {
        std::vector<std::optional<QString>> names;
        std::vector<std::optional<QString>> guids;
    };
    std::optional<QString> match(const QString &refTable, const QString &companyGuid,
                                 const QString &name) const;

    QHash<QString, QHash<QString, Group>> m_groups; // by referenced table, then company and cleaned name
};

} // namespace zuvo
