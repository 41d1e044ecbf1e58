// The invoice side of the voucher form's state: the item table and the direct amount, the party
// block, the GST route with its tax and round-off ledgers, the charges, the dispatch and e-way
// texts, and the "Test data" fill.

#include "screens/home/add_voucher_screen_state.h"
#include "screens/home/voucher_prompt_fill.h"
#include "services/voucher_entry/voucher_form_checks.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"
#include "widgets/message_helper.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

// The rule by which shaped() cuts typed text before it is stored; Any leaves it untouched.
enum class Shape
{
    Any,
    Pincode,
    Distance,
    Gstin,
};

// Ties a key to the draft member that holds its text, so fields() and setField() work from one
// table and cannot disagree about a name.
struct TextField
{
    const char *key;
    QString VoucherFields::*member;
    Shape shape = Shape::Any;
};

// The keys are the draft's own names.
const std::array<TextField, 26> &textFields()
{
    // Built on the first call and then reused. The size must equal the number of rows: more rows
    // would not compile, and fewer would leave entries with a null member pointer that fields()
    // then follows.
    static const std::array<TextField, 26> fields{{
        {"buyerName", &VoucherFields::buyerName},
        {"buyerAddress", &VoucherFields::buyerAddress},
        {"buyerGstin", &VoucherFields::buyerGstin},
        {"shipToName", &VoucherFields::shipToName},
        {"shipToAddress", &VoucherFields::shipToAddress},
        {"shipToGstin", &VoucherFields::shipToGstin},
        {"deliveryNote", &VoucherFields::deliveryNote},
        {"dispatchDoc", &VoucherFields::dispatchDoc},
        {"dispatchedThrough", &VoucherFields::dispatchedThrough},
        {"destination", &VoucherFields::destination},
        {"carrierName", &VoucherFields::carrierName},
        {"billOfLadingNo", &VoucherFields::billOfLadingNo},
        {"vehicleNo", &VoucherFields::vehicleNo},
        {"docType", &VoucherFields::docType},
        {"subType", &VoucherFields::subType},
        {"companyGstinText", &VoucherFields::companyGstinText, Shape::Gstin},
        {"consignorAddress", &VoucherFields::consignorAddress},
        {"consignorPlace", &VoucherFields::consignorPlace},
        {"consignorPincode", &VoucherFields::consignorPincode, Shape::Pincode},
        {"fromState", &VoucherFields::fromState},
        {"consigneeAddress", &VoucherFields::consigneeAddress},
        {"consigneePlace", &VoucherFields::consigneePlace},
        {"consigneePincode", &VoucherFields::consigneePincode, Shape::Pincode},
        {"toState", &VoucherFields::toState},
        {"transporterId", &VoucherFields::transporterId},
        {"distance", &VoucherFields::distance, Shape::Distance},
    }};
    return fields;
}

// Keeps the characters the shape allows, up to its length.
QString shaped(const QString &typed, Shape shape)
{
    // Characters that are not allowed are skipped and do not count towards the limit: for a
    // pincode, "395 0021" loses its space and then its seventh digit, which leaves "395002".
    auto keep = [&](auto allowed, int limit) {
        QString out;
        for (const QChar c : typed)
            if (allowed(c) && out.size() < limit)
                out += c;
        return out;
    };
    switch (shape) {
    case Shape::Pincode:
        return keep([](QChar c) { return c >= u'0' && c <= u'9'; }, 6);
    case Shape::Gstin:
        // isLetterOrNumber() also accepts letters and digits of other scripts, so the code point
        // test narrows it to ASCII. Case stays as typed.
        return keep([](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }, 15);
    case Shape::Distance:
        return numberFieldText(typed, 2);
    case Shape::Any:
        break;
    }
    return typed;
}

QString nameOf(const std::optional<LedgerRow> &ledger)
{
    return ledger ? ledger->name : QString();
}

