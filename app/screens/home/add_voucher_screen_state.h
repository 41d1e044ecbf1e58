#pragma once
// The desktop one-page voucher form: the company's masters, the chosen voucher type and mode, the
// ledger lines with their bills, the invoice's party and account ledgers with the bill reference,
// the footer's totals and the post into Tally. Every figure, ledger rule, check and the post itself
// come from the voucher entry engine; this class only keeps the draft and says what the page shows.

#include "screens/home/add_voucher_parts.h"
#include "screens/home/voucher_bill_rows_model.h"
#include "screens/home/voucher_entry_lines_model.h"
#include "screens/home/voucher_ledger_matches_model.h"
#include "screens/home/voucher_type_rows_model.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_masters_loader.h"
#include "services/voucher_entry/voucher_poster.h"
#include "services/voucher_entry/voucher_totals.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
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
    Q_PROPERTY(QString panelWarning READ panelWarning NOTIFY changed)

    // The form's parts, each bound by its own area of the screen.
    Q_PROPERTY(zuvo::VoucherTypePanelState *types READ types CONSTANT)
    Q_PROPERTY(zuvo::VoucherLinesState *lines READ lines CONSTANT)
    Q_PROPERTY(zuvo::VoucherBillDialogState *billDialog READ billDialog CONSTANT)
    Q_PROPERTY(zuvo::VoucherLedgerSheetState *ledgerSheet READ ledgerSheet CONSTANT)
    Q_PROPERTY(zuvo::VoucherInvoiceState *invoice READ invoice CONSTANT)
    Q_PROPERTY(zuvo::VoucherPostResultState *result READ result CONSTANT)

public:
    static constexpr int kSuggestionLimit = 50;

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
    void setPosting(bool posting);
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
    QString panelWarning() const;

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

signals:
    void changed();
    void posted();

private:
    friend class VoucherTypePanelState;
    friend class VoucherLinesState;
    friend class VoucherBillDialogState;
    friend class VoucherLedgerSheetState;
    friend class VoucherInvoiceState;
    friend class VoucherPostResultState;

    QString primaryTypeText() const;
    QString selectedTypeText() const;
    int voucherTypeCount() const { return int(m_masters.voucherTypes.size()); }
    VoucherTypeRowsModel *voucherTypes() { return &m_typeRows; }
    void selectVoucherType(int row);
    QString drTotalText() const;
    QString crTotalText() const;
    QString diffText() const;
    bool balanced() const;
    VoucherEntryLinesModel *entries() { return &m_entryRows; }
    VoucherLedgerMatchesModel *suggestions() { return &m_suggestions; }
    // What an amount field keeps of a typed text.
    QString amountFieldText(const QString &typed) const;
    void addEntry(bool isDebit);
    void removeEntry(int row);
    void setEntryAmount(int row, const QString &text);
    // Typing in a line's ledger field: keeps the choice only while the text is its exact name.
    void typeEntryLedger(int row, const QString &text);
    // Fills `suggestions` for the line and the field's text.
    void suggestLedgers(int row, const QString &text);
    void chooseEntryLedger(int row, int suggestion);
    static QStringList billTypes();
    QString billDialogTitle() const;
    QString billLineText() const;
    QString billRemainingText() const;
    bool billRemainingSettled() const;
    VoucherBillRowsModel *bills() { return &m_billRows; }
    // The bill allocation dialog works on the line's own bills.
    void openBills(int row);
    void addBill();
    void removeBill(int bill);
    void setBillType(int bill, const QString &type);
    void setBillName(int bill, const QString &name);
    void setBillAmount(int bill, const QString &text);
    void billsDone();
    QString sheetTitle() const { return m_sheetTitle; }
    VoucherLedgerMatchesModel *sheetMatches() { return &m_sheetMatches; }
    // The ledger sheet over "party" or "account" ledgers of the invoice.
    void openLedgerSheet(const QString &slot);
    void searchSheet(const QString &text);
    void pickSheetLedger(int match);
    QString invoiceModeText() const;
    QString godownText() const;
    // Label and amount pairs of the invoice footer: "Items", "GST", "Round" (with round-off) and "TOTAL".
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
    void resetBillRefName();
    bool posting() const { return m_posting; }
    bool canPost() const;
    QString postButtonText() const;
    bool hasRejection() const;
    QString rejectionMessage() const;
    QString responseText() const;
    QString requestText() const;
    void post();
    void copyText(const QString &text);

    voucher_entry::VoucherTotals totals() const;
    voucher_entry::VoucherLedgerRules rules() const;
    bool ledgerAllowedInSlot(const voucher_entry::LedgerRow &row) const;
    void loadMasters();
    void mastersLoaded(voucher_entry::MastersLoadResult result);
    void postDone(voucher_entry::PostOutcome outcome);
    void applyPartyLedger(const voucher_entry::LedgerRow &row);
    void refreshBillRefName();
    void changeBills();

    Ports m_ports;
    voucher_entry::VoucherEntryPolicy m_policy;
    voucher_entry::FormDraft m_draft;
    voucher_entry::VoucherMasterSet m_masters;
    std::optional<voucher_writer::TallyWriteResult> m_lastResult;
    bool m_loading = true;
    bool m_posting = false;
    QString m_error;
    QString m_billLineAmount; // the line's amount as the dialog opened
    QString m_sheetSlot;
    QString m_sheetTitle;
    QList<voucher_entry::LedgerRow> m_sheetAllowed;
    VoucherTypeRowsModel m_typeRows;
    VoucherEntryLinesModel m_entryRows;
    VoucherBillRowsModel m_billRows;
    VoucherLedgerMatchesModel m_suggestions;
    VoucherLedgerMatchesModel m_sheetMatches;
    VoucherTypePanelState m_types{*this};
    VoucherLinesState m_lines{*this};
    VoucherBillDialogState m_billDialog{*this};
    VoucherLedgerSheetState m_ledgerSheet{*this};
    VoucherInvoiceState m_invoice{*this};
    VoucherPostResultState m_result{*this};
};

} // namespace zuvo
