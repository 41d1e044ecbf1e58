// The balance sheet's one pass over the books: the roots and their group trees, each ledger's
// opening and movement (by ledger GUID, and by name for lines that carry none), the duplicates,
// the name-matched lines and the classification; and the statement's heads.
#include "reports/statements/balance_sheet_fetch.h"

#include "reports/report_helpers.h"
#include "reports/sql_fmt.h"
#include "reports/statements/balance_sheet_report.h"

#include <QSet>
#include <cmath>

namespace zuvo {

using namespace reports;

namespace statements {

// Root names whose ledgers are assets whatever the sign of their balance. Balances in this code
// are signed, with debit negative and credit positive. The list is built once, on first use, and
// the reference stays valid for the rest of the run.
const QStringList &bsAssetRoots()
{
    static const QStringList names = {
        QStringLiteral("Fixed Assets"),           QStringLiteral("Investments"),
        QStringLiteral("Current Assets"),         QStringLiteral("Sundry Debtors"),
        QStringLiteral("Cash-in-Hand"),           QStringLiteral("Bank Accounts"),
        QStringLiteral("Deposits (Asset)"),       QStringLiteral("Loans & Advances (Asset)"),
        QStringLiteral("Misc. Expenses (ASSET)"), QStringLiteral("Stock-in-Hand")};
    return names;
}

const QStringList &bsLiabilityRoots()
{
    static const QStringList names = {
        QStringLiteral("Loans (Liability)"), QStringLiteral("Secured Loans"),
        QStringLiteral("Unsecured Loans"),   QStringLiteral("Current Liabilities"),
        QStringLiteral("Duties & Taxes"),    QStringLiteral("Provisions"),
        QStringLiteral("Sundry Creditors"),  QStringLiteral("Bank OD A/c")};
    return names;
}

const QStringList &bsEquityRoots()
{
    static const QStringList names = {QStringLiteral("Capital Account"), QStringLiteral("Reserves & Surplus"),
                                      QStringLiteral("Profit & Loss A/c")};
    return names;
}

// Roots without a fixed side: bsNature places such a ledger by the sign of its balance, and
// _bsAggregate adds it to the unplaced debits or credits.
const QStringList &bsSuspenseRoots()
{
    static const QStringList names = {QStringLiteral("Suspense A/c"), QStringLiteral("Branch / Divisions")};
    return names;
}

// Groups that belong to the profit and loss statement. ledgerSql uses the names to keep a
// top-level group of this kind from being taken for a balance sheet root.
const QStringList &bsProfitAndLossGroups()
{
    static const QStringList names = {
        QStringLiteral("Sales Accounts"),   QStringLiteral("Purchase Accounts"),
        QStringLiteral("Direct Incomes"),   QStringLiteral("Direct Expenses"),
        QStringLiteral("Indirect Incomes"), QStringLiteral("Indirect Expenses")};
    return names;
}

// Joins the four lists, 10 + 8 + 3 + 2 = 23 names. ledgerSql numbers its placeholders from this
// size and _bsFetchAndClassify binds the names from the same list, so an added name moves the
// later positions in both.
const QStringList &bsRoots()
{
    static const QStringList names =
        bsAssetRoots() + bsLiabilityRoots() + bsEquityRoots() + bsSuspenseRoots();
    return names;
}

bool _isKnownBsRoot(const QString &name)
{
    return bsRoots().contains(name);
}

QString _inrFormat(double amount)
{
    return SqlFmt::_inr2(amount);
}

// The sign becomes the suffix: -1500 gives ₹1,500.00 Dr, and zero counts as Cr.
QString _inrDrCr(double amount)
{
    return QStringLiteral("\u20B9") + _inrFormat(std::fabs(amount)) +
           (amount < 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

// A listed root fixes the nature, so an overdrawn ledger under Bank Accounts is still an Asset.
// Suspense roots and groups outside the lists go by the balance, with zero falling to Liability.
QString bsNature(const QString &rootReservedName, double balance)
{
    if (bsAssetRoots().contains(rootReservedName))
        return QStringLiteral("Asset");
    if (bsLiabilityRoots().contains(rootReservedName))
        return QStringLiteral("Liability");
    if (bsEquityRoots().contains(rootReservedName))
        return QStringLiteral("Equity");
    return balance >= 0 ? QStringLiteral("Liability") : QStringLiteral("Asset");
}

// Tells whether a balance lies on the side contrary to its nature: a credit on an asset, or a
// debit on a liability or equity ledger.
bool bsReversed(const QString &nature, double balance)
{
    return nature == QLatin1String("Asset") ? isCredit(balance) : isDebit(balance);
}

// The plural words are matched first; other values are compared with the lower-case nature, which
// is how "equity" works. "liabilities" leaves equity out, and an unknown word keeps no row.
bool bsSideKeeps(const QString &side, const QString &nature)
{
    if (side == QLatin1String("all"))
        return true;
    if (side == QLatin1String("assets"))
        return nature == QLatin1String("Asset");
    if (side == QLatin1String("liabilities"))
        return nature == QLatin1String("Liability");
    return nature.toLower() == side;
}

namespace {

// The signed net of the rows under any of `roots`.
double netUnder(const std::vector<_BsRow> &rows, const QStringList &roots)
{
    double net = 0;
    for (const _BsRow &r : rows)
        if (roots.contains(r.rootReservedName))
            net += r.balance;
    return net;
}

} // namespace

// Rolls the classified rows up into the statement's heads and totals. When figures are given,
// closing stock and profit come from them; otherwise both come from the ledger rows under
// Stock-in-Hand and Profit & Loss A/c.
_BsAggregates _bsAggregate(const std::vector<_BsRow> &rows, const std::optional<_BsStatementFigures> &figures)
{
    _BsAggregates a;
    const auto one = [](const char *name) { return QStringList{QLatin1String(name)}; };
    // An asset head is its debit, a liability or equity head its credit: a contrary ledger lowers it.
    a.fixedAssets = -netUnder(rows, one("Fixed Assets"));
    // Rows of -100000 and 5000 net to -95000, and the minus sign turns that into an asset of
    // 95000.
    a.investments = -netUnder(rows, one("Investments"));
    QStringList current = {
        QStringLiteral("Current Assets"),        QStringLiteral("Sundry Debtors"),
        QStringLiteral("Cash-in-Hand"),          QStringLiteral("Bank Accounts"),
        QStringLiteral("Deposits (Asset)"),      QStringLiteral("Loans & Advances (Asset)"),
        QStringLiteral("Misc. Expenses (ASSET)")};
    // The closing stock stands for the Stock-in-Hand ledgers, as in Tally's Current Assets.
    if (!figures)
        current << QStringLiteral("Stock-in-Hand");
    a.currentAssets = -netUnder(rows, current);
    a.capital = netUnder(rows, one("Capital Account"));
    a.reserves = netUnder(rows, one("Reserves & Surplus"));
    if (figures) {
        a.closingStock = figures->closingStock;
        // Comes after currentAssets has been set from the rows. Stock-in-Hand was left out of that
        // sum for this case, or the stock would count twice.
        a.currentAssets += a.closingStock;
        a.profitAndLossParts = figures->profitAndLoss;
        a.profitAndLoss = a.profitAndLossParts.total();
    } else {
        // Without figures, profit is just the net of the ledgers under this root.
        a.profitAndLoss = netUnder(rows, one("Profit & Loss A/c"));
    }
    a.totalEquity = a.capital + a.reserves + a.profitAndLoss;
    a.loans = netUnder(rows, {QStringLiteral("Loans (Liability)"), QStringLiteral("Secured Loans"),
                              QStringLiteral("Unsecured Loans"), QStringLiteral("Bank OD A/c")});
    a.currentLiabilities =
        netUnder(rows, {QStringLiteral("Current Liabilities"), QStringLiteral("Sundry Creditors"),
                        QStringLiteral("Duties & Taxes"), QStringLiteral("Provisions")});
    // Debits and credits are gathered apart here, not netted: an unplaced debit of 300 and a
    // credit of 500 add 300 to assets and 500 to liabilities. The suspense roots are among the
    // known roots, so a row can't be both outside and suspense and isn't added twice.
    double suspenseDebit = 0, suspenseCredit = 0;
    for (const _BsRow &r : rows) {
        const double m = std::fabs(r.balance);
        if (isDebit(r.balance))
            a.totalDebitBalances += m;
        else if (isCredit(r.balance))
            a.totalCreditBalances += m;
        const bool outside = !_isKnownBsRoot(r.rootReservedName);
        const bool suspense = bsSuspenseRoots().contains(r.rootReservedName);
        if (isDebit(r.balance)) {
            if (outside)
                a.otherDebit += m;
            if (suspense)
                suspenseDebit += m;
        } else if (isCredit(r.balance)) {
            if (outside)
                a.otherCredit += m;
            if (suspense)
                suspenseCredit += m;
        }
    }
    a.unplacedDebit = a.otherDebit + suspenseDebit;
    a.unplacedCredit = a.otherCredit + suspenseCredit;
    // The heads above cover the 23 roots between them, and the unplaced sums take in suspense and
    // outside groups. A root added to the lists also needs a place in one of these heads, or its
    // ledgers would be missing from the totals and show up in the difference.
    a.totalAssets = a.fixedAssets + a.investments + a.currentAssets + a.unplacedDebit;
    a.totalLiabilities = a.loans + a.currentLiabilities + a.unplacedCredit;
    a.liabilitiesAndEquity = a.totalEquity + a.totalLiabilities;
    // Zero when the two sides agree; positive when assets are the larger.
    a.difference = a.totalAssets - a.liabilitiesAndEquity;
    return a;
}

} // namespace statements

namespace {

using namespace statements;

// Strips carriage returns, line feeds and outer spaces from a line's ledger name. ledgerSql cleans
// the ledger's own name the same way, and the join by name depends on the two matching. The
// expression needs voucher_ledger_entries under the alias e.
const char *const kCleanLineName = "TRIM(REPLACE(REPLACE(e.ledger_name, char(13), ''), char(10), ''))";

// "?a, ?a+1, ..." for `count` names bound from position `first`.
QString placeholders(int first, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("?%1").arg(first + i);
    return out.join(QStringLiteral(", "));
}

// The ledger query: ?1 company, ?2 period start, ?3 as-on date, the 23 root names from ?4, the six
// profit-and-loss groups after them, then the group filter and the ledger search when given.
QString ledgerSql(bool groupFilter, bool ledgerSearch)
{
    const int roots = int(bsRoots().size());
    const QString bs = placeholders(4, roots);
    const QString pl = placeholders(4 + roots, int(bsProfitAndLossGroups().size()));
    // With 23 roots and six groups the roots take ?4 to ?26, the groups ?27 to ?32, and the first
    // optional filter gets ?33.
    const int next = 4 + roots + int(bsProfitAndLossGroups().size());
    // The same voucher filter goes into both movement sums here and into nameMatchedSql, so the
    // reported name-matched lines are chosen like those in the balances.
    const QString live = liveVoucherSql();
    const QString clean = QLatin1String(kCleanLineName);
    // A root is a listed group, or a custom top-level group that isn't revenue. The tree stops at
    // groups that are roots themselves, so Sundry Debtors under Current Assets heads its own tree
    // and isn't reached twice; the depth limit ends parent loops. A line counts by GUID or,
    // lacking one, by name, never both. Movement before ?2 joins the opening balance: an opening
    // of 100 with 40 earlier and 25 in the period gives 140, 25 and a balance of 165. The
    // four-text arg() fills its marks in one pass, so inserted text isn't scanned again.
    QString sql =
        QStringLiteral(
            "WITH RECURSIVE cg AS (SELECT group_guid, name, reserved_name, parent_guid, COALESCE(is_revenue, "
            "0) "
            "AS revenue FROM groups WHERE company_guid = ?1 AND COALESCE(is_deleted, 0) = 0), "
            "roots AS (SELECT group_guid AS guid, COALESCE(reserved_name, '') AS root_reserved, "
            "COALESCE(NULLIF(name, ''), reserved_name, '') AS root_name, COALESCE(name, '') AS name FROM cg "
            "WHERE reserved_name IN (%1) OR name IN (%1) OR (COALESCE(reserved_name, '') = '' AND NOT EXISTS "
            "(SELECT 1 FROM groups p WHERE p.company_guid = ?1 AND p.group_guid = cg.parent_guid) AND "
            "COALESCE(name, '') NOT IN (%2) AND revenue = 0)), "
            "tree(guid, root_guid, path, depth, name) AS (SELECT guid, guid, root_name, 0, name FROM roots "
            "UNION SELECT g.group_guid, t.root_guid, t.path || ' > ' || COALESCE(g.name, ''), t.depth + 1, "
            "COALESCE(g.name, '') FROM cg g JOIN tree t ON g.parent_guid = t.guid WHERE g.group_guid <> "
            "COALESCE(g.parent_guid, '') AND g.group_guid NOT IN (SELECT guid FROM roots) AND t.depth < 20), "
            "mov_guid AS (SELECT e.ledger_guid AS lg, SUM(CASE WHEN v.date < ?2 THEN COALESCE(e.amount, 0) "
            "ELSE 0 END) AS pre, SUM(CASE WHEN v.date >= ?2 THEN COALESCE(e.amount, 0) ELSE 0 END) AS inp "
            "FROM voucher_ledger_entries e JOIN vouchers v ON v.company_guid = e.company_guid AND "
            "v.voucher_guid = e.voucher_guid WHERE e.company_guid = ?1 AND COALESCE(e.ledger_guid, '') <> '' "
            "AND v.date <= ?3 AND %3 GROUP BY e.ledger_guid), "
            "mov_name AS (SELECT %4 AS nm, SUM(CASE WHEN v.date < ?2 THEN COALESCE(e.amount, 0) ELSE 0 END) "
            "AS pre, SUM(CASE WHEN v.date >= ?2 THEN COALESCE(e.amount, 0) ELSE 0 END) AS inp FROM "
            "voucher_ledger_entries e JOIN vouchers v ON v.company_guid = e.company_guid AND v.voucher_guid "
            "= "
            "e.voucher_guid WHERE e.company_guid = ?1 AND COALESCE(e.ledger_guid, '') = '' AND v.date <= ?3 "
            "AND %3 GROUP BY nm), "
            "led AS (SELECT l.ledger_guid AS ledger_guid, TRIM(REPLACE(REPLACE(COALESCE(l.name, ''), "
            "char(13), ''), char(10), '')) AS ledger_name, COALESCE(r.root_reserved, 'Profit & Loss A/c') AS "
            "root_reserved_name, COALESCE(r.root_name, 'Profit & Loss A/c') AS root_name, "
            "COALESCE(t.path, 'Primary') AS group_path, COALESCE(t.name, '') AS direct_group_name, "
            "COALESCE(l.opening_balance, 0) + COALESCE(mg.pre, 0) + COALESCE(mn.pre, 0) AS opening_fy, "
            "COALESCE(mg.inp, 0) + COALESCE(mn.inp, 0) AS movement_fy FROM ledgers l LEFT JOIN tree t ON "
            "t.guid = l.parent_guid LEFT JOIN roots r ON r.guid = t.root_guid LEFT JOIN mov_guid mg ON "
            "mg.lg = l.ledger_guid LEFT JOIN mov_name mn ON mn.nm = TRIM(REPLACE(REPLACE(COALESCE(l.name, "
            "''), char(13), ''), char(10), '')) WHERE l.company_guid = ?1 AND COALESCE(l.is_deleted, 0) = 0 "
            // Tally's own Profit & Loss A/c ledger sits under Primary, in no group.
            "AND (r.guid IS NOT NULL OR (TRIM(l.name) = 'Profit & Loss A/c' AND NOT EXISTS (SELECT 1 FROM "
            "cg WHERE cg.group_guid = l.parent_guid)))")
            .arg(bs, pl, live, clean);
    // The two filters take positions in the order in which _bsFetchAndClassify binds them. With
    // both, the group is ?33 and the ledger ?34; a search without a group filter takes ?33 itself.
    int at = next;
    if (groupFilter) {
        sql += QStringLiteral(" AND (t.name LIKE ?%1 OR t.path LIKE ?%1)").arg(at);
        ++at;
    }
    if (ledgerSearch)
        sql += QStringLiteral(" AND l.name LIKE ?%1").arg(at);
    // Closes the led step and sorts by size of balance. The caller keeps the first of several
    // ledgers with one name, so this order decides which survives.
    return sql +
           QStringLiteral(") SELECT ledger_guid, ledger_name, root_reserved_name, root_name, group_path, "
                          "direct_group_name, opening_fy, movement_fy, opening_fy + movement_fy AS "
                          "balance FROM led ORDER BY ABS(opening_fy + movement_fy) DESC, ledger_name");
}

// Counts and sums, per cleaned name, the lines that mov_name in ledgerSql picks up. Its numbering
// is its own: ?2 is the as-on date here, not the period start.
QString nameMatchedSql()
{
    return QStringLiteral("SELECT %1 AS name_norm, COUNT(*) AS n, SUM(COALESCE(e.amount, 0)) AS amt FROM "
                          "voucher_ledger_entries e JOIN vouchers v ON v.company_guid = e.company_guid AND "
                          "v.voucher_guid = e.voucher_guid WHERE e.company_guid = ?1 AND "
                          "COALESCE(e.ledger_guid, '') = '' AND v.date <= ?2 AND %2 GROUP BY name_norm")
        .arg(QLatin1String(kCleanLineName), liveVoucherSql());
}

// A missing key and a null both give an empty string, so callers needn't tell them apart; a value
// that isn't text is written out in its text form.
QString cellText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return QString();
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

double cellNumber(const Json &row, const char *key)
{
    return _cellNumber(row.value(key, Json()));
}

} // namespace

// Runs the ledger query, drops repeated names, tallies the lines matched by name, then classifies
// and filters what is left. Nothing is caught here, so a failed query reaches the awaiting caller.
QCoro::Task<_BsFetchResult> BalanceSheetReport::_bsFetchAndClassify(QString asOnYmd, QString companyGuid,
                                                                    QString periodStart, QString groupFilter,
                                                                    QString ledgerSearch, bool reversalsOnly,
                                                                    QString side)
{
    std::shared_ptr<LocalDatabase> db = co_await m_context.books().database();
    // The values must follow the numbering in ledgerSql: company, period start, as-on date, roots,
    // profit-and-loss groups, then the optional filters.
    Json args = Json::array({json::str(companyGuid), json::str(periodStart), json::str(asOnYmd)});
    for (const QString &name : bsRoots())
        args.push_back(json::str(name));
    for (const QString &name : bsProfitAndLossGroups())
        args.push_back(json::str(name));
    // The text is matched anywhere in a group's name or path, and a % or _ typed in it acts as a
    // wildcard.
    if (!groupFilter.isEmpty())
        args.push_back(json::str(QLatin1Char('%') + groupFilter + QLatin1Char('%')));
    if (!ledgerSearch.isEmpty())
        args.push_back(json::str(QLatin1Char('%') + ledgerSearch + QLatin1Char('%')));
    const QString sql = ledgerSql(!groupFilter.isEmpty(), !ledgerSearch.isEmpty());
    const Json ledgers = co_await m_context.query(db, sql, args);

    _BsFetchResult out;
    std::vector<Json> kept;
    QSet<QString> names;
    for (const Json &row : ledgers) {
        const QString name = cellText(row, "ledger_name").trimmed();
        // Lines without a GUID are joined by name, so two ledgers sharing a name would both carry
        // the same name-matched movement; keeping one stops that from counting twice.
        if (names.contains(name)) {
            ++out.duplicatesDropped; // the first met has the larger balance
            continue;
        }
        names.insert(name);
        kept.push_back(row);
    }

    const QString linesSql = nameMatchedSql();
    const Json lineArgs = Json::array({json::str(companyGuid), json::str(asOnYmd)});
    const Json lines = co_await m_context.query(db, linesSql, lineArgs);
    for (const Json &line : lines) {
        // Lines whose name fits no kept ledger aren't in a balance, so they stay out of the tally.
        // With a filter on, names holds the filtered ledgers alone and the tally covers just
        // those.
        if (!names.contains(cellText(line, "name_norm").trimmed()))
            continue;
        out.nameMatchedLines += int(_toInt(line.value("n", Json())));
        out.nameMatchedSum += cellNumber(line, "amt");
    }

    _BsProfitAndLoss book; // the Profit & Loss A/c's own ledgers
    for (const Json &row : kept) {
        _BsRow r;
        r.ledgerGuid = cellText(row, "ledger_guid");
        r.rootReservedName = cellText(row, "root_reserved_name");
        r.rootName = cellText(row, "root_name");
        if (r.rootName.isEmpty())
            r.rootName = r.rootReservedName;
        r.ledgerName = cellText(row, "ledger_name");
        r.directGroupName = cellText(row, "direct_group_name");
        r.balance = cellNumber(row, "balance");
        r.opening = cellNumber(row, "opening_fy");
        r.movement = cellNumber(row, "movement_fy");
        r.nature = bsNature(r.rootReservedName, r.balance);
        r.reversed = bsReversed(r.nature, r.balance);
        // Summed before the two filters below, so leaving a row out of the output doesn't change
        // the figures built from book.
        if (r.rootReservedName == QLatin1String("Profit & Loss A/c")) {
            book.openingBalance += r.opening;
            book.transferred += r.movement;
        }
        // Both filters need the nature and the reversed flag worked out above, so they can't move
        // ahead of the classification.
        if (reversalsOnly && !r.reversed)
            continue;
        if (!bsSideKeeps(side, r.nature))
            continue;
        out.rows.push_back(std::move(r));
    }
    // Worked out just for the whole ledger set: a group or ledger filter would leave book with
    // part of the profit and loss ledgers. The side filter isn't tested, as book is complete
    // before it applies. When figures are left unset, the heads have to rest on ledger rows, the
    // case _bsAggregate handles with its else branch.
    if (groupFilter.isEmpty() && ledgerSearch.isEmpty() && !reversalsOnly) {
        const _BsStatementFigures figures =
            co_await _bsStatementFigures(db, companyGuid, periodStart, asOnYmd, book);
        out.figures = figures;
    }
    co_return out;
}

} // namespace zuvo
