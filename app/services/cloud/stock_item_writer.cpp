/*
 * Stores stock items and their HSN, GST and batch allocation lists in a company's schema.
 * syncStockItemModels is the whole path: it drops repeated items, flattens each into one
 * stock_items row plus history rows, upserts the items, passes the three histories on to be
 * replaced, and lastly calls ReferenceLinker. The item row also carries the latest HSN, GST and
 * MRP figures, picked by date and, where figures vary by state, preferably from the entry for any
 * state. The row maps and the insert specs are tied together by column name, so both have to use
 * the same spelling.
 */
#include "services/cloud/stock_item_writer.h"

#include "models/tally/record_json.h"
#include "services/cloud/reference_linker.h"

namespace zuvo {

namespace {

// ratesOf puts each of these heads in its map, so the rates.at calls with the same spellings
// cannot throw. A head renamed here but not in those calls would end in std::out_of_range.
const char *const kDutyHeads[] = {"CGST", "SGST/UTGST", "IGST", "Cess", "State Cess"};

// One list gives both the insert columns and the update clause of makeItemSpec, so a new key in
// _stockItemToMap needs its name here as well.
const char *const kItemColumns[] = {"stock_item_guid",
                                    "company_guid",
                                    "name",
                                    "alter_id",
                                    "parent",
                                    "category",
                                    "description",
                                    "narration",
                                    "base_units",
                                    "additional_units",
                                    "denominator",
                                    "conversion",
                                    "gst_applicable",
                                    "gst_type_of_supply",
                                    "costing_method",
                                    "valuation_method",
                                    "is_cost_centres_on",
                                    "is_batchwise_on",
                                    "is_perishable_on",
                                    "is_deleted",
                                    "ignore_negative_stock",
                                    "latest_hsn_code",
                                    "latest_hsn_description",
                                    "latest_hsn_applicable_from",
                                    "latest_gst_taxability",
                                    "latest_gst_applicable_from",
                                    "latest_gst_is_reverse_charge",
                                    "latest_cgst_rate",
                                    "latest_sgst_rate",
                                    "latest_igst_rate",
                                    "latest_cess_rate",
                                    "latest_state_cess_rate",
                                    "latest_mrp_rate",
                                    "latest_mrp_from_date",
                                    "mailing_names",
                                    "created_at",
                                    "updated_at"};

CloudInsertSpec makeItemSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("stock_items");
    s.batchSize = 50;
    QStringList updates;
    for (const char *c : kItemColumns) {
        CloudColumn col{QString::fromLatin1(c), CloudValue(), false};
        if (col.name == QLatin1String("alter_id"))
            col.integerRule = true;
        // The two flags without the is_ prefix are named one by one; another such flag has to be
        // added here to get 0 as its fallback.
        if (col.name.startsWith(QLatin1String("is_")) || col.name == QLatin1String("ignore_negative_stock") ||
            col.name == QLatin1String("latest_gst_is_reverse_charge"))
            col.fallback = 0;
        // On a conflict the two GUIDs stay as stored, and created_at keeps what the first insert
        // wrote. arg fills both %1 marks, so the column name gives name = EXCLUDED.name.
        if (col.name != QLatin1String("stock_item_guid") && col.name != QLatin1String("company_guid") &&
            col.name != QLatin1String("created_at"))
            updates << QStringLiteral("%1 = EXCLUDED.%1").arg(col.name);
        s.columns.push_back(col);
    }
    // PostgreSQL accepts this conflict target only if stock_items has a unique key on
    // stock_item_guid alone.
    s.conflict =
        QStringLiteral("ON CONFLICT (stock_item_guid) DO UPDATE SET ") + updates.join(QStringLiteral(", "));
    return s;
}

CloudInsertSpec makeHistorySpec(StockItemWriter::History h)
{
    CloudInsertSpec s;
    s.batchSize = 100;
    // A name in zeroes takes effect only if it is in names too; otherwise it is passed over
    // without an error.
    auto cols = [&](std::initializer_list<const char *> names,
                    std::initializer_list<const char *> zeroes = {}) {
        for (const char *n : names) {
            CloudColumn c{QString::fromLatin1(n), CloudValue(), false};
            for (const char *z : zeroes)
                if (c.name == QLatin1String(z))
                    c.fallback = 0;
            s.columns.push_back(c);
        }
    };
    switch (h) {
    case StockItemWriter::History::Hsn:
        s.table = QStringLiteral("stock_item_hsn_history");
        cols({"company_guid", "applicable_from", "hsn_code", "stock_item_guid", "hsn_description",
              "source_of_details"});
        break;
    // The five rates get no zero fallback, unlike the three flags, so a rate that was not given is
    // not turned into a rate of 0 by this spec.
    case StockItemWriter::History::Gst:
        s.table = QStringLiteral("stock_item_gst_history");
        cols({"company_guid", "applicable_from", "stock_item_guid", "taxability", "state_name", "cgst_rate",
              "sgst_rate", "igst_rate", "cess_rate", "state_cess_rate", "is_reverse_charge_applicable",
              "is_non_gst_goods", "gst_ineligible_itc"},
             {"is_reverse_charge_applicable", "is_non_gst_goods", "gst_ineligible_itc"});
        break;
    case StockItemWriter::History::BatchAllocation:
        s.table = QStringLiteral("stock_item_batch_allocation");
        cols({"company_guid", "stock_item_guid", "godown_name", "godown_guid", "batch_name", "mfd_on",
              "opening_balance", "opening_value", "opening_rate"},
             {"opening_balance", "opening_value", "opening_rate"});
        break;
    }
    return s;
}

// Returns a pointer into details, good only while that vector is unchanged, or null for an empty
// list.
template <typename Detail, typename DateOf>
const Detail *latest(const std::vector<Detail> &details, DateOf dateOf)
{
    if (details.empty())
        return nullptr;
    // The first entry stands until a later one has a strictly greater date, so on a tie the
    // earlier place wins. An undated best counts as 1 January 1900, and an undated next never
    // wins. Undated, 1 April 2019, 1 April 2022, 1 April 2022 gives the third entry; a list
    // without a readable date gives the first.
    const Detail *best = &details.front();
    const QDate floor(1900, 1, 1);
    for (size_t i = 1; i < details.size(); ++i) {
        const auto next = CloudText::parseTallyDate(dateOf(details[i]));
        const auto current = CloudText::parseTallyDate(dateOf(*best));
        if (next && *next > current.value_or(floor))
            best = &details[i];
    }
    return best;
}

// Compares without regard to case; a name for which cleanValue gives nothing counts as empty and
// does not match.
bool isAny(const QString &state)
{
    return CloudText::cleanValue(state).value_or(QString()).toLower() == QLatin1String("any");
}

// A null state gives all five heads without a rate. If a duty head comes twice the last one holds,
// and a head outside the five is stored but not read by the callers here.
std::map<QString, std::optional<double>> ratesOf(const StatewiseGSTDetail *state)
{
    std::map<QString, std::optional<double>> rates;
    for (const char *h : kDutyHeads)
        rates[QString::fromLatin1(h)] = std::nullopt;
    if (state)
        for (const auto &r : state->rate_details)
            rates[r.duty_head] = r.rate;
    return rates;
}

} // namespace

