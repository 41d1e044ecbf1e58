/*
 * Reads a draft into the records the voucher writer posts, naming ledgers, godowns and stock items
 * by name instead of by GUID. Accounting lines find their ledgers in the loaded masters, while an
 * invoice takes its ledgers from the draft and its ledger lines from invoiceLedgerLines. The stock
 * lines are built first, because their total feeds the ledger lines. Policy switches decide
 * whether the buyer GSTIN, the e-way number and the transporter name go along. The builder changes
 * neither draft nor masters, so its methods can be called repeatedly.
 */
#include "services/voucher_entry/voucher_payloads.h"

#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_payload_parts.h"
#include "services/voucher_entry/voucher_totals.h"
#include "utils/decimal_round.h"

#include <cmath>

namespace zuvo::voucher_entry {

using namespace voucher_writer;

namespace {

// A missing ledger gives an empty name, and the line that asked for it is still built.
QString payloadLedgerName(const std::optional<LedgerRow> &ledger)
{
    return ledger ? ledger->name : QString();
}

LedgerEntry payloadLine(const QString &ledger, bool isDebit, double amount)
{
    LedgerEntry e;
    e.ledgerName = ledger;
    e.isDebit = isDebit;
    e.amount = decimal_round::paise(amount);
    return e;
}

} // namespace

// Keeps references, not copies: the draft, masters and policy must outlive the builder, and a
// change to the draft between two calls shows in the next payload.
VoucherPayloads::VoucherPayloads(const VoucherFields &draft, const VoucherMasterSet &masters,
                                 const VoucherEntryPolicy &policy)
    : m_draft(draft), m_masters(masters), m_policy(policy)
{
}

OptText VoucherPayloads::_t(const QString &text)
{
    return payloadText(text);
}

QStringList VoucherPayloads::_splitLines(const QString &text)
{
    QStringList out;
    // Trimming also takes the carriage return off text with Windows line ends, so "A\r\n\r\n B"
    // gives the two lines "A" and "B".
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (const QString t = line.trimmed(); !t.isEmpty())
            out.append(t);
    return out;
}

OptText VoucherPayloads::_gstinText(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    return t.isEmpty() ? OptText() : OptText(t);
}

QString VoucherPayloads::yyyymmdd(const QDate &date)
{
    return payloadDate(date);
}

QString VoucherPayloads::_defaultBillRefName() const
{
    return defaultBillRefName(m_draft);
}

std::optional<LedgerRow> VoucherPayloads::_ledgerByGuid(const OptText &guid) const
{
    return guid ? ledgerByGuid(m_masters.ledgers, *guid) : std::nullopt;
}

std::optional<GodownRow> VoucherPayloads::_godownByGuid(const OptText &guid) const
{
    return guid ? godownByGuid(m_masters.godowns, *guid) : std::nullopt;
}

OptText VoucherPayloads::_guessPartyLedger(const QList<EntryModel> &entries) const
{
    if (const auto ledger = firstBillWiseLedger(entries, m_masters.ledgers))
        return ledger->name;
    return std::nullopt;
}

bool VoucherPayloads::_hasEwayBillInput() const
{
    return hasEwayBillInput(m_draft, m_policy);
}

VoucherPayload VoucherPayloads::_buildGenericPayload(const QList<EntryModel> &entries) const
{
    VoucherPayload p;
    p.companyName = m_draft.companyName.value_or(QString());
    p.voucherType = m_draft.voucherType ? m_draft.voucherType->name : QString();
    p.date = yyyymmdd(m_draft.date.date());
    p.voucherNumber = _t(m_draft.voucherNo);
    p.narration = _t(m_draft.narration);
    p.reference = _t(m_draft.reference);
    p.partyLedgerName = _guessPartyLedger(entries);
    p.remoteId = m_draft.remoteId;
    for (const EntryModel &entry : entries) {
        LedgerEntry e = payloadLine(payloadLedgerName(_ledgerForEntry(entry)), entry.isDebit, entry.amount());
        for (const BillModel &bill : entry.bills) {
            const bool onAccount = bill.billType == QLatin1String(kOnAccount);
            // A bill without a positive amount is dropped, except an on-account one, which is sent
            // even at zero: of bills of 500, 0 and an on-account 0, the first and the last go out.
            if (!(bill.amount() > 0 || onAccount))
                continue;
            e.billAllocations.append(
                {formBillName(bill), bill.billType, decimal_round::paise(bill.amount())});
        }
        p.ledgerEntries.append(e);
    }
    return p;
}

QList<InventoryItem> VoucherPayloads::stockLines() const
{
    QList<InventoryItem> out;
    for (const ItemLine &line : m_draft.itemLines) {
        if (!goesAsStock(line))
            continue;
        InventoryItem item;
        item.stockItemName = line.stockItemName;
        item.ledgerName = payloadLedgerName(m_draft.salesLedger);
        // An unset or unknown godown sends an empty name and keeps the line.
        const auto godown = _godownByGuid(line.godownGuid);
        item.godownName = godown ? godown->name : QString();
        item.quantity = line.quantity();
        item.rate = line.rate();
        item.amount = VoucherTotals::lineValue(line);
        item.unit = line.unit;
        item.hsnCode = _t(line.hsn);
        out.append(item);
    }
    return out;
}

QList<LedgerEntry> VoucherPayloads::invoiceEntries(const QList<InventoryItem> &stock) const
{
    // What the stock lines already carry: lines of 100.00 and 50.50 make 150.50. An item line that
    // did not go as stock is absent from this sum, so invoiceLedgerLines needs the figure to know
    // what the items have not covered.
    double carried = 0;
    for (const InventoryItem &item : stock)
        carried += item.amount;
    QList<LedgerEntry> out;
    for (const InvoiceLedgerLine &line : invoiceLedgerLines(m_draft, m_policy, carried, !stock.isEmpty())) {
        LedgerEntry e = payloadLine(payloadLedgerName(line.ledger), line.isDebit, line.amount);
        e.isPartyLedger = line.role == InvoiceLedgerLine::Role::Party;
        e.isGstTaxLedger = line.role == InvoiceLedgerLine::Role::Tax;
        // The bill takes e.amount, which payloadLine has already rounded, so it equals the party
        // line to the paisa; the unrounded line.amount could differ from it.
        if (e.isPartyLedger && m_draft.partyLedger && m_draft.partyLedger->billWise)
            e.billAllocations.append({partyBillName(m_draft), m_draft.billType, e.amount});
        out.append(e);
    }
    return out;
}

PartyDetails VoucherPayloads::partyDetails() const
{
    PartyDetails party;
    party.buyerName = _t(m_draft.buyerName);
    party.buyerAddress = _splitLines(m_draft.buyerAddress);
    if (m_policy.buyerGstinField)
        party.buyerGstin = _t(m_draft.buyerGstin);
    party.consigneeName = _t(m_draft.shipToName);
    party.consigneeAddress = _splitLines(m_draft.shipToAddress);
    party.consigneeGstin = _t(m_draft.shipToGstin);
    // The draft has one state for both: the place of supply also stands as the consignee's state.
    party.consigneeState = m_draft.placeOfSupply;
    party.placeOfSupply = m_draft.placeOfSupply;
    party.gstRegistrationType = m_draft.gstRegType;
    return party;
}

DispatchDetails VoucherPayloads::dispatchDetails() const
{
    DispatchDetails d;
    d.deliveryNoteNo = _t(m_draft.deliveryNote);
    d.dispatchDocNo = _t(m_draft.dispatchDoc);
    d.dispatchedThrough = _t(m_draft.dispatchedThrough);
    d.destination = _t(m_draft.destination);
    d.carrierName = _t(m_draft.carrierName);
    d.billOfLadingNo = _t(m_draft.billOfLadingNo);
    if (m_draft.billOfLadingDate)
        d.billOfLadingDate = yyyymmdd(*m_draft.billOfLadingDate);
    d.motorVehicleNo = _t(m_draft.vehicleNo);
    return d;
}

std::optional<EwayBillDetails> VoucherPayloads::_buildEwayBillDetails() const
{
    // Without e-way input there is no block at all, so the default document type and sub type
    // below never create one by themselves.
    if (!_hasEwayBillInput())
        return std::nullopt;
    const VoucherFields &f = m_draft;
    EwayBillDetails e;
    e.consignorAddress = _splitLines(f.consignorAddress);
    e.consigneeAddress = _splitLines(f.consigneeAddress);
    e.documentType = _t(f.docType).value_or(QStringLiteral("Tax Invoice"));
    e.consigneePincode = _t(f.consigneePincode);
    e.subType = _t(f.subType).value_or(QStringLiteral("Supply"));
    e.consignorPlace = _t(f.consignorPlace);
    e.consignorPincode = _t(f.consignorPincode);
    e.consigneePlace = _t(f.consigneePlace);
    e.shippedFromState = _t(f.fromState);
    e.shippedToState = _t(f.toState);
    e.transporterId = _t(f.transporterId);
    if (m_policy.ewayNumberAndTransporterName) {
        e.ewayBillNumber = _t(f.ewayNo);
        e.transporterName = _t(f.transporterName);
    }
    e.distance = _t(f.distance);
    // The document date, transport mode and vehicle type go only with a vehicle number. Without
    // one these fields stay as the record starts them, while the rest of the block is still sent.
    if (const OptText vehicle = _t(f.vehicleNo)) {
        e.documentDate = yyyymmdd(f.date.date());
        e.transportMode = QStringLiteral("1 - Road");
        e.vehicleNumber = vehicle;
        e.vehicleType = QStringLiteral("R - Regular");
    }
    return e;
}

SalesVoucherPayload VoucherPayloads::_buildInventoryPayload() const
{
    const VoucherTotals totals(m_draft, m_policy);
    SalesVoucherPayload p;
    p.companyName = m_draft.companyName.value_or(QString());
    p.companyState = m_draft.companyState;
    // A GSTIN typed on the draft wins over the company's own. Blank text falls back to
    // m_draft.companyGstin, which is passed on as it is, without trimming or upper-casing here.
    p.companyGstin = _gstinText(m_draft.companyGstinText);
    if (!p.companyGstin)
        p.companyGstin = m_draft.companyGstin;
    p.voucherType = m_draft.voucherType ? m_draft.voucherType->name : QString();
    p.isSales = totals.isSalesType();
    p.date = yyyymmdd(m_draft.date.date());
    p.voucherNumber = _t(m_draft.voucherNo);
    p.narration = _t(m_draft.narration);
    p.reference = _t(m_draft.reference);
    p.partyLedgerName = payloadLedgerName(m_draft.partyLedger);
    if (m_draft.partyLedger)
        p.partyGstin = m_draft.partyLedger->gstin;
    p.remoteId = m_draft.remoteId;
    // Must come before the ledger entries, which are worked out from these very items.
    p.items = stockLines();
    p.ledgerEntries = invoiceEntries(p.items);
    p.party = partyDetails();
    p.dispatch = dispatchDetails();
    p.eway = _buildEwayBillDetails();
    return p;
}

} // namespace zuvo::voucher_entry
