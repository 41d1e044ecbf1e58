#pragma once
// The statement's list: its months while none is selected, else that month's vouchers. Rows are
// texts worked out when the view asks for them, so a long statement builds only what it shows.

#include "screens/analysis/ledger_statement.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>

namespace zuvo {

class LedgerStatementListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the ledger statement screen")

public:
    enum Role
    {
        KeyRole = Qt::UserRole + 1,
        LabelRole, // month name, or the voucher's date
        CountRole, // a month's rows
        ParticularsRole,
        BadgeRole, // "+2" when the particulars stand for three ledgers
        VoucherTypeRole,
        VoucherNumberRole,
        DebitRole, // "-" when nothing was debited
        CreditRole,
        BalanceRole,
        BalanceIsDebitRole,
        VoucherGuidRole,
    };

    explicit LedgerStatementListModel(QObject *parent = nullptr);

    // Months of `statement` when `month` is empty, else its vouchers; the statement outlives the model's use.
    void show(const LedgerStatement *statement, const QString &month);
    bool showsMonths() const { return m_month.isEmpty(); }
    int rowIndex(int row) const { return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : -1; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString amountText(double amount);
    static QString particulars(const Json &row, QString *badge);

private:
    const LedgerStatement *m_statement = nullptr;
    QString m_month;
    std::vector<int> m_rows;
};

} // namespace zuvo
