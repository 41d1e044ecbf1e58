#pragma once
// A movement's rows as the desktop table and the phone list draw them, texts made when a row is
// asked for. The phone's list holds the voucher lines only and keeps the phone's choice of monthly
// cards or vouchers, and of one month.

#include "widgets/universal_drilldown/universal_drilldown_models.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>

namespace zuvo {

class DrilldownStockRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the drill-down dialog")
    Q_PROPERTY(bool monthly READ monthly NOTIFY filterChanged)
    Q_PROPERTY(QString selectedMonth READ selectedMonth NOTIFY filterChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY filterChanged)

public:
    enum Role
    {
        KindRole = Qt::UserRole + 1,
        BalanceRowRole,
        VoucherGuidRole,
        DateRole,
        VoucherNumberRole,
        BatchRole,
        TypeChipRole,
        GodownRole,
        InwardQtyRole,
        InwardMutedRole,
        OutwardQtyRole,
        OutwardMutedRole,
        RateRole,
        RateMutedRole,
        AmountRole,
        AmountMutedRole,
        RunningQtyRole,
        RunningValueRole,
        VoucherTypeRole,
        MobileDateRole,
        MobileNumberRole,
        MobileWhereRole,
        MoveQtyRole,
        MoveValueRole,
        BalanceQtyRole,
        BalanceValueRole,
    };

    // `phone`: the voucher lines only, filtered by the selected month.
    DrilldownStockRowsModel(QList<UniversalStockMovementRow> rows, QString unit, bool phone,
                            QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool monthly() const { return m_monthly; }
    QString selectedMonth() const { return m_month; }
    QString heading() const;
    // Monthly on clears the month; the vouchers list keeps any month already chosen.
    Q_INVOKABLE void setMonthly(bool monthly);
    Q_INVOKABLE void openMonth(const QString &monthKey);

signals:
    void filterChanged();

private:
    void refilter();

    QList<UniversalStockMovementRow> m_rows;
    QString m_unit;
    bool m_phone = false;
    bool m_monthly = true;
    QString m_month;
    QList<qsizetype> m_shown;
};

} // namespace zuvo
