#pragma once
// The desktop one-page voucher form: the company's masters, the chosen voucher type and mode, the
// ledger lines with their bills, the invoice's party and account ledgers with the bill reference,
// its item table, direct amount, GST route, charges, dispatch and e-way details, the sentence fill
// with its review, the footer's totals and the post into Tally. Every figure, ledger rule, check and the post
// itself come from the voucher entry engine. This class keeps the draft and the masters and wires the
// parts: the type panel, the lines, the bill dialog, the ledger sheet, the post, the details, the GST
// route and the charges keep their own state and rules and reach the form only through what it hands
// them; the invoice, item table and prompt parts still read it as friends.

#include "screens/vouchers/add_voucher_invoice_parts.h"
#include "screens/vouchers/add_voucher_parts.h"
#include "screens/vouchers/voucher_bill_rows_model.h"
#include "screens/vouchers/voucher_charge_lines_model.h"
#include "screens/vouchers/voucher_entry_lines_model.h"
#include "screens/vouchers/voucher_item_lines_model.h"
#include "screens/vouchers/voucher_ledger_matches_model.h"
#include "screens/vouchers/voucher_prompt_review.h"
#include "screens/vouchers/voucher_stock_matches_model.h"
#include "screens/vouchers/voucher_type_rows_model.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_masters_loader.h"
#include "services/voucher_entry/voucher_poster.h"
#include "services/voucher_entry/voucher_totals.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class AddVoucherScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QDate date READ date NOTIFY changed)
    Q_PROPERTY(QString voucherNo READ voucherNo WRITE setVoucherNo NOTIFY changed)
    Q_PROPERTY(QString narration READ narration WRITE setNarration NOTIFY changed)
    Q_PROPERTY(QString reference READ reference WRITE setReference NOTIFY changed)
    Q_PROPERTY(QString remoteId READ remoteId NOTIFY changed)
    Q_PROPERTY(bool inventoryMode READ inventoryMode NOTIFY changed)
    Q_PROPERTY(bool salesType READ salesType NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)

    // The form's parts, each bound by its own area of the screen.
    Q_PROPERTY(zuvo::VoucherTypePanelState *types READ types CONSTANT)
    Q_PROPERTY(zuvo::VoucherLinesState *lines READ lines CONSTANT)
    Q_PROPERTY(zuvo::VoucherBillDialogState *billDialog READ billDialog CONSTANT)
    Q_PROPERTY(zuvo::VoucherLedgerSheetState *ledgerSheet READ ledgerSheet CONSTANT)
    Q_PROPERTY(zuvo::VoucherInvoiceState *invoice READ invoice CONSTANT)
    Q_PROPERTY(zuvo::VoucherPostResultState *result READ result CONSTANT)
    Q_PROPERTY(zuvo::VoucherItemTableState *items READ items CONSTANT)
    Q_PROPERTY(zuvo::VoucherDetailsState *details READ details CONSTANT)
    Q_PROPERTY(zuvo::VoucherGstRouteState *gst READ gst CONSTANT)
    Q_PROPERTY(zuvo::VoucherChargesState *charges READ charges CONSTANT)
    Q_PROPERTY(zuvo::VoucherPromptCardState *prompt READ prompt CONSTANT)

