/*
 * Writes ledger lines and their bill references as JSON and reads them back. An entry carries its
 * bill references as a nested list, and the key names in each toJson and fromJson pair must stay
 * equal, or a written record no longer reads back.
 */
#include "models/voucher_queue/queue_entry.h"

#include "models/voucher_queue/queue_json.h"

namespace zuvo {

using namespace queue_json;

Json QueueBillAllocation::toJson() const
{
    Json m = Json::object();
    m["name"] = name.toStdString();
    m["bill_type"] = bill_type.toStdString();
    m["amount"] = amount;
    return m;
}

QueueBillAllocation QueueBillAllocation::fromJson(const Json &map)
{
    const Json &m = asObject(map, "bill_allocations");
    QueueBillAllocation a;
    a.name = requiredText(m, "name");
    a.bill_type = requiredText(m, "bill_type");
    a.amount = requiredNumber(m, "amount");
    return a;
}

Json QueueEntry::toJson() const
{
    Json m = Json::object();
    m["ledger_guid"] = ledger_guid.toStdString();
    m["is_debit"] = is_debit;
    m["amount"] = amount;
    m["bill_allocations"] = list(bill_allocations);
    return m;
}

// The side is read as a required flag of its own, since the amount carries no sign to derive it
// from.
QueueEntry QueueEntry::fromJson(const Json &map)
{
    const Json &m = asObject(map, "entries");
    QueueEntry e;
    e.ledger_guid = requiredText(m, "ledger_guid");
    e.is_debit = requiredFlag(m, "is_debit");
    e.amount = requiredNumber(m, "amount");
    e.bill_allocations = records<QueueBillAllocation>(m, "bill_allocations", false);
    return e;
}

} // namespace zuvo
