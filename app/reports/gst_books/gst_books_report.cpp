// The GST books: the position, the monthly movement and the entries behind them. Each statement is
// built from fixed fragments; every value is a numbered argument appended as the text grows.
#include "reports/gst_books/gst_books_report.h"

#include "reports/cash_flow/cash_flow_cells.h"
#include "reports/report_helpers.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

namespace zuvo {

using namespace reports;
using cash_flow_cells::number;
using cash_flow_cells::s;
using cash_flow_cells::text;

namespace {

const QString kGstCaveat =
    QStringLiteral("Books-side estimate \u00B7 portal (GSTR-2B) reconciliation not included.");
const QString kGstFamily = QStringLiteral("gst_books");

// Appends `value` to `args` and gives its placeholder.
QString gstArg(Json &args, const QString &value)
{
    // The value is pushed first, so the new size is its 1-based number: the first value in an
    // empty array is ?1. Because numbers are explicit, a fragment may repeat one, and the order in
    // the text need not follow the order of the pushes.
    args.push_back(value.toStdString());
    return QLatin1Char('?') + QString::number(args.size());
}

// Gives an SQL expression and not a name. Carriage returns and line feeds are removed, not
// replaced by a space, then the ends are trimmed, so "CGST" followed by a line break equals
// "CGST". Both sides of the name join in the position view go through it. `column` is spliced into
// the text, so it has to be a fixed identifier.
QString gstCleanName(const char *column)
{
    return QStringLiteral("TRIM(REPLACE(REPLACE(%1, char(13), ''), char(10), ''))")
        .arg(QLatin1String(column));
}

// The head rules, the first that matches the upper-cased name.
struct GstHeadRule
{
    const char *word;
    const char *head;
};
// The order decides when a name holds two words: "IGST Cess" goes to IGST, because CESS is tried
// last. The statements only select ledgers with GST in the name, so a ledger called just "Cess"
// never gets as far as these rules, while "GST Cess" does.
const GstHeadRule kGstHeadRules[] = {
    {"IGST", "IGST"}, {"CGST", "CGST"}, {"SGST", "SGST/UTGST"}, {"UTGST", "SGST/UTGST"}, {"CESS", "Cess"}};

// The window of the monthly and entries views: a six-character month makes it that month.
std::pair<QString, QString> gstMonthWindow(const QString &month, const QString &from, const QString &to)
{
    // A usable month replaces the whole window, even where it lies outside `from` and `to`. An
    // empty bind, or one of another length, leaves the window as it was.
    if (month.size() != 6)
        return {from, to};
    // Text that isn't a number converts to 0, which makes an invalid date, as does month 13; both
    // keep the given window.
    const QDate first(month.left(4).toInt(), month.mid(4, 2).toInt(), 1);
    if (!first.isValid())
        return {from, to};
    // The last day is found by going to the next month and one day back, which handles month
    // lengths and leap years: 202402 gives 20240201 to 20240229.
    return {first.toString(QStringLiteral("yyyyMMdd")),
            first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"))};
}

AskZuvoUiSpec gstSpec(const AskZuvoDecoded &decoded, const QString &title, const QString &rowNoun,
                      const QString &basis)
{
    AskZuvoUiSpec ui;
    ui.format = QStringLiteral("table");
    // A title already in the request wins. This is how the links made by _gstDecode carry their
    // own title through to the answer they open.
    ui.title = decoded.builtin.title.isEmpty() ? title : decoded.builtin.title;
    ui.rowNoun = rowNoun;
    ui.family = kGstFamily;
    ui.basis = basis;
    return ui;
}

// The GST ledgers' test on the ledgers alias `l`, under the tree dtGrp.
const QString kGstLedger =
    QStringLiteral("l.parent_guid IN (SELECT gg FROM dtGrp) AND UPPER(l.name) LIKE '%GST%'");

} // namespace

// The order is the order of the sections in the position view, which uses the index in this list
// as its sort key. Each head that _gstHead can return has to be here with the same spelling;
// otherwise indexOf gives -1 and the lookup by index fails.
const QStringList &GstBooksReport::_gstHeads()
{
    static const QStringList heads = {QStringLiteral("CGST"), QStringLiteral("SGST/UTGST"),
                                      QStringLiteral("IGST"), QStringLiteral("Cess"),
                                      QStringLiteral("Other GST")};
    return heads;
}

// Sorts a ledger by its name alone: "Output SGST 9%" goes to "SGST/UTGST", and "GST Payable",
// which matches no rule, to "Other GST". The position and entries views both use it, so a section
// and the entries behind it agree on the head.
QString GstBooksReport::_gstHead(const QString &ledgerName)
{
    const QString upper = ledgerName.toUpper();
    for (const GstHeadRule &rule : kGstHeadRules)
        if (upper.contains(QLatin1String(rule.word)))
            return QLatin1String(rule.head);
    return QStringLiteral("Other GST");
}

// Writes one CTE that holds the GUIDs of a group and everything below it, found by reserved name
// or by plain name. It writes neither WITH nor a comma, which are the caller's to place. A deleted
// group is left out and the walk does not go on through it. UNION drops GUIDs already seen, so a
// loop in the parent links ends. `name` is spliced in three times and has to be a fixed
// identifier.
void GstBooksReport::_writeGstTreeCte(QString &sql, Json &args, const QString &companyGuid, const char *name,
                                      const char *group)
{
    // Four arguments are added per tree, numbered from the current size of `args`: the first tree
    // in an empty array takes ?1 to ?4, the next ?5 to ?8.
    const QString company = gstArg(args, companyGuid);
    const QString reserved = gstArg(args, QLatin1String(group));
    const QString plain = gstArg(args, QLatin1String(group));
    const QString company2 = gstArg(args, companyGuid);
    sql += QStringLiteral(
               "%1(gg) AS (SELECT group_guid FROM groups WHERE company_guid = %2 AND "
               "COALESCE(is_deleted, 0) = 0 AND (reserved_name = %3 OR name = %4) UNION SELECT "
               "g.group_guid FROM groups g JOIN %1 t ON g.parent_guid = t.gg WHERE g.company_guid = "
               "%5 AND COALESCE(g.is_deleted, 0) = 0 AND g.group_guid <> COALESCE(g.parent_guid, ''))")
               .arg(QLatin1String(name), company, reserved, plain, company2);
}

// Expects the text to end in "WITH RECURSIVE " and leaves three CTEs: dtGrp, mvG and mvN. Movement
// is split by how a line names its ledger: mvG sums lines with a ledger GUID, mvN sums the lines
// without one by cleaned name. The two conditions exclude each other, so no line is counted twice
// when the position adds both.
void GstBooksReport::_writeGstBalanceCtes(QString &sql, Json &args, const QString &asOn,
                                          const QString &companyGuid)
{
    _writeGstTreeCte(sql, args, companyGuid, "dtGrp", "Duties & Taxes");
    const QString c1 = gstArg(args, companyGuid), d1 = gstArg(args, asOn);
    // Both values go into one arg() call, which fills the markers in a single pass, so the percent
    // signs in kGstLedger's LIKE pattern are not taken for markers. liveVoucherSql() is joined on
    // outside arg(), and the date gets its own literal, in which %1 starts afresh. The bound is
    // inclusive, so postings on the day itself count.
    sql += QStringLiteral(
               ", mvG AS (SELECT e.ledger_guid AS lg, SUM(e.amount) AS amt FROM voucher_ledger_entries e "
               "JOIN vouchers v ON v.company_guid = e.company_guid AND v.voucher_guid = e.voucher_guid "
               "WHERE e.company_guid = %1 AND e.ledger_guid IN (SELECT l.ledger_guid FROM ledgers l WHERE "
               "l.company_guid = %1 AND COALESCE(l.is_deleted, 0) = 0 AND %2) AND ")
               .arg(c1, kGstLedger) +
           liveVoucherSql() + QStringLiteral(" AND v.date <= %1 GROUP BY e.ledger_guid)").arg(d1);
    const QString c2 = gstArg(args, companyGuid), d2 = gstArg(args, asOn);
    sql +=
        QStringLiteral(", mvN AS (SELECT %1 AS ln, SUM(e.amount) AS amt FROM voucher_ledger_entries e JOIN "
                       "vouchers v ON v.company_guid = e.company_guid AND v.voucher_guid = e.voucher_guid "
                       "WHERE e.company_guid = %2 AND COALESCE(e.ledger_guid, '') = '' AND ")
            .arg(gstCleanName("e.ledger_name"), c2) +
        liveVoucherSql() + QStringLiteral(" AND v.date <= %1 GROUP BY ln)").arg(d2);
}

namespace {

// The three trees of the monthly and entries views.
void writeGstLineTrees(QString &sql, Json &args, const QString &companyGuid)
{
    // Leaves the WITH clause open: the caller goes on with a comma and another CTE, or with a
    // space and its select. The trees use the first twelve arguments, so with an empty `args` the
    // caller's next value is ?13. dtGrp has to be among them because kGstLedger refers to it by
    // name.
    sql += QStringLiteral("WITH RECURSIVE ");
    GstBooksReport::_writeGstTreeCte(sql, args, companyGuid, "dtGrp", "Duties & Taxes");
    sql += QStringLiteral(", ");
    GstBooksReport::_writeGstTreeCte(sql, args, companyGuid, "salesG", "Sales Accounts");
    sql += QStringLiteral(", ");
    GstBooksReport::_writeGstTreeCte(sql, args, companyGuid, "purchG", "Purchase Accounts");
}

} // namespace

// Makes the follow-up request behind a link: a copy of the current one with the GST binds changed.
// Everything else, such as the requested dates, carries over.
AskZuvoDecoded GstBooksReport::_gstDecode(const AskZuvoDecoded &decoded, const QString &title,
                                          const GstDecodeValues &values)
{
    AskZuvoDecoded d = decoded;
    // The view is the exception among the binds: when not given, the current one stays. That does
    // no harm to links to the entries, since _gstBooks tests the detail bind before the view.
    if (values.view)
        d.binds["_gst_view"] = s(*values.view);
    const std::pair<const char *, const std::optional<QString> *> named[] = {{"_gst_detail", &values.detail},
                                                                             {"_gst_head", &values.head},
                                                                             {"_gst_month", &values.month},
                                                                             {"_gst_side", &values.side}};
    // A value that isn't given is erased and not left alone. Without that, a link from the entries
    // back to the position would still carry _gst_detail and open the entries again, and a link
    // for one head could inherit an earlier month or side.
    for (const auto &[key, value] : named) {
        if (*value)
            d.binds[key] = s(**value);
        else
            d.binds.erase(key);
    }
    d.builtin.title = title;
    return d;
}

QCoro::Task<AskZuvoResult> GstBooksReport::_gstBooks(AskZuvoDecoded decoded, QString companyGuid,
                                                     QString toYmd, QString fromYmd)
{
    const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
    // The order matters: a request for the entries wins over the view. An unknown view falls
    // through to the position, which takes only the end date because a balance has no start.
    if (_bindString(decoded, QStringLiteral("_gst_detail"), QString()) == QLatin1String("vouchers"))
        co_return co_await _gstVouchersDetail(decoded, to, companyGuid, from);
    if (_bindString(decoded, QStringLiteral("_gst_view"), QStringLiteral("position")) ==
        QLatin1String("monthly"))
        co_return co_await _gstMonthly(decoded, to, companyGuid, from);
    co_return co_await _gstPosition(decoded, to, companyGuid);
}

// Computes each GST ledger's balance up to the date, then groups the ledgers by head and by side
// in memory. Positive balances are payable (Cr) and negative ones are credit (Dr); the two are
// totalled apart.
QCoro::Task<AskZuvoResult> GstBooksReport::_gstPosition(AskZuvoDecoded decoded, QString asOn,
                                                        QString companyGuid)
{
    QString sql = QStringLiteral("WITH RECURSIVE ");
    Json args = Json::array();
    _writeGstBalanceCtes(sql, args, asOn, companyGuid);
    const QString company = gstArg(args, companyGuid);
    // The left joins keep a ledger that has only an opening balance. An opening of 1000, 500 from
    // lines with a GUID and -200 from lines matched by name give a balance of 1300.
    sql += QStringLiteral(
               " SELECT ledger_guid, name, ROUND(balance, 2) AS balance FROM (SELECT l.ledger_guid, %1 AS "
               "name, COALESCE(l.opening_balance, 0) + COALESCE(g.amt, 0) + COALESCE(n.amt, 0) AS balance "
               "FROM ledgers l LEFT JOIN mvG g ON g.lg = l.ledger_guid LEFT JOIN mvN n ON n.ln = %1 "
               "WHERE l.company_guid = %2 AND COALESCE(l.is_deleted, 0) = 0 AND %3) ORDER BY "
               "ABS(balance) DESC")
               .arg(gstCleanName("l.name"), company, kGstLedger);
    auto db = co_await m_context.books().database();
    const Json rows = co_await m_context.query(db, sql, args);

    const QString basis =
        QStringLiteral("Book balances as on ") + _prettyDate(asOn) + QStringLiteral(" \u00B7 ") + kGstCaveat;
    const QString title = QStringLiteral("GST payable right now \u00B7 as per books");
    AskZuvoResult r;
    r.ui = gstSpec(decoded, title, QStringLiteral("GST head"), basis);
    r.assumptions = decoded.assumptions;
    r.assumptions
        << kGstCaveat
        << QStringLiteral(
               "GST ledgers are found inside the Duties & Taxes group tree by name \u00B7 any ledger named "
               "for GST (CGST / SGST / IGST / GST / UTGST). VAT, CST, Excise, Education Cess, TDS, TCS and "
               "Professional Tax sit in the same group but are not GST, so they are excluded.")
        << QStringLiteral(
               "Balance = opening + every posting up to the date (cancelled / optional / deleted vouchers "
               "excluded). Cr = GST payable (output tax owed); Dr = input credit / GST in hand. The two "
               "sides are never netted into one figure \u00B7 the net \"if set off today\" is shown below "
               "both.")
        << QStringLiteral("Period: as on ") + _prettyDate(asOn) + QLatin1Char('.');
    // No rows means that no ledger passed the GST test, and the meta says so. Ledgers that exist
    // but stand at zero do not end here; they give an answer with two zero totals.
    if (rows.empty()) {
        r.meta = Json{{"gst_view", "position"},
                      {"gst_no_ledgers", true},
                      {"as_on", s(asOn)},
                      {"caveat", s(kGstCaveat)}};
        co_return r;
    }

    struct Kept
    {
        QString name, guid;
        double balance;
    };
    // The key is the head's index in _gstHeads, and a std::map is walked in key order, so the
    // sections follow that list and not the order of the query.
    std::map<int, std::vector<Kept>> byHead;
    for (const Json &row : rows) {
        const double balance = number(row, "balance");
        // A balance of 0.01 or less either way counts as nil. As nil balances are gone, whatever
        // isn't payable further down really is a credit.
        if (std::fabs(balance) <= 0.01)
            continue;
        const QString name = text(row, "name");
        byHead[int(_gstHeads().indexOf(_gstHead(name)))].push_back({name, text(row, "ledger_guid"), balance});
    }
    double payableTotal = 0, creditTotal = 0;
    QStringList present;
    qint64 unclassified = 0;
    QString topPayableHead, topCreditHead;
    double topPayable = 0, topCredit = 0;
    for (const auto &[index, ledgers] : byHead) {
        const QString head = _gstHeads()[index];
        present << head;
        // Counts the ledgers left under "Other GST" on both sides; it goes into the meta and
        // decides whether the last link is offered.
        if (head == QLatin1String("Other GST"))
            unclassified = qint64(ledgers.size());
        std::vector<Kept> payable, credit;
        for (const Kept &k : ledgers)
            (k.balance > 0.01 ? payable : credit).push_back(k);
        // Both lists put the largest figure first. Credits are negative, so for them that means
        // ascending order: -900 comes before -200.
        std::stable_sort(payable.begin(), payable.end(),
                         [](const Kept &a, const Kept &b) { return a.balance > b.balance; });
        std::stable_sort(credit.begin(), credit.end(),
                         [](const Kept &a, const Kept &b) { return a.balance < b.balance; });
        double payableSum = 0, creditSum = 0;
        for (const Kept &k : payable) {
            r.rows.push_back(Json{{"Section", s(head)},
                                  {"Ledger", s(k.name)},
                                  {"Balance", k.balance},
                                  {"Side", "Cr"},
                                  {"ledger_guid", s(k.guid)}});
            payableSum += k.balance;
        }
        for (const Kept &k : credit) {
            r.rows.push_back(Json{{"Section", s(head)},
                                  {"Ledger", s(k.name)},
                                  {"Balance", std::fabs(k.balance)},
                                  {"Side", "Dr"},
                                  {"ledger_guid", s(k.guid)}});
            creditSum += std::fabs(k.balance);
        }
        // The sums are rounded per head before they go into the totals, so each total agrees with
        // the subtotals shown above it.
        payableSum = _round2(payableSum);
        creditSum = _round2(creditSum);
        if (payableSum > 0.01)
            r.rows.push_back(Json{{"Section", s(head)},
                                  {"Ledger", "Subtotal \u00B7 payable"},
                                  {"Balance", payableSum},
                                  {"Side", "Cr"}});
        if (creditSum > 0.01)
            r.rows.push_back(Json{{"Section", s(head)},
                                  {"Ledger", "Subtotal \u00B7 credit in hand"},
                                  {"Balance", creditSum},
                                  {"Side", "Dr"}});
        payableTotal += payableSum;
        creditTotal += creditSum;
        // The comparison is strict, so when two heads tie, the one earlier in _gstHeads keeps the
        // link.
        if (payableSum > 0.01 && payableSum > topPayable) {
            topPayable = payableSum;
            topPayableHead = head;
        }
        if (creditSum > 0.01 && creditSum > topCredit) {
            topCredit = creditSum;
            topCreditHead = head;
        }
    }
    payableTotal = _round2(payableTotal);
    creditTotal = _round2(creditTotal);
    // Both total rows are added even when they are zero, so an answer that has GST ledgers shows
    // both sides.
    r.rows.push_back(
        Json{{"Section", "TOTAL (payable)"}, {"Ledger", ""}, {"Balance", payableTotal}, {"Side", "Cr"}});
    r.rows.push_back(Json{
        {"Section", "TOTAL (credit in hand)"}, {"Ledger", ""}, {"Balance", creditTotal}, {"Side", "Dr"}});
    r.ui.valueColumns = {QStringLiteral("Balance")};
    Json heads = Json::array();
    for (const QString &h : present)
        heads.push_back(s(h));
    // The net is given without a sign and with its side apart: payable 1200 against credit 1500
    // gives net 300 and Dr, and an exact match gives 0 and Cr. gst_ledger_count counts the rows of
    // the query, nil balances included, whereas heads_present lists only heads that have a
    // balance.
    r.meta = Json{{"gst_view", "position"},
                  {"payable_total", payableTotal},
                  {"itc_total", creditTotal},
                  {"net", _round2(std::fabs(payableTotal - creditTotal))},
                  {"net_side", payableTotal - creditTotal >= 0 ? "Cr" : "Dr"},
                  {"heads_present", heads},
                  {"unclassified", unclassified},
                  {"gst_ledger_count", qint64(rows.size())},
                  {"as_on", s(asOn)},
                  {"caveat", s(kGstCaveat)}};
    // The words "payable" and "credit" are the side values that _gstVouchersDetail filters by
    // sign. The month is cleared, so the entries cover the request's window and not a single
    // month.
    if (!topPayableHead.isEmpty())
        r.related.push_back({topPayableHead + QStringLiteral(" payable \u00B7 the entries behind it"),
                             _gstDecode(decoded, topPayableHead + QStringLiteral(" \u00B7 payable entries"),
                                        {QStringLiteral("vouchers"), topPayableHead, std::nullopt,
                                         QStringLiteral("payable"), std::nullopt})});
    if (!topCreditHead.isEmpty())
        r.related.push_back({topCreditHead + QStringLiteral(" credit \u00B7 the entries behind it"),
                             _gstDecode(decoded, topCreditHead + QStringLiteral(" \u00B7 credit entries"),
                                        {QStringLiteral("vouchers"), topCreditHead, std::nullopt,
                                         QStringLiteral("credit"), std::nullopt})});
    // With no side given, the entries of both signs are listed.
    if (unclassified > 0)
        r.related.push_back({QStringLiteral("Other GST ledgers \u00B7 their entries"),
                             _gstDecode(decoded, QStringLiteral("Other GST \u00B7 entries"),
                                        {QStringLiteral("vouchers"), QStringLiteral("Other GST"),
                                         std::nullopt, std::nullopt, std::nullopt})});
    co_return r;
}

// Takes every GST line in the window, puts it in one of four classes by its voucher, and sums the
// classes per month.
QCoro::Task<AskZuvoResult> GstBooksReport::_gstMonthly(AskZuvoDecoded decoded, QString to,
                                                       QString companyGuid, QString from)
{
    const auto [start, end] =
        gstMonthWindow(_bindString(decoded, QStringLiteral("_gst_month"), QString()), from, to);
    QString sql;
    Json args = Json::array();
    writeGstLineTrees(sql, args, companyGuid);
    // Each value is bound once and its number repeated wherever the text needs it; the company's
    // number also fills all the subqueries of the second fragment.
    const QString c = gstArg(args, companyGuid), f = gstArg(args, start), t = gstArg(args, end);
    // The first match decides a line's class: another line on a sales ledger, then one on a
    // purchase ledger, then the Payment type, and JV for the rest. So a Payment voucher that also
    // touches a purchase ledger is Claimed, not Paid. Claimed and Paid are normally debits, so
    // their sign is turned: -90 of input tax shows as 90. The columns are net, so a return that
    // debits 90 on a sales voucher lowers Charged by 90.
    sql += QStringLiteral(
               ", gstlines AS (SELECT e.voucher_guid AS vg, e.amount AS amt, substr(v.date, 1, 6) AS ym, "
               "v.voucher_type_guid AS vt FROM voucher_ledger_entries e JOIN ledgers l ON l.company_guid = "
               "e.company_guid AND l.ledger_guid = e.ledger_guid JOIN vouchers v ON v.company_guid = "
               "e.company_guid AND v.voucher_guid = e.voucher_guid WHERE e.company_guid = %1 AND "
               "COALESCE(e.ledger_guid, '') <> '' AND %2 AND v.date BETWEEN %3 AND %4 AND ")
               .arg(c, kGstLedger, f, t) +
           liveVoucherSql() +
           QStringLiteral(
               "), cls AS (SELECT ym, amt, CASE WHEN EXISTS (SELECT 1 FROM voucher_ledger_entries x JOIN "
               "ledgers xl ON xl.company_guid = x.company_guid AND xl.ledger_guid = x.ledger_guid WHERE "
               "x.company_guid = %1 AND x.voucher_guid = gstlines.vg AND xl.parent_guid IN (SELECT gg "
               "FROM salesG)) THEN 'S' WHEN EXISTS (SELECT 1 FROM voucher_ledger_entries x JOIN ledgers "
               "xl ON xl.company_guid = x.company_guid AND xl.ledger_guid = x.ledger_guid WHERE "
               "x.company_guid = %1 AND x.voucher_guid = gstlines.vg AND xl.parent_guid IN (SELECT gg "
               "FROM purchG)) THEN 'P' WHEN (SELECT NULLIF(reserved_name, '') FROM voucher_types vt WHERE "
               "vt.company_guid = %1 AND vt.voucher_type_guid = gstlines.vt LIMIT 1) = 'Payment' THEN "
               "'PAY' ELSE 'JV' END AS c FROM gstlines) SELECT ym AS \"Month\", ROUND(COALESCE(SUM(CASE "
               "WHEN c = 'S' THEN amt END), 0), 2) AS \"Charged\", ROUND(COALESCE(SUM(CASE WHEN c = 'P' "
               "THEN -amt END), 0), 2) AS \"Claimed\", ROUND(COALESCE(SUM(CASE WHEN c = 'PAY' THEN -amt "
               "END), 0), 2) AS \"Paid\", ROUND(COALESCE(SUM(CASE WHEN c = 'JV' THEN amt END), 0), 2) AS "
               "\"JV\" FROM cls GROUP BY ym ORDER BY ym")
               .arg(c);
    auto db = co_await m_context.books().database();
    const Json months = co_await m_context.query(db, sql, args);

    AskZuvoResult r;
    r.ui = gstSpec(
        decoded, QStringLiteral("GST month by month \u00B7 charged, claimed, paid"), QStringLiteral("month"),
        QStringLiteral("Books-side \u00B7 charged = GST on sales entries \u00B7 claimed = GST on purchase "
                       "entries \u00B7 paid = challan payments \u00B7 ") +
            kGstCaveat);
    r.assumptions = decoded.assumptions;
    r.assumptions
        << kGstCaveat
        << QStringLiteral("Charged = net output GST on Sales-family vouchers; Claimed = net input GST on "
                          "Purchase-family "
                          "vouchers; Paid = GST paid on Payment vouchers (challans); Adjusted (JV) = net "
                          "effect of set-off / "
                          "reclass journal entries. A voucher is Sales- or Purchase-family by whether its "
                          "other lines touch a "
                          "Sales / Purchase Accounts ledger (custom Tally voucher types carry no reliable "
                          "parent, so the ledger "
                          "group is the anchor).")
        << QStringLiteral(
               "GST ledgers are the Duties & Taxes ledgers whose name mentions GST; VAT / CST / Excise / "
               "TDS / TCS / Professional Tax are excluded.")
        << QStringLiteral("Period: ") + _prettyDate(start) + QStringLiteral(" to ") + _prettyDate(end) +
               QLatin1Char('.');
    // An empty window has two possible causes, and a second query tells them apart by counting the
    // GST ledgers. It starts its own text and arguments, so the numbering begins at ?1 again.
    if (months.empty()) {
        QString count = QStringLiteral("WITH RECURSIVE ");
        Json countArgs = Json::array();
        _writeGstTreeCte(count, countArgs, companyGuid, "dtGrp", "Duties & Taxes");
        count += QStringLiteral(" SELECT COUNT(*) AS n FROM ledgers l WHERE l.company_guid = %1 AND "
                                "COALESCE(l.is_deleted, 0) = 0 AND %2")
                     .arg(gstArg(countArgs, companyGuid), kGstLedger);
        const Json counted = co_await m_context.query(db, count, countArgs);
        const qint64 n = counted.empty() ? 0 : _toInt(counted[0].value("n", Json()));
        r.meta = Json{{"gst_view", "monthly"},
                      {"gst_ledger_count", n},
                      {"window_from", s(_prettyDate(start))},
                      {"window_to", s(_prettyDate(end))},
                      {"caveat", s(kGstCaveat)}};
        // One of the two flags is set, never both: no ledgers at all, or ledgers without movement
        // in the window.
        r.meta[n == 0 ? "gst_no_ledgers" : "gst_no_movement"] = true;
        co_return r;
    }

    // This needs a pass of its own, because the column has to be in every row or in none. It
    // appears once a single month's journals net to more than 1.00 either way; smaller amounts
    // stay out of the table but still count in total_jv.
    bool hasJv = false;
    for (const Json &m : months)
        hasJv = hasJv || std::fabs(number(m, "JV")) > 1.0;
    double charged = 0, claimed = 0, paid = 0, jv = 0;
    Json noChallan = Json::array();
    for (const Json &m : months) {
        const double c1 = number(m, "Charged"), c2 = number(m, "Claimed"), c3 = number(m, "Paid"),
                     c4 = number(m, "JV");
        Json row = Json{{"Month", s(text(m, "Month"))}, {"Charged", c1}, {"Claimed", c2}, {"Paid", c3}};
        if (hasJv)
            row["Adjusted (JV)"] = c4;
        r.rows.push_back(row);
        // Lists months with tax charged and nothing to settle it. A journal counts as settlement
        // too: Charged 900 with Paid 0 and JV 0 is listed, but with JV -900 it is not.
        if (c1 > 0.01 && std::fabs(c3) <= 0.01 && std::fabs(c4) <= 0.01)
            noChallan.push_back(s(_prettyMonth(text(m, "Month"))));
        charged += c1;
        claimed += c2;
        paid += c3;
        jv += c4;
    }
    charged = _round2(charged);
    claimed = _round2(claimed);
    paid = _round2(paid);
    jv = _round2(jv);
    Json total = Json{{"Month", "TOTAL"}, {"Charged", charged}, {"Claimed", claimed}, {"Paid", paid}};
    if (hasJv)
        total["Adjusted (JV)"] = jv;
    r.rows.push_back(total);
    r.ui.x = QStringLiteral("Month");
    // The chart series leave out the journal column; only the value columns get it, and only when
    // the table has it.
    r.ui.y = {QStringLiteral("Charged"), QStringLiteral("Claimed"), QStringLiteral("Paid")};
    r.ui.valueColumns = r.ui.y;
    if (hasJv)
        r.ui.valueColumns << QStringLiteral("Adjusted (JV)");
    // The query orders by month and the empty case has already returned, so the last row exists
    // and is the latest month that has GST lines, which may be earlier than the end of the window.
    const Json &latest = months.back();
    const QString ym = text(latest, "Month"), mon = _prettyMonth(ym);
    const double lc = number(latest, "Charged"), lcl = number(latest, "Claimed"), lp = number(latest, "Paid");
    // refund_position compares the totals of the whole window, not the latest month: it is true
    // when claimed exceeds charged by more than 0.01.
    r.meta = Json{{"gst_view", "monthly"},
                  {"has_jv", hasJv},
                  {"months_count", qint64(months.size())},
                  {"latest_month", s(mon)},
                  {"latest_ym", s(ym)},
                  {"latest_charged", lc},
                  {"latest_claimed", lcl},
                  {"latest_paid", lp},
                  {"total_charged", charged},
                  {"total_claimed", claimed},
                  {"total_paid", paid},
                  {"total_jv", jv},
                  {"refund_position", claimed - charged > 0.01},
                  {"months_no_challan", noChallan},
                  {"caveat", s(kGstCaveat)}};
    // The links below need the month in two forms: the readable one for label and title, and the
    // raw six characters in the bind, because gstMonthWindow accepts only those.
    const struct
    {
        double value;
        const char *label, *title, *side;
    } sides[] = {{lc, " \u00B7 the GST-on-sales entries", " \u00B7 GST charged on sales", "charged"},
                 {lcl, " \u00B7 the GST-on-purchase entries", " \u00B7 GST claimed on purchases", "claimed"},
                 {lp, " \u00B7 the challan payments", " \u00B7 GST challans", "paid"}};
    for (const auto &side : sides)
        if (std::fabs(side.value) > 0.01)
            r.related.push_back({mon + QString::fromUtf8(side.label),
                                 _gstDecode(decoded, mon + QString::fromUtf8(side.title),
                                            {QStringLiteral("vouchers"), std::nullopt, ym,
                                             QLatin1String(side.side), std::nullopt})});
    co_return r;
}

// Lists the GST lines one by one. The month, the words "charged", "claimed" and "paid" and the GST
// test narrow the statement itself; the head and the sign are filtered afterwards in memory.
QCoro::Task<AskZuvoResult> GstBooksReport::_gstVouchersDetail(AskZuvoDecoded decoded, QString to,
                                                              QString companyGuid, QString from)
{
    const QString monthBind = _bindString(decoded, QStringLiteral("_gst_month"), QString());
    const auto [start, end] = gstMonthWindow(monthBind, from, to);
    const QString side = _bindString(decoded, QStringLiteral("_gst_side"), QString());
    const QString headBind = _bindString(decoded, QStringLiteral("_gst_head"), QString());
    // The bind is compared with the lower-cased head, so it has to arrive in lower case, as
    // "sgst/utgst". An unknown head leaves `head` empty, which means no filter and not an empty
    // list.
    QString head;
    for (const QString &h : _gstHeads())
        if (!headBind.isEmpty() && h.toLower() == headBind)
            head = h;

    QString sql;
    Json args = Json::array();
    writeGstLineTrees(sql, args, companyGuid);
    const QString c = gstArg(args, companyGuid), f = gstArg(args, start), t = gstArg(args, end);
    // A template for "some line of this voucher lies on a ledger in the tree %2". It tests the
    // voucher's other lines, because the GST line itself doesn't tell a sale from a purchase.
    const QString touches = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM voucher_ledger_entries x JOIN ledgers xl ON xl.company_guid = "
        "x.company_guid AND "
        "xl.ledger_guid = x.ledger_guid WHERE x.company_guid = %1 AND x.voucher_guid = v.voucher_guid AND "
        "xl.parent_guid IN (SELECT gg FROM %2))");
    // Stays empty for the sign-based sides and for an unknown word, so the statement then takes
    // every GST line in the window.
    QString family;
    if (side == QLatin1String("charged"))
        family = touches.arg(c, QStringLiteral("salesG"));
    else if (side == QLatin1String("claimed"))
        family = touches.arg(c, QStringLiteral("purchG"));
    else if (side == QLatin1String("paid"))
        family =
            QStringLiteral(" AND EXISTS (SELECT 1 FROM voucher_types vt WHERE vt.company_guid = %1 AND "
                           "vt.voucher_type_guid = v.voucher_type_guid AND vt.reserved_name = 'Payment')")
                .arg(c);
    // Lines of half a paisa or less are left out, since they would show as 0.00. `family` already
    // has its values filled in and is joined on after arg() has run.
    sql += QStringLiteral(
               " SELECT v.date, COALESCE(NULLIF(v.voucher_number, ''), '\u2014') AS number, v.voucher_type, "
               "COALESCE(v.party_ledger_name, '') AS party, l.name AS ledger, e.amount, v.voucher_guid "
               "FROM voucher_ledger_entries e JOIN ledgers l ON l.company_guid = e.company_guid AND "
               "l.ledger_guid = e.ledger_guid JOIN vouchers v ON v.company_guid = e.company_guid AND "
               "v.voucher_guid = e.voucher_guid WHERE e.company_guid = %1 AND COALESCE(e.ledger_guid, '') "
               "<> '' AND %2 AND ABS(e.amount) > 0.005 AND v.date BETWEEN %3 AND %4 AND ")
               .arg(c, kGstLedger, f, t) +
           liveVoucherSql() + family + QStringLiteral(" ORDER BY v.date, v.voucher_number");
    auto db = co_await m_context.books().database();
    const Json lines = co_await m_context.query(db, sql, args);

