// Stock groups, stock items and voucher types.

#include "services/tally/parser/tally_master_walk.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "utils/clock.h"

#include <cmath>

namespace zuvo {

using V = TallyXmlValues;
using tally_parse::subList;
using tally_parse::walkMasters;
using Node = pugi::xml_node;

namespace {

// For record members that are plain strings: an absent tag and an empty one both end up as an
// empty string. Where that difference matters, getElementTextOrNull is used directly.
QString textOrEmpty(const Node &n, const char *tag)
{
    return V::getElementTextOrNull(n, tag).value_or(QString());
}

QString cleaned(const Node &n, const char *tag)
{
    return V::cleanValue(V::getElementText(n, tag));
}

// Reads the innermost level of an item's GST data, the rates under one state. gstDetails calls it
// for each state entry.
std::vector<GSTRateDetail> rateDetails(const Node &state)
{
    return subList<GSTRateDetail>(V::all(state, "RATEDETAILS.LIST"), [](const Node &r) {
        const QString head = V::getElementText(r, "GSTRATEDUTYHEAD");
        // A rate means nothing without its duty head, so a row without one is dropped before its
        // numbers are parsed.
        if (head.isEmpty())
            return std::optional<GSTRateDetail>();
        // Filled by position: the rate comes before the rate per unit, and as both are numbers a
        // swap would go unnoticed by the compiler.
        return std::optional(
            GSTRateDetail{head, cleaned(r, "GSTRATEVALUATIONTYPE"),
                          V::parseFormattedNumber(V::getElementTextOrNull(r, "GSTRATE")),
                          V::parseFormattedNumber(V::getElementTextOrNull(r, "GSTRATEPERUNIT"))});
    });
}

// Builds three nested levels: a dated GST detail holds states, and each state holds its rates
// through rateDetails.
std::vector<GSTDetail> gstDetails(const Node &item)
{
    return subList<GSTDetail>(V::all(item, "GSTDETAILS.LIST"), [](const Node &g) {
        // Taxability decides whether an entry counts. Without it the entry is dropped together
        // with the states and rates below it.
        if (V::getElementText(g, "TAXABILITY").isEmpty())
            return std::optional<GSTDetail>();
        GSTDetail d;
        d.applicable_from = textOrEmpty(g, "APPLICABLEFROM");
        d.taxability = textOrEmpty(g, "TAXABILITY");
        d.is_reverse_charge_applicable =
            V::parseBool(V::getElementTextOrNull(g, "ISREVERSECHARGEAPPLICABLE"));
        d.is_non_gst_goods = V::parseBool(V::getElementTextOrNull(g, "ISNONGSTGOODS"));
        d.gst_ineligible_itc = V::parseBool(V::getElementTextOrNull(g, "GSTINELIGIBLEITC"));
        d.statewise_details =
            subList<StatewiseGSTDetail>(V::all(g, "STATEWISEDETAILS.LIST"), [](const Node &s) {
                // A state is kept even when its name is blank or it has no rates; filtering
                // happens at the levels above and below.
                return std::optional(StatewiseGSTDetail{cleaned(s, "STATENAME"), rateDetails(s)});
            });
        return std::optional(d);
    });
}

// No entry is filtered out at either level: a price list without a date keeps an empty from_date,
// and a state without a price keeps whatever parseRate makes of the blank text.
std::vector<MRPDetail> mrpDetails(const Node &item)
{
    return subList<MRPDetail>(V::all(item, "MRPDETAILS.LIST"), [](const Node &m) {
        MRPDetail d;
        d.from_date = textOrEmpty(m, "FROMDATE");
        d.mrp_rates = subList<MRPRateDetail>(V::all(m, "MRPRATEDETAILS.LIST"), [](const Node &r) {
            return std::optional(
                MRPRateDetail{cleaned(r, "STATENAME"), V::parseRate(V::getElementText(r, "MRPRATE"))});
        });
        return std::optional(d);
    });
}

std::vector<StockBatchAllocation> openingBatches(const Node &item)
{
    return subList<StockBatchAllocation>(V::all(item, "BATCHALLOCATIONS.LIST"), [](const Node &b) {
        const QString godown = V::getReference(b, "GODOWNNAME");
        // A batch has to be placed in a godown to count as opening stock, so an entry without one
        // is dropped. A missing batch name does not drop it.
        if (godown.isEmpty())
            return std::optional<StockBatchAllocation>();
        const double quantity = V::parseQuantity(V::getElementText(b, "OPENINGBALANCE"));
        const double rate = V::parseRate(V::getElementText(b, "OPENINGRATE"));
        // Tally writes a batch's opening value as a negative debit.
        double value = -V::parseFormattedNumber(V::getElementTextOrNull(b, "OPENINGVALUE"));
        // When no value was sent it is worked out: quantity 10 at rate 25 gives 250. The quantity
        // loses its sign, so -4 at 50 gives 200, not -200. A value that was sent, such as -1500,
        // is already 1500 here and stays.
        if (value == 0.0 && quantity != 0.0 && rate != 0.0)
            value = std::abs(quantity) * rate;
        // Negating a parsed zero above leaves a negative zero, and adding 0.0 turns it into a
        // plain zero, so the record never carries "-0". Other values are unchanged.
        return std::optional(StockBatchAllocation{godown, V::getReference(b, "BATCHNAME"),
                                                  textOrEmpty(b, "MFDON"), quantity, value + 0.0, rate});
    });
}

// Reads one STOCKITEM element, scalars first and nested lists last. No item is rejected here, so
// one flagged as deleted still comes back with is_deleted set.
StockItem stockItem(const Node &n)
{
    const auto text = [&](const char *tag) { return V::getElementTextOrNull(n, tag); };
    const auto flag = [&](const char *tag) { return V::parseBool(text(tag)); };
    StockItem s;
    s.guid = V::getElementText(n, "GUID");
    s.name = V::cleanValue(V::masterName(n));
    s.alter_id = V::parseInt(text("ALTERID"));
    // The parent is stored as found, while the category below is passed through cleanValue; the
    // parent also keeps an absent tag as no value.
    s.parent = text("PARENT");
    s.category = cleaned(n, "CATEGORY");
    s.description = text("DESCRIPTION");
    s.narration = text("NARRATION");
    // "Not Applicable" stays: it is how an item without a unit says so, and its stock is valued by amounts.
    s.base_units = V::getElementTextOrNull(n, "BASEUNITS");
    // Read as a reference, unlike base_units above, which keeps its text untouched.
    s.additional_units = V::getReferenceOrNull(n, "ADDITIONALUNITS");
    s.denominator = V::parseFormattedNumber(text("DENOMINATOR"));
    s.conversion = V::parseFormattedNumber(text("CONVERSION"));
    s.gst_applicable = cleaned(n, "GSTAPPLICABLE");
    s.gst_type_of_supply = text("GSTTYPEOFSUPPLY");
    s.costing_method = text("COSTINGMETHOD");
    s.valuation_method = text("VALUATIONMETHOD");
    s.opening_balance = V::parseQuantity(V::getElementText(n, "OPENINGBALANCE"));
    // Stored with the sign it was parsed with. The batches from openingBatches have theirs
    // negated, so the two must not be compared without minding the sign.
    s.opening_value = V::parseFormattedNumber(text("OPENINGVALUE"));
    s.opening_rate = V::parseRate(V::getElementText(n, "OPENINGRATE"));
    s.is_cost_centres_on = flag("ISCOSTCENTRESON");
    s.is_batchwise_on = flag("ISBATCHWISEON");
    s.is_perishable_on = flag("ISPERISHABLEON");
    s.is_deleted = flag("ISDELETED");
    s.ignore_negative_stock = flag("IGNORENEGATIVESTOCK");
    s.mailing_names = V::textsBelow(n.child("MAILINGNAME.LIST"), "MAILINGNAME");
    s.hsn_details = subList<HSNDetail>(V::all(n, "HSNDETAILS.LIST"), [](const Node &h) {
        // The code decides whether an HSN entry counts; one that has just a date or a description
        // is dropped.
        if (V::getElementText(h, "HSNCODE").isEmpty())
            return std::optional<HSNDetail>();
        return std::optional(HSNDetail{textOrEmpty(h, "APPLICABLEFROM"), textOrEmpty(h, "HSNCODE"),
                                       textOrEmpty(h, "HSN"), textOrEmpty(h, "SRCOFHSNDETAILS")});
    });
    s.gst_details = gstDetails(n);
    s.mrp_details = mrpDetails(n);
    s.batch_allocations = openingBatches(n);
    return s;
}

// The last of the type's own lists that names something; an empty scaffold of the list names nothing.
std::optional<QString> lastListText(const Node &n, const char *list, const char *tag)
{
    // Walks the lists backwards and stops at the first text found. For "A/", "B/" and a blank one
    // it returns "B/". Skipping blanks matters because a trailing scaffold would otherwise hide
    // the real value.
    const std::vector<Node> lists = V::children(n, list);
    for (auto it = lists.rbegin(); it != lists.rend(); ++it)
        if (QString text = V::getElementText(*it, tag); !text.isEmpty())
            return text;
    return std::nullopt;
}

// The series the type numbers its vouchers by: the one named "Default", else the first.
Node numberingSeries(const Node &type)
{
    const std::vector<Node> series = V::children(type, "VOUCHERNUMBERSERIES.LIST");
    // The comparison is exact, case included, and the first match ends the search, so a second
    // "Default" is ignored.
    for (const Node &s : series)
        if (V::getElementText(s, "NAME") == QLatin1String("Default"))
            return s;
    // A type without a series gives a null node, which tests false and is passed on to
    // datedListText like any other.
    return series.empty() ? Node() : series.front();
}

// The entry of a series' dated list in force on `today` (yyyymmdd): the latest dated on or before
// it; when every entry is dated later, the earliest. Entries without a date do not count; without a
// dated entry there is none.
std::optional<QString> datedListText(const Node &series, const char *list, const char *tag,
                                     const QString &today)
{
    // One pass tracks two candidates: the entry in force and, as a fallback, the earliest. Dates
    // are compared as text, which matches calendar order as long as they are written yyyymmdd at
    // full width.
    Node chosen, earliest;
    QString chosenDate, earliestDate;
    for (const Node &entry : V::children(series, list)) {
        const QString date = V::getElementText(entry, "DATE");
        if (date.isEmpty())
            continue;
        // The strict comparison keeps the first of several entries that share the earliest date.
        if (!earliest || date < earliestDate) {
            earliest = entry;
            earliestDate = date;
        }
        // Here an equal date replaces the choice, so the later of two entries with the same date
        // wins. With today 20240615 and entries 20240401, 20240601 and 20250401, the one of
        // 20240601 is chosen.
        if (date <= today && (!chosen || date >= chosenDate)) {
            chosen = entry;
            chosenDate = date;
        }
    }
    // Reached with nothing chosen when every dated entry lies ahead: today 20240101 with entries
    // 20240401 and 20250401 gives 20240401.
    if (!chosen)
        chosen = earliest;
    if (!chosen)
        return std::nullopt;
    // May be an empty text, which is not the same as no value: empty means a dated entry exists
    // but names nothing, and the caller relies on that difference.
    return V::getElementText(chosen, tag);
}

// Reads one VOUCHERTYPE element. The prefix, suffix and restart period depend on the current date,
// so the same reply can give a different result on another day.
VoucherType voucherType(const Node &n)
{
    const auto flag = [&](const char *tag) { return V::parseBool(V::getElementTextOrNull(n, tag)); };
    VoucherType t;
    t.name = V::masterName(n);
    t.reserved_name = V::masterName(n, "RESERVEDNAME");
    t.voucher_type_guid = V::getElementText(n, "GUID");
    t.parent = V::getElementText(n, "PARENT");
    t.alter_id = V::parseInt(V::getElementTextOrNull(n, "ALTERID"));
    t.master_id = V::parseInt(V::getElementTextOrNull(n, "MASTERID"));
    t.is_deemed_positive = flag("ISDEEMEDPOSITIVE");
    t.affects_stock = flag("AFFECTSSTOCK");
    t.is_optional = flag("ISOPTIONAL");
    t.is_active = flag("ISACTIVE");
    t.is_deleted = flag("ISDELETED");
    t.numbering_method = V::getElementText(n, "NUMBERINGMETHOD");
    t.prevent_duplicates = flag("PREVENTDUPLICATES");
    // The numbering series carries the prefix in force today; the type's own lists (of which the last
    // wins) are read only where the series has no dated entry.
    const Node series = numberingSeries(n);
    // The local date is used, not the UTC one, since around midnight the two can name different
    // days and so pick different entries. The format has to match the entries' dates for the text
    // comparison.
    const QString today = Clock::instance().now().toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
    // Three outcomes: a dated entry with text wins, a dated entry with blank text gives no value
    // and stops there, and no dated entry falls back to the type's own lists. Dropping the middle
    // case would bring back an old prefix that had been blanked.
    const auto current = [&](const char *list, const char *tag) {
        if (std::optional<QString> dated = datedListText(series, list, tag, today))
            return dated->isEmpty() ? std::nullopt : dated; // dated without a name: none in force
        return lastListText(n, list, tag);
    };
    // Each of the three is resolved separately, so the prefix may come from the series while the
    // suffix comes from the type's own lists.
    t.current_prefix = current("PREFIXLIST.LIST", "NAME");
    t.current_suffix = current("SUFFIXLIST.LIST", "NAME");
    t.restart_period = current("RESTARTFROMLIST.LIST", "RESTARTFROM");
    t.is_tax_invoice = flag("ISTAXINVOICE");
    t.print_after_save = flag("PRINTAFTERSAVE");
    return t;
}

} // namespace

std::vector<StockGroup> TallyXmlParser::parseStockGroups(const TallyXmlReply &reply,
                                                         const QString &companyGuid)
{
    return walkMasters<StockGroup>(reply.bytes(), "STOCKGROUP", "stock groups", [&](const Node &n) {
        // Gives strictly 1 or 0 for the record's numeric fields. Unlike the groupFlag used for
        // account groups, it never passes other numbers through.
        const auto flag = [&](const char *tag) -> qint64 {
            return V::parseBool(V::getElementTextOrNull(n, tag)) ? 1 : 0;
        };
        StockGroup g;
        g.stock_group_guid = V::getElementText(n, "GUID");
        g.company_guid = companyGuid;
        g.name = V::masterName(n);
        g.parent = cleaned(n, "PARENT");
        g.costing_method = cleaned(n, "COSTINGMETHOD");
        g.valuation_method = cleaned(n, "VALUATIONMETHOD");
        // Units are resolved as references and then cleaned, so a group's base unit is treated
        // differently from a stock item's, which is kept raw.
        g.base_units = V::cleanValue(V::getReference(n, "BASEUNITS"));
        g.additional_units = V::cleanValue(V::getReference(n, "ADDITIONALUNITS"));
        g.is_batch_wise_on = flag("ISBATCHWISEON");
        g.is_perishable_on = flag("ISPERISHABLEON");
        g.is_addable = flag("ISADDABLE");
        g.ignore_negative_stock = flag("IGNORENEGATIVESTOCK");
        g.alter_id = V::parseInt(V::getElementTextOrNull(n, "ALTERID"));
        return std::optional(g);
    });
}

// The records carry no company GUID, as none is passed in; the caller has to keep track of the
// company.
std::vector<StockItem> TallyXmlParser::parseStockItems(const TallyXmlReply &reply)
{
    return walkMasters<StockItem>(reply.bytes(), "STOCKITEM", "stock items",
                                  [](const Node &n) { return std::optional(stockItem(n)); });
}

// Every type handed over by the walk becomes a record, inactive and deleted ones included;
// is_active and is_deleted tell them apart.
std::vector<VoucherType> TallyXmlParser::parseVoucherTypes(const TallyXmlReply &reply)
{
    return walkMasters<VoucherType>(reply.bytes(), "VOUCHERTYPE", "voucher types",
                                    [](const Node &n) { return std::optional(voucherType(n)); });
}

} // namespace zuvo
