// The ledger lens: one ledger's summary, statement, movement by voucher type, counter-ledger pivot
// and open bills, each one statement over the books copy. Ledger names are compared cleaned (line
// breaks removed, blanks trimmed) on both sides. None of them catches: a failing query fails run.
#include "reports/ledger_lens/ledger_lens_reports.h"

#include "reports/report_helpers.h"
#include "utils/date_utils.h"

namespace zuvo {

using namespace reports;

namespace {

const QString kLlDot = QStringLiteral(" \u00B7 ");

// A ledger name as the books compare it.
QString llClean(const char *expr)
{
    // The breaks are removed, not turned into blanks, so "A\nB" becomes "AB". TRIM runs last to
    // catch blanks that stood next to a break. The expression is pasted into the SQL text, so pass
    // a column or a placeholder such as ?2, not a value.
    return QStringLiteral("TRIM(REPLACE(REPLACE(%1, char(13), ''), char(10), ''))").arg(QLatin1String(expr));
}

// A spec date of exactly eight characters wins over the engine's.
QString llDate(const OptionalText &spec, const QString &fallback)
{
    // Only the length is tested, which fits the yyyymmdd text the queries compare as strings.
    // "20240401" is taken; "2024-04-01" has ten characters and gives way to the fallback, as does
    // an absent date.
    return spec && spec->size() == 8 ? *spec : fallback;
}

// Reads one bind as text. An absent or null bind gives an empty string, which the callers rely on:
// an empty GUID switches off the GUID match in "target", and an empty name makes _llResolveLedger
// choose a ledger.
QString llBind(const AskZuvoDecoded &decoded, const char *key)
{
    const auto it = decoded.binds.find(key);
    if (it == decoded.binds.end() || it->is_null())
        return QString();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // Other JSON types are written as their JSON text, so the number 42 becomes "42".
    return QString::fromStdString(it->dump());
}

// "target": the first live ledger whose GUID is ?2 or whose cleaned name is the cleaned ?3, with
// its book opening and its parent group; binds ?1 company.
QString llTargetCte()
{
    // LIMIT 1 matters to every query that joins "target": a second row would double each voucher
    // line and its sums. The ?2 <> '' test keeps an empty GUID from matching a ledger stored
    // without one. The LEFT JOIN keeps a ledger whose group is not found, with null group columns.
    // When nothing matches, the CTE is empty and no voucher line joins to it.
    return QStringLiteral(
               "target AS (SELECT l.ledger_guid AS guid, l.name AS name, %1 AS cname, "
               "COALESCE(l.opening_balance, 0) AS book_opening, g.name AS parent_group, "
               "g.reserved_name AS parent_reserved FROM ledgers l LEFT JOIN groups g ON "
               "g.company_guid = l.company_guid AND g.group_guid = l.parent_guid WHERE "
               "l.company_guid = ?1 AND COALESCE(l.is_deleted, 0) = 0 AND ((?2 <> '' AND "
               "l.ledger_guid = ?2) OR %1 = TRIM(REPLACE(REPLACE(?3, char(13), ''), char(10), ''))) "
               "LIMIT 1)")
        .arg(llClean("l.name"));
}

// "pl_groups", "target" with `is_pl` (the ledger sits under a profit-and-loss group) and "base":
// where the target's balance starts and what it starts with. A balance-sheet ledger carries its
// book opening and every movement; an income or expense ledger opens each financial year at zero,
// its book opening counting only in the books' first year: its opening counts from the first day
// of the window start's year (?6, from_date), its closing from that of the as-on date's (?7,
// close_from), as Tally's ledger shows a window over more than one year. Binds ?1 company.
QString llOpeningCtes()
{
    // The replace slips is_pl into the text of llTargetCte, so the phrase it searches for must
    // stay word for word the same there; otherwise nothing is replaced and "base" fails on
    // t.is_pl. For a balance-sheet ledger from_date and close_from are '', which sorts before
    // every date, so "date >= from_date" lets all history through. For an income ledger with ?6 =
    // 20240401, one company voucher dated 20240331 or earlier is enough to make the opening 0;
    // without one the book opening stands.
    return QStringLiteral("WITH RECURSIVE ") + plGroupsCte() + QStringLiteral(", ") +
           llTargetCte().replace(QStringLiteral("g.reserved_name AS parent_reserved FROM"),
                                 QStringLiteral("g.reserved_name AS parent_reserved, CASE WHEN l.parent_guid "
                                                "IN (SELECT guid FROM pl_groups) THEN 1 ELSE 0 END AS is_pl "
                                                "FROM")) +
           QStringLiteral(
               ", base AS (SELECT CASE WHEN t.is_pl = 1 THEN ?6 ELSE '' END AS from_date, CASE WHEN "
               "t.is_pl = 1 THEN ?7 ELSE '' END AS close_from, CASE WHEN t.is_pl = 1 AND EXISTS (SELECT 1 "
               "FROM vouchers b WHERE b.company_guid = ?1 AND b.date < ?6) THEN 0 ELSE t.book_opening END "
               "AS opening, CASE WHEN t.is_pl = 1 AND EXISTS (SELECT 1 FROM vouchers b WHERE b.company_guid "
               "= ?1 AND b.date < ?7) THEN 0 ELSE t.book_opening END AS close_opening FROM target t)");
}

// The target's lines on counted vouchers, joined to their voucher.
QString llTargetLines()
{
    // The text stops inside the WHERE clause, so callers continue it with " AND ..." and may use
    // the aliases v, e and t. Lines are matched by cleaned name, not by GUID. A voucher that posts
    // to the ledger twice yields two rows, which is why callers count vouchers with DISTINCT or
    // group by voucher.
    return QStringLiteral(
               "FROM vouchers v JOIN voucher_ledger_entries e ON e.company_guid = v.company_guid AND "
               "e.voucher_guid = v.voucher_guid JOIN target t ON %1 = t.cname WHERE "
               "v.company_guid = ?1 AND ")
               .arg(llClean("e.ledger_name")) +
           liveVoucherSql();
}

// Fixes the first three positions: ?1 company, ?2 GUID, ?3 name. The extra values follow from ?4
// in the order given, so each caller's list must match the numbers in its own SQL. Queries built
// on llOpeningCtes need the two year starts at ?6 and ?7.
Json llArgs(const QString &companyGuid, const QString &guid, const QString &name,
            std::initializer_list<QString> more)
{
    Json args = Json::array({companyGuid.toStdString(), guid.toStdString(), name.toStdString()});
    for (const QString &m : more)
        args.push_back(m.toStdString());
    return args;
}

AskZuvoUiSpec llSpec(const QString &format, const QString &title, const QString &basis, QStringList values)
{
    AskZuvoUiSpec ui;
    ui.format = format;
    ui.title = title;
    ui.family = QStringLiteral("ledger_lens");
    ui.basis = basis;
    ui.valueColumns = std::move(values);
    return ui;
}

// A title from the spec replaces the whole text; otherwise the ledger "Cash" with the suffix
// "summary" gives "Cash · summary".
QString llTitle(const AskZuvoDecoded &decoded, const QString &name, const char *suffix)
{
    return decoded.builtin.title.isEmpty() ? name + kLlDot + QString::fromUtf8(suffix)
                                           : decoded.builtin.title;
}

} // namespace

// Gives the name that the reports bind for "target". A supplied name is only trimmed, not checked
// against the books. Without one, the ledger with the most lines on counted vouchers is taken,
// over the company's whole history and not just the report's window.
QCoro::Task<QString> LedgerLensReports::_llResolveLedger(std::shared_ptr<LocalDatabase> db,
                                                         QString companyGuid, QString name)
{
    if (!name.trimmed().isEmpty())
        co_return name.trimmed();
    // Grouping by the cleaned name pools spellings that differ by a line break: three lines of
    // "Cash" and two of "Cash\n" count as five and beat four of "Bank". The name returned is still
    // one of the raw spellings, which the later queries clean again.
    const QString sql =
        QStringLiteral("SELECT e.ledger_name AS ledger_name FROM voucher_ledger_entries e JOIN "
                       "vouchers v ON v.company_guid = e.company_guid AND v.voucher_guid = "
                       "e.voucher_guid WHERE e.company_guid = ?1 AND ") +
        liveVoucherSql() +
        QStringLiteral(" GROUP BY %1 ORDER BY COUNT(*) DESC LIMIT 1").arg(llClean("e.ledger_name"));
    const Json args = Json::array({companyGuid.toStdString()});
    const Json rows = co_await m_context.query(db, sql, args);
    // A company without counted lines gives no row, and the chosen name may be null; both end as
    // an empty name. The emptiness test must come first, since rows[0] needs a row.
    if (rows.empty() || !rows[0].value("ledger_name", Json()).is_string())
        co_return QString();
    co_return QString::fromStdString(rows[0]["ledger_name"].get<std::string>()).trimmed();
}

// Amounts are signed: negative is debit, positive is credit. For a balance-sheet ledger with book
// opening 1000, a line of -300 before the window and lines of -200 and +500 inside it, opening is
// 700, total_dr 200, total_cr 500 and closing 1000. For an income ledger whose window crosses a
// year end, opening plus movement need not equal closing, because closing counts only from
// close_from.
QCoro::Task<AskZuvoResult> LedgerLensReports::_ledgerSummary(AskZuvoDecoded decoded, QString companyGuid,
                                                             QString toYmd, QString fromYmd)
{
    const QString to = llDate(decoded.builtin.toDate, toYmd),
                  from = llDate(decoded.builtin.fromDate, fromYmd);
    auto db = co_await m_context.books().database();
    const QString bound = llBind(decoded, "_ledger_name");
    const QString name = co_await _llResolveLedger(db, companyGuid, bound);
    // "mv" is read once and serves all the figures. It reaches back to from_date rather than to
    // the window's start, because the opening needs the earlier lines. Take an income ledger with
    // older vouchers and a window from 20240601 to 20250531. Credits of 100 on 20240410, 50 on
    // 20240701 and 20 on 20250410 give opening 100, total_cr 70 and closing 20.
    const QString sql =
        llOpeningCtes() +
        QStringLiteral(", mv AS MATERIALIZED (SELECT e.amount AS amount, "
                       "v.date AS date, v.voucher_guid AS vg ") +
        llTargetLines() +
        QStringLiteral(
            " AND v.date <= ?4 AND v.date >= (SELECT from_date FROM base)) SELECT t.name AS ledger, "
            "t.parent_group AS parent_group, t.parent_reserved AS parent_reserved, ROUND(t.book_opening, 2) "
            "AS book_opening, ROUND((SELECT opening FROM base) + "
            "COALESCE((SELECT SUM(amount) FROM mv WHERE date < ?5), 0), 2) AS opening, "
            "ROUND(COALESCE((SELECT "
            "SUM(-amount) FROM mv WHERE date >= ?5 AND amount < 0), 0), 2) AS total_dr, "
            "ROUND(COALESCE((SELECT "
            "SUM(amount) FROM mv WHERE date >= ?5 AND amount > 0), 0), 2) AS total_cr, (SELECT "
            "COUNT(DISTINCT "
            "vg) FROM mv WHERE date >= ?5) AS voucher_count, (SELECT MIN(date) FROM mv WHERE date >= ?5) AS "
            "first_txn, (SELECT MAX(date) FROM mv WHERE date >= ?5) AS last_txn, ROUND((SELECT close_opening "
            "FROM base) + COALESCE((SELECT SUM(amount) FROM mv WHERE date >= (SELECT close_from FROM base)), "
            "0), 2) AS closing FROM target t");
    AskZuvoResult r;
    // Here ?4 is the window's end and ?5 its start, the reverse of the statement's list.
    const Json args = llArgs(companyGuid, llBind(decoded, "_ledger_guid"), name,
                             {to, from, getFyStartYmd(from), getFyStartYmd(to)});
    // One row comes back when the ledger is found, even if it never moved: the COALESCE calls turn
    // the empty sums into 0. An unknown ledger gives no rows.
    r.rows = co_await m_context.query(db, sql, args);
    const QStringList figures{QStringLiteral("opening"), QStringLiteral("total_dr"),
                              QStringLiteral("total_cr"), QStringLiteral("closing")};
    r.ui = llSpec(QStringLiteral("kpi"), llTitle(decoded, name, "summary"),
                  QStringLiteral("As on ") + _prettyDate(to) + QStringLiteral(" \u00B7 opening from ") +
                      _prettyDate(from),
                  figures);
    r.ui.kpiColumns = figures;
    co_return r;
}

// Gives one row per voucher, with the ledger's lines netted: -500 and +200 in one voucher show as
// debit 300, and lines that cancel out leave both columns null. The running balance is a window
// sum per "fy". A balance-sheet ledger has '' there, so all its rows form one run. An income
// ledger restarts each April: 20250210 falls in 20240401, 20250410 in 20250401.
QCoro::Task<AskZuvoResult> LedgerLensReports::_ledgerStatement(AskZuvoDecoded decoded, QString companyGuid,
                                                               QString toYmd, QString fromYmd)
{
    const QString to = llDate(decoded.builtin.toDate, toYmd),
                  from = llDate(decoded.builtin.fromDate, fromYmd);
    auto db = co_await m_context.books().database();
    const QString bound = llBind(decoded, "_ledger_name");
    // Among the voucher's other lines, the largest by absolute amount names the particulars, and
    // counter_count tells how many different names there are. A voucher without other lines stays
    // in the list through the LEFT JOIN, with no particulars and a count of 0.
    const QString name = co_await _llResolveLedger(db, companyGuid, bound);
    // The counter ledgers are read from the statement's vouchers through the voucher index (CROSS JOIN
    // keeps that order); the other way round SQLite walks every line of the company.
    const QString sql =
        llOpeningCtes() +
        QStringLiteral(
            ", lines AS MATERIALIZED (SELECT v.voucher_guid AS vg, v.date AS date, v.voucher_type AS "
            "voucher_type, v.voucher_number AS voucher_no, v.narration AS narration, "
            "COALESCE(v.master_id, 0) AS master_id, e.amount AS amount ") +
        llTargetLines() +
        QStringLiteral(
            " AND v.date <= ?5 AND v.date >= (SELECT from_date FROM base)), before AS (SELECT "
            "COALESCE(SUM(amount), 0) AS s FROM lines WHERE date "
            "< ?4), vch AS MATERIALIZED (SELECT vg, date, voucher_type, voucher_no, narration, "
            "master_id, SUM(amount) AS amount, CASE WHEN (SELECT from_date FROM base) = '' THEN '' ELSE "
            "(CAST(substr(date, 1, 4) AS INTEGER) - CASE WHEN substr(date, 5, 2) < '04' THEN 1 ELSE 0 END) "
            "|| '0401' END AS fy FROM lines WHERE date >= ?4 GROUP BY vg), "
            "others AS (SELECT e.voucher_guid AS vg, %1 AS cname, e.amount AS amount, "
            "ROW_NUMBER() OVER (PARTITION BY e.voucher_guid ORDER BY ABS(e.amount) DESC) AS rn FROM "
            "vch CROSS JOIN voucher_ledger_entries e ON e.company_guid = ?1 AND e.voucher_guid = vch.vg "
            "JOIN target t ON %1 <> t.cname), counters AS (SELECT vg, MAX(CASE WHEN rn = 1 THEN "
            "cname END) AS particulars, COUNT(DISTINCT cname) AS counter_count FROM others GROUP BY "
            "vg) SELECT vch.date AS date, vch.voucher_type AS voucher_type, vch.voucher_no AS "
            "voucher_no, c.particulars AS particulars, COALESCE(c.counter_count, 0) AS "
            "counter_count, vch.narration AS narration, CASE WHEN vch.amount < 0 THEN "
            "ROUND(-vch.amount, 2) END AS debit, CASE WHEN vch.amount > 0 THEN ROUND(vch.amount, 2) "
            "END AS credit, ROUND(CASE WHEN vch.fy = (SELECT from_date FROM base) THEN (SELECT opening FROM "
            "base) + (SELECT s FROM before) WHEN EXISTS (SELECT 1 FROM vouchers b WHERE b.company_guid = ?1 "
            "AND b.date < vch.fy) THEN 0 ELSE t.book_opening END + SUM(vch.amount) OVER (PARTITION BY vch.fy "
            "ORDER BY vch.date, vch.master_id, vch.voucher_no, vch.vg ROWS UNBOUNDED PRECEDING), 2) "
            "AS running_balance, vch.vg AS voucher_guid FROM vch JOIN target t LEFT JOIN counters c "
            "ON c.vg = vch.vg ORDER BY vch.date, vch.master_id, vch.voucher_no, vch.vg")
            .arg(llClean("e.ledger_name"));
    AskZuvoResult r;
    // ?4 is the window's start and ?5 its end here. ?7 is not read by the statement itself, but
    // the "base" text names it, so it is bound too.
    const Json args = llArgs(companyGuid, llBind(decoded, "_ledger_guid"), name,
                             {from, to, getFyStartYmd(from), getFyStartYmd(to)});
    // The run that holds the window's start begins from the opening plus the lines before the
    // window. A later year begins at 0, or at the book opening when no company voucher is older
    // than that year, as when the window starts before the books do. The running sum and the final
    // ORDER BY must keep the same four keys, or the balance would no longer follow down the rows.
    // The voucher GUID comes last to settle ties.
    r.rows = co_await m_context.query(db, sql, args);
    r.ui = llSpec(QStringLiteral("table"), llTitle(decoded, name, "statement"),
                  _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(to) +
                      QStringLiteral(" \u00B7 running balance in Dr/Cr"),
                  {QStringLiteral("debit"), QStringLiteral("credit"), QStringLiteral("running_balance")});
    co_return r;
}

// Groups the ledger's lines by the topmost voucher type, so a user's own type under Sales is
// counted with Sales. Lines are not netted per voucher as in the statement: -500 and +200 in one
// voucher add 500 to dr_total and 200 to cr_total, give net -300 and count as one voucher.
QCoro::Task<AskZuvoResult> LedgerLensReports::_ledgerMovementByType(AskZuvoDecoded decoded,
                                                                    QString companyGuid, QString toYmd,
                                                                    QString fromYmd)
{
    const QString to = llDate(decoded.builtin.toDate, toYmd),
                  from = llDate(decoded.builtin.fromDate, fromYmd);
    auto db = co_await m_context.books().database();
    const QString bound = llBind(decoded, "_ledger_name");
    const QString name = co_await _llResolveLedger(db, companyGuid, bound);
    // "roots" starts from types without a parent, or that are their own parent, and hands the
    // root's names down to the children. Leaving self-parented types out of the recursive step
    // keeps them from joining to themselves. The label is the root's reserved name, then its plain
    // name, then the voucher's own type text, which also serves types under a deleted parent,
    // since the walk never reaches those.
    const QString sql =
        QStringLiteral("WITH RECURSIVE ") + llTargetCte() +
        QStringLiteral(
            ", roots(guid, root_name, root_reserved) AS (SELECT voucher_type_guid, name, reserved_name FROM "
            "voucher_types WHERE company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 AND (parent_guid IS NULL "
            "OR "
            "parent_guid = '' OR parent_guid = voucher_type_guid) UNION SELECT c.voucher_type_guid, "
            "r.root_name, "
            "r.root_reserved FROM voucher_types c JOIN roots r ON c.parent_guid = r.guid WHERE "
            "c.company_guid = "
            "?1 AND COALESCE(c.is_deleted, 0) = 0 AND c.voucher_type_guid <> c.parent_guid), "
            "typed AS (SELECT v.voucher_guid AS vg, e.amount AS amount, COALESCE(NULLIF((SELECT "
            "COALESCE(NULLIF(r.root_reserved, ''), r.root_name) FROM roots r WHERE r.guid = "
            "v.voucher_type_guid "
            "LIMIT 1), ''), v.voucher_type) AS label ") +
        llTargetLines() +
        QStringLiteral(
            " AND v.date BETWEEN ?4 AND ?5) SELECT label AS vch_type, ROUND(COALESCE(SUM(CASE WHEN "
            "amount < 0 THEN -amount END), 0), 2) AS dr_total, ROUND(COALESCE(SUM(CASE WHEN amount > 0 "
            "THEN amount END), 0), 2) AS cr_total, ROUND(SUM(amount), 2) AS net, COUNT(DISTINCT vg) "
            "AS vouchers FROM typed GROUP BY label ORDER BY dr_total + cr_total DESC");
    AskZuvoResult r;
    // No opening is needed for pure movement, so the SQL uses llTargetCte alone and five binds are
    // enough.
    const Json args = llArgs(companyGuid, llBind(decoded, "_ledger_guid"), name, {from, to});
    r.rows = co_await m_context.query(db, sql, args);
    r.ui = llSpec(QStringLiteral("table"), llTitle(decoded, name, "by voucher type"),
                  _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(to),
                  {QStringLiteral("dr_total"), QStringLiteral("cr_total"), QStringLiteral("net")});
    co_return r;
}

// Explains the movement by the other lines of the same vouchers. A balanced voucher sums to zero,
// so the other lines with their sign turned add up to the ledger's own amount. With the ledger at
// -1180, Sales at +1000 and Tax at +180, dr_moved is 1000 and 180, and the net figures of -1000
// and -180 make -1180. That is why a positive counter amount counts as a debit moved.
QCoro::Task<AskZuvoResult> LedgerLensReports::_ledgerMovementPivot(AskZuvoDecoded decoded,
                                                                   QString companyGuid, QString toYmd,
                                                                   QString fromYmd)
{
    const QString to = llDate(decoded.builtin.toDate, toYmd),
                  from = llDate(decoded.builtin.fromDate, fromYmd);
    auto db = co_await m_context.books().database();
    const QString bound = llBind(decoded, "_ledger_name");
    const QString name = co_await _llResolveLedger(db, companyGuid, bound);
    // "resid" is the ledger's own total less the counter ledgers' net. If the Tax line of 180 were
    // absent, it would be -180 and show as a last row with dr_moved 180; under 0.01 no row is
    // added. Each counter ledger's master is picked by a subquery with LIMIT 1, so two masters of
    // the same name cannot double a row. The name is used only when no line of that counter
    // carries a GUID.
    const QString sql =
        QStringLiteral("WITH ") + llTargetCte() +
        QStringLiteral(
            ", touched AS MATERIALIZED (SELECT v.voucher_guid AS vg, SUM(e.amount) AS target_amount ") +
        llTargetLines() +
        QStringLiteral(
            " AND v.date BETWEEN ?4 AND ?5 GROUP BY v.voucher_guid), counter AS MATERIALIZED (SELECT %1 AS "
            "cname, e.amount AS amount, e.ledger_guid AS lguid, e.voucher_guid AS vg FROM "
            "voucher_ledger_entries "
            "e JOIN touched x ON x.vg = e.voucher_guid JOIN target t ON %1 <> t.cname WHERE e.company_guid = "
            "?1), "
            "per AS MATERIALIZED (SELECT cname, ROUND(COALESCE(SUM(CASE WHEN amount > 0 THEN amount END), "
            "0), 2) "
            "AS dr_moved, ROUND(COALESCE(SUM(CASE WHEN amount < 0 THEN -amount END), 0), 2) AS cr_moved, "
            "ROUND(SUM(-amount), 2) AS net_moved, ROUND(SUM(ABS(amount)), 2) AS gross_moved, COUNT(DISTINCT "
            "vg) "
            "AS vouchers, MAX(lguid) AS counter_guid FROM counter GROUP BY cname), resid AS (SELECT "
            "ROUND(COALESCE((SELECT SUM(target_amount) FROM touched), 0) - COALESCE((SELECT SUM(net_moved) "
            "FROM "
            "per), 0), 2) AS r) SELECT p.cname AS counter_ledger, COALESCE(g.name, '') AS counter_group, "
            "g.reserved_name AS counter_group_reserved, p.dr_moved AS dr_moved, p.cr_moved AS cr_moved, "
            "p.net_moved AS net_moved, p.gross_moved AS gross_moved, p.vouchers AS vouchers, p.counter_guid "
            "AS "
            "counter_guid, 0 AS is_resid FROM per p LEFT JOIN ledgers m ON m.id = (SELECT l2.id FROM ledgers "
            "l2 "
            "WHERE l2.company_guid = ?1 AND ((p.counter_guid IS NOT NULL AND l2.ledger_guid = "
            "p.counter_guid) OR "
            "(p.counter_guid IS NULL AND %2 = p.cname)) LIMIT 1) AND m.company_guid = ?1 LEFT JOIN groups g "
            "ON "
            "g.company_guid = ?1 AND g.group_guid = m.parent_guid UNION ALL SELECT '(rounding / "
            "unattributed)', "
            "'', NULL, CASE WHEN r < 0 THEN -r ELSE 0 END, CASE WHEN r > 0 THEN r ELSE 0 END, r, ABS(r), 0, "
            "NULL, "
            "1 FROM resid WHERE ABS(r) >= 0.01 ORDER BY is_resid, gross_moved DESC")
            .arg(llClean("e.ledger_name"), llClean("l2.name"));
    AskZuvoResult r;
    const Json args = llArgs(companyGuid, llBind(decoded, "_ledger_guid"), name, {from, to});
    // A counter ledger's full lines count, even beyond the ledger's own amount: with the ledger at
    // -1000, Bank at -500 and Sales at +1500, Sales shows net -1500 and Bank +500, which together
    // still make -1000.
    r.rows = co_await m_context.query(db, sql, args);
    r.ui = llSpec(QStringLiteral("table"), llTitle(decoded, name, "what moved it"),
                  _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(to) +
                      QStringLiteral(" \u00B7 counter-ledger pivot"),
                  {QStringLiteral("dr_moved"), QStringLiteral("cr_moved"), QStringLiteral("net_moved"),
                   QStringLiteral("gross_moved")});
    co_return r;
}

// Lists references still open on the as-on date. There is no start date, because a bill stays open
// however old it is. 'New Ref' and 'Advance' amounts make the bill side and all other types the
// payment side, both signed: a bill of -1000 with +600 against it leaves -400 outstanding, while
// the payment column shows 600 without its sign.
QCoro::Task<AskZuvoResult> LedgerLensReports::_billwiseOutstandingDetail(AskZuvoDecoded decoded,
                                                                         QString companyGuid, QString toYmd)
{
    const QString asOn = llDate(decoded.builtin.toDate, toYmd);
    auto db = co_await m_context.books().database();
    const QString bound = llBind(decoded, "_ledger_name");
    const QString name = co_await _llResolveLedger(db, companyGuid, bound);
    // Bill-wise counts a voucher only when its three flags are exactly 0 (a missing flag leaves it out).
    // Its amounts stay unrounded; the 0.01 thresholds compare them past the doubles' noise.
    const QString strict = QStringLiteral("v.is_deleted = 0 AND v.is_cancelled = 0 AND v.is_optional = 0 AND "
                                          "COALESCE(v.posts_to_books, 1) = 1 AND v.date <= ?3");
    // The open bills are tied to the ledger by a balancing row: with a ledger balance of -900 and
    // open bills of -400, 'On Account / Opening' shows -500 and total_outstanding is -900. If no
    // live ledger has the name, its balance is null and that row drops out. Rounding to nine
    // places before the comparison keeps a difference of exactly 0.01 from passing as more. Empty
    // bill dates become null so that MIN skips them and the first voucher's date can stand in.
    const QString sql =
        QStringLiteral(
            "WITH bl AS (SELECT b.bill_name AS ref, b.bill_type AS bill_type, v.date AS vdate, "
            "NULLIF(b.bill_date, "
            "'') AS bill_date, v.voucher_guid AS vg, CASE WHEN b.bill_type IN ('New Ref', 'Advance') THEN "
            "b.amount "
            "ELSE 0 END AS bill_amt, CASE WHEN b.bill_type IN ('New Ref', 'Advance') THEN 0 ELSE b.amount "
            "END AS "
            "pay_amt FROM voucher_bill_allocations b JOIN vouchers v ON v.company_guid = b.company_guid AND "
            "v.voucher_guid = b.voucher_guid WHERE b.company_guid = ?1 AND %1 = %3 AND b.bill_name IS NOT "
            "NULL "
            "AND b.bill_name <> '' AND %4), refs AS (SELECT ref, MIN(bill_date) AS bill_date, MIN(vdate) AS "
            "first_txn, SUM(bill_amt) AS tb, SUM(pay_amt) AS tp, SUM(bill_amt) + SUM(pay_amt) AS "
            "outstanding, "
            "COUNT(DISTINCT CASE WHEN bill_type = 'New Ref' THEN vg END) AS bill_count, COUNT(DISTINCT CASE "
            "WHEN "
            "bill_type = 'Agst Ref' THEN vg END) AS payment_count FROM bl GROUP BY ref HAVING "
            "ROUND(ABS(SUM(bill_amt) + "
            "SUM(pay_amt)), 9) > 0.01), master AS (SELECT COALESCE(opening_balance, 0) AS ob FROM ledgers "
            "WHERE "
            "company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 AND %2 = %3 LIMIT 1), lo AS (SELECT (SELECT "
            "ob "
            "FROM master) + COALESCE((SELECT SUM(e.amount) FROM voucher_ledger_entries e JOIN vouchers v ON "
            "v.company_guid = e.company_guid AND v.voucher_guid = e.voucher_guid WHERE e.company_guid = ?1 "
            "AND "
            "%5 = %3 AND %4), 0) AS ledger_out), allrows AS (SELECT ref AS reference_name, "
            "COALESCE(bill_date, "
            "first_txn) AS bill_date, tb AS total_bill_amount, ABS(tp) AS total_payment_amount, outstanding, "
            "bill_count, payment_count, 0 AS is_resid FROM refs UNION ALL SELECT 'On Account / Opening', "
            "NULL, r, "
            "0, r, 0, 0, 1 FROM (SELECT (SELECT ledger_out FROM lo) - COALESCE((SELECT SUM(outstanding) FROM "
            "refs), 0) AS r) WHERE ROUND(ABS(r), 9) > 0.01) SELECT reference_name, bill_date, "
            "total_bill_amount, "
            "total_payment_amount, outstanding, bill_count, payment_count, SUM(outstanding) OVER () AS "
            "total_outstanding FROM allrows ORDER BY is_resid, bill_date DESC, reference_name")
            .arg(llClean("b.ledger_name"), llClean("name"), llClean("?2"), strict, llClean("e.ledger_name"));
    AskZuvoResult r;
    // This query finds the ledger by name alone, so it does not use llArgs: ?2 is the name and ?3
    // the as-on date.
    const Json args = Json::array({companyGuid.toStdString(), name.toStdString(), asOn.toStdString()});
    r.rows = co_await m_context.query(db, sql, args);
    r.ui = llSpec(QStringLiteral("table"), llTitle(decoded, name, "bill-wise outstanding"),
                  QStringLiteral("As on ") + _prettyDate(asOn) +
                      QStringLiteral(" \u00B7 open bills tie to ledger closing"),
                  {QStringLiteral("total_bill_amount"), QStringLiteral("total_payment_amount"),
                   QStringLiteral("outstanding")});
    co_return r;
}

} // namespace zuvo
