/*
 * Serves a fixed list of statement rows to the views, mostly as finished text rather than raw
 * figures. The rows are taken in the constructor and no method here changes them, so no reset or
 * change signal is needed. data finds the row, notes whether it is a balance row, and lets the
 * role decide the rest.
 */
#include "widgets/universal_drilldown/drilldown_ledger_rows_model.h"

#include "widgets/universal_drilldown/universal_drilldown_format.h"

#include <cmath>

namespace zuvo {

using namespace drilldown;

namespace {

inline constexpr double kAmountColumn = 130;

// The sign is ignored when testing for an empty cell: -250 is formatted, while 0.01 and -0.01 both
// give the dash. The muted roles in data test the same limit from the other side, so change them
// together.
QString amountCell(double amount)
{
    return std::fabs(amount) > 0.01 ? _formatDenseAmountForWidth(amount, kAmountColumn) : QStringLiteral("—");
}

} // namespace

DrilldownLedgerRowsModel::DrilldownLedgerRowsModel(QList<UniversalLedgerRow> rows, QObject *parent)
    : QAbstractListModel(parent), m_rows(std::move(rows))
{
}

int DrilldownLedgerRowsModel::rowCount(const QModelIndex &parent) const
{
    // A list has no nested rows, so a valid parent must report none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DrilldownLedgerRowsModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid, foreign or out-of-range index before it is used to subscript m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UniversalLedgerRow &r = m_rows[index.row()];
    const bool balance = r.kind != UniversalBalanceRowKind::none;
    switch (role) {
    case KindRole:
        return r.kind == UniversalBalanceRowKind::opening   ? QStringLiteral("opening")
               : r.kind == UniversalBalanceRowKind::closing ? QStringLiteral("closing")
                                                            : QStringLiteral("none");
    case BalanceRowRole:
        return balance;
    case VoucherGuidRole:
        return r.voucherGuid.value_or(QString());
    case DateRole:
        return _formatTallyDate(r.date, false, true);
    case VoucherNumberRole:
        return orDash(r.voucherNumber);
    case TypeChipRole:
        return _shortType(r.voucherType);
    case NarrationRole:
        return orDash(r.narration);
    case DebitRole:
        return amountCell(r.debit);
    case DebitMutedRole:
        return std::fabs(r.debit) <= 0.01;
    case CreditRole:
        return amountCell(r.credit);
    case CreditMutedRole:
        return std::fabs(r.credit) <= 0.01;
    case RunningRole:
        return _formatDenseSignedAmountForWidth(r.balance);
    case MobileTitleRole:
        // A balance row keeps its narration even when empty; a voucher without one is titled by
        // its number.
        return balance || !r.narration.isEmpty() ? r.narration : r.voucherNumber;
    case MobileSubtitleRole:
        if (balance)
            return _formatTallyDate(r.date);
        return r.voucherType + QStringLiteral(" · ") + r.voucherNumber + QStringLiteral(" · ") +
               _formatTallyDate(r.date, true);
    case MobileFigureRole:
        if (balance)
            return _formatMoney(r.balance);
        // The phone has one figure per voucher: debit 0 and credit 500 shows 500. If both are
        // above the limit, the debit is shown.
        return _formatMoney(std::fabs(r.debit) > 0.01 ? r.debit : r.credit);
    case MobileFigureSubRole:
        return balance ? _drCr(r.balance) : QStringLiteral("bal ") + _formatSignedNumber(r.balance);
    default:
        return {};
    }
}

QHash<int, QByteArray> DrilldownLedgerRowsModel::roleNames() const
{
    // Delegates bind to these names, so renaming one here means renaming it in QML too.
    return {{KindRole, "kind"},
            {BalanceRowRole, "balanceRow"},
            {VoucherGuidRole, "voucherGuid"},
            {DateRole, "date"},
            {VoucherNumberRole, "voucherNumber"},
            {TypeChipRole, "typeChip"},
            {NarrationRole, "narration"},
            {DebitRole, "debit"},
            {DebitMutedRole, "debitMuted"},
            {CreditRole, "credit"},
            {CreditMutedRole, "creditMuted"},
            {RunningRole, "running"},
            {MobileTitleRole, "mobileTitle"},
            {MobileSubtitleRole, "mobileSubtitle"},
            {MobileFigureRole, "mobileFigure"},
            {MobileFigureSubRole, "mobileFigureSub"}};
}

} // namespace zuvo
