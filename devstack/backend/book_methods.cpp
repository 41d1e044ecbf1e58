// Profit and loss, metrics and trends, bill-wise outstanding, ageing and duties, computed from the
// posted ledger lines as an accountant reads them: Tally's sign (credit positive) is kept in the
// tables, so incomes are the sum and expenses the negated sum of their ledgers' lines. Orders, notes
// and other vouchers that Tally keeps out of the books are left out; the opening and closing stock
// come from the app's stock valuation, as Tally's trading account takes them.
#include "book_sql.h"
#include "engine_rows.h"
#include "rav_oze/engine_host.h"
#include "reader_rows.h"
#include "rpc.h"

#include <QDate>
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

// Per-ledger totals (credit positive) of the period, with their primary group.
Json ledgerTotals(Rpc &rpc, const std::string &s, const Period &pr, bool byMonth)
{
    const std::string groupBy = byMonth ? "primary_group, month" : "primary_group, ledger_name";
    const std::string cols = byMonth ? "primary_group, month" : "primary_group, ledger_name";
    return rpc.db.rows(inSchema(postedLinesCte() + "SELECT " + cols +
                                    ", SUM(amount)::float8 AS amount FROM lines GROUP BY " + groupBy +
                                    " ORDER BY " + cols,
                                s),
                       {pr.from, pr.to});
}

struct ProfitAndLoss
{
    double sales = 0, purchase = 0, directExpenses = 0, indirectExpenses = 0, directIncomes = 0,
           indirectIncomes = 0, openingStock = 0, closingStock = 0, extraExpenses = 0;
    Json lists = Json::object();
    double grossProfit() const
    {
        return sales + directIncomes + closingStock - openingStock - purchase - directExpenses;
    }
    double netProfit() const { return grossProfit() + indirectIncomes - indirectExpenses - extraExpenses; }
};

// Primary group -> (list key, whether an expense).
const std::map<std::string, std::pair<std::string, bool>> kPlGroups = {
    {"Sales Accounts", {"sales_accounts", false}},  {"Purchase Accounts", {"purchase_accounts", true}},
    {"Direct Expenses", {"direct_expenses", true}}, {"Indirect Expenses", {"indirect_expenses", true}},
    {"Direct Incomes", {"direct_incomes", false}},  {"Indirect Incomes", {"indirect_incomes", false}}};

ProfitAndLoss profitAndLoss(const Json &totals)
{
    ProfitAndLoss pl;
    for (const char *k :
         {"direct_expenses", "indirect_expenses", "direct_incomes", "indirect_incomes", "extra_expenses"})
        pl.lists[k] = Json::array();
    for (const Json &row : totals) {
        const auto it = kPlGroups.find(row["primary_group"].get<std::string>());
        if (it == kPlGroups.end())
            continue;
        const double signedAmount =
            it->second.second ? -row["amount"].get<double>() : row["amount"].get<double>();
        const std::string &group = it->first;
        if (group == "Sales Accounts")
            pl.sales += signedAmount;
        else if (group == "Purchase Accounts")
            pl.purchase += signedAmount;
        else if (group == "Direct Expenses")
            pl.directExpenses += signedAmount;
        else if (group == "Indirect Expenses")
            pl.indirectExpenses += signedAmount;
        else if (group == "Direct Incomes")
            pl.directIncomes += signedAmount;
        else
            pl.indirectIncomes += signedAmount;
        if (pl.lists.contains(it->second.first) && row.contains("ledger_name"))
            pl.lists[it->second.first].push_back(
                {{"ledger_name", row["ledger_name"]}, {"closing_balance", signedAmount}});
    }
    return pl;
}

QDate dateOf(const std::string &ymd)
{
    return QDate::fromString(QString::fromStdString(ymd), QStringLiteral("yyyyMMdd"));
}

std::string ymdOf(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd")).toStdString();
}

// The day before a yyyymmdd date; a date before every book (or none) stays as it is, which values
// the books' opening stock.
std::string dayBefore(const std::string &ymd)
{
    const QDate d = dateOf(ymd);
    return d.isValid() ? ymdOf(d.addDays(-1)) : ymd;
}

