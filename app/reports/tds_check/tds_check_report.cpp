// The TDS check: seven views over the TDS ledgers of one side of the books. Each statement is built
// from fixed fragments; every value is a numbered argument appended as the text grows.
#include "reports/tds_check/tds_check_report.h"

#include "reports/cash_flow/cash_flow_cells.h"
#include "reports/gst_books/gst_books_report.h"
#include "reports/report_helpers.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace zuvo {

using namespace reports;
using cash_flow_cells::number;
using cash_flow_cells::s;
using cash_flow_cells::text;

namespace {

// Appends `value` to `args` and gives its placeholder.
QString tdsArg(Json &args, const QString &value)
{
    // The value goes in before the size is read, so the number is SQLite's one-based argument
    // index: the third value appended comes back as "?3". The placeholder may be repeated in the
    // text, but it holds only for the `args` it was made with.
    args.push_back(value.toStdString());
    return QLatin1Char('?') + QString::number(args.size());
}

// The section rules, the first that matches: a code found in the name squeezed of blanks, full
// stops and hyphens, or a word found in the upper-cased name.
struct TdsSectionRule
{
    // Codes are looked up in the squeezed name, so they must hold no blank, full stop or hyphen
    // themselves. Words are looked up in the name with its blanks kept. Both must be upper case,
    // since the name is upper-cased before the test.
    std::vector<const char *> codes, words;
    // The label is more than display text: q194qView selects booked TDS by the prefix "194Q" and
    // stoppedView tells salary by the prefix "192". Rewording those labels means changing both
    // tests.
    const char *section;
};
// The order decides where rules overlap. "TDS 194-IA Property" squeezes to "TDS194IAPROPERTY",
// which also holds "194I", so the property rule has to stand ahead of the rent rule. The short
// codes keep their brackets: "(94C)" matches, a bare "94C" does not.
const TdsSectionRule kTdsSectionRules[] = {
    {{}, {"PROPERTY"}, "194-IA Property"},
    {{"194C", "(94C)"}, {"CONTRACT", "TRANSPORT", "LABOUR"}, "194C Contractor"},
    {{"194J", "(94J)"}, {"PROF", "TECHNICAL"}, "194J Professional"},
    {{"194Q", "(94Q)"}, {"PURCHASE"}, "194Q Purchase of goods"},
    {{"194I", "(94I)"}, {"RENT"}, "194I Rent"},
    {{"194H", "(94H)"}, {"COMMISSION"}, "194H Commission"},
    {{"194A", "(94A)"}, {"INTEREST", "INTREST"}, "194A Interest"},
    {{"192B", "(92B)"}, {"SALAR"}, "192 Salary"},
};
// The ELSE of the section CASE, so a ledger that no rule matches still gets a section and stays in
// the views.
const char *const kTdsOtherSection = "Other / unlabelled";

// The section of the ledgers alias `l` as a CASE over the rules.
QString tdsSectionSql()
{
    // Upper-casing here pairs with the upper-case rule texts, so a ledger's own casing does not
    // matter.
    const QString name = QStringLiteral("UPPER(l.name)");
    // "TDS 194-C" becomes "TDS194C" here, and "T.D.S. 194 C" does too, so one code covers the
    // usual ways of writing a section.
    const QString squeezed =
        QStringLiteral("REPLACE(REPLACE(REPLACE(UPPER(l.name), ' ', ''), '.', ''), '-', '')");
    QString sql = QStringLiteral("CASE");
    // Each rule becomes one WHEN with its tests joined by OR, and SQL takes the first WHEN that
    // holds, so the table's order carries over. The texts are spliced between single quotes rather
    // than bound, so a code, word or section must not contain a quote. A rule also needs at least
    // one code or word, or its WHEN would be empty.
    for (const TdsSectionRule &rule : kTdsSectionRules) {
        QStringList tests;
        for (const char *code : rule.codes)
            tests << QStringLiteral("instr(%1, '%2') > 0").arg(squeezed, QLatin1String(code));
        for (const char *word : rule.words)
            tests << QStringLiteral("instr(%1, '%2') > 0").arg(name, QLatin1String(word));
        sql += QStringLiteral(" WHEN %1 THEN '%2'")
                   .arg(tests.join(QStringLiteral(" OR ")), QLatin1String(rule.section));
    }
    return sql + QStringLiteral(" ELSE '%1' END").arg(QLatin1String(kTdsOtherSection));
}

const QString kExclusionNote = QStringLiteral("Excludes cancelled / optional / deleted vouchers.");
const QString kLedgerNote = QStringLiteral(
    "TDS ledgers are found by name (TDS / T D S / Tax Deducted) but only inside the liability group tree "
    "\u00B7 asset-side twins (TDS Receivable, per-FY advance-tax ledgers) never enter the payable views. The "
    "section is read from the ledger's own name; an unmatched ledger shows as \"Other / unlabelled\".");
// Shown when a payable-side view comes back with no rows, followed by the period.
const QString kNoLedgerNote = QStringLiteral(
    "No liability-side ledgers with \"TDS\" in the name were found in this window. If this company books TDS "
    "under a different naming, the views cannot see it yet.");

// The view spec of an empty view: its title only.
AskZuvoUiSpec tdsEmptySpec(const AskZuvoDecoded &decoded, const QString &title)
{
    // The question's own title wins over the view's. tdsSpec starts from this too, so the same
    // precedence holds for views with rows.
    AskZuvoUiSpec ui;
    ui.format = QStringLiteral("table");
    ui.title = decoded.builtin.title.isEmpty() ? title : decoded.builtin.title;
    return ui;
}

AskZuvoUiSpec tdsSpec(const AskZuvoDecoded &decoded, const QString &title, const QString &rowNoun,
                      const QString &family, const QString &basis)
{
    // The format stays "table" from the empty spec; a view that wants a chart overrides it
    // afterwards, as registerView does.
    AskZuvoUiSpec ui = tdsEmptySpec(decoded, title);
    ui.rowNoun = rowNoun;
    ui.family = family;
    ui.basis = basis;
    return ui;
}

// A result with no rows and the given assumptions after the question's own.
AskZuvoResult tdsEmpty(const AskZuvoDecoded &decoded, const QString &title, const QStringList &notes)
{
    // The error is left unset, so an empty view is an ordinary answer with notes and not a
    // failure.
    AskZuvoResult r;
    r.ui = tdsEmptySpec(decoded, title);
    r.assumptions = decoded.assumptions;
    r.assumptions << notes;
    return r;
}

// The lines of counted vouchers on the TDS ledgers, dated within the window: the body after SELECT's
// list, with three arguments appended.
QString tdsWindowLines(Json &args, const QString &companyGuid, const QString &from, const QString &to)
{
    // The three declarators are evaluated left to right, which fixes the numbering as company,
    // from, to. The caller must append this text to the statement that `args` belongs to. The text
    // ends inside the WHERE, so a caller can go on with " AND ..." or " GROUP BY ...".
    const QString c = tdsArg(args, companyGuid), f = tdsArg(args, from), t = tdsArg(args, to);
    // The few TDS ledgers lead and their lines follow by GUID (CROSS JOIN keeps SQLite to that
    // order); led by the window's vouchers, every line of the window was read. The unary plus keeps
    // each line's voucher found by its GUID: without statistics SQLite took the date index and
    // walked the window's vouchers once per line.
    return QStringLiteral(" FROM tdsLed t CROSS JOIN voucher_ledger_entries e ON e.company_guid = %1 AND "
                          "e.ledger_guid = t.lg CROSS JOIN vouchers v ON v.company_guid = e.company_guid AND "
                          "v.voucher_guid = e.voucher_guid WHERE +v.date BETWEEN %2 AND %3 AND ")
               .arg(c, f, t) +
           liveVoucherSql();
}

// Whole days from `ymd` to `endYmd`, when both read as calendar dates.
std::optional<qint64> tdsDaysBefore(const QString &ymd, const QString &endYmd)
{
    const std::optional<QDate> day = _parseYmd(ymd), end = _parseYmd(endYmd);
    // One unreadable date gives no count at all, and stoppedView then leaves out its "recent"
    // note.
    if (!day || !end)
        return std::nullopt;
    // Positive when `endYmd` is the later day: 20240520 to 20240630 gives 41.
    return day->daysTo(*end);
}

// The 194Q rows, largest unrounded gap first, and their TOTAL.
Json tdsQRows(const Json &parties)
{
    struct Party
    {
        Json row;
        // Kept unrounded beside the finished row, because the row's own "Gap" is in whole rupees
        // and would make ties of different gaps.
        double gap;
    };
    std::vector<Party> rows;
    for (const Json &p : parties) {
        const double purchases = number(p, "purchases"), booked = number(p, "booked");
        // 0.1% of the part above 50 lakh: purchases of 7,500,000 give 2,500,000 × 0.001 = 2,500.
        // The result is above zero because the query only returns parties past 5,000,000.
        const double expected = (purchases - 5000000) * 0.001;
        // Expected and gap are each rounded from the unrounded figures, so a row need not subtract
        // exactly. With 400.4 expected and 100.8 booked, the row shows 400 and 100.8 but a gap of
        // 300, from 299.6. The gap is negative where more was booked than expected.
        rows.push_back({Json{{"Party", s(text(p, "party"))},
                             {"Purchases (taxable)", _round2(purchases)},
                             {"Above 50 L", _round2(purchases - 5000000)},
                             {"Expected TDS", std::round(expected)},
                             {"TDS 194Q Booked", _round2(booked)},
                             {"Gap", std::round(expected - booked)},
                             {"ledger_guid", s(text(p, "pg"))}},
                        expected - booked});
    }
    // Largest shortfall first, with over-booked parties last. The sort is stable, so parties with
    // equal gaps stay in the order the query returned them.
    std::stable_sort(rows.begin(), rows.end(), [](const Party &a, const Party &b) { return a.gap > b.gap; });
    Json out = Json::array();
    double purchases = 0, expected = 0, booked = 0, gap = 0;
    for (const Party &p : rows) {
        // The totals add the rounded figures out of the rows, not the raw ones, so TOTAL agrees
        // with what a reader gets by adding up the column.
        purchases += number(p.row, "Purchases (taxable)");
        expected += number(p.row, "Expected TDS");
        booked += number(p.row, "TDS 194Q Booked");
        gap += number(p.row, "Gap");
        out.push_back(p.row);
    }
    // Carries no "Above 50 L" and no ledger_guid, as the row stands for no single ledger.
    out.push_back(Json{{"Party", "TOTAL"},
                       {"Purchases (taxable)", _round2(purchases)},
                       {"Expected TDS", _round2(expected)},
                       {"TDS 194Q Booked", _round2(booked)},
                       {"Gap", _round2(gap)}});
    return out;
}

} // namespace

