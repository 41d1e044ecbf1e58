#pragma once
// The invoice's additional ledger lines (freight, discount, TDS): one row per charge line of the
// draft, which the form's state owns and changes. Whether a side adds to the bill depends on the
// voucher (Cr on a sales invoice, Dr otherwise), which the state answers.

#include "services/voucher_entry/voucher_draft.h"

#include <QAbstractListModel>
#include <functional>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherChargeLinesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form's state holds the charge lines")

public:
    enum Role
    {
        IsDebitRole = Qt::UserRole + 1,
        LedgerNameRole,
        AmountTextRole,
        AddsToBillRole,
        IncludeInTaxableRole,
    };

    using AddsToBill = std::function<bool(const voucher_entry::ChargeLine &)>;
    VoucherChargeLinesModel(QList<voucher_entry::ChargeLine> *lines, AddsToBill addsToBill,
                            QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(bool isDebit);
    void remove(int row);
    void touched(int row);
    void reset();

private:
    QList<voucher_entry::ChargeLine> *m_lines;
    AddsToBill m_addsToBill;
};

} // namespace zuvo
