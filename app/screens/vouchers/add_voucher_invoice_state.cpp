// The invoice side of the voucher form's state: the item table and the direct amount, the party
// block, the GST route with its tax and round-off ledgers, the charges, the dispatch and e-way
// texts, and the "Test data" fill.

#include "screens/vouchers/add_voucher_screen_state.h"
#include "screens/vouchers/voucher_prompt_fill.h"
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

// The sample masters of "Test data", compared after normaliseMaster.
constexpr const char *kSampleType = "GST TAX INVOICE";
// The party and the two stock items must be found by these names, while the voucher type, sales
// ledger, IGST ledger and godown each have a fallback in fillWorkingEwaySample.
constexpr const char *kSampleParty = "Tamarind Stores";
constexpr const char *kSampleSales = "GST SALE";
constexpr const char *kSampleIgst = "IGST";
// Order matters: entry i fills items[i] in fillWorkingEwaySample, and each position there has its
// own quantity and rate.
constexpr std::array<const char *, 2> kSampleItems{"Reactive Dye Blue", "Reactive Dye Red"};
constexpr const char *kSampleGodown = "Main Location";

bool sameName(const QString &a, const char *b)
{
    return normaliseMaster(a) == normaliseMaster(QString::fromUtf8(b));
}

} // namespace

// Used for rates as well as quantities, so setItemRate keeps kQuantityDecimals places too, not the
// decimals of amountFieldText.
QString AddVoucherScreenState::quantityFieldText(const QString &typed) const
{
    return numberFieldText(typed, VoucherEntryPolicy::kQuantityDecimals);
}

// Returns null for a row outside the list, which the setters below rely on as their range check.
// The pointer leads into m_draft.itemLines, so it must not be held across adding or removing
// lines.
ItemLine *AddVoucherScreenState::itemAt(int row)
{
    return row >= 0 && row < m_draft.itemLines.size() ? &m_draft.itemLines[row] : nullptr;
}

// Keeps the order of m_masters.godowns, because setItemGodown takes a position in this list as its
// godown index.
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

// On an empty list this passes row -1, which removeItemLine turns away.
void AddVoucherScreenState::removeLastItemLine()
{
    removeItemLine(int(m_draft.itemLines.size()) - 1);
}

// The last remaining line can't be removed: with two lines one may go, with one line the call does
// nothing.
void AddVoucherScreenState::removeItemLine(int row)
{
    if (m_draft.itemLines.size() < 2 || !itemAt(row))
        return;
    m_itemRows.remove(row);
    emit changed();
}

// The text is compared after filtering, so a keystroke that leaves the stored text the same marks
// no row and emits nothing.
void AddVoucherScreenState::setItemQuantity(int row, const QString &text)
{
    ItemLine *line = itemAt(row);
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

// Typed text is stored in every case, but the chosen item survives only while the text equals its
// name exactly, case included. Otherwise its guid, godown, HSN, unit and tax rates go, so the line
// can't carry the tax of an item it no longer names. Quantity and rate stay. Retyping the full
// name doesn't bring the item back, since the guid is gone; it has to be picked again.
void AddVoucherScreenState::typeItemName(int row, const QString &text)
{
    ItemLine *line = itemAt(row);
    if (!line)
        return;
    line->stockItemName = text;
    const auto stock = stockByGuid(m_masters.stockItems, line->stockItemGuid);
    if (stock && stock->name == text)
        return;
    // Read before the guid is cleared. Of several keystrokes that move away from a chosen item,
    // the first signals a change and the later ones find no item and stay silent.
    const bool had = line->hasStockItem();
    line->stockItemGuid.clear();
    line->godownGuid.clear();
    line->hsn.clear();
    line->unit.clear();
    line->cgstRate = line->sgstRate = line->igstRate = 0;
    if (had) {
        m_itemRows.touched(row);
        emit changed();
    }
}

// Matches the query anywhere in the name or the HSN, ignoring case. A blank query matches every
// item, and the rows follow the order of the masters up to kStockSuggestionLimit.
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

// The suggestion index counts in the rows last set by suggestStockItems, not in the masters. The
// item's values are copied into the line, and a missing HSN becomes empty text.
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
    // The MRP fills in where the line's rate reads as 0, so a rate already there is kept when
    // another item is picked. An MRP of 120.5 is written as "120.50".
    if (s->mrpRate > 0 && line->rate() == 0)
        line->rateText = QString::number(s->mrpRate, 'f', 2);
    // With a single godown there is nothing to choose. With several, the field stays empty and
    // panelWarning asks for one.
    if (line->godownGuid.isEmpty() && m_masters.godowns.size() == 1)
        line->godownGuid = m_masters.godowns.first().godownGuid;
    m_itemRows.touched(row);
    emit changed();
}

