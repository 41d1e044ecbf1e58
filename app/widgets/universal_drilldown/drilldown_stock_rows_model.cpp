/*
 * Serves stock movement rows through a list of positions: m_rows keeps every row as given, and
 * m_shown says which of them are visible and in what order. refilter rebuilds m_shown, and
 * rowCount, data and heading all read it. setMonthly and openMonth change the filter inside a
 * model reset and then emit filterChanged, so the views and the bound properties move together.
 * Only a model made for the phone leaves rows out.
 */
#include "widgets/universal_drilldown/drilldown_stock_rows_model.h"

#include "widgets/universal_drilldown/universal_drilldown_format.h"

#include <cmath>

namespace zuvo {

using namespace drilldown;

namespace {

// Finer than the 0.01 limit used for amounts, so a quantity of 0.005 still shows. Rates are tested
// with it as well.
bool shownQty(double q)
{
    return std::fabs(q) > 0.0001;
}

} // namespace

DrilldownStockRowsModel::DrilldownStockRowsModel(QList<UniversalStockMovementRow> rows, QString unit,
                                                 bool phone, QObject *parent)
    : QAbstractListModel(parent), m_rows(std::move(rows)), m_unit(std::move(unit)), m_phone(phone)
{
    // m_shown starts empty, so without this call the model would report no rows. No reset is
    // needed, as no view can be attached yet.
    refilter();
}

// Sends no model signals of its own: once a view may be attached, call it between beginResetModel
// and endResetModel. The stored positions stay valid because m_rows never changes after
// construction.
void DrilldownStockRowsModel::refilter()
{
    m_shown.clear();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const UniversalStockMovementRow &r = m_rows[i];
        // The month key is matched as the start of the date text: the key "202504" would keep
        // "20250412" and drop "20250501". An empty key keeps all voucher lines. The desktop model
        // skips the whole test.
        if (m_phone && (r.kind != UniversalBalanceRowKind::none ||
                        (!m_month.isEmpty() && !r.date.trimmed().startsWith(m_month))))
            continue;
        m_shown << i;
    }
}

int DrilldownStockRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant DrilldownStockRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // A view row is a place in m_shown, not in m_rows. If m_shown holds 1, 2 and 4, view row 2 is
    // m_rows[4]; using the row directly would show the wrong movement as soon as anything is
    // filtered out.
    const UniversalStockMovementRow &r = m_rows[m_shown[index.row()]];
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
    case BatchRole:
        // Here a dash in the data means no batch and becomes an empty text, the reverse of the
        // roles that go through orDash.
        return r.batchLabel == QStringLiteral("—") ? QString() : r.batchLabel;
    case TypeChipRole:
        return _shortType(r.voucherType);
    case GodownRole:
        return orDash(r.godownLabel);
    case InwardQtyRole:
        return shownQty(r.inwardQty) ? _formatQty(m_unit, r.inwardQty) : QStringLiteral("—");
    case InwardMutedRole:
        return !shownQty(r.inwardQty);
    case OutwardQtyRole:
        return shownQty(r.outwardQty) ? _formatQty(m_unit, r.outwardQty) : QStringLiteral("—");
    case OutwardMutedRole:
        return !shownQty(r.outwardQty);
    case RateRole:
        return shownQty(r.rate) ? _formatDenseAmountForWidth(r.rate, 112, true) : QStringLiteral("—");
    case RateMutedRole:
        return !shownQty(r.rate);
    case AmountRole:
        return std::fabs(r.value) > 0.01 ? _formatDenseAmountForWidth(r.value, 140) : QStringLiteral("—");
    case AmountMutedRole:
        return std::fabs(r.value) <= 0.01;
    case RunningQtyRole:
        return _formatQty(m_unit, r.runningQty);
    case RunningValueRole:
        return _formatDenseAmountForWidth(r.runningValue, 145);
    case VoucherTypeRole:
        return r.voucherType;
    case MobileDateRole:
        return _formatTallyDate(r.date, true);
    case MobileNumberRole:
        return orDash(r.voucherNumber);
    case MobileWhereRole: {
        QStringList parts;
        // Only the parts present are joined, so a missing godown or batch leaves no stray
        // separator; with neither, the text is empty.
        if (!r.godownLabel.isEmpty())
            parts << r.godownLabel;
        if (!r.batchLabel.isEmpty() && r.batchLabel != QStringLiteral("—"))
            parts << r.batchLabel;
        return parts.join(QStringLiteral(" · "));
    }
    case MoveQtyRole: {
        if (balance)
            return QStringLiteral("—");
        // Sizes on screen: an inward line carries "+", an outward line its bare quantity.
        const double q = r.inward ? r.inwardQty : -r.outwardQty;
        // The plus depends on the signed quantity, so an inward line of zero carries none.
        return (q > 0 ? QStringLiteral("+") : QString()) + _formatQty(m_unit, q);
    }
    case MoveValueRole:
        return balance ? QStringLiteral("—") : _formatCompactMoney(r.value);
    case BalanceQtyRole:
        return _formatQty(m_unit, r.runningQty);
    case BalanceValueRole:
        return _formatCompactMoney(r.runningValue);
    default:
        return {};
    }
}

