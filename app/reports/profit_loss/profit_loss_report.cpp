// The profit-and-loss movement and its two comparisons. The group trees and the voucher-type roots
// are recursive common table expressions over the company bound as ?1; the window is ?2 to ?3 and
// every filter text follows as its own argument.
#include "reports/profit_loss/profit_loss_report.h"

#include "reports/report_helpers.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace zuvo {

using namespace reports;

namespace {

// The dimension table. Week keys follow the database's "%Y-%W": weeks start on Monday.
struct DimRow
{
    // The value of the "_pl_dim" bind that picks this row.
    const char *key;
    // SQL over the columns of the "lines" table in _plMovement. It is used for selecting, for
    // grouping and, on a time dimension, for ordering.
    const char *expression;
    // Names the output column. _plComparePeriods looks its row keys up under this same text.
    const char *label;
    // A time dimension is listed in date order instead of by amount, and its TOTAL row carries a
    // voucher count.
    bool isTime;
};
// The first row is the fallback of _plDimParts and must stay the ledger. Quarters are calendar
// quarters by integer division: May gives (5 + 2) / 3 = 2 and December (12 + 2) / 3 = 4. The week
// expression puts dashes into the date because strftime does not read yyyymmdd as a calendar date.
const DimRow kDims[] = {
    {"ledger", "ledger_name", "Ledger", false},
    {"group", "group_name", "Group", false},
    {"root", "root_name", "P&L Category", false},
    {"month", "substr(date, 1, 6)", "Month", true},
    {"quarter", "substr(date, 1, 4) || '-Q' || ((CAST(substr(date, 5, 2) AS INTEGER) + 2) / 3)", "Quarter",
     true},
    {"week",
     "strftime('%Y-%W', substr(date, 1, 4) || '-' || substr(date, 5, 2) || '-' || substr(date, 7, 2))",
     "Week", true},
    {"year", "substr(date, 1, 4)", "Year", true},
    {"parent_voucher_type", "COALESCE(NULLIF(vt_reserved, ''), NULLIF(vt_root, ''), voucher_type)",
     "Parent Voucher Type", false},
    {"voucher_name", "voucher_type", "Voucher Name", false},
};

// The measure's tree roots; empty for an unknown measure. "all" is every group of Tally's Profit and
// Loss, the trading groups included: without Sales and Purchase Accounts a "P&L by group" put the
// whole window in the overheads.
QStringList measureRoots(const QString &measure)
{
    const QStringList expenses = {QStringLiteral("Direct Expenses"), QStringLiteral("Indirect Expenses")};
    const QStringList incomes = {QStringLiteral("Direct Incomes"), QStringLiteral("Indirect Incomes")};
    if (measure == QLatin1String("expenses"))
        return expenses;
    if (measure == QLatin1String("incomes"))
        return incomes;
    if (measure == QLatin1String("all"))
        return QStringList{QStringLiteral("Sales Accounts"), QStringLiteral("Purchase Accounts")} + expenses +
               incomes;
    // An empty list tells _plMovement to refuse the measure, unless a custom root sets the scope
    // instead.
    return {};
}

// The company's own primary groups of the measure's nature, as a condition on a row of groups: a
// primary group (its parent no group of the company) with Tally's revenue flag, an expense one deemed
// positive. Tally's trading groups carry the same flags, but the expenses and the incomes leave them
// out: only "all" takes them, by name.
QString customRootsSql(const QString &measure)
{
    // Opens a bracket that each return below closes, so the condition can stand after an OR. It
    // names the table as "groups", so the query around it must read that table without an alias.
    const QString primary = QStringLiteral(
        "(COALESCE(groups.is_revenue, 0) = 1 AND NOT EXISTS (SELECT 1 FROM groups p WHERE p.company_guid = "
        "?1 AND p.group_guid = groups.parent_guid AND p.group_guid <> groups.group_guid)");
    // Both names are tested, so a trading group is recognised by its reserved name after a
    // renaming, and by its plain name when it has no reserved one.
    const QString ownGroup = QStringLiteral(
        " AND COALESCE(groups.reserved_name, '') NOT IN ('Sales Accounts', 'Purchase Accounts') AND "
        "COALESCE(groups.name, '') NOT IN ('Sales Accounts', 'Purchase Accounts')");
    if (measure == QLatin1String("expenses"))
        return primary + ownGroup + QStringLiteral(" AND COALESCE(groups.is_deemed_positive, 0) = 1)");
    if (measure == QLatin1String("incomes"))
        return primary + ownGroup + QStringLiteral(" AND COALESCE(groups.is_deemed_positive, 0) = 0)");
    return primary + QLatin1Char(')');
}

QString like(const QString &text)
{
    // Matches the text anywhere in a name. The result is passed as a bound argument, not written
    // into the SQL.
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// The texts of `rows`' column `key` as they read on screen; a missing value is "—".
QString keyText(const Json &row, const QString &key)
{
    const auto it = row.find(key.toStdString());
    if (it == row.end() || it->is_null())
        return QStringLiteral("\u2014");
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

// The signed net of a movement row: negative for "Dr".
double signedNet(const Json &row)
{
    // "Net Amount" is stored without a sign and "Net Side" holds the direction: 250 with "Dr"
    // gives -250, 250 with "Cr" gives 250.
    const double net = _cellNumber(row.value("Net Amount", Json()));
    return row.value("Net Side", Json()) == Json("Dr") ? -net : net;
}

// No value becomes a JSON null, which keeps "no percentage" apart from a change of 0.
Json pct(std::optional<double> value)
{
    return value ? Json(*value) : Json();
}

// Works on its own copy, so the caller can derive two windows from one decoded question.
AskZuvoDecoded withBuiltinDates(AskZuvoDecoded decoded, const QString &from, const QString &to)
{
    decoded.builtin.fromDate = from;
    decoded.builtin.toDate = to;
    return decoded;
}

// The movement's whole statement for the binds already read into `sql` fragments and `args`.
struct MovementQuery
{
    QString sql;
    // An argument's position here is its number in the SQL, so entries may be appended but not
    // reordered or removed.
    Json args = Json::array();

    // Returns the placeholder to write into the SQL: after company, from and to, the next value
    // bound gets "?4". A caller that needs the value twice keeps the returned text and repeats it
    // rather than binding again.
    QString bind(const QString &value)
    {
        args.push_back(value.toStdString());
        return QLatin1Char('?') + QString::number(args.size());
    }
};

} // namespace

PlDimParts ProfitLossReport::_plDimParts(const QString &dim)
{
    // An unknown dimension falls back to the ledger row instead of failing.
    const DimRow *row = &kDims[0];
    for (const DimRow &d : kDims)
        if (dim == QLatin1String(d.key))
            row = &d;
    PlDimParts parts;
    parts.expression = QLatin1String(row->expression);
    parts.label = QString::fromUtf8(row->label);
    parts.selectExpression = parts.expression + QStringLiteral(" AS \"") + parts.label + QLatin1Char('"');
    parts.isTime = row->isTime;
    return parts;
}

// For the measure "expenses" and the dimension "voucher_name" the title starts "Expenses by
// voucher name"; "all" reads as "P&L".
QString ProfitLossReport::_plTitle(const QString &measure, const QString &dim, const QString &from,
                                   const QString &to)
{
    QString head = measure == QLatin1String("all") ? QStringLiteral("P&L") : measure;
    // The measure can be empty when a custom root sets the scope, and an empty string has no first
    // letter to raise.
    if (measure != QLatin1String("all") && !head.isEmpty())
        head[0] = head[0].toUpper();
    QString dimWords = dim;
    dimWords.replace(QLatin1Char('_'), QLatin1Char(' '));
    return head + QStringLiteral(" by ") + dimWords + QStringLiteral(" \u00B7 ") + _prettyDate(from) +
           QStringLiteral(" to ") + _prettyDate(to);
}

// Turns the binds into SQL fragments, runs one statement and appends a TOTAL row. Both comparisons
// build on the shape of its rows: the dimension under its label, an unsigned "Net Amount" with its
// "Net Side", and TOTAL last.
QCoro::Task<AskZuvoResult> ProfitLossReport::_plMovement(AskZuvoDecoded decoded, QString companyGuid,
                                                         QString toYmd, QString fromYmd)
{
    // The question's own dates win; a missing or invalid one falls back to the window passed in,
    // each end on its own.
    const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
    auto bind = [&decoded](const char *key, const char *fallback = "") {
        return _bindString(decoded, QLatin1String(key), QLatin1String(fallback));
    };
    const QString measure = bind("_pl_measure", "expenses");
    const QString dim = bind("_pl_dim", "ledger");
    const QString customRoot = bind("_pl_custom_root");
    const QString groupFilter = bind("_pl_group_filter_name");
    const QString ledgerSearch = bind("_pl_ledger_search");
    const QString searchAny = bind("_pl_ledger_search_any");
    const QString typeFilter = bind("_pl_voucher_type_filter");
    const QString narration = bind("_pl_narration_search");
    const QString orderBy = bind("_pl_order_by");
    // Only the exact text "asc" sorts upwards; anything else sorts downwards.
    const bool ascending = bind("_pl_sort", "desc") == QLatin1String("asc");

    const QStringList roots = measureRoots(measure);
    // A custom root replaces the measure's roots, so the measure need not be a known one when it
    // is given.
    if (roots.isEmpty() && customRoot.isEmpty()) {
        AskZuvoResult r;
        r.error = QStringLiteral("Unknown measure ") + quoted(measure) + QLatin1Char('.');
        co_return r;
    }
    // Blank pieces are dropped, so "rent, ,lease" gives two terms. An empty term would become the
    // pattern "%%", which matches every ledger name.
    QStringList anyTerms;
    for (const QString &term : searchAny.split(QLatin1Char(',')))
        if (!term.trimmed().isEmpty())
            anyTerms << term.trimmed();

    const PlDimParts parts = _plDimParts(dim);
    // Entry amounts are credit positive, so debits are the negative ones with the sign turned. SUM
    // over no matching entry is NULL, which COALESCE makes 0.
    const QString credit = QStringLiteral("COALESCE(SUM(CASE WHEN amount > 0 THEN amount END), 0)");
    const QString debit = QStringLiteral("COALESCE(SUM(CASE WHEN amount < 0 THEN -amount END), 0)");
    const QString absNet = QStringLiteral("ABS(COALESCE(SUM(amount), 0))");
    // The column name for the chart and the sort text. The SQL for the same choice follows
    // separately and must stay in step with it.
    const QString rankColumn = orderBy == QLatin1String("credit")  ? QStringLiteral("Credit")
                               : orderBy == QLatin1String("debit") ? QStringLiteral("Debit")
                                                                   : QStringLiteral("Net Amount");
    const QString rankSql = orderBy == QLatin1String("credit")  ? credit
                            : orderBy == QLatin1String("debit") ? debit
                                                                : absNet;

    // An exception from here on is kept and turned into an error result after the catch, so the
    // caller gets a result with its error set rather than a throw. Rows gathered by then are
    // discarded.
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        MovementQuery q;
        // These three must be bound first and in this order, because the statement names them
        // literally as ?1, ?2 and ?3. The filters take ?4 onwards.
        q.bind(companyGuid);
        q.bind(from);
        q.bind(to);
        // Becomes the condition that picks the root groups. The tree is then walked down from each
        // of them, with a depth bound that ends the walk if parents form a loop.
        QString seed;
        if (!customRoot.isEmpty()) {
            // Can match a group and its own subgroup, such as "Agents" and "Agents North" below
            // it. The second is then reached from the first and is dropped as a root, so its
            // ledgers count once.
            seed = QStringLiteral("name LIKE ") + q.bind(like(customRoot));
        } else {
            // These names come from the fixed lists of measureRoots, not from the question, so
            // they are written as literals and take up no argument number.
            QStringList names;
            for (const QString &root : roots)
                names << QLatin1Char('\'') + root + QLatin1Char('\'');
            const QString list = names.join(QStringLiteral(", "));
            seed = QStringLiteral("reserved_name IN (%1) OR name IN (%1) OR %2")
                       .arg(list, customRootsSql(measure));
        }
        // Goes into the pl_ledgers table, where t is the group tree and l the ledgers. Each filter
        // starts with AND, so any number of them can follow one another.
        QString ledgerFilters;
        if (!groupFilter.isEmpty()) {
            // The path holds the names from the root down, so a filter on "Travel" also takes the
            // ledgers under "Indirect Expenses > Travel > Air".
            const QString p = q.bind(like(groupFilter));
            ledgerFilters += QStringLiteral(" AND (t.name LIKE %1 OR t.path LIKE %1)").arg(p);
        }
        if (!ledgerSearch.isEmpty())
            ledgerFilters += QStringLiteral(" AND l.name LIKE ") + q.bind(like(ledgerSearch));
        if (!anyTerms.isEmpty()) {
            QStringList any;
            for (const QString &term : anyTerms)
                any << QStringLiteral("l.name LIKE ") + q.bind(like(term));
            // The brackets keep the OR terms together; without them a ledger matching one term
            // would bypass the conditions before it.
            ledgerFilters += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
        // Goes into the lines table, where v is the voucher and r the root of its voucher type.
        // These filters narrow the entries, not the ledgers.
        QString lineFilters;
        if (!typeFilter.isEmpty()) {
            // Compared for equality, not by pattern, against the lowered names of the root type
            // and of the voucher's own type. The bound text is not lowered here, so it must arrive
            // in lower case.
            const QString p = q.bind(typeFilter);
            lineFilters += QStringLiteral(" AND (LOWER(COALESCE(r.root_reserved, '')) = %1 OR "
                                          "LOWER(COALESCE(r.root_name, '')) = %1 OR "
                                          "LOWER(COALESCE(v.voucher_type, '')) = %1)")
                               .arg(p);
        }
        if (!narration.isEmpty()) {
            const QString p = q.bind(like(narration));
            lineFilters += QStringLiteral(" AND (v.narration LIKE %1 OR v.reference LIKE %1)").arg(p);
        }
        // Keeps rows that the net test alone would drop. A ledger with 500 debit and 500 credit
        // nets to 0 and is left out by default, but when ordered by credit it stays, since its
        // credit is above 0.01.
        const QString keep = orderBy == QLatin1String("credit")  ? credit + QStringLiteral(" > 0.01 OR ")
                             : orderBy == QLatin1String("debit") ? debit + QStringLiteral(" > 0.01 OR ")
                                                                 : QString();
        // On a time dimension the rows run from the earliest to the latest, and the requested sort
        // direction has no effect.
        const QString order = parts.isTime
                                  ? parts.expression + QStringLiteral(" ASC")
                                  : rankSql + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));

        // A group under two matching roots joins once, under the outermost: the roots that are
        // themselves reached from another root are dropped.
        const QString statement =
            QStringLiteral(
                "WITH RECURSIVE roots AS (SELECT group_guid, name, reserved_name FROM groups WHERE "
                "company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 AND (%1)), "
                "tree(guid, name, root_guid, root_name, root_reserved, path, depth) AS (SELECT "
                "group_guid, name, group_guid, name, reserved_name, name, 0 FROM roots UNION ALL SELECT "
                "g.group_guid, g.name, t.root_guid, t.root_name, t.root_reserved, t.path || ' > ' || "
                "g.name, t.depth + 1 FROM groups g JOIN tree t ON g.parent_guid = t.guid WHERE "
                "g.company_guid = ?1 AND COALESCE(g.is_deleted, 0) = 0 AND t.depth < 20), "
                "inner_roots AS (SELECT DISTINCT guid FROM tree WHERE depth > 0 AND guid IN (SELECT "
                "group_guid FROM roots)), "
                "pl_tree AS (SELECT guid, name, root_name, root_reserved, path, MIN(depth) AS depth FROM "
                "tree WHERE root_guid NOT IN (SELECT guid FROM inner_roots) GROUP BY guid), "
                "pl_ledgers AS MATERIALIZED (SELECT l.ledger_guid, l.name AS ledger_name, t.root_name, "
                "t.root_reserved, "
                "t.path, t.guid AS group_guid, t.name AS group_name FROM ledgers l JOIN pl_tree t ON "
                "l.parent_guid = t.guid WHERE l.company_guid = ?1 AND COALESCE(l.is_deleted, 0) = 0%2), "
                "vt_tree(guid, root_name, root_reserved, depth) AS (SELECT voucher_type_guid, name, "
                "reserved_name, 0 FROM voucher_types WHERE company_guid = ?1 AND COALESCE(is_deleted, 0) = "
                "0 AND (COALESCE(parent_guid, '') = '' OR parent_guid NOT IN (SELECT voucher_type_guid "
                "FROM voucher_types WHERE company_guid = ?1 AND voucher_type_guid IS NOT NULL)) UNION ALL "
                "SELECT t.voucher_type_guid, p.root_name, p.root_reserved, p.depth + 1 FROM voucher_types "
                "t JOIN vt_tree p ON t.parent_guid = p.guid WHERE t.company_guid = ?1 AND "
                "COALESCE(t.is_deleted, 0) = 0 AND p.depth < 20), "
                "vt_roots AS (SELECT guid, root_name, root_reserved, MIN(depth) FROM vt_tree GROUP BY "
                "guid), "
                // The window's vouchers lead, then their lines, then the P&L ledgers (CROSS JOIN keeps
                // SQLite to that order): led by the ledgers, it walked every voucher of the window once
                // per ledger of the company.
                "lines AS (SELECT e.voucher_guid, e.amount, v.date, v.voucher_type, r.root_name AS "
                "vt_root, r.root_reserved AS vt_reserved, p.ledger_name, p.group_name, p.root_name FROM "
                "vouchers v CROSS JOIN voucher_ledger_entries e ON e.company_guid = v.company_guid AND "
                "e.voucher_guid = v.voucher_guid CROSS JOIN pl_ledgers p ON p.ledger_guid = e.ledger_guid "
                "LEFT "
                "JOIN vt_roots r ON r.guid = v.voucher_type_guid WHERE v.company_guid = ?1 AND "
                "e.company_guid = ?1 AND COALESCE(e.ledger_guid, '') <> '' AND ") +
            liveVoucherSql() +
            QStringLiteral(
                " AND v.date BETWEEN ?2 AND ?3%3) "
                "SELECT %4, ROUND(%5, 2) AS \"Debit\", ROUND(%6, 2) AS \"Credit\", ROUND(%7, 2) AS \"Net "
                "Amount\", CASE WHEN COALESCE(SUM(amount), 0) >= 0 THEN 'Cr' ELSE 'Dr' END AS \"Net Side\", "
                "COUNT(DISTINCT voucher_guid) AS \"Vouchers\" FROM lines GROUP BY %8 HAVING %9%7 > 0.01 "
                "ORDER BY %10");
        // The first call fills %1 to %9 together, so text put in for one is not searched for the
        // next. It has no value for %10, which stays in place for the second call.
        q.sql = statement
                    .arg(seed, ledgerFilters, lineFilters, parts.selectExpression, debit, credit, absNet,
                         parts.expression, keep)
                    .arg(order);
        auto db = co_await m_context.books().database();
        const Json rows = co_await m_context.query(db, q.sql, q.args);

        // The total is added up from the rounded rows that are shown, so it agrees with them. Rows
        // dropped by the HAVING test are not in it.
        double debitTotal = 0, creditTotal = 0;
        qint64 vouchers = 0;
        for (const Json &row : rows) {
            debitTotal += _cellNumber(row.value("Debit", Json()));
            creditTotal += _cellNumber(row.value("Credit", Json()));
            vouchers += _toInt(row.value("Vouchers", Json()));
            r.rows.push_back(row);
        }
        // Net of the whole, not the sum of the rows' unsigned nets: a row of 300 "Dr" and one of
        // 100 "Cr" come to 200 "Dr".
        const double diff = creditTotal - debitTotal;
        Json total = Json::object();
        total[parts.label.toStdString()] = "TOTAL";
        total["Debit"] = _round2(debitTotal);
        total["Credit"] = _round2(creditTotal);
        total["Net Amount"] = _round2(std::fabs(diff));
        total["Net Side"] = diff >= 0 ? "Cr" : "Dr";
        // A voucher has one date and so falls in one period, which lets the counts be added. On
        // other dimensions, such as ledgers, one voucher can touch several rows and the sum would
        // count it more than once.
        if (parts.isTime)
            total["Vouchers"] = vouchers;
        // Added even when nothing matched, so a successful movement has at least this row, with
        // zero amounts.
        r.rows.push_back(total);

        // Debit and credit stand side by side only for the whole P&L over time. "all" by month is
        // a grouped bar, "expenses" by ledger a bar, and "expenses" by month a table.
        const bool grouped = measure == QLatin1String("all") && parts.isTime;
        const bool bar =
            dim == QLatin1String("ledger") || dim == QLatin1String("group") || dim == QLatin1String("root");
        r.ui.format = grouped ? QStringLiteral("grouped_bar")
                      : bar   ? QStringLiteral("bar")
                              : QStringLiteral("table");
        r.ui.title =
            decoded.builtin.title.isEmpty() ? _plTitle(measure, dim, from, to) : decoded.builtin.title;
        r.ui.basis = customRoot.isEmpty() ? QStringLiteral("P&L movement \u00B7 Dr/Cr basis")
                                          : QStringLiteral("Group movement \u00B7 Dr/Cr basis");
        r.ui.x = parts.label;
        r.ui.y = grouped ? QStringList{QStringLiteral("Debit"), QStringLiteral("Credit")}
                         : QStringList{rankColumn};
        r.ui.valueColumns = {QStringLiteral("Net Amount"), QStringLiteral("Debit"), QStringLiteral("Credit")};
        // States the order the rows already have from the SQL, by column label instead of by
        // expression.
        r.ui.sort = parts.isTime
                        ? parts.label + QStringLiteral(" ASC")
                        : rankColumn + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));

        r.assumptions = decoded.assumptions;
        // The assumptions tell the reader which scope was applied, so they follow the same choice
        // as the root condition: custom root or measure.
        if (customRoot.isEmpty())
            r.assumptions
                << QStringLiteral("P&L movement includes all voucher types touching P&L ledgers.")
                << (measure == QLatin1String("all")
                        ? QStringLiteral("Excluded: Stock, Duties & Taxes, and Balance Sheet groups.")
                        : QStringLiteral("Excluded: Sales Accounts, Purchase Accounts, Stock, Duties & "
                                         "Taxes, and Balance Sheet groups."));
        else
            r.assumptions << QStringLiteral("Scope: every ledger under group(s) matching ") +
                                 quoted(customRoot) +
                                 QStringLiteral(
                                     " \u00B7 group membership decides who appears, ledger names are "
                                     "not trusted. Credits = amounts made due to the account, debits "
                                     "= payments/adjustments against it.");
        r.assumptions << QStringLiteral("Period: ") + _prettyDate(from) + QStringLiteral(" to ") +
                             _prettyDate(to) + QLatin1Char('.');
        if (!groupFilter.isEmpty())
            r.assumptions << QStringLiteral("Filtered to group/path containing: ") + groupFilter +
                                 QLatin1Char('.');
        if (!typeFilter.isEmpty())
            r.assumptions << QStringLiteral("Filtered to voucher type: ") + typeFilter + QLatin1Char('.');
        if (!ledgerSearch.isEmpty())
            r.assumptions << QStringLiteral("Ledger name search: ") + quoted(ledgerSearch) + QLatin1Char('.');
        if (!anyTerms.isEmpty())
            r.assumptions << QStringLiteral("Ledgers whose name contains any of: ") +
                                 anyTerms.join(QStringLiteral(", ")) +
                                 QStringLiteral(
                                     ". Name-match nominates; only expense/income-tree ledgers count "
                                     "(payable/liability name-twins are excluded by the group tree). "
                                     "Eyeball the ledger rows \u00B7 they are the audit trail.");
        if (!narration.isEmpty())
            r.assumptions << QStringLiteral("Narration/reference search: ") + quoted(narration) +
                                 QLatin1Char('.');
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        AskZuvoResult failed;
        failed.error = QStringLiteral("P&L movement failed: ") + errorOf(failure);
        co_return failed;
    }
    co_return r;
}

