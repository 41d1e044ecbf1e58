/*
 * Writes the vouchers a request selects as VOUCHER elements. writeVouchers() chooses slots, by
 * GUID filter or by date window, and its emit step drops those that are deleted without a
 * tombstone or fail the filters. VoucherWriter turns the rest into XML, leaving out the optional
 * fields and lists the request does not want. Lines nest by calls from write() to ledgerLine() and
 * inventoryLine(), and from there to batchLine(), with the voucher's indices resolved through the
 * company's masters. The walk of a date window ends once the sink has refused a block.
 */
#include "reply_writers.h"
#include "sim_dates.h"
#include "tally_values.h"

#include <algorithm>

namespace zuvo::sim {

namespace {

constexpr std::string_view kNotApplicable = "\x04 Not Applicable"; // written "&#4; Not Applicable"

// Holds references into the context, which must outlive it; one writer serves a whole reply.
// Ledger, item, unit and godown indices are used without a range check, so a voucher must bring
// valid ones. A negative v.party means that there is no party.
class VoucherWriter
{
public:
    explicit VoucherWriter(const ReplyContext &ctx)
        : ctx(ctx), r(ctx.request), xml(ctx.xml), m(ctx.company.masters()),
          bills(r.wants("ALLLEDGERENTRIES.BILLALLOCATIONS")),
          banks(r.wants("ALLLEDGERENTRIES.BANKALLOCATIONS")),
          batches(r.wants("ALLINVENTORYENTRIES.BATCHALLOCATIONS")),
          orderNo(r.wants("ALLINVENTORYENTRIES.BATCHALLOCATIONS.ORDERNO")),
          orderDue(r.wants("ALLINVENTORYENTRIES.BATCHALLOCATIONS.ORDERDUEDATE")),
          forms(ctx.company.spec().forms)
    {
    }