QHash<int, QByteArray> DrilldownStockRowsModel::roleNames() const
{
    return {{KindRole, "kind"},
            {BalanceRowRole, "balanceRow"},
            {VoucherGuidRole, "voucherGuid"},
            {DateRole, "date"},
            {VoucherNumberRole, "voucherNumber"},
            {BatchRole, "batch"},
            {TypeChipRole, "typeChip"},
            {GodownRole, "godown"},
            {InwardQtyRole, "inwardQty"},
            {InwardMutedRole, "inwardMuted"},
            {OutwardQtyRole, "outwardQty"},
            {OutwardMutedRole, "outwardMuted"},
            {RateRole, "rate"},
            {RateMutedRole, "rateMuted"},
            {AmountRole, "amount"},
            {AmountMutedRole, "amountMuted"},
            {RunningQtyRole, "runningQty"},
            {RunningValueRole, "runningValue"},
            {VoucherTypeRole, "voucherType"},
            {MobileDateRole, "mobileDate"},
            {MobileNumberRole, "mobileNumber"},
            {MobileWhereRole, "mobileWhere"},
            {MoveQtyRole, "moveQty"},
            {MoveValueRole, "moveValue"},
            {BalanceQtyRole, "balanceQty"},
            {BalanceValueRole, "balanceValue"}};
}

QString DrilldownStockRowsModel::heading() const
{
    // Counts the visible rows: on the phone, an opening row, five vouchers and a closing row read
    // as "5 movements".
    const QString count = QString::number(m_shown.size());
    if (m_month.isEmpty())
        return count + QStringLiteral(" movements");
    return count + QStringLiteral(" in ") + _shortMonthLabel(m_month);
}

void DrilldownStockRowsModel::setMonthly(bool monthly)
{
    const QString month = monthly ? QString() : m_month;
    // Asking for the state already in force does nothing, which spares the view a reset and the
    // loss of its scroll position.
    if (monthly == m_monthly && month == m_month)
        return;
    beginResetModel();
    // Both fields must be set before refilter, which reads the month, and all of it must happen
    // inside the reset, because the row count changes.
    m_monthly = monthly;
    m_month = month;
    refilter();
    endResetModel();
    // Sent after the reset has ended, so a heading read in response already has the new count.
    emit filterChanged();
}

// Always resets, even for the month already open. It also leaves the monthly cards, since a month
// is a choice within the voucher list. An empty key shows the vouchers of all months.
void DrilldownStockRowsModel::openMonth(const QString &monthKey)
{
    beginResetModel();
    m_monthly = false;
    m_month = monthKey;
    refilter();
    endResetModel();
    emit filterChanged();
}

} // namespace zuvo
