#pragma once
// The desktop voucher form's parts that bind on their own (form.types, form.lines, form.billDialog,
// form.ledgerSheet, form.invoice, form.result; the invoice's blocks are in add_voucher_invoice_parts.h).
// Each reads and acts on AddVoucherScreenState, which keeps the draft; the post part keeps the post
// and its result, the type panel the types' rows, the lines their model and rules, the ledger sheet its slot
// and matches, the bill dialog its line's bills, each reaching the form only through what the form hands it.

#include "screens/vouchers/voucher_bill_rows_model.h"
#include "screens/vouchers/voucher_entry_lines_model.h"
#include "screens/vouchers/voucher_ledger_matches_model.h"
#include "screens/vouchers/voucher_type_rows_model.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_poster.h"
#include "services/voucher_entry/voucher_totals.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

// A date more than a day ahead, in words for the panel and the date picker; the post stays allowed.
QString dateAheadWarning(const QDateTime &date);

class AddVoucherScreenState;

// The voucher type panel: the types of the company, the one chosen, its info rows and warning.
class VoucherTypePanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(QString primaryTypeText READ primaryTypeText NOTIFY changed)
    Q_PROPERTY(QString selectedTypeText READ selectedTypeText NOTIFY changed)
    Q_PROPERTY(int voucherTypeCount READ voucherTypeCount NOTIFY changed)
    Q_PROPERTY(QString invoiceModeText READ invoiceModeText NOTIFY changed)
    Q_PROPERTY(QString godownText READ godownText NOTIFY changed)
    Q_PROPERTY(QString panelWarning READ panelWarning NOTIFY changed)
    Q_PROPERTY(VoucherTypeRowsModel *voucherTypes READ voucherTypes CONSTANT)

public:
    // What the panel reaches of the form: the draft and masters, its figures, whether its lines
    // balance, and what choosing a type does to the draft.
    struct Form
    {
        std::function<const voucher_entry::FormDraft &()> draft;
        std::function<const voucher_entry::VoucherMasterSet &()> masters;
        std::function<voucher_entry::VoucherTotals()> totals;
        std::function<bool()> balanced;
        std::function<void(const voucher_entry::VoucherTypeRow &type)> chose;
    };

    explicit VoucherTypePanelState(Form form);

    QString primaryTypeText() const;
    QString selectedTypeText() const;
    int voucherTypeCount() const;
    QString invoiceModeText() const;
    QString godownText() const;
    QString panelWarning() const;
    VoucherTypeRowsModel *voucherTypes() { return &m_rows; }
    Q_INVOKABLE void selectVoucherType(int row);
    // The company's types as loaded, and the one the draft carries.
    void showTypes(const QList<voucher_entry::VoucherTypeRow> &types,
                   const std::optional<voucher_entry::VoucherTypeRow> &selected);
    void select(const std::optional<voucher_entry::VoucherTypeRow> &type);

signals:
    void changed();

private:
    Form m_form;
    VoucherTypeRowsModel m_rows{this};
};

// The entry lines: their ledgers with the suggestions, their amounts and the Dr and Cr totals.
class VoucherLinesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(QString drTotalText READ drTotalText NOTIFY changed)
    Q_PROPERTY(QString crTotalText READ crTotalText NOTIFY changed)
    Q_PROPERTY(QString diffText READ diffText NOTIFY changed)
    Q_PROPERTY(bool balanced READ balanced NOTIFY changed)
    Q_PROPERTY(VoucherEntryLinesModel *entries READ entries CONSTANT)
    Q_PROPERTY(VoucherLedgerMatchesModel *suggestions READ suggestions CONSTANT)