// Opens the statement: it writes the WITH, the group tree `sideGrp` and the ledger set `tdsLed`
// (GUID, name, section). It must therefore run first on an empty `sql`, and whatever follows adds
// either a further CTE with a leading comma or the final SELECT.
void TdsCheckReport::_writeTdsLedCtes(QString &sql, Json &args, bool assetSide, const QString &companyGuid)
{
    sql += QStringLiteral("WITH RECURSIVE ");
    // The root group picks the side: under Current Assets lies TDS others deducted from the
    // company, under Current Liabilities the TDS it deducted itself. `tdsLed` takes a ledger only
    // if its parent is in this tree, so a matching name elsewhere is not picked up.
    GstBooksReport::_writeGstTreeCte(sql, args, companyGuid, "sideGrp",
                                     assetSide ? "Current Assets" : "Current Liabilities");
    // The company GUID is appended again here, because the numbers the tree writer gave its own
    // arguments are not known at this point.
    const QString c = tdsArg(args, companyGuid);
    // A TDS ledger is one in a hundred, told so by likelihood(): the books copy's sampled statistics
    // count up to a thousand lines a ledger, and with some hundreds of ledgers guessed as TDS ones
    // SQLite took more lookups than vouchers and read the whole voucher table into a Bloom filter
    // first, in some copies and not others.
    sql += QStringLiteral(
               ", tdsLed(lg, ln, sec) AS MATERIALIZED (SELECT l.ledger_guid, l.name, %1 FROM ledgers l WHERE "
               "l.company_guid = %2 AND COALESCE(l.is_deleted, 0) = 0 AND l.parent_guid IN (SELECT gg FROM "
               "sideGrp) AND likelihood(instr(UPPER(l.name), 'TDS') > 0 OR instr(UPPER(l.name), 'T D S') > 0 "
               "OR instr(UPPER(l.name), 'TAX DEDUCTED AT SOURCE') > 0, 0.01))")
               .arg(tdsSectionSql(), c);
}

