/*
 * Carries a parsed sentence over into a voucher draft, either the form's or the wizard's. Guids
 * from the sentence are looked up in the masters, and one that matches nothing is passed over. The
 * voucher type goes in first because it decides between the inventory path, with party, sales
 * ledger and stock lines, and the plain path of two ledger entries. Each path ends in a text
 * telling the user what was filled; the wizard's may add a note when the tax named is not the one
 * that applies.
 */
#include "screens/vouchers/voucher_prompt_fill.h"

#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"

#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo::voucher_prompt_fill {

using namespace voucher_entry;

namespace {

QString idOf(const std::optional<QString> &id)
{
    // A missing id becomes an empty string, so each lookup below can take its guid without a check
    // of its own.
    return id.value_or(QString());
}

QString accountGroup(bool sales)
{
    return sales ? u"Sales Accounts"_s : u"Purchase Accounts"_s;
}

// The stock line of a fill: quantity 1 unless one above 0 is given, the value from the amount or
// the MRP, the rate from the sentence or the value per unit, the godown named or the only one.
struct StockFill
{
    double quantity = 1;
    double rate = 0;
    QString godownGuid;
};

StockFill stockFill(const StockRow &stock, const VoucherPromptDraft &d, const QList<GodownRow> &godowns)
{
    StockFill f;
    // Quantity is above 0 from here on, which the division below relies on.
    f.quantity = d.quantity > 0 ? d.quantity : 1;
    // The stated amount wins over the MRP. An amount of 500 for quantity 5 gives a rate of 100;
    // with no amount, an MRP of 40 and quantity 3 make a value of 120 and a rate of 40 again. With
    // neither, the rate is 0.
    const double value = d.amount ? *d.amount : (stock.mrpRate > 0 ? stock.mrpRate * f.quantity : 0);
    // A stated rate wins outright: quantity 2, rate 50 and amount 500 give 50, not 250.
    f.rate = d.rate ? *d.rate : value / f.quantity;
    if (const auto g = godownByGuid(godowns, idOf(d.godownGuid)))
        f.godownGuid = g->godownGuid;
    else if (godowns.size() == 1)
        f.godownGuid = godowns.first().godownGuid;
    return f;
}

// The sentence's item lines as the stock fills they make: each named line with its own quantity
// and rate, or the one stock item of the sentence.
struct PromptStockLine
{
    StockRow stock;
    StockFill fill;
};

QList<PromptStockLine> promptStockLines(const VoucherPromptDraft &d, const VoucherMasterSet &m)
{
    QList<PromptStockLine> out;
    for (const VoucherPromptItemLine &named : d.itemLines) {
        const auto stock = stockByGuid(m.stockItems, named.stockItemGuid);
        // A named item that is not in the masters is dropped without stopping the others.
        if (!stock)
            continue;
        // A copy of the sentence's draft narrowed to this item, so that stockFill uses the line's
        // own figures while the godown still comes from the whole sentence.
        VoucherPromptDraft one = d;
        one.quantity = named.quantity;
        one.rate = named.rate;
        one.amount = named.quantity * named.rate;
        out.append({*stock, stockFill(*stock, one, m.godowns)});
    }
    // The sentence's single item is used only when no named line was found. An empty result tells
    // the callers to try the plain amount instead.
    if (out.isEmpty())
        if (const auto stock = stockByGuid(m.stockItems, idOf(d.stockItemGuid)))
            out.append({*stock, stockFill(*stock, d, m.godowns)});
    return out;
}

void setPromptEntry(EntryModel &entry, const std::optional<LedgerRow> &ledger, std::optional<double> amount)
{
    // Without a ledger the entry keeps its blank name but can still take the amount.
    if (ledger) {
        entry.ledgerGuid = ledger->ledgerGuid;
        entry.ledgerName = ledger->name;
    }
    if (amount && *amount > 0) {
        entry.amountText = amountText(*amount);
        // A bill-wise ledger gets one on-account bill for the full amount, so the bills add up to
        // the entry from the start. This appends, and works because applyGeneric has just made the
        // entries anew.
        if (ledger && ledger->billWise) {
            BillModel bill;
            bill.billType = QString::fromLatin1(kOnAccount);
            bill.amountText = entry.amountText;
            entry.bills.append(bill);
        }
    }
}

void applyGeneric(FormDraft &form, const VoucherMasterSet &m, const VoucherPromptDraft &d)
{
    // Earlier entries are discarded. Entry 0 is the debit and entry 1 the credit, an order the two
    // calls below depend on.
    form.entries = {EntryModel(true), EntryModel(false)};
    const auto party = ledgerByGuid(m.ledgers, idOf(d.partyLedgerGuid));
    const auto counter = ledgerByGuid(m.ledgers, idOf(d.counterLedgerGuid));
    // The form's voucher type, which applyToForm may just have set, wins over the type read from
    // the sentence; trimming and lower case make " Receipt " match.
    const QString primary =
        (form.voucherType ? form.voucherType->primaryType : d.primaryType.value_or(QString()))
            .trimmed()
            .toLower();
    // On a receipt the party is credited and the counter ledger debited; on other types it is the
    // reverse. Both sides take the same amount, so the two entries balance.
    const bool receipt = primary == u"receipt"_s;
    setPromptEntry(form.entries[0], receipt ? counter : party, d.amount);
    setPromptEntry(form.entries[1], receipt ? party : counter, d.amount);
}

// Fills an invoice and returns the party's name if that ledger is bill-wise, or nothing otherwise;
// applyToForm passes the name on in its result.
std::optional<QString> applyInventory(FormDraft &form, const VoucherMasterSet &m,
                                      const VoucherEntryPolicy &policy, const VoucherPromptDraft &d)
{
    // Clears what an earlier fill or the user left, so old lines are not mixed with the new ones.
    // One blank item line remains unless stock is found below.
    form.itemLines = {ItemLine()};
    form.chargeLines.clear();
    form.directAmountText.clear();
    form.directGstRate = 0;

    std::optional<QString> billWise;
    if (const auto party = ledgerByGuid(m.ledgers, idOf(d.partyLedgerGuid)))
        if (applyPartyLedger(form, *party))
            billWise = party->name;

    // Built after the party is applied, because applyPartyLedger can set the place of supply on
    // which the tax route depends.
    const VoucherTotals totals(form, policy);
    // The ledger named in the sentence comes first, then the first one under the sales or purchase
    // group. If neither exists, the form's present ledger stays.
    if (const auto line = ledgerByGuid(m.ledgers, idOf(d.lineLedgerGuid)))
        form.salesLedger = line;
    else if (const auto first = firstLedgerUnder(m.ledgers, accountGroup(totals.isSalesType()), policy))
        form.salesLedger = first;

    if (const QList<PromptStockLine> stock = promptStockLines(d, m); !stock.isEmpty()) {
        form.itemLines.clear();
        for (const PromptStockLine &s : stock) {
            ItemLine line;
            takeStockItem(line, s.stock);
            line.quantityText = amountText(s.fill.quantity);
            // A rate of 0 means none was found, so the line keeps whatever takeStockItem left
            // there.
            if (s.fill.rate > 0)
                line.rateText = amountText(s.fill.rate);
            line.godownGuid = s.fill.godownGuid;
            form.itemLines.append(line);
        }
    } else if (d.amount && *d.amount > 0) {
        // An amount without stock becomes a direct amount. Within the state its GST rate is the
        // sum of two ledgers, so 9 and 9 give 18; between states it is the IGST ledger's alone. A
        // ledger that is not set counts as 0.
        form.directAmountText = amountText(*d.amount);
        auto rateOf = [](const std::optional<LedgerRow> &l) { return l ? l->gstRate : 0.0; };
        form.directGstRate = totals.isIntraState() ? rateOf(form.cgstLedger) + rateOf(form.sgstLedger)
                                                   : rateOf(form.igstLedger);
    }
    return billWise;
}

QString summaryOf(const FormDraft &form, const VoucherMasterSet &m, const VoucherEntryPolicy &policy,
                  const VoucherPromptDraft &d)
{
    QStringList parts;
    if (form.voucherType)
        parts << form.voucherType->name;
    if (const auto party = ledgerByGuid(m.ledgers, idOf(d.partyLedgerGuid)))
        parts << party->name;
    const auto stock = stockByGuid(m.stockItems, idOf(d.stockItemGuid));
    if (stock)
        parts << stock->name;
    if (d.amount)
        parts << u"Rs "_s + amountText(*d.amount);
    // The hint appears only if there is a real choice to make: more than one godown, and none on
    // the first line.
    if (VoucherTotals(form, policy).isInventoryMode() && stock && m.godowns.size() > 1 &&
        !form.itemLines.isEmpty() && form.itemLines.first().godownGuid.isEmpty())
        parts << u"pick godown"_s;
    return parts.isEmpty() ? u"Prompt applied."_s : u"Filled "_s + parts.join(u" - "_s);
}

} // namespace