    void write(const Voucher &v)
    {
        // An imported voucher of a type outside VType is stored as a journal with its own name in
        // typeName, so that name wins here.
        const std::string type = v.typeName.empty() ? voucherTypeName(v.type) : v.typeName;
        // Derived from the type, this decides OBJVIEW and ISINVOICE; the names of the line lists
        // further down follow v.invoiceView instead.
        const bool invoice =
            isInvoice(v.type) || v.type == VType::SalesOrder || v.type == VType::PurchaseOrder;
        const char *view = v.type == VType::StockJournal ? "Consumption Voucher View"
                           : invoice                     ? "Invoice Voucher View"
                                                         : "Accounting Voucher View";
        ctx.beginRecord();
        xml.open("VOUCHER", {{"REMOTEID", v.guid},
                             {"VCHTYPE", type},
                             {"ACTION", "Create"},
                             {"OBJVIEW", view},
                             {"xmlns:UDF", "TallyUDF"}});
        const LedgerM *party = v.party >= 0 ? &m.ledgers[v.party] : nullptr;
        // Tests only whether the field is wanted, not whether it has a value: a voucher without a
        // party still gets an empty PARTYLEDGERNAME.
        const auto text = [&](const char *tag, const std::string &value) {
            if (r.wants(tag))
                xml.leaf(tag, value);
        };
        text("GUID", v.guid);
        text("DATE", yyyymmdd(v.day));
        text("EFFECTIVEDATE", yyyymmdd(v.day));
        text("VOUCHERTYPENAME", type);
        text("VOUCHERNUMBER", v.number);
        text("PARTYLEDGERNAME", party ? party->name : std::string());
        text("PARTYGSTIN", party ? party->gstin : std::string());
        text("NARRATION", v.narration);
        text("REFERENCE", v.reference);
        if (r.wants("MASTERID") && !forms.fileExport)
            xml.leaf("MASTERID", v.masterId);
        if (r.wants("ALTERID"))
            xml.leaf("ALTERID", v.alterId);
        // The day number sits above the low 19 bits and the slot's low 16 bits are added, so slot
        // 70000 contributes 4464. The cast must come before the multiplication, since from day
        // 4096 on the product no longer fits a 32-bit int.
        if (r.wants("VOUCHERKEY"))
            xml.leaf("VOUCHERKEY", int64_t(julianDay(v.day)) * 65536 * 8 + v.index % 65536);
        if (r.wants("VOUCHERRETAINKEY"))
            xml.leaf("VOUCHERRETAINKEY", int64_t(v.index + 1));
        text("PERSISTEDVIEW", view);
        text("VOUCHERNUMBERSERIES", "Default");
        // ISDEEMEDPOSITIVE on the voucher follows from its type alone; on a ledger line it comes
        // from the sign of the amount, and on a stock line from its inward flag.
        const std::pair<const char *, bool> flags[] = {
            {"ISDELETED", v.deleted},
            {"ISCANCELLED", v.cancelled},
            {"ISINVOICE", invoice},
            {"ISOPTIONAL", v.optional},
            {"ISDEEMEDPOSITIVE", v.type == VType::Sales || v.type == VType::DebitNote ||
                                     v.type == VType::Receipt || v.type == VType::DeliveryNote},
            {"HASDISCOUNTS", false}};
        for (const auto &[tag, value] : flags)
            if (r.wants(tag))
                xml.flag(tag, value);
        if (party) {
            text("GSTREGISTRATIONTYPE", party->gstin.empty() ? "Unregistered/Consumer" : "Regular");
            text("PLACEOFSUPPLY", party->state);
            text("STATENAME", party->state);
            text("COUNTRYOFRESIDENCE", "India");
            if (r.fetchAll) {
                xml.leaf("PARTYPINCODE", party->pincode);
                xml.leaf("CONSIGNEEMAILINGNAME", party->name);
                xml.leaf("CONSIGNEEGSTIN", party->gstin);
                xml.leaf("CONSIGNEEPINCODE", party->pincode);
                xml.flag("ISDELIVERYSAMEASCONSIGNEE", true);
                xml.flag("ISDISPATCHSAMEASCONSIGNOR", true);
            }
        }
        if (r.wants("EWAYBILLDETAILS"))
            ewayBills(v);
        if (forms.reservedMarks && v.invoiceView)
            xml.raw("CLASSNAME", "\x04 Invoice"); // Tally leaves this one unescaped
        // The invoice view keeps its postings in LEDGERENTRIES.LIST and the stock lines' accounting
        // allocations, with an empty scaffold of the other form, as Tally writes it.
        const char *ledgerList = v.invoiceView ? "LEDGERENTRIES.LIST" : "ALLLEDGERENTRIES.LIST";
        const char *stockList = v.invoiceView ? "INVENTORYENTRIES.LIST" : "ALLINVENTORYENTRIES.LIST";
        // The request is asked only about the ALL form, so this test governs LEDGERENTRIES.LIST in
        // the invoice view as well; the stock lists below work the same way.
        if (r.wants("ALLLEDGERENTRIES")) {
            if (v.invoiceView)
                xml.scaffold("ALLLEDGERENTRIES.LIST");
            for (const LedgerLine &l : v.ledgers)
                ledgerLine(v, l, ledgerList);
        }
        if (r.wants("ALLINVENTORYENTRIES"))
            for (const InventoryLine &line : v.inventory)
                inventoryLine(v, line, stockList);
        writeUdfs(xml, v.udfs);
        xml.close("VOUCHER");
    }

private:
    void ewayBills(const Voucher &v)
    {
        for (const EwayBill &e : v.ewayBills) {
            xml.open("EWAYBILLDETAILS.LIST");
            xml.leaf("BILLNUMBER", e.number);
            xml.leaf("BILLDATE", yyyymmdd(e.day));
            xml.leaf("SUBTYPE", "Supply");
            xml.flag("ISCANCELLED", e.cancelled);
            xml.close("EWAYBILLDETAILS.LIST");
        }
    }