// Turns credits on TDS ledgers into one set, `ded`, of who was deducted, under which section, how
// much and when. `tLines` holds the credits, `counterLines` the other lines of the same vouchers,
// `vAgg` and `cAgg` sum both per voucher, and `vClass` decides how a voucher is attributed. It
// reads `tdsLed`, so _writeTdsLedCtes has to come before it.
void TdsCheckReport::_writeTdsDedCtes(QString &sql, Json &args, const QString &companyGuid,
                                      const QString &from, const QString &to)
{
    // Credits are positive in these books, so the amount test keeps deductions and leaves out
    // deposits, which are debits, along with rounding dust. A voucher crediting two TDS ledgers
    // gives two rows here.
    sql += QStringLiteral(", tLines(vg, sec, amt, dt) AS (SELECT e.voucher_guid, t.sec, e.amount, v.date") +
           tdsWindowLines(args, companyGuid, from, to) + QStringLiteral(" AND e.amount > 0.005)");
    // Appended after the three arguments tdsWindowLines took, so the text and the argument list
    // keep growing in step.
    const QString c1 = tdsArg(args, companyGuid);
    // The COALESCE before NOT IN matters: a NULL ledger GUID would make the test NULL and silently
    // drop the line, whereas an empty one is kept as a counter-line.
    sql +=
        QStringLiteral(
            ", counterLines(vg, lg, ln, amt) AS (SELECT e.voucher_guid, COALESCE(e.ledger_guid, ''), "
            "COALESCE(e.ledger_name, ''), e.amount FROM voucher_ledger_entries e WHERE e.company_guid = %1 "
            "AND e.voucher_guid IN (SELECT vg FROM tLines) AND COALESCE(e.ledger_guid, '') NOT IN (SELECT "
            "lg FROM tdsLed))")
            .arg(c1);
    // A voucher is split when it has several counter-ledgers, no credit among them, and debits
    // that match the TDS within 1.0. Debits of 600 to A and 400 to B against TDS of 1,000 qualify.
    // An expense debit of 10,000 with a party credit of 9,900 and TDS of 100 does not, because of
    // the credit.
    sql += QStringLiteral(
        ", vAgg(vg, tds, sec, dt) AS (SELECT vg, SUM(amt), MIN(sec), MIN(dt) FROM tLines GROUP BY vg), "
        "cAgg(vg, n, ln, lg, dr, cr) AS (SELECT vg, COUNT(DISTINCT lg), MAX(ln), MAX(lg), "
        "COALESCE(SUM(CASE WHEN amt < 0 THEN -amt END), 0), COALESCE(SUM(CASE WHEN amt > 0 THEN amt END), 0) "
        "FROM counterLines GROUP BY vg), "
        "vClass(vg, tds, sec, dt, n, ln, lg, split) AS (SELECT a.vg, a.tds, a.sec, a.dt, COALESCE(c.n, 0), "
        "c.ln, c.lg, CASE WHEN COALESCE(c.n, 0) > 1 AND COALESCE(c.cr, 0) < 0.01 AND ABS(COALESCE(c.dr, 0) "
        "- a.tds) <= 1.0 THEN 1 ELSE 0 END FROM vAgg a LEFT JOIN cAgg c ON c.vg = a.vg)");
    // Each deduction's voucher follows its line (CROSS JOIN): without statistics SQLite led by every
    // voucher of the company and found the lines by an automatic index.
    const QString c2 = tdsArg(args, companyGuid);
    // A split voucher gives one row per debit line, so A gets 600 and B gets 400, under the
    // voucher's lowest section text. In other vouchers each TDS line keeps its own section and
    // goes to the header party, else to the only counter-ledger, else to an empty GUID under the
    // pooled label. Debits come out with their sign turned, so `ded` amounts are positive either
    // way.
    sql +=
        QStringLiteral(
            ", ded(dg, dn, sec, amt, dt, vg) AS (SELECT cl.lg, cl.ln, vc.sec, -cl.amt, vc.dt, vc.vg FROM "
            "vClass vc JOIN counterLines cl ON cl.vg = vc.vg WHERE vc.split = 1 AND cl.amt < 0 UNION ALL "
            "SELECT CASE WHEN COALESCE(v.party_ledger_guid, '') <> '' THEN v.party_ledger_guid WHEN vc.n = "
            "1 THEN COALESCE(vc.lg, '') ELSE '' END, CASE WHEN COALESCE(v.party_ledger_name, '') <> '' THEN "
            "v.party_ledger_name WHEN vc.n = 1 THEN vc.ln ELSE '(multiple counter-ledgers)' END, t.sec, "
            "t.amt, t.dt, t.vg FROM tLines t JOIN vClass vc ON vc.vg = t.vg CROSS JOIN vouchers v ON "
            "v.company_guid = %1 AND v.voucher_guid = t.vg WHERE vc.split = 0)")
            .arg(c2);
}

