#pragma once
// The drill-down's entry points, from C++ and from QML. Each makes the dialog's state and asks the
// drill-down layer on screen (UniversalDrilldownLayer.qml) to show it; the call completes when the
// dialog or modal closes, or at once when no layer is there to show it.

#include "widgets/universal_drilldown/universal_drilldown_dialog_state.h"
#include "widgets/universal_drilldown/voucher/universal_voucher_modal_entry.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class UniversalDrilldown : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static UniversalDrilldown *instance();
    static UniversalDrilldown *create(QQmlEngine *, QJSEngine *);

    // QML's doors: a map of the request's fields (companyGuid, companyLabel, guid, name, fromDate,
    // toDate, periodLabel, originText; voucherGuid for a voucher).
    Q_INVOKABLE void showLedger(const QVariantMap &request);
    Q_INVOKABLE void showStockItem(const QVariantMap &request);
    Q_INVOKABLE void showVoucher(const QVariantMap &request);

    // The layer on screen registers itself; without one nothing opens.
    Q_INVOKABLE void registerLayer(QObject *layer);
    Q_INVOKABLE void unregisterLayer(QObject *layer);
    bool hasLayer() const;

    // Hands a made state to the layer; false when there is none.
    bool present(UniversalDrilldownDialogState *dialog);
    bool present(VoucherModalState *modal);

signals:
    void dialogRequested(zuvo::UniversalDrilldownDialogState *dialog);
    void voucherModalRequested(zuvo::VoucherModalState *modal);

private:
    UniversalDrilldown() = default;
    QList<QPointer<QObject>> m_layers;
};

QCoro::Task<> showUniversalLedgerDrilldown(UniversalLedgerRequest request);
QCoro::Task<> showUniversalStockItemDrilldown(UniversalStockItemRequest request);
QCoro::Task<> showUniversalDrilldown(UniversalDrilldownEntry entry);

} // namespace zuvo