VoucherPromptParser parserFor(const VoucherMasterSet &masters)
{
    // The parser gets its own reduced lists, so it must be built again after the masters change.
    // The braces fill each entry by position; keep the order of values in step with the parser's
    // types.
    QList<VoucherPromptVoucherType> types;
    for (const VoucherTypeRow &t : masters.voucherTypes)
        types.append({t.voucherTypeGuid, t.name, t.primaryType});
    QList<VoucherPromptLedger> ledgers;
    for (const LedgerRow &l : masters.ledgers)
        ledgers.append({l.ledgerGuid, l.name, l.parent, l.rootGroup, l.groupPath});
    QList<VoucherPromptStockItem> stock;
    for (const StockRow &s : masters.stockItems)
        stock.append({s.stockItemGuid, s.name});
    QList<VoucherPromptGodown> godowns;
    for (const GodownRow &g : masters.godowns)
        godowns.append({g.godownGuid, g.name});
    return VoucherPromptParser(std::move(types), std::move(ledgers), std::move(stock), std::move(godowns));
}

QString amountText(double value)
{
    // Drops the decimals when the value is within the tolerance of a whole number: 1180 gives
    // "1180", 99.5 gives "99.50". Rounding first keeps a value just under 1180 from being treated
    // as a fraction.
    if (std::abs(value - std::round(value)) < kMoneyTolerance)
        return QString::number(std::round(value), 'f', 0);
    return QString::number(value, 'f', 2);
}

