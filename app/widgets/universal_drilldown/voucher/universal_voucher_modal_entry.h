#pragma once
// The one road from a voucher reference to the voucher modal: load the voucher, say when the synced
// books do not hold it, otherwise open the modal. VoucherModalState is the modal's page state.

#include "models/voucher_detail_models.h"
#include "services/exporters/pdf/voucher_ledger_pdf_service.h"
#include "widgets/universal_drilldown/universal_drilldown_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <qqmlintegration.h>

namespace zuvo {

// Builds the voucher's PDF: the detail, the company GUID and label. None, or an error, is a failure.
using VoucherPdfBuilder =
    std::function<QCoro::Task<std::optional<VlPdfDoc>>(VoucherDetail, QString, QString)>;

class VoucherModalState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by showVoucherModal")
    Q_PROPERTY(QVariantMap detail READ detailMap CONSTANT)
    // "PDF", "Excel", "WhatsApp" and "Email", each a label and an icon.
    Q_PROPERTY(QVariantList actions READ actions CONSTANT)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    VoucherModalState(VoucherDetail detail, QString companyGuid, QString companyLabel,
                      QObject *parent = nullptr);

    const VoucherDetail &detail() const { return m_detail; }
    QVariantMap detailMap() const;
    bool shown() const { return m_shown; }

    QVariantList actions() const;

    // An action by its label: "PDF", "WhatsApp" and "Email" share the voucher's PDF; any other
    // says it is not wired yet.
    Q_INVOKABLE void onAction(const QString &label);
    // The voucher as a printable document, to the share sheet.
    Q_INVOKABLE void sharePdf();
    void setPdfBuilder(VoucherPdfBuilder builder) { m_builder = std::move(builder); }
    Q_INVOKABLE void close();

signals:
    void shownChanged();
    void closed();

private:
    VoucherDetail m_detail;
    QString m_companyGuid;
    QString m_companyLabel;
    bool m_shown = true;
    VoucherPdfBuilder m_builder;
};

// Completes when the modal closes, or at once when none opens. `context` is the caller's place on
// screen: when it is gone by the time the voucher arrives, nothing is shown.
QCoro::Task<> showUniversalVoucherDrilldown(QPointer<QObject> context, UniversalVoucherRequest request);
QCoro::Task<> showVoucherModal(VoucherDetail detail, QString companyGuid, QString companyLabel);

} // namespace zuvo