// The sample masters of "Test data", compared after normaliseMaster.
constexpr const char *kSampleType = "GST TAX INVOICE";
constexpr const char *kSampleParty = "Tamarind Stores";
constexpr const char *kSampleSales = "GST SALE";
constexpr const char *kSampleIgst = "IGST";
// The order matters: fillWorkingEwaySample() gives the first item 125 at 370 and the second 250 at
// 295.
constexpr std::array<const char *, 2> kSampleItems{"Reactive Dye Blue", "Reactive Dye Red"};
constexpr const char *kSampleGodown = "Main Location";

bool sameName(const QString &a, const char *b)
{
    return normaliseMaster(a) == normaliseMaster(QString::fromUtf8(b));
}

} // namespace

QString AddVoucherScreenState::quantityFieldText(const QString &typed) const
{
    return numberFieldText(typed, VoucherEntryPolicy::kQuantityDecimals);
}

// Doubles as the range check of the item setters: null for a row outside the list. The pointer
// leads into the draft's own list, so it must not be used after a line is added or removed.
ItemLine *AddVoucherScreenState::itemAt(int row)
{
    return row >= 0 && row < m_draft.itemLines.size() ? &m_draft.itemLines[row] : nullptr;
}

ChargeLine *AddVoucherScreenState::chargeAt(int row)
{
    return row >= 0 && row < m_draft.chargeLines.size() ? &m_draft.chargeLines[row] : nullptr;
}

// Keeps the order of the masters, because setItemGodown() uses a position in this list as a
// position in m_masters.godowns.
QStringList AddVoucherScreenState::godownNames() const
{
    QStringList out;
    for (const GodownRow &g : m_masters.godowns)
        out << g.name;
    return out;
}

void AddVoucherScreenState::addItemLine()
{
    m_itemRows.append(ItemLine());
    emit changed();
}

void AddVoucherScreenState::duplicateLastItemLine()
{
    if (m_draft.itemLines.isEmpty())
        return;
    m_itemRows.append(m_draft.itemLines.last());
    emit changed();
}

void AddVoucherScreenState::removeLastItemLine()
{
    removeItemLine(int(m_draft.itemLines.size()) - 1);
}

void AddVoucherScreenState::removeItemLine(int row)
{
    // The last remaining line cannot be removed. This also stops the row of -1 that
    // removeLastItemLine() passes for an empty list.
    if (m_draft.itemLines.size() < 2 || !itemAt(row))
        return;
    m_itemRows.remove(row);
    emit changed();
}

void AddVoucherScreenState::setItemQuantity(int row, const QString &text)
{
    ItemLine *line = itemAt(row);
    // The comparison uses the cut text, so typing a character the field does not allow neither
    // touches the row nor emits.
    const QString kept = quantityFieldText(text);
    if (!line || kept == line->quantityText)
        return;
    line->quantityText = kept;
    m_itemRows.touched(row);
    emit changed();
}

void AddVoucherScreenState::setItemRate(int row, const QString &text)
{
    ItemLine *line = itemAt(row);
    const QString kept = quantityFieldText(text);
    if (!line || kept == line->rateText)
        return;
    line->rateText = kept;
    m_itemRows.touched(row);
    emit changed();
}

// Stores each typed name, and drops the link to a stock item once the text no longer equals that
// item's name exactly; a change of case is enough. The quantity and rate texts stay, while the
// godown, HSN, unit and tax rates go.
void AddVoucherScreenState::typeItemName(int row, const QString &text)
{
    ItemLine *line = itemAt(row);
    if (!line)
        return;
    line->stockItemName = text;
    const auto stock = stockByGuid(m_masters.stockItems, line->stockItemGuid);
    if (stock && stock->name == text)
        return;
    const bool had = line->hasStockItem();
    line->stockItemGuid.clear();
    line->godownGuid.clear();
    line->hsn.clear();
    line->unit.clear();
    line->cgstRate = line->sgstRate = line->igstRate = 0;
    // Only the loss of a link is announced; on a line without a stock item the new text is stored
    // silently.
    if (had) {
        m_itemRows.touched(row);
        emit changed();
    }
}