namespace {

// The liability side's TDS ledgers and the window's deduction set, for a view to select from.
std::pair<QString, Json> tdsDeductions(const QString &companyGuid, const QString &from, const QString &to)
{
    // The text and its arguments travel as a pair because the placeholders in one index into the
    // other. A caller keeps appending to both together.
    std::pair<QString, Json> out{QString(), Json::array()};
    // Ledgers first, deductions second: the second text names `tdsLed` and numbers its arguments
    // on from the first. The result has no SELECT yet and cannot run by itself.
    TdsCheckReport::_writeTdsLedCtes(out.first, out.second, false, companyGuid);
    TdsCheckReport::_writeTdsDedCtes(out.first, out.second, companyGuid, from, to);
    return out;
}

} // namespace

// Settles the window, runs the one view the question names, and turns an exception from it into an
// error result, so a caller reads failures from `error`.
QCoro::Task<AskZuvoResult> TdsCheckReport::_tdsCheck(AskZuvoDecoded decoded, QString companyGuid,
                                                     QString toYmd, QString fromYmd)
{
    Window w;
    // Each end falls back separately: a question that gives only a valid end date keeps the
    // caller's start date. An invalid date counts as not given.
    w.to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    w.from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
    w.period = QStringLiteral("Period: ") + _prettyDate(w.from) + QStringLiteral(" to ") + _prettyDate(w.to) +
               QLatin1Char('.');
    // No binding means "summary", which has no branch of its own below. It and any unknown name
    // end in the last else, the payable side of ledgerView.
    const QString view = _bindString(decoded, QStringLiteral("_tds_view"), QStringLiteral("summary"));

    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // These names are matched exactly, with case. registerView and stoppedView also receive
        // the name, for the title they show when there are no rows.
        if (view == QLatin1String("party_register"))
            r = co_await partyView(decoded, companyGuid, w);
        else if (view == QLatin1String("challan"))
            r = co_await challanView(decoded, companyGuid, w);
        else if (view == QLatin1String("q194q"))
            r = co_await q194qView(decoded, companyGuid, w);
        else if (view == QLatin1String("register"))
            r = co_await registerView(decoded, companyGuid, w, view);
        else if (view == QLatin1String("stopped"))
            r = co_await stoppedView(decoded, companyGuid, w, view);
        else
            r = co_await ledgerView(decoded, companyGuid, w, view == QLatin1String("on_us"));
    } catch (...) {
        // Held until the handler is left, since the message is worked out from the exception
        // pointer below.
        failure = std::current_exception();
    }
    if (failure) {
        // A fresh result rather than `r`, so the answer carries the error alone.
        AskZuvoResult failed;
        failed.error = QStringLiteral("TDS check failed: ") + errorOf(failure);
        co_return failed;
    }
    co_return r;
}

