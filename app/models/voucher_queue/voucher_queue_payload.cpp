/*
 * Turns a queued voucher into JSON text and back, and works out the ledger lines its amounts lead
 * to. Reading passes from the parsed text through fromJson into the nested records, and an
 * exception on the way leaves before a payload is returned. postedLines starts from the entries
 * and adds the items' value opposite the party; debitTotal sums the debit lines of that result, so
 * the two agree.
 */
#include "models/voucher_queue/voucher_queue_payload.h"

#include "models/voucher_queue/queue_json.h"
#include "utils/decimal_round.h"

namespace zuvo {

using namespace queue_json;

namespace {
template <typename Record> void putRecord(Json &map, const char *key, const std::optional<Record> &value)
{
    if (value)
        map[key] = value->toJson();
}
} // namespace

std::vector<QueuePostedLine> VoucherQueuePayload::postedLines() const
{
    std::vector<QueuePostedLine> lines;
    std::optional<bool> partyDebit;
    for (const QueueEntry &e : entries) {
        lines.push_back({e.is_debit, e.amount});
        // Should the party stand on several entries, the last one decides the side.
        if (party_ledger_guid && e.ledger_guid == *party_ledger_guid)
            partyDebit = e.is_debit;
    }
    // Without the party's line the stock's side is unknown, and nothing is counted for it.
    if (items.empty() || !partyDebit)
        return lines;
    // A debited party puts the stock on the credit side, a credited party puts it on the debit
    // side.
    const bool sales = *partyDebit;
    double stock = 0;
    // Rounding each line first can differ from rounding the sum: three lines worth 0.333 give 0.33
    // three times, so 0.99 and not 1.00.
    for (const QueueItem &item : items)
        stock += decimal_round::paise(item.qty * item.rate);
    // A part no stock line carries already stands on the sales ledger: the stock joins that line.
    for (size_t i = 0; i < entries.size(); ++i)
        if (sales_ledger_guid && entries[i].ledger_guid == *sales_ledger_guid &&
            entries[i].is_debit != sales) {
            // So far lines holds one element per entry in the same order, so i fits both lists.
            // With the party at 1000 debit, the sales ledger at 100 credit and stock of 900, that
            // credit line becomes 1000 and no line is added.
            lines[i].amount = decimal_round::paise(lines[i].amount + stock);
            return lines;
        }
    // Reached when no entry has the sales ledger on the side opposite the party, also when no
    // sales ledger is set.
    lines.push_back({!sales, decimal_round::paise(stock)});
    return lines;
}

double VoucherQueuePayload::debitTotal() const
{
    double total = 0;
    // Stock counts here only when it is debited: with the party at 1000 credit and one item of 2
    // at 500, the total is 1000.
    for (const QueuePostedLine &line : postedLines())
        if (line.is_debit)
            total += line.amount;
    return total;
}

Json VoucherQueuePayload::toJson() const
{
    Json m = Json::object();
    m["voucher_type_guid"] = voucher_type_guid.toStdString();
    m["date"] = date.toStdString();
    putIfSet(m, "effective_date", effective_date);
    putIfSet(m, "voucher_number", voucher_number);
    putIfSet(m, "narration", narration);
    putIfSet(m, "reference", reference);
    putIfSet(m, "party_ledger_guid", party_ledger_guid);
    putIfSet(m, "place_of_supply", place_of_supply);
    m["entries"] = list(entries);
    putIfSet(m, "sales_ledger_guid", sales_ledger_guid);
    // Empty items and charges are left out and read back as empty lists, while entries is written
    // even when empty because fromJson requires it.
    if (!items.empty())
        m["items"] = list(items);
    if (!charges.empty())
        m["charges"] = list(charges);
    putRecord(m, "tax_ledgers", tax_ledgers);
    putRecord(m, "dispatch", dispatch);
    putRecord(m, "eway", eway);
    putRecord(m, "party", party);
    putRecord(m, "party_bill", party_bill);
    m["apply_round_off"] = apply_round_off;
    return m;
}

VoucherQueuePayload VoucherQueuePayload::fromJson(const Json &map)
{
    const Json &m = asObject(map, "payload");
    VoucherQueuePayload p;
    p.voucher_type_guid = requiredText(m, "voucher_type_guid");
    p.date = requiredText(m, "date");
    p.effective_date = optionalText(m, "effective_date");
    p.voucher_number = optionalText(m, "voucher_number");
    p.narration = optionalText(m, "narration");
    p.reference = optionalText(m, "reference");
    p.party_ledger_guid = optionalText(m, "party_ledger_guid");
    p.place_of_supply = optionalText(m, "place_of_supply");
    p.entries = records<QueueEntry>(m, "entries", true);
    p.sales_ledger_guid = optionalText(m, "sales_ledger_guid");
    p.items = records<QueueItem>(m, "items", false);
    p.charges = records<QueueCharge>(m, "charges", false);
    p.tax_ledgers = optionalRecord<QueueTaxLedgers>(m, "tax_ledgers");
    p.dispatch = optionalRecord<QueueDispatch>(m, "dispatch");
    p.eway = optionalRecord<QueueEway>(m, "eway");
    p.party = optionalRecord<QueueParty>(m, "party");
    p.party_bill = optionalRecord<QueuePartyBill>(m, "party_bill");
    p.apply_round_off = flagOr(m, "apply_round_off", true);
    return p;
}

QByteArray VoucherQueuePayload::toText() const
{
    return json::dump(toJson());
}

VoucherQueuePayload VoucherQueuePayload::fromText(const QByteArray &text)
{
    return fromJson(json::parse(text));
}

} // namespace zuvo
