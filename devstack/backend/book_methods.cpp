// Profit and loss, metrics and trends, top items, bill-wise outstanding, ageing and duties. Every
// figure the report engine computes (the P&L and its stock, the month-by-month trends, the item
// ranking, the ledgers' balances, the bills) comes from the engine over the stand-in's copy of the
// company; what is left here lays the engine's figures out as the replies' members, with the money
// flows of receipts and payments and the group lists read from the cloud tables.
#include "book_sql.h"
#include "engine_rows.h"
#include "rav_oze/engine_host.h"
#include "reader_rows.h"
#include "reports/gst_books/gst_books_report.h"
#include "reports/report_helpers.h"
#include "rpc.h"
#include "utils/date_utils.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace backend {

namespace {

struct Period
{
    std::string from, to;
};

Period period(const Json &p, const char *from = "fromDate", const char *to = "toDate")
{
    // "00000000" and "99999999" stand for open ends; the bills' ages are counted to the end, so it
    // becomes the last date the server reads.
    const auto end = [&](const char *key, const char *open, const char *as) {
        const std::string text = textParam(p, key, false);
        return text.empty() || text == open ? std::string(as) : dateParam(p, key);
    };
    const Period out{end(from, "00000000", "00000000"), end(to, "99999999", "99991231")};
    return out;
}

// The engine's profit and loss of the period over the company's copy: one implementation of the
// figure for the device and the stand-in.
zuvo::PlFigures periodPl(Rpc &rpc, const std::string &s, const Json &p, const Period &pr,
                         bool withStock = true)
{
    const std::string guid = textParam(p, "companyGuid");
    rememberCompany(rpc, guid);
    ReaderRows books(rpc, s);
    return EngineHost::instance().profitAndLoss(books, guid, pr.from, pr.to, withStock);
}

// Money received (receipts) or paid (payments): the credit side of the vouchers of that type.
double flowOfType(Rpc &rpc, const std::string &s, const Period &pr, const std::string &type, bool byMonth,
                  Json *months)
{
    const std::string sql =
        inSchema("SELECT " + std::string(byMonth ? "substr(v.date, 1, 6) AS month, " : "") +
                     "COALESCE(SUM(e.amount) FILTER (WHERE e.amount > 0), 0)::float8 AS amount FROM "
                     "{s}.vouchers v JOIN "
                     "{s}.voucher_ledger_entries e ON e.voucher_guid = v.voucher_guid LEFT JOIN "
                     "{s}.voucher_types vt ON "
                     "vt.name = v.voucher_type WHERE " +
                     kVoucherLive +
                     " AND v.date >= $1 AND v.date <= $2 AND "
                     "(v.voucher_type = $3 OR vt.parent = $3)" +
                     (byMonth ? " GROUP BY 1 ORDER BY 1" : ""),
                 s);
    Json rows = rpc.db.rows(sql, {pr.from, pr.to, type});
    if (months)
        *months = rows;
    return rows.empty() ? 0.0 : rows.front()["amount"].get<double>();
}

double metricOf(const zuvo::PlFigures &pl, const std::string &metric)
{
    if (metric == "sales")
        return pl.sales;
    if (metric == "purchase")
        return pl.purchase;
    if (metric == "profit")
        return pl.grossProfit();
    return 0;
}

std::string voucherTypeOf(const std::string &metric)
{
    return metric == "receipts" ? "Receipt" : metric == "payments" ? "Payment" : "";
}

void requireMetric(const std::string &metric)
{
    for (const char *m : {"sales", "purchase", "profit", "receipts", "payments"})
        if (metric == m)
            return;
    throw RpcError(400, "unknown_metric", "Unknown metric " + metric);
}

// Sales, purchase and gross profit of each month with posted vouchers (yyyymm), the month cut to
// the period; the gross profit with the month's stock movement only when `withStock`.
Json monthlyPl(Rpc &rpc, const std::string &s, const Json &p, const Period &pr, bool withStock)
{
    const std::string guid = textParam(p, "companyGuid");
    rememberCompany(rpc, guid);
    ReaderRows books(rpc, s);
    Json out = Json::object();
    for (const auto &[month, pl] :
         EngineHost::instance().monthlyProfitAndLoss(books, guid, pr.from, pr.to, withStock))
        out[month.toStdString()] = {
            {"sales", pl.sales}, {"purchase", pl.purchase}, {"profit", pl.grossProfit()}};
    return out;
}

// Where a group's ledgers' balance starts for a period from `from`: a group under a profit-and-loss
// primary starts at its financial year's first day, its masters' openings counting in the books'
// first year only.
struct Opening
{
    std::string from = "00000000";
    bool keepsBookOpening = true;
};

Opening openingOf(Rpc &rpc, const std::string &s, const std::string &group, const std::string &from)
{
    const Json pl = rpc.db.rows(
        inSchema(
            "WITH RECURSIVE up AS (SELECT name, parent, COALESCE(is_revenue, 0) AS revenue, 0 AS depth "
            "FROM {s}.groups WHERE name = $1 UNION ALL SELECT g.name, g.parent, COALESCE(g.is_revenue, 0), "
            "up.depth + 1 FROM {s}.groups g JOIN up ON g.name = up.parent WHERE up.depth < 32) SELECT 1 AS "
            "pl FROM up WHERE name IN ('Sales Accounts', 'Purchase Accounts', 'Direct Incomes', 'Direct "
            "Expenses', 'Indirect Incomes', 'Indirect Expenses') OR (revenue = 1 AND COALESCE(parent, '') "
            "IN ('', 'Primary')) LIMIT 1",
            s),
        {group});
    Opening out;
    if (pl.empty() || from.size() != 8)
        return out;
    out.from = zuvo::getFyStartYmd(QString::fromStdString(from)).toStdString();
    out.keepsBookOpening =
        rpc.db.rows(inSchema("SELECT 1 AS earlier FROM {s}.vouchers WHERE date < $1 LIMIT 1", s), {out.from})
            .empty();
    return out;
}

// The side a group's parties stand on: "Sundry Debtors", "Sundry Creditors", or none for a group
// under neither.
std::optional<bool> payablesOf(Rpc &rpc, const std::string &s, const std::string &group)
{
    const Json side = rpc.db.rows(
        inSchema(
            "WITH RECURSIVE up AS (SELECT name, parent, 0 AS depth FROM {s}.groups WHERE name = $1 UNION ALL "
            "SELECT g.name, g.parent, up.depth + 1 FROM {s}.groups g JOIN up ON g.name = up.parent WHERE "
            "up.depth < 32) SELECT name FROM up WHERE name IN ('Sundry Debtors', 'Sundry Creditors') ORDER "
            "BY "
            "depth LIMIT 1",
            s),
        {group});
    if (side.empty())
        return std::nullopt;
    return side[0]["name"] == "Sundry Creditors";
}

// One row per party of the group (and the groups below it) from the engine's bill-wise party
// ageing as on the period's end: the same computation as each party's bill-wise detail.
Json billWiseLedgers(Rpc &rpc, const std::string &s, const std::string &companyGuid, const std::string &group,
                     const Period &pr)
{
    Json out = Json::array();
    const std::optional<bool> payables = payablesOf(rpc, s, group);
    if (!payables)
        return out;
    // The group's live ledgers with the vouchers posting to each within the period, in one query.
    const std::string sql =
        std::string(kGroupTreeCte) + ", " + nonPostingTypesCte() +
        ", counted AS (SELECT e.ledger_name, COUNT(DISTINCT v.voucher_guid) AS n FROM "
        "{s}.voucher_ledger_entries e "
        "JOIN {s}.vouchers v ON v.voucher_guid = e.voucher_guid WHERE " +
        postedVoucher() +
        " AND v.date >= $2 AND v.date <= $3 GROUP BY e.ledger_name) SELECT l.name, l.parent, COALESCE(c.n, "
        "0)::int AS transaction_count FROM {s}.ledgers l LEFT JOIN counted c ON c.ledger_name = l.name WHERE "
        "l.parent IN (SELECT name FROM g) AND COALESCE(l.is_deleted, 0) = 0";
    std::map<std::string, Json> ledgers;
    for (const Json &r : rpc.db.rows(inSchema(sql, s), {group, pr.from, pr.to}))
        ledgers[r["name"].get<std::string>()] = r;
    ReaderRows books(rpc, s);
    const QDate asOn = QDate::fromString(QString::fromStdString(pr.to), QStringLiteral("yyyyMMdd"));
    std::map<std::string, Json> rows;
    // Every party with a balance, on either side: a debtor in advance stands below zero, as
    // Tally's bills outstanding lists it ledger wise ("… Cr") and counts it in the total.
    for (const zuvo::PartyAging &party :
         EngineHost::instance().billWiseParties(books, companyGuid, pr.to, *payables, true)) {
        const std::string name = party.ledgerName.toStdString();
        const auto ledger = ledgers.find(name);
        if (ledger == ledgers.end())
            continue; // a party of another group under the same side
        // The oldest open bill, aged from its due date, or from its date without a credit period.
        const zuvo::AgingSlice *oldest = nullptr;
        int open = 0;
        for (const zuvo::AgingSlice &slice : party.slices) {
            if (slice.amount <= 0.005)
                continue;
            ++open;
            if (!oldest || slice.date < oldest->date)
                oldest = &slice;
        }
        Json row = {{"ledger_name", name},
                    {"group_name", ledger->second["parent"]},
                    {"outstanding", party.outstanding},
                    {"transaction_count", ledger->second["transaction_count"]},
                    {"open_bills_count", open},
                    {"days_overdue", nullptr},
                    {"oldest_bill_date", nullptr}};
        if (oldest && oldest->date.isValid()) {
            const QDate from = oldest->dueDate.value_or(oldest->date);
            row["days_overdue"] = std::max<qint64>(0, from.daysTo(asOn));
            row["oldest_bill_date"] = oldest->date.toString(QStringLiteral("yyyyMMdd")).toStdString();
        }
        rows[name] = std::move(row);
    }
    for (auto &[name, row] : rows)
        out.push_back(std::move(row));
    return out;
}

// The open bills of one side as on "asOfDate", from the engine's bill-wise party ageing that the
// ledger-wise reply reads too: each bill aged from its own date, the bills without one apart, and
// positive for what is owed on that side.
Json ageing(Rpc &rpc, const Json &p, bool payables)
{
    const std::string s = rpc.companySchema(p);
    const std::string asOf = dateParam(p, "asOfDate");
    std::set<std::string> parties;
    for (const Json &r :
         rpc.db.rows(inSchema(std::string(kGroupTreeCte) +
                                  "SELECT l.name FROM {s}.ledgers l WHERE l.parent IN (SELECT name FROM g) "
                                  "AND COALESCE(l.is_deleted, 0) = 0",
                              s),
                     {payables ? "Sundry Creditors" : "Sundry Debtors"}))
        parties.insert(r["name"].get<std::string>());
    const QDate asOn = QDate::fromString(QString::fromStdString(asOf), QStringLiteral("yyyyMMdd"));
    Json buckets = {{"0-30", 0.0},   {"31-60", 0.0}, {"61-90", 0.0},
                    {"91-180", 0.0}, {"180+", 0.0},  {"undated", 0.0}};
    double total = 0;
    int open = 0;
    ReaderRows books(rpc, s);
    for (const zuvo::PartyAging &party :
         EngineHost::instance().billWiseParties(books, textParam(p, "companyGuid"), asOf, payables)) {
        if (!parties.count(party.ledgerName.toStdString()))
            continue; // a party of the same side outside the group
        for (const zuvo::AgingSlice &bill : party.slices) {
            if (std::abs(bill.amount) <= 0.005)
                continue;
            const char *key = "undated";
            if (bill.date.isValid()) {
                const qint64 age = bill.date.daysTo(asOn);
                key = age <= 30    ? "0-30"
                      : age <= 60  ? "31-60"
                      : age <= 90  ? "61-90"
                      : age <= 180 ? "91-180"
                                   : "180+";
            }
            buckets[key] = buckets[key].get<double>() + bill.amount;
            total += bill.amount;
            open += bill.amount > 0.005;
        }
    }
    return Json{
        {"as_of_date", asOf}, {"buckets", buckets}, {"total_outstanding", total}, {"open_bills_count", open}};
}

std::string taxCategory(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    for (const char *c : {"CGST", "SGST", "UTGST", "IGST", "CESS", "TDS", "TCS"})
        if (name.find(c) != std::string::npos) {
            std::string lower = c;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char x) { return char(std::tolower(x)); });
            return lower;
        }
    return "other";
}

