/*
 * Holds the text-to-number rules for typed voucher fields, the starting state of the two draft
 * kinds and the test of whether a draft holds user input. Typed texts stay in the draft, and the
 * `amount`, `quantity` and `rate` accessors pass them through `readNumber` on each call, so no
 * parsed copy can go stale. Both `hasContent` overloads test their own ledger lines first and then
 * share one pass over the common fields. A new draft has to come out as empty there, so each
 * default set at construction must stay out of those tests.
 */
#include "services/voucher_entry/voucher_draft.h"

#include "services/vouchers/tally_voucher_writer_service.h"

#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo::voucher_entry {

double readNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString numberFieldText(const QString &typed, int decimals)
{
    // Each part of the pattern is optional, so it matches any text, at worst with nothing. With 2
    // decimals "12.345" becomes "12.34", ".5" stays, and "-5" becomes empty because the match is
    // anchored at the start.
    const QRegularExpression leading(QStringLiteral("^\\d*\\.?\\d{0,%1}").arg(decimals));
    return leading.match(typed).captured(0);
}

bool datedAhead(const QDateTime &date, const QDateTime &now)
{
    return date > now.addSecs(86400);
}

FormDraft::FormDraft()
{
    remoteId = TallyVoucherWriterService::generateRemoteId();
    // This blank line does not count as content, since `fieldsHaveContent` looks at a line's stock
    // item, quantity and rate.
    itemLines.append(ItemLine());
}

WizardDraft::WizardDraft()
{
    remoteId = TallyVoucherWriterService::generateRemoteId();
}

namespace {

bool fieldsHaveContent(const VoucherFields &f)
{
    // Fields that start filled, such as the document type, sub type, registration type and bill
    // type, are left out; with any of them listed, an untouched draft would count as content. A
    // new free-text field has to be added here.
    for (const QString *text :
         {&f.voucherNo,        &f.narration,        &f.reference,         &f.prompt,
          &f.directAmountText, &f.buyerName,        &f.buyerAddress,      &f.buyerGstin,
          &f.shipToName,       &f.shipToAddress,    &f.shipToGstin,       &f.billName,
          &f.deliveryNote,     &f.dispatchDoc,      &f.dispatchedThrough, &f.destination,
          &f.carrierName,      &f.billOfLadingNo,   &f.vehicleNo,         &f.consignorAddress,
          &f.consignorPlace,   &f.consignorPincode, &f.fromState,         &f.consigneeAddress,
          &f.consigneePlace,   &f.consigneePincode, &f.toState,           &f.transporterId,
          &f.distance})
        if (!text->trimmed().isEmpty())
            return true;
    // A charge line counts by its presence, even blank, because no draft starts with one.
    if (f.partyLedger || !f.chargeLines.isEmpty())
        return true;
    for (const ItemLine &line : f.itemLines)
        if (line.hasStockItem() || !line.quantityText.trimmed().isEmpty() ||
            !line.rateText.trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

bool hasContent(const FormDraft &draft)
{
    // The two starting lines are blank and pass. The side is not tested, as it is always set.
    for (const EntryModel &entry : draft.entries)
        if (!entry.ledgerGuid.isEmpty() || !entry.amountText.trimmed().isEmpty() || !entry.bills.isEmpty())
            return true;
    return fieldsHaveContent(draft);
}

bool hasContent(const WizardDraft &draft)
{
    for (const SingleBillEntryModel &entry : draft.entries)
        if (!entry.ledgerGuid.isEmpty() || !entry.amountText.trimmed().isEmpty() ||
            !entry.billName.trimmed().isEmpty())
            return true;
    return fieldsHaveContent(draft);
}

// The HSN code is overwritten with an empty text when the stock row has none, so the code of an
// item picked earlier does not linger.
void takeStockItem(ItemLine &line, const StockRow &stock)
{
    line.stockItemGuid = stock.stockItemGuid;
    line.stockItemName = stock.name;
    line.unit = stock.unit;
    line.hsn = stock.hsn.value_or(QString());
    line.cgstRate = stock.cgstRate;
    line.sgstRate = stock.sgstRate;
    line.igstRate = stock.igstRate;
}

const QStringList &placesOfSupply()
{
    static const QStringList names{u"Andhra Pradesh"_s,
                                   u"Arunachal Pradesh"_s,
                                   u"Assam"_s,
                                   u"Bihar"_s,
                                   u"Chhattisgarh"_s,
                                   u"Goa"_s,
                                   u"Gujarat"_s,
                                   u"Haryana"_s,
                                   u"Himachal Pradesh"_s,
                                   u"Jharkhand"_s,
                                   u"Karnataka"_s,
                                   u"Kerala"_s,
                                   u"Madhya Pradesh"_s,
                                   u"Maharashtra"_s,
                                   u"Manipur"_s,
                                   u"Meghalaya"_s,
                                   u"Mizoram"_s,
                                   u"Nagaland"_s,
                                   u"Odisha"_s,
                                   u"Punjab"_s,
                                   u"Rajasthan"_s,
                                   u"Sikkim"_s,
                                   u"Tamil Nadu"_s,
                                   u"Telangana"_s,
                                   u"Tripura"_s,
                                   u"Uttar Pradesh"_s,
                                   u"Uttarakhand"_s,
                                   u"West Bengal"_s,
                                   u"Andaman and Nicobar Islands"_s,
                                   u"Chandigarh"_s,
                                   u"Dadra and Nagar Haveli and Daman and Diu"_s,
                                   u"Delhi"_s,
                                   u"Jammu and Kashmir"_s,
                                   u"Ladakh"_s,
                                   u"Lakshadweep"_s,
                                   u"Puducherry"_s};
    return names;
}

} // namespace zuvo::voucher_entry