// One row per TDS ledger with the window's credits and debits and the balance at the window's end.
// The same statement serves both sides of the books; `onUs` selects the group tree, the column
// names and which of credit and debit comes first.
QCoro::Task<AskZuvoResult> TdsCheckReport::ledgerView(AskZuvoDecoded decoded, QString companyGuid, Window w,
                                                      bool onUs)
{
    QString sql;
    Json args = Json::array();
    _writeTdsLedCtes(sql, args, onUs, companyGuid);
    // Dates are compared as yyyymmdd text, where text order is date order. The end date's
    // placeholder serves both the window test and the running balance.
    const QString f = tdsArg(args, w.from), t = tdsArg(args, w.to), c = tdsArg(args, companyGuid);
    // Inserted into the sums rather than the WHERE, because the balance needs movement from before
    // the window too. With an opening of 1,000, earlier credits of 500 and 300 in the window, `cr`
    // is 300 but `allnet` is 800. The voucher conditions sit in the LEFT JOIN for a like reason: a
    // ledger with no counted voucher still gives a row. The opening balance repeats on each joined
    // line, so it is taken by MAX and not summed.
    const QString inWindow =
        QStringLiteral("v.voucher_guid IS NOT NULL AND v.date BETWEEN %1 AND %2").arg(f, t);
    // A ledger with a live balance stays, though nothing moved in the window: TDS deducted
    // earlier and never deposited is still owed.
    sql +=
        QStringLiteral(
            " SELECT name, sec, lg, ob, cr, dr, allnet, n FROM (SELECT t.ln AS name, t.sec AS sec, t.lg AS "
            "lg, COALESCE(MAX(l.opening_balance), 0) AS ob, COALESCE(SUM(CASE WHEN %1 AND e.amount > 0 THEN "
            "e.amount END), 0) AS cr, COALESCE(SUM(CASE WHEN %1 AND e.amount < 0 THEN -e.amount END), 0) AS "
            "dr, COALESCE(SUM(CASE WHEN v.voucher_guid IS NOT NULL AND v.date <= %2 THEN e.amount END), 0) "
            "AS allnet, COUNT(DISTINCT CASE WHEN %1 THEN v.voucher_guid END) AS n FROM tdsLed t JOIN "
            "ledgers l ON l.company_guid = %3 AND l.ledger_guid = t.lg LEFT JOIN voucher_ledger_entries e "
            "ON e.company_guid = l.company_guid AND e.ledger_guid = t.lg LEFT JOIN vouchers v ON "
            "v.company_guid = e.company_guid AND v.voucher_guid = e.voucher_guid AND ")
            .arg(inWindow, t, c) +
        liveVoucherSql() +
        QStringLiteral(" GROUP BY t.lg, t.ln, t.sec) WHERE ABS(ob) + cr + dr > 0.005 OR ABS(ob + allnet) > "
                       "0.005 ORDER BY sec, cr + dr DESC, name");
    auto db = co_await m_context.books().database();
    const Json ledgers = co_await m_context.query(db, sql, args);

    // Reached when there are no such ledgers, and also when those found have neither a balance nor
    // movement.
    if (ledgers.empty()) {
        const QString title =
            onUs ? QStringLiteral("TDS deducted on you") : QStringLiteral("TDS health check");
        const QStringList notes = {
            onUs ? QStringLiteral(
                       "No asset-side ledgers with \"TDS\" in the name have balances or movement here.")
                 : kNoLedgerNote,
            w.period};
        co_return tdsEmpty(decoded, title, notes);
    }

    // Used as row keys, total keys and value columns alike, so the three cannot drift apart. A
    // payable ledger is credited on deduction, a receivable one is debited, hence the swap of `a`
    // and `b` below.
    const char *first = onUs ? "TDS Suffered (Dr)" : "Deducted";
    const char *second = onUs ? "Adjusted (Cr)" : "Deposited";
    AskZuvoResult r;
    double firstSum = 0, secondSum = 0, crBalance = 0, drBalance = 0;
    for (const Json &row : ledgers) {
        const double cr = number(row, "cr"), dr = number(row, "dr");
        // Signed, with credit positive: an opening of 1,000 and a net movement of -1,500 give
        // -500, shown as a balance of 500 on side Dr.
        const double live = number(row, "ob") + number(row, "allnet");
        const double a = _round2(onUs ? dr : cr), b = _round2(onUs ? cr : dr),
                     balance = _round2(std::fabs(live));
        // A balance of exactly zero counts as Cr, so it lands in the total that is always written.
        const bool credit = live >= 0;
        r.rows.push_back(Json{{"Ledger", s(text(row, "name"))},
                              {"TDS Section", s(text(row, "sec"))},
                              {first, a},
                              {second, b},
                              {"Balance Now", balance},
                              {"Side", credit ? "Cr" : "Dr"},
                              {"Vouchers", _toInt(row.value("n", Json()))},
                              {"ledger_guid", s(text(row, "lg"))}});
        // Adds the rounded figures, so the totals match the rows shown.
        firstSum += a;
        secondSum += b;
        (credit ? crBalance : drBalance) += balance;
    }
    // The movement totals here cover every ledger, including those with a debit balance; only
    // "Balance Now" is limited to the Cr side. Debit balances are kept apart below and not netted
    // off.
    r.rows.push_back(Json{{"Ledger", "TOTAL (Cr balances)"},
                          {first, _round2(firstSum)},
                          {second, _round2(secondSum)},
                          {"Balance Now", _round2(crBalance)},
                          {"Side", "Cr"}});
    // Written only when some ledger stands on the debit side, and without movement figures, since
    // the row above already holds them all.
    if (drBalance > 0.005)
        r.rows.push_back(
            Json{{"Ledger", "TOTAL (Dr balances)"}, {"Balance Now", _round2(drBalance)}, {"Side", "Dr"}});
    r.ui = tdsSpec(decoded,
                   onUs ? QStringLiteral("TDS deducted on you \u00B7 receivable side")
                        : QStringLiteral("TDS health check \u00B7 deducted, deposited, payable"),
                   QStringLiteral("ledger"), onUs ? QStringLiteral("income") : QStringLiteral("expense"),
                   onUs ? QStringLiteral("Asset-side TDS ledgers \u00B7 balances to date")
                        : QStringLiteral("TDS payable ledgers \u00B7 liability side only"));
    r.ui.x = QStringLiteral("Ledger");
    // These must equal the row keys letter for letter, which is why the same two variables are
    // used.
    r.ui.valueColumns = {QLatin1String(first), QLatin1String(second), QStringLiteral("Balance Now")};
    r.assumptions = decoded.assumptions;
    r.assumptions
        << (onUs ? QStringLiteral("TDS Suffered = debits to asset-side TDS ledgers in the period (tax "
                                  "others deducted on you); Adjusted = credits. Matching against 26AS "
                                  "stays manual \u00B7 this is the books side.")
                 : QStringLiteral("Deducted = credits in the period; Deposited = debits (challans / "
                                  "adjustments). Balance Now = opening b/f plus ALL movement to the "
                                  "period end \u00B7 so it is the live ledger balance, not just this "
                                  "window."))
        << kLedgerNote << kExclusionNote << w.period;
    co_return r;
}