// Matches the query without regard to case anywhere in the name or the HSN, and takes hits in
// master order up to the limit. An empty query matches everything, so it lists the first
// kStockSuggestionLimit items.
void AddVoucherScreenState::suggestStockItems(const QString &text)
{
    const QString q = text.trimmed().toLower();
    QList<StockRow> out;
    for (const StockRow &s : m_masters.stockItems) {
        if (!q.isEmpty() && !s.name.toLower().contains(q) && !s.hsn.value_or(QString()).toLower().contains(q))
            continue;
        out.append(s);
        if (out.size() == kStockSuggestionLimit)
            break;
    }
    m_stockSuggestions.setRows(std::move(out));
}

void AddVoucherScreenState::chooseStockItem(int row, int suggestion)
{
    const StockRow *s = m_stockSuggestions.at(suggestion);
    ItemLine *line = itemAt(row);
    if (!s || !line)
        return;
    line->stockItemGuid = s->stockItemGuid;
    line->stockItemName = s->name;
    line->unit = s->unit;
    line->hsn = s->hsn.value_or(QString());
    line->cgstRate = s->cgstRate;
    line->sgstRate = s->sgstRate;
    line->igstRate = s->igstRate;
    // The master's rate is a default only: a mrpRate of 370 turns an empty rate into "370.00",
    // while a rate other than zero stays.
    if (s->mrpRate > 0 && line->rate() == 0)
        line->rateText = QString::number(s->mrpRate, 'f', 2);
    // With a single godown there is nothing to choose, so it is filled in; with several the line
    // waits for setItemGodown().
    if (line->godownGuid.isEmpty() && m_masters.godowns.size() == 1)
        line->godownGuid = m_masters.godowns.first().godownGuid;
    m_itemRows.touched(row);
    emit changed();
}

void AddVoucherScreenState::setItemGodown(int row, int godown)
{
    ItemLine *line = itemAt(row);
    if (!line || !line->hasStockItem() || godown < 0 || godown >= m_masters.godowns.size())
        return;
    line->godownGuid = m_masters.godowns[godown].godownGuid;
    m_itemRows.touched(row);
    emit changed();
}

QStringList AddVoucherScreenState::directGstChoices() const
{
    QStringList out;
    for (const QString &rate : m_policy.directGstRates)
        out << rate + u"%"_s;
    return out;
}

// Compares as numbers, so a rate text of "18" or "18.0" matches 18. A rate outside the policy's
// list gives -1, no selection.
int AddVoucherScreenState::directGstIndex() const
{
    for (int i = 0; i < m_policy.directGstRates.size(); ++i)
        if (m_policy.directGstRates[i].toDouble() == m_draft.directGstRate)
            return i;
    return -1;
}

void AddVoucherScreenState::setDirectAmount(const QString &text)
{
    const QString kept = amountFieldText(text);
    if (kept == m_draft.directAmountText)
        return;
    m_draft.directAmountText = kept;
    // Derived once: a rate already set stays when the amount changes again.
    if (m_draft.directAmount() > 0 && m_draft.directGstRate == 0)
        m_draft.directGstRate = totals().defaultDirectGstRate();
    emit changed();
}

void AddVoucherScreenState::setDirectGstChoice(int index)
{
    if (index < 0 || index >= m_policy.directGstRates.size())
        return;
    m_draft.directGstRate = m_policy.directGstRates[index].toDouble();
    emit changed();
}

QString AddVoucherScreenState::directAmountPreview() const
{
    return u"₹"_s + plainMoney(m_draft.directAmount());
}

bool AddVoucherScreenState::directGstShown() const
{
    return directPreviewShown() && totals().effectiveDirectGstRate() > 0;
}

