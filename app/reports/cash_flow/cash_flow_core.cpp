// The shared core of the cash-flow views: the money universe of a scope, the legs of the window
// split into counter legs and own-account transfers, the bucket table that names each leg's head,
// and the opening and closing of every money ledger.
#include "reports/cash_flow/cash_flow_core.h"

#include "reports/cash_flow/cash_flow_cells.h"
#include "reports/cash_flow/cash_flow_report.h"
#include "reports/cash_flow/cash_flow_sql.h"
#include "reports/report_helpers.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace zuvo {

using namespace reports;
using namespace cash_flow;

namespace {

using cash_flow_cells::text;

// Takes the list by value and appends one bind per root, so the binds already in it come first.
// The roots must land where the statement has its IN placeholders, because binds are matched to
// the marks by position alone.
Json rootArgs(Json args, const QStringList &roots)
{
    for (const QString &root : roots)
        args.push_back(root.toStdString());
    return args;
}

// One row of the bucket table: the first row whose test fits the leg decides.
struct BucketRule
{
    // A plain function pointer, so the table's lambdas cannot capture anything. The reserved name
    // arrives in its own spelling, while the ledger name and group arrive upper-cased.
    bool (*fits)(const QString &reserved, const QString &name, const QString &grp);
    const char *activity;
    const char *gloss; // nullptr: the reserved name itself
    // The direction of the money picks between the two heads; activity and gloss stay the same
    // either way.
    const char *headIn;
    const char *headOut;
};

const QStringList kTaxWords = {QStringLiteral("TDS"), QStringLiteral("GST"), QStringLiteral("CGST"),
                               QStringLiteral("SGST"), QStringLiteral("IGST")};

// Exact, case-sensitive comparison, so the reserved names must be spelled just as they are stored.
bool isOneOf(const QString &reserved, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (reserved == QLatin1String(n))
            return true;
    return false;
}
bool isExpense(const QString &r)
{
    return isOneOf(r, {"Direct Expenses", "Indirect Expenses"});
}
bool isIncome(const QString &r)
{
    return isOneOf(r, {"Direct Incomes", "Indirect Incomes"});
}
bool isPayable(const QString &r)
{
    return isOneOf(r, {"Provisions", "Current Liabilities"});
}
// INTEREST must stand as a whole word, while the two bank tests are plain substrings, so "BANK
// CHARGES" and "BANK COMMISSION" both fit.
bool interestOrBank(const QString &n)
{
    return cash_flow::_cfHasWord(n, QStringLiteral("INTEREST")) || n.contains(QLatin1String("BANK CHARGE")) ||
           n.contains(QLatin1String("BANK COMM"));
}

// Order carries meaning here: name-anchored rules stand before the general rule for the same
// reserved name. "SALARY PAYABLE" under Current Liabilities stops at the first rule and "TDS
// PAYABLE" at the tax rule; only what is left reaches "Other dues paid". Moving a general rule up
// would swallow the narrower ones, and the catch-all has to stay last.
const BucketRule kBucketRules[] = {
    {[](const QString &r, const QString &n, const QString &) {
         // Payable ledgers are included so that wages booked as a liability first and paid later
         // get the same head as wages expensed on the payment.
         return (isExpense(r) || isPayable(r)) && cash_flow::_cfAnyWord(n, cash_flow_cells::salaryWords());
     },
     "operating", "expense + payable ledgers, name-anchored", "Salaries & wages paid",
     "Salaries & wages paid"},
    {[](const QString &r, const QString &n, const QString &) { return isExpense(r) && interestOrBank(n); },
     "financing", "name-anchored inside expenses", "Interest & bank charges \u00B7 recovered",
     "Interest & bank charges paid"},
    {[](const QString &r, const QString &n, const QString &) {
         // Has to precede the general income rule, which would file interest under operating
         // instead of investing.
         return isIncome(r) && cash_flow::_cfHasWord(n, QStringLiteral("INTEREST"));
     },
     "investing", "Incomes \u00B7 name-anchored", "Interest received", "Interest received"},
    {[](const QString &r, const QString &n, const QString &) {
         // PROFESSION is tested as a whole word, so "PROFESSION TAX" fits and "PROFESSIONAL FEES"
         // does not. The long form of TDS needs its own test because it contains none of the short
         // tax words.
         return isPayable(r) &&
                (cash_flow::_cfAnyWord(n, kTaxWords) || n.contains(QLatin1String("TAX DEDUCTED AT SOURCE")) ||
                 cash_flow::_cfHasWord(n, QStringLiteral("PROFESSION")));
     },
     "operating", "Duties & Taxes payable, name-anchored", "Taxes paid \u00B7 GST, TDS, duty",
     "Taxes paid \u00B7 GST, TDS, duty"},
    {[](const QString &r, const QString &, const QString &) { return r == QLatin1String("Sundry Debtors"); },
     "operating", "Sundry Debtors \u00B7 incl. advances & on-account", "Collections from customers",
     "Refunds to customers"},
    {[](const QString &r, const QString &, const QString &) {
         return r == QLatin1String("Sundry Creditors");
     },
     "operating", "Sundry Creditors", "Refunds from suppliers", "Payments to suppliers"},
    {[](const QString &r, const QString &, const QString &) { return r == QLatin1String("Sales Accounts"); },
     "operating", "Sales Accounts, billed straight to cash/bank", "Cash sales", "Sales returns paid back"},
    {[](const QString &r, const QString &, const QString &) {
         return r == QLatin1String("Purchase Accounts");
     },
     "operating", "Purchase Accounts", "Purchase refunds received", "Cash purchases"},
    {[](const QString &r, const QString &, const QString &) { return isExpense(r); }, "operating",
     "Direct / Indirect Expenses booked on the payment itself", "Expense recoveries",
     "Expenses paid directly"},
    {[](const QString &r, const QString &, const QString &) { return isIncome(r); }, "operating",
     "Direct / Indirect Incomes", "Other income received", "Income reversals"},
    {[](const QString &r, const QString &, const QString &) { return r == QLatin1String("Duties & Taxes"); },
     "operating", "Duties & Taxes", "GST / tax refunds received", "Taxes paid \u00B7 GST, TDS, duty"},
    {[](const QString &r, const QString &, const QString &) { return isPayable(r); }, "operating",
     "Provisions / Current Liabilities", "Deposits / dues received back", "Other dues paid"},
    {[](const QString &r, const QString &, const QString &) {
         return r == QLatin1String("Loans & Advances (Asset)");
     },
     "investing", "Loans & Advances (Asset)", "Advances & loans recovered", "Advances & loans given"},
    {[](const QString &r, const QString &, const QString &) {
         // With a null gloss, _cfBucket shows the leg's own reserved name, which tells the three
         // kinds of loan apart under one pair of heads.
         return isOneOf(r, {"Secured Loans", "Unsecured Loans", "Loans (Liability)"});
     },
     "financing", nullptr, "Loan taken", "Loan repaid"},
    {[](const QString &r, const QString &, const QString &) { return r == QLatin1String("Capital Account"); },
     "financing", "Capital Account \u00B7 drawings", "Owner's money in", "Owner's money out"},
    {[](const QString &r, const QString &, const QString &) { return r == QLatin1String("Fixed Assets"); },
     "investing", "Fixed Assets", "Assets sold", "Assets bought"},
    {[](const QString &r, const QString &, const QString &) { return r == QLatin1String("Investments"); },
     "investing", "Investments", "Investments redeemed", "Investments made"},
    {[](const QString &r, const QString &, const QString &) {
         return r == QLatin1String("Deposits (Asset)");
     },
     "investing", "Deposits (Asset)", "Deposits returned", "Deposits given"},
    {[](const QString &r, const QString &, const QString &g) {
         // Applies only when the leg has no reserved name, which is the one case where the parent
         // group's name decides the head.
         return r.isEmpty() && cash_flow::_cfIsCwipGroup(g);
     },
     "investing", "WIP & land under custom groups", "Project / capital work \u00B7 recovered",
     "Project / capital work paid"},
    {[](const QString &, const QString &, const QString &) { return true; }, "operating",
     "everything else \u00B7 never hidden", "Other receipts", "Other payments"},
};

// Only A to Z and 0 to 9 count as part of a word, so spaces, dashes, dots and lower-case letters
// all act as boundaries. That is why the word tests need upper-cased text.
bool isWordChar(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

// Sorts a copy and leaves the stored entries in their order. With 300 and -500, the absolute order
// puts -500 first and the signed order puts 300 first.
std::vector<std::pair<QString, double>> CfSums::largestFirst(bool byAbsolute) const
{
    std::vector<std::pair<QString, double>> out = m_entries;
    // A stable sort keeps equal amounts in their stored order, so the same data gives the same
    // listing each time.
    std::stable_sort(out.begin(), out.end(), [byAbsolute](const auto &a, const auto &b) {
        return byAbsolute ? std::fabs(a.second) > std::fabs(b.second) : a.second > b.second;
    });
    return out;
}

// These names are bound against the groups' reserved names, and the size of the list sets how many
// placeholders a statement gets. Both must come from the same call.
QStringList cash_flow::_cfScopeRoots(const QString &scope)
{
    if (scope == QLatin1String("cash"))
        return {QStringLiteral("Cash-in-Hand")};
    if (scope == QLatin1String("bank"))
        return {QStringLiteral("Bank Accounts"), QStringLiteral("Bank OD A/c")};
    return {QStringLiteral("Cash-in-Hand"), QStringLiteral("Bank Accounts"), QStringLiteral("Bank OD A/c")};
}

// Branches on the scope exactly as _cfScopeRoots does, with any unknown scope meaning both. A new
// scope has to be added to the two together, or the label would name other ledgers than the ones
// read.
QString cash_flow::_cfScopeLabel(const QString &scope)
{
    if (scope == QLatin1String("cash"))
        return QStringLiteral("Cash");
    if (scope == QLatin1String("bank"))
        return QStringLiteral("Bank + OD/CC");
    return QStringLiteral("Cash + Bank + OD/CC");
}

// For 3 the result is "?,?,?"; for zero or less it is an empty string.
QString cash_flow::_cfInPlaceholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// Statement and binds are taken by value so that the coroutine's own frame holds them while it is
// suspended.
QCoro::Task<Json> CashFlowReport::_cfQuery(QString sql, Json args)
{
    auto db = co_await m_context.books().database();
    co_return co_await m_context.query(db, sql, args);
}

// Builds the statement and overwrites args with the binds that belong to it; use the two only as a
// pair. It first picks the live vouchers of the window that touch a money ledger, then returns all
// legs of those vouchers, with is_univ set to 1 on the money legs. The reserved name and group are
// looked up by ledger guid when the leg has one, and by cleaned name only when the guid is blank.
QString CashFlowReport::_cfLegsSql(const QString &companyGuid, const QString &from, const QString &scope,
                                   const QString &to, Json &args)
{
    namespace s = cash_flow_sql;
    const QStringList roots = _cfScopeRoots(scope);
    // Each arg() call fills only the literal it is attached to, since it binds tighter than the
    // plus signs. The closing ORDER BY keeps a voucher's legs next to each other, which _CfLegFold
    // relies on to see where a voucher ends.
    const QString sql =
        QStringLiteral("WITH RECURSIVE ") + s::gres() + QStringLiteral(", ") + s::ldim() +
        QStringLiteral(", ") + s::uledg(_cfInPlaceholders(int(roots.size()))) +
        QStringLiteral(", fv AS MATERIALIZED (SELECT v.voucher_guid AS voucher_guid, v.date AS date, "
                       "v.voucher_type AS voucher_type, v.voucher_number AS voucher_number, "
                       "v.party_ledger_name AS party FROM vouchers v WHERE v.company_guid = ? AND ") +
        liveVoucherSql() +
        QStringLiteral(" AND v.date BETWEEN ? AND ? AND EXISTS (SELECT 1 FROM voucher_ledger_entries x WHERE "
                       "x.company_guid = v.company_guid AND x.voucher_guid = v.voucher_guid AND ") +
        s::inUniverse("x") +
        QStringLiteral(
            ")) SELECT fv.voucher_guid AS voucher_guid, fv.date AS date, fv.voucher_type AS "
            "voucher_type, fv.voucher_number AS voucher_number, fv.party AS party, e.ledger_guid AS "
            "leg_guid, %1 AS leg_name, e.amount AS amount, CASE WHEN ")
            .arg(s::clean("e.ledger_name")) +
        s::inUniverse("e") +
        QStringLiteral(
            " THEN 1 ELSE 0 END AS is_univ, COALESCE(CASE WHEN TRIM(COALESCE(e.ledger_guid, '')) <> "
            "'' THEN dg.reserved ELSE dn.reserved END, '') AS reserved, COALESCE(CASE WHEN "
            "TRIM(COALESCE(e.ledger_guid, '')) <> '' THEN dg.grp ELSE dn.grp END, '') AS grp FROM fv "
            "JOIN voucher_ledger_entries e ON e.company_guid = ? AND e.voucher_guid = "
            "fv.voucher_guid LEFT JOIN ldg dg ON dg.lg = e.ledger_guid LEFT JOIN ldn dn ON dn.nm = "
            "%1 ORDER BY fv.date, fv.voucher_guid, e.id")
            .arg(s::clean("e.ledger_name"));
    const std::string c = companyGuid.toStdString();
    // Bind order follows the text of the statement: four company guids and the roots for the
    // leading table expressions, then company, from and to for the voucher filter, and the company
    // once more for the join to the entries.
    args = rootArgs(Json::array({c, c, c, c}), roots);
    for (const QString &v : {companyGuid, from, to, companyGuid})
        args.push_back(v.toStdString());
    return sql;
}

// Holds every row of the window in memory at once; _cfWalkLegs uses it only when wholeReads is
// set.
QCoro::Task<Json> CashFlowReport::_cfFetchLegs(QString companyGuid, QString from, QString scope, QString to)
{
    Json args;
    const QString sql = _cfLegsSql(companyGuid, from, scope, to, args);
    co_return co_await _cfQuery(sql, args);
}

QCoro::Task<_CfProcessed> CashFlowReport::_cfFoldLegs(QString companyGuid, QString from, QString scope,
                                                      QString to)
{
    const _CfLegSink keepLegs; // none: the split keeps them
    co_return co_await _cfWalkLegs(companyGuid, from, scope, to, keepLegs, true);
}

// Both paths must give the same split. With a sink, counter legs go to it and the returned split
// has none; without transferLegs, the transfer vouchers and their legs are left out, but their
// count and amount are still filled in. The paths differ in timing: the whole read calls the sink
// after all rows are split, the other as each voucher ends.
QCoro::Task<_CfProcessed> CashFlowReport::_cfWalkLegs(QString companyGuid, QString from, QString scope,
                                                      QString to, _CfLegSink onLeg, bool transferLegs)
{
    if (wholeReads) {
        // The check's path: every row read first, then split.
        const Json legs = co_await _cfFetchLegs(companyGuid, from, scope, to);
        _CfProcessed whole = _cfProcess(legs);
        if (onLeg) {
            for (const _CfCounterLeg &leg : whole.counterLegs)
                onLeg(leg);
            // The streamed path never stores legs that went to a sink, so they are dropped here to
            // match.
            whole.counterLegs.clear();
        }
        if (!transferLegs) {
            whole.transferVouchers = Json::object();
            whole.transferLegs = Json::array();
        }
        co_return whole;
    }
    Json args;
    const QString sql = _cfLegsSql(companyGuid, from, scope, to, args);
    _CfLegFold fold(std::move(onLeg), transferLegs);
    // Captures the fold by reference, which holds because the fold lives in this coroutine's frame
    // until the awaited row loop is done.
    const std::function<void(Json &&)> add = [&fold](Json &&row) { fold.add(row); };
    auto db = co_await m_context.books().database();
    co_await m_context.forEachRow(db, sql, args, add);
    // The last voucher has no following row to close it, so its legs are counted only through
    // finish().
    co_return fold.finish();
}

// One pass over the entries yields two sums per ledger: pre, before the from date, and tot, up to
// and including the to date. Each is added to the ledger's own opening balance. With an opening
// balance of 1000, 200 moved off before the window and 500 added inside it, pre is -200 and tot is
// 300, giving 800 and 1300.
QCoro::Task<Json> CashFlowReport::_cfBalances(QString companyGuid, QString from, QString scope, QString to)
{
    namespace s = cash_flow_sql;
    const QStringList roots = _cfScopeRoots(scope);
    const QString moves = QStringLiteral(
        "SUM(CASE WHEN v.date < ? THEN e.amount ELSE 0 END) AS pre, SUM(CASE WHEN v.date <= ? THEN e.amount "
        "ELSE 0 END) AS tot FROM voucher_ledger_entries e JOIN vouchers v ON v.company_guid = e.company_guid "
        "AND v.voucher_guid = e.voucher_guid WHERE e.company_guid = ? AND ");
    // The recursive tree carries the root's reserved name down to every subgroup, so each ledger
    // knows which root it hangs under. UNION drops repeated rows, which also ends the recursion if
    // the parent links form a loop. Movements come in two sets, by guid and, for entries with a
    // blank guid, by cleaned name, so no entry is summed in both.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE roots(gg, root) AS (SELECT group_guid, reserved_name FROM groups WHERE "
            "company_guid = ? AND COALESCE(is_deleted, 0) = 0 AND reserved_name IN (%1)), "
            "tree(gg, root) AS (SELECT gg, root FROM roots UNION SELECT c.group_guid, t.root FROM "
            "groups c JOIN tree t ON c.parent_guid = t.gg WHERE c.company_guid = ? AND "
            "COALESCE(c.is_deleted, 0) = 0), "
            "uledg AS MATERIALIZED (SELECT l.ledger_guid AS lg, %2 AS nm, l.name AS raw_name, "
            "COALESCE(l.opening_balance, 0) AS ob, t.root AS root FROM ledgers l JOIN tree t ON t.gg "
            "= l.parent_guid WHERE l.company_guid = ? AND COALESCE(l.is_deleted, 0) = 0), "
            "movG AS (SELECT e.ledger_guid AS lg, ")
            .arg(_cfInPlaceholders(int(roots.size())), s::clean("l.name")) +
        moves + liveVoucherSql() +
        QStringLiteral(
            " AND e.ledger_guid IN (SELECT lg FROM uledg) GROUP BY e.ledger_guid), movN AS (SELECT %1 "
            "AS nm, ")
            .arg(s::clean("e.ledger_name")) +
        moves + liveVoucherSql() +
        QStringLiteral(
            " AND TRIM(COALESCE(e.ledger_guid, '')) = '' AND %1 IN (SELECT nm FROM uledg) GROUP BY "
            "%1) SELECT u.raw_name AS ledger, u.lg AS ledger_guid, u.root AS root, ROUND(u.ob + "
            "COALESCE(g.pre, 0) + COALESCE(n.pre, 0), 2) AS opening, ROUND(u.ob + COALESCE(g.tot, 0) + "
            "COALESCE(n.tot, 0), 2) AS closing FROM uledg u LEFT JOIN movG g ON g.lg = u.lg LEFT JOIN "
            "movN n ON n.nm = u.nm ORDER BY ABS(u.ob + COALESCE(g.tot, 0) + COALESCE(n.tot, 0)) DESC, "
            "u.raw_name")
            .arg(s::clean("e.ledger_name"));
    const std::string c = companyGuid.toStdString();
    // The binds are company, roots, then company for the tree and for the ledgers, then from, to
    // and company once for each of the two movement sets. A change to the statement's order needs
    // the same change here.
    Json args = rootArgs(Json::array({c}), roots);
    for (const QString &v : {companyGuid, companyGuid, from, to, companyGuid, from, to, companyGuid})
        args.push_back(v.toStdString());
    co_return co_await _cfQuery(sql, args);
}

namespace {

// One voucher's legs into the split: its counter legs when it moved money, else a transfer.
void cfFoldVoucher(const QString &guid, const std::vector<const Json *> &lines, _CfProcessed &out,
                   double &transfers, const std::function<QString(const QString &)> &intern,
                   const _CfLegSink &sink, bool keepTransferLegs)
{
    // Needs at least one line. The voucher's own fields repeat on each of its rows, so the first
    // row is enough.
    const Json &h = *lines.front();
    const QString date = text(h, "date"), type = intern(text(h, "voucher_type")),
                  number = text(h, "voucher_number"), party = intern(text(h, "party"));
    // Runs before the transfer test, so a window holding only transfers still gets a data end.
    for (const Json *line : lines) {
        const QString legDate = text(*line, "date");
        if (legDate > out.dataEnd)
            out.dataEnd = legDate;
    }
    bool money = false;
    double counterTotal = 0;
    // The money test looks at single legs, not at their sum: counter legs of 100 and -100 net to
    // zero, yet the voucher still counts as having moved money.
    for (const Json *line : lines) {
        if (std::lround(_cellNumber(line->value("is_univ", Json()))) != 0)
            continue;
        const double amount = _cellNumber(line->value("amount", Json()));
        counterTotal += amount;
        if (std::fabs(amount) > 0.005)
            money = true;
    }
    // Reached when the voucher has only money legs, or when its counter legs are all within half a
    // paisa-sized unit, 0.005, of zero.
    if (!money) {
        if (keepTransferLegs)
            out.transferVouchers[guid.toStdString()] = Json{{"date", date.toStdString()},
                                                            {"voucher_type", type.toStdString()},
                                                            {"voucher_number", number.toStdString()},
                                                            {"party", party.toStdString()}};
        ++out.transfersCount;
        for (const Json *line : lines) {
            if (keepTransferLegs)
                out.transferLegs.push_back(*line);
            const double amount = _cellNumber(line->value("amount", Json()));
            // Only the negative money legs are added, so a transfer booked as 500 and -500 counts
            // as 500 and not as 1000 or 0.
            if (std::lround(_cellNumber(line->value("is_univ", Json()))) == 1 && amount < 0)
                transfers += -amount;
        }
        return;
    }
    // The net of the counter legs gives the voucher its direction, and a net of zero counts as
    // money in. For an expense of -10000 with TDS of 1000 and a bank leg of 9000, the net is
    // -9000, so the voucher is money out.
    const bool voucherIn = counterTotal >= 0;
    for (const Json *line : lines) {
        if (std::lround(_cellNumber(line->value("is_univ", Json()))) != 0)
            continue;
        const double amount = _cellNumber(line->value("amount", Json()));
        // Tiny legs are left out of the result although they were part of the net above.
        if (std::fabs(amount) <= 0.005)
            continue;
        // The values are matched to the record's fields by position, so their order here must
        // follow its declaration. The against flag starts as false and is set just below.
        _CfCounterLeg leg{guid,
                          date,
                          type,
                          number,
                          party,
                          intern(text(*line, "leg_name")),
                          intern(text(*line, "leg_guid")),
                          intern(text(*line, "reserved")),
                          intern(text(*line, "grp")),
                          amount,
                          amount > 0,
                          false,
                          voucherIn};
        // In the example of -10000 and 1000, the voucher is money out, so the expense leg runs
        // with it and the TDS credit runs against it.
        leg.isAgainst = leg.isCredit != voucherIn;
        if (sink)
            sink(leg);
        else
            out.counterLegs.push_back(std::move(leg));
    }
}

} // namespace

// Groups by guid wherever the rows stand, so unlike the fold it does not need a voucher's legs to
// be adjacent. Vouchers keep the order in which they first appear. The grouped lines point into
// the caller's rows, which are not copied.
_CfProcessed cash_flow::_cfProcess(const Json &legs)
{
    struct Voucher
    {
        QString guid;
        std::vector<const Json *> lines;
    };
    std::vector<Voucher> vouchers;
    // Maps a guid to an index rather than a pointer, because the vector may move its elements as
    // it grows.
    QHash<QString, size_t> at;
    for (const Json &row : legs) {
        const QString guid = text(row, "voucher_guid");
        auto it = at.constFind(guid);
        if (it == at.constEnd()) {
            it = at.insert(guid, vouchers.size());
            vouchers.push_back({guid, {}});
        }
        vouchers[*it].lines.push_back(&row);
    }
    _CfProcessed out;
    double transfers = 0;
    const std::function<QString(const QString &)> same = [](const QString &t) { return t; };
    for (const Voucher &v : vouchers)
        cfFoldVoucher(v.guid, v.lines, out, transfers, same, {}, true);
    // Rounded once at the end, so that rounding differences do not add up over the vouchers.
    out.transfersAmount = _round2(transfers);
    return out;
}

// A new guid closes the voucher before it. If a voucher's legs came in two separate runs, each run
// would be folded as a voucher of its own, with its own direction and transfer test.
void cash_flow::_CfLegFold::add(const Json &row)
{
    const QString guid = text(row, "voucher_guid");
    if (guid != m_voucher || m_lines.empty()) {
        flush();
        m_voucher = guid;
    }
    // Keeps a copy, since the legs are needed until the voucher ends and the row belongs to the
    // caller.
    m_lines.push_back(row);
}

// Pointers into m_lines are taken only now that the voucher is complete, as adding rows could move
// them. Clearing the lines afterwards means that at most one voucher's rows are held.
void cash_flow::_CfLegFold::flush()
{
    // Covers the first row and an empty window, where there is no voucher to fold and
    // cfFoldVoucher would have no first line to read.
    if (m_lines.empty())
        return;
    std::vector<const Json *> lines;
    lines.reserve(m_lines.size());
    for (const Json &row : m_lines)
        lines.push_back(&row);
    const std::function<QString(const QString &)> intern = [this](const QString &t) {
        return this->intern(t);
    };
    cfFoldVoucher(m_voucher, lines, m_out, m_transfers, intern, m_sink, m_keepTransferLegs);
    m_lines.clear();
}

// Returns the copy already in the set. QString shares its data when copied, so a party or ledger
// name repeated over thousands of legs takes up one buffer.
QString cash_flow::_CfLegFold::intern(const QString &text)
{
    const auto it = m_texts.constFind(text);
    if (it != m_texts.constEnd())
        return *it;
    return *m_texts.insert(text);
}

// Call it once, after the last row: it folds the voucher still open and then moves the result out
// of the fold.
_CfProcessed cash_flow::_CfLegFold::finish()
{
    flush();
    m_out.transfersAmount = _round2(m_transfers);
    return std::move(m_out);
}

// A match must have a boundary on both sides. GST is not found in "CGST INPUT", because a C stands
// before it, which is why the word lists name CGST, SGST and IGST separately.
bool cash_flow::_cfHasWord(const QString &upper, const QString &word)
{
    const qsizetype at = upper.indexOf(word);
    // An empty word would be found at position 0, so it is turned away here.
    if (at < 0 || word.isEmpty())
        return false;
    if (at > 0 && isWordChar(upper.at(at - 1)))
        return false;
    const qsizetype after = at + word.size();
    return !(after < upper.size() && isWordChar(upper.at(after)));
}

bool cash_flow::_cfAnyWord(const QString &upper, const QStringList &words)
{
    return std::any_of(words.begin(), words.end(),
                       [&upper](const QString &w) { return _cfHasWord(upper, w); });
}

// LAND counts only at the start and when followed by a space or dash, so "LAND - PLOT 4" fits and
// "LANDLORD DEPOSITS" does not. WIP has to be a whole word.
bool cash_flow::_cfIsCwipGroup(const QString &upper)
{
    return upper.contains(QLatin1String("WORK IN PROGRESS")) || _cfHasWord(upper, QStringLiteral("WIP")) ||
           upper.contains(QLatin1String("CAPITAL WORK")) || upper.startsWith(QLatin1String("LAND ")) ||
           upper.startsWith(QLatin1String("LAND-")) || upper.startsWith(QStringLiteral("LAND \u2013")) ||
           upper.startsWith(QLatin1String("LAND -"));
}

// Walks the table from the top. "BANK CHARGES" under Indirect Expenses with money going out fails
// the salary rule, fits the next one, and comes back as financing with the head "Interest & bank
// charges paid".
_CfBucket cash_flow::_cfBucket(const QString &reserved, const QString &nameUpper, bool moneyIn,
                               const QString &grpUpper)
{
    for (const BucketRule &rule : kBucketRules)
        if (rule.fits(reserved, nameUpper, grpUpper))
            return {QString::fromUtf8(rule.activity), rule.gloss ? QString::fromUtf8(rule.gloss) : reserved,
                    QString::fromUtf8(moneyIn ? rule.headIn : rule.headOut)};
    return {}; // the last rule always fits
}

// TDS is tested first, so a name holding both TDS and GST gets the TDS label.
QString cash_flow::_cfLessLabel(const QString &nameUpper)
{
    if (nameUpper.contains(QLatin1String("TAX DEDUCTED AT SOURCE")) ||
        _cfHasWord(nameUpper, QStringLiteral("TDS")))
        return QStringLiteral("Less: TDS withheld from payments (payable later)");
    if (_cfAnyWord(nameUpper, cash_flow_cells::gstWords()))
        return QStringLiteral("Less: GST adjusted within the payment");
    return QStringLiteral("Less: contra within the voucher");
}

// A row without a date reads as empty text, which is not greater than anything, so it cannot
// change the result.
QString cash_flow::_cfDataEnd(const Json &legs)
{
    QString end;
    for (const Json &row : legs) {
        const QString date = text(row, "date");
        if (date > end)
            end = date;
    }
    return end;
}

} // namespace zuvo