const CloudInsertSpec &StockItemWriter::stockItemSpec()
{
    static const CloudInsertSpec s = makeItemSpec();
    return s;
}

const CloudInsertSpec &StockItemWriter::historySpec(History history)
{
    // Indexed by the number of the enum value, so the order must follow the declaration of
    // History, and a value added there needs a spec here.
    static const CloudInsertSpec specs[] = {makeHistorySpec(History::Hsn), makeHistorySpec(History::Gst),
                                            makeHistorySpec(History::BatchAllocation)};
    return specs[int(history)];
}

const HSNDetail *StockItemWriter::_latestHsn(const std::vector<HSNDetail> &details)
{
    return latest(details, [](const HSNDetail &d) { return std::optional<QString>(d.applicable_from); });
}

const GSTDetail *StockItemWriter::_latestGst(const std::vector<GSTDetail> &details)
{
    return latest(details, [](const GSTDetail &d) { return std::optional<QString>(d.applicable_from); });
}

const MRPDetail *StockItemWriter::_latestMrp(const std::vector<MRPDetail> &details)
{
    return latest(details, [](const MRPDetail &d) { return std::optional<QString>(d.from_date); });
}

// Chooses one state's rates to stand for the whole item: the first entry for any state, or the
// first in the list if there is none. With Kerala at CGST 6 followed by Any at CGST 9, the result
// has 9. A null GST detail, or one with no states, gives five empty rates.
std::map<QString, std::optional<double>> StockItemWriter::_extractGstRates(const GSTDetail *gst)
{
    const StatewiseGSTDetail *chosen = nullptr;
    if (gst && !gst->statewise_details.empty()) {
        chosen = &gst->statewise_details.front();
        for (const auto &s : gst->statewise_details)
            if (isAny(s.state_name)) {
                chosen = &s;
                break;
            }
    }
    return ratesOf(chosen);
}

