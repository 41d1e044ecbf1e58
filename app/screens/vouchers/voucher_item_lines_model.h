#pragma once
// The invoice's item table: one row per stock line of the draft, which the form's state owns and
// changes; the state tells the model which rows it touched. The GST percentage of a row follows
// the supply (within the state or between states), which the state answers.

#include "services/voucher_entry/voucher_draft.h"

#include <QAbstractListModel>
#include <functional>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherItemLinesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form's state holds the item lines")

public:
    enum Role
    {
        StockItemNameRole = Qt::UserRole + 1,
        HasStockItemRole,
        GodownIndexRole, // in the company's godowns, -1 for none
        QuantityTextRole,
        RateTextRole,
        GstTextRole,    // "18.0%"
        AmountTextRole, // "250.00"
        ReadyRole,
        StatusTextRole, // "Ready" or "Pending"
        HsnRole,
        UnitRole,
        RemovableRole,
    };

    using LineRate = std::function<double(const voucher_entry::ItemLine &)>;
    // The lists belong to the state and outlive the model.
    VoucherItemLinesModel(QList<voucher_entry::ItemLine> *lines,
                          const QList<voucher_entry::GodownRow> *godowns, LineRate rate,
                          QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(voucher_entry::ItemLine line);
    void remove(int row);
    void touched(int row);
    // Every row's figures (the route changed) or the whole list (replaced).
    void touchedAll();
    void reset();

private:
    QList<voucher_entry::ItemLine> *m_lines;
    const QList<voucher_entry::GodownRow> *m_godowns;
    LineRate m_rate;
};

} // namespace zuvo
