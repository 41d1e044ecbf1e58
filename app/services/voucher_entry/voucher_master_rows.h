#pragma once
// The company's masters as voucher entry reads them: five row records built from the backend's
// maps (strict about each member's type, so a wrong value fails the whole load), the text cleaners
// they share, the walks that give a ledger its group path and root group, and the Tally primary
// type of a voucher type.

#include "services/voucher_entry/voucher_entry_policy.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo::voucher_entry {

using OptText = std::optional<QString>;

struct GroupRow
{
    QString name;
    OptText reservedName;
    OptText parentGuid;

    static GroupRow fromJson(const Json &map);
};
// Group GUID -> group; only while ledgers are built.
using GroupMap = QHash<QString, GroupRow>;

struct LedgerRow
{
    QString ledgerGuid;
    QString name;
    QString parent;    // the parent group's name as sent
    QString rootGroup; // the nearest predefined group, or the top of the chain
    QString groupPath; // names from the parent up, joined by " > "
    bool billWise = false;
    OptText gstin;
    OptText mailingName;
    OptText mailingAddress;
    OptText mailingState;
    OptText gstRegistrationType;
    double gstRate = 0; // read from the name

    static LedgerRow fromJson(const Json &map, const GroupMap &groups);
    // Whether the name, the parent or the root group contains `lowered` (already lower case).
    bool matchesLowered(const QString &lowered) const;
    bool operator==(const LedgerRow &) const = default;
};

struct StockRow
{
    QString stockItemGuid;
    QString name;
    QString unit;
    OptText hsn;
    double cgstRate = 0, sgstRate = 0, igstRate = 0, mrpRate = 0;

    static StockRow fromJson(const Json &map);
    bool operator==(const StockRow &) const = default;
};

struct GodownRow
{
    QString godownGuid;
    QString name;

    static GodownRow fromJson(const Json &map);
    bool operator==(const GodownRow &) const = default;
};

struct VoucherTypeRow
{
    QString name;
    QString voucherTypeGuid;
    OptText reservedName;
    OptText parentGuid;
    OptText parentReservedName;
    OptText parentName;
    QString primaryType; // empty until resolved
    QString numberingMethod = QStringLiteral("Automatic");

    static VoucherTypeRow fromJson(const Json &map);
    VoucherTypeRow withPrimaryType(const QString &primary) const;
    bool operator==(const VoucherTypeRow &) const = default;
};
// Voucher type GUID -> unresolved row.
using VoucherTypeIndex = QHash<QString, VoucherTypeRow>;

// One load's rows, in the backend's order; replaced wholesale by the next load.
struct VoucherMasterSet
{
    QList<VoucherTypeRow> voucherTypes;
    QList<LedgerRow> ledgers;
    QList<StockRow> stockItems;
    QList<GodownRow> godowns;
};

// The 28 states and then the 8 union territories, as a place of supply is picked.
const QStringList &placesOfSupply();

// The 22 primary types, in Tally's order.
const QStringList &primaryVoucherTypes();

// Lower case, "&" as " and ", every run of other characters than a-z and 0-9 as one blank, trimmed.
QString normaliseMaster(const QString &text);
// Control characters (but tab, line feed, carriage return) removed and trimmed; absent when that
// leaves nothing, "[]", "{}" or "not applicable".
OptText cleanString(const OptText &text);
QString sanitizeUnit(const OptText &text);
// A stored list of address lines ("[\"Shop 4\",\"Market Yard\"]", even a broken one) as one text.
OptText cleanAddressString(const OptText &text);
// The first "<number> %" in a ledger name, else 0.
double extractGstRateFromLedgerName(const QString &name);

QString resolveLedgerGroupPath(const OptText &parentGuid, const GroupMap &groups);
QString resolveLedgerRootGroup(const OptText &parentGuid, const GroupMap &groups);

OptText canonicalVoucherPrimary(const OptText &text);
QString resolveVoucherPrimaryType(const VoucherTypeRow &row, const VoucherTypeIndex &index,
                                  const VoucherEntryPolicy &policy);

// The voucher types of a reply, with their primary types, without nameless ones.
QList<VoucherTypeRow> buildVoucherTypes(const Json &maps, const VoucherEntryPolicy &policy);
GroupMap buildGroups(const Json &maps);
QList<LedgerRow> buildLedgers(const Json &maps, const GroupMap &groups, const VoucherEntryPolicy &policy);
QList<StockRow> buildStockItems(const Json &maps, const VoucherEntryPolicy &policy);
QList<GodownRow> buildGodowns(const Json &maps, const VoucherEntryPolicy &policy);

// First row with that GUID; none for an empty GUID.
std::optional<VoucherTypeRow> voucherTypeByGuid(const QList<VoucherTypeRow> &rows, const QString &guid);
std::optional<StockRow> stockByGuid(const QList<StockRow> &rows, const QString &guid);
std::optional<GodownRow> godownByGuid(const QList<GodownRow> &rows, const QString &guid);
std::optional<LedgerRow> ledgerByGuid(const QList<LedgerRow> &rows, const QString &guid);

} // namespace zuvo::voucher_entry