// A godown is refused until the line has a stock item, which matches typeItemName clearing both
// together.
void AddVoucherScreenState::setItemGodown(int row, int godown)
{
    ItemLine *line = itemAt(row);
    if (!line || !line->hasStockItem() || godown < 0 || godown >= m_masters.godowns.size())
        return;
    line->godownGuid = m_masters.godowns[godown].godownGuid;
    m_itemRows.touched(row);
    emit changed();
}

// Position i here is rate i of the policy; directGstIndex and setDirectGstChoice count the same
// way, so no entry may be dropped or sorted here alone.
QStringList AddVoucherScreenState::directGstChoices() const
{
    QStringList out;
    for (const QString &rate : m_policy.directGstRates)
        out << rate + u"%"_s;
    return out;
}

int AddVoucherScreenState::directGstIndex() const
{
    for (int i = 0; i < m_policy.directGstRates.size(); ++i)
        if (m_policy.directGstRates[i].toDouble() == m_draft.directGstRate)
            return i;
    return -1;
}

void AddVoucherScreenState::setDirectAmount(const QString &text)
{
    const QString kept = m_lines.amountFieldText(text);
    if (kept == m_draft.directAmountText)
        return;
    // Stored before the check below, because directAmount() has to see the new text when it
    // decides whether a rate is needed.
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
    return rupeeText(plainMoney(m_draft.directAmount()));
}

bool AddVoucherScreenState::directGstShown() const
{
    return directPreviewShown() && totals().effectiveDirectGstRate() > 0;
}

// Whole rates are shown without decimals and others with one: 18 gives "+ GST @ 18%", 2.5 gives "+
// GST @ 2.5%".
QString AddVoucherScreenState::directGstLabel() const
{
    const double r = totals().effectiveDirectGstRate();
    const bool whole = r == std::floor(r);
    return u"+ GST @ "_s + QString::number(r, 'f', whole ? 0 : 1) + u"%"_s;
}

QString AddVoucherScreenState::directGstAmount() const
{
    return rupeeText(plainMoney(m_draft.directAmount() * totals().effectiveDirectGstRate() / 100));
}

// Adds the unrounded tax to the amount and formats once, rather than adding up the formatted
// texts. An amount of 1000 at 18 percent gives 1000 + 180 = 1180.
QString AddVoucherScreenState::directLineTotal() const
{
    const double amount = m_draft.directAmount();
    return rupeeText(plainMoney(amount + amount * totals().effectiveDirectGstRate() / 100));
}