    // Also writes the accounting allocation of a stock line, hence the list name as a parameter.
    // Debits are negative: -11800 gives ISDEEMEDPOSITIVE Yes, while 11800 or 0 gives No.
    void ledgerLine(const Voucher &v, const LedgerLine &l, const char *list)
    {
        xml.open(list);
        xml.leaf("LEDGERNAME", m.ledgers[l.ledger].name);
        xml.flag("ISDEEMEDPOSITIVE", l.amount < 0);
        xml.flag("ISPARTYLEDGER", l.party);
        xml.leaf("AMOUNT", amountText(l.amount));
        if (bills) {
            for (const BillRef &b : l.bills) {
                xml.open("BILLALLOCATIONS.LIST");
                xml.leaf("NAME", b.name);
                xml.leaf("BILLDATE", yyyymmdd(b.day));
                // Only a new reference carries a credit period. JD is the day number of the due
                // date, not of the bill: with creditDays 30 the text is "30 Days" and JD belongs
                // to b.day + 30.
                if (b.type == "New Ref") {
                    const std::string period = std::to_string(b.creditDays) + " Days";
                    const std::string jd = std::to_string(julianDay(b.day + b.creditDays));
                    xml.leaf("BILLCREDITPERIOD", period, {{"JD", jd}, {"P", period}});
                }
                xml.leaf("BILLTYPE", b.type);
                xml.leaf("AMOUNT", amountText(b.amount));
                xml.close("BILLALLOCATIONS.LIST");
            }
        }
        // DATE is the voucher's day and INSTRUMENTDATE the instrument's own. The payee is the
        // voucher's party, left empty when it has none, and the amount is that of the whole ledger
        // line.
        if (banks && l.bank) {
            xml.open("BANKALLOCATIONS.LIST");
            xml.leaf("DATE", yyyymmdd(v.day));
            xml.leaf("INSTRUMENTDATE", yyyymmdd(l.bank->day));
            xml.leaf("TRANSACTIONTYPE", l.bank->transactionType);
            xml.leaf("INSTRUMENTNUMBER", l.bank->instrument);
            xml.leaf("PAYMENTFAVOURING", v.party >= 0 ? m.ledgers[v.party].name : std::string());
            xml.leaf("AMOUNT", amountText(l.amount));
            xml.close("BANKALLOCATIONS.LIST");
        }
        writeUdfs(xml, l.udfs);
        xml.close(list);
    }

    void inventoryLine(const Voucher &v, const InventoryLine &line, const char *list)
    {
        const ItemM &item = m.items[line.item];
        // Looked up even for an item without a unit, so item.unit must be a valid index there too.
        // Such an item gets empty rate and quantity elements.
        const UnitM &unit = m.units[item.unit];
        const std::string qty = item.noUnit ? std::string() : quantityText(line.qty, unit); // amounts only
        xml.open(list);
        xml.leaf("STOCKITEMNAME", item.name);
        xml.flag("ISDEEMEDPOSITIVE", line.inward);
        xml.leaf("RATE", item.noUnit ? std::string() : rateText(line.rate, unit));
        xml.leaf("AMOUNT", amountText(line.amount));
        xml.leaf("ACTUALQTY", qty);
        xml.leaf("BILLEDQTY", qty);
        xml.leaf("GSTHSNNAME", item.hsn);
        if (batches)
            for (const BatchLine &b : line.batches)
                batchLine(v, line, b, item, unit);
        if (line.allocation)
            ledgerLine(v, *line.allocation, "ACCOUNTINGALLOCATIONS.LIST");
        writeUdfs(xml, line.udfs);
        xml.close(list);
    }

    void batchLine(const Voucher &v, const InventoryLine &line, const BatchLine &b, const ItemM &item,
                   const UnitM &unit)
    {
        const std::string qty = item.noUnit ? std::string() : quantityText(b.qty, unit);
        xml.open("BATCHALLOCATIONS.LIST");
        xml.leaf("GODOWNNAME", m.godowns[b.godown].name);
        xml.leaf("BATCHNAME", m.batchName(line.item, b.batch));
        if (b.destinationGodown >= 0)
            xml.leaf("DESTINATIONGODOWNNAME", m.godowns[b.destinationGodown].name);
        // A real order number is written in either view. Without one, the reserved mark appears
        // only in the invoice view with reservedMarks set; otherwise the element is left out.
        if (orderNo && !b.orderNo.empty())
            xml.leaf("ORDERNO", b.orderNo);
        else if (orderNo && forms.reservedMarks && v.invoiceView)
            xml.leaf("ORDERNO", kNotApplicable);
        if (forms.reservedMarks && v.invoiceView)
            xml.leaf("TRACKINGNUMBER", kNotApplicable);
        // A negative b.batch means no batch and must not reach batchMfgDays, which is indexed by
        // it. Expiry is the making day plus 365, so day 100 gives 465.
        if (item.perishable && b.batch >= 0) {
            xml.leaf("MFGDATE", yyyymmdd(item.batchMfgDays[b.batch]));
            xml.leaf("EXPIRYDATE", yyyymmdd(item.batchMfgDays[b.batch] + 365));
        }
        xml.leaf("AMOUNT", amountText(b.amount));
        xml.leaf("ACTUALQTY", qty);
        xml.leaf("BILLEDQTY", qty);
        if (orderDue && b.orderDueDay >= 0) {
            const std::string due = tallyShortDate(b.orderDueDay);
            // XmlAttrs holds only views. The temporary from to_string lives until the end of this
            // statement, which is long enough because leaf() copies the text into its buffer.
            xml.leaf("ORDERDUEDATE", due, {{"JD", std::to_string(julianDay(b.orderDueDay))}, {"P", due}});
        }
        writeUdfs(xml, b.udfs);
        xml.close("BATCHALLOCATIONS.LIST");
    }

