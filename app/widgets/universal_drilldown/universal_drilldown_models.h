/*
 * Plain value types in two parallel families, ledger and stock item, with a request, a row and a
 * result in each. A request names what to load, and the result carries its totals beside the rows.
 * Balance rows and ordinary rows share one list and are told apart by their kind.
 */
#pragma once
// The records that travel between the places that open a drill-down, its dialog and pickers, the
// views that draw a loaded result and the data service that fills them. Built whole, read only.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zuvo {

// Held through a pointer to const, so another period means a new object, not an edit that would
// show through in whoever shares it.
struct UniversalDrilldownPeriod
{
    QString fromDate; // yyyymmdd, inclusive
    QString toDate;   // yyyymmdd, inclusive
    QString label;
};
// A request and the result loaded for it share one period object.
using UniversalDrilldownPeriodRef = std::shared_ptr<const UniversalDrilldownPeriod>;

struct UniversalLedgerRequest
{
    QString companyGuid;
    QString companyLabel;
    std::optional<QString> ledgerGuid; // absent or empty: look the ledger up by name
    QString ledgerName;
    UniversalDrilldownPeriodRef period;
    QString originText;
};

// Fields shared with the ledger request keep the same names and order, since the dialog's entry
// reads both types through one generic lambda.
struct UniversalStockItemRequest
{
    QString companyGuid;
    QString companyLabel;
    // May be present but empty once an entry has been rebuilt with another period.
    std::optional<QString> stockItemGuid;
    QString stockItemName;
    UniversalDrilldownPeriodRef period;
    QString originText;
};

struct UniversalVoucherRequest
{
    QString companyGuid;
    QString companyLabel;
    QString voucherGuid;
    QString originText;
};

// The value none marks an ordinary row and is the default in both row types, so just the balance
// rows need to set a kind.
enum class UniversalBalanceRowKind
{
    opening,
    none,
    closing,
};

struct UniversalLedgerRow
{
    std::optional<QString> voucherGuid;
    QString date;
    QString voucherNumber;
    QString voucherType;
    QString narration;
    double debit = 0;
    double credit = 0;
    double balance = 0;
    UniversalBalanceRowKind kind = UniversalBalanceRowKind::none;
};

struct UniversalLedgerStatement
{
    QString companyGuid;
    QString companyLabel;
    QString ledgerName;
    QStringList groupPath;
    QString gstin;
    QString pan;
    UniversalDrilldownPeriodRef period;
    double openingBalance = 0;
    double totalDebits = 0;
    double totalCredits = 0;
    double closingBalance = 0;
    QDateTime dataAsOn;
    // The size can exceed voucherCount(), which skips balance rows.
    QList<UniversalLedgerRow> rows;

    qint64 voucherCount() const;
};

struct UniversalStockMovementRow
{
    std::optional<QString> voucherGuid;
    QString date;
    QString voucherNumber;
    QString voucherType;
    QString godownLabel;
    QString batchLabel;
    bool inward = true;
    double inwardQty = 0;
    double outwardQty = 0;
    double rate = 0;
    double value = 0;
    double runningQty = 0;
    double runningValue = 0;
    UniversalBalanceRowKind kind = UniversalBalanceRowKind::none;
};

struct UniversalMonthEndClosing
{
    double rate = 0;
    double value = 0;
};

// Carries no company guid, unlike the ledger statement, so code that needs one must take it from
// the request.
struct UniversalStockItemMovement
{
    QString companyLabel;
    QString stockItemName;
    QStringList groupPath;
    QString unit;
    QString hsnCode;
    QString gstRateLabel;
    QString costingMethod;
    QString valuationMethod;
    UniversalDrilldownPeriodRef period;
    double openingQty = 0;
    double openingValue = 0;
    double openingRate = 0;
    double inwardQty = 0;
    double inwardValue = 0;
    double outwardQty = 0;
    double outwardValue = 0;
    double closingQty = 0;
    double closingValue = 0;
    double closingRate = 0;
    qint64 godownCount = 0;
    QDateTime dataAsOn;
    QList<UniversalStockMovementRow> rows;
    QStringList caveats;
    // The map sorts its keys as text, which for yyyymm is calendar order: 202312 comes before
    // 202401.
    QMap<QString, UniversalMonthEndClosing> monthEndClosing; // yyyymm

    qint64 movementCount() const;
};

// One type for ledgers and stock items, so the same picker can list either.
struct UniversalEntityOption
{
    QString guid;
    QString name;
    QString parent;
};

} // namespace zuvo
