// The resolution step of the inbox flow: a queued voucher names its masters by Tally GUID, Tally's
// import needs their names, which come from the company's masters as the backend has them.

#include "services/vouchers/mobile_voucher_inbox_service.h"
#include "utils/decimal_round.h"
#include "utils/log.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

struct ResolvedStock
{
    QString name;
    QString unit;
    std::optional<QString> hsnCode;
};

struct ResolvedLedger
{
    QString name;
    std::optional<QString> gstin;
    bool billWise = false;
};

// The first map whose value under the key, as text, is the GUID; only that one counts.
const Json *queuedFirstByGuid(const Json &list, const QString &guid, const char *key)
{
    const std::string wanted = guid.toStdString();
    for (const Json &map : list) {
        const auto value = map.find(key);
        if (value != map.end() && !value->is_null() && json::textFormUtf8(*value) == wanted)
            return &map;
    }
    return nullptr;
}

// The map's "name" when it is text and not empty; a name of another type is a type error.
std::optional<QString> queuedMasterName(const Json &map)
{
    const QString name = json::text(map, "name");
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> queuedNameByGuid(const Json &list, const QString &guid, const char *key)
{
    const Json *map = queuedFirstByGuid(list, guid, key);
    return map ? queuedMasterName(*map) : std::nullopt;
}

const Json &queuedMemberOrNull(const Json &map, const char *key)
{
    static const Json null;
    const auto it = map.find(key);
    return it == map.end() ? null : *it;
}

std::optional<ResolvedLedger> queuedLedgerInfo(const Json &ledgers, const QString &guid)
{
    const Json *map = queuedFirstByGuid(ledgers, guid, "ledger_guid");
    if (!map)
        return std::nullopt;
    const std::optional<QString> name = queuedMasterName(*map);
    if (!name)
        return std::nullopt;
    const Json &billWise = queuedMemberOrNull(*map, "is_billwise_on");
    if (!billWise.is_null() && !billWise.is_number_integer())
        throw JsonTypeError("is_billwise_on", "integer", billWise.type_name());
    return ResolvedLedger{*name, MobileVoucherInboxService::_clean(queuedMemberOrNull(*map, "gstin")),
                          !billWise.is_null() && billWise.get<qint64>() == 1};
}

std::optional<ResolvedStock> queuedStockInfo(const Json &items, const QString &guid)
{
    const Json *map = queuedFirstByGuid(items, guid, "stock_item_guid");
    if (!map)
        return std::nullopt;
    const std::optional<QString> name = queuedMasterName(*map);
    if (!name)
        return std::nullopt;
    return ResolvedStock{
        *name, MobileVoucherInboxService::_clean(queuedMemberOrNull(*map, "base_units")).value_or(QString()),
        MobileVoucherInboxService::_clean(queuedMemberOrNull(*map, "latest_hsn_code"))};
}

std::optional<QString> queuedBlankOfValue(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    return MobileVoucherInboxService::_blank(json::textForm(value));
}

std::optional<QString> queuedCompanyGstin(const VoucherQueuePayload &p, const Json &company)
{
    if (p.eway)
        if (auto fromEway = MobileVoucherInboxService::_blank(p.eway->company_gstin))
            return fromEway;
    for (const char *key : {"gsttin", "gstin", "company_gstin"}) {
        const Json &value = queuedMemberOrNull(company, key);
        if (!value.is_null())
            return queuedBlankOfValue(value); // an empty value hides the keys behind it
    }
    return std::nullopt;
}

QList<voucher_writer::BillAllocation> queuedEntryAllocations(const QueueEntry &entry)
{
    QList<voucher_writer::BillAllocation> out;
    for (const QueueBillAllocation &b : entry.bill_allocations)
        out.append(voucher_writer::BillAllocation{b.name, b.bill_type, b.amount});
    return out;
}

voucher_writer::PartyDetails queuedPartyDetails(const QueueParty &q)
{
    using M = MobileVoucherInboxService;
    voucher_writer::PartyDetails d;
    d.buyerName = M::_blank(q.buyer_name);
    d.buyerGstin = M::_blank(q.buyer_gstin);
    d.consigneeName = M::_blank(q.consignee_name);
    d.consigneeGstin = M::_blank(q.consignee_gstin);
    d.buyerAddress = M::_splitLines(q.buyer_address);
    d.consigneeAddress = M::_splitLines(q.consignee_address);
    d.consigneeState = M::_blank(q.place_of_supply);
    d.placeOfSupply = M::_blank(q.place_of_supply);
    d.gstRegistrationType = M::_blank(q.gst_registration_type).value_or(u"Regular"_s);
    return d;
}

voucher_writer::DispatchDetails queuedDispatchDetails(const QueueDispatch &q)
{
    using M = MobileVoucherInboxService;
    return voucher_writer::DispatchDetails{M::_blank(q.delivery_note_no),    M::_blank(q.dispatch_doc_no),
                                           M::_blank(q.dispatched_through),  M::_blank(q.destination),
                                           M::_blank(q.carrier_name),        M::_blank(q.bill_of_lading_no),
                                           M::_blank(q.bill_of_lading_date), M::_blank(q.motor_vehicle_no)};
}

voucher_writer::EwayBillDetails queuedEwayDetails(const VoucherQueuePayload &p)
{
    using M = MobileVoucherInboxService;
    const QueueEway &q = *p.eway;
    const std::optional<QString> vehicle =
        p.dispatch ? M::_blank(p.dispatch->motor_vehicle_no) : std::nullopt;
    voucher_writer::EwayBillDetails e;
    e.consignorAddress = M::_splitLines(q.consignor_address);
    e.consigneeAddress = M::_splitLines(q.consignee_address);
    e.documentType = M::_blank(q.document_type).value_or(u"Tax Invoice"_s);
    e.subType = M::_blank(q.sub_type).value_or(u"Supply"_s);
    e.consigneePincode = M::_blank(q.consignee_pincode);
    e.consignorPlace = M::_blank(q.consignor_place);
    e.consignorPincode = M::_blank(q.consignor_pincode);
    e.consigneePlace = M::_blank(q.consignee_place);
    e.shippedFromState = M::_blank(q.shipped_from_state);
    e.shippedToState = M::_blank(q.shipped_to_state);
    e.transporterId = M::_blank(q.transporter_id);
    e.distance = M::_blank(q.distance);
    if (vehicle) {
        e.documentDate = p.date;
        e.transportMode = u"1 - Road"_s;
        e.vehicleNumber = vehicle;
        e.vehicleType = u"R - Regular"_s;
    }
    return e;
}

QString queuedShown(const std::optional<QString> &value)
{
    return value && !value->isEmpty() ? *value : u"-"_s;
}

} // namespace

