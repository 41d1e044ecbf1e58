/*
 * Declares a list model that owns its stock rows and offers them in two ways: to QML by role, and
 * to C++ as whole rows through at.
 */
#pragma once
// The stock sheet's rows: each item's name and its line "HSN 3402 · kg · 18.0% / 18.0%".

#include "services/voucher_entry/voucher_master_rows.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>

namespace zuvo {

class MobileStockRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The stock sheet holds the rows")

public:
    enum Role
    {
        // Custom roles start above Qt::UserRole to stay clear of Qt's own.
        NameRole = Qt::UserRole + 1,
        DetailRole,
    };

    explicit MobileStockRowsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    void setRows(QList<voucher_entry::StockRow> rows);
    // The pointer leads into the model's list and must not be kept past the next setRows.
    const voucher_entry::StockRow *at(int row) const;

    static QString detailOf(const voucher_entry::StockRow &row);

private:
    QList<voucher_entry::StockRow> m_rows;
};

} // namespace zuvo
