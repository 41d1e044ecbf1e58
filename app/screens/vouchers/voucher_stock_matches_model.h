#pragma once
// Stock items offered for a line's item field, in master order, each with its HSN, unit and GST.

#include "services/voucher_entry/voucher_master_rows.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherStockMatchesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form's state holds the matches")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role
    {
        NameRole = Qt::UserRole + 1,
        DetailRole, // "HSN 8471 • Nos • GST 18.0% / IGST 18.0%"
    };

    explicit VoucherStockMatchesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    void setRows(QList<voucher_entry::StockRow> rows);
    const voucher_entry::StockRow *at(int row) const;

signals:
    void countChanged();

private:
    QList<voucher_entry::StockRow> m_rows;
};

} // namespace zuvo