// Tells whether the draft holds anything typed or chosen. Voucher type, date and sales ledger are
// not looked at, and blank entry or item rows do not count, so a draft holding nothing else gives
// false.
bool hasMeaningfulDraftData(const FormDraft &d)
{
    if (!d.voucherNo.trimmed().isEmpty() || !d.narration.trimmed().isEmpty() ||
        !d.reference.trimmed().isEmpty() || d.partyLedger || d.directAmount() > 0 || !d.chargeLines.isEmpty())
        return true;
    for (const EntryModel &e : d.entries)
        if (!e.ledgerGuid.isEmpty() || !e.ledgerName.trimmed().isEmpty() ||
            !e.amountText.trimmed().isEmpty() || !e.bills.isEmpty())
            return true;
    for (const ItemLine &l : d.itemLines)
        if (l.hasStockItem() || !l.quantityText.trimmed().isEmpty() || !l.rateText.trimmed().isEmpty() ||
            l.quantity() > 0 || l.rate() > 0)
            return true;
    return false;
}

// Makes a ledger the invoice's party and copies its mailing and tax details over the buyer fields,
// replacing what was there. The return value says whether the ledger is bill-wise.
bool applyPartyLedger(FormDraft &draft, const LedgerRow &row)
{
    draft.partyLedger = row;
    draft.buyerName = row.mailingName.value_or(row.name);
    draft.buyerAddress = cleanAddressString(row.mailingAddress).value_or(QString());
    draft.buyerGstin = row.gstin.value_or(QString());
    // Must follow the buyer fields, since it copies them as just set. A separate delivery address
    // is left alone.
    if (draft.shipToSameAsBuyer) {
        draft.shipToName = draft.buyerName;
        draft.shipToAddress = draft.buyerAddress;
        draft.shipToGstin = draft.buyerGstin;
    }
    // A ledger without a state keeps the place of supply already in the draft.
    if (row.mailingState)
        draft.placeOfSupply = row.mailingState;
    draft.gstRegType = row.gstRegistrationType.value_or(u"Regular"_s);
    // A bill name the user has edited is never replaced. The default is built from the draft, so
    // it comes after the party's fields.
    if (row.billWise && !draft.billNameEdited)
        draft.billName = defaultBillRefName(draft);
    return row.billWise;
}