    const ReplyContext &ctx;
    // Keep this declared before the bool members: members are initialised in declaration order,
    // and those call r.wants().
    const TallyRequest &r;
    XmlWriter &xml;
    const MasterData &m;
    const bool bills, banks, batches, orderNo, orderDue;
    const SimForms &forms;
};

// Uses the first filter that has GUIDs and skips GUIDs the company does not know. It returns true
// even if none was found, so the reply then stays empty instead of falling back to the date
// window.
bool guidFilterOnly(const TallyRequest &r, std::vector<uint32_t> &indices, const SampleCompany &company)
{
    for (const ObjectFilter &f : r.filters) {
        if (!f.guids)
            continue;
        for (const std::string &guid : *f.guids)
            if (const auto index = company.voucherIndexOfGuid(guid))
                indices.push_back(*index);
        // Sorting gives ascending slot order whatever the order in the request, and lets unique
        // drop a GUID that was named twice.
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        return true;
    }
    return false;
}

} // namespace

void writeVouchers(const ReplyContext &ctx)
{
    const SampleCompany &company = ctx.company;
    const int fromDay = ctx.fromDay(), toDay = ctx.toDay();
    VoucherWriter writer(ctx);
    // Deleted vouchers are gone from every export, as in Tally, unless their deletion left a
    // tombstone: then the voucher's identity stays with ISDELETED Yes and the deletion's number.
    const auto emit = [&](uint32_t index) {
        const bool live = company.isLive(index);
        // The tombstone is looked up only for a voucher that is not live, so a value here also
        // marks the voucher as deleted in the steps below.
        const std::optional<int64_t> tombstone = live ? std::nullopt : company.tombstoneAlterId(index);
        if (!live && !tombstone)
            return;
        // The filters need only the GUID and the alter id, so they run before the voucher itself
        // is fetched. For a tombstone they see the deletion's number, which lets a filter on alter
        // ids pick up the deletion.
        MasterIds ids;
        ids.guid = company.voucherGuid(index);
        ids.alterId = tombstone ? *tombstone : company.voucherAlterId(index);
        if (!ctx.passes(ids))
            return;
        Voucher v = company.voucher(index);
        // Only the contents go; the date, type, number and party stay in the element.
        if (tombstone) {
            v.deleted = true;
            v.alterId = *tombstone;
            v.narration.clear();
            v.ledgers.clear();
            v.inventory.clear();
            v.ewayBills.clear();
            v.udfs.clear();
        }
        writer.write(v);
    };
    // A GUID filter names the vouchers; no need to walk the whole window.
    std::vector<uint32_t> named;
    // The date window still applies to named vouchers, and emit still runs the filters on them.
    if (guidFilterOnly(ctx.request, named, company)) {
        for (uint32_t index : named)
            if (const int day = company.voucherDay(index); day >= fromDay && day <= toDay)
                emit(index);
        return;
    }
    // Slots are in the order of the dates they were created with; a re-dated one comes by its date now.
    const auto [first, last] = company.indexRange(fromDay, toDay);
    // The range is half-open: last itself is not written. A re-dated voucher is skipped here and
    // in the next loop, so it goes out once, from the redatedIn() loop, and not under its old date
    // as well.
    for (uint32_t index = first; index < last && ctx.xml.ok(); ++index)
        if (!company.isRedated(index) &&
            !company.isPostDated(index)) // a post-dated one comes under its own date
            emit(index);
    for (uint32_t index : company.addedIn(fromDay, toDay))
        if (ctx.xml.ok() && !company.isRedated(index))
            emit(index);
    // Re-dated vouchers follow after the others, so the reply as a whole is not sorted by date.
    for (uint32_t index : company.redatedIn(fromDay, toDay))
        if (ctx.xml.ok())
            emit(index);
}

} // namespace zuvo::sim