// Whole rates show without decimals and others with one: 18 gives "+ GST @ 18%" and 2.5 gives "+
// GST @ 2.5%".
QString AddVoucherScreenState::directGstLabel() const
{
    const double r = totals().effectiveDirectGstRate();
    const bool whole = r == std::floor(r);
    return u"+ GST @ "_s + QString::number(r, 'f', whole ? 0 : 1) + u"%"_s;
}

QString AddVoucherScreenState::directGstAmount() const
{
    return u"₹"_s + plainMoney(m_draft.directAmount() * totals().effectiveDirectGstRate() / 100);
}

// Adds the tax to the unformatted amount: 1000 at 18 percent gives 1000 + 180 = 1180.
QString AddVoucherScreenState::directLineTotal() const
{
    const double amount = m_draft.directAmount();
    return u"₹"_s + plainMoney(amount + amount * totals().effectiveDirectGstRate() / 100);
}

QVariantMap AddVoucherScreenState::fields() const
{
    QVariantMap out;
    for (const TextField &f : textFields())
        out.insert(QString::fromLatin1(f.key), m_draft.*(f.member));
    return out;
}

// Finds the member by its key, cuts the text to the field's shape and returns what was kept, so
// the caller can show the stored text. An unknown key stores nothing and gets its text back
// unchanged.
QString AddVoucherScreenState::setField(const QString &key, const QString &text)
{
    for (const TextField &f : textFields()) {
        if (key != QLatin1String(f.key))
            continue;
        const QString kept = shaped(text, f.shape);
        if (kept != m_draft.*(f.member)) {
            m_draft.*(f.member) = kept;
            emit changed();
        }
        return kept;
    }
    return text;
}

// An empty choice falls back to "Regular", so this setter never stores an empty type.
void AddVoucherScreenState::setGstRegType(const QString &type)
{
    const QString value = type.isEmpty() ? u"Regular"_s : type;
    if (value == m_draft.gstRegType)
        return;
    m_draft.gstRegType = value;
    emit changed();
}

QStringList AddVoucherScreenState::gstRegTypeValues() const
{
    // A draft type outside the policy's list is added at the end; otherwise the choices would lack
    // the current value.
    QStringList out = m_policy.gstRegistrationTypes;
    if (!out.contains(m_draft.gstRegType))
        out << m_draft.gstRegType;
    return out;
}

// Built from gstRegTypeValues() so that both lists keep the same length and order; only the shown
// wording differs, and the stored value stays "Unregistered".
QStringList AddVoucherScreenState::gstRegTypeLabels() const
{
    QStringList out;
    for (const QString &v : gstRegTypeValues())
        out << (v == u"Unregistered"_s ? u"Unregistered / Consumer"_s : v);
    return out;
}

void AddVoucherScreenState::setShipSameAsBill(bool same)
{
    // Unticking changes only this flag and leaves the ship-to texts as they are.
    m_draft.shipToSameAsBuyer = same;
    // Copied at the tick only; later bill-to edits stay on the bill-to side.
    if (same) {
        m_draft.shipToName = m_draft.buyerName;
        m_draft.shipToAddress = m_draft.buyerAddress;
        m_draft.shipToGstin = m_draft.buyerGstin;
    }
    emit changed();
}

QString AddVoucherScreenState::gstRouteText() const
{
    return isIntraState() ? u"CGST + SGST"_s : u"IGST"_s;
}

QString AddVoucherScreenState::taxPreviewText() const
{
    const VoucherTotals t = totals();
    if (t.isIntraState())
        // The SGST amount always equals the CGST amount.
        return u"CGST "_s + plainMoney(t.cgstTotal()) + u" + SGST "_s + plainMoney(t.cgstTotal());
    return u"IGST "_s + plainMoney(t.igstTotal());
}

QString AddVoucherScreenState::cgstLedgerName() const
{
    return nameOf(m_draft.cgstLedger);
}