public:
    static constexpr int kSuggestionLimit = 50;

    // What the lines reach of the form besides the draft's lines and the company's ledgers: the
    // ledger rules of the voucher type, the decimals an amount keeps, and the end of an edit.
    struct Form
    {
        std::function<voucher_entry::VoucherLedgerRules()> rules;
        std::function<int()> amountDecimals;
        std::function<void()> edited;
    };

    VoucherLinesState(Form form, QList<voucher_entry::EntryModel> *entries,
                      const QList<voucher_entry::LedgerRow> *ledgers);

    QString drTotalText() const;
    QString crTotalText() const;
    QString diffText() const;
    bool balanced() const;
    VoucherEntryLinesModel *entries() { return &m_rows; }
    VoucherLedgerMatchesModel *suggestions() { return &m_suggestions; }
    // The draft's lines were replaced, or one line's bills changed.
    void resetRows();
    void touched(int row);
    // What an amount field keeps of a typed text.
    Q_INVOKABLE QString amountFieldText(const QString &typed) const;
    Q_INVOKABLE void addEntry(bool isDebit);
    Q_INVOKABLE void removeEntry(int row);
    Q_INVOKABLE void setEntryAmount(int row, const QString &text);
    // Typing in a line's ledger field: keeps the choice only while the text is its exact name.
    Q_INVOKABLE void typeEntryLedger(int row, const QString &text);
    // Fills `suggestions` for the line and the field's text.
    Q_INVOKABLE void suggestLedgers(int row, const QString &text);
    Q_INVOKABLE void chooseEntryLedger(int row, int suggestion);

signals:
    void changed();

private:
    Form m_form;
    QList<voucher_entry::EntryModel> *m_entries;
    const QList<voucher_entry::LedgerRow> *m_ledgers;
    VoucherEntryLinesModel m_rows;
    VoucherLedgerMatchesModel m_suggestions;
};

// The bill allocation dialog of the line shown in its bills.
class VoucherBillDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(QStringList billTypes READ billTypes CONSTANT)
    Q_PROPERTY(QString billDialogTitle READ billDialogTitle NOTIFY changed)
    Q_PROPERTY(QString billLineText READ billLineText NOTIFY changed)
    Q_PROPERTY(QString billRemainingText READ billRemainingText NOTIFY changed)
    Q_PROPERTY(bool billRemainingSettled READ billRemainingSettled NOTIFY changed)
    Q_PROPERTY(VoucherBillRowsModel *bills READ bills CONSTANT)

public:
    // What the dialog reaches of the form besides its ledger lines: what an amount field keeps of a
    // typed text, the line whose bills changed, and the end of an edit.
    struct Form
    {
        std::function<QString(const QString &typed)> amountField;
        std::function<void(int line)> lineTouched;
        std::function<void()> edited;
    };

    VoucherBillDialogState(Form form, QList<voucher_entry::EntryModel> *entries);

    static QStringList billTypes();
    QString billDialogTitle() const;
    QString billLineText() const;
    QString billRemainingText() const;
    bool billRemainingSettled() const;
    VoucherBillRowsModel *bills() { return &m_bills; }
    // The draft was replaced or posted: no line's bills are open.
    void closeBills();
    // The bill allocation dialog works on the line's own bills.
    Q_INVOKABLE void openBills(int row);
    Q_INVOKABLE void addBill();
    Q_INVOKABLE void removeBill(int bill);
    Q_INVOKABLE void setBillType(int bill, const QString &type);
    Q_INVOKABLE void setBillName(int bill, const QString &name);
    Q_INVOKABLE void setBillAmount(int bill, const QString &text);
    Q_INVOKABLE void billsDone();

signals:
    void changed();

private:
    void changeBills();

    Form m_form;
    QList<voucher_entry::EntryModel> *m_entries;
    QString m_lineAmount; // the line's amount as the dialog opened
    VoucherBillRowsModel m_bills;
};

// The ledger sheet over the invoice's party or account ledgers.
class VoucherLedgerSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY changed)
    Q_PROPERTY(VoucherLedgerMatchesModel *sheetMatches READ sheetMatches CONSTANT)

public:
    // What the sheet reaches of the form: its ledgers, the rules of the two slots, the account
    // slot's label, and where a picked ledger goes (the party's slot when `party`).
    struct Form
    {
        std::function<const QList<voucher_entry::LedgerRow> &()> ledgers;
        std::function<voucher_entry::VoucherLedgerRules()> rules;
        std::function<QString()> accountLabel;
        std::function<void(bool party, const voucher_entry::LedgerRow &row)> picked;
    };

    explicit VoucherLedgerSheetState(Form form);

    QString sheetTitle() const { return m_title; }
    VoucherLedgerMatchesModel *sheetMatches() { return &m_matches; }
    // The ledger sheet over "party" or "account" ledgers of the invoice.
    Q_INVOKABLE void openLedgerSheet(const QString &slot);
    Q_INVOKABLE void searchSheet(const QString &text);
    Q_INVOKABLE void pickSheetLedger(int match);

