#pragma once
// The phone wizard's parts that bind on their own: the search sheet (wizard.sheet), the ledger,
// stock and charge lines with the item line sheet (wizard.lines) and the review (wizard.review).
// Each reads and acts on MobileAddVoucherWizardScreenState, which keeps the draft.

#include "services/voucher_entry/voucher_master_rows.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MobileAddVoucherWizardScreenState;

// The one search sheet of the wizard: voucher types, parties, ledgers and fixed lists.
class MobileWizardSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wizard owns its parts.")
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    // [{title, subtitle}] of the rows that match the search.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "Nothing matches "…"." when no row does.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

public:
    explicit MobileWizardSheet(MobileAddVoucherWizardScreenState &wizard);

    bool isOpen() const { return !m_kind.isEmpty(); }
    QString title() const { return m_title; }
    QString search() const { return m_search; }
    void setSearch(const QString &text);
    QVariantList rows() const;
    QString emptyText() const;

    // "voucherType", "party", "placeOfSupply", "gstRegType", "gstRate", "salesLedger", "cgst",
    // "sgst", "igst", "roundOff", "entry:<i>", "entryBill:<i>", "charge:<i>".
    Q_INVOKABLE void openFor(const QString &kind);
    // Picks a row of `rows` and closes the sheet.
    Q_INVOKABLE void pick(int row);
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    struct Row
    {
        QString title;
        QString subtitle;
        int source = 0; // index into the list the kind offers
    };
    QList<Row> all() const;
    QList<Row> matching() const;
    void apply(int source);

    MobileAddVoucherWizardScreenState &m_wizard;
    QString m_kind;
    QString m_title;
    QString m_search;
};

// The ledger lines of an accounting voucher, the stock lines with their sheet and the charges.
class MobileWizardLines : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wizard owns its parts.")
    // [{debit, ledger, billWise, billType, billName, amount, removable}]
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    // [{name, meta, qtyRate, amount, godown, noGodown, flagged}]
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // [{ledger, side, gst, inGst, amount}]
    Q_PROPERTY(QVariantList charges READ charges NOTIFY changed)
    // The taxes step's figures: [{label, value, strong}].
    Q_PROPERTY(QVariantList taxRows READ taxRows NOTIFY changed)
    // The item line sheet: open, editing, title, picked, name, meta, quantity, rate, godown, amount.
    Q_PROPERTY(QVariantMap itemSheet READ itemSheet NOTIFY changed)
    Q_PROPERTY(QVariantList itemSheetStock READ itemSheetStock NOTIFY changed)
    Q_PROPERTY(QVariantList godowns READ godowns NOTIFY changed)

public:
    explicit MobileWizardLines(MobileAddVoucherWizardScreenState &wizard);

    QVariantList entries() const;
    QVariantList items() const;
    QVariantList charges() const;
    QVariantList taxRows() const;
    QVariantMap itemSheet() const;
    QVariantList itemSheetStock() const;
    QVariantList godowns() const;

    Q_INVOKABLE void addEntry(bool debit);
    Q_INVOKABLE void removeEntry(int index);
    Q_INVOKABLE void flipEntry(int index);
    Q_INVOKABLE void removeItem(int index);
    Q_INVOKABLE void addCharge();
    Q_INVOKABLE void removeCharge(int index);
    Q_INVOKABLE void flipChargeSide(int index);
    Q_INVOKABLE void flipChargeGst(int index);

    // The item line sheet: -1 for a new line.
    Q_INVOKABLE void openItemSheet(int index);
    Q_INVOKABLE void setItemSheetSearch(const QString &text);
    Q_INVOKABLE void pickItemSheetStock(int row);
    Q_INVOKABLE void changeItemSheetStock();
    Q_INVOKABLE void setItemSheetGodown(const QString &guid);
    Q_INVOKABLE void setItemSheetText(const QString &which, const QString &text);
    // Writes the line and closes; a check that fails shows its message and keeps the sheet open.
    Q_INVOKABLE bool saveItemSheet();
    Q_INVOKABLE void cancelItemSheet();

signals:
    void changed();

private:
    struct ItemSheet
    {
        bool open = false;
        int index = -1;
        std::optional<voucher_entry::StockRow> stock;
        QString godownGuid;
        QString search;
        QString quantity;
        QString rate;
    };
    QList<voucher_entry::StockRow> sheetMatches() const;
    QString stockMeta(const voucher_entry::StockRow &row) const;

    MobileAddVoucherWizardScreenState &m_wizard;
    ItemSheet m_sheet;
};

// The last step: the total, a summary of each earlier step and the pre-send checks.
class MobileWizardReview : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wizard owns its parts.")
    // {label, amount, rows: [{label, value}]}
    Q_PROPERTY(QVariantMap totalCard READ totalCard NOTIFY changed)
    // [{title, text, step}]
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // [{label, ok}]
    Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)
    Q_PROPERTY(bool ewayRequired READ ewayRequired NOTIFY changed)

public:
    explicit MobileWizardReview(MobileAddVoucherWizardScreenState &wizard);

    QVariantMap totalCard() const;
    QVariantList sections() const;
    QVariantList checks() const;
    bool ewayRequired() const;

signals:
    void changed();

private:
    QString dateText(const QDate &date) const;

    MobileAddVoucherWizardScreenState &m_wizard;
};

} // namespace zuvo
