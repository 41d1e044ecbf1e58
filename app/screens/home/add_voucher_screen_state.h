/*
 * Declares the object that QML binds the voucher page to. Property reads are computed from the
 * draft, the masters and a few flags, and most of them share the single changed signal, so one
 * emission makes the page re-read them together. The list models are members that look into the
 * same draft, which is why data members come before models in the class. Writes arrive through
 * property setters and invokable methods that take row numbers, and the two slow steps, loading
 * and posting, go through Ports so that they can be swapped.
 */
#pragma once
// The desktop one-page voucher form: the company's masters, the chosen voucher type and mode, the
// ledger lines with their bills, the invoice's party and account ledgers with the bill reference,
// the footer's totals and the post into Tally. Every figure, ledger rule, check and the post itself
// come from the voucher entry engine; this class only keeps the draft and says what the page shows.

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

// The models are members and also have this object as QObject parent. They are destroyed with it,
// so a pointer returned by voucherTypes, entries and the other accessors must not outlive the
// screen state.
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
    Q_PROPERTY(QString primaryTypeText READ primaryTypeText NOTIFY changed)
    Q_PROPERTY(QString selectedTypeText READ selectedTypeText NOTIFY changed)
    Q_PROPERTY(int voucherTypeCount READ voucherTypeCount NOTIFY changed)
    Q_PROPERTY(QString invoiceModeText READ invoiceModeText NOTIFY changed)
    Q_PROPERTY(QString godownText READ godownText NOTIFY changed)
    Q_PROPERTY(QString panelWarning READ panelWarning NOTIFY changed)
    Q_PROPERTY(QString drTotalText READ drTotalText NOTIFY changed)
    Q_PROPERTY(QString crTotalText READ crTotalText NOTIFY changed)
    Q_PROPERTY(QString diffText READ diffText NOTIFY changed)
    Q_PROPERTY(bool balanced READ balanced NOTIFY changed)
    Q_PROPERTY(QStringList invoiceTotals READ invoiceTotals NOTIFY changed)
    Q_PROPERTY(bool posting READ posting NOTIFY changed)
    Q_PROPERTY(bool canPost READ canPost NOTIFY changed)
    Q_PROPERTY(QString postButtonText READ postButtonText NOTIFY changed)
    Q_PROPERTY(bool hasRejection READ hasRejection NOTIFY changed)
    Q_PROPERTY(QString rejectionMessage READ rejectionMessage NOTIFY changed)
    Q_PROPERTY(QString responseText READ responseText NOTIFY changed)
    Q_PROPERTY(QString requestText READ requestText NOTIFY changed)
    // The invoice's ledger entry area.
    Q_PROPERTY(QString partyLedgerName READ partyLedgerName NOTIFY changed)
    Q_PROPERTY(bool partyBillWise READ partyBillWise NOTIFY changed)
    Q_PROPERTY(QString accountLedgerName READ accountLedgerName NOTIFY changed)
    Q_PROPERTY(bool accountBillWise READ accountBillWise NOTIFY changed)
    Q_PROPERTY(QString accountLedgerLabel READ accountLedgerLabel NOTIFY changed)
    Q_PROPERTY(QString billRefType READ billRefType WRITE setBillRefType NOTIFY changed)
    Q_PROPERTY(QString billRefName READ billRefName WRITE setBillRefName NOTIFY changed)
    Q_PROPERTY(bool billRefNameEdited READ billRefNameEdited NOTIFY changed)
    Q_PROPERTY(QString placeOfSupply READ placeOfSupply WRITE setPlaceOfSupply NOTIFY changed)
    Q_PROPERTY(QStringList placeOfSupplyOptions READ placeOfSupplyOptions NOTIFY changed)
    Q_PROPERTY(QStringList billTypes READ billTypes CONSTANT)
    // The bill allocation dialog of the line shown in `bills`.
    Q_PROPERTY(QString billDialogTitle READ billDialogTitle NOTIFY billsChanged)
    Q_PROPERTY(QString billLineText READ billLineText NOTIFY billsChanged)
    Q_PROPERTY(QString billRemainingText READ billRemainingText NOTIFY billsChanged)
    Q_PROPERTY(bool billRemainingSettled READ billRemainingSettled NOTIFY billsChanged)
    // The ledger sheet.
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY changed)
    Q_PROPERTY(VoucherTypeRowsModel *voucherTypes READ voucherTypes CONSTANT)
    Q_PROPERTY(VoucherEntryLinesModel *entries READ entries CONSTANT)
    Q_PROPERTY(VoucherBillRowsModel *bills READ bills CONSTANT)
    Q_PROPERTY(VoucherLedgerMatchesModel *suggestions READ suggestions CONSTANT)
    Q_PROPERTY(VoucherLedgerMatchesModel *sheetMatches READ sheetMatches CONSTANT)

