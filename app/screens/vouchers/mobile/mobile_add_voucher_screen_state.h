#pragma once
// The phone's one-page voucher form: the selected company's masters, the chosen voucher type and
// its mode, the header with the party's bill reference, the ledger lines with their bills or the
// invoice's items, charges, taxes, dispatch and party details, the sentence fill and the queueing
// into the company's cloud queue. Every figure and check comes from the voucher entry engine
// under the phone form's policy; this class keeps the draft and says what the page shows.

#include "models/account/account_membership.h"
#include "models/voucher_queue/pending_voucher.h"
#include "screens/vouchers/mobile/mobile_form_core.h"
#include "screens/vouchers/mobile/mobile_form_details_state.h"
#include "screens/vouchers/mobile/mobile_form_entries_state.h"
#include "screens/vouchers/mobile/mobile_form_header_state.h"
#include "screens/vouchers/mobile/mobile_form_invoice_state.h"
#include "screens/vouchers/mobile/mobile_form_prompt_state.h"
#include "screens/vouchers/mobile/mobile_ledger_sheet_state.h"
#include "screens/vouchers/mobile/mobile_stock_sheet_state.h"
#include "services/voucher_entry/voucher_masters_loader.h"
#include "services/voucher_entry/voucher_totals.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MobileAddVoucherScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
    Q_PROPERTY(bool inventoryMode READ inventoryMode NOTIFY changed)
    Q_PROPERTY(bool salesType READ salesType NOTIFY changed)
    Q_PROPERTY(QVariantMap ledgerFields READ ledgerFields NOTIFY changed)
    Q_PROPERTY(QVariantMap sectionsOpen READ sectionsOpen NOTIFY changed)
    Q_PROPERTY(QStringList footerLabels READ footerLabels NOTIFY changed)
    Q_PROPERTY(QStringList footerValues READ footerValues NOTIFY changed)
    Q_PROPERTY(bool diffShown READ diffShown NOTIFY changed)
    Q_PROPERTY(bool canQueue READ canQueue NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString remoteId READ remoteId CONSTANT)
    // Something typed or picked that leaving would throw away: the page asks first.
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY changed)
    Q_PROPERTY(zuvo::MobileFormHeaderState *header READ header CONSTANT)
    Q_PROPERTY(zuvo::MobileFormEntriesState *entries READ entries CONSTANT)
    Q_PROPERTY(zuvo::MobileFormInvoiceState *invoice READ invoice CONSTANT)
    Q_PROPERTY(zuvo::MobileFormDetailsState *details READ details CONSTANT)
    Q_PROPERTY(zuvo::MobileFormPromptState *prompt READ prompt CONSTANT)
    Q_PROPERTY(zuvo::MobileLedgerSheetState *ledgerSheet READ ledgerSheet CONSTANT)
    Q_PROPERTY(zuvo::MobileStockSheetState *stockSheet READ stockSheet CONSTANT)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<QString>>()> getUser;
        voucher_entry::VoucherMastersLoader::Ports masters;
        // The selected workspace membership, loaded from the cache when none is.
        std::function<QCoro::Task<std::optional<AccountMembership>>()> membership;
        std::function<QCoro::Task<QString>(PendingVoucher)> enqueue;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit MobileAddVoucherScreenState(QObject *parent = nullptr);
    ~MobileAddVoucherScreenState() override;

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString loadError() const { return m_loadError; }
    QString title() const;
    QString companyName() const { return m_core.draft.companyName.value_or(QStringLiteral("—")); }
    bool inventoryMode() const { return totals().isInventoryMode(); }
    bool salesType() const { return totals().isSalesType(); }
    // Each ledger field's shown name ("" for none) and bill-wise flag, by slot.
    QVariantMap ledgerFields() const;
    QVariantMap sectionsOpen() const;
    QStringList footerLabels() const;
    QStringList footerValues() const;
    bool diffShown() const;
    bool canQueue() const;
    bool submitting() const { return m_submitting; }
    QString remoteId() const { return m_core.draft.remoteId; }
    bool hasContent() const { return voucher_entry::hasContent(m_core.draft); }

    MobileFormHeaderState *header() { return &m_header; }
    MobileFormEntriesState *entries() { return &m_entries; }
    MobileFormInvoiceState *invoice() { return &m_invoice; }
    MobileFormDetailsState *details() { return &m_details; }
    MobileFormPromptState *prompt() { return &m_prompt; }
    MobileLedgerSheetState *ledgerSheet() { return &m_ledgerSheet; }
    MobileStockSheetState *stockSheet() { return &m_stockSheet; }

    Q_INVOKABLE void toggleSection(const QString &name);
    // Opens the ledger sheet for a field: "party", "sales", "cgst", "sgst", "igst", "roundOff",
    // "line:<n>" or "charge:<n>".
    Q_INVOKABLE void openLedgerSheet(const QString &slot);
    Q_INVOKABLE void pickLedger(int row);
    Q_INVOKABLE void submit();

    // What the engine and the tests read.
    const voucher_entry::FormDraft &draft() const { return m_core.draft; }
    const voucher_entry::VoucherMasterSet &masters() const { return m_core.masters; }
    std::optional<QString> validate() const;
    // The voucher as the queue takes it, in the mode in force.
    VoucherQueuePayload queuePayload() const;

signals:
    void changed();
    // The voucher is queued: the page gives way to the pending list.
    void queued();

private:
    voucher_entry::VoucherTotals totals() const { return m_core.totals(); }
    void loadMasters();
    void mastersLoaded(std::optional<QString> userJson, voucher_entry::MastersLoadResult result);
    void applyPartyLedger(const voucher_entry::LedgerRow &row);
    void submitChecked(std::optional<AccountMembership> membership);
    void submitDone();
    void submitFailed(const QString &message);
    void showBillWiseNotice(const QString &ledger);

    Ports m_ports;
    MobileFormCore m_core;
    std::optional<QString> m_userId;
    QString m_companyGuid;
    bool m_loading = true;
    QString m_loadError;
    bool m_submitting = false;
    MobileLedgerSheetState m_ledgerSheet;
    MobileStockSheetState m_stockSheet;
    MobileFormHeaderState m_header{m_core};
    MobileFormEntriesState m_entries{m_core};
    MobileFormInvoiceState m_invoice{m_core, m_stockSheet};
    MobileFormDetailsState m_details{m_core, m_invoice};
    MobileFormPromptState m_prompt{m_core, m_entries, m_invoice};
};

} // namespace zuvo
