// The day book's views over the day vouchers. Each statement is the fixed CTE prefix and a fixed
// select; the company and the day's bounds are the only values, all bound.
#include "reports/daybook/daybook_report.h"

#include "reports/report_helpers.h"
#include "reports/report_sql.h"

namespace zuvo {

using namespace reports;

namespace {

// The texts up to kDayParty are notes that a view can carry: makeDayViews puts them in a view's
// `texts`, and _daybook appends them to the answer's assumptions behind the decoder's own.
const QString kDayGrossSum = QStringLiteral(
    "The Gross column sums vouchers of every kind \u00B7 receipts, payments, purchases, sales \u00B7 so its "
    "TOTAL is data-entry throughput for the window, NOT a net or a position. Read each row on its own; use "
    "the cash & bank or party views for money-direction questions.");
const QString kDayAmount =
    QStringLiteral("Amount = invoice gross from the party-side ledger lines (incl. GST); "
                   "journals/contras with no party line show half their two-sided total.");
const QString kDayCustom = QStringLiteral(
    "Custom voucher types are shown under their parent type (e.g. a \"Sales SEZ\" counts as Sales).");
const QString kDayExcl = QStringLiteral("Excludes cancelled / optional / deleted vouchers.");
const QString kDaySides =
    QStringLiteral("Debit/Credit are each side's movement on the day; Net is the residual "
                   "with its side stated \u00B7 no signed numbers.");
const QString kDayMoney = QStringLiteral(
    "Accounts found via the reserved-name group tree (Cash-in-Hand / Bank Accounts / Bank OD), custom "
    "sub-groups included \u00B7 never a name LIKE.");
const QString kDayParty = QStringLiteral(
    "Journals/contras without a party line are not in this lens \u00B7 see the daybook list for everything.");

// The counted-voucher test: no deleted, cancelled or optional flag.
const char *const kDayCounted = "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND "
                                "COALESCE(v.is_optional, 0) = 0";

// The lines of the day vouchers that post to the books (a sales order moves no ledger).
const char *const kDayPostedLines =
    " FROM day_vouchers d JOIN voucher_ledger_entries e ON e.company_guid = ?1 AND e.voucher_guid = d.guid "
    "WHERE d.posts = 1";

// The same lines on the accounts directly under a money group (one ledger row per GUID). CROSS JOIN
// keeps the day's few vouchers outermost: otherwise the planner may start from every money line.
const char *const kDayMoneyLines =
    " FROM day_vouchers d CROSS JOIN voucher_ledger_entries e ON e.company_guid = ?1 AND e.voucher_guid = "
    "d.guid CROSS JOIN ledgers l ON l.company_guid = ?1 AND l.ledger_guid = e.ledger_guid WHERE d.posts = 1 "
    "AND "
    "l.parent_guid IN (SELECT guid FROM money)";

// Each entry fills DaybookReport::View by position, so a value moved or left out lands in the
// wrong field. The entry with the empty key has to stay last, because viewFor answers with the
// last entry when no key matches. The markers {lines} and {moneyLines} are not SQL: _daybook
// replaces them with the shared FROM and WHERE text before the statement runs.
std::vector<DaybookReport::View> makeDayViews()
{
    using S = QString;
    // Ledger amounts are signed, negative for a debit and positive for a credit. Lines of -500 and
    // 200 give Debit 500, Credit 200 and a net of -300, shown as Net 300 with Side Dr; a net of
    // zero reads Cr. The ledgers view keeps a zero-net row as long as one side moved by more than
    // 0.01. Cash and bank totals only its two money columns: Vouchers counts distinct vouchers per
    // account, so a transfer between two accounts is in both rows and a sum would count it twice.
    return {
        {"summary",
         "SELECT base AS \"Voucher Type\", COUNT(*) AS \"Vouchers\", ROUND(SUM(gross), 2) AS \"Gross\" FROM "
         "day_vouchers GROUP BY base ORDER BY \"Vouchers\" DESC, \"Gross\" DESC",
         "Daybook \u00B7 ",
         ", by voucher type",
         "voucher type",
         "activity",
         "Voucher Type",
         "Business-date lens \u00B7 how many of each kind, and their gross throughput",
         {S("Gross")},
         {kDayGrossSum, kDayAmount, kDayCustom, kDayExcl},
         "Voucher Type",
         {"Vouchers", "Gross"}},
        {"ledgers",
         "SELECT \"Ledger\", \"Group\", \"Vouchers\", \"Debit\", \"Credit\", ROUND(ABS(net), 2) AS \"Net\", "
         "CASE WHEN net < 0 THEN 'Dr' ELSE 'Cr' END AS \"Side\", ledger_guid FROM (SELECT e.ledger_name AS "
         "\"Ledger\", COALESCE(NULLIF((SELECT l.parent FROM ledgers l WHERE l.company_guid = ?1 AND "
         "l.ledger_guid = e.ledger_guid LIMIT 1), ''), '\u2014') AS \"Group\", COUNT(DISTINCT "
         "e.voucher_guid) "
         "AS \"Vouchers\", ROUND(SUM(CASE WHEN e.amount < 0 THEN -e.amount ELSE 0 END), 2) AS \"Debit\", "
         "ROUND(SUM(CASE WHEN e.amount > 0 THEN e.amount ELSE 0 END), 2) AS \"Credit\", SUM(e.amount) AS "
         "net, "
         "e.ledger_guid AS ledger_guid{lines} GROUP BY e.ledger_name, e.ledger_guid) WHERE ABS(net) > 0.01 "
         "OR "
         "\"Debit\" > 0.01 OR \"Credit\" > 0.01 ORDER BY MAX(\"Debit\", \"Credit\") DESC LIMIT 500",
         "Ledgers that moved \u00B7 ",
         "",
         "ledger",
         "activity",
         "Ledger",
         "Dr/Cr per ledger \u00B7 business-date lens",
         {S("Debit"), S("Credit"), S("Net")},
         {kDaySides, kDayExcl},
         nullptr,
         {}},
        {"cashbank",
         "SELECT \"Account\", \"Money In\", \"Money Out\", ROUND(ABS(net), 2) AS \"Net\", CASE WHEN net < 0 "
         "THEN 'Dr' ELSE 'Cr' END AS \"Side\", \"Vouchers\" FROM (SELECT e.ledger_name AS \"Account\", "
         "ROUND(SUM(CASE WHEN e.amount < 0 THEN -e.amount ELSE 0 END), 2) AS \"Money In\", ROUND(SUM(CASE "
         "WHEN e.amount > 0 THEN e.amount ELSE 0 END), 2) AS \"Money Out\", SUM(e.amount) AS net, "
         "COUNT(DISTINCT e.voucher_guid) AS \"Vouchers\"{moneyLines} GROUP BY e.ledger_name) ORDER BY "
         "ABS(net) DESC",
         "Cash & bank \u00B7 ",
         "",
         "account",
         "cash",
         "Account",
         "In = debits to the account \u00B7 Out = credits",
         {S("Money In"), S("Money Out"), S("Net")},
         {kDayMoney, kDayExcl},
         "Account",
         {"Money In", "Money Out"}},
        {"party",
         "SELECT CASE base WHEN 'Sales' THEN 'Billed (sales)' WHEN 'Receipt' THEN 'Paid us (receipts)' WHEN "
         "'Payment' THEN 'We paid (payments)' WHEN 'Purchase' THEN 'Billed us (purchases)' WHEN 'Credit "
         "Note' "
         "THEN 'Credit notes' WHEN 'Debit Note' THEN 'Debit notes' ELSE base END AS \"Direction\", party AS "
         "\"Party\", COUNT(*) AS \"Vouchers\", ROUND(SUM(gross), 2) AS \"Gross\" FROM day_vouchers WHERE "
         "COALESCE(party, '') <> '' GROUP BY \"Direction\", party ORDER BY \"Direction\" ASC, \"Gross\" DESC "
         "LIMIT 500",
         "Who billed, who paid \u00B7 ",
         "",
         "party",
         "activity",
         "Party",
         "Party-facing vouchers only \u00B7 business-date lens",
         {S("Gross")},
         {kDayParty, kDayAmount, kDayExcl},
         nullptr,
         {}},
        {"",
         "SELECT date AS \"Date\", base AS \"Type\", vtype AS \"Voucher Type\", vno AS \"Vch No\", "
         "COALESCE(NULLIF(party, ''), '\u2014') AS \"Party\", gross AS \"Gross\", COALESCE(narration, '') AS "
         "\"Narration\", guid AS voucher_guid FROM day_vouchers ORDER BY base, vno LIMIT 1000",
         "Daybook \u00B7 ",
         "",
         "voucher",
         "activity",
         "Vch No",
         "Every voucher dated this day, narration on the row",
         {S("Gross")},
         {kDayAmount, kDayCustom, kDayExcl},
         "Type",
         {"Gross"}},
    };
}

// A window of one day reads as a single date, a longer one as "start to end". The title, the day
// line and the no-entries answer for a window all take this same label.
QString dayLabelOf(const QString &start, const QString &end)
{
    if (start == end)
        return _prettyDate(start);
    return _prettyDate(start) + QStringLiteral(" to ") + _prettyDate(end);
}

} // namespace

const std::vector<DaybookReport::View> &DaybookReport::views()
{
    // The table is built on the first call and kept for the life of the program, so the references
    // that viewFor hands out stay valid, also across the suspensions in _daybook.
    static const std::vector<View> table = makeDayViews();
    return table;
}

const DaybookReport::View &DaybookReport::viewFor(const QString &value)
{
    // The comparison is exact and the keys are lower case. The list's empty key is skipped here,
    // so an empty value, an unknown one and the default "list" all fall through to the last entry.
    for (const View &v : views())
        if (*v.key && value == QLatin1String(v.key))
            return v;
    return views().back();
}

// vt_base starts at the voucher types without a parent and walks down, carrying the top name
// along, so a "Sales SEZ" under Sales gets base Sales; a type the walk doesn't reach keeps the
// voucher's own type name. Gross prefers the party lines: a sale with party -1180, sales 1000 and
// tax 180 gives 1180. Without a party line it is half of all absolute amounts, so a journal of
// -500 and 500 gives 500. A voucher with no lines gets 0.
void DaybookReport::_writeDaybookCtes(QString &sql, Json &args, const QString &companyGuid,
                                      const QString &start, const QString &end)
{
    // ?1 to ?4 are the company, ?5 and ?6 the day's bounds; the gross is worked out for the day's
    // vouchers only, so a day costs its own lines and not the whole company's.
    sql +=
        QStringLiteral(
            "WITH RECURSIVE vt_base(guid, base_name) AS (SELECT voucher_type_guid, name FROM voucher_types "
            "WHERE company_guid = ?1 AND COALESCE(parent_guid, '') = '' UNION SELECT t.voucher_type_guid, "
            "b.base_name FROM voucher_types t JOIN vt_base b ON t.parent_guid = b.guid WHERE t.company_guid "
            "= ?2), gross(vg, party_lines, party_gross, half_gross) AS (SELECT e.voucher_guid, "
            "SUM(CASE WHEN COALESCE(e.is_party_ledger, 0) = 1 THEN 1 ELSE 0 END), SUM(CASE WHEN "
            "COALESCE(e.is_party_ledger, 0) = 1 THEN ABS(e.amount) ELSE 0 END), SUM(ABS(e.amount)) / 2.0 "
            "FROM voucher_ledger_entries e WHERE e.company_guid = ?3 AND e.voucher_guid IN (SELECT "
            "voucher_guid FROM vouchers WHERE company_guid = ?3 AND date BETWEEN ?5 AND ?6) GROUP BY "
            "e.voucher_guid), day_vouchers AS (SELECT v.voucher_guid AS guid, v.date AS date, "
            "v.voucher_type AS vtype, v.voucher_number AS vno, v.party_ledger_name AS party, v.narration "
            "AS narration, COALESCE((SELECT b.base_name FROM vt_base b WHERE b.guid = v.voucher_type_guid "
            "LIMIT 1), v.voucher_type) AS base, ROUND(CASE WHEN g.vg IS NULL THEN 0 WHEN g.party_lines > "
            "0 THEN g.party_gross ELSE g.half_gross END, 2) AS gross, COALESCE(v.posts_to_books, 1) AS "
            "posts FROM vouchers v LEFT JOIN gross g ON g.vg = v.voucher_guid WHERE v.company_guid = ?4 "
            "AND %1 AND v.date BETWEEN ?5 AND ?6)")
            .arg(QLatin1String(kDayCounted));
    // The placeholder numbers are fixed in the text, so `args` has to be empty on entry and these
    // six pushes have to keep their order. The selects and line fragments added later reuse ?1 for
    // the company and push nothing more.
    for (int i = 0; i < 4; ++i)
        args.push_back(companyGuid.toStdString());
    args.push_back(start.toStdString());
    args.push_back(end.toStdString());
}

// Answers a window for which the view's statement gave no rows. The result has a title and notes
// but no rows and no error, so it reads as a valid empty answer; a title set in the spec wins over
// the built one.
AskZuvoResult DaybookReport::_daybookEmpty(const AskZuvoBuiltinSpec &spec, const QString &dayLabel,
                                           const QString &dayLine)
{
    AskZuvoResult r;
    r.ui.format = QStringLiteral("table");
    r.ui.title = !spec.title.isEmpty()
                     ? spec.title
                     : QStringLiteral("Daybook \u00B7 ") + dayLabel + QStringLiteral(" (no entries)");
    r.assumptions << QStringLiteral("No vouchers are DATED ") + dayLabel +
                         QStringLiteral(". If work was done today on other dates (backdating, edits), the "
                                        "audit-log views see it.")
                  << dayLine;
    return r;
}

// The parameters are taken by value because the coroutine can suspend before it uses them; its
// frame then owns the copies, and a caller's temporaries may end meanwhile.
QCoro::Task<Json> DaybookReport::_q(QString sql, Json args)
{
    auto db = co_await m_context.books().database();
    co_return co_await m_context.query(db, sql, args);
}

// Picks the view, settles the window, builds one statement, then shapes its rows and adds the
// total row and the notes. The arguments are copies for the same reason as in _q: they are read
// again after each query.
QCoro::Task<AskZuvoResult> DaybookReport::_daybook(AskZuvoDecoded decoded, QString companyGuid, QString toYmd)
{
    // The exception is kept here and answered after the handler, with a new result that holds only
    // the error. Rows already collected in `r` are dropped, so a failure never shows a partial day
    // book.
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        const View &view = viewFor(_bindString(decoded, QStringLiteral("_day_view"), QStringLiteral("list")));
        const bool latest = _bindString(decoded, QStringLiteral("_day_pick"), QStringLiteral("given")) ==
                            QLatin1String("latest");
        // A valid date in the request beats the caller's default. The start falls back to the
        // reference date, so a request with only an end date covers that one day. A start later
        // than the end matches no voucher, since BETWEEN is then false for every date.
        const QString reference = _validYmd(decoded.builtin.toDate).value_or(toYmd);
        QString start = _validYmd(decoded.builtin.fromDate).value_or(reference), end = reference;
        // "latest" ignores the requested start and looks for the newest date with a counted
        // voucher up to the reference date. It uses the same kDayCounted test as day_vouchers, so
        // the day it finds has at least one row for the list view.
        if (latest) {
            const QString latestSql =
                QStringLiteral("SELECT MAX(v.date) AS d FROM vouchers v WHERE v.company_guid = ?1 AND %1 AND "
                               "v.date <= ?2")
                    .arg(QLatin1String(kDayCounted));
            const Json latestArgs = Json::array({companyGuid.toStdString(), reference.toStdString()});
            const Json found = co_await _q(latestSql, latestArgs);
            const Json d = found.empty() ? Json() : found[0].value("d", Json());
            // MAX over no vouchers still returns one row, with a null in it, so testing for an
            // empty result alone would not be enough. The length test also turns away text that
            // isn't eight characters long, as the date form used here is.
            if (!d.is_string() || d.get<std::string>().size() != 8) {
                r.ui.format = QStringLiteral("table");
                r.ui.title = !decoded.builtin.title.isEmpty() ? decoded.builtin.title
                                                              : QStringLiteral("Daybook \u00B7 empty");
                r.assumptions << QStringLiteral("No vouchers in the books up to the reference date.");
                co_return r;
            }
            // Both bounds become the found date, so the label and the bound arguments below
            // describe one day.
            start = end = QString::fromStdString(d.get<std::string>());
        }
        const QString label = dayLabelOf(start, end);
        const QString dayLine = QStringLiteral("Day: ") + label + QStringLiteral(".");

        QString sql;
        Json args = Json::array();
        _writeDaybookCtes(sql, args, companyGuid, start, end);
        // The money tree is one more CTE, so it needs the comma and has to come before the select.
        // Only kDayMoneyLines reads it, and the other views go without it.
        if (QLatin1String(view.key) == QLatin1String("cashbank"))
            sql += QStringLiteral(", ") +
                   report_sql::groupTree("money", QStringLiteral("reserved_name IN ('Cash-in-Hand', 'Bank "
                                                                 "Accounts', 'Bank OD A/c')"));
        // The prefix ends on a closing bracket, hence the space. The select is decoded as UTF-8
        // because some hold a dash outside ASCII. "{lines}" does not occur inside "{moneyLines}",
        // since the opening brace is part of the marker, so the order of the two replacements
        // doesn't matter.
        sql += QLatin1Char(' ') + QString::fromUtf8(view.select)
                                      .replace(QLatin1String("{lines}"), QLatin1String(kDayPostedLines))
                                      .replace(QLatin1String("{moneyLines}"), QLatin1String(kDayMoneyLines));
        const Json rows = co_await _q(sql, args);
        if (rows.empty())
            co_return _daybookEmpty(decoded.builtin, label, dayLine);

        for (const Json &row : rows) {
            Json out = row;
            // Only the list has a Date column to make readable. The statement itself returns the
            // raw date, and the copy in `out` leaves `rows` unchanged for the total below.
            if (!*view.key)
                out["Date"] =
                    _prettyDate(QString::fromStdString(row.value("Date", std::string()))).toStdString();
            r.rows.push_back(std::move(out));
        }
        // The total adds the rows the statement returned, so in the list it covers at most the
        // 1000 vouchers shown. It reads `rows` and not `r.rows`.
        if (view.totalLabelColumn) {
            Json total = Json::object();
            total[view.totalLabelColumn] = "TOTAL";
            for (const char *column : view.summed) {
                // Vouchers is added as an integer so that the cell holds 12 and not 12.0; other
                // columns are added as doubles.
                const bool counts = QLatin1String(column) == QLatin1String("Vouchers");
                double sum = 0;
                qint64 count = 0;
                for (const Json &row : rows) {
                    sum += _cellNumber(row.value(column, Json()));
                    count += counts ? _toInt(row.value(column, Json())) : 0;
                }
                if (counts)
                    total[column] = count;
                else
                    total[column] = sum;
            }
            r.rows.push_back(std::move(total));
        }
        r.ui.format = QStringLiteral("table");
        r.ui.title = !decoded.builtin.title.isEmpty()
                         ? decoded.builtin.title
                         : QString::fromUtf8(view.titleLead) + label + QString::fromUtf8(view.titleTail);
        r.ui.rowNoun = QLatin1String(view.rowNoun);
        r.ui.family = QLatin1String(view.family);
        r.ui.x = QString::fromLatin1(view.x);
        r.ui.basis = QString::fromUtf8(view.basis);
        r.ui.valueColumns = view.valueColumns;
        r.assumptions = decoded.assumptions;
        // The day line comes last, after the decoder's assumptions and the view's texts.
        r.assumptions << view.texts << dayLine;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        AskZuvoResult failed;
        failed.error = QStringLiteral("Daybook failed: ") + errorOf(failure);
        co_return failed;
    }
    co_return r;
}

} // namespace zuvo
