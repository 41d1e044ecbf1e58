#pragma once
// The voucher type panel's rows: the company's voucher types by primary type and then by name
// (plain code-unit order), each with its subtitle and whether it is the chosen one.

#include "services/voucher_entry/voucher_master_rows.h"

#include <QAbstractListModel>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherTypeRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form's state holds the panel")

public:
    enum Role
    {
        NameRole = Qt::UserRole + 1,
        SubtitleRole,
        SelectedRole,
    };

    explicit VoucherTypeRowsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<voucher_entry::VoucherTypeRow> &rows);
    void setSelected(const std::optional<voucher_entry::VoucherTypeRow> &selected);
    const voucher_entry::VoucherTypeRow *at(int row) const;

    static QString subtitle(const voucher_entry::VoucherTypeRow &row);
    // By GUID when the chosen type has one, else by name and primary type.
    static bool matches(const voucher_entry::VoucherTypeRow &selected,
                        const voucher_entry::VoucherTypeRow &row);

private:
    QList<voucher_entry::VoucherTypeRow> m_rows;
    std::optional<voucher_entry::VoucherTypeRow> m_selected;
};

} // namespace zuvo