// Fills the form in order: type, date and reference, then the lines, then the summary. An unknown
// type, a missing date or a blank reference leaves the form's own value in place, and the present
// type then decides which kind of lines is filled.
FormFillResult applyToForm(FormDraft &form, const VoucherMasterSet &m, const VoucherEntryPolicy &policy,
                           const VoucherPromptDraft &d)
{
    FormFillResult result;
    if (const auto type = voucherTypeByGuid(m.voucherTypes, idOf(d.voucherTypeGuid))) {
        form.voucherType = type;
        const VoucherTotals totals(form, policy);
        if (totals.isInventoryMode()) {
            if (const auto line = ledgerByGuid(m.ledgers, idOf(d.lineLedgerGuid)))
                form.salesLedger = line;
            else if (const auto first =
                         firstLedgerUnder(m.ledgers, accountGroup(totals.isSalesType()), policy))
                form.salesLedger = first;
        }
    }
    if (d.date)
        form.date.setDate(*d.date);
    if (d.reference && !d.reference->trimmed().isEmpty())
        form.reference = *d.reference;
    // Asked of the form as it now stands, after the type may have changed.
    if (VoucherTotals(form, policy).isInventoryMode())
        result.billWiseParty = applyInventory(form, m, policy, d);
    else
        applyGeneric(form, m, d);
    result.summary = summaryOf(form, m, policy, d);
    return result;
}

// The wizard's counterpart of applyPartyLedger: it sets no buyer GSTIN, so the delivery GSTIN
// comes straight from the ledger. The rules for an unset state and an edited bill name are the
// same.
void applyWizardParty(WizardDraft &w, const LedgerRow &row)
{
    w.partyLedger = row;
    w.buyerName = row.mailingName.value_or(row.name);
    w.buyerAddress = cleanAddressString(row.mailingAddress).value_or(QString());
    if (w.shipToSameAsBuyer) {
        w.shipToName = w.buyerName;
        w.shipToAddress = w.buyerAddress;
        w.shipToGstin = row.gstin.value_or(QString());
    }
    if (row.mailingState)
        w.placeOfSupply = row.mailingState;
    w.gstRegType = row.gstRegistrationType.value_or(u"Regular"_s);
    if (row.billWise && !w.billNameEdited)
        w.billName = defaultBillRefName(w);
}

namespace {

void applyWizardEntry(WizardDraft &w, SingleBillEntryModel &entry, const std::optional<LedgerRow> &ledger,
                      std::optional<double> amount)
{
    if (ledger) {
        entry.ledgerGuid = ledger->ledgerGuid;
        // The wizard's entry carries a single bill name instead of a list of bills, and a name
        // already present is kept.
        if (ledger->billWise && entry.billName.trimmed().isEmpty())
            entry.billName = defaultBillRefName(w);
    }
    if (amount && *amount > 0)
        entry.amountText = QString::number(*amount, 'f', 2);
}

} // namespace