QCoro::Task<AskZuvoResult> ProfitLossReport::_plComparePeriods(AskZuvoDecoded decoded, QString companyGuid,
                                                               QString toYmd, QString fromYmd)
{
    const QString to1 = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString from1 = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
    // Without comparison dates of its own, the second period is the first one shifted back by a
    // year, each end separately.
    const QString to2 = _validYmd(decoded.builtin.compareToDate).value_or(_shiftYmdYear(to1, -1));
    const QString from2 = _validYmd(decoded.builtin.compareFromDate).value_or(_shiftYmdYear(from1, -1));
    // Both periods go through the same method with the same binds, so filters and scope are
    // identical and just the dates differ.
    const AskZuvoResult p1 =
        co_await _plMovement(withBuiltinDates(decoded, from1, to1), companyGuid, toYmd, fromYmd);
    const AskZuvoResult p2 =
        co_await _plMovement(withBuiltinDates(decoded, from2, to2), companyGuid, toYmd, fromYmd);

    // Must use the same bind and the same default as _plMovement, because this label is the column
    // under which its rows hold their key.
    const QString key =
        _plDimParts(_bindString(decoded, QStringLiteral("_pl_dim"), QStringLiteral("ledger"))).label;
    // Keeps the order of first appearance: the first period's keys, then those found in the second
    // period alone. The hashes have no order of their own.
    QStringList keys;
    QHash<QString, double> net1, net2;
    for (const Json &row : p1.rows) {
        const QString k = keyText(row, key);
        if (!net1.contains(k))
            keys << k;
        net1.insert(k, signedNet(row));
    }
    for (const Json &row : p2.rows) {
        const QString k = keyText(row, key);
        if (!net1.contains(k) && !net2.contains(k))
            keys << k;
        net2.insert(k, signedNet(row));
    }
    struct Line
    {
        QString key;
        double p1, p2;
    };
    std::vector<Line> lines;
    // A key absent from one period counts as 0 there, so a ledger new in the first period shows
    // its whole net as the change.
    for (const QString &k : keys)
        lines.push_back({k, net1.value(k, 0.0), net2.value(k, 0.0)});
    // The largest movement comes first whatever its direction: a change of -500 stands before one
    // of +300. Equal movements keep the order of keys.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return std::fabs(a.p1 - a.p2) > std::fabs(b.p1 - b.p2);
    });
    // A limit of zero or less keeps all the lines. The cut has to follow the sort, so that the
    // smallest movements are the ones dropped.
    const qint64 topN = _bindInt(decoded, QStringLiteral("_pl_top_n"), 10);
    if (topN >= 1 && qint64(lines.size()) > topN)
        lines.resize(size_t(topN));

    AskZuvoResult r;
    for (const Line &line : lines) {
        Json row = Json::object();
        row[key.toStdString()] = line.key.toStdString();
        row["P1 Net"] = line.p1;
        row["P2 Net"] = line.p2;
        row["Delta"] = line.p1 - line.p2;
        // Divides by the size of the second period's net, so the percentage has the sign of the
        // delta. An expense growing from -100 to -120 gives -20 / 100, that is -20%. With a second
        // net of 0 there is no percentage, and the cell is null.
        row["Change %"] = line.p2 == 0 ? Json() : Json((line.p1 - line.p2) / std::fabs(line.p2) * 100);
        r.rows.push_back(row);
    }
    const QString label1 = decoded.builtin.compareLabel1.isEmpty()
                               ? _prettyDate(from1) + QStringLiteral(" to ") + _prettyDate(to1)
                               : decoded.builtin.compareLabel1;
    const QString label2 = decoded.builtin.compareLabel2.isEmpty()
                               ? _prettyDate(from2) + QStringLiteral(" to ") + _prettyDate(to2)
                               : decoded.builtin.compareLabel2;
    r.ui.format = QStringLiteral("compare");
    r.ui.title = decoded.builtin.title.isEmpty()
                     ? QStringLiteral("P&L: ") + label1 + QStringLiteral(" vs ") + label2
                     : decoded.builtin.title;
    r.ui.valueColumns = {QStringLiteral("P1 Net"), QStringLiteral("P2 Net"), QStringLiteral("Delta"),
                         QStringLiteral("Change %")};
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Both periods are worked out exactly the same way.")
                  << QStringLiteral("P1 = ") + label1 + QStringLiteral("; P2 = ") + label2 + QLatin1Char('.')
                  << QStringLiteral("Net is signed: Dr = negative, Cr = positive.");
    co_return r;
}