// The stock value as on each date, by the app's stock valuation over the company's books; item by
// item when the company keeps inventory, as its Tally company says.
std::vector<double> stockValues(Rpc &rpc, const std::string &s, const Json &p,
                                const std::vector<std::string> &asOn)
{
    const std::string guid = textParam(p, "companyGuid");
    const auto company = rpc.db.row(
        "SELECT COALESCE(maintain_inventory::text IN ('1', 'true'), false) AS item_wise, "
        "replace(COALESCE(starting_from::text, ''), '-', '') AS books_from FROM user_data.companies "
        "WHERE company_guid = $1",
        {guid});
    ReaderRows books(rpc, s);
    return EngineHost::instance().stockValues(books, guid, asOn,
                                              company ? (*company)["books_from"].get<std::string>() : "",
                                              company && (*company)["item_wise"] == true);
}

// The company's further primary groups of expense nature (revenue, debit natured) beside the three
// that the accounts name, each with its total of the period: Tally takes them into the net profit.
void addExtraExpenses(Rpc &rpc, const std::string &s, const Json &totals, ProfitAndLoss &pl)
{
    const Json groups = rpc.db.rows(inSchema(
        "SELECT name FROM {s}.groups WHERE COALESCE(parent, '') IN ('', 'Primary') AND "
        "COALESCE(is_deleted, 0) = 0 AND COALESCE(is_revenue, 0) = 1 AND COALESCE(is_deemed_positive, 0) "
        "= 1 AND name NOT IN ('Purchase Accounts', 'Direct Expenses', 'Indirect Expenses') ORDER BY name",
        s));
    for (const Json &g : groups) {
        const std::string name = g["name"].get<std::string>();
        double total = 0;
        for (const Json &row : totals)
            if (row["primary_group"] == name)
                total -= row["amount"].get<double>();
        pl.extraExpenses += total;
        pl.lists["extra_expenses"].push_back({{"name", name}, {"total", total}});
    }
}

