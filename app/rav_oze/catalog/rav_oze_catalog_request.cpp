/*
 * Compiles one request object of the catalogue into a builder and refuses what its tables do not
 * list. ravOzeRequestBuilder checks the field names, the report key, the binds and the other
 * options while the catalogue is read, and returns a closure that holds the checked values.
 * Calling the closure fills in what depends on the context: the date options and the binds given
 * as {"ref": name}. ravOzeDateRule resolves such names both here and for the catalogue reader.
 * Faults are thrown, so a request that fails a check yields no builder.
 */
#include "rav_oze/catalog/rav_oze_catalog_request.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>

namespace zuvo {

namespace {

// The shape a bind's value must have in the file; fitsType holds the test for each.
enum class BindType
{
    text,
    integer,
    flag, // true, or the text "true"
    list,
    any,
};

// What checkBinds asks of one bind: first the type, then, if values are listed, membership in that
// list.
struct BindRule
{
    BindType type;
    // List values only beside BindType::text: checkBinds compares through qtext, which can read
    // nothing but a string.
    QStringList values; // empty: any value of the type
};

// The knobs whose values are checked. With these rows "_item_rank": "qty" passes, while another
// text there is an unknown value and a number a wrong type. A new knob or a new value has to be
// entered here before the catalogue may use it, or loading fails.
const std::map<std::string, BindRule> &knobRules()
{
    using T = BindType;
    static const std::map<std::string, BindRule> rules = {
        {"_ageing_side", {T::text, {"receivables", "payables", "auto"}}},
        {"_ageing_detail",
         {T::text,
          {"party", "bill", "buckets", "on_account", "advances", "position", "summary", "vouchers"}}},
        {"_ageing_rule",
         {T::text, {"all", "over", "at_least", "under", "due_soon", "recent_over", "within"}}},
        {"_ageing_days", {T::integer, {}}},
        {"_ageing_basis", {T::text, {"due_date", "bill_date"}}},
        {"_ageing_min_amount", {T::integer, {}}},
        {"_ageing_age_min", {T::integer, {}}},
        {"_ageing_age_max", {T::integer, {}}},
        {"_ageing_exclude", {T::list, {}}},
        {"_c4x_analysis",
         {T::text,
          {"pareto", "doubtful", "forecast", "newly_overdue", "credit_period", "within_clean", "above_x",
           "spotlight", "pay_queue", "age_heatmap", "salary_cost", "salary_people"}}},
        {"_c4x_ask_first", {T::flag, {}}},
        {"_top_customers", {T::integer, {}}},
        {"_c1_exclude", {T::list, {}}},
        {"_item_rank", {T::text, {"qty"}}},
        {"_inactive_side", {T::text, {"customers", "suppliers"}}},
        {"_quiet_band", {T::text, {"just_stopped", "silent_6m", "silent_1y", "never"}}},
        {"_inactive_with_balance", {T::flag, {}}},
        {"_inactive_min_last", {T::integer, {}}},
        {"_inactive_max_this", {T::integer, {}}},
        {"_inactive_max_pct", {T::integer, {}}},
        {"_spend_view",
         {T::text,
          {"ranking", "head_split", "off_book", "assets", "expenses", "two_way", "monthly", "fy_compare",
           "no_supplier", "paid"}}},
        {"_quiet_view", {T::text, {"journey"}}},
        {"_pl_measure", {T::text, {"expenses", "incomes", "all"}}},
        {"_pl_dim", {T::text, {"ledger", "group", "month", "quarter", "week", "parent_voucher_type"}}},
        {"_pl_top_n", {T::integer, {}}},
        {"_pl_order_by", {T::text, {"credit", "debit"}}},
        {"_pl_custom_root", {T::text, {}}},
        {"_pl_group_filter_name", {T::text, {}}},
        {"_pl_ledger_search_any", {T::text, {}}},
        {"_pl_entity_a", {T::text, {}}},
        {"_pl_entity_b", {T::text, {}}},
        {"_bs_view", {T::text, {"summary", "group", "ledger"}}},
        {"_bs_side", {T::text, {"all", "assets", "liabilities", "equity"}}},
        {"_bs_group_filter", {T::text, {}}},
        {"_bs_ledger_search", {T::text, {}}},
        {"_bs_activity", {T::text, {"dormant", "new", "settled"}}},
        {"_bs_reversals_only", {T::flag, {}}},
        {"_bs_zero_only", {T::flag, {}}},
        {"_bs_with_movement", {T::flag, {}}},
        {"_bs_sort", {T::text, {"movement"}}},
        {"_bs_top_n", {T::integer, {}}},
        {"_bs_bank", {T::flag, {}}},
        {"_cf_view",
         {T::text,
          {"identity", "months", "transfers", "nature", "activity", "indirect", "bridge", "bucket_parties",
           "nature_vouchers", "nature_ledgers", "party_vouchers"}}},
        {"_cf_scope", {T::text, {"cash_bank", "cash", "bank"}}},
        {"_cf_direction", {T::text, {"in", "out"}}},
        {"_cf_bucket", {T::text, {"collections", "suppliers", "taxes", "custom"}}},
        {"_cf_nature", {T::text, {}}},
        {"_cb_view",
         {T::text, {"new_customers", "days_to_pay", "credit_limit", "declining", "repeat_share"}}},
        {"_day_view", {T::text, {"list", "summary", "ledgers", "cashbank", "party"}}},
        {"_day_pick", {T::text, {"latest", "given"}}},
        {"_audit_view", {T::text, {"feed", "backdated", "deleted", "altered", "heatmap", "runs"}}},
        {"_audit_window", {T::text, {"today", "yesterday", "week", "month"}}},
        {"_gst_view", {T::text, {"position", "monthly"}}},
        {"_gst_month", {T::text, {}}},
        {"_tds_view",
         {T::text, {"summary", "register", "challan", "on_us", "stopped", "q194q", "party_register"}}},
        {"_pulse_view", {T::text, {"daily", "bill_size", "giveaways", "records"}}},
        {"_rate_view", {T::text, {"last_rate", "rate_trend", "spread_rank", "below_buy"}}},
        {"_rate_side", {T::text, {"purchase"}}},
        {"_stock_view", {T::text, {"total", "item", "both"}}},
    };
    return rules;
}

// Knobs that only the screens, the renderer and the report engine exchange; their values are theirs.
const QSet<QString> &furtherKnobs()
{
    // Names only: bindRule gives them BindType::any. A name that stood in knobRules as well would
    // follow its rule there, because that table is searched first.
    static const QSet<QString> knobs = {
        "_ageing_vt_roots",  "_ageing_vt_label",
        "_cb_detail",        "_cb_section",
        "_cf_bucket_head",   "_cf_ledger",
        "_gst_detail",       "_gst_head",
        "_gst_side",         "_ifc_item",
        "_ledger_guid",      "_ledger_name",
        "_pl_ledger_search", "_pl_narration_search",
        "_pl_sort",          "_pl_voucher_type_filter",
        "_profile_kind",     "_profile_view",
        "_pulse_detail",     "_pulse_kind",
        "_rate_detail",      "_rate_item",
        "_rate_month",       "_audit_baseline",
        "_audit_bd_days",
    };
    return knobs;
}

// Looks in three places in turn: the party and item names, the checked knobs, then the names
// without value rules. nullopt means the bind is unknown, which checkBinds turns into a fault.
std::optional<BindRule> bindRule(const std::string &key)
{
    // Matches "party_1" and "party_12", but not "party_0" or "party_01".
    static const QRegularExpression numberedParty(QStringLiteral("^party_[1-9][0-9]*$"));
    if (key == "party" || key == "item" || numberedParty.match(QString::fromStdString(key)).hasMatch())
        return BindRule{BindType::text, {}};
    const auto found = knobRules().find(key);
    if (found != knobRules().end())
        return found->second;
    if (furtherKnobs().contains(QString::fromStdString(key)))
        return BindRule{BindType::any, {}};
    return std::nullopt;
}

// Judges plain values only; checkBinds deals with {"ref": name} objects before it calls this.
bool fitsType(const Json &value, BindType type)
{
    switch (type) {
    case BindType::text:
        return value.is_string();
    case BindType::integer:
        // 5 passes; 5.0 and "5" do not.
        return value.is_number_integer();
    case BindType::flag:
        // false and "false" do not fit, so a flag that is not wanted has to be left out of the
        // binds.
        return value.is_boolean() ? value.get<bool>()
                                  : value.is_string() && value.get<std::string>() == "true";
    case BindType::list:
        // An empty list fits, since all_of over no elements is true.
        return value.is_array() &&
               std::all_of(value.begin(), value.end(), [](const Json &e) { return e.is_string(); });
    case BindType::any:
        return !value.is_object();
    }
    // No named BindType gets here; the line gives the function a result on every path.
    return false;
}

// The value must be a string, or get() throws the library's type error instead of a catalogue
// fault. The callers test that first.
QString qtext(const Json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// Tells a literal from a rule name by its shape: "20250401" is a literal, whereas "2025-04-01" is
// not and would be looked up as a rule.
bool isYmdLiteral(const std::string &text)
{
    return text.size() == 8 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A date option: a yyyymmdd literal or the name of a getter or rule.
RavOzeDateGetter dateOption(const Json &request, const char *field, const QString &where)
{
    // An absent option gives an empty getter, which dateOf later turns into nullopt.
    if (!request.contains(field))
        return {};
    const Json &value = request.at(field);
    if (!value.is_string())
        ravOzeCatalogFault(where, field, QStringLiteral("not a text"));
    const std::string text = value.get<std::string>();
    if (isYmdLiteral(text)) {
        const QString literal = QString::fromStdString(text);
        // Wrapped as a getter that ignores the context, so that the builder handles literals and
        // rules alike. The text is captured by value because the JSON does not live as long as the
        // builder.
        return [literal](const RavOzeCtx &) { return literal; };
    }
    // Looked up while loading, so a misspelt name fails there and not when the question is asked.
    RavOzeDateGetter rule = ravOzeDateRule(text);
    if (!rule)
        ravOzeCatalogFault(where, field, QStringLiteral("unknown rule"));
    return rule;
}

// Absence is no fault here and gives a null QString; a caller that needs the option must test for
// it beforehand, as is done for reportKey.
QString textOption(const Json &request, const char *field, const QString &where)
{
    if (!request.contains(field))
        return {};
    if (!request.at(field).is_string())
        ravOzeCatalogFault(where, field, QStringLiteral("not a text"));
    return qtext(request.at(field));
}

// A bind whose value is worked out on each build: the key to overwrite and the getter that
// supplies the text. checkBinds stores it only after testing that the getter is not empty, so the
// builder calls it without a test.
struct BindRef
{
    std::string key;
    RavOzeDateGetter rule;
};

// Checks every bind; a value {"ref": name} is worked out from the context on each build.
std::vector<BindRef> checkBinds(const Json &binds, const QString &where)
{
    if (!binds.is_object())
        ravOzeCatalogFault(where, QStringLiteral("binds"), QStringLiteral("not an object"));
    std::vector<BindRef> refs;
    for (auto it = binds.begin(); it != binds.end(); ++it) {
        // Names the bind inside the request, as in "binds._pl_dim".
        const QString field = QStringLiteral("binds.") + QString::fromStdString(it.key());
        const std::optional<BindRule> rule = bindRule(it.key());
        if (!rule)
            ravOzeCatalogFault(where, field, QStringLiteral("unknown bind"));
        const Json &value = it.value();
        // Must come before fitsType, which accepts an object for no type. The only object allowed
        // is a reference.
        if (value.is_object()) {
            // Exactly one member, "ref", holding a text. The order of the tests matters: at("ref")
            // is reached only when the member exists.
            if (value.size() != 1 || !value.contains("ref") || !value.at("ref").is_string())
                ravOzeCatalogFault(where, field, QStringLiteral("wrong type"));
            RavOzeDateGetter getter = ravOzeDateRule(value.at("ref").get<std::string>());
            if (!getter)
                ravOzeCatalogFault(where, field, QStringLiteral("unknown rule"));
            // A getter yields a text, so a reference suits a text bind or one of any type, but not
            // an integer, flag or list.
            if (rule->type != BindType::text && rule->type != BindType::any)
                ravOzeCatalogFault(where, field, QStringLiteral("wrong type"));
            refs.push_back({it.key(), std::move(getter)});
            continue;
        }
        // Type before value: the comparison below reads the value as a string.
        if (!fitsType(value, rule->type))
            ravOzeCatalogFault(where, field, QStringLiteral("wrong type"));
        if (!rule->values.isEmpty() && !rule->values.contains(qtext(value)))
            ravOzeCatalogFault(where, field, QStringLiteral("unknown value ") + qtext(value));
    }
    // Only the references are returned; plain values stay in binds, which the caller copies whole.
    return refs;
}

// Demands every field, even one the report may not need, and collects the texts in the order of
// the table. The result is then filled by position.
AskZuvoPaymentReceiptSpec paymentReceipt(const Json &spec, const QString &where)
{
    // The order of the rows is part of the logic: values[0] must be type, values[1] view, and so
    // on to values[6]. As all are texts, the compiler would not notice two swapped rows. An empty
    // list, as for counterpartyGroup, admits any text.
    static const std::vector<std::pair<const char *, QStringList>> fields = {
        {"type", {"receipt", "payment", "all"}},
        {"view", {"summary", "rank", "compare", "detail"}},
        {"groupBy", {"month", "counterparty", "cash_bank", "class_group", "top_group", ""}},
        {"lineRole", {"", "counterparty"}},
        {"sortOrder", {"desc"}},
        {"cashBankKind", {""}},
        {"counterpartyGroup", {}},
    };
    if (!spec.is_object())
        ravOzeCatalogFault(where, QStringLiteral("paymentReceipt"), QStringLiteral("not an object"));
    QStringList values;
    for (const auto &[name, allowed] : fields) {
        const QString field = QStringLiteral("paymentReceipt.") + name;
        if (!spec.contains(name))
            ravOzeCatalogFault(where, field, QStringLiteral("missing"));
        if (!spec.at(name).is_string())
            ravOzeCatalogFault(where, field, QStringLiteral("not a text"));
        values << qtext(spec.at(name));
        if (!allowed.isEmpty() && !allowed.contains(values.last()))
            ravOzeCatalogFault(where, field, QStringLiteral("unknown value ") + values.last());
    }
    // The loop has found every listed name by now, so a different size can only mean an extra
    // field. With seven rows, a spec of eight members fails here.
    if (spec.size() != fields.size())
        ravOzeCatalogFault(where, QStringLiteral("paymentReceipt"), QStringLiteral("unknown field"));
    return AskZuvoPaymentReceiptSpec{values[0], values[1], values[2], values[3],
                                     values[4], values[5], values[6]};
}

// Keep in step with ravOzeRequestBuilder: a name listed here but not read there would be accepted
// without effect, and one read there but not listed could never be given.
const QSet<QString> &requestFields()
{
    static const QSet<QString> fields = {
        "reportKey",  "binds",          "fromDate",        "toDate",        "title",         "topN",
        "valueBasis", "paymentReceipt", "compareFromDate", "compareToDate", "compareLabel1", "compareLabel2"};
    return fields;
}

// The test is needed because calling an empty std::function throws. An option left out of the
// request thus stays nullopt in the build.
OptionalText dateOf(const RavOzeDateGetter &getter, const RavOzeCtx &ctx)
{
    return getter ? OptionalText(getter(ctx)) : std::nullopt;
}

} // namespace

// Never returns, and the checks depend on that: they have no return of their own and go on to use
// the value just tested. With where "C1 #2", field "request" and fault "missing" the message reads
// "C1 #2 request: missing".
void ravOzeCatalogFault(const QString &where, const QString &field, const QString &fault)
{
    throw RavOzeCatalogError((where + QLatin1Char(' ') + field + QStringLiteral(": ") + fault).toStdString());
}

// Gives an empty getter for an unknown name instead of throwing, since only the caller knows which
// entry to blame. Callers must test the result before they keep it.
RavOzeDateGetter ravOzeDateRule(const std::string &name)
{
    // The entries capture nothing and read the context they are called with, so one static table
    // serves all contexts. Most forward to a member of the context; the last two use the rules
    // defined beside the catalogue.
    static const std::map<std::string, RavOzeDateGetter> rules = {
        {"fyStartYmd", [](const RavOzeCtx &c) { return c.fyStartYmd; }},
        {"referenceYmd", [](const RavOzeCtx &c) { return c.referenceYmd; }},
        {"thisWeekStartYmd", [](const RavOzeCtx &c) { return c.thisWeekStartYmd(); }},
        {"lastWeekStartYmd", [](const RavOzeCtx &c) { return c.lastWeekStartYmd(); }},
        {"lastWeekEndYmd", [](const RavOzeCtx &c) { return c.lastWeekEndYmd(); }},
        {"thisMonthStartYmd", [](const RavOzeCtx &c) { return c.thisMonthStartYmd(); }},
        {"lastMonthStartYmd", [](const RavOzeCtx &c) { return c.lastMonthStartYmd(); }},
        {"lastMonthEndYmd", [](const RavOzeCtx &c) { return c.lastMonthEndYmd(); }},
        {"yesterdayYmd", [](const RavOzeCtx &c) { return c.yesterdayYmd(); }},
        {"prevFyStartYmd", [](const RavOzeCtx &c) { return c.prevFyStartYmd(); }},
        {"prevFyEndYmd", [](const RavOzeCtx &c) { return c.prevFyEndYmd(); }},
        {"lastQuarterEndYmd", &ravOzeLastQuarterEndYmd},
        {"lastFullMonthYm", &ravOzeLastFullMonthYm},
    };
    const auto found = rules.find(name);
    return found == rules.end() ? RavOzeDateGetter{} : found->second;
}

// One list for two checks: the reportKeys of a capability and the reportKey of a request. A report
// missing here cannot be named in either place.
const QStringList &ravOzeCatalogReportKeys()
{
    static const QStringList keys = {"customer_wise_sales",
                                     "item_wise_sales",
                                     "state_wise_sales",
                                     "city_wise_sales",
                                     "area_wise_sales",
                                     "gstin_wise_sales",
                                     "voucher_wise_sales",
                                     "ledger_wise_sales",
                                     "sales_trend",
                                     "compare_periods_sales",
                                     "sales_value",
                                     "inactive_parties",
                                     "vendor_wise_purchase",
                                     "item_wise_purchase",
                                     "state_wise_purchase",
                                     "city_wise_purchase",
                                     "area_wise_purchase",
                                     "gstin_wise_purchase",
                                     "voucher_wise_purchase",
                                     "ledger_wise_purchase",
                                     "purchase_trend",
                                     "compare_periods_purchase",
                                     "purchase_value",
                                     "pending_sales_orders",
                                     "pending_purchase_orders",
                                     "supplier_spend",
                                     "returns_summary",
                                     "returns_by_item",
                                     "returns_by_party",
                                     "stock_valuation",
                                     "payment_receipt_line_fact",
                                     "pl_movement",
                                     "pl_compare_entities",
                                     "pl_compare_periods",
                                     "tds_check",
                                     "party_ageing_outstanding",
                                     "inactive_customers",
                                     "balance_sheet",
                                     "daybook",
                                     "audit_log",
                                     "ledger_summary",
                                     "ledger_movement_pivot",
                                     "ledger_movement_by_type",
                                     "ledger_statement",
                                     "billwise_outstanding_detail",
                                     "rate_lens",
                                     "business_pulse",
                                     "gst_books",
                                     "customer_book",
                                     "cash_flow"};
    return keys;
}

// Where names the entry in fault messages and is not kept. What the builder needs is copied out of
// the request, because the parsed JSON is destroyed once the catalogue has been read.
RavOzeBuilder ravOzeRequestBuilder(const Json &request, const QString &where)
{
    if (!request.is_object())
        ravOzeCatalogFault(where, QStringLiteral("request"), QStringLiteral("not an object"));
    // Unknown names come first, so a misspelt "topn" is reported and not taken for an absent
    // option.
    for (auto it = request.begin(); it != request.end(); ++it)
        if (!requestFields().contains(QString::fromStdString(it.key())))
            ravOzeCatalogFault(where, QString::fromStdString(it.key()), QStringLiteral("unknown option"));
    // Needs its own test: textOption would return an empty key, and the fault would then speak of
    // an unknown report key.
    if (!request.contains("reportKey"))
        ravOzeCatalogFault(where, QStringLiteral("reportKey"), QStringLiteral("missing"));
    const QString reportKey = textOption(request, "reportKey", where);
    if (!ravOzeCatalogReportKeys().contains(reportKey))
        ravOzeCatalogFault(where, QStringLiteral("reportKey"),
                           QStringLiteral("unknown report key ") + reportKey);

    // Absent binds become an empty object, so checkBinds and the builder need no special case.
    const Json binds = request.value("binds", Json::object());
    std::vector<BindRef> refs = checkBinds(binds, where);
    // Stays nullopt when the request has no topN, which keeps absence apart from a given 0. A
    // value such as 10.0 is refused.
    std::optional<qint64> topN;
    if (request.contains("topN")) {
        if (!request.at("topN").is_number_integer())
            ravOzeCatalogFault(where, QStringLiteral("topN"), QStringLiteral("not an integer"));
        topN = request.at("topN").get<qint64>();
    }
    std::optional<AskZuvoPaymentReceiptSpec> spec;
    if (request.contains("paymentReceipt"))
        spec = paymentReceipt(request.at("paymentReceipt"), where);

    // The part of the build that no context can change, prepared once and copied on each call.
    RavOzeBuild fixed;
    fixed.title = textOption(request, "title", where);
    fixed.topN = topN;
    fixed.valueBasis = textOption(request, "valueBasis", where);
    fixed.paymentReceipt = spec;
    fixed.compareLabel1 = textOption(request, "compareLabel1", where);
    fixed.compareLabel2 = textOption(request, "compareLabel2", where);
    // The four getters are only resolved here; they are called in the builder, when a context is
    // at hand.
    const RavOzeDateGetter from = dateOption(request, "fromDate", where);
    const RavOzeDateGetter to = dateOption(request, "toDate", where);
    const RavOzeDateGetter compareFrom = dateOption(request, "compareFromDate", where);
    const RavOzeDateGetter compareTo = dateOption(request, "compareToDate", where);

    // All captures are copies: the builder is stored in the catalogue and outlives this call, and
    // a repeated question holds a copy of its own.
    return [reportKey, binds, refs, fixed, from, to, compareFrom, compareTo](const RavOzeCtx &ctx) {
        // A fresh copy per call, since options is changed and then moved away while fixed has to
        // serve the next call unchanged.
        RavOzeBuild options = fixed;
        options.binds = binds;
        // Replaces the {"ref": name} object with its text: "_gst_month": {"ref":
        // "lastFullMonthYm"} becomes "202512" in January 2026. It must follow the assignment of
        // binds, which would otherwise put the object back.
        for (const BindRef &ref : refs)
            options.binds[ref.key] = ref.rule(ctx).toStdString();
        options.fromDate = dateOf(from, ctx);
        options.toDate = dateOf(to, ctx);
        options.compareFromDate = dateOf(compareFrom, ctx);
        options.compareToDate = dateOf(compareTo, ctx);
        return _b(reportKey, std::move(options));
    };
}

} // namespace zuvo