// Each latest HSN or GST group comes from one chosen entry, so its values and its date belong
// together. Without an entry the group is null, apart from the reverse charge flag, which is then
// written as false.
CloudRow StockItemWriter::_stockItemToMap(const StockItem &item, const QString &companyGuid)
{
    const HSNDetail *hsn = _latestHsn(item.hsn_details);
    const GSTDetail *gst = _latestGst(item.gst_details);
    const MRPDetail *mrp = _latestMrp(item.mrp_details);
    const auto rates = _extractGstRates(gst);
    auto clean = [](const std::optional<QString> &t) { return CloudValue(CloudText::cleanValue(t)); };
    CloudRow r;
    r.set(QStringLiteral("stock_item_guid"), item.guid);
    r.set(QStringLiteral("company_guid"), companyGuid);
    r.set(QStringLiteral("name"), item.name);
    r.set(QStringLiteral("alter_id"), item.alter_id);
    r.set(QStringLiteral("parent"), clean(item.parent));
    r.set(QStringLiteral("category"), clean(item.category));
    r.set(QStringLiteral("description"), item.description);
    r.set(QStringLiteral("narration"), item.narration);
    r.set(QStringLiteral("base_units"), item.base_units);
    r.set(QStringLiteral("additional_units"), item.additional_units);
    r.set(QStringLiteral("denominator"), item.denominator);
    r.set(QStringLiteral("conversion"), item.conversion);
    r.set(QStringLiteral("gst_applicable"), clean(item.gst_applicable));
    r.set(QStringLiteral("gst_type_of_supply"), item.gst_type_of_supply);
    r.set(QStringLiteral("costing_method"), item.costing_method);
    r.set(QStringLiteral("valuation_method"), item.valuation_method);
    r.set(QStringLiteral("is_cost_centres_on"), CloudValue::flag(item.is_cost_centres_on));
    r.set(QStringLiteral("is_batchwise_on"), CloudValue::flag(item.is_batchwise_on));
    r.set(QStringLiteral("is_perishable_on"), CloudValue::flag(item.is_perishable_on));
    r.set(QStringLiteral("is_deleted"), CloudValue::flag(item.is_deleted));
    r.set(QStringLiteral("ignore_negative_stock"), CloudValue::flag(item.ignore_negative_stock));
    r.set(QStringLiteral("latest_hsn_code"), hsn ? CloudValue(hsn->hsn_code) : CloudValue());
    r.set(QStringLiteral("latest_hsn_description"), hsn ? CloudValue(hsn->hsn_description) : CloudValue());
    r.set(QStringLiteral("latest_hsn_applicable_from"),
          hsn ? CloudValue(hsn->applicable_from) : CloudValue());
    r.set(QStringLiteral("latest_gst_taxability"), gst ? CloudValue(gst->taxability) : CloudValue());
    r.set(QStringLiteral("latest_gst_applicable_from"),
          gst ? CloudValue(gst->applicable_from) : CloudValue());
    r.set(QStringLiteral("latest_gst_is_reverse_charge"),
          CloudValue::flag(gst && gst->is_reverse_charge_applicable.value_or(false)));
    r.set(QStringLiteral("latest_cgst_rate"), CloudValue(rates.at(QStringLiteral("CGST"))));
    r.set(QStringLiteral("latest_sgst_rate"), CloudValue(rates.at(QStringLiteral("SGST/UTGST"))));
    r.set(QStringLiteral("latest_igst_rate"), CloudValue(rates.at(QStringLiteral("IGST"))));
    r.set(QStringLiteral("latest_cess_rate"), CloudValue(rates.at(QStringLiteral("Cess"))));
    r.set(QStringLiteral("latest_state_cess_rate"), CloudValue(rates.at(QStringLiteral("State Cess"))));
    CloudValue mrpRate, mrpFrom;
    // Follows the same rule as the GST rates: the first entry for any state, else the first. Rate
    // and date are set together, so a latest MRP entry without rates leaves both null even when it
    // has a date; an older entry with rates is not looked for.
    if (mrp && !mrp->mrp_rates.empty()) {
        const MRPRateDetail *pick = &mrp->mrp_rates.front();
        for (const auto &m : mrp->mrp_rates)
            if (isAny(m.state_name)) {
                pick = &m;
                break;
            }
        mrpRate = pick->mrp_rate;
        mrpFrom = mrp->from_date;
    }
    r.set(QStringLiteral("latest_mrp_rate"), mrpRate);
    r.set(QStringLiteral("latest_mrp_from_date"), mrpFrom);
    r.set(QStringLiteral("mailing_names"),
          QString::fromStdString(record_json::texts(item.mailing_names).dump()));
    // updated_at is part of the update clause, so a stored item gets a new stamp even if nothing
    // else in it changed.
    r.set(QStringLiteral("updated_at"), CloudText::localStamp());
    return r;
}