// Sums the window's credits and debits on payable TDS ledgers by month and carries the difference
// forward. It needs only the ledger set, not the deduction set, because it attributes nothing to a
// party.
QCoro::Task<AskZuvoResult> TdsCheckReport::challanView(AskZuvoDecoded decoded, QString companyGuid, Window w)
{
    QString sql;
    Json args = Json::array();
    _writeTdsLedCtes(sql, args, false, companyGuid);
    // No amount filter follows the window lines here, as deposits are the negative amounts. Months
    // are cut from yyyymmdd text, so 20240415 falls in "2024-04". A month without any line gets no
    // row.
    sql += QStringLiteral(
               " SELECT substr(v.date, 1, 4) || '-' || substr(v.date, 5, 2) AS \"Month\", "
               "ROUND(COALESCE(SUM(CASE WHEN e.amount > 0 THEN e.amount END), 0), 2) AS \"Deducted\", "
               "ROUND(COALESCE(SUM(CASE WHEN e.amount < 0 THEN -e.amount END), 0), 2) AS \"Deposited / "
               "Adjusted\", COUNT(DISTINCT v.voucher_guid) AS \"Vouchers\"") +
           tdsWindowLines(args, companyGuid, w.from, w.to) +
           QStringLiteral(" GROUP BY substr(v.date, 1, 6) ORDER BY substr(v.date, 1, 6)");
    auto db = co_await m_context.books().database();
    const Json months = co_await m_context.query(db, sql, args);
    if (months.empty()) {
        const QString title = QStringLiteral("TDS deducted vs deposited");
        const QStringList notes = {kNoLedgerNote, w.period};
        co_return tdsEmpty(decoded, title, notes);
    }

    AskZuvoResult r;
    // Starts at zero and not at the ledgers' opening balance, so it only tells what built up
    // inside the window.
    double pending = 0, deducted = 0, deposited = 0;
    qint64 vouchers = 0;
    for (const Json &m : months) {
        const double d = number(m, "Deducted"), p = number(m, "Deposited / Adjusted");
        // Runs in month order, which the query's ORDER BY guarantees. With 1,000 deducted in April
        // and 500 deducted against 1,000 deposited in May, the column reads 1,000 and then 500.
        pending += d - p;
        deducted += d;
        deposited += p;
        // The monthly counts may be added because a voucher has one date and so falls in one month
        // only.
        vouchers += _toInt(m.value("Vouchers", Json()));
        Json row = m;
        row["Pending (cum.)"] = _round2(pending);
        r.rows.push_back(row);
    }
    // The pending figure is the last month's running value, which equals deducted less deposited
    // over the window, and not a sum of the column.
    r.rows.push_back(Json{{"Month", "TOTAL"},
                          {"Deducted", _round2(deducted)},
                          {"Deposited / Adjusted", _round2(deposited)},
                          {"Vouchers", vouchers},
                          {"Pending (cum.)", _round2(pending)}});
    r.ui = tdsSpec(decoded, QStringLiteral("TDS deducted vs deposited \u00B7 month by month"),
                   QStringLiteral("month"), QStringLiteral("expense"),
                   QStringLiteral("TDS payable ledgers \u00B7 Cr = deducted, Dr = deposited/adjusted"));
    r.ui.x = QStringLiteral("Month");
    r.ui.y = {QStringLiteral("Deducted"), QStringLiteral("Deposited / Adjusted")};
    // Copied before the cumulative column is added, so that column is listed as a value but is not
    // among the plotted ones in `y`.
    r.ui.valueColumns = r.ui.y;
    r.ui.valueColumns << QStringLiteral("Pending (cum.)");
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral(
                         "Deducted = credits to TDS payable ledgers in the month; Deposited / Adjusted "
                         "= debits (challans, reversals). A month's TDS is due by the 7th of the next "
                         "month (30 April for March).")
                  << quoted(QStringLiteral("Pending (cum.)")) +
                         QStringLiteral(
                             " runs from the window start only \u00B7 opening payable b/f is in the "
                             "health check, not here. A negative pending means deposits also cleared "
                             "opening dues.")
                  << kLedgerNote << kExclusionNote << w.period;
    co_return r;
}

// Sets each supplier's purchases in the window against the 194Q TDS attributed to it, and leaves
// the arithmetic and order to tdsQRows.
QCoro::Task<AskZuvoResult> TdsCheckReport::q194qView(AskZuvoDecoded decoded, QString companyGuid, Window w)
{
    QString sql;
    Json args;
    std::tie(sql, args) = tdsDeductions(companyGuid, w.from, w.to);
    // The tree writer brings no comma of its own, so the CTE chain is joined here.
    sql += QStringLiteral(", ");
    GstBooksReport::_writeGstTreeCte(sql, args, companyGuid, "purchG", "Purchase Accounts");
    // `buys` sums with the sign turned, as purchases are debits, so credits on the same ledgers
    // lower the figure. The limit is strict: exactly 5,000,000 is not listed. `booked` is joined
    // by LEFT JOIN, so a supplier with no 194Q TDS shows 0 booked and its whole expected amount as
    // the gap.
    const QString c = tdsArg(args, companyGuid), f = tdsArg(args, w.from), t = tdsArg(args, w.to);
    sql +=
        QStringLiteral(
            ", buys(pg, pn, amt) AS (SELECT v.party_ledger_guid, v.party_ledger_name, SUM(-e.amount) FROM "
            "voucher_ledger_entries e JOIN ledgers l ON l.company_guid = e.company_guid AND l.ledger_guid = "
            "e.ledger_guid JOIN vouchers v ON v.company_guid = e.company_guid AND v.voucher_guid = "
            "e.voucher_guid WHERE e.company_guid = %1 AND l.parent_guid IN (SELECT gg FROM purchG) AND "
            "COALESCE(v.party_ledger_guid, '') <> '' AND v.date BETWEEN %2 AND %3 AND ")
            .arg(c, f, t) +
        liveVoucherSql() +
        QStringLiteral(
            " GROUP BY v.party_ledger_guid, v.party_ledger_name HAVING SUM(-e.amount) > 5000000), "
            "booked(dg, amt) AS (SELECT dg, SUM(amt) FROM ded WHERE sec LIKE '194Q%' GROUP BY dg) SELECT "
            "b.pn AS party, b.amt AS purchases, COALESCE(k.amt, 0) AS booked, b.pg AS pg FROM buys b LEFT "
            "JOIN booked k ON k.dg = b.pg");
    auto db = co_await m_context.books().database();
    const Json parties = co_await m_context.query(db, sql, args);
    const QString title = QStringLiteral("194Q watch \u00B7 purchases past \u20B950 L");
    if (parties.empty()) {
        const QStringList notes = {
            QStringLiteral("No supplier crossed \u20B950 L of purchases in this window."), w.period};
        co_return tdsEmpty(decoded, title, notes);
    }

    AskZuvoResult r;
    // The rows arrive in no set order; sorting and the TOTAL are both done there.
    r.rows = tdsQRows(parties);
    r.ui = tdsSpec(decoded, title, QStringLiteral("supplier"), QStringLiteral("risk"),
                   QStringLiteral("Taxable purchase value \u00B7 expected @0.1% above \u20B950 L"));
    r.ui.x = QStringLiteral("Party");
    r.ui.valueColumns = {QStringLiteral("Purchases (taxable)"), QStringLiteral("Above 50 L"),
                         QStringLiteral("Expected TDS"), QStringLiteral("TDS 194Q Booked"),
                         QStringLiteral("Gap")};
    r.assumptions = decoded.assumptions;
    r.assumptions
        << QStringLiteral(
               "Leads, not verdicts: 194Q does not apply to imports / non-resident sellers, branch "
               "transfers, or where the seller collects TCS 206C(1H) \u00B7 and it applies only if YOUR "
               "turnover crossed \u20B910 Cr last year. Judge each row.")
        << QStringLiteral("Purchases = Purchase-Accounts-tree lines by header party (taxable, ex-GST). "
                          "Expected TDS = 0.1% of the amount above \u20B950 L. Booked = credits to 194Q "
                          "TDS ledgers attributed to the party.")
        << kLedgerNote << kExclusionNote << w.period;
    co_return r;
}