    // Each sign goes by two words: "payable" and "output" keep the credit lines, "credit" and
    // "input" the debit lines. For other sides both flags are false and both signs stay.
    const bool creditOnly = side == QLatin1String("payable") || side == QLatin1String("output");
    const bool debitOnly = side == QLatin1String("credit") || side == QLatin1String("input");
    AskZuvoResult r;
    double cr = 0, dr = 0;
    for (const Json &line : lines) {
        // The head can't be tested in the statement, because it comes from the ordered name rules
        // in _gstHead.
        if (!head.isEmpty() && _gstHead(text(line, "ledger")) != head)
            continue;
        const double amount = number(line, "amount");
        if ((creditOnly && amount <= 0) || (debitOnly && amount >= 0))
            continue;
        const QString party = text(line, "party").trimmed();
        // Amount is shown without its sign, and Side carries the direction: -90 becomes 90 with
        // Dr. The totals in `cr` and `dr` therefore cover exactly the rows that passed the
        // filters.
        r.rows.push_back(Json{{"Date", s(_prettyDate(text(line, "date")))},
                              {"Vch No", s(text(line, "number"))},
                              {"Voucher Type", s(text(line, "voucher_type"))},
                              {"Counter-party", party.isEmpty() ? "(no party on entry)" : s(party)},
                              {"Amount", std::fabs(amount)},
                              {"Side", amount > 0 ? "Cr" : "Dr"},
                              {"voucher_guid", s(text(line, "voucher_guid"))}});
        (amount > 0 ? cr : dr) += std::fabs(amount);
    }
    const QHash<QString, QString> sideWords = {
        {QStringLiteral("charged"), QStringLiteral("charged on sales")},
        {QStringLiteral("claimed"), QStringLiteral("claimed on purchases")},
        {QStringLiteral("paid"), QStringLiteral("paid by challan")},
        {QStringLiteral("payable"), QStringLiteral("payable side")},
        {QStringLiteral("output"), QStringLiteral("payable side")},
        {QStringLiteral("credit"), QStringLiteral("credit side")},
        {QStringLiteral("input"), QStringLiteral("credit side")}};
    // The scope names just the filters that are in force, in the order head, month, side; a side
    // without an entry in sideWords adds nothing. With no filter the scope falls back to "GST
    // entries".
    QStringList scopeParts;
    if (!head.isEmpty())
        scopeParts << head;
    if (monthBind.size() == 6)
        scopeParts << _prettyMonth(monthBind);
    if (sideWords.contains(side))
        scopeParts << sideWords.value(side);
    const QString scope =
        scopeParts.isEmpty() ? QStringLiteral("GST entries") : scopeParts.join(QStringLiteral(" \u00B7 "));
    r.ui = gstSpec(decoded, QStringLiteral("GST entries \u00B7 ") + scope, QStringLiteral("entry"),
                   scope + QStringLiteral(" \u00B7 ") + _prettyDate(start) + QStringLiteral(" to ") +
                       _prettyDate(end) + QStringLiteral(" \u00B7 ") + kGstCaveat);
    r.assumptions = decoded.assumptions;
    r.assumptions << kGstCaveat;
    // Returns before the totals and links are made, so an empty list has no TOTAL rows.
    if (r.rows.empty()) {
        r.meta = Json{{"gst_view", "detail"},
                      {"gst_detail_empty", true},
                      {"scope", s(scope)},
                      {"caveat", s(kGstCaveat)}};
        co_return r;
    }
    // The count is taken before the total rows are pushed; taken later, it would include them.
    const qint64 entries = qint64(r.rows.size());
    cr = _round2(cr);
    dr = _round2(dr);
    // Each side gets its own total, and only when it has one, so a list filtered to one sign ends
    // in a single total row.
    if (cr > 0.01)
        r.rows.push_back(Json{{"Date", "TOTAL (Cr)"}, {"Amount", cr}, {"Side", "Cr"}});
    if (dr > 0.01)
        r.rows.push_back(Json{{"Date", "TOTAL (Dr)"}, {"Amount", dr}, {"Side", "Dr"}});
    r.ui.valueColumns = {QStringLiteral("Amount")};
    r.assumptions << QStringLiteral(
                         "Every row is one voucher line hitting a GST ledger; Cr = added to what you owe, Dr "
                         "= added to your credit. Cancelled / optional / deleted vouchers excluded.")
                  << QStringLiteral("Period: ") + _prettyDate(start) + QStringLiteral(" to ") +
                         _prettyDate(end) + QLatin1Char('.');
    r.meta = Json{{"gst_view", "detail"},
                  {"entry_count", entries},
                  {"cr_total", cr},
                  {"dr_total", dr},
                  {"net", _round2(std::fabs(cr - dr))},
                  {"scope", s(scope)},
                  {"caveat", s(kGstCaveat)}};
    // An empty set of values makes _gstDecode erase detail, head, month and side, which leads
    // these two links out of the entries view. The requested dates are kept, so both views open on
    // the same period.
    const GstDecodeValues cleared;
    GstDecodeValues position = cleared, monthly = cleared;
    position.view = QStringLiteral("position");
    monthly.view = QStringLiteral("monthly");
    r.related.push_back(
        {QStringLiteral("GST payable right now \u00B7 as per books"),
         _gstDecode(decoded, QStringLiteral("GST payable right now \u00B7 as per books"), position)});
    r.related.push_back(
        {QStringLiteral("GST month-by-month \u00B7 charged, claimed, paid"),
         _gstDecode(decoded, QStringLiteral("GST month by month \u00B7 charged, claimed, paid"), monthly)});
    co_return r;
}

} // namespace zuvo
