#pragma once
// A voucher while it is being entered: ledger lines with their bills, item lines, charges, the
// direct amount and the voucher's own fields. Typed texts stay texts here (the screens bind their
// fields to them) and are read as numbers only by `readNumber`. The desktop form's ledger line
// keeps a list of bills; the wizards' keeps one bill reference.

#include "services/voucher_entry/voucher_master_rows.h"
#include "utils/clock.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo::voucher_entry {

inline constexpr const char *kNewRef = "New Ref";
inline constexpr const char *kOnAccount = "On Account";

// The lenient number parse of every typed field: surrounding blanks allowed; anything that is not
// a finite number reads as 0.
double readNumber(const QString &text);
// What a number field keeps of a typed text: its leading digits with at most one point and
// `decimals` digits after it.
QString numberFieldText(const QString &typed, int decimals);

// A voucher dated more than a day after `now`: the screens warn of it and still let it post.
bool datedAhead(const QDateTime &date, const QDateTime &now);

// The places of supply a voucher offers: the 28 states, then the 8 union territories, each in
// alphabetical order under its current official short name.
const QStringList &placesOfSupply();

struct BillModel
{
    QString billType = QString::fromLatin1(kNewRef);
    QString name;
    QString amountText;

    double amount() const { return readNumber(amountText); }
};

// The desktop form's ledger line.
struct EntryModel
{
    bool isDebit = true;
    QString ledgerGuid;
    QString ledgerName;
    QString amountText;
    QList<BillModel> bills;

    explicit EntryModel(bool debit = true) : isDebit(debit) {}
    double amount() const { return readNumber(amountText); }
};

// The wizards' ledger line: one bill reference, of the whole line amount.
struct SingleBillEntryModel
{
    bool isDebit = true;
    QString ledgerGuid;
    QString billType = QString::fromLatin1(kNewRef);
    QString billName;
    QString amountText;

    explicit SingleBillEntryModel(bool debit = true) : isDebit(debit) {}
    double amount() const { return readNumber(amountText); }
};

struct ItemLine
{
    QString stockItemGuid;
    QString stockItemName;
    QString godownGuid;
    QString unit;
    QString hsn;
    double cgstRate = 0, sgstRate = 0, igstRate = 0;
    QString quantityText;
    QString rateText;

    bool hasStockItem() const { return !stockItemGuid.isEmpty(); }
    double quantity() const { return readNumber(quantityText); }
    double rate() const { return readNumber(rateText); }
};

// A stock item into a line: its GUID, name, unit, HSN code and rates; quantity, rate and godown stay.
void takeStockItem(ItemLine &line, const StockRow &stock);

struct ChargeLine
{
    std::optional<LedgerRow> ledger;
    bool includeInTaxable = true;
    bool isDebit = false;
    QString amountText;

    explicit ChargeLine(bool debit = false) : isDebit(debit) {}
    double amount() const { return readNumber(amountText); }
};

struct TaxBucket
{
    double rate = 0; // the whole GST percentage (CGST plus SGST within the state)
    double taxable = 0;
};

// The fields every voucher screen's draft has.
struct VoucherFields
{
    // From the masters' load.
    OptText companyName;
    OptText companyState;
    OptText companyGstin;

    std::optional<VoucherTypeRow> voucherType;
    QString category = QStringLiteral("Sales"); // the wizards' chosen primary type
    QDateTime date = Clock::instance().now();   // the app's clock, as the date checks read it
    QString voucherNo;
    QString narration;
    QString reference;
    QString prompt;
    QString remoteId; // drawn once per draft; a new one after each post

    // Invoice.
    std::optional<LedgerRow> partyLedger;
    std::optional<LedgerRow> salesLedger; // sales or purchase ledger
    std::optional<LedgerRow> cgstLedger, sgstLedger, igstLedger, roundOffLedger;
    QList<ItemLine> itemLines;
    QList<ChargeLine> chargeLines;
    bool roundOff = true;
    bool amountOnly = false; // the wizards' invoice by amount
    QString directAmountText;
    double directGstRate = 0; // 0: not chosen

    // Party.
    QString buyerName, buyerAddress, buyerGstin;
    bool shipToSameAsBuyer = true;
    QString shipToName, shipToAddress, shipToGstin;
    OptText placeOfSupply;
    QString gstRegType = QStringLiteral("Regular");
    QString billType = QString::fromLatin1(kNewRef);
    QString billName;
    bool billNameEdited = false;

    // Dispatch.
    QString deliveryNote, dispatchDoc, dispatchedThrough, destination, carrierName, billOfLadingNo, vehicleNo;
    std::optional<QDate> billOfLadingDate;

    // E-way bill.
    QString companyGstinText; // the e-way block's company GSTIN field
    QString docType = QStringLiteral("Tax Invoice");
    QString subType = QStringLiteral("Supply");
    QString consignorAddress, consignorPlace, consignorPincode, fromState;
    QString consigneeAddress, consigneePlace, consigneePincode, toState;
    QString transporterId, distance;
    QString ewayNo, transporterName; // the desktop form's, which offers no input for them

    double directAmount() const { return readNumber(directAmountText); }
};

// The desktop form's draft: one debit and one credit line and one empty item line at start.
struct FormDraft : VoucherFields
{
    QList<EntryModel> entries{EntryModel(true), EntryModel(false)};

    FormDraft();
};

// The wizards' draft: one debit and one credit line, no item line.
struct WizardDraft : VoucherFields
{
    QList<SingleBillEntryModel> entries{SingleBillEntryModel(true), SingleBillEntryModel(false)};

    WizardDraft();
};

// Whether the user has put anything into a draft (a typed text, a party, a line's ledger, stock or
// amount, a charge): what leaving the screen would throw away. Defaults the masters' load fills
// (the voucher type, the tax ledgers, the place of supply, the company GSTIN) do not count.
bool hasContent(const FormDraft &draft);
bool hasContent(const WizardDraft &draft);

} // namespace zuvo::voucher_entry