// Groups the deduction set by party and section, so a party deducted under two sections has two
// rows.
QCoro::Task<AskZuvoResult> TdsCheckReport::registerView(AskZuvoDecoded decoded, QString companyGuid, Window w,
                                                        QString view)
{
    QString sql;
    Json args;
    std::tie(sql, args) = tdsDeductions(companyGuid, w.from, w.to);
    // Largest total first, with name and section breaking ties so that the order is steady between
    // runs. The GUID is part of the grouping, which keeps two ledgers of one name apart.
    sql +=
        QStringLiteral(" SELECT dn AS party, sec, SUM(amt) AS total, COUNT(*) AS n, MAX(dt) AS last, dg FROM "
                       "ded GROUP BY dg, dn, sec ORDER BY total DESC, dn, sec");
    auto db = co_await m_context.books().database();
    const Json groups = co_await m_context.query(db, sql, args);
    if (groups.empty()) {
        const QString title = QStringLiteral("TDS ") + view + QStringLiteral(" \u00B7 no rows");
        const QStringList notes = {kNoLedgerNote, w.period};
        co_return tdsEmpty(decoded, title, notes);
    }

    AskZuvoResult r;
    double total = 0;
    for (const Json &g : groups) {
        // Rounded before it is both shown and added, so the TOTAL agrees with the rows.
        const double amount = _round2(number(g, "total"));
        r.rows.push_back(Json{{"Party", s(text(g, "party"))},
                              {"TDS Section", s(text(g, "sec"))},
                              {"TDS Deducted", amount},
                              {"Vouchers", _toInt(g.value("n", Json()))},
                              {"Last TDS", s(_prettyDate(text(g, "last")))},
                              {"ledger_guid", s(text(g, "dg"))}});
        total += amount;
    }
    r.rows.push_back(Json{{"Party", "TOTAL"}, {"TDS Deducted", _round2(total)}});
    r.ui = tdsSpec(decoded, QStringLiteral("Whom you deducted TDS from"), QStringLiteral("deductee"),
                   QStringLiteral("expense"),
                   QStringLiteral("Your own TDS journals \u00B7 party from counter-ledger"));
    // Overrides the "table" that tdsSpec sets.
    r.ui.format = QStringLiteral("bar");
    r.ui.x = QStringLiteral("Party");
    r.ui.y = {QStringLiteral("TDS Deducted")};
    r.ui.valueColumns = r.ui.y;
    // Names the row key by its text, so renaming the "TDS Deducted" column means changing it here
    // as well.
    r.ui.sort = QStringLiteral("TDS Deducted DESC");
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral(
                         "One row per party \u00D7 section, built from vouchers that credit a TDS "
                         "payable ledger. Sections come from the TDS ledger the entry used, not from "
                         "guesses.")
                  << quoted(QStringLiteral("(multiple counter-ledgers)")) +
                         QStringLiteral(
                             " pools hub JVs that touch several accounts \u00B7 open the vouchers to "
                             "split them.")
                  << kLedgerNote << kExclusionNote << w.period;
    co_return r;
}

