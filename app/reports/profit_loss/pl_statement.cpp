// The profit-and-loss ledgers are those under pl_groups; each line is joined to its ledger by GUID,
// or by its cleaned name when it carries none, as the balance sheet joins them.
#include "reports/profit_loss/pl_statement.h"

#include "reports/report_helpers.h"
#include "reports/stock/closing_stock.h"

#include <QDate>
#include <algorithm>

namespace zuvo {

using namespace reports;

namespace {

// Takes out carriage returns and line feeds before trimming, so a name stored as "Rent" plus a
// line break compares equal to "Rent". %1 is an SQL expression, not a value to compare.
const char *const kPlClean = "TRIM(REPLACE(REPLACE(%1, char(13), ''), char(10), ''))";

QString plClean(const char *expr)
{
    return QString::fromLatin1(kPlClean).arg(QLatin1String(expr));
}

// A page of movement lines filled row by row as the books copy steps through them: a page read as
// one JSON tree and then turned into the page held the lines twice over, and the next page's tree
// grew beside them while they were turned.
QCoro::Task<StockReplyRows> booksPage(ReportContext *context, std::shared_ptr<LocalDatabase> db, QString sql,
                                      Json args)
{
    StockReplyRows page;
    // Holds page by reference. That works because page lives in this coroutine's frame and the
    // read is awaited to its end before page is returned.
    const std::function<void(Json &&)> add = [&page](Json &&row) { page.addJsonRow(row); };
    co_await context->forEachRow(db, sql, args, add);
    co_return page;
}

// "prim(guid, primary_group, depth)": every group of company ?1 with the name of its primary group
// (Tally's reserved name first, so a renamed Sales Accounts stays Sales Accounts).
QString plPrimaryCte()
{
    // The walk starts at groups whose parent is no other group of the company, a group that is its
    // own parent included, and hands the starting name down unchanged: for Sales Accounts > Export
    // > Europe, Europe gets "Sales Accounts" at depth 2. The depth bound ends the walk if parents
    // form a loop.
    return QStringLiteral(
        "prim(guid, primary_group, depth) AS (SELECT g.group_guid, COALESCE(NULLIF(g.reserved_name, ''), "
        "g.name), 0 FROM groups g WHERE g.company_guid = ?1 AND COALESCE(g.is_deleted, 0) = 0 AND NOT "
        "EXISTS (SELECT 1 FROM groups p WHERE p.company_guid = ?1 AND p.group_guid = g.parent_guid AND "
        "p.group_guid <> g.group_guid) UNION SELECT c.group_guid, pr.primary_group, pr.depth + 1 FROM "
        "groups c JOIN prim pr ON c.parent_guid = pr.guid WHERE c.company_guid = ?1 AND "
        "COALESCE(c.is_deleted, 0) = 0 AND c.group_guid <> COALESCE(c.parent_guid, '') AND pr.depth < 20)");
}

// ?1 company, ?2 from, ?3 to.
QString plTotalsSql(bool byMonth)
{
    const QString live = liveVoucherSql();
    const QString lineCols = QStringLiteral("led.primary_group AS primary_group, led.name AS ledger_name, "
                                            "substr(v.date, 1, 6) AS month, e.amount AS amount");
    // Ends at "ON " so that each half of the union can add its own join condition, by GUID or by
    // cleaned name.
    const QString from = QStringLiteral(
        "FROM voucher_ledger_entries e JOIN vouchers v ON v.company_guid = e.company_guid AND v.voucher_guid "
        "= e.voucher_guid JOIN led ON ");
    const QString where =
        QStringLiteral(" WHERE e.company_guid = ?1 AND v.date >= ?2 AND v.date <= ?3 AND ") + live;
    // Serves as the grouping, the order and the name of the output column, which ledgerTotals
    // reads back by the same byMonth flag.
    const QString key = byMonth ? QStringLiteral("month") : QStringLiteral("ledger_name");
    // The two halves split on whether the entry carries a ledger GUID, so no entry is summed by
    // both. An entry with a GUID is not tried by name, even when that GUID matches no ledger. The
    // arg() call belongs to the "led" literal alone, not to the whole joined text.
    return QStringLiteral("WITH RECURSIVE ") + plGroupsCte() + QStringLiteral(", ") + plPrimaryCte() +
           QStringLiteral(", led AS (SELECT l.ledger_guid AS guid, %1 AS cname, l.name AS name, "
                          "pr.primary_group AS primary_group FROM ledgers l JOIN prim pr ON pr.guid = "
                          "l.parent_guid WHERE l.company_guid = ?1 AND COALESCE(l.is_deleted, 0) = 0 AND "
                          "l.parent_guid IN (SELECT guid FROM pl_groups)), lines AS (SELECT ")
               .arg(plClean("l.name")) +
           lineCols + QLatin1Char(' ') + from + QStringLiteral("led.guid = e.ledger_guid") + where +
           QStringLiteral(" AND COALESCE(e.ledger_guid, '') <> '' UNION ALL SELECT ") + lineCols +
           QLatin1Char(' ') + from + QStringLiteral("led.cname = ") + plClean("e.ledger_name") + where +
           QStringLiteral(" AND COALESCE(e.ledger_guid, '') = '') SELECT primary_group, ") + key +
           QStringLiteral(", SUM(amount) AS amount FROM lines GROUP BY primary_group, ") + key +
           QStringLiteral(" ORDER BY primary_group, ") + key;
}

// A missing column and an SQL NULL both come back as an empty string, which callers test with
// isEmpty(). Numbers and booleans are turned into their text form.
QString plText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return QString();
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

Json plArgs3(const QString &a, const QString &b, const QString &c)
{
    return Json::array({a.toStdString(), b.toStdString(), c.toStdString()});
}

Json plArgs1(const QString &a)
{
    return Json::array({a.toStdString()});
}

// Primary group -> (list key, whether an expense).
struct PlHead
{
    // A null list means that the head has a total but no ledger list, as for sales and purchases.
    const char *group, *list;
    bool expense;
    // Pointer to the member that figuresOf adds to, so one loop serves all the heads.
    double PlFigures::*field;
};
// The names are matched against the primary_group of plPrimaryCte. The query in customGroups
// excludes the same six names; a head added here but not there could be counted twice, once as a
// head and once as a custom group.
const PlHead kPlHeads[] = {
    {"Sales Accounts", nullptr, false, &PlFigures::sales},
    {"Purchase Accounts", nullptr, true, &PlFigures::purchase},
    {"Direct Expenses", "direct_expenses", true, &PlFigures::directExpenses},
    {"Indirect Expenses", "indirect_expenses", true, &PlFigures::indirectExpenses},
    {"Direct Incomes", "direct_incomes", false, &PlFigures::directIncomes},
    {"Indirect Incomes", "indirect_incomes", false, &PlFigures::indirectIncomes},
};

} // namespace

// Where a custom group stands: its list and total, by nature and whether it affects the gross profit.
struct PlCustomHead
{
    const char *list;
    double PlFigures::*field;
};

// The list keys must be among those figuresOf creates beforehand. An expense group that affects
// the gross profit goes to extra_direct_expenses, one that does not to extra_expenses.
PlCustomHead customHead(const PlCustomGroup &g)
{
    if (g.affectsGrossProfit)
        return g.income ? PlCustomHead{"extra_direct_incomes", &PlFigures::extraDirectIncomes}
                        : PlCustomHead{"extra_direct_expenses", &PlFigures::extraDirectExpenses};
    return g.income ? PlCustomHead{"extra_incomes", &PlFigures::extraIncomes}
                    : PlCustomHead{"extra_expenses", &PlFigures::extraExpenses};
}

// Totals arrive credit positive and leave positive on their head's natural side: -1200 under
// Indirect Expenses adds 1200 to indirectExpenses, while a refund of +200 there takes 200 off.
// Stock is left at 0 for the caller to fill.
PlFigures PlStatement::figuresOf(const std::vector<PlLedgerTotal> &totals,
                                 const std::vector<PlCustomGroup> &customGroups)
{
    PlFigures pl;
    // Creates each list up front, so a head without ledgers still reads as an empty array rather
    // than a missing key.
    for (const char *k : {"direct_expenses", "indirect_expenses", "direct_incomes", "indirect_incomes",
                          "extra_direct_expenses", "extra_direct_incomes", "extra_expenses", "extra_incomes"})
        pl.lists[k] = Json::array();
    for (const PlLedgerTotal &t : totals)
        for (const PlHead &h : kPlHeads) {
            if (t.primaryGroup != QLatin1String(h.group))
                continue;
            const double signedAmount = h.expense ? -t.amount : t.amount;
            pl.*h.field += signedAmount;
            // A month's total has no ledger name, so it counts in the head's figure but adds no
            // line to the list.
            if (h.list && !t.ledgerName.isEmpty())
                pl.lists[h.list].push_back(
                    Json{{"ledger_name", t.ledgerName.toStdString()}, {"closing_balance", signedAmount}});
        }
    // Each custom group gets its line even when no total falls under it; its total is then zero.
    for (const PlCustomGroup &group : customGroups) {
        double credit = 0;
        for (const PlLedgerTotal &t : totals)
            if (t.primaryGroup == group.name)
                credit += t.amount;
        const double total = group.income ? credit : -credit;
        const PlCustomHead head = customHead(group);
        pl.*head.field += total;
        pl.lists[head.list].push_back(Json{{"name", group.name.toStdString()}, {"total", total}});
    }
    return pl;
}

QCoro::Task<std::vector<PlLedgerTotal>> PlStatement::ledgerTotals(QString companyGuid, QString from,
                                                                  QString to, bool byMonth)
{
    auto db = co_await m_context.books().database();
    const QString sql = plTotalsSql(byMonth);
    const Json args = plArgs3(companyGuid, from, to);
    const Json rows = co_await m_context.query(db, sql, args);
    std::vector<PlLedgerTotal> out;
    for (const Json &row : rows) {
        PlLedgerTotal t;
        t.primaryGroup = plText(row, "primary_group");
        // The query returns a month or a ledger name, not both, and the other field stays empty.
        // figuresOf relies on that to tell the two kinds apart.
        if (byMonth)
            t.month = plText(row, "month");
        else
            t.ledgerName = plText(row, "ledger_name");
        t.amount = _cellNumber(row.value("amount", Json()));
        out.push_back(std::move(t));
    }
    co_return out;
}

// A primary group is one whose parent is no group of the company (Tally's "Primary"); the reserved
// heads are placed by name, every other with Tally's nature flags.
QCoro::Task<std::vector<PlCustomGroup>> PlStatement::customGroups(QString companyGuid)
{
    auto db = co_await m_context.books().database();
    const QString sql = QStringLiteral(
        "SELECT g.name AS name, COALESCE(g.is_deemed_positive, 0) AS debit, COALESCE(g.affects_gross_profit, "
        "0) AS gross FROM groups g WHERE g.company_guid = ?1 AND COALESCE(g.is_deleted, 0) = 0 AND "
        "COALESCE(g.is_revenue, 0) = 1 AND NOT EXISTS (SELECT 1 FROM groups p WHERE p.company_guid = ?1 AND "
        "p.group_guid = g.parent_guid AND p.group_guid <> g.group_guid) AND COALESCE(NULLIF(g.reserved_name, "
        "''), g.name) NOT IN ('Sales Accounts', 'Purchase Accounts', 'Direct Incomes', 'Direct Expenses', "
        "'Indirect Incomes', 'Indirect Expenses') ORDER BY g.name");
    const Json args = plArgs1(companyGuid);
    const Json rows = co_await m_context.query(db, sql, args);
    std::vector<PlCustomGroup> out;
    for (const Json &row : rows) {
        PlCustomGroup g;
        g.name = plText(row, "name");
        // A group that is deemed positive is of debit nature, so a flag of 0 marks an income.
        g.income = _toInt(row.value("debit", Json())) == 0;
        g.affectsGrossProfit = _toInt(row.value("gross", Json())) != 0;
        out.push_back(std::move(g));
    }
    co_return out;
}

QCoro::Task<PlFigures> PlStatement::profitAndLoss(QString companyGuid, QString from, QString to)
{
    const std::vector<PlLedgerTotal> totals = co_await ledgerTotals(companyGuid, from, to, false);
    const std::vector<PlCustomGroup> custom = co_await customGroups(companyGuid);
    PlFigures pl = figuresOf(totals, custom);
    // The order of these dates fixes which value is the opening stock and which the closing.
    // Opening stock is the value at the end of the day before the period starts.
    const QStringList dates{_dayBefore(from), to};
    const std::vector<double> stock = co_await stockValues(companyGuid, dates);
    pl.openingStock = stock[0];
    pl.closingStock = stock[1];
    co_return pl;
}

QCoro::Task<std::map<QString, PlFigures>> PlStatement::monthly(QString companyGuid, QString from, QString to,
                                                               bool withStock)
{
    auto db = co_await m_context.books().database();
    // The months come from the vouchers, not from the profit-and-loss totals, so a month whose
    // vouchers touch no such ledger still gets a statement.
    const QString monthsSql =
        QStringLiteral("SELECT DISTINCT substr(v.date, 1, 6) AS month FROM vouchers v "
                       "WHERE v.company_guid = ?1 AND v.date >= ?2 AND v.date <= ?3 AND ") +
        liveVoucherSql() + QStringLiteral(" ORDER BY 1");
    const Json args = plArgs3(companyGuid, from, to);
    const Json months = co_await m_context.query(db, monthsSql, args);
    const std::vector<PlLedgerTotal> totals = co_await ledgerTotals(companyGuid, from, to, true);
    const std::vector<PlCustomGroup> custom = co_await customGroups(companyGuid);
    std::map<QString, std::vector<PlLedgerTotal>> byMonth;
    // Indexing the map is enough to create the month with an empty list of totals.
    for (const Json &m : months)
        byMonth[plText(m, "month")];
    for (const PlLedgerTotal &t : totals)
        byMonth[t.month].push_back(t);
    QStringList stockDates; // each month's opening day before, then its last day, cut to the period
    if (withStock)
        for (const auto &entry : byMonth) {
            const QDate first =
                QDate::fromString(entry.first + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
            // Dates are compared as text, which orders them rightly because yyyymmdd has a fixed
            // width. For 20240415 to 20240610, April opens on 20240414 and closes on 20240430, and
            // June opens on 20240531 and closes on 20240610.
            stockDates << _dayBefore(std::max(from, QString(entry.first + QStringLiteral("01"))));
            stockDates << (first.isValid() ? std::min(to, first.addMonths(1).addDays(-1).toString(
                                                              QStringLiteral("yyyyMMdd")))
                                           : to);
        }
    std::vector<double> stock;
    if (withStock)
        stock = co_await stockValues(companyGuid, stockDates);
    std::map<QString, PlFigures> out;
    size_t at = 0;
    for (const auto &[month, rows] : byMonth) {
        PlFigures pl = figuresOf(rows, custom);
        if (withStock) {
            // Takes two values a month, opening then closing. This loop must walk byMonth in the
            // same order as the one that filled stockDates, or months would get each other's
            // stock.
            pl.openingStock = stock[at++];
            pl.closingStock = stock[at++];
        }
        out[month] = std::move(pl);
    }
    co_return out;
}

QCoro::Task<PlStatement::Company> PlStatement::company(QString companyGuid)
{
    auto db = co_await m_context.books().database();
    const QString sql = QStringLiteral(
        "SELECT maintain_inventory, starting_from FROM companies WHERE company_guid = ?1 LIMIT 1");
    const Json args = plArgs1(companyGuid);
    const Json rows = co_await m_context.query(db, sql, args);
    Company c;
    if (!rows.empty()) {
        // The flag may be stored as a number, a boolean or text, so its text form is compared.
        // Without a company row the defaults stand: not item-wise, and no first day.
        const QString inventory = plText(rows[0], "maintain_inventory").trimmed().toLower();
        c.itemWise = inventory == QLatin1String("1") || inventory == QLatin1String("true");
        // Brings "2024-04-01" to "20240401"; cutting at eight characters also drops a time that
        // follows the date.
        c.booksFrom = plText(rows[0], "starting_from").remove(QLatin1Char('-')).trimmed().left(8);
    }
    co_return c;
}

QCoro::Task<QString> PlStatement::booksFrom(QString companyGuid)
{
    const Company c = co_await company(companyGuid);
    if (!c.booksFrom.isEmpty())
        co_return QString(c.booksFrom);
    auto db = co_await m_context.books().database();
    const QString sql = QStringLiteral("SELECT MIN(date) AS first FROM vouchers WHERE company_guid = ?1");
    const Json args = plArgs1(companyGuid);
    const Json rows = co_await m_context.query(db, sql, args);
    // MIN over no vouchers still yields one row, holding NULL, which plText turns into an empty
    // string.
    co_return rows.empty() ? QString() : plText(rows[0], "first");
}

QCoro::Task<double> PlStatement::ledgerOpenings(QString companyGuid)
{
    auto db = co_await m_context.books().database();
    // The outer COALESCE gives 0 for a company without such ledgers, the inner one counts a ledger
    // without an opening balance as 0.
    const QString sql =
        QStringLiteral("WITH RECURSIVE ") + plGroupsCte() +
        QStringLiteral(" SELECT COALESCE(SUM(COALESCE(l.opening_balance, 0)), 0) AS total FROM "
                       "ledgers l WHERE l.company_guid = ?1 AND COALESCE(l.is_deleted, 0) = 0 "
                       "AND l.parent_guid IN (SELECT guid FROM pl_groups)");
    const Json args = plArgs1(companyGuid);
    const Json rows = co_await m_context.query(db, sql, args);
    co_return rows.empty() ? 0.0 : _cellNumber(rows[0].value("total", Json()));
}

QCoro::Task<std::vector<double>> PlStatement::stockValues(QString companyGuid, QStringList dates)
{
    const Company c = co_await company(companyGuid);
    auto db = co_await m_context.books().database();
    ReportContext *context = &m_context;
    // A lambda that is itself a coroutine keeps its captures in the lambda object, not in the
    // coroutine's frame, so that object has to outlive the reads it starts. The first argument is
    // not used.
    const StockReadQuery::Rows rows = [context, db](QString, QString sql, Json args) -> QCoro::Task<Json> {
        Json read = co_await context->query(db, sql, args);
        co_return read;
    };
    // Not a coroutine itself: it passes what it captured to booksPage as arguments, which that
    // coroutine keeps in its own frame.
    const StockReadQuery::Page page = [context, db](QString, QString sql, Json args) {
        return booksPage(context, db, std::move(sql), std::move(args));
    };
    StockReadQuery read(rows, page);
    read.setReadsSqlite(true);
    std::vector<double> values =
        co_await closingStockValues(read, companyGuid, dates, c.booksFrom, c.itemWise);
    // Tally states the stock to the paisa and adds it so: unrounded, a gross profit of ₹51,157.87
    // read ₹51,157.86.
    for (double &value : values)
        value = _round2(value);
    co_return values;
}

} // namespace zuvo
