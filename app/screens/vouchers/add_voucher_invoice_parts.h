#pragma once
// The desktop voucher form's invoice blocks that bind on their own (form.items, form.details,
// form.gst, form.charges, form.prompt). Each reads and acts on AddVoucherScreenState, which keeps the
// draft; the prompt part also carries the signals its dialogs follow. The charges part keeps its rows
// and their rules itself, the GST route its slot pickers, the details the shapes of their fields and
// the e-way block's state, and each reaches the form only through what
// the form hands it.

#include "screens/vouchers/voucher_charge_lines_model.h"
#include "screens/vouchers/voucher_item_lines_model.h"
#include "screens/vouchers/voucher_ledger_matches_model.h"
#include "screens/vouchers/voucher_prompt_review.h"
#include "screens/vouchers/voucher_stock_matches_model.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <qqmlintegration.h>

namespace zuvo {

class AddVoucherScreenState;

// The item table and, for an invoice without items, the direct amount with its GST preview.
class VoucherItemTableState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(VoucherItemLinesModel *itemLines READ itemLines CONSTANT)
    Q_PROPERTY(VoucherStockMatchesModel *stockSuggestions READ stockSuggestions CONSTANT)
    Q_PROPERTY(QStringList godownNames READ godownNames NOTIFY changed)
    Q_PROPERTY(bool canRemoveItemLine READ canRemoveItemLine NOTIFY changed)
    Q_PROPERTY(bool canDuplicateItemLine READ canDuplicateItemLine NOTIFY changed)
    Q_PROPERTY(QString directAmountText READ directAmountText NOTIFY changed)
    Q_PROPERTY(QStringList directGstChoices READ directGstChoices CONSTANT)
    Q_PROPERTY(int directGstIndex READ directGstIndex NOTIFY changed)
    Q_PROPERTY(bool directPreviewShown READ directPreviewShown NOTIFY changed)
    Q_PROPERTY(QString directAmountPreview READ directAmountPreview NOTIFY changed)
    Q_PROPERTY(bool directGstShown READ directGstShown NOTIFY changed)
    Q_PROPERTY(QString directGstLabel READ directGstLabel NOTIFY changed)
    Q_PROPERTY(QString directGstAmount READ directGstAmount NOTIFY changed)
    Q_PROPERTY(QString directLineTotal READ directLineTotal NOTIFY changed)

public:
    static constexpr int kStockSuggestionLimit = 30;

    explicit VoucherItemTableState(AddVoucherScreenState &form);

    VoucherItemLinesModel *itemLines();
    VoucherStockMatchesModel *stockSuggestions();
    QStringList godownNames() const;
    bool canRemoveItemLine() const;
    bool canDuplicateItemLine() const;
    // What a quantity, rate or charge field keeps of a typed text (three decimals).
    Q_INVOKABLE QString quantityFieldText(const QString &typed) const;
    Q_INVOKABLE void addItemLine();
    Q_INVOKABLE void duplicateLastItemLine();
    Q_INVOKABLE void removeLastItemLine();
    Q_INVOKABLE void removeItemLine(int row);
    Q_INVOKABLE void setItemQuantity(int row, const QString &text);
    Q_INVOKABLE void setItemRate(int row, const QString &text);
    // Typing in a line's item field: keeps the item only while the text is its exact name.
    Q_INVOKABLE void typeItemName(int row, const QString &text);
    Q_INVOKABLE void suggestStockItems(const QString &text);
    Q_INVOKABLE void chooseStockItem(int row, int suggestion);
    Q_INVOKABLE void setItemGodown(int row, int godown);

    QString directAmountText() const;
    QStringList directGstChoices() const;
    int directGstIndex() const;
    bool directPreviewShown() const;
    QString directAmountPreview() const;
    bool directGstShown() const;
    QString directGstLabel() const;
    QString directGstAmount() const;
    QString directLineTotal() const;
    Q_INVOKABLE void setDirectAmount(const QString &text);
    Q_INVOKABLE void setDirectGstChoice(int index);

signals:
    void changed();

private:
    AddVoucherScreenState &m_form;
};