// Works in two passes: first it looks up every master it needs and collects the names of those not
// found, then it overwrites the draft. A missing master therefore leaves the form as it was.
void AddVoucherScreenState::fillWorkingEwaySample()
{
    QStringList missing;
    std::optional<VoucherTypeRow> type;
    for (const VoucherTypeRow &t : m_masters.voucherTypes)
        if (sameName(t.name, kSampleType)) {
            type = t;
            break;
        }
    // Fallback when no type has the sample name: the first one whose primary type is sales and
    // whose normalised name contains "tax invoice".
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
    // A sales ledger of another name will do, as long as it is found under Sales Accounts. The
    // party above has no such fallback.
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
    // A lone godown stands in whatever its name is; with several, the sample name has to match.
    if (!godown && m_masters.godowns.size() == 1)
        godown = m_masters.godowns.first();
    if (!godown)
        missing << QString::fromUtf8(kSampleGodown) + u" godown"_s;

    // Reports all gaps in one message. Past this return the type, the ledgers, both items and the
    // godown hold a value, which the dereferences below depend on.
    if (!missing.isEmpty()) {
        MessageHelper::showError(u"Sample data missing: "_s + missing.join(u", "_s) + u"."_s);
        return;
    }

    FormDraft &d = m_draft;
    d.voucherType = type;
    d.partyLedger = party;
    d.salesLedger = sales;
    d.igstLedger = igst;
    // CGST, SGST and round-off ledgers already chosen are kept, and failing to find one doesn't
    // stop the fill, because the inter-state sample is taxed through IGST.
    if (!d.cgstLedger)
        d.cgstLedger = ledgerByNameHint(m_masters.ledgers, {u"CGST"_s});
    if (!d.sgstLedger)
        d.sgstLedger = ledgerByNameHint(m_masters.ledgers, {u"SGST"_s});
    if (!d.roundOffLedger)
        d.roundOffLedger = ledgerByNameHint(m_masters.ledgers, {u"Round Off"_s, u"Round-off"_s});

    // The sample party sits in another state than the company, so the sample is inter-state.
    const bool companyInGujarat =
        d.companyState.value_or(QString()).trimmed().compare(u"Gujarat"_s, Qt::CaseInsensitive) == 0;
    // A company state of " gujarat " gives Tamil Nadu; any other state, or none, gives Gujarat.
    // State, GSTIN, city and PIN code test the same flag and must change together, since a GSTIN
    // begins with its state's code.
    const QString partyState = companyInGujarat ? u"Tamil Nadu"_s : u"Gujarat"_s;
    const QString partyGstin = companyInGujarat ? u"33AAKCT4821M1Z2"_s : u"24AAKCT4821M1Z6"_s;
    const QString partyCity = companyInGujarat ? u"Coimbatore"_s : u"Surat"_s;
    const QString partyPin = companyInGujarat ? u"641018"_s : u"395002"_s;
    const QString partyAddress = u"Plot 14, Ring Road Textile Market\n"_s + partyCity + u" "_s + partyPin;

    d.placeOfSupply = partyState;
    d.gstRegType = u"Regular"_s;
    // Replaces the day and keeps the time of day the draft already had.
    d.date = QDateTime(QDate(2026, 6, 4), d.date.time());
    d.voucherNo.clear();
    d.reference = u"TEST-EWB-0604"_s;
    d.narration = u"Test voucher to check the e-way bill details. Do not send it to the e-way bill portal; "
                  u"delete it after verification."_s;
    d.buyerName = d.shipToName = QString::fromUtf8(kSampleParty);
    d.buyerAddress = d.shipToAddress = partyAddress;
    d.buyerGstin = d.shipToGstin = partyGstin;
    d.shipToSameAsBuyer = true;

    // Takes names, unit, CGST and SGST rates from the stock item, but sets HSN and IGST rate
    // itself, so the sample doesn't depend on how those two are filled in the masters.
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
    // The lines come to 125 × 370 = 46,250 and 250 × 295 = 73,750, together 120,000; IGST at 18
    // percent on that is 21,600.
    d.itemLines = {sampleLine(*items[0], 125, 370), sampleLine(*items[1], 250, 295)};
    // The direct amount is emptied so that the item lines alone carry the value. The zero rate
    // lets setDirectAmount derive a default again later.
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
    // The company's own GSTIN is used when there is one; the literal steps in when the value is
    // absent.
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
    // defaultBillRefName is given the whole draft, so it is called after the party, date, number
    // and reference have been set.
    d.billName = defaultBillRefName(d);
    d.roundOff = false;
    d.chargeLines.clear();
    m_details.setEwayShown(true);
    m_promptStatus = u"Working e-way sample filled."_s;

    // The draft was written directly, past m_types and the row models, so both are brought into
    // line before changed() makes the views read again.
    m_types.select(d.voucherType);
    resetLineModels();
    emit changed();
    MessageHelper::showSuccess(u"Working e-way sample filled."_s);
}

} // namespace zuvo