signals:
    void changed();

private:
    bool party() const { return m_slot == QLatin1String("party"); }

    Form m_form;
    QString m_slot;
    QString m_title;
    QList<voucher_entry::LedgerRow> m_allowed;
    VoucherLedgerMatchesModel m_matches{this};
};

// The invoice's ledger entry area: party and account ledgers, bill reference, place of supply
// and the footer's totals.
class VoucherInvoiceState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(QStringList invoiceTotals READ invoiceTotals NOTIFY changed)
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

public:
    explicit VoucherInvoiceState(AddVoucherScreenState &form);

    // Label and amount pairs of the invoice footer: "Items", "GST", "Round" (with round-off) and "TOTAL".
    QStringList invoiceTotals() const;
    QString partyLedgerName() const;
    bool partyBillWise() const;
    QString accountLedgerName() const;
    bool accountBillWise() const;
    QString accountLedgerLabel() const;
    QString billRefType() const;
    void setBillRefType(const QString &type);
    QString billRefName() const;
    void setBillRefName(const QString &text);
    bool billRefNameEdited() const;
    QString placeOfSupply() const;
    void setPlaceOfSupply(const QString &state);
    // The list of the place of supply, and an outside name last when the party's mailing state is one.
    QStringList placeOfSupplyOptions() const;
    // The 28 states then the 8 union territories.
    static const QStringList &placesOfSupply();
    Q_INVOKABLE void resetBillRefName();

signals:
    void changed();

private:
    AddVoucherScreenState &m_form;
};

// The post and what Tally answered: the button, a rejection and the raw request and reply.
class VoucherPostResultState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(bool posting READ posting NOTIFY changed)
    Q_PROPERTY(bool canPost READ canPost NOTIFY changed)
    Q_PROPERTY(QString postButtonText READ postButtonText NOTIFY changed)
    Q_PROPERTY(bool hasRejection READ hasRejection NOTIFY changed)
    Q_PROPERTY(QString rejectionMessage READ rejectionMessage NOTIFY changed)
    Q_PROPERTY(QString responseText READ responseText NOTIFY changed)
    Q_PROPERTY(QString requestText READ requestText NOTIFY changed)

public:
    using Post = std::function<QCoro::Task<voucher_entry::PostOutcome>(
        voucher_entry::FormDraft, voucher_entry::VoucherMasterSet, voucher_entry::VoucherEntryPolicy)>;
    // What the post reaches of the form: the draft with its masters and policy, whether it is an
    // invoice and whether its lines balance, and what the form does once Tally took the voucher
    // (before the success message: clear the draft; after it: announce the post).
    struct Form
    {
        std::function<const voucher_entry::FormDraft &()> draft;
        std::function<const voucher_entry::VoucherMasterSet &()> masters;
        std::function<const voucher_entry::VoucherEntryPolicy &()> policy;
        std::function<bool()> invoice;
        std::function<bool()> balanced;
        std::function<void()> clearPosted;
        std::function<void()> announcePosted;
    };

    VoucherPostResultState(Form form, Post post);

    bool posting() const { return m_posting; }
    bool canPost() const;
    QString postButtonText() const;
    bool hasRejection() const;
    QString rejectionMessage() const;
    QString responseText() const;
    QString requestText() const;
    Q_INVOKABLE void post();
    Q_INVOKABLE void copyText(const QString &text);
    // A refilled draft is another voucher: the last rejection is no longer its.
    void forgetResult();

signals:
    void changed();

private:
    void setPosting(bool posting);
    void done(voucher_entry::PostOutcome outcome);

    Form m_form;
    Post m_post;
    bool m_posting = false;
    std::optional<voucher_writer::TallyWriteResult> m_lastResult;
};

} // namespace zuvo