// The Duties & Taxes ledgers as on "asOfDate" at the engine's balance of each (its book opening and
// every movement), the GST heads in the order of the engine's GST books, then the others by name.
Json taxLedgers(Rpc &rpc, const Json &p)
{
    const std::string s = rpc.companySchema(p);
    const std::string asOf = dateParam(p, "asOfDate");
    const std::string guid = textParam(p, "companyGuid");
    const std::string sql =
        std::string(kGroupTreeCte) +
        "SELECT l.ledger_guid, l.name, l.parent, COALESCE(l.gst_type, l.tax_type) AS gst_type, "
        "COALESCE(l.opening_balance, 0)::float8 AS opening_balance FROM {s}.ledgers l WHERE l.parent IN "
        "(SELECT name FROM g) AND COALESCE(l.is_deleted, 0) = 0 ORDER BY l.name";
    const Json masters = rpc.db.rows(inSchema(sql, s), {"Duties & Taxes"});
    std::map<std::string, double> balances;
    const Json binds = {{"_bs_view", "ledger"}, {"_bs_group_filter", "Duties & Taxes"}};
    for (const Json &row : engineRows(rpc, s, guid, "balance_sheet", binds, asOf, asOf)) {
        if (!row.contains("ledger_guid") || !row["Balance"].is_number())
            continue; // the totals
        const double b = row["Balance"].get<double>();
        balances[row["Ledger"].get<std::string>()] = row["Side"] == "Dr" ? -b : b;
    }
    struct Kept
    {
        int order;
        Json row;
    };
    std::vector<Kept> kept;
    Json byCategory = Json::object();
    double gst = 0, tds = 0;
    for (Json row : masters) {
        const std::string name = row["name"].get<std::string>();
        const std::string category = taxCategory(name);
        const auto it = balances.find(QString::fromStdString(name).trimmed().toStdString());
        const double balance = it == balances.end() ? 0.0 : it->second;
        row["category"] = category;
        row["signed_balance"] = balance;
        row["net_movement"] = balance - row["opening_balance"].get<double>();
        byCategory[category] = byCategory.value(category, 0.0) + balance;
        const bool isGst = category != "tds" && category != "tcs" && category != "other";
        if (category == "tds")
            tds += balance;
        else if (isGst)
            gst += balance; // credit balances (positive) are owed to the government
        const int order = isGst ? int(zuvo::GstBooksReport::_gstHeads().indexOf(
                                      zuvo::GstBooksReport::_gstHead(QString::fromStdString(name))))
                                : int(zuvo::GstBooksReport::_gstHeads().size());
        kept.push_back({order, std::move(row)});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept &a, const Kept &b) { return a.order < b.order; });
    Json ledgers = Json::array();
    for (Kept &k : kept)
        ledgers.push_back(std::move(k.row));
    return Json{{"as_of_date", asOf}, {"net_gst_payable", gst},  {"by_category", byCategory},
                {"ledgers", ledgers}, {"count", ledgers.size()}, {"tds_payable", tds}};
}

