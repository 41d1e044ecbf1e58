/*
 * Turns a form draft into a queue payload, either line by line from the ledger entries or as an
 * invoice from the party, stock, charge and tax fields. An invoice puts the party on one side and
 * sales, stock and tax on the other, while charges carry a side of their own. Lines with a unit
 * travel as items and not as entries. The builders do not verify the balance; checkBalanced is a
 * separate call on the finished payload and needs the same party side the builder used.
 */
#include "screens/mobile/mobile_form_queue.h"

#include "services/voucher_entry/voucher_balance.h"
#include "services/voucher_entry/voucher_payloads.h"
#include "services/voucher_entry/voucher_totals.h"
#include "utils/decimal_round.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo::mobile_form_queue {

using namespace voucher_entry;

namespace {

std::optional<QString> optionalText(const QString &text)
{
    return VoucherPayloads::_t(text);
}

// A ledger not chosen and a ledger with an empty GUID both give nullopt, so the payload field is
// left unset instead of holding an empty string.
std::optional<QString> guidOf(const std::optional<LedgerRow> &ledger)
{
    if (!ledger || ledger->ledgerGuid.isEmpty())
        return std::nullopt;
    return ledger->ledgerGuid;
}

void fillCommon(VoucherQueuePayload &p, const FormDraft &d)
{
    p.voucher_type_guid = d.voucherType ? d.voucherType->voucherTypeGuid : QString();
    p.date = VoucherPayloads::yyyymmdd(d.date.date());
    p.voucher_number = optionalText(d.voucherNo);
    p.narration = optionalText(d.narration);
    p.reference = optionalText(d.reference);
}

// A typed name wins once trimmed. A blank one becomes the on-account constant for that bill type
// and stays empty for the others.
QString billNameFor(const BillModel &bill)
{
    const QString name = bill.name.trimmed();
    if (!name.isEmpty())
        return name;
    return bill.billType == QLatin1String(kOnAccount) ? QString::fromLatin1(kOnAccount) : QString();
}

QueueEntry entry(const QString &guid, bool debit, double amount)
{
    QueueEntry e;
    e.ledger_guid = guid;
    e.is_debit = debit;
    e.amount = amount;
    return e;
}

QueueDispatch dispatchOf(const FormDraft &d)
{
    QueueDispatch q;
    q.delivery_note_no = optionalText(d.deliveryNote);
    q.dispatch_doc_no = optionalText(d.dispatchDoc);
    q.dispatched_through = optionalText(d.dispatchedThrough);
    q.destination = optionalText(d.destination);
    q.carrier_name = optionalText(d.carrierName);
    q.bill_of_lading_no = optionalText(d.billOfLadingNo);
    if (d.billOfLadingDate)
        q.bill_of_lading_date = VoucherPayloads::yyyymmdd(*d.billOfLadingDate);
    q.motor_vehicle_no = optionalText(d.vehicleNo);
    return q;
}

QueueParty partyOf(const FormDraft &d)
{
    QueueParty q;
    q.buyer_name = optionalText(d.buyerName);
    q.buyer_address = cleanAddressString(d.buyerAddress);
    q.buyer_gstin = optionalText(d.buyerGstin);
    q.consignee_name = optionalText(d.shipToName);
    q.consignee_address = cleanAddressString(d.shipToAddress);
    q.consignee_gstin = optionalText(d.shipToGstin);
    q.place_of_supply = d.placeOfSupply;
    q.gst_registration_type = d.gstRegType;
    q.ship_same_as_bill = d.shipToSameAsBuyer;
    return q;
}

// Splits the taxable lines in two: those with a unit go out as stock items, and invoicePayload
// adds the value of the rest to the sales ledger's entry.
bool sentAsItem(const ItemLine &line)
{
    return VoucherTotals::isTaxableLine(line) && !line.unit.isEmpty();
}

} // namespace

VoucherQueuePayload queuePayloadFor(const FormDraft &draft, const VoucherMasterSet &masters,
                                    const VoucherEntryPolicy &policy)
{
    return VoucherTotals(draft, policy).isInventoryMode() ? invoicePayload(draft, policy)
                                                          : genericPayload(draft, masters);
}

VoucherQueuePayload genericPayload(const FormDraft &d, const VoucherMasterSet &masters)
{
    VoucherQueuePayload p;
    fillCommon(p, d);
    // The first line, in entry order, whose ledger is among the masters and is bill-wise names the
    // party; if there is none the field stays unset.
    for (const EntryModel &line : d.entries) {
        if (p.party_ledger_guid || line.ledgerGuid.isEmpty())
            continue;
        if (const auto ledger = ledgerByGuid(masters.ledgers, line.ledgerGuid); ledger && ledger->billWise)
            p.party_ledger_guid = ledger->ledgerGuid;
    }
    for (const EntryModel &line : d.entries) {
        QueueEntry e = entry(line.ledgerGuid, line.isDebit, decimal_round::paise(line.amount()));
        // Kept whatever the line's ledger is now, as the desktop form keeps them.
        for (const BillModel &bill : line.bills)
            e.bill_allocations.push_back({billNameFor(bill), bill.billType, decimal_round::paise(bill.amount())});
        p.entries.push_back(std::move(e));
    }
    p.apply_round_off = true;
    return p;
}