QCoro::Task<AskZuvoResult> ProfitLossReport::_plCompareEntities(AskZuvoDecoded decoded, QString companyGuid,
                                                                QString toYmd, QString fromYmd)
{
    const QString a = _bindString(decoded, QStringLiteral("_pl_entity_a"), QString());
    const QString b = _bindString(decoded, QStringLiteral("_pl_entity_b"), QString());
    // Both names become ledger searches; an empty one would switch the search off and bring in
    // every ledger of the measure.
    if (a.isEmpty() || b.isEmpty()) {
        AskZuvoResult r;
        r.error = QStringLiteral("Entity comparison needs two entities.");
        co_return r;
    }
    // Has the fields of a movement row, for a result that holds no rows at all.
    const Json zero =
        Json{{"Net Amount", 0}, {"Net Side", "Dr"}, {"Debit", 0}, {"Credit", 0}, {"Vouchers", 0}};
    Json first[2];
    const QString entities[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        // A copy for each entity, so the first search does not carry into the second. The
        // dimension is forced to ledger whatever the question chose, while its other filters and
        // dates stay.
        AskZuvoDecoded d = decoded;
        d.binds["_pl_dim"] = "ledger";
        d.binds["_pl_ledger_search"] = entities[i].toStdString();
        const AskZuvoResult m = co_await _plMovement(d, companyGuid, toYmd, fromYmd);
        // Takes the first row, not a sum over the ledgers found. In the default order that is the
        // matching ledger with the largest net. When no ledger matches, the first row is TOTAL,
        // with zero amounts.
        first[i] = m.rows.empty() ? zero : m.rows.front();
    }
    const std::string colA = a.toStdString(), colB = b.toStdString();
    AskZuvoResult r;
    // The shown values and the numbers to calculate with are passed separately, so a cell can keep
    // its JSON form while delta and percentage use doubles.
    auto metric = [&](const char *name, Json va, Json vb, double na, double nb) {
        Json row = Json::object();
        row["Metric"] = name;
        row[colA] = std::move(va);
        row[colB] = std::move(vb);
        row["Delta"] = na - nb;
        row["Change %"] = pct(_pctChange(na, nb));
        r.rows.push_back(row);
    };
    // The net is compared with its sign: 400 "Dr" against 100 "Dr" gives a delta of -300. Debit
    // and credit below are compared as the unsigned amounts they are.
    const double netA = signedNet(first[0]), netB = signedNet(first[1]);
    metric("Net", netA, netB, netA, netB);
    for (const char *column : {"Debit", "Credit"}) {
        const double x = _cellNumber(first[0].value(column, Json())),
                     y = _cellNumber(first[1].value(column, Json()));
        metric(column, x, y, x, y);
    }
    // The default of 0 is needed: on the ledger dimension the TOTAL row has no "Vouchers" field,
    // and that row is what stands here when no ledger matched.
    const Json va = first[0].value("Vouchers", Json(0)), vb = first[1].value("Vouchers", Json(0));
    metric("Vouchers", va, vb, _cellNumber(va), _cellNumber(vb));

    r.ui.format = QStringLiteral("compare");
    r.ui.title = decoded.builtin.title.isEmpty() ? a + QStringLiteral(" vs ") + b : decoded.builtin.title;
    r.ui.valueColumns = {a, b, QStringLiteral("Delta"), QStringLiteral("Change %")};
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Both sides are worked out exactly the same way.")
                  << QStringLiteral("Net is signed: Dr = negative, Cr = positive.");
    co_return r;
}

} // namespace zuvo