// The ten items of the most value on the period's sales (or purchase) vouchers, from the engine's
// item-wise ranking; items of equal value share their rank.
Json topItems(Rpc &rpc, const std::string &s, const std::string &companyGuid, bool purchase, const Period &pr)
{
    const Json rows = engineRows(rpc, s, companyGuid, purchase ? "item_wise_purchase" : "item_wise_sales",
                                 Json::object(), pr.from, pr.to);
    Json items = Json::array();
    int rank = 0;
    double last = NAN;
    for (size_t i = 0; i < rows.size() && items.size() < 10; ++i) {
        const Json &row = rows[i];
        if (!row.contains("Item") || !row["Item"].is_string())
            continue;
        const double revenue =
            row.value("Taxable Value", Json(0.0)).is_number() ? row["Taxable Value"].get<double>() : 0;
        if (!(std::abs(revenue - last) < 0.005))
            rank = int(items.size()) + 1;
        last = revenue;
        const Json &qty = row.value("Qty", Json(0.0));
        items.push_back({{"rank", rank},
                         {"name", row["Item"]},
                         {"units", std::llround(qty.is_number() ? qty.get<double>() : 0.0)},
                         {"revenue", revenue}});
    }
    return items;
}

} // namespace

void addBookMethods(MethodTable &t)
{
    t["getProfitLossDetailed"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const Period pr = period(p);
        const zuvo::PlFigures pl = periodPl(rpc, s, p, pr);
        Json out = {{"from_date", pr.from},
                    {"to_date", pr.to},
                    {"sales", pl.sales},
                    {"purchase", pl.purchase},
                    {"opening_stock", pl.openingStock},
                    {"closing_stock", pl.closingStock},
                    {"direct_incomes_total", pl.directIncomes},
                    {"direct_expenses_total", pl.directExpenses},
                    {"indirect_incomes_total", pl.indirectIncomes},
                    {"indirect_expenses_total", pl.indirectExpenses},
                    {"gross_profit", pl.grossProfit()},
                    {"net_profit", pl.netProfit()}};
        for (auto it = pl.lists.begin(); it != pl.lists.end(); ++it)
            if (it.key() != "sales_accounts" && it.key() != "purchase_accounts")
                out[it.key()] = it.value();
        return out;
    };
    t["getMetricValue"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const std::string metric = textParam(p, "metric");
        requireMetric(metric);
        const Period pr = period(p);
        const std::string type = voucherTypeOf(metric);
        double value = 0;
        if (!type.empty())
            value = flowOfType(rpc, s, pr, type, false, nullptr);
        else
            value = metricOf(periodPl(rpc, s, p, pr, metric == "profit"), metric);
        return Json{{"metric", metric}, {"value", value}};
    };
    t["getMetricTrend"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const std::string metric = textParam(p, "metric");
        requireMetric(metric);
        const Period pr = period(p);
        Json points = Json::array();
        const std::string type = voucherTypeOf(metric);
        if (!type.empty()) {
            Json months;
            flowOfType(rpc, s, pr, type, true, &months);
            for (const Json &m : months)
                points.push_back({{"label", m["month"]}, {"value", m["amount"]}});
        } else {
            const Json monthly = monthlyPl(rpc, s, p, pr, metric == "profit");
            for (auto it = monthly.begin(); it != monthly.end(); ++it)
                points.push_back({{"label", it.key()}, {"value", it.value()[metric]}});
        }
        return Json{{"metric", metric}, {"points", points}};
    };
    t["getSalesPurchaseTrend"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const Json monthly = monthlyPl(rpc, s, p, period(p), false);
        Json points = Json::array();
        for (auto it = monthly.begin(); it != monthly.end(); ++it)
            points.push_back(
                {{"label", it.key()}, {"sales", it.value()["sales"]}, {"purchase", it.value()["purchase"]}});
        return Json{{"points", points}};
    };
    t["getTopItems"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const std::string metric = textParam(p, "metric", false);
        const Period pr = period(p);
        return Json{{"items", topItems(rpc, s, textParam(p, "companyGuid"), metric == "purchase", pr)}};
    };
    t["getLedgersForGroup"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const Period pr = period(p);
        const std::string group = textParam(p, "groupName");
        // An income or expense ledger opens each financial year at zero, its master's opening
        // counting in the books' first year only; a balance-sheet ledger carries everything.
        // Its closing is of the period end's financial year, which differs over more than one year.
        const Opening opening = openingOf(rpc, s, group, pr.from);
        const Opening closing = openingOf(rpc, s, group, pr.to);
        const std::string sql =
            std::string(kGroupTreeCte) + ", " + nonPostingTypesCte() +
            // Tally's sign: a negative amount is a debit. The opening is the master's opening
            // moved by what was posted before the period; the closing adds the period's entries.
            ", moved AS (SELECT e.ledger_name, "
            "SUM(CASE WHEN v.date < $2 AND v.date >= $4 THEN e.amount ELSE 0 END) AS before, "
            "SUM(CASE WHEN v.date >= $2 AND v.date <= $3 THEN e.amount ELSE 0 END) AS amount, "
            "SUM(CASE WHEN v.date >= $6 THEN e.amount ELSE 0 END) AS closing_moved, "
            "SUM(CASE WHEN v.date >= $2 AND v.date <= $3 AND e.amount < 0 THEN -e.amount ELSE 0 END) AS "
            "debit_total, "
            "SUM(CASE WHEN v.date >= $2 AND v.date <= $3 AND e.amount > 0 THEN e.amount ELSE 0 END) AS "
            "credit_total FROM {s}.voucher_ledger_entries e JOIN {s}.vouchers v ON v.voucher_guid = "
            "e.voucher_guid WHERE " +
            postedVoucher() +
            " AND v.date <= $3 AND e.ledger_name IN (SELECT name FROM {s}.ledgers WHERE parent IN "
            "(SELECT name FROM g)) GROUP BY e.ledger_name) "
            "SELECT l.name, l.name AS ledger_name, l.ledger_guid, l.parent, "
            "COALESCE(m.amount, 0)::float8 AS amount, "
            "(COALESCE(l.opening_balance, 0) * $5 + COALESCE(m.before, 0))::float8 AS opening_balance, "
            "COALESCE(m.debit_total, 0)::float8 AS debit_total, "
            "COALESCE(m.credit_total, 0)::float8 AS credit_total, "
            "(COALESCE(l.opening_balance, 0) * $7 + COALESCE(m.closing_moved, 0))::float8 AS "
            "closing_balance FROM {s}.ledgers l LEFT JOIN moved m ON m.ledger_name = l.name "
            "WHERE l.parent IN (SELECT name FROM g) AND COALESCE(l.is_deleted, 0) = 0 ORDER BY l.name";
        return Json{{"ledgers", rpc.db.rows(inSchema(sql, s),
                                            {group, pr.from, pr.to, opening.from,
                                             std::string(opening.keepsBookOpening ? "1" : "0"), closing.from,
                                             std::string(closing.keepsBookOpening ? "1" : "0")})}};
    };
    t["getBillWiseOutstandingLedgers"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const std::string group = textParam(p, "groupName");
        const Period pr = period(p);
        return Json{{"ledgers", billWiseLedgers(rpc, s, textParam(p, "companyGuid"), group, pr)}};
    };
    t["getBillWiseDetail"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const Period pr = period(p);
        // The engine's bill-wise view of the ledger as on the period's end: one rule for the bills.
        const Json binds = {{"_ledger_name", textParam(p, "ledgerName")}};
        Json bills = engineRows(rpc, s, textParam(p, "companyGuid"), "billwise_outstanding_detail", binds,
                                pr.from, pr.to);
        // The engine keeps Tally's sign (credit positive); the reply is positive for what is owed
        // on the side asked for, as the ledger-wise reply is.
        if (textParam(p, "ledgerType", false) == "Receivables")
            for (Json &bill : bills)
                for (const char *key :
                     {"total_bill_amount", "total_payment_amount", "outstanding", "total_outstanding"})
                    if (bill.contains(key) && bill[key].is_number())
                        bill[key] = -bill[key].get<double>();
        return Json{{"bills", bills}};
    };
    t["getDebtorsAgeing"] = [](Rpc &rpc, const Json &p) { return ageing(rpc, p, false); };
    t["getCreditorsAgeing"] = [](Rpc &rpc, const Json &p) { return ageing(rpc, p, true); };
    t["getTaxLedgers"] = taxLedgers;
}

} // namespace backend
