/*
 * Presents a statement as a flat list with two modes, months or one month's vouchers, chosen by
 * whether the month key is empty. show() sets the mode and, for vouchers, stores which statement
 * rows belong to the month; rowCount() and data() then read through the borrowed statement
 * pointer. Because those indexes are taken once, show() has to be called again whenever the
 * statement's contents change.
 */
#include "screens/analysis/ledger_statement_list_model.h"

#include "screens/analysis/stock_screen_texts.h"
#include "utils/period_label.h"

#include <cmath>

namespace zuvo {

LedgerStatementListModel::LedgerStatementListModel(QObject *parent) : QAbstractListModel(parent) {}

void LedgerStatementListModel::show(const LedgerStatement *statement, const QString &month)
{
    // Statement, month and indexes change together inside the reset, so a view does not see a
    // count from one mode with rows of the other.
    beginResetModel();
    m_statement = statement;
    m_month = month;
    // Left empty in month mode, where rowIndex() therefore gives -1.
    m_rows = statement && !month.isEmpty() ? statement->visible(month) : std::vector<int>();
    endResetModel();
}

int LedgerStatementListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a view is asking for children, and a flat list has none.
    if (parent.isValid() || !m_statement)
        return 0;
    return m_month.isEmpty() ? int(m_statement->months().size()) : int(m_rows.size());
}

QString LedgerStatementListModel::amountText(double amount)
{
    // Zero and negative amounts both show as a dash.
    return amount > 0 ? stock_texts::_fmt(amount) : QStringLiteral("-");
}

QString LedgerStatementListModel::particulars(const Json &row, QString *badge)
{
    // Cleared first so that each way out leaves a defined badge, also when the narration is used.
    badge->clear();
    const QString p = LedgerStatement::text(row, "particulars").trimmed();
    if (!p.isEmpty()) {
        const auto it = row.find("particulars_count");
        // A missing or non-numeric count means one ledger and no badge; a fraction is cut, so 3.7
        // counts as 3 and gives +2.
        const qint64 count = it != row.end() && it->is_number() ? qint64(std::trunc(it->get<double>())) : 1;
        if (count > 1)
            *badge = QLatin1Char('+') + QString::number(count - 1);
        return p;
    }
    // The narration stands in when the particulars are missing or blank, and a dash when both are.
    const QString n = LedgerStatement::text(row, "narration").trimmed();
    return n.isEmpty() ? QStringLiteral("-") : n;
}

QVariant LedgerStatementListModel::data(const QModelIndex &index, int role) const
{
    // The check holds the row against rowCount(), which is what makes the unchecked indexing below
    // valid in both modes.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        !m_statement)
        return {};
    if (m_month.isEmpty()) {
        const LedgerStatement::Month &m = m_statement->months()[size_t(index.row())];
        switch (role) {
        case KeyRole:
            return m.key;
        case LabelRole:
            return LedgerStatement::_monthName(m.key);
        case CountRole:
            return m.count;
        case DebitRole:
            return amountText(m.debit);
        case CreditRole:
            return amountText(m.credit);
        case BalanceRole:
            return LedgerStatement::_formatBalance(m.closing);
        case BalanceIsDebitRole:
            return m.closing < 0;
        default:
            return {};
        }
    }
    // Two steps: the view's row gives an index into the statement, and that gives the voucher. If
    // the month holds statement rows 3, 4 and 7, view row 2 is statement row 7.
    const Json &row = m_statement->rows()[size_t(m_rows[size_t(index.row())])];
    switch (role) {
    case KeyRole:
        // Here the key is the row's number in the whole statement, while in month mode it is the
        // yyyymm text.
        return m_rows[size_t(index.row())];
    case LabelRole:
        return formatPeriodLabel(LedgerStatement::text(row, "date"));
    case ParticularsRole: {
        QString badge;
        return particulars(row, &badge);
    }
    case BadgeRole: {
        QString badge;
        particulars(row, &badge);
        return badge;
    }
    case VoucherTypeRole: {
        const QString t = LedgerStatement::text(row, "voucher_type");
        // The dash stands for a missing or null member; a type sent as an empty text stays empty.
        return row.contains("voucher_type") && !row["voucher_type"].is_null() ? t : QStringLiteral("-");
    }
    case VoucherNumberRole:
        return row.contains("voucher_number") && !row["voucher_number"].is_null()
                   ? LedgerStatement::text(row, "voucher_number")
                   : QStringLiteral("-");
    case DebitRole:
        return amountText(LedgerStatement::amount(row, "debit"));
    case CreditRole:
        return amountText(LedgerStatement::amount(row, "credit"));
    case BalanceRole:
        return LedgerStatement::_formatBalance(LedgerStatement::balanceOf(row));
    case BalanceIsDebitRole:
        return LedgerStatement::balanceOf(row) < 0;
    case VoucherGuidRole:
        return LedgerStatement::text(row, "voucher_guid");
    default:
        return {};
    }
}

QHash<int, QByteArray> LedgerStatementListModel::roleNames() const
{
    // Delegates bind to these names, so renaming one breaks the QML that uses it.
    return {{KeyRole, "key"},
            {LabelRole, "label"},
            {CountRole, "count"},
            {ParticularsRole, "particulars"},
            {BadgeRole, "badge"},
            {VoucherTypeRole, "voucherType"},
            {VoucherNumberRole, "voucherNumber"},
            {DebitRole, "debit"},
            {CreditRole, "credit"},
            {BalanceRole, "balance"},
            {BalanceIsDebitRole, "balanceIsDebit"},
            {VoucherGuidRole, "voucherGuid"}};
}

} // namespace zuvo
