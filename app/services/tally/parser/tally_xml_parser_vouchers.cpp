// Vouchers with their ledger, bill, bank, inventory and batch lines, and the user-defined fields of
// vouchers and masters.

#include "services/tally/parser/tally_udf_collector.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/parser/tally_xml_values.h"

#include <QRegularExpression>
#include <cmath>

namespace zuvo {

namespace {

using V = TallyXmlValues;

QString text(const pugi::xml_node &node, const char *tag)
{
    return V::getElementText(node, tag);
}

std::optional<QString> textOrNull(const pugi::xml_node &node, const char *tag)
{
    return V::getElementTextOrNull(node, tag);
}

bool isCancelled(const pugi::xml_node &bill)
{
    const QString flag = text(bill, "ISCANCELLED").toLower();
    return flag == QLatin1String("yes") || flag == QLatin1String("true");
}

// The last e-way bill with a number that is not cancelled; else the last one with a number.
pugi::xml_node ewayBillDetails(const pugi::xml_node &voucher)
{
    pugi::xml_node last;
    pugi::xml_node lastValid;
    for (const pugi::xml_node &bill : V::children(voucher, "EWAYBILLDETAILS.LIST")) {
        if (text(bill, "BILLNUMBER").isEmpty())
            continue;
        last = bill;
        if (!isCancelled(bill))
            lastValid = bill;
    }
    return lastValid ? lastValid : last;
}

std::vector<BillAllocation> billAllocations(const pugi::xml_node &line)
{
    std::vector<BillAllocation> out;
    try {
        for (const pugi::xml_node &bill : V::all(line, "BILLALLOCATIONS.LIST")) {
            const QString name = text(bill, "NAME");
            if (name.isEmpty())
                continue;
            out.push_back({name, V::parseTallyAmountOrNull(textOrNull(bill, "AMOUNT")),
                           textOrNull(bill, "BILLDATE").value_or(QString()), textOrNull(bill, "BILLTYPE"),
                           textOrNull(bill, "BILLCREDITPERIOD")});
        }
    } catch (...) {
    }
    return out;
}

std::vector<LedgerEntry> ledgerEntries(const pugi::xml_node &voucher)
{
    std::vector<LedgerEntry> out;
    try {
        for (const pugi::xml_node &line : V::all(voucher, "ALLLEDGERENTRIES.LIST")) {
            LedgerEntry e;
            e.ledger_name = text(line, "LEDGERNAME");
            if (e.ledger_name.isEmpty())
                continue;
            e.amount = V::parseFormattedNumber(textOrNull(line, "AMOUNT"));
            e.is_party_ledger = V::parseBool(textOrNull(line, "ISPARTYLEDGER"));
            e.is_deemed_positive = V::parseBoolOrNull(textOrNull(line, "ISDEEMEDPOSITIVE"));
            e.bill_allocations = billAllocations(line);
            if (!e.bill_allocations.empty()) {
                const BillAllocation &first = e.bill_allocations.front();
                e.bill_name = first.bill_name;
                e.bill_amount = first.bill_amount;
                e.bill_date = first.bill_date;
                e.bill_type = first.bill_type;
            }
            const std::vector<pugi::xml_node> banks = V::all(line, "BANKALLOCATIONS.LIST");
            if (!banks.empty()) {
                e.instrument_number = textOrNull(banks.front(), "INSTRUMENTNUMBER");
                e.instrument_date = textOrNull(banks.front(), "INSTRUMENTDATE");
                e.transaction_type = textOrNull(banks.front(), "TRANSACTIONTYPE");
            }
            out.push_back(std::move(e));
        }
    } catch (...) {
    }
    return out;
}

std::vector<BatchAllocation> batchAllocations(const pugi::xml_node &line)
{
    std::vector<BatchAllocation> out;
    try {
        const double lineRate = V::parseRate(text(line, "RATE"));
        const double lineAmount = std::abs(V::parseFormattedNumber(textOrNull(line, "AMOUNT")));
        const double lineQty = std::abs(V::parseQuantity(text(line, "ACTUALQTY")));
        const std::optional<bool> inward = V::parseBoolOrNull(textOrNull(line, "ISDEEMEDPOSITIVE"));
        for (const pugi::xml_node &batch : V::all(line, "BATCHALLOCATIONS.LIST")) {
            BatchAllocation b;
            b.godown_name = text(batch, "GODOWNNAME");
            b.tracking_number = text(batch, "TRACKINGNUMBER");
            b.batch_name = text(batch, "BATCHNAME");
            b.actual_qty = text(batch, "ACTUALQTY");
            b.billed_qty = text(batch, "BILLEDQTY");
            b.amount = V::parseFormattedNumber(textOrNull(batch, "AMOUNT"));
            if (b.amount == 0) {
                // The batch's share of the line: by quantity, else quantity times the rate per kg.
                const double qty = std::abs(V::parseQuantity(b.actual_qty));
                if (lineAmount != 0 && lineQty != 0)
                    b.amount = qty / lineQty * lineAmount;
                else if (lineRate != 0)
                    b.amount = qty * lineRate;
            }
            b.batch_rate = V::parseTallyAmountOrNull(textOrNull(batch, "BATCHRATE"));
            if ((!b.batch_rate || *b.batch_rate == 0) && lineRate != 0)
                b.batch_rate = lineRate;
            b.destination_godown_name = textOrNull(batch, "DESTINATIONGODOWNNAME");
            b.mfg_date = textOrNull(batch, "MFGDATE");
            b.expiry_date = textOrNull(batch, "EXPIRYDATE");
            b.order_number = textOrNull(batch, "ORDERNO");
            b.order_due_date = TallyXmlParser::orderDueDateYmd(textOrNull(batch, "ORDERDUEDATE"));
            b.is_deemed_positive = inward;
            out.push_back(std::move(b));
        }
    } catch (...) {
    }
    return out;
}

std::vector<InventoryEntry> inventoryEntries(const pugi::xml_node &voucher)
{
    std::vector<InventoryEntry> out;
    try {
        for (const pugi::xml_node &line : V::all(voucher, "ALLINVENTORYENTRIES.LIST")) {
            InventoryEntry e;
            e.stock_item_name = text(line, "STOCKITEMNAME");
            if (e.stock_item_name.isEmpty())
                continue;
            e.rate = text(line, "RATE");
            e.amount = V::parseFormattedNumber(textOrNull(line, "AMOUNT"));
            e.actual_qty = text(line, "ACTUALQTY");
            e.billed_qty = text(line, "BILLEDQTY");
            e.discount = V::parseTallyAmountOrNull(textOrNull(line, "DISCOUNT"));
            e.hsn_code = textOrNull(line, "GSTHSNNAME");
            e.hsn_description = textOrNull(line, "GSTHSNDESCRIPTION");
            e.is_deemed_positive = V::parseBoolOrNull(textOrNull(line, "ISDEEMEDPOSITIVE"));
            e.batch_allocations = batchAllocations(line);
            out.push_back(std::move(e));
        }
    } catch (...) {
    }
    return out;
}

Voucher parseVoucher(const pugi::xml_node &node)
{
    Voucher v;
    v.voucher_guid = text(node, "GUID");
    v.master_id = V::parseInt(textOrNull(node, "MASTERID"));
    v.alter_id = V::parseInt(textOrNull(node, "ALTERID"));
    v.voucher_key = V::parseIntOrNull(textOrNull(node, "VOUCHERKEY"));
    v.voucher_retain_key = V::parseIntOrNull(textOrNull(node, "VOUCHERRETAINKEY"));
    v.date = text(node, "DATE");
    v.effective_date = textOrNull(node, "EFFECTIVEDATE");
    v.voucher_type = text(node, "VOUCHERTYPENAME");
    v.voucher_number = text(node, "VOUCHERNUMBER");
    v.voucher_number_series = textOrNull(node, "VOUCHERNUMBERSERIES");
    v.persisted_view = textOrNull(node, "PERSISTEDVIEW");
    v.party_ledger_name = textOrNull(node, "PARTYLEDGERNAME");
    v.party_pincode = textOrNull(node, "PARTYPINCODE");
    v.party_gstin = textOrNull(node, "PARTYGSTIN");
    v.consignee_ledger_name = textOrNull(node, "CONSIGNEEMAILINGNAME");
    v.consignee_pincode = textOrNull(node, "CONSIGNEEPINCODE");
    v.consignee_gstin = textOrNull(node, "CONSIGNEEGSTIN");
    v.is_delivery_same_consignee = V::parseBoolOrNull(textOrNull(node, "ISDELIVERYSAMEASCONSIGNEE"));
    v.is_dispatch_same_consignor = V::parseBoolOrNull(textOrNull(node, "ISDISPATCHSAMEASCONSIGNOR"));
    v.narration = textOrNull(node, "NARRATION");
    v.reference = textOrNull(node, "REFERENCE");
    v.gst_registration_type = textOrNull(node, "GSTREGISTRATIONTYPE");
    v.place_of_supply = textOrNull(node, "PLACEOFSUPPLY");
    v.state_name = textOrNull(node, "STATENAME");
    v.country_of_residence = textOrNull(node, "COUNTRYOFRESIDENCE");
    if (const pugi::xml_node bill = ewayBillDetails(node)) {
        v.e_way_bill_no = textOrNull(bill, "BILLNUMBER");
        v.e_way_bill_date = textOrNull(bill, "BILLDATE");
    }
    v.is_deleted = V::parseBool(textOrNull(node, "ISDELETED"));
    v.is_cancelled = V::parseBool(textOrNull(node, "ISCANCELLED"));
    v.is_invoice = V::parseBool(textOrNull(node, "ISINVOICE"));
    v.is_optional = V::parseBoolOrNull(textOrNull(node, "ISOPTIONAL"));
    v.has_discounts = V::parseBoolOrNull(textOrNull(node, "HASDISCOUNTS"));
    v.is_deemed_positive = V::parseBoolOrNull(textOrNull(node, "ISDEEMEDPOSITIVE"));
    v.ledger_entries = ledgerEntries(node);
    v.inventory_entries = inventoryEntries(node);
    v.udf_values = TallyUdfCollector::collect(node, QStringLiteral("vouchers"), QStringLiteral("VOUCHER"));
    return v;
}

} // namespace

std::vector<Voucher> TallyXmlParser::parseVouchers(const QString &reply)
{
    pugi::xml_document document;
    if (!V::load(document, reply))
        return {};
    std::vector<Voucher> out;
    for (const pugi::xml_node &node : V::all(document, "VOUCHER")) {
        try {
            Voucher v = parseVoucher(node);
            if (!v.voucher_guid.isEmpty())
                out.push_back(std::move(v));
        } catch (...) {
            // a voucher that cannot be built costs only itself
        }
    }
    return out;
}

std::vector<Json> TallyXmlParser::parseEntityUdfs(const QString &reply, const QString &tag,
                                                  const QString &parentTable, const QString &companyGuid)
{
    std::vector<Json> rows;
    try {
        pugi::xml_document document;
        if (!V::load(document, reply))
            return rows;
        const QByteArray tagName = tag.toUtf8();
        const QString rootTag = tag.toUpper();
        for (const pugi::xml_node &node : V::all(document, tagName.constData())) {
            const QString guid = V::innerText(node.child("GUID")).trimmed();
            if (!node.child("GUID") || guid.isEmpty())
                continue;
            for (const UdfValue &v : TallyUdfCollector::collect(node, parentTable, rootTag)) {
                Json row = Json::object();
                row["company_guid"] = companyGuid.toStdString();
                row["parent_table"] = v.parent_table.toStdString();
                row["parent_guid"] = guid.toStdString();
                row["udf_name"] = v.udf_name.toStdString();
                row["udf_value"] = v.udf_value.toStdString();
                row["udf_index"] = v.udf_index ? Json(*v.udf_index) : Json(nullptr);
                row["value_seq"] = v.value_seq;
                rows.push_back(std::move(row));
            }
        }
    } catch (...) {
        // what was gathered so far stands
    }
    return rows;
}

std::optional<QString> TallyXmlParser::orderDueDateYmd(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    if (eightDigits.match(t).hasMatch())
        return t;
    const QStringList pieces = t.split(QLatin1Char('-'));
    if (pieces.size() != 3)
        return std::nullopt;
    static const QStringList months = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString day = pieces[0].trimmed().rightJustified(2, QLatin1Char('0'));
    const int month = int(months.indexOf(pieces[1].trimmed().toLower()));
    if (month < 0)
        return std::nullopt;
    QString year = pieces[2].trimmed();
    if (year.size() == 2)
        year.prepend(QStringLiteral("20"));
    if (year.size() != 4 || day.size() != 2)
        return std::nullopt;
    return year + QStringLiteral("%1").arg(month + 1, 2, 10, QLatin1Char('0')) + day;
}

} // namespace zuvo