// The party block and the dispatch and e-way blocks: their texts by key, the registration type, the
// ship-to tick, the LR date, and the e-way block's subtitle, problem and open state.
class VoucherDetailsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY changed)
    Q_PROPERTY(QString gstRegType READ gstRegType WRITE setGstRegType NOTIFY changed)
    Q_PROPERTY(QStringList gstRegTypeValues READ gstRegTypeValues NOTIFY changed)
    Q_PROPERTY(QStringList gstRegTypeLabels READ gstRegTypeLabels NOTIFY changed)
    Q_PROPERTY(bool shipSameAsBill READ shipSameAsBill WRITE setShipSameAsBill NOTIFY changed)
    Q_PROPERTY(bool hasBlDate READ hasBlDate NOTIFY changed)
    Q_PROPERTY(QString blDateText READ blDateText NOTIFY changed)
    Q_PROPERTY(QDate blDatePickerStart READ blDatePickerStart NOTIFY changed)
    Q_PROPERTY(QString ewaySubtitle READ ewaySubtitle NOTIFY changed)
    Q_PROPERTY(QString ewayProblem READ ewayProblem NOTIFY changed)
    Q_PROPERTY(bool ewayExpanded READ ewayExpanded WRITE setEwayExpanded NOTIFY changed)

public:
    // What the details reach of the form: the draft whose party, dispatch and e-way fields they
    // edit, its masters and policy (the e-way check reads them), and the end of an edit.
    struct Form
    {
        std::function<voucher_entry::FormDraft &()> draft;
        std::function<const voucher_entry::VoucherMasterSet &()> masters;
        std::function<const voucher_entry::VoucherEntryPolicy &()> policy;
        std::function<void()> edited;
    };

    explicit VoucherDetailsState(Form form);

    // The party block and the texts of the dispatch and e-way blocks, by key ("buyerName" …).
    QVariantMap fields() const;
    // Stores what the field keeps of a typed text (pincodes, distance and GSTIN have their shapes)
    // and returns it.
    Q_INVOKABLE QString setField(const QString &key, const QString &text);
    QString gstRegType() const;
    void setGstRegType(const QString &type);
    QStringList gstRegTypeValues() const;
    QStringList gstRegTypeLabels() const;
    bool shipSameAsBill() const;
    void setShipSameAsBill(bool same);

    bool hasBlDate() const;
    QString blDateText() const;
    QDate blDatePickerStart() const;
    Q_INVOKABLE void setBlDate(const QDate &date);
    Q_INVOKABLE void clearBlDate();
    QString ewaySubtitle() const;
    // Once the e-way bill is started, the first required field still missing, as the post refuses it.
    QString ewayProblem() const;
    bool ewayExpanded() const { return m_ewayExpanded; }
    void setEwayExpanded(bool open);
    // Opened by a sample fill, closed after a post; the form's own change signal follows.
    void setEwayShown(bool open);

signals:
    void changed();

private:
    Form m_form;
    bool m_ewayExpanded = false;
};

// The GST route block: the route, the tax preview, the tax and round-off ledgers, and the compact
// ledger pickers of its slots and of the charge lines.
class VoucherGstRouteState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(QString gstRouteText READ gstRouteText NOTIFY changed)
    Q_PROPERTY(QString taxPreviewText READ taxPreviewText NOTIFY changed)
    Q_PROPERTY(bool intraState READ intraState NOTIFY changed)
    Q_PROPERTY(QString cgstLedgerName READ cgstLedgerName NOTIFY changed)
    Q_PROPERTY(QString sgstLedgerName READ sgstLedgerName NOTIFY changed)
    Q_PROPERTY(QString igstLedgerName READ igstLedgerName NOTIFY changed)
    Q_PROPERTY(bool roundOff READ roundOff WRITE setRoundOff NOTIFY changed)
    Q_PROPERTY(QString roundOffLedgerName READ roundOffLedgerName NOTIFY changed)
    Q_PROPERTY(VoucherLedgerMatchesModel *slotSuggestions READ slotSuggestions CONSTANT)