QString AddVoucherScreenState::sgstLedgerName() const
{
    return nameOf(m_draft.sgstLedger);
}

QString AddVoucherScreenState::igstLedgerName() const
{
    return nameOf(m_draft.igstLedger);
}

QString AddVoucherScreenState::roundOffLedgerName() const
{
    return nameOf(m_draft.roundOffLedger);
}

void AddVoucherScreenState::setRoundOff(bool on)
{
    if (on == m_draft.roundOff)
        return;
    m_draft.roundOff = on;
    emit changed();
}

// Both the suggestions and the final choice ask this, so they follow the same rule. The three tax
// slots take only duties and taxes ledgers, and an unknown slot name accepts none.
bool AddVoucherScreenState::ledgerAllowedForSlot(const QString &slot, const LedgerRow &ledger) const
{
    const VoucherLedgerRules r = rules();
    if (slot == u"cgst"_s || slot == u"sgst"_s || slot == u"igst"_s)
        return r.isDutiesAndTaxesLedger(ledger);
    if (slot == u"roundOff"_s)
        return r.isChargeLedgerAllowed(ledger);
    return slot == u"charge"_s;
}

// The slots share m_slotSuggestions, so each call replaces what another slot had put there. An
// empty query lists the first allowed ledgers, up to kSuggestionLimit.
void AddVoucherScreenState::suggestSlotLedgers(const QString &slot, const QString &text)
{
    const QString q = text.trimmed().toLower();
    QList<LedgerRow> out;
    for (const LedgerRow &l : m_masters.ledgers) {
        if (!ledgerAllowedForSlot(slot, l) || (!q.isEmpty() && !l.matchesLowered(q)))
            continue;
        out.append(l);
        if (out.size() == kSuggestionLimit)
            break;
    }
    m_slotSuggestions.setRows(std::move(out));
}

void AddVoucherScreenState::chooseSlotLedger(const QString &slot, int row, int suggestion)
{
    const LedgerRow *l = m_slotSuggestions.at(suggestion);
    // The ledger is checked against the slot again, because the shared list may have been filled
    // for a different slot: a ledger suggested for a charge must not end up as the CGST ledger
    // unless it is a tax ledger.
    if (!l || !ledgerAllowedForSlot(slot, *l))
        return;
    if (slot == u"cgst"_s)
        m_draft.cgstLedger = *l;
    else if (slot == u"sgst"_s)
        m_draft.sgstLedger = *l;
    else if (slot == u"igst"_s)
        m_draft.igstLedger = *l;
    else if (slot == u"roundOff"_s)
        m_draft.roundOffLedger = *l;
    else if (ChargeLine *c = chargeAt(row)) {
        // Reached for the "charge" slot only, the one that uses row; a row without a charge line
        // ends without a signal.
        c->ledger = *l;
        m_chargeRows.touched(row);
    } else
        return;
    emit changed();
}

QString AddVoucherScreenState::chargesHint() const
{
    // Which side adds to the bill depends on the voucher: credits are the extras on a sales
    // voucher, debits on the other types.
    return salesType()
               ? u"Cr for extra credits (freight, packing, split sales) or Dr for deductions (TDS withheld, "
                 u"discount, advance)."_s
               : u"Dr for extra debits (freight, expenses) or Cr for deductions (discount received, refund)."_s;
}

void AddVoucherScreenState::addCharge(bool isDebit)
{
    m_chargeRows.append(isDebit);
    emit changed();
}

void AddVoucherScreenState::removeCharge(int row)
{
    if (!chargeAt(row))
        return;
    m_chargeRows.remove(row);
    emit changed();
}

void AddVoucherScreenState::setChargeSide(int row, bool isDebit)
{
    ChargeLine *c = chargeAt(row);
    if (!c || c->isDebit == isDebit)
        return;
    // Written before the test, so that onPartySide() judges the line with its new side. A charge
    // on the party side cannot be part of the taxable value, so the flag goes off; flipping back
    // does not turn it on again.
    c->isDebit = isDebit;
    if (totals().onPartySide(*c))
        c->includeInTaxable = false;
    m_chargeRows.touched(row);
    emit changed();
}