// Explains a mismatch between the tax named in the sentence and the route the draft takes, and
// returns an empty string when there is none. It only words the matter and changes nothing in the
// draft.
QString taxRouteNote(const VoucherFields &draft, const VoucherEntryPolicy &policy, const QString &sentence)
{
    // Word boundaries and no regard for case: "IGST" or "igst" matches as a whole word, and the
    // second pattern takes CGST or SGST.
    static const QRegularExpression igst(u"\\bigst\\b"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression split(u"\\b[cs]gst\\b"_s, QRegularExpression::CaseInsensitiveOption);
    const VoucherTotals totals(draft, policy);
    const bool intra = totals.isIntraState();
    // Within the state, naming IGST is the mismatch. Between states it is naming CGST or SGST,
    // unless IGST is named as well.
    const bool named = intra ? sentence.contains(igst) : sentence.contains(split) && !sentence.contains(igst);
    if (!named || !totals.isInventoryMode())
        return {};
    const QString company = draft.companyState.value_or(QString()).trimmed();
    const QString place = draft.placeOfSupply.value_or(QString()).trimmed();
    if (!intra)
        return u"CGST + SGST was named, but the place of supply "_s + place +
               u" is outside the company's state "_s + company + u": IGST applies."_s;
    // With either state blank there are no two places to compare, so this text says why the local
    // route was taken instead of printing an empty name.
    if (place.isEmpty() || company.isEmpty())
        return u"IGST was named, but with no place of supply the voucher stays within the state: "
               u"CGST + SGST apply."_s;
    return u"IGST was named, but the place of supply "_s + place +
           u" is the company's own state: CGST + SGST apply."_s;
}

// Fills the wizard and returns the sentence to show, built from chips in the order things were
// filled. Unlike the form's fill it works on the wizard's existing entries and puts money at two
// decimals.
QString applyToWizard(WizardDraft &w, const VoucherMasterSet &m, const VoucherEntryPolicy &policy,
                      const VoucherPromptDraft &d)
{
    QStringList chips;
    if (const auto type = voucherTypeByGuid(m.voucherTypes, idOf(d.voucherTypeGuid))) {
        w.voucherType = type;
        w.category = type->primaryType;
        chips << type->name;
    }
    if (d.date)
        w.date.setDate(*d.date);
    if (d.reference && !d.reference->trimmed().isEmpty())
        w.reference = *d.reference;

    const auto party = ledgerByGuid(m.ledgers, idOf(d.partyLedgerGuid));
    const VoucherTotals totals(w, policy);
    if (totals.isInventoryMode()) {
        if (party) {
            applyWizardParty(w, *party);
            chips << party->name;
        }
        // Where the form takes the first ledger of the group, the wizard asks for the only one and
        // otherwise keeps its present choice.
        if (const auto line = ledgerByGuid(m.ledgers, idOf(d.lineLedgerGuid)))
            w.salesLedger = line;
        else if (const auto only = onlyLedgerUnder(m.ledgers, accountGroup(totals.isSalesType()), policy))
            w.salesLedger = only;
        if (const QList<PromptStockLine> stock = promptStockLines(d, m); !stock.isEmpty()) {
            w.itemLines.clear();
            for (const PromptStockLine &s : stock) {
                ItemLine line;
                takeStockItem(line, s.stock);
                // Whole quantities print without decimals and others with three: 2 gives "2" and
                // 2.5 gives "2.500".
                const bool whole = s.fill.quantity == std::floor(s.fill.quantity);
                line.quantityText = QString::number(s.fill.quantity, 'f', whole ? 0 : 3);
                if (s.fill.rate > 0)
                    line.rateText = QString::number(s.fill.rate, 'f', 2);
                line.godownGuid = s.fill.godownGuid;
                w.itemLines.append(line);
                chips << s.stock.name;
            }
            // Stock lines and a direct amount exclude each other, so a leftover amount is removed
            // here. The branch below switches the other way but does not clear the item lines.
            w.amountOnly = false;
            w.directAmountText.clear();
        } else if (d.amount && *d.amount > 0) {
            w.amountOnly = true;
            w.directAmountText = QString::number(*d.amount, 'f', 2);
            chips << money(*d.amount);
        }
    } else {
        const auto counter = ledgerByGuid(m.ledgers, idOf(d.counterLedgerGuid));
        const bool receipt = w.voucherType && w.voucherType->primaryType.trimmed().toLower() == u"receipt"_s;
        // The entries are filled where they stand, debit side first as on the form, and a wizard
        // with fewer than two is left as it is.
        if (w.entries.size() >= 2) {
            applyWizardEntry(w, w.entries[0], receipt ? counter : party, d.amount);
            applyWizardEntry(w, w.entries[1], receipt ? party : counter, d.amount);
        }
        if (party)
            chips << party->name;
        if (counter)
            chips << counter->name;
    }
    // The amount-only branch has already added this chip; the check keeps the amount from
    // appearing twice.
    if (d.amount && !chips.contains(money(*d.amount)))
        chips << money(*d.amount);
    const QString filled = chips.isEmpty() ? u"Prompt applied — check each step."_s
                                           : u"Filled "_s + chips.join(u" · "_s) + u" — check each step."_s;
    // Comes last because the party may have changed the place of supply that the note compares.
    const QString note = taxRouteNote(w, policy, d.sentence);
    return note.isEmpty() ? filled : filled + u' ' + note;
}

} // namespace zuvo::voucher_prompt_fill