QCoro::Task<CloudWriteResult> StockItemWriter::syncStockItems(CloudDatabase &db, std::vector<CloudRow> rows,
                                                              CompanySchema schema)
{
    if (rows.empty())
        co_return CloudWriteResult();
    // PostgreSQL refuses an ON CONFLICT DO UPDATE that would touch the same row twice in one
    // statement, so rows sharing a GUID are cut to one before the insert.
    co_return co_await CloudBatchWriter::insert(
        db, schema, stockItemSpec(),
        CloudBatchWriter::dedupeBy(std::move(rows), QStringLiteral("stock_item_guid")));
}

QCoro::Task<CloudWriteResult> StockItemWriter::syncHistory(CloudDatabase &db, History history,
                                                           std::vector<CloudRow> rows, CompanySchema schema,
                                                           QStringList itemGuids)
{
    // Not a coroutine itself: it hands back the task of replaceChildren, which may still be
    // running when this call has returned. The spec is a static of historySpec and outlives the
    // call, while the rows and lists are moved in.
    return CloudBatchWriter::replaceChildren(db, std::move(schema), historySpec(history),
                                             QStringLiteral("stock_item_guid"), std::move(rows),
                                             std::move(itemGuids));
}

QCoro::Task<CloudWriteResult>
StockItemWriter::syncStockItemModels(CloudDatabase &db, std::vector<StockItem> items, QString companyGuid)
{
    if (items.empty())
        co_return CloudWriteResult();
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    // Done before rows are built: syncStockItems removes repeated item rows by itself, but the
    // history rows of a repeated item would be collected twice.
    items = dedupeRecords(std::move(items), [](const auto &r) { return r.guid; });
    std::vector<CloudRow> rows, hsnRows, batchRows, gstRows;
    QStringList guids;
    for (const StockItem &item : items) {
        // Without a GUID an item has neither a key for the upsert nor a link for its history, so
        // it is left out together with its lists.
        if (item.guid.isEmpty())
            continue;
        // Items without history rows are listed too, so replaceChildren is also told of an item
        // whose list is now empty.
        guids << item.guid;
        rows.push_back(_stockItemToMap(item, companyGuid));
        for (const auto &h : item.hsn_details)
            hsnRows.push_back({{QStringLiteral("company_guid"), companyGuid},
                               {QStringLiteral("applicable_from"), h.applicable_from},
                               {QStringLiteral("hsn_code"), h.hsn_code},
                               {QStringLiteral("stock_item_guid"), item.guid},
                               {QStringLiteral("hsn_description"), h.hsn_description},
                               {QStringLiteral("source_of_details"), h.source_of_details}});
        // The allocation gives the godown by name, so the GUID is written as null here.
        for (const auto &b : item.batch_allocations)
            batchRows.push_back({{QStringLiteral("company_guid"), companyGuid},
                                 {QStringLiteral("stock_item_guid"), item.guid},
                                 {QStringLiteral("godown_name"), b.godown_name},
                                 {QStringLiteral("godown_guid"), CloudValue()},
                                 {QStringLiteral("batch_name"), b.batch_name},
                                 {QStringLiteral("mfd_on"), b.mfd_on},
                                 {QStringLiteral("opening_balance"), b.opening_balance},
                                 {QStringLiteral("opening_value"), b.opening_value},
                                 {QStringLiteral("opening_rate"), b.opening_rate}});
        // One row per detail and state: two dates with three states each make six rows, with the
        // detail's date, taxability and flags repeated on each. A detail without states makes no
        // row here, although it can still supply the latest taxability of the item.
        for (const auto &g : item.gst_details)
            for (const auto &state : g.statewise_details) {
                const auto rates = ratesOf(&state);
                gstRows.push_back(
                    {{QStringLiteral("company_guid"), companyGuid},
                     {QStringLiteral("applicable_from"), g.applicable_from},
                     {QStringLiteral("stock_item_guid"), item.guid},
                     {QStringLiteral("taxability"), g.taxability},
                     {QStringLiteral("state_name"), CloudValue(CloudText::cleanValue(state.state_name))},
                     {QStringLiteral("cgst_rate"), CloudValue(rates.at(QStringLiteral("CGST")))},
                     {QStringLiteral("sgst_rate"), CloudValue(rates.at(QStringLiteral("SGST/UTGST")))},
                     {QStringLiteral("igst_rate"), CloudValue(rates.at(QStringLiteral("IGST")))},
                     {QStringLiteral("cess_rate"), CloudValue(rates.at(QStringLiteral("Cess")))},
                     {QStringLiteral("state_cess_rate"), CloudValue(rates.at(QStringLiteral("State Cess")))},
                     {QStringLiteral("is_reverse_charge_applicable"),
                      CloudValue::flag(g.is_reverse_charge_applicable.value_or(false))},
                     {QStringLiteral("is_non_gst_goods"),
                      CloudValue::flag(g.is_non_gst_goods.value_or(false))},
                     {QStringLiteral("gst_ineligible_itc"),
                      CloudValue::flag(g.gst_ineligible_itc.value_or(false))}});
            }
    }
    // The steps run one after another and their results are added up. schema is copied into each
    // call because the next one needs it. An exception in one step ends the method, so the steps
    // after it do not run. The linker comes last, when the rows of all four tables have been
    // written.
    CloudWriteResult result = co_await syncStockItems(db, std::move(rows), schema);
    result += co_await syncHistory(db, History::Hsn, std::move(hsnRows), schema, guids);
    result += co_await syncHistory(db, History::BatchAllocation, std::move(batchRows), schema, guids);
    result += co_await syncHistory(db, History::Gst, std::move(gstRows), schema, guids);
    co_await ReferenceLinker::resolve(db, schema);
    co_return result;
}

} // namespace zuvo