void AddVoucherScreenState::setChargeAmount(int row, const QString &text)
{
    ChargeLine *c = chargeAt(row);
    const QString kept = numberFieldText(text, VoucherEntryPolicy::kChargeDecimals);
    if (!c || kept == c->amountText)
        return;
    c->amountText = kept;
    m_chargeRows.touched(row);
    emit changed();
}

void AddVoucherScreenState::setChargeIncluded(int row, bool included)
{
    ChargeLine *c = chargeAt(row);
    if (!c || c->includeInTaxable == included)
        return;
    c->includeInTaxable = included;
    m_chargeRows.touched(row);
    emit changed();
}

// An unset date gives an empty text; 4 June 2026 gives "04-06-2026".
QString AddVoucherScreenState::blDateText() const
{
    if (!m_draft.billOfLadingDate)
        return QString();
    const QDate d = *m_draft.billOfLadingDate;
    return d.toString(u"dd-MM-"_s) + QString::number(d.year());
}

// Falls back to the voucher's date while no bill of lading date is set; asking for it stores
// nothing.
QDate AddVoucherScreenState::blDatePickerStart() const
{
    return m_draft.billOfLadingDate.value_or(m_draft.date.date());
}

void AddVoucherScreenState::setBlDate(const QDate &date)
{
    // An invalid date is ignored and does not clear the stored one; clearBlDate() does that.
    if (!date.isValid())
        return;
    m_draft.billOfLadingDate = date;
    emit changed();
}

void AddVoucherScreenState::clearBlDate()
{
    m_draft.billOfLadingDate.reset();
    emit changed();
}

// A transporter ID and a distance of "474" give "Transporter ID | 474 km"; the ID itself is not
// shown. Texts of blanks only count as empty.
QString AddVoucherScreenState::ewaySubtitle() const
{
    QStringList parts;
    if (!m_draft.transporterId.trimmed().isEmpty())
        parts << u"Transporter ID"_s;
    if (!m_draft.distance.trimmed().isEmpty())
        parts << m_draft.distance.trimmed() + u" km"_s;
    return parts.isEmpty() ? u"Optional for e-way bill generation"_s : parts.join(u" | "_s);
}

QString AddVoucherScreenState::ewayProblem() const
{
    const OptText missing = VoucherFormChecks(m_draft, m_masters, m_policy).missingEwayRequiredField();
    return missing ? u"E-way bill: enter "_s + *missing + u"."_s : QString();
}

void AddVoucherScreenState::setEwayExpanded(bool open)
{
    if (open == m_ewayExpanded)
        return;
    m_ewayExpanded = open;
    emit changed();
}

