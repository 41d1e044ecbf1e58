#pragma once
// The desktop voucher form's parts that bind on their own (form.types, form.lines, form.billDialog,
// form.ledgerSheet, form.invoice, form.result; the invoice's blocks are in add_voucher_invoice_parts.h).
// Each reads and acts on AddVoucherScreenState, which keeps the draft.

#include "screens/home/voucher_bill_rows_model.h"
#include "screens/home/voucher_entry_lines_model.h"
#include "screens/home/voucher_ledger_matches_model.h"
#include "screens/home/voucher_type_rows_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

namespace zuvo {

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
    explicit VoucherTypePanelState(AddVoucherScreenState &form);

    QString primaryTypeText() const;
    QString selectedTypeText() const;
    int voucherTypeCount() const;
    QString invoiceModeText() const;
    QString godownText() const;
    QString panelWarning() const;
    VoucherTypeRowsModel *voucherTypes();
    Q_INVOKABLE void selectVoucherType(int row);

signals:
    void changed();

private:
    AddVoucherScreenState &m_form;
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

    explicit VoucherLinesState(AddVoucherScreenState &form);

    QString drTotalText() const;
    QString crTotalText() const;
    QString diffText() const;
    bool balanced() const;
    VoucherEntryLinesModel *entries();
    VoucherLedgerMatchesModel *suggestions();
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
    AddVoucherScreenState &m_form;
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
    explicit VoucherBillDialogState(AddVoucherScreenState &form);

    static QStringList billTypes();
    QString billDialogTitle() const;
    QString billLineText() const;
    QString billRemainingText() const;
    bool billRemainingSettled() const;
    VoucherBillRowsModel *bills();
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
    AddVoucherScreenState &m_form;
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
    explicit VoucherLedgerSheetState(AddVoucherScreenState &form);

    QString sheetTitle() const;
    VoucherLedgerMatchesModel *sheetMatches();
    // The ledger sheet over "party" or "account" ledgers of the invoice.
    Q_INVOKABLE void openLedgerSheet(const QString &slot);
    Q_INVOKABLE void searchSheet(const QString &text);
    Q_INVOKABLE void pickSheetLedger(int match);

signals:
    void changed();

private:
    AddVoucherScreenState &m_form;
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
    explicit VoucherPostResultState(AddVoucherScreenState &form);

    bool posting() const;
    bool canPost() const;
    QString postButtonText() const;
    bool hasRejection() const;
    QString rejectionMessage() const;
    QString responseText() const;
    QString requestText() const;
    Q_INVOKABLE void post();
    Q_INVOKABLE void copyText(const QString &text);

signals:
    void changed();

private:
    AddVoucherScreenState &m_form;
};

} // namespace zuvo