std::optional<QString> MobileVoucherInboxService::_clean(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    QString text = json::textForm(value);
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u <= 0x08) || u == 0x0B || u == 0x0C || (u >= 0x0E && u <= 0x1F) || u == 0x7F;
    });
    text = text.trimmed();
    if (text.isEmpty() || text == u"[]"_s || text == u"{}"_s ||
        text.compare(u"not applicable"_s, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return text;
}

std::optional<QString> MobileVoucherInboxService::_blank(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QStringList MobileVoucherInboxService::_splitLines(const std::optional<QString> &text)
{
    QStringList lines;
    if (!text)
        return lines;
    for (const QString &line : text->split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

bool MobileVoucherInboxService::_looksLikeGstTaxLedger(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == u"igst"_s || n == u"cgst"_s || n == u"sgst"_s)
        return true;
    for (const char *part :
         {"input igst", "input cgst", "input sgst", "output igst", "output cgst", "output sgst"})
        if (n.contains(QLatin1String(part)))
            return true;
    return false;
}

double MobileVoucherInboxService::_roundAmount(double value)
{
    return decimal_round::paise(value);
}

QCoro::Task<MobileVoucherInboxService::Resolved> MobileVoucherInboxService::_resolve(LocalInboxVoucher row)
{
    std::optional<VoucherMasters> masters;
    try {
        masters = co_await _mastersFor(row.company_guid);
    } catch (...) {
        log::line(log::kTally, u"masters of "_s + row.company_guid + u" not available: "_s +
                                   log::redact(log::errorText(std::current_exception())));
    }
    if (!masters)
        co_return Resolved::fail(u"Company "_s + row.company_guid + u" not found on server. Run a sync."_s);
    co_return _resolveWith(row, *masters);
}

MobileVoucherInboxService::Resolved MobileVoucherInboxService::_resolveWith(const LocalInboxVoucher &row,
                                                                            const VoucherMasters &m)
{
    const VoucherQueuePayload &p = row.payload;
    const QString companyName = json::text(m.company, "company_name");
    if (companyName.isEmpty())
        return Resolved::fail(u"Company name missing on server."_s);
    const std::optional<QString> voucherType =
        queuedNameByGuid(m.voucherTypes, p.voucher_type_guid, "voucher_type_guid");
    if (!voucherType)
        return Resolved::fail(u"Voucher type "_s + p.voucher_type_guid + u" not found. Re-sync."_s);

    const bool namesParty = p.party_ledger_guid && !p.party_ledger_guid->isEmpty();
    std::optional<ResolvedLedger> party;
    if (namesParty) {
        party = queuedLedgerInfo(m.ledgers, *p.party_ledger_guid);
        if (!party)
            return Resolved::fail(u"Party ledger "_s + *p.party_ledger_guid + u" not found."_s);
    }
    std::optional<QString> salesLedger;
    if (p.sales_ledger_guid && !p.sales_ledger_guid->isEmpty()) {
        salesLedger = queuedNameByGuid(m.ledgers, *p.sales_ledger_guid, "ledger_guid");
        if (!salesLedger)
            return Resolved::fail(u"Sales/Purchase ledger "_s + *p.sales_ledger_guid + u" not found."_s);
    }

    QList<voucher_writer::LedgerEntry> lines;
    for (const QueueEntry &entry : p.entries) {
        const std::optional<QString> name = queuedNameByGuid(m.ledgers, entry.ledger_guid, "ledger_guid");
        if (!name)
            return Resolved::fail(u"Ledger "_s + entry.ledger_guid + u" not found."_s);
        voucher_writer::LedgerEntry line;
        line.ledgerName = *name;
        line.isDebit = entry.is_debit;
        line.amount = entry.amount;
        line.isPartyLedger = namesParty && entry.ledger_guid == *p.party_ledger_guid;
        line.isGstTaxLedger = _looksLikeGstTaxLedger(*name);
        if (line.isPartyLedger && party->billWise && p.party_bill)
            line.billAllocations = {voucher_writer::BillAllocation{p.party_bill->bill_name,
                                                                   p.party_bill->bill_type, entry.amount}};
        else if (!(line.isPartyLedger && !party->billWise))
            line.billAllocations = queuedEntryAllocations(entry);
        lines.append(line);
    }

    if (!p.items.empty() && !salesLedger)
        return Resolved::fail(u"Invoice has items but no sales/purchase ledger was selected."_s);
    std::vector<ResolvedStock> stock;
    for (const QueueItem &item : p.items) {
        std::optional<ResolvedStock> info = queuedStockInfo(m.stockItems, item.stock_item_guid);
        if (!info)
            return Resolved::fail(u"Stock item "_s + item.stock_item_guid +
                                  u" not found. Re-sync masters."_s);
        // A line without a unit cannot be posted as stock; dropping it would post a different voucher.
        if (info->unit.isEmpty())
            return Resolved::fail(u"Stock item "_s + item.stock_item_guid +
                                  u" has no unit. Re-sync masters."_s);
        stock.push_back(*info);
    }
    QList<voucher_writer::InventoryItem> items;
    for (size_t i = 0; i < p.items.size(); ++i) {
        const QueueItem &item = p.items[i];
        QString godown = u"Main Location"_s;
        if (!item.godown_guid.isEmpty()) {
            const std::optional<QString> name = queuedNameByGuid(m.godowns, item.godown_guid, "godown_guid");
            if (!name)
                return Resolved::fail(u"Godown "_s + item.godown_guid + u" not found. Re-sync masters."_s);
            godown = *name;
        }
        items.append(voucher_writer::InventoryItem{stock[i].name, *salesLedger, godown, item.qty, item.rate,
                                                   _roundAmount(item.qty * item.rate), stock[i].unit,
                                                   stock[i].hsnCode});
    }

    SalesVoucherPayload out;
    out.companyName = companyName;
    out.companyState = queuedBlankOfValue(queuedMemberOrNull(m.company, "state"));
    out.companyGstin = queuedCompanyGstin(p, m.company);
    out.voucherType = *voucherType;
    out.isSales = false;
    for (const voucher_writer::LedgerEntry &line : lines)
        out.isSales = out.isSales || (line.isPartyLedger && line.isDebit);
    out.date = p.date;
    out.voucherNumber = p.voucher_number;
    out.narration = p.narration;
    out.reference = p.reference;
    out.partyLedgerName = party ? party->name : QString();
    out.partyGstin = party ? party->gstin : std::nullopt;
    if (!out.partyGstin && p.party)
        out.partyGstin = _blank(p.party->buyer_gstin);
    out.remoteId = row.remote_id;
    out.ledgerEntries = lines;
    out.items = items;
    if (p.party)
        out.party = queuedPartyDetails(*p.party);
    if (p.dispatch)
        out.dispatch = queuedDispatchDetails(*p.dispatch);
    if (p.eway && p.eway->hasAny())
        out.eway = queuedEwayDetails(p);
    return Resolved::ok(std::move(out));
}

void MobileVoucherInboxService::_debugDumpBeforePost(const LocalInboxVoucher &row,
                                                     const SalesVoucherPayload &p)
{
    QStringList out;
    out << u"===== CONNECTOR → TALLY  remoteId "_s + row.remote_id + u" ====="_s;
    out << u"voucher type : "_s + p.voucherType;
    out << u"date/number  : "_s + p.date + u" / "_s + p.voucherNumber.value_or(u"auto"_s);
    out << u"party        : "_s + p.partyLedgerName;
    out << u"company gstin: "_s +
               p.companyGstin.value_or(u"BLANK — e-way registration tags will be skipped"_s);
    out << u"items        : "_s + QString::number(p.items.size()) +
               u"  (0 items routes through Accounting Voucher View, which drops party/dispatch/e-way)"_s;
    out << u"ledger lines : "_s + QString::number(p.ledgerEntries.size());
    if (!row.payload.eway) {
        out << u"e-way FROM AWS : absent — payload_json carried no \"eway\" key"_s;
    } else {
        out << u"e-way FROM AWS : "_s;
        for (const QString &line : QString::fromStdString(row.payload.eway->toJson().dump(2)).split(u'\n'))
            out << u"  "_s + line;
    }
    if (!p.eway) {
        out << u"e-way TO TALLY : none — envelope will omit EWAYBILLDETAILS.LIST"_s;
    } else {
        const voucher_writer::EwayBillDetails &e = *p.eway;
        const auto place = [](const QStringList &address, const std::optional<QString> &placeName,
                              const std::optional<QString> &pin, const std::optional<QString> &state) {
            return (address.isEmpty() ? u"-"_s : address.join(u" | "_s)) + u", "_s + queuedShown(placeName) +
                   u", "_s + queuedShown(pin) + u", "_s + queuedShown(state);
        };
        out << u"e-way TO TALLY : hasAny="_s + (e.hasAny() ? u"true"_s : u"false"_s);
        out << u"  doc/sub      : "_s + queuedShown(e.documentType) + u" / "_s + queuedShown(e.subType);
        out << u"  consignor    : "_s +
                   place(e.consignorAddress, e.consignorPlace, e.consignorPincode, e.shippedFromState);
        out << u"  consignee    : "_s +
                   place(e.consigneeAddress, e.consigneePlace, e.consigneePincode, e.shippedToState);
        out << u"  transporter  : "_s + queuedShown(e.transporterId) + u"  distance "_s +
                   queuedShown(e.distance);
        out << u"  part-B       : vehicle "_s + queuedShown(e.vehicleNumber) + u"  mode "_s +
                   queuedShown(e.transportMode);
    }
    out << u"===== CONNECTOR → TALLY  END ====="_s;
    for (const QString &line : out)
        log::line(line);
}

} // namespace zuvo