// Fills the form with a fixed inter-state sales sample, using ledgers, items and a godown from the
// loaded masters. It works in two phases: first each required master is looked up and the absent
// ones are gathered, then the draft is written. A failed lookup thus leaves the draft untouched,
// and one message names all the gaps.
void AddVoucherScreenState::fillWorkingEwaySample()
{
    QStringList missing;
    std::optional<VoucherTypeRow> type;
    for (const VoucherTypeRow &t : m_masters.voucherTypes)
        if (sameName(t.name, kSampleType)) {
            type = t;
            break;
        }
    // Without a type of the sample's name, the first sales type whose normalised name contains
    // "tax invoice" serves.
    if (!type)
        for (const VoucherTypeRow &t : m_masters.voucherTypes)
            if (t.primaryType.toLower() == u"sales"_s && normaliseMaster(t.name).contains(u"tax invoice"_s)) {
                type = t;
                break;
            }
    if (!type)
        missing << QString::fromUtf8(kSampleType) + u" voucher type"_s;

    auto ledgerNamed = [&](const char *name) -> std::optional<LedgerRow> {
        for (const LedgerRow &l : m_masters.ledgers)
            if (sameName(l.name, name))
                return l;
        return std::nullopt;
    };
    const auto party = ledgerNamed(kSampleParty);
    if (!party)
        missing << QString::fromUtf8(kSampleParty) + u" ledger"_s;
    // The party must exist by name, but the sales and IGST ledgers have a fallback: the first
    // ledger under Sales Accounts, and one found by name hint.
    auto sales = ledgerNamed(kSampleSales);
    if (!sales)
        sales = firstLedgerUnder(m_masters.ledgers, u"Sales Accounts"_s, m_policy);
    if (!sales)
        missing << QString::fromUtf8(kSampleSales) + u" ledger"_s;
    auto igst = ledgerNamed(kSampleIgst);
    if (!igst)
        igst = ledgerByNameHint(m_masters.ledgers, {u"IGST"_s});
    if (!igst)
        missing << QString::fromUtf8(kSampleIgst) + u" ledger"_s;
    std::array<std::optional<StockRow>, 2> items;
    for (size_t i = 0; i < items.size(); ++i) {
        for (const StockRow &s : m_masters.stockItems)
            if (sameName(s.name, kSampleItems[i])) {
                items[i] = s;
                break;
            }
        if (!items[i])
            missing << QString::fromUtf8(kSampleItems[i]) + u" stock item"_s;
    }
    std::optional<GodownRow> godown;
    for (const GodownRow &g : m_masters.godowns)
        if (sameName(g.name, kSampleGodown)) {
            godown = g;
            break;
        }
    // A lone godown is accepted under any name; among several, none is guessed.
    if (!godown && m_masters.godowns.size() == 1)
        godown = m_masters.godowns.first();
    if (!godown)
        missing << QString::fromUtf8(kSampleGodown) + u" godown"_s;

    if (!missing.isEmpty()) {
        MessageHelper::showError(u"Sample data missing: "_s + missing.join(u", "_s) + u"."_s);
        return;
    }

    // Past the check above, the type, party, sales and IGST ledgers, both items and the godown
    // hold values; the dereferences in sampleLine and in its calls rely on that.
    FormDraft &d = m_draft;
    d.voucherType = type;
    d.partyLedger = party;
    d.salesLedger = sales;
    d.igstLedger = igst;
    // The CGST, SGST and round-off ledgers are filled only where empty and may stay empty, since
    // an inter-state sample without round-off needs none of them.
    if (!d.cgstLedger)
        d.cgstLedger = ledgerByNameHint(m_masters.ledgers, {u"CGST"_s});
    if (!d.sgstLedger)
        d.sgstLedger = ledgerByNameHint(m_masters.ledgers, {u"SGST"_s});
    if (!d.roundOffLedger)
        d.roundOffLedger = ledgerByNameHint(m_masters.ledgers, {u"Round Off"_s, u"Round-off"_s});

    // The sample party sits in another state than the company, so the sample is inter-state.
    const bool companyInGujarat =
        d.companyState.value_or(QString()).trimmed().compare(u"Gujarat"_s, Qt::CaseInsensitive) == 0;
    // A company in Gujarat gets a party in Tamil Nadu; one in another state, or with no state set,
    // gets a party in Gujarat. GSTIN, city and PIN switch on the same flag, so they stay in step
    // with the state.
    const QString partyState = companyInGujarat ? u"Tamil Nadu"_s : u"Gujarat"_s;
    const QString partyGstin = companyInGujarat ? u"33AAKCT4821M1Z2"_s : u"24AAKCT4821M1Z6"_s;
    const QString partyCity = companyInGujarat ? u"Coimbatore"_s : u"Surat"_s;
    const QString partyPin = companyInGujarat ? u"641018"_s : u"395002"_s;
    const QString partyAddress = u"Plot 14, Ring Road Textile Market\n"_s + partyCity + u" "_s + partyPin;

    d.placeOfSupply = partyState;
    d.gstRegType = u"Regular"_s;
    // Only the day is fixed; the time of day stays the draft's.
    d.date = QDateTime(QDate(2026, 6, 4), d.date.time());
    d.voucherNo.clear();
    d.reference = u"TEST-EWB-0604"_s;
    d.narration = u"Test voucher to check the e-way bill details. Do not send it to the e-way bill portal; "
                  u"delete it after verification."_s;
    d.buyerName = d.shipToName = QString::fromUtf8(kSampleParty);
    d.buyerAddress = d.shipToAddress = partyAddress;
    d.buyerGstin = d.shipToGstin = partyGstin;
    d.shipToSameAsBuyer = true;

    // The HSN and the IGST rate are fixed for the sample whatever the stock master says; the unit
    // and the CGST and SGST rates come from the master.
    auto sampleLine = [&](const StockRow &stock, double quantity, double rate) {
        ItemLine line;
        line.stockItemGuid = stock.stockItemGuid;
        line.stockItemName = stock.name;
        line.unit = stock.unit;
        line.cgstRate = stock.cgstRate;
        line.sgstRate = stock.sgstRate;
        line.godownGuid = godown->godownGuid;
        line.hsn = u"320416"_s;
        line.igstRate = 18;
        line.quantityText = voucher_prompt_fill::amountText(quantity);
        line.rateText = voucher_prompt_fill::amountText(rate);
        return line;
    };
    // The lines come to 125 x 370 = 46250 and 250 x 295 = 73750, together 120000, on which 18
    // percent IGST is 21600.
    d.itemLines = {sampleLine(*items[0], 125, 370), sampleLine(*items[1], 250, 295)};
    // An earlier direct amount would otherwise stay in the draft beside the item lines. The rate
    // of 0 lets setDirectAmount() derive a new one later.
    d.directAmountText.clear();
    d.directGstRate = 0;

    d.deliveryNote.clear();
    d.carrierName.clear();
    d.billOfLadingNo.clear();
    d.billOfLadingDate.reset();
    d.vehicleNo.clear();
    d.dispatchDoc = u"DSP-2026-0417"_s;
    d.dispatchedThrough = u"Sardar Roadways"_s;
    d.destination = partyCity;

    d.docType = u"Tax Invoice"_s;
    d.subType = u"Supply"_s;
    // The company's own GSTIN is used when the draft has one; the sample text only fills the gap.
    d.companyGstinText = d.companyGstin.value_or(u"27AAPCS5512K1Z3"_s);
    d.ewayNo.clear();
    d.consignorAddress = u"Unit 7, Sample Industrial Estate\nMIDC Bhosari\nPune"_s;
    d.consignorPlace = u"Pune"_s;
    d.consignorPincode = u"411026"_s;
    d.fromState = u"Maharashtra"_s;
    d.consigneeAddress = partyAddress;
    d.consigneePlace = partyState.toUpper();
    d.consigneePincode = partyPin;
    d.toState = partyState;
    d.transporterId = u"24AAGFS7719Q1Z8"_s;
    d.transporterName.clear();
    d.distance = u"474"_s;

    d.billType = QString::fromLatin1(kNewRef);
    d.billNameEdited = false;
    // Derived from the draft, so it comes after the voucher, reference and party fields have been
    // written.
    d.billName = defaultBillRefName(d);
    d.roundOff = false;
    d.chargeLines.clear();
    m_ewayExpanded = true;
    m_promptStatus = u"Working e-way sample filled."_s;

    m_typeRows.setSelected(d.voucherType);
    // The item and charge lists were replaced in the draft directly, past the row models, so the
    // models are reset before changed makes the page read again.
    resetLineModels();
    emit changed();
    MessageHelper::showSuccess(u"Working e-way sample filled."_s);
}

} // namespace zuvo