public:
    // What the route reaches of the form: the draft whose tax and round-off ledgers it sets, the
    // company's ledgers, the ledger rules and figures of the draft, the charge line whose ledger a
    // "charge" slot sets (false: no such line), and the end of an edit.
    struct Form
    {
        std::function<voucher_entry::FormDraft &()> draft;
        std::function<const QList<voucher_entry::LedgerRow> &()> ledgers;
        std::function<voucher_entry::VoucherLedgerRules()> rules;
        std::function<voucher_entry::VoucherTotals()> totals;
        std::function<bool(int row, const voucher_entry::LedgerRow &ledger)> chargeLedger;
        std::function<void()> edited;
    };

    explicit VoucherGstRouteState(Form form);

    QString gstRouteText() const;
    QString taxPreviewText() const;
    bool intraState() const;
    QString cgstLedgerName() const;
    QString sgstLedgerName() const;
    QString igstLedgerName() const;
    bool roundOff() const;
    void setRoundOff(bool on);
    QString roundOffLedgerName() const;
    // A compact ledger picker of a slot: "cgst", "sgst", "igst", "roundOff" or "charge" (with the
    // charge line's row).
    VoucherLedgerMatchesModel *slotSuggestions() { return &m_suggestions; }
    Q_INVOKABLE void suggestSlotLedgers(const QString &slot, const QString &text);
    Q_INVOKABLE void chooseSlotLedger(const QString &slot, int row, int suggestion);

signals:
    void changed();

private:
    bool ledgerAllowedForSlot(const QString &slot, const voucher_entry::LedgerRow &ledger) const;

    Form m_form;
    VoucherLedgerMatchesModel m_suggestions{this};
};

// The ledgers block: the charge lines that add to or reduce the bill.
class VoucherChargesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(VoucherChargeLinesModel *chargeLines READ chargeLines CONSTANT)
    Q_PROPERTY(QString chargesHint READ chargesHint NOTIFY changed)

public:
    // What the charges reach of the form besides the draft's charge lines: its figures (the type's
    // side, which side a charge adds to) and the end of an edit.
    struct Form
    {
        std::function<voucher_entry::VoucherTotals()> totals;
        std::function<void()> edited;
    };

    VoucherChargesState(Form form, QList<voucher_entry::ChargeLine> *charges);

    VoucherChargeLinesModel *chargeLines() { return &m_rows; }
    QString chargesHint() const;
    Q_INVOKABLE void addCharge(bool isDebit);
    Q_INVOKABLE void removeCharge(int row);
    Q_INVOKABLE void setChargeSide(int row, bool isDebit);
    Q_INVOKABLE void setChargeAmount(int row, const QString &text);
    Q_INVOKABLE void setChargeIncluded(int row, bool included);
    // The draft's charges were replaced, or one's ledger was picked in a slot.
    void resetRows();
    voucher_entry::ChargeLine *chargeAt(int row);
    void touched(int row);

signals:
    void changed();

private:
    Form m_form;
    QList<voucher_entry::ChargeLine> *m_charges;
    VoucherChargeLinesModel m_rows;
};

// The prompt card: the sentence, its status, the fill with its confirmation and review, and the
// "Test data" fill.
class VoucherPromptCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form owns its parts.")
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY changed)
    Q_PROPERTY(QString promptStatus READ promptStatus NOTIFY changed)
    Q_PROPERTY(VoucherPromptReview *review READ review NOTIFY reviewChanged)

public:
    explicit VoucherPromptCardState(AddVoucherScreenState &form);

    QString prompt() const;
    void setPrompt(const QString &text);
    QString promptStatus() const;
    VoucherPromptReview *review() const;
    Q_INVOKABLE void clearPrompt();
    // Parses the prompt: a warning, an error, `confirmReplaceRequested` or `reviewRequested`.
    Q_INVOKABLE void runPromptFill();
    // The answer to "Replace current draft?".
    Q_INVOKABLE void confirmReplace(bool replace);
    // The review closed: "Apply matches" fills the form, anything else leaves it.
    Q_INVOKABLE void finishReview(bool apply);
    // "Test data": a complete inter-state invoice from the sample masters, or the list of those missing.
    Q_INVOKABLE void fillWorkingEwaySample();

signals:
    void changed();
    void reviewChanged();
    void confirmReplaceRequested();
    void reviewRequested();

private:
    AddVoucherScreenState &m_form;
};

} // namespace zuvo
