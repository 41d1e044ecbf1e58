#pragma once
// A statement's rows as the desktop table and the phone list draw them. Texts are made when a row
// is asked for, and a list view asks only for the rows it shows, so the dense cells measure text
// for the rows on screen, not for the whole statement.

#include "widgets/universal_drilldown/universal_drilldown_models.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>

namespace zuvo {

class DrilldownLedgerRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the drill-down dialog")

public:
    enum Role
    {
        KindRole = Qt::UserRole + 1,
        BalanceRowRole,
        VoucherGuidRole,
        DateRole,
        VoucherNumberRole,
        TypeChipRole,
        NarrationRole,
        DebitRole,
        DebitMutedRole,
        CreditRole,
        CreditMutedRole,
        RunningRole,
        MobileTitleRole,
        MobileSubtitleRole,
        MobileFigureRole,
        MobileFigureSubRole,
    };

    explicit DrilldownLedgerRowsModel(QList<UniversalLedgerRow> rows, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<UniversalLedgerRow> m_rows;
};

} // namespace zuvo