public:
    // Upper bound on the rows suggestLedgers offers for one field. The ledger sheet is not cut by
    // it.
    static constexpr int kSuggestionLimit = 50;

    // The screen's two ways to the outside: reading masters and posting a voucher. Copied into the
    // screen state at construction.
    struct Ports
    {
        // Handed to the masters load each time it starts, on construction and on retry.
        voucher_entry::VoucherMastersLoader::Ports masters;
        // The post of one draft; the real one is a VoucherPoster into the configured Tally.
        std::function<QCoro::Task<voucher_entry::PostOutcome>(
            voucher_entry::FormDraft, voucher_entry::VoucherMasterSet, voucher_entry::VoucherEntryPolicy)>
            post;
    };
    static Ports defaultPorts();
    // Affects screen states created afterwards, not those that already exist.
    static void setPortsForTest(std::optional<Ports> ports);

    // Starts loading the masters at once, so a new object is already in the loading state.
    explicit AddVoucherScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    // Emits changed only on a real change. Public along with setPosting; post hands setPosting to
    // the task runner as its busy switch.
    void setLoading(bool loading);
    void setPosting(bool posting);
    QString error() const { return m_error; }
    // An error is held back while a load runs, so loading and error are not shown together.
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
    QString primaryTypeText() const;
    QString selectedTypeText() const;
    // The list size is wider than int on 64-bit builds, hence the cast to the property's type.
    int voucherTypeCount() const { return int(m_masters.voucherTypes.size()); }
    QString invoiceModeText() const;
    QString godownText() const;
    QString panelWarning() const;
    QString drTotalText() const;
    QString crTotalText() const;
    QString diffText() const;
    bool balanced() const;
    // Label and amount pairs of the invoice footer: "Items", "GST", "Round" (with round-off) and "TOTAL".
    QStringList invoiceTotals() const;
    bool posting() const { return m_posting; }
    bool canPost() const;
    QString postButtonText() const;
    bool hasRejection() const;
    QString rejectionMessage() const;
    QString responseText() const;
    QString requestText() const;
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
    // An unset state reads as empty text. Setting empty text on an unset state is therefore no
    // change and leaves it unset.
    QString placeOfSupply() const { return m_draft.placeOfSupply.value_or(QString()); }
    void setPlaceOfSupply(const QString &state);
    QStringList placeOfSupplyOptions() const;
    static QStringList billTypes();
    QString billDialogTitle() const;
    QString billLineText() const;
    QString billRemainingText() const;
    bool billRemainingSettled() const;
    QString sheetTitle() const { return m_sheetTitle; }
    VoucherTypeRowsModel *voucherTypes() { return &m_typeRows; }
    VoucherEntryLinesModel *entries() { return &m_entryRows; }
    VoucherBillRowsModel *bills() { return &m_billRows; }
    VoucherLedgerMatchesModel *suggestions() { return &m_suggestions; }
    VoucherLedgerMatchesModel *sheetMatches() { return &m_sheetMatches; }

    // Read-only view of the live draft; the reference shows later edits too. Changes have to go
    // through the setters, which also inform the models.
    const voucher_entry::FormDraft &draft() const { return m_draft; }
    bool isIntraState() const;

    // Clears the error and loads the masters again.
    Q_INVOKABLE void retry();
    // Takes a row of voucherTypes. A first sales or purchase ledger is filled in only if none is
    // chosen yet.
    Q_INVOKABLE void selectVoucherType(int row);
    Q_INVOKABLE void setDate(const QDate &date);
    // What an amount field keeps of a typed text.
    Q_INVOKABLE QString amountFieldText(const QString &typed) const;

    Q_INVOKABLE void addEntry(bool isDebit);
    // Ignored for a bad row, and while only two lines are left.
    Q_INVOKABLE void removeEntry(int row);
    // Stores what amountFieldText keeps, not the raw text.
    Q_INVOKABLE void setEntryAmount(int row, const QString &text);
    // Typing in a line's ledger field: keeps the choice only while the text is its exact name.
    Q_INVOKABLE void typeEntryLedger(int row, const QString &text);
    // Fills `suggestions` for the line and the field's text.
    Q_INVOKABLE void suggestLedgers(int row, const QString &text);
    // Takes a row of entries and a row of suggestions; if either is out of range, nothing changes.
    Q_INVOKABLE void chooseEntryLedger(int row, int suggestion);

    // The bill allocation dialog works on the line's own bills.
    Q_INVOKABLE void openBills(int row);
    // Works on the line last given to openBills and does nothing when no line is shown.
    Q_INVOKABLE void addBill();
    Q_INVOKABLE void removeBill(int bill);
    Q_INVOKABLE void setBillType(int bill, const QString &type);
    // The name is stored as typed, without trimming or a check for duplicates among the line's
    // bills.
    Q_INVOKABLE void setBillName(int bill, const QString &name);
    Q_INVOKABLE void setBillAmount(int bill, const QString &text);
    // To be called when the dialog closes: it refreshes the ledger line and emits changed, which
    // the bill edits themselves do not.
    Q_INVOKABLE void billsDone();

    // The ledger sheet over "party" or "account" ledgers of the invoice.
    Q_INVOKABLE void openLedgerSheet(const QString &slot);
    // Needs openLedgerSheet first, which collects the ledgers being searched.
    Q_INVOKABLE void searchSheet(const QString &text);
    // The index counts the rows of sheetMatches as filtered at that moment, not the full list of
    // permitted ledgers.
    Q_INVOKABLE void pickSheetLedger(int match);
    Q_INVOKABLE void resetBillRefName();

    Q_INVOKABLE void post();
    Q_INVOKABLE void copyText(const QString &text);

