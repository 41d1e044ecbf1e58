/*
 * Converts the item and charge lines of a queued invoice to JSON and back; a missing identifier of
 * the stock item or ledger, or a missing number, makes reading throw.
 */
#include "models/voucher_queue/queue_line_items.h"

#include "models/voucher_queue/queue_json.h"

namespace zuvo {

using namespace queue_json;

Json QueueItem::toJson() const
{
    Json m = Json::object();
    m["stock_item_guid"] = stock_item_guid.toStdString();
    m["godown_guid"] = godown_guid.toStdString();
    m["qty"] = qty;
    m["rate"] = rate;
    return m;
}

QueueItem QueueItem::fromJson(const Json &map)
{
    const Json &m = asObject(map, "items");
    QueueItem i;
    i.stock_item_guid = requiredText(m, "stock_item_guid");
    // Absent, null and empty text all become the empty string, which toJson writes out again as
    // text.
    i.godown_guid = optionalText(m, "godown_guid").value_or(QString());
    i.qty = requiredNumber(m, "qty");
    i.rate = requiredNumber(m, "rate");
    return i;
}

Json QueueCharge::toJson() const
{
    Json m = Json::object();
    m["ledger_guid"] = ledger_guid.toStdString();
    m["amount"] = amount;
    m["include_in_taxable"] = include_in_taxable;
    return m;
}

QueueCharge QueueCharge::fromJson(const Json &map)
{
    const Json &m = asObject(map, "charges");
    QueueCharge c;
    c.ledger_guid = requiredText(m, "ledger_guid");
    c.amount = requiredNumber(m, "amount");
    // Only an explicit false turns this off; absent or null reads as true, matching the field's
    // initial value.
    c.include_in_taxable = flagOr(m, "include_in_taxable", true);
    return c;
}

} // namespace zuvo
