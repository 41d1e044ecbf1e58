/*
 * Reads a draft into the payload for the cloud queue, where masters go by GUID. Accounting and
 * invoice payloads share one header; the first adds a line per entry with its bills, the second
 * adds stock, ledger lines, charges and the party, dispatch and e-way blocks. Stock lines travel
 * as quantity and rate without an amount, so their value is worked out anew, by the same rounding,
 * both when the ledger lines are made and when check tests the balance. The static check and
 * debugDump work on a finished payload and need no draft.
 */
#include "services/voucher_entry/voucher_queue_payloads.h"

#include "services/voucher_entry/voucher_balance.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_payload_parts.h"
#include "services/voucher_entry/voucher_totals.h"
#include "utils/decimal_round.h"

#include <cmath>

namespace zuvo::voucher_entry {

namespace {

OptText guidOf(const std::optional<LedgerRow> &ledger)
{
    return ledger ? OptText(ledger->ledgerGuid) : OptText();
}

QueueEntry queueLine(const QString &guid, bool isDebit, double amount)
{
    QueueEntry e;
    e.ledger_guid = guid;
    e.is_debit = isDebit;
    e.amount = decimal_round::paise(amount);
    return e;
}

} // namespace

// Holds references only, so the draft, masters and policy must stay alive as long as the builder
// is used.
VoucherQueuePayloads::VoucherQueuePayloads(const VoucherFields &draft, const VoucherMasterSet &masters,
                                           const VoucherEntryPolicy &policy)
    : m_draft(draft), m_masters(masters), m_policy(policy)
{
}

std::optional<LedgerRow> VoucherQueuePayloads::ledgerFor(const QString &guid) const
{
    return ledgerByGuid(m_masters.ledgers, guid);
}

// With no voucher type chosen, its GUID goes as an empty string, while a blank number, narration
// or reference goes as none.
VoucherQueuePayload VoucherQueuePayloads::header() const
{
    VoucherQueuePayload p;
    p.voucher_type_guid = m_draft.voucherType ? m_draft.voucherType->voucherTypeGuid : QString();
    p.date = payloadDate(m_draft.date.date());
    p.voucher_number = payloadText(m_draft.voucherNo);
    p.narration = payloadText(m_draft.narration);
    p.reference = payloadText(m_draft.reference);
    return p;
}

template <class Entry> OptText VoucherQueuePayloads::guessPartyLedger(const QList<Entry> &entries) const
{
    // None when no line sits on a bill-wise ledger, as in a voucher between cash and an expense
    // without bills.
    return guidOf(firstBillWiseLedger(entries, m_masters.ledgers));
}

// The wizard's line: one bill reference of the whole amount, on a bill-wise ledger only.
void VoucherQueuePayloads::addBills(const SingleBillEntryModel &entry, QueueEntry &line) const
{
    if (const auto ledger = ledgerFor(entry.ledgerGuid); ledger && ledger->billWise) {
        QString name = entry.billName.trimmed();
        // The typed name comes first, then the on-account name for that type, and last the draft's
        // default reference for other types.
        if (name.isEmpty())
            name = entry.billType == QLatin1String(kOnAccount) ? QString::fromLatin1(kOnAccount)
                                                               : defaultBillRefName(m_draft);
        // Reads line.amount, so the line must already have its rounded amount; the bill then
        // equals it exactly.
        line.bill_allocations.push_back({name, entry.billType, line.amount});
    }
}

// The form's line: every bill as typed.
void VoucherQueuePayloads::addBills(const EntryModel &entry, QueueEntry &line) const
{
    // Unlike the wizard's line, this neither asks whether the ledger is bill-wise nor replaces the
    // amount by the line's, and a bill of zero is kept.
    for (const BillModel &bill : entry.bills)
        line.bill_allocations.push_back(
            {formBillName(bill), bill.billType, decimal_round::paise(bill.amount())});
}

// The entry type picks the matching addBills overload at compile time. The two public functions
// below instantiate this template; a further entry type needs its own addBills.
template <class Entry>
VoucherQueuePayload VoucherQueuePayloads::genericPayload(const QList<Entry> &entries) const
{
    VoucherQueuePayload p = header();
    p.party_ledger_guid = guessPartyLedger(entries);
    for (const Entry &entry : entries) {
        QueueEntry e = queueLine(entry.ledgerGuid, entry.isDebit, entry.amount());
        addBills(entry, e);
        p.entries.push_back(e);
    }
    p.apply_round_off = true;
    return p;
}

VoucherQueuePayload
VoucherQueuePayloads::_buildGenericPayload(const QList<SingleBillEntryModel> &entries) const
{
    return genericPayload(entries);
}

VoucherQueuePayload VoucherQueuePayloads::_buildGenericPayload(const QList<EntryModel> &entries) const
{
    return genericPayload(entries);
}

std::vector<QueueItem> VoucherQueuePayloads::stockLines() const
{
    std::vector<QueueItem> out;
    for (const ItemLine &line : m_draft.itemLines) {
        if (!goesAsStock(line))
            continue;
        // Carries no amount: any code that needs the line's value must compute it as paise(qty *
        // rate), as invoiceEntries and check do.
        out.push_back({line.stockItemGuid, line.godownGuid, line.quantity(), line.rate()});
    }
    return out;
}

std::vector<QueueEntry> VoucherQueuePayloads::invoiceEntries(const std::vector<QueueItem> &stock) const
{
    // Each line is rounded before it is added, just as in check: a quantity of 3 at 33.333 carries
    // 100.00, not 99.999. With a different rounding here, the ledger lines and the stock could
    // miss each other by a paisa.
    double carried = 0;
    for (const QueueItem &item : stock)
        carried += decimal_round::paise(item.qty * item.rate);
    std::vector<QueueEntry> out;
    for (const InvoiceLedgerLine &line : invoiceLedgerLines(m_draft, m_policy, carried, !stock.empty())) {
        // A line without a ledger keeps its place with an empty GUID.
        QueueEntry e = queueLine(guidOf(line.ledger).value_or(QString()), line.isDebit, line.amount);
        if (line.role == InvoiceLedgerLine::Role::Party && m_draft.partyLedger &&
            m_draft.partyLedger->billWise)
            e.bill_allocations.push_back({partyBillName(m_draft), m_draft.billType, e.amount});
        out.push_back(e);
    }
    return out;
}

QueueParty VoucherQueuePayloads::party() const
{
    QueueParty p;
    p.buyer_name = payloadText(m_draft.buyerName);
    p.buyer_address = cleanAddressString(m_draft.buyerAddress);
    // A screen without the buyer GSTIN field sends the one on the party ledger; where the field
    // exists, a blank one is sent as none and the ledger is not consulted.
    if (m_policy.buyerGstinField)
        p.buyer_gstin = payloadText(m_draft.buyerGstin);
    else if (m_draft.partyLedger)
        p.buyer_gstin = cleanString(m_draft.partyLedger->gstin);
    p.consignee_name = payloadText(m_draft.shipToName);
    p.consignee_address = cleanAddressString(m_draft.shipToAddress);
    p.consignee_gstin = payloadText(m_draft.shipToGstin);
    p.place_of_supply = m_draft.placeOfSupply;
    p.gst_registration_type = m_draft.gstRegType;
    p.ship_same_as_bill = m_draft.shipToSameAsBuyer;
    return p;
}

QueueDispatch VoucherQueuePayloads::dispatch() const
{
    QueueDispatch d;
    d.delivery_note_no = payloadText(m_draft.deliveryNote);
    d.dispatch_doc_no = payloadText(m_draft.dispatchDoc);
    d.dispatched_through = payloadText(m_draft.dispatchedThrough);
    d.destination = payloadText(m_draft.destination);
    d.carrier_name = payloadText(m_draft.carrierName);
    d.bill_of_lading_no = payloadText(m_draft.billOfLadingNo);
    if (m_draft.billOfLadingDate)
        d.bill_of_lading_date = payloadDate(*m_draft.billOfLadingDate);
    d.motor_vehicle_no = payloadText(m_draft.vehicleNo);
    return d;
}

std::optional<QueueEway> VoucherQueuePayloads::eway() const
{
    if (!hasEwayBillInput(m_draft, m_policy))
        return std::nullopt;
    const VoucherFields &f = m_draft;
    QueueEway e;
    e.document_type = payloadText(f.docType).value_or(QStringLiteral("Tax Invoice"));
    e.sub_type = payloadText(f.subType).value_or(QStringLiteral("Supply"));
    // Only the text on the draft counts here, upper-cased and trimmed; when it is blank, the
    // draft's separate company GSTIN does not step in.
    e.company_gstin = payloadText(f.companyGstinText.toUpper());
    e.consignor_address = cleanAddressString(f.consignorAddress);
    e.consignor_place = payloadText(f.consignorPlace);
    e.consignor_pincode = payloadText(f.consignorPincode);
    e.shipped_from_state = payloadText(f.fromState);
    e.consignee_address = cleanAddressString(f.consigneeAddress);
    e.consignee_place = payloadText(f.consigneePlace);
    e.consignee_pincode = payloadText(f.consigneePincode);
    e.shipped_to_state = payloadText(f.toState);
    // The vehicle number is not part of this block; it travels in dispatch as motor_vehicle_no.
    e.transporter_id = payloadText(f.transporterId);
    e.distance = payloadText(f.distance);
    return e;
}

VoucherQueuePayload VoucherQueuePayloads::_buildInvoicePayload() const
{
    VoucherQueuePayload p = header();
    p.party_ledger_guid = guidOf(m_draft.partyLedger);
    p.place_of_supply = m_draft.placeOfSupply;
    // The items come first, since the entries are computed from them.
    p.items = stockLines();
    p.entries = invoiceEntries(p.items);
    p.sales_ledger_guid = guidOf(m_draft.salesLedger);
    // A charge goes out only with a ledger and an amount above zero, so a half-filled row leaves
    // no trace in this list.
    for (const ChargeLine &charge : m_draft.chargeLines)
        if (charge.ledger && charge.amount() > 0)
            p.charges.push_back(
                {charge.ledger->ledgerGuid, decimal_round::paise(charge.amount()), charge.includeInTaxable});
    p.tax_ledgers = QueueTaxLedgers{guidOf(m_draft.cgstLedger), guidOf(m_draft.sgstLedger),
                                    guidOf(m_draft.igstLedger), guidOf(m_draft.roundOffLedger)};
    p.dispatch = dispatch();
    p.eway = eway();
    p.party = party();
    // Repeats the type and name that invoiceEntries puts on the party line's bill; both come from
    // the same draft fields and must stay alike.
    if (m_draft.partyLedger && m_draft.partyLedger->billWise)
        p.party_bill = QueuePartyBill{m_draft.billType, partyBillName(m_draft)};
    p.apply_round_off = m_draft.roundOff;
    return p;
}

// Works out which side the stock falls on, then balances it with the entries. With the party
// debited 118.00 and tax credited 18.00, the stock of 100.00 counts as a credit and both sides are
// 118.00. Without a debited party line, or with no party GUID at all, the stock counts as a debit.
void VoucherQueuePayloads::check(const QString &remoteId, const VoucherQueuePayload &payload)
{
    QList<VoucherBalance::Posted> amounts;
    bool sales = false; // the inbox reads a debited party as a sale
    for (const QueueEntry &e : payload.entries) {
        amounts.append({e.is_debit, e.amount});
        if (payload.party_ledger_guid && e.ledger_guid == *payload.party_ledger_guid && e.is_debit)
            sales = true;
    }
    // Runs after all entries have been seen, because the party's line may stand anywhere among
    // them.
    for (const QueueItem &item : payload.items)
        amounts.append({!sales, decimal_round::paise(item.qty * item.rate)});
    VoucherBalance::check(remoteId, amounts);
}

// The invoice flag only chooses the word in the mode line; the counts and the JSON come from the
// payload itself.
QStringList VoucherQueuePayloads::debugDump(const QString &remoteId, const VoucherQueuePayload &payload,
                                            bool invoice)
{
    QStringList out;
    out << QStringLiteral("---- queue payload %1 ----").arg(remoteId);
    out << QStringLiteral("mode: %1, %2 stock lines, %3 entries")
               .arg(invoice ? QStringLiteral("invoice") : QStringLiteral("accounting"))
               .arg(payload.items.size())
               .arg(payload.entries.size());
    const Json json = payload.toJson();
    out << (payload.eway ? QStringLiteral("e-way block: sent, %1 keys").arg(payload.eway->toJson().size())
                         : QStringLiteral("e-way block: not sent"));
    // The JSON is split so that each of its lines becomes a list entry of its own, indented under
    // the heading.
    for (const QString &line : QString::fromStdString(json.dump(2)).split(QLatin1Char('\n')))
        out << QStringLiteral("  ") + line;
    out << QStringLiteral("---- end of queue payload ----");
    return out;
}

} // namespace zuvo::voucher_entry
