#pragma once
// The one road from a voucher reference to the voucher modal: load the voucher, say when the synced
// books do not hold it, otherwise open the modal. VoucherModalState is the modal's page state.

#include "models/voucher_detail_models.h"
#include "widgets/universal_drilldown/universal_drilldown_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherModalState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by showVoucherModal")
    Q_PROPERTY(QVariantMap detail READ detailMap CONSTANT)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    VoucherModalState(VoucherDetail detail, QString companyGuid, QString companyLabel,
                      QObject *parent = nullptr);

    const VoucherDetail &detail() const { return m_detail; }
    QVariantMap detailMap() const;
    bool shown() const { return m_shown; }

    // The "PDF" action: the voucher as a printable document, to the share sheet.
    Q_INVOKABLE void sharePdf();
    Q_INVOKABLE void close();

signals:
    void shownChanged();
    void closed();

private:
    VoucherDetail m_detail;
    QString m_companyGuid;
    QString m_companyLabel;
    bool m_shown = true;
};

// Completes when the modal closes, or at once when none opens. `context` is the caller's place on
// screen: when it is gone by the time the voucher arrives, nothing is shown.
QCoro::Task<> showUniversalVoucherDrilldown(QPointer<QObject> context, UniversalVoucherRequest request);
QCoro::Task<> showVoucherModal(VoucherDetail detail, QString companyGuid, QString companyLabel);

} // namespace zuvo