// Lists parties whose ledger was credited after their last TDS entry of a section within the
// window. The last entry comes from `ded`, the later credits from the party ledger's own lines.
QCoro::Task<AskZuvoResult> TdsCheckReport::stoppedView(AskZuvoDecoded decoded, QString companyGuid, Window w,
                                                       QString view)
{
    QString sql;
    Json args;
    std::tie(sql, args) = tdsDeductions(companyGuid, w.from, w.to);
    // Groups with an empty GUID, the pooled vouchers, are left out, having no ledger to look up.
    // The date test is strict: after a last deduction on 20240510, a credit of the same day does
    // not count and one on 20240511 does. Deductions before the window are not seen at all.
    const QString c = tdsArg(args, companyGuid), f = tdsArg(args, w.from), t = tdsArg(args, w.to);
    // Each group reads its own party's lines, the ledger's lines leading. Led by the set of
    // deductees instead, SQLite takes that set for a large one and first reads the whole line and
    // voucher tables into Bloom filters. The unary plus keeps the voucher found by its GUID.
    sql +=
        QStringLiteral(", grp(dg, dn, sec, total, last) AS MATERIALIZED (SELECT dg, dn, sec, SUM(amt), "
                       "MAX(dt) FROM ded WHERE dg <> '' GROUP BY dg, dn, sec), "
                       "billed(dg, dn, sec, total, last, after) AS MATERIALIZED (SELECT g.dg, g.dn, g.sec, "
                       "g.total, g.last, COALESCE((SELECT SUM(e.amount) FROM voucher_ledger_entries e "
                       "CROSS JOIN vouchers v ON v.company_guid = e.company_guid AND v.voucher_guid = "
                       "e.voucher_guid WHERE e.company_guid = %1 AND e.ledger_guid = g.dg AND e.amount > "
                       "0.005 AND +v.date BETWEEN %2 AND %3 AND +v.date > g.last AND ")
            .arg(c, f, t) +
        liveVoucherSql() +
        QStringLiteral("), 0) FROM grp g) SELECT dn AS party, sec, total, last, after, dg FROM billed WHERE "
                       "after > 0.005 ORDER BY after DESC, party, sec");
    auto db = co_await m_context.books().database();
    const Json groups = co_await m_context.query(db, sql, args);
    if (groups.empty()) {
        const QString title = QStringLiteral("TDS ") + view + QStringLiteral(" \u00B7 no rows");
        const QStringList notes = {
            QStringLiteral("No party with deduction history was billed after their last "
                           "TDS entry in this window \u00B7 nothing flagged."),
            w.period};
        co_return tdsEmpty(decoded, title, notes);
    }

    AskZuvoResult r;
    double total = 0;
    // A party with two sections has two rows that measure credits to the same ledger, so adding
    // both would count the same bills twice.
    std::set<QString> counted;
    for (const Json &g : groups) {
        const QString section = text(g, "sec"), last = text(g, "last"), guid = text(g, "dg");
        const std::optional<qint64> days = tdsDaysBefore(last, w.to);
        // Salary is tested first, so a recent salary row still gets the salary note. Otherwise the
        // gap to the window's end decides: a last entry on 20240520 with an end of 20240630 is 41
        // days and gets the "recent" note, while 20240501 is 60 days and gets none.
        const QString note =
            section.startsWith(QLatin1String("192")) ? QStringLiteral("salary \u00B7 monthly cycle")
            : days && *days <= 45 ? QStringLiteral("recent \u00B7 may be pending month-end entry")
                                  : QString();
        const double after = _round2(number(g, "after"));
        r.rows.push_back(Json{{"Party", s(text(g, "party"))},
                              {"TDS Section", s(section)},
                              {"TDS Deducted", _round2(number(g, "total"))},
                              {"Last TDS", s(_prettyDate(last))},
                              {"Billed After", after},
                              {"ledger_guid", s(guid)},
                              {"Note", s(note)}});
        // Only a party's first row is added. The query orders by the amount billed after, largest
        // first, so that row holds the party's largest figure.
        if (counted.insert(guid).second)
            total += after;
    }
    // Can be less than the sum of the rows above, as its label tells.
    r.rows.push_back(Json{{"Party", "TOTAL (party-deduped)"}, {"Billed After", _round2(total)}});
    r.ui =
        tdsSpec(decoded, QStringLiteral("Possible TDS misses \u00B7 billed after your last deduction"),
                QStringLiteral("party"), QStringLiteral("risk"),
                QStringLiteral("Leads, not verdicts \u00B7 credits to the party after your last TDS entry"));
    r.ui.x = QStringLiteral("Party");
    r.ui.valueColumns = {QStringLiteral("TDS Deducted"), QStringLiteral("Billed After")};
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral(
                         "Each row is a party you HAVE deducted TDS from this period, whose account was "
                         "credited again AFTER your last TDS entry for them. That is a lead to check, "
                         "not a verdict \u00B7 exempt payments, certificates and month-end batches are "
                         "for you to judge.")
                  << quoted(QStringLiteral("Billed After")) +
                         QStringLiteral(
                             " is every credit to the party's ledger (bills / JVs, incl. GST) after the "
                             "last TDS date \u00B7 not a computed TDS base.")
                  << kLedgerNote << kExclusionNote << w.period;
    co_return r;
}

// Lists one party's deductions entry by entry, out of the same set registerView groups, so the two
// views attribute a voucher alike.
QCoro::Task<AskZuvoResult> TdsCheckReport::partyView(AskZuvoDecoded decoded, QString companyGuid, Window w)
{
    // This is the name as `ded` gives it, not a GUID. The pooled label therefore works as a party
    // too, and two ledgers of the same name are listed together.
    const QString party = cash_flow_cells::bindText(decoded, "party");
    QString sql;
    Json args;
    std::tie(sql, args) = tdsDeductions(companyGuid, w.from, w.to);
    const QString c = tdsArg(args, companyGuid), p = tdsArg(args, party);
    // The match on the name is exact, case included. A blank voucher number shows as "-", and the
    // section goes out under the column "Note". Newest entries come first.
    sql +=
        QStringLiteral(" SELECT d.dt AS \"Date\", COALESCE(NULLIF(TRIM(v.voucher_number), ''), '-') AS "
                       "\"Voucher No\", d.sec AS \"Note\", ROUND(d.amt, 2) AS \"TDS Deducted\", d.vg AS "
                       "voucher_guid FROM ded d JOIN vouchers v ON v.company_guid = %1 AND v.voucher_guid = "
                       "d.vg WHERE d.dn = %2 ORDER BY d.dt DESC, v.voucher_number DESC")
            .arg(c, p);
    auto db = co_await m_context.books().database();
    const Json rows = co_await m_context.query(db, sql, args);

    AskZuvoResult r;
    // Taken as the query returns them, so the SQL aliases are the column names shown. With no rows
    // the spec and notes are still filled in, and tdsEmpty is not used.
    r.rows = rows;
    // Adds the amounts already rounded in SQL. The total goes into the meta data below, as this
    // view has no TOTAL row.
    double total = 0;
    for (const Json &row : rows)
        total += number(row, "TDS Deducted");
    r.ui = tdsSpec(decoded, party + QStringLiteral(" \u00B7 TDS deducted"), QString(), QString(),
                   QStringLiteral("TDS deducted from ") + quoted(party) + QStringLiteral(", entry by entry"));
    r.ui.valueColumns = {QStringLiteral("TDS Deducted")};
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Every TDS deduction booked against ") + quoted(party) +
                         QStringLiteral(". ") + w.period +
                         QStringLiteral(
                             " Each entry opens its voucher; the section is read from the TDS ledger's "
                             "own name.")
                  << kLedgerNote << kExclusionNote;
    // "pr_value_col" has to equal the amount's alias in the statement above.
    r.meta = Json{{"pr_view", "detail"},
                  {"pr_type", "TDS"},
                  {"pr_value_col", "TDS Deducted"},
                  {"pr_noun", "deduction"},
                  {"party_register_total", _round2(total)}};
    co_return r;
}

} // namespace zuvo