// Profit and loss of the period, with the stock it opened and closed with.
ProfitAndLoss periodPl(Rpc &rpc, const std::string &s, const Json &p, const Period &pr)
{
    const Json totals = ledgerTotals(rpc, s, pr, false);
    ProfitAndLoss pl = profitAndLoss(totals);
    addExtraExpenses(rpc, s, totals, pl);
    const std::vector<double> stock = stockValues(rpc, s, p, {dayBefore(pr.from), pr.to});
    pl.openingStock = stock[0];
    pl.closingStock = stock[1];
    return pl;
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

double metricOf(const ProfitAndLoss &pl, const std::string &metric)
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

// Sales, purchase and gross profit of each month with posted lines (yyyymm), the month cut to the
// period; the gross profit with the month's stock movement only when `withStock`.
Json monthlyPl(Rpc &rpc, const std::string &s, const Json &p, const Period &pr, bool withStock)
{
    std::map<std::string, Json> byMonth;
    for (const Json &row : ledgerTotals(rpc, s, pr, true))
        byMonth[row["month"].get<std::string>()].push_back(row);
    std::vector<std::string> stockDates; // each month's opening day before, then its last day
    if (withStock)
        for (const auto &entry : byMonth) {
            const QDate first = dateOf(entry.first + "01");
            stockDates.push_back(dayBefore(std::max(pr.from, entry.first + "01")));
            stockDates.push_back(first.isValid() ? std::min(pr.to, ymdOf(first.addMonths(1).addDays(-1)))
                                                 : pr.to);
        }
    const std::vector<double> stock = withStock ? stockValues(rpc, s, p, stockDates) : std::vector<double>();
    Json out = Json::object();
    size_t at = 0;
    for (auto &[month, rows] : byMonth) {
        ProfitAndLoss pl = profitAndLoss(rows);
        if (withStock) {
            pl.openingStock = stock[at++];
            pl.closingStock = stock[at++];
        }
        out[month] = {{"sales", pl.sales}, {"purchase", pl.purchase}, {"profit", pl.grossProfit()}};
    }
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
    for (const zuvo::PartyAging &party :
         EngineHost::instance().billWiseParties(books, companyGuid, pr.to, *payables)) {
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

Json taxLedgers(Rpc &rpc, const Json &p)
{
    const std::string s = rpc.companySchema(p);
    const std::string asOf = dateParam(p, "asOfDate");
    const std::string sql =
        std::string(kGroupTreeCte) + ", " + nonPostingTypesCte() +
        "SELECT l.ledger_guid, l.name, l.parent, COALESCE(l.gst_type, l.tax_type) AS gst_type, "
        "COALESCE(l.opening_balance, 0)::float8 AS opening_balance, COALESCE((SELECT SUM(e.amount) "
        "FROM {s}.voucher_ledger_entries e JOIN {s}.vouchers v ON v.voucher_guid = e.voucher_guid "
        "WHERE e.ledger_name = l.name AND " +
        postedVoucher() +
        " AND v.date <= $2), 0)::float8 AS "
        "net_movement FROM {s}.ledgers l WHERE l.parent IN (SELECT name FROM g) AND "
        "COALESCE(l.is_deleted, 0) = 0 ORDER BY l.name";
    Json ledgers = Json::array();
    Json byCategory = Json::object();
    double gst = 0, tds = 0;
    for (Json row : rpc.db.rows(inSchema(sql, s), {"Duties & Taxes", asOf})) {
        const std::string category = taxCategory(row["name"].get<std::string>());
        const double balance = row["opening_balance"].get<double>() + row["net_movement"].get<double>();
        row["category"] = category;
        row["signed_balance"] = balance;
        byCategory[category] = byCategory.value(category, 0.0) + balance;
        if (category == "tds")
            tds += balance;
        else if (category != "tcs" && category != "other")
            gst += balance; // credit balances (positive) are owed to the government
        ledgers.push_back(row);
    }
    return Json{{"as_of_date", asOf}, {"net_gst_payable", gst},  {"by_category", byCategory},
                {"ledgers", ledgers}, {"count", ledgers.size()}, {"tds_payable", tds}};
}

} // namespace

void addBookMethods(MethodTable &t)
{
    t["getProfitLossDetailed"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const Period pr = period(p);
        const ProfitAndLoss pl = periodPl(rpc, s, p, pr);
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
            value = metricOf(metric == "profit" ? periodPl(rpc, s, p, pr)
                                                : profitAndLoss(ledgerTotals(rpc, s, pr, false)),
                             metric);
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
        const std::string type = metric == "purchase" ? "Purchase" : "Sales";
        const std::string sql = inSchema(
            "SELECT RANK() OVER (ORDER BY SUM(abs(i.amount)) DESC)::int AS rank, i.stock_item_name AS name, "
            "SUM(COALESCE(substring(i.billed_qty FROM '^\\s*(-?[0-9]+(\\.[0-9]+)?)')::float8, 0))::bigint AS "
            "units, "
            "SUM(abs(i.amount))::float8 AS revenue FROM {s}.voucher_inventory_entries i JOIN {s}.vouchers v "
            "ON "
            "v.voucher_guid = i.voucher_guid LEFT JOIN {s}.voucher_types vt ON vt.name = v.voucher_type "
            "WHERE " +
                std::string(kVoucherLive) +
                " AND v.date >= $1 AND v.date <= $2 AND (v.voucher_type = $3 OR "
                "vt.parent = $3) GROUP BY i.stock_item_name ORDER BY revenue DESC, name LIMIT 10",
            s);
        return Json{{"items", rpc.db.rows(sql, {pr.from, pr.to, type})}};
    };
    t["getLedgersForGroup"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const Period pr = period(p);
        const std::string sql =
            std::string(kGroupTreeCte) + ", " + nonPostingTypesCte() +
            // Tally's sign: a negative amount is a debit. The opening is the master's opening
            // moved by what was posted before the period; the closing adds the period's entries.
            ", moved AS (SELECT e.ledger_name, "
            "SUM(CASE WHEN v.date < $2 THEN e.amount ELSE 0 END) AS before, "
            "SUM(CASE WHEN v.date >= $2 AND v.date <= $3 THEN e.amount ELSE 0 END) AS amount, "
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
            "(COALESCE(l.opening_balance, 0) + COALESCE(m.before, 0))::float8 AS opening_balance, "
            "COALESCE(m.debit_total, 0)::float8 AS debit_total, "
            "COALESCE(m.credit_total, 0)::float8 AS credit_total, "
            "(COALESCE(l.opening_balance, 0) + COALESCE(m.before, 0) + COALESCE(m.amount, 0))::float8 AS "
            "closing_balance FROM {s}.ledgers l LEFT JOIN moved m ON m.ledger_name = l.name "
            "WHERE l.parent IN (SELECT name FROM g) AND COALESCE(l.is_deleted, 0) = 0 ORDER BY l.name";
        return Json{{"ledgers", rpc.db.rows(inSchema(sql, s), {textParam(p, "groupName"), pr.from, pr.to})}};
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