public:
    struct Ports
    {
        voucher_entry::VoucherMastersLoader::Ports masters;
        // The post of one draft; the real one is a VoucherPoster into the configured Tally.
        std::function<QCoro::Task<voucher_entry::PostOutcome>(
            voucher_entry::FormDraft, voucher_entry::VoucherMasterSet, voucher_entry::VoucherEntryPolicy)>
            post;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit AddVoucherScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    bool hasError() const { return !m_loading && !m_error.isEmpty(); }
    QString companyName() const;
    QString dateText() const;
    QDate date() const { return m_draft.date.date(); }
    QString voucherNo() const { return m_draft.voucherNo; }
    void setVoucherNo(const QString &text);
    QString narration() const { return m_draft.narration; }
    void setNarration(const QString &text);
    QString reference() const { return m_draft.reference; }
    void setReference(const QString &text);
    QString remoteId() const { return m_draft.remoteId; }
    bool inventoryMode() const;
    bool salesType() const;
    QString title() const;

    const voucher_entry::FormDraft &draft() const { return m_draft; }
    bool isIntraState() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void setDate(const QDate &date);

    VoucherTypePanelState *types() { return &m_types; }
    VoucherLinesState *lines() { return &m_lines; }
    VoucherBillDialogState *billDialog() { return &m_billDialog; }
    VoucherLedgerSheetState *ledgerSheet() { return &m_ledgerSheet; }
    VoucherInvoiceState *invoice() { return &m_invoice; }
    VoucherPostResultState *result() { return &m_result; }
    VoucherItemTableState *items() { return &m_items; }
    VoucherDetailsState *details() { return &m_details; }
    VoucherGstRouteState *gst() { return &m_gst; }
    VoucherChargesState *charges() { return &m_charges; }
    VoucherPromptCardState *prompt() { return &m_prompt; }

signals:
    void changed();
    void posted();

private:
    friend class VoucherInvoiceState;
    friend class VoucherItemTableState;
    friend class VoucherPromptCardState;

    static constexpr int kSuggestionLimit = VoucherLinesState::kSuggestionLimit;
    static constexpr int kStockSuggestionLimit = VoucherItemTableState::kStockSuggestionLimit;

    // The invoice's ledger entry area and the invoice footer.
    QStringList invoiceTotals() const;
    QString partyLedgerName() const;
    bool partyBillWise() const;
    QString accountLedgerName() const;
    bool accountBillWise() const;
    QString accountLedgerLabel() const;
    QString billRefType() const { return m_draft.billType; }
    void setBillRefType(const QString &type);
    QString billRefName() const { return m_draft.billName; }
    void setBillRefName(const QString &text);
    bool billRefNameEdited() const { return m_draft.billNameEdited; }
    QString placeOfSupply() const { return m_draft.placeOfSupply.value_or(QString()); }
    void setPlaceOfSupply(const QString &state);
    QStringList placeOfSupplyOptions() const;
    static const QStringList &placesOfSupply();
    void resetBillRefName();

    // The item table and the direct amount.
    VoucherItemLinesModel *itemLines() { return &m_itemRows; }
    VoucherStockMatchesModel *stockSuggestions() { return &m_stockSuggestions; }
    QStringList godownNames() const;
    bool canRemoveItemLine() const { return m_draft.itemLines.size() >= 2; }
    bool canDuplicateItemLine() const { return !m_draft.itemLines.isEmpty(); }
    QString quantityFieldText(const QString &typed) const;
    void addItemLine();
    void duplicateLastItemLine();
    void removeLastItemLine();
    void removeItemLine(int row);
    void setItemQuantity(int row, const QString &text);
    void setItemRate(int row, const QString &text);
    void typeItemName(int row, const QString &text);
    void suggestStockItems(const QString &text);
    void chooseStockItem(int row, int suggestion);
    void setItemGodown(int row, int godown);
    QString directAmountText() const { return m_draft.directAmountText; }
    QStringList directGstChoices() const;
    int directGstIndex() const;
    bool directPreviewShown() const { return m_draft.directAmount() > 0; }
    QString directAmountPreview() const;
    bool directGstShown() const;
    QString directGstLabel() const;
    QString directGstAmount() const;
    QString directLineTotal() const;
    void setDirectAmount(const QString &text);
    void setDirectGstChoice(int index);

    // The prompt card.
    QString promptText() const { return m_draft.prompt; }
    void setPrompt(const QString &text);
    QString promptStatus() const { return m_promptStatus; }
    VoucherPromptReview *review() const { return m_review; }
    void clearPrompt();
    void runPromptFill();
    void confirmReplace(bool replace);
    void finishReview(bool apply);
    void fillWorkingEwaySample();

    voucher_entry::VoucherTotals totals() const;
    voucher_entry::VoucherLedgerRules rules() const;
    // What each part that keeps its own state reaches of the form, wired here.
    VoucherTypePanelState::Form typesForm();
    VoucherLinesState::Form linesForm();
    VoucherBillDialogState::Form billForm();
    VoucherLedgerSheetState::Form sheetForm();
    VoucherPostResultState::Form postForm();
    VoucherDetailsState::Form detailsForm();
    VoucherGstRouteState::Form gstForm();
    VoucherChargesState::Form chargesForm();
    void chooseVoucherType(const voucher_entry::VoucherTypeRow &type);
    void loadMasters();
    void mastersLoaded(voucher_entry::MastersLoadResult result);
    // The form cleared after a post Tally took.
    void clearPosted();
    void applyPartyLedger(const voucher_entry::LedgerRow &row);
    void showBillWiseNotice(const QString &ledger);
    void refreshBillRefName();
    // The draft's lines were replaced wholesale.
    void resetLineModels();
    void openReview();
    void closeReview();
    voucher_entry::ItemLine *itemAt(int row);

    Ports m_ports;
    voucher_entry::VoucherEntryPolicy m_policy;
    voucher_entry::FormDraft m_draft;
    voucher_entry::VoucherMasterSet m_masters;
    bool m_loading = true;
    QString m_error;
    QString m_promptStatus;
    std::optional<VoucherPromptDraft> m_parsed; // between the parse and the review
    VoucherPromptReview *m_review = nullptr;
    VoucherItemLinesModel m_itemRows;
    VoucherStockMatchesModel m_stockSuggestions;
    VoucherTypePanelState m_types{typesForm()};
    VoucherLinesState m_lines{linesForm(), &m_draft.entries, &m_masters.ledgers};
    VoucherBillDialogState m_billDialog{billForm(), &m_draft.entries};
    VoucherLedgerSheetState m_ledgerSheet{sheetForm()};
    VoucherInvoiceState m_invoice{*this};
    VoucherPostResultState m_result{postForm(), m_ports.post};
    VoucherItemTableState m_items{*this};
    VoucherDetailsState m_details{detailsForm()};
    VoucherGstRouteState m_gst{gstForm()};
    VoucherChargesState m_charges{chargesForm(), &m_draft.chargeLines};
    VoucherPromptCardState m_prompt{*this};
};

} // namespace zuvo