signals:
    // Deliberately coarse: setters emit it once after their work is complete, as a binding may
    // read other properties straight away.
    void changed();
    void billsChanged();
    // Emitted only after an accepted post, when the form has already been reset, so a handler sees
    // the fresh draft and not the posted one.
    void posted();

private:
    voucher_entry::VoucherTotals totals() const;
    voucher_entry::VoucherLedgerRules rules() const;
    bool ledgerAllowedInSlot(const voucher_entry::LedgerRow &row) const;
    void loadMasters();
    void mastersLoaded(voucher_entry::MastersLoadResult result);
    // Called on completion with an outcome; a task that ends in an error does not come here.
    void postDone(voucher_entry::PostOutcome outcome);
    void applyPartyLedger(const voucher_entry::LedgerRow &row);
    void refreshBillRefName();
    void changeBills();

    Ports m_ports;
    // Fixed to the desktop form's policy at construction and used alike for loading, totals,
    // ledger rules and posting.
    voucher_entry::VoucherEntryPolicy m_policy;
    // Must stay declared before the row models, which get the addresses of its lists in the
    // constructor. The same holds for m_masters.
    voucher_entry::FormDraft m_draft;
    voucher_entry::VoucherMasterSet m_masters;
    // Set by a rejected post and cleared by a successful one. In between it survives further
    // attempts that are refused or end in an error.
    std::optional<voucher_writer::TallyWriteResult> m_lastResult;
    // Starts true because the constructor begins a load, so the first read shows loading and not
    // an empty form.
    bool m_loading = true;
    bool m_posting = false;
    QString m_error;
    QString m_billLineAmount; // the line's amount as the dialog opened
    // Which ledger pickSheetLedger will set: "party" for the party, any other text for the sales
    // or purchase ledger.
    QString m_sheetSlot;
    QString m_sheetTitle;
    // The ledgers permitted when the sheet was opened. m_sheetMatches shows the part of them that
    // fits the search.
    QList<voucher_entry::LedgerRow> m_sheetAllowed;
    VoucherTypeRowsModel m_typeRows;
    VoucherEntryLinesModel m_entryRows;
    VoucherBillRowsModel m_billRows;
    VoucherLedgerMatchesModel m_suggestions;
    VoucherLedgerMatchesModel m_sheetMatches;
};

} // namespace zuvo
