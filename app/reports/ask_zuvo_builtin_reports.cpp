#include "reports/ask_zuvo_builtin_reports.h"

#include "database/books_copy_store.h"
#include "utils/log.h"

namespace zuvo {

namespace {

// Rows 1 to 55 of the dispatch table. Rows whose methods later report families build stay listed,
// unbuilt, so their keys answer the not-available result.
const std::vector<AskZuvoBuiltinReports::Route> kRoutes = {
    {"party_ageing_outstanding", "_partyAgeingOutstanding", "D, G, T, F", true},
    {"customer_wise_sales", "_customerWiseSales", "D, G, T, F", false},
    {"inactive_customers", "_inactiveCustomers", "D, G, T, F", false},
    {"customer_item_profile", "_customerItemProfile", "D, G, T, F", false},
    {"customer_book", "_customerBook", "D, G, T, F", false},
    {"sales_value", "_salesPurchaseValue", "D, G, T, F", true},
    {"purchase_value", "_salesPurchaseValue", "D, G, T, F", true},
    {"item_bills", "_itemBills", "D, G, T, F", true},
    {"items_for_top_customers", "_itemsForTopCustomers", "D, G, T, F", true},
    {"item_wise_sales", "_itemFactAnalysis", "D, G, T, item, false, F", true},
    {"item_wise_purchase", "_itemFactAnalysis", "D, G, T, item, true, F", true},
    {"party_item_sales", "_itemFactAnalysis", "D, G, T, party_item, false, F", true},
    {"party_item_purchase", "_itemFactAnalysis", "D, G, T, party_item, true, F", true},
    {"vendor_wise_purchase", "_vendorWisePurchase", "D, G, T, F", true},
    {"sales_trend", "_periodTrend", "D, G, T, false, F", true},
    {"purchase_trend", "_periodTrend", "D, G, T, true, F", true},
    {"ledger_wise_sales", "_dimensionRanking", "D, G, T, ledger, false, F, pincode", true},
    {"ledger_wise_purchase", "_dimensionRanking", "D, G, T, ledger, true, F, pincode", true},
    {"gstin_wise_sales", "_dimensionRanking", "D, G, T, gstin, false, F, pincode", true},
    {"gstin_wise_purchase", "_dimensionRanking", "D, G, T, gstin, true, F, pincode", true},
    {"area_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, pincode", true},
    {"area_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, pincode", true},
    {"city_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, city", true},
    {"city_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, city", true},
    {"state_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, state", true},
    {"state_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, state", true},
    {"voucher_wise_sales", "_voucherWise", "D, G, T, false, F", true},
    {"voucher_wise_purchase", "_voucherWise", "D, G, T, true, F", true},
    {"item_qty_rate_sales", "_itemQtyRate", "D, G, T, false, F", true},
    {"item_qty_rate_purchase", "_itemQtyRate", "D, G, T, true, F", true},
    {"returns_summary", "_returnsSummary", "D, G, T, F", true},
    {"returns_by_item", "_returnsByItem", "D, G, T, F", true},
    {"returns_by_party", "_returnsByParty", "D, G, T, F", true},
    {"compare_periods_sales", "_comparePeriods", "D, G, T, false, F", true},
    {"compare_periods_purchase", "_comparePeriods", "D, G, T, true, F", true},
    {"compare_parties", "_compareParties", "D, G, T, F", true},
    {"compare_items", "_compareItems", "D, G, T, F", true},
    {"payment_receipt_line_fact", "_paymentReceiptLineFact", "D, G, T, F", true},
    {"pl_movement", "_plMovement", "D, G, T, F", false},
    {"pl_compare_entities", "_plCompareEntities", "D, G, T, F", false},
    {"pl_compare_periods", "_plComparePeriods", "D, G, T, F", false},
    {"balance_sheet", "_balanceSheet", "D, G, T, F", false},
    {"tds_check", "_tdsCheck", "D, G, T, F", false},
    {"ledger_summary", "_ledgerSummary", "D, G, T, F", true},
    {"ledger_movement_pivot", "_ledgerMovementPivot", "D, G, T, F", true},
    {"ledger_movement_by_type", "_ledgerMovementByType", "D, G, T, F", true},
    {"ledger_statement", "_ledgerStatement", "D, G, T, F", true},
    {"billwise_outstanding_detail", "_billwiseOutstandingDetail", "D, G, T", true},
    {"daybook", "_daybook", "D, G, T", false},
    {"audit_log", "_auditLog", "D, G", false},
    {"stock_valuation", "_stockValuation", "D, G, T, F", false},
    {"business_pulse", "_businessPulse", "D, G, T, F", true},
    {"rate_lens", "_rateLens", "D, G, T, F", false},
    {"gst_books", "_gstBooks", "D, G, T, F", false},
    {"cash_flow", "_cashFlow", "D, G, T, F", false},
};

// True exactly for the purchase key of a sales/purchase pair ("purchase_trend", "item_wise_purchase").
bool isPurchaseKey(const char *key)
{
    const QLatin1String k(key);
    return k.endsWith(QLatin1String("_purchase")) || k.startsWith(QLatin1String("purchase_"));
}

} // namespace

AskZuvoBuiltinReports::AskZuvoBuiltinReports(ReportBooks &books) : m_db(books) {}

const std::vector<AskZuvoBuiltinReports::Route> &AskZuvoBuiltinReports::routes()
{
    return kRoutes;
}

const AskZuvoBuiltinReports::Route *AskZuvoBuiltinReports::routeFor(const QString &key)
{
    for (const Route &r : kRoutes)
        if (key == QLatin1String(r.key)) // exact and case-sensitive
            return &r;
    return nullptr;
}

AskZuvoResult AskZuvoBuiltinReports::notAvailable()
{
    AskZuvoResult r;
    r.error = QStringLiteral("This report is not available on this device.");
    return r;
}

QCoro::Task<AskZuvoResult> AskZuvoBuiltinReports::run(AskZuvoDecoded d, QString g, QString t, QString f)
{
    lastQueries.clear();
    const Route *route = routeFor(d.builtin.reportKey);
    if (!route || !route->built)
        co_return notAvailable();
    const QString method = QLatin1String(route->method);
    const bool purchase = isPurchaseKey(route->key);
    const QString key = QLatin1String(route->key);
    if (method == QLatin1String("_partyAgeingOutstanding"))
        co_return co_await _partyAgeingOutstanding(d, g, t, f);
    if (method == QLatin1String("_salesPurchaseValue"))
        co_return co_await _salesPurchaseValue(d, g, t, f);
    if (method == QLatin1String("_periodTrend"))
        co_return co_await _periodTrend(d, g, t, purchase, f);
    if (method == QLatin1String("_dimensionRanking")) {
        const QStringList parts = QString::fromLatin1(route->arguments).split(QStringLiteral(", "));
        co_return co_await _dimensionRanking(d, g, t, parts.value(3), purchase, f, parts.value(6));
    }
    if (method == QLatin1String("_voucherWise"))
        co_return co_await _voucherWise(d, g, t, purchase, f);
    if (method == QLatin1String("_vendorWisePurchase"))
        co_return co_await _vendorWisePurchase(d, g, t, f);
    if (method == QLatin1String("_itemFactAnalysis")) {
        const QString mode = key.startsWith(QLatin1String("party_item")) ? QStringLiteral("party_item")
                                                                         : QStringLiteral("item");
        co_return co_await _itemFactAnalysis(d, g, t, mode, purchase, f);
    }
    if (method == QLatin1String("_itemQtyRate"))
        co_return co_await _itemQtyRate(d, g, t, purchase, f);
    if (method == QLatin1String("_itemsForTopCustomers"))
        co_return co_await _itemsForTopCustomers(d, g, t, f);
    if (method == QLatin1String("_itemBills"))
        co_return co_await _itemBills(d, g, t, f);
    if (method == QLatin1String("_returnsSummary"))
        co_return co_await _returnsSummary(d, g, t, f);
    if (method == QLatin1String("_returnsByItem"))
        co_return co_await _returnsByItem(d, g, t, f);
    if (method == QLatin1String("_returnsByParty"))
        co_return co_await _returnsByParty(d, g, t, f);
    if (method == QLatin1String("_comparePeriods"))
        co_return co_await _comparePeriods(d, g, t, purchase, f);
    if (method == QLatin1String("_compareParties"))
        co_return co_await _compareParties(d, g, t, f);
    if (method == QLatin1String("_compareItems"))
        co_return co_await _compareItems(d, g, t, f);
    if (method == QLatin1String("_paymentReceiptLineFact"))
        co_return co_await _paymentReceiptLineFact(d, g, t, f);
    if (method == QLatin1String("_businessPulse"))
        co_return co_await _businessPulse(d, g, t, f);
    if (method == QLatin1String("_ledgerSummary"))
        co_return co_await _ledgerSummary(d, g, t, f);
    if (method == QLatin1String("_ledgerMovementPivot"))
        co_return co_await _ledgerMovementPivot(d, g, t, f);
    if (method == QLatin1String("_ledgerMovementByType"))
        co_return co_await _ledgerMovementByType(d, g, t, f);
    if (method == QLatin1String("_ledgerStatement"))
        co_return co_await _ledgerStatement(d, g, t, f);
    if (method == QLatin1String("_billwiseOutstandingDetail"))
        co_return co_await _billwiseOutstandingDetail(d, g, t);
    co_return notAvailable();
}

QCoro::Task<Json> AskZuvoBuiltinReports::_q(std::shared_ptr<LocalDatabase> db, QString sql, Json args)
{
    lastQueries.push_back({sql, args}); // captured before it runs, so a failing query is kept too
    QVariantList params;
    for (const Json &a : args)
        params << books_copy_store::toSqlValue(a);
    co_return co_await db->queryJson(sql, params);
}

AskZuvoResult AskZuvoBuiltinReports::failedResult(const QString &title, const QString &format,
                                                  const QString &notice)
{
    AskZuvoResult r;
    r.ui.format = format;
    r.ui.title = title;
    r.error = notice;
    return r;
}

QString AskZuvoBuiltinReports::errorOf(std::exception_ptr error)
{
    return log::errorText(error);
}

QString AskZuvoBuiltinReports::liveVoucherSql(const QString &a)
{
    return QStringLiteral("COALESCE(%1.is_deleted, 0) = 0 AND COALESCE(%1.is_cancelled, 0) = 0 AND "
                          "COALESCE(%1.is_optional, 0) = 0 AND COALESCE(%1.posts_to_books, 1) = 1")
        .arg(a);
}

AskZuvoBuiltinReports::KindPeriod
AskZuvoBuiltinReports::_kindPeriod(const AskZuvoDecoded &d, const QString &t, bool purchase, const QString &f)
{
    KindPeriod k;
    k.from = _validYmd(d.builtin.fromDate).value_or(f);
    k.to = _validYmd(d.builtin.toDate).value_or(t);
    k.mainGroup = purchase ? QStringLiteral("Purchase Accounts") : QStringLiteral("Sales Accounts");
    k.label = purchase ? QStringLiteral("Purchase") : QStringLiteral("Sales");
    k.sign = purchase ? QStringLiteral("-") : QString();
    return k;
}

QString AskZuvoBuiltinReports::kindCtes(bool withParty)
{
    const QString tree = QStringLiteral(
        "%1(guid) AS (SELECT group_guid FROM groups WHERE company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 "
        "AND (name = %2 OR reserved_name = %2) UNION SELECT g.group_guid FROM groups g JOIN %1 t "
        "ON g.parent_guid = t.guid WHERE g.company_guid = ?1 AND COALESCE(g.is_deleted, 0) = 0), ");
    QString sql =
        QStringLiteral("WITH RECURSIVE ") + tree.arg(QStringLiteral("main_tree"), QStringLiteral("?2")) +
        tree.arg(QStringLiteral("tax_tree"), QStringLiteral("'Duties & Taxes'")) +
        QStringLiteral(
            "main_ledgers(name) AS (SELECT name FROM ledgers WHERE company_guid = ?1 AND parent_guid IN "
            "(SELECT guid FROM main_tree)), "
            "tax_ledgers(name) AS (SELECT name FROM ledgers WHERE company_guid = ?1 AND parent_guid IN "
            "(SELECT guid FROM tax_tree)), "
            "scope(voucher_guid) AS (SELECT DISTINCT voucher_guid FROM voucher_ledger_entries WHERE "
            "company_guid = ?1 AND ledger_name IN (SELECT name FROM main_ledgers)), "
            "counted(voucher_guid) AS (SELECT v.voucher_guid FROM vouchers v WHERE v.company_guid = ?1 "
            "AND v.voucher_guid IN (SELECT voucher_guid FROM scope) AND ") +
        liveVoucherSql() + QStringLiteral(" AND v.date BETWEEN ?3 AND ?4");
    if (withParty)
        sql += QStringLiteral(" AND (v.party_ledger_name = ?5 OR v.voucher_guid IN (SELECT voucher_guid FROM "
                              "voucher_ledger_entries WHERE company_guid = ?1 AND is_party_ledger = 1 AND "
                              "ledger_name = ?5))");
    return sql + QStringLiteral(") ");
}

} // namespace zuvo