VoucherQueuePayload invoicePayload(const FormDraft &d, const VoucherEntryPolicy &policy)
{
    const VoucherTotals totals(d, policy);
    const bool partyDebit = totals.isSalesType();
    VoucherQueuePayload p;
    fillCommon(p, d);
    p.party_ledger_guid = guidOf(d.partyLedger);
    p.place_of_supply = d.placeOfSupply;
    p.sales_ledger_guid = guidOf(d.salesLedger);

    double unitless = 0;
    for (const ItemLine &line : d.itemLines) {
        if (sentAsItem(line))
            p.items.push_back({line.stockItemGuid, line.godownGuid, line.quantity(), line.rate()});
        else if (VoucherTotals::isTaxableLine(line))
            unitless += VoucherTotals::lineValue(line);
    }

    const double partyAmount = totals.roundedTotal();
    QueueEntry party = entry(d.partyLedger ? d.partyLedger->ledgerGuid : QString(), partyDebit, partyAmount);
    const QString billName = d.billName.trimmed().isEmpty() ? defaultBillRefName(d) : d.billName.trimmed();
    const bool billWise = d.partyLedger && d.partyLedger->billWise;
    // Only a bill-wise party gets a bill. The single reference takes the whole party amount, and
    // the same name and type are repeated in `party_bill`, so the two must change together.
    if (billWise) {
        party.bill_allocations.push_back({billName, d.billType, partyAmount});
        p.party_bill = QueuePartyBill{d.billType, billName};
    }
    p.entries.push_back(std::move(party));

    const QString salesGuid = d.salesLedger ? d.salesLedger->ledgerGuid : QString();
    // Without items the whole item subtotal is posted to the sales ledger. With items, their value
    // already counts on this side through quantity and rate, and posting it again would double it.
    // So only the direct amount and the lines without a unit are posted: 100 direct and 50
    // unitless give one entry of 150, and a sum of zero gives none.
    if (p.items.empty())
        p.entries.push_back(entry(salesGuid, !partyDebit, totals.subtotalItems()));
    else if (const double amount = decimal_round::paise(decimal_round::paise(d.directAmount()) + unitless);
             amount > 0)
        p.entries.push_back(entry(salesGuid, !partyDebit, amount));

    for (const ChargeLine &charge : d.chargeLines) {
        const double amount = decimal_round::paise(charge.amount());
        // Written as a negated comparison so that NaN is skipped along with zero and negative
        // amounts.
        if (!charge.ledger || !(amount > 0))
            continue;
        // A charge is recorded twice: the entry carries its debit or credit side for the balance,
        // the charge record its taxable flag.
        p.entries.push_back(entry(charge.ledger->ledgerGuid, charge.isDebit, amount));
        p.charges.push_back({charge.ledger->ledgerGuid, amount, charge.includeInTaxable});
    }

    if (totals.gstTotal() > 0) {
        // Tax stands opposite the party, as a CGST and an SGST entry within one state or as a
        // single IGST entry otherwise.
        if (totals.isIntraState()) {
            if (totals.cgstTotal() > 0) {
                p.entries.push_back(entry(guidOf(d.cgstLedger).value_or(QString()), !partyDebit, totals.cgstTotal()));
                p.entries.push_back(entry(guidOf(d.sgstLedger).value_or(QString()), !partyDebit, totals.sgstTotal()));
            }
        } else {
            p.entries.push_back(entry(guidOf(d.igstLedger).value_or(QString()), !partyDebit, totals.igstTotal()));
        }
    }

    const double delta = totals.roundOffDelta();
    // The side comes from the sign of the delta and the amount is made positive. With the party on
    // debit, a delta of 0.40 is a credit of 0.40 and a delta of -0.40 a debit of 0.40; with the
    // party on credit the sides swap. A delta below the tolerance posts nothing.
    if (d.roundOff && std::fabs(delta) >= kMoneyTolerance && d.roundOffLedger)
        p.entries.push_back(entry(d.roundOffLedger->ledgerGuid, partyDebit ? delta < 0 : delta > 0, std::fabs(delta)));

    p.tax_ledgers = QueueTaxLedgers{guidOf(d.cgstLedger), guidOf(d.sgstLedger), guidOf(d.igstLedger),
                                    guidOf(d.roundOffLedger)};
    p.dispatch = dispatchOf(d);
    p.party = partyOf(d);
    p.apply_round_off = d.roundOff;
    return p;
}

// The party side matters only for stock items, so it has no effect on a payload from
// genericPayload, which has none.
void checkBalanced(const VoucherQueuePayload &payload, bool partyIsDebit)
{
    QList<VoucherBalance::Posted> posted;
    for (const QueueEntry &e : payload.entries)
        posted.append({e.is_debit, e.amount});
    // Each item is rounded to paise by itself before it is summed: a quantity of 3 at 0.333 counts
    // as 1.00, not 0.999.
    for (const QueueItem &item : payload.items)
        posted.append({!partyIsDebit, decimal_round::paise(item.qty * item.rate)});
    VoucherBalance::check(payload.voucher_number.value_or(u"(new)"_s), posted);
}

} // namespace zuvo::mobile_form_queue
