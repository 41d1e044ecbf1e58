// The cash-flow statements that explain the money by the books: the bridge from profit to cash
// (every other class of ledger's movement), and the AS-3 statements by activity, direct and
// indirect. Both foot to the change in money between opening and closing.
#include "reports/cash_flow/cash_flow_statements.h"

#include "reports/cash_flow/cash_flow_cells.h"
#include "reports/cash_flow/cash_flow_core.h"
#include "reports/cash_flow/cash_flow_report.h"
#include "reports/cash_flow/cash_flow_sql.h"
#include "reports/report_helpers.h"

#include <cmath>

namespace zuvo {

using namespace reports;
using namespace cash_flow;
using cash_flow_cells::number;
using cash_flow_cells::s;
using cash_flow_cells::text;

namespace {

// Exact, case-sensitive match. Callers pass the reserved name as it was read, while ledger and
// parent group names arrive upper-cased, so the entries in these lists must keep the reserved
// names' own spelling. An empty reserved name matches none of them.
bool isIn(const QString &reserved, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (reserved == QLatin1String(n))
            return true;
    return false;
}

// Both pairs are subsets of the groups placed in profit. They tell the expense side from the
// income side when depreciation, interest and tax are picked out; sales and purchase ledgers are
// in neither, so they are never picked out.
const std::initializer_list<const char *> kExpenseGroups = {"Direct Expenses", "Indirect Expenses"};
const std::initializer_list<const char *> kIncomeGroups = {"Direct Incomes", "Indirect Incomes"};

// One row of the delta story's placement: the first whose test fits places the delta in `sum`.
struct Placement
{
    // `reserved` comes as stored, the two other names upper-cased. A test that needs no captures
    // converts to this plain function pointer, which keeps the table a constant array.
    bool (*fits)(const QString &reserved, const QString &nameUpper, const QString &grpUpper, bool hasBills);
    // A pointer to member, so that a row can name the sum it feeds and the caller can also ask
    // whether that sum is the profit.
    double _CfDeltaStory::*sum;
};

// Order decides. The tests on the reserved name come first, so a party under Sundry Debtors that
// also has bills lands in debtors and not in customTrade, which takes bill-wise ledgers that no
// earlier row claimed. The last row accepts everything and must stay last: with it, each delta is
// placed exactly once.
const Placement kPlacements[] = {
    {[](const QString &r, const QString &, const QString &, bool) {
         return isIn(r, {"Sales Accounts", "Purchase Accounts", "Direct Incomes", "Indirect Incomes",
                         "Direct Expenses", "Indirect Expenses"});
     },
     &_CfDeltaStory::profit},
    {[](const QString &r, const QString &, const QString &, bool) {
         return r == QLatin1String("Sundry Debtors");
     },
     &_CfDeltaStory::debtors},
    {[](const QString &r, const QString &, const QString &, bool) {
         return r == QLatin1String("Sundry Creditors");
     },
     &_CfDeltaStory::creditors},
    {[](const QString &r, const QString &, const QString &, bool) {
         return r == QLatin1String("Stock-in-Hand");
     },
     &_CfDeltaStory::stock},
    {[](const QString &r, const QString &, const QString &, bool) {
         return isIn(r, {"Duties & Taxes", "Provisions", "Current Liabilities", "Current Assets",
                         "Loans & Advances (Asset)", "Deposits (Asset)"});
     },
     &_CfDeltaStory::otherCurrent},
    {[](const QString &r, const QString &, const QString &, bool) {
         return isIn(r, {"Secured Loans", "Unsecured Loans", "Loans (Liability)"});
     },
     &_CfDeltaStory::loans},
    {[](const QString &r, const QString &, const QString &, bool) {
         return isIn(r, {"Capital Account", "Reserves & Surplus"});
     },
     &_CfDeltaStory::capital},
    {[](const QString &r, const QString &, const QString &, bool) {
         return r == QLatin1String("Fixed Assets");
     },
     &_CfDeltaStory::fixedAssets},
    {[](const QString &r, const QString &, const QString &, bool) {
         return r == QLatin1String("Investments");
     },
     &_CfDeltaStory::investments},
    {[](const QString &, const QString &n, const QString &, bool) {
         // Reached when the reserved name matched no row above. A ledger such as PROFIT & LOSS A/C
         // then counts as capital, which keeps its movement out of the profit built from the
         // income and expense ledgers.
         return cash_flow::_cfHasWord(n, QStringLiteral("PROFIT")) && n.contains(QLatin1String("LOSS"));
     },
     &_CfDeltaStory::capital},
    {[](const QString &, const QString &, const QString &g, bool) { return cash_flow::_cfIsCwipGroup(g); },
     &_CfDeltaStory::cwip},
    {[](const QString &, const QString &, const QString &, bool bills) { return bills; },
     &_CfDeltaStory::customTrade},
    {[](const QString &, const QString &, const QString &, bool) { return true; }, &_CfDeltaStory::other},
};

// The statement particulars of a head; any other head reads as itself.
const std::pair<const char *, const char *> kActivityLabels[] = {
    {"Collections from customers", "Cash received from customers"},
    {"Cash sales", "Cash sales (received directly)"},
    {"Payments to suppliers", "Cash paid to suppliers"},
    {"Salaries & wages paid", "Cash paid to employees"},
    {"Taxes paid \u00B7 GST, TDS, duty", "Taxes paid (GST, TDS, duty)"},
};

// Money held at the start and end of the window and the change, from the balance rows.
struct MoneyMoved
{
    // Positive means money held, negative means overdrawn, which is the reverse of the sign in the
    // balance rows.
    double open = 0, close = 0, net = 0;
};

// Sums the unrounded balances first and rounds once per end, so per-account rounding does not pile
// up. Rows with openings of -1000 and 250 sum to -750 and give an opening of 750: 1000 in hand
// less 250 drawn. No rows give zeros.
MoneyMoved moneyMoved(const Json &balances)
{
    double opening = 0, closing = 0;
    for (const Json &b : balances) {
        opening += number(b, "opening");
        closing += number(b, "closing");
    }
    MoneyMoved m;
    m.open = _round2(-opening);
    m.close = _round2(-closing);
    // Taken from the two rounded ends and not from the raw sums, so that the printed opening plus
    // the printed change equals the printed closing.
    m.net = _round2(m.close - m.open);
    return m;
}

// These keys must match the activity names that the buckets carry and those that the views look up
// in the fold's result.
const char *const kActivities[] = {"operating", "investing", "financing"};

// One row per head of a section. Heads of half a paisa or less get no row, yet they stay in the
// section's net, which is summed from the heads and not from these rows. "Head" keeps the original
// name next to the displayed particulars, because the label may have been reworded.
void addHeadRows(Json &rows, const char *section, const CfSums &heads)
{
    for (const auto &[head, amount] : heads.largestFirst(true)) {
        if (std::fabs(amount) <= 0.005)
            continue;
        rows.push_back(Json{{"Section", section},
                            {"Particulars", s(cash_flow::_cfActivityLabel(head))},
                            {"Amount", _round2(amount)},
                            {"Head", s(head)},
                            {"Dir", amount >= 0 ? "in" : "out"}});
    }
}

// `net` is the caller's figure and is not re-added here; it also chooses between "from" and "used
// in".
void addSectionTotal(Json &rows, const char *section, const char *word, double net)
{
    rows.push_back(Json{{"Section", section},
                        {"Particulars", s(cash_flow::_cfNetWord(QLatin1String(word), net))},
                        {"Amount", net},
                        {"TOTAL", 1}});
}

// The three lines under the sections: change, opening, closing. The limit of -0.005 keeps a
// rounding residue from turning the wording to a decrease or an overdraft. With an opening of
// -5000 and a closing of 200, only the opening line gets the OD/CC note.
void addClosingRows(Json &rows, const MoneyMoved &m)
{
    const QString od = QStringLiteral(" \u00B7 net of OD/CC drawn");
    rows.push_back(
        Json{{"Section", "A + B + C"},
             {"Particulars", s(QStringLiteral("Net ") +
                               (m.net >= -0.005 ? QStringLiteral("Increase") : QStringLiteral("(Decrease)")) +
                               QStringLiteral(" in Cash and Cash Equivalents"))},
             {"Amount", m.net},
             {"TOTAL", 1}});
    rows.push_back(
        Json{{"Section", "A + B + C"},
             {"Particulars", s(QStringLiteral("Cash and Cash Equivalents at the beginning of the period") +
                               (m.open < -0.005 ? od : QString()))},
             {"Amount", m.open}});
    rows.push_back(
        Json{{"Section", "A + B + C"},
             {"Particulars", s(QStringLiteral("Cash and Cash Equivalents at the end of the period") +
                               (m.close < -0.005 ? od : QString()))},
             {"Amount", m.close},
             {"TOTAL", 1}});
}

} // namespace

// Sums the window's live voucher lines per ledger for ledgers outside the scope's money universe.
// A positive delta is a net credit, which in the bridge reads as a source of cash. Because the
// scope defines the universe, a money account outside the scope shows up here as an ordinary
// ledger.
QCoro::Task<Json> CashFlowReport::_cfBookDeltas(QString companyGuid, QString from, QString scope, QString to)
{
    namespace q = cash_flow_sql;
    // The number of roots sets the number of "?" marks in the universe, so the same list must be
    // bound below.
    const QStringList roots = _cfScopeRoots(scope);
    // A line with a GUID is classified by that GUID alone, and the cleaned name serves lines
    // without one. The lookups hold one row per key and the bill names are distinct, so the joins
    // cannot multiply an amount. A ledger that is not among the live ones gets an empty reserved
    // name and group. A GUID used under two names gives two rows, whose deltas still add up.
    const QString sql =
        QStringLiteral("WITH RECURSIVE ") + q::gres() + QStringLiteral(", ") + q::ldim() +
        QStringLiteral(", ") + q::uledg(_cfInPlaceholders(int(roots.size()))) +
        QStringLiteral(", vb AS MATERIALIZED (SELECT DISTINCT %1 AS nm FROM voucher_bill_allocations WHERE "
                       "company_guid = ?), mv AS (SELECT NULLIF(TRIM(e.ledger_guid), '') AS g0, %2 AS nm, "
                       "SUM(e.amount) AS d FROM voucher_ledger_entries e JOIN vouchers v ON v.company_guid = "
                       "e.company_guid AND v.voucher_guid = e.voucher_guid WHERE e.company_guid = ? AND ")
            .arg(q::clean("ledger_name"), q::clean("e.ledger_name")) +
        liveVoucherSql() + QStringLiteral(" AND v.date BETWEEN ? AND ? AND NOT ") + q::inUniverse("e") +
        QStringLiteral(
            " GROUP BY NULLIF(TRIM(e.ledger_guid), ''), %1) SELECT mv.nm AS ledger, COALESCE(mv.g0, '') "
            "AS ledger_guid, COALESCE(CASE WHEN mv.g0 IS NOT NULL THEN dg.reserved ELSE dn.reserved END, "
            "'') AS reserved, COALESCE(CASE WHEN mv.g0 IS NOT NULL THEN dg.grp ELSE dn.grp END, '') AS "
            "grp, CASE WHEN vb.nm IS NULL THEN 0 ELSE 1 END AS has_bills, ROUND(mv.d, 2) AS delta FROM "
            "mv LEFT JOIN ldg dg ON dg.lg = mv.g0 LEFT JOIN ldn dn ON dn.nm = mv.nm LEFT JOIN vb ON "
            "vb.nm = mv.nm")
            .arg(q::clean("e.ledger_name"));
    // Arguments follow the order of the marks in the text: three for the group walk, one for the
    // ledgers, the roots, then the company for the bill names, the company for the entries and the
    // two dates. Two roots make 4 + 2 + 4 = 10. Any new mark needs its value at the same position.
    const std::string c = companyGuid.toStdString();
    Json args = Json::array({c, c, c, c});
    for (const QString &root : roots)
        args.push_back(root.toStdString());
    for (const QString &v : {companyGuid, companyGuid, from, to})
        args.push_back(v.toStdString());
    co_return co_await _cfQuery(sql, args);
}

// Turns the ledger deltas into the named sums that the bridge and the indirect statement read.
// Signs stay as in the books, credit positive: 1000 billed but unpaid gives profit +1000 and
// debtors -1000, which cancel, as no money moved.
_CfDeltaStory cash_flow::_cfDeltaStory(const Json &rows)
{
    _CfDeltaStory st;
    for (const Json &row : rows) {
        const QString reserved = text(row, "reserved");
        const double delta = number(row, "delta");
        if (delta == 0 || std::fabs(delta) < 0.005)
            continue;
        // Upper-cased here once, because the word tests below and in the placement table compare
        // against capitals.
        const QString name = text(row, "ledger").toUpper();
        const QString grp = text(row, "grp").toUpper();
        const bool bills = text(row, "has_bills") == QLatin1String("1");
        for (const Placement &p : kPlacements) {
            if (!p.fits(reserved, name, grp, bills))
                continue;
            st.*p.sum += delta;
            // The amounts picked out here are parts of the profit, not taken out of it. A
            // depreciation ledger with a delta of -500 lowers profit by 500 and sets depreciation
            // to +500, so a view that adds both gets zero. Expenses are negated so that a normal
            // charge is held as a positive figure.
            if (p.sum == &_CfDeltaStory::profit) {
                if (isIn(reserved, kExpenseGroups)) {
                    if (_cfHasWord(name, QStringLiteral("DEPRECIATION")))
                        st.depreciation += -delta;
                    if (_cfHasWord(name, QStringLiteral("INTEREST")))
                        st.interestPaid += -delta;
                    if (name.contains(QLatin1String("INCOME TAX")) ||
                        name.contains(QLatin1String("ADVANCE TAX")))
                        st.incomeTax += -delta;
                } else if (isIn(reserved, kIncomeGroups) && _cfHasWord(name, QStringLiteral("INTEREST"))) {
                    // Income is already a credit, so it is kept without negation; a normal receipt
                    // is positive here, just as a normal charge is above.
                    st.interestReceived += delta;
                }
            }
            break;
        }
    }
    // Removes the binary residue of repeated addition before the views compare and add these
    // figures. A sum newly added to the story has to be listed here to be rounded as well.
    for (double _CfDeltaStory::*f :
         {&_CfDeltaStory::capital, &_CfDeltaStory::cwip, &_CfDeltaStory::fixedAssets,
          &_CfDeltaStory::investments, &_CfDeltaStory::loans, &_CfDeltaStory::otherCurrent,
          &_CfDeltaStory::creditors, &_CfDeltaStory::debtors, &_CfDeltaStory::stock,
          &_CfDeltaStory::customTrade, &_CfDeltaStory::depreciation, &_CfDeltaStory::interestPaid,
          &_CfDeltaStory::interestReceived, &_CfDeltaStory::other, &_CfDeltaStory::profit,
          &_CfDeltaStory::incomeTax})
        st.*f = _round2(st.*f);
    return st;
}

// Walks from booked profit to the change in money, one class of ledger per line, and closes with a
// balancing line. The deltas explain the change, while the balances supply the figure it must
// reach.
QCoro::Task<AskZuvoResult> CashFlowReport::_cfBridge(AskZuvoDecoded decoded, QString companyGuid,
                                                     QString from, QString scope, QString to)
{
    const Json balances = co_await _cfBalances(companyGuid, from, scope, to);
    const Json deltas = co_await _cfBookDeltas(companyGuid, from, scope, to);
    const _CfDeltaStory st = _cfDeltaStory(deltas);
    const MoneyMoved m = moneyMoved(balances);

    AskZuvoResult r;
    double added = 0;
    // Adds the rounded amount as shown, so `added` is the total of the visible rows. A line
    // dropped for being small adds nothing, and its value ends up in the balancing line. `always`
    // keeps the profit line even when the profit is zero.
    const auto line = [&r, &added](double value, const QString &label, const QString &why,
                                   bool always = false) {
        if (!always && std::fabs(value) < 0.005)
            return;
        r.rows.push_back(Json{{"Line", s(label)}, {"Amount", _round2(value)}, {"Why", s(why)}});
        added += number(r.rows.back(), "Amount");
    };
    // The sign of a figure picks its wording; the texts go through UTF-8 because some hold a
    // middle dot.
    const auto pick = [](bool first, const char *a, const char *b) {
        return QString::fromUtf8(first ? a : b);
    };
    line(st.profit, QStringLiteral("Net profit for the period (as per books)"),
         QStringLiteral("your P&L ledgers, as booked"), true);
    // Added back because the profit line above already contains the charge.
    line(st.depreciation, QStringLiteral("Depreciation (booked, not cash)"),
         QStringLiteral("reduces profit, but no money moved"));
    // A positive figure is a net credit on customers, meaning that dues fell and money was freed;
    // a negative one is billing not yet collected.
    line(st.debtors,
         pick(st.debtors >= 0, "Customers paid down old dues", "Customers owe you more (udhaar grew)"),
         pick(st.debtors >= 0, "receivables came down", "billed, not yet collected"));
    line(st.stock, pick(st.stock >= 0, "Stock came down", "Stock grew"),
         QStringLiteral("at ledger book value"));
    line(st.creditors, pick(st.creditors > 0, "You owe suppliers more", "You paid down suppliers"),
         pick(st.creditors > 0, "suppliers financed you", "less supplier credit"));
    line(st.customTrade,
         pick(st.customTrade > 0, "Trade parties under custom groups \u00B7 you owe more (net)",
              "Trade parties under custom groups \u00B7 paid down (net)"),
         QStringLiteral("bill-wise parties kept outside the standard Tally groups"));
    line(st.otherCurrent, QStringLiteral("Advances, deposits & other current items (net)"),
         QStringLiteral("GST/TDS balances, provisions, advances and the like"));
    line(st.loans, pick(st.loans > 0, "Loan taken (net)", "Loan repaid (net)"),
         QStringLiteral("borrowings moved"));
    line(st.capital, pick(st.capital > 0, "Owner put money in", "Owner's drawings"),
         QStringLiteral("capital account moved"));
    // Depreciation credited to the asset ledgers is not a sale, so it is taken out again. Buying
    // for 10000 and depreciating 1500 gives a fixed-asset delta of -8500, and -8500 - 1500 =
    // -10000, the purchase alone. The depreciation line has already added the 1500, so the two
    // lines together still equal the delta.
    const double assets = _round2(st.fixedAssets - st.depreciation);
    line(assets, pick(assets >= 0, "Assets sold (book)", "Assets bought (book)"),
         QStringLiteral("fixed assets at book value"));
    line(st.cwip,
         pick(st.cwip >= 0, "Project work-in-progress capitalised / recovered",
              "Project work-in-progress grew"),
         QStringLiteral("capital WIP & land under custom groups"));
    line(st.investments, pick(st.investments >= 0, "Investments redeemed", "Investments made"),
         QStringLiteral("investment ledgers moved"));
    // Computed as the remainder and not read from the story's own `other` sum, so it also takes in
    // unplaced ledgers, dropped small lines and any gap between entries and balances. With 5000
    // moved and 4988 explained it shows 12. It must come after every other line, since it depends
    // on what they added.
    const double other = _round2(m.net - added);
    line(other, QStringLiteral("Other book movements (net)"),
         QStringLiteral("everything else \u00B7 keeps the tie exact"));
    // Shows the change from the balances, not the running sum, so the total stands on its own
    // source.
    r.rows.push_back(Json{{"Line", "= Cash moved (ties to the statement)"},
                          {"Amount", m.net},
                          {"Why", s(_prettyDate(from) + QStringLiteral(" \u2192 ") + _prettyDate(to) +
                                    QStringLiteral(": opening to closing"))},
                          {"TOTAL", 1}});
    r.ui = cash_flow_cells::spec(
        decoded, QStringLiteral("Profit vs cash"), QStringLiteral("bridge line"),
        QStringLiteral("The indirect method told simply: profit, adjusted for money stuck "
                       "in (or freed from) the books. Stock at ledger book value. Ties to "
                       "the cash-flow statement to the paisa."),
        {QStringLiteral("Amount")});
    r.assumptions = _cfAssumptions(decoded, from, to, scope);
    r.meta = Json{{"cf_view", "bridge"}, {"profit", st.profit},  {"dep", st.depreciation},
                  {"d_sd", st.debtors},  {"d_stock", st.stock},  {"d_sc", st.creditors},
                  {"cash_moved", m.net}, {"open_money", m.open}, {"close_money", m.close},
                  {"other_line", other}, {"from", s(from)},      {"to", s(to)},
                  {"scope", s(scope)}};
    co_return r;
}

// Creates the three activities up front, so the result holds each of them, with no heads, even
// when the window has no legs.
cash_flow::_CfActivityFold::_CfActivityFold()
{
    for (const char *a : kActivities)
        m_groups[QLatin1String(a)];
}

// The side of the counter leg gives the direction, whatever sign the amount was stored with: a
// credit of 1200 counts as +1200 in, a debit as -1200 out. The bucket rules get the ledger and
// group names upper-cased.
void cash_flow::_CfActivityFold::add(const _CfCounterLeg &leg)
{
    const _CfBucket b = _cfBucket(leg.reserved, leg.legName.toUpper(), leg.isCredit, leg.grp.toUpper());
    const double signedAmount = leg.isCredit ? std::fabs(leg.amount) : -std::fabs(leg.amount);
    m_groups[b.activity].add(b.head, signedAmount);
    // Runs across all activities, so that `finish` can compare the legs as a whole with the change
    // in the balances.
    m_running += signedAmount;
}

// Works on a copy, so the fold itself stays unchanged. What the legs do not explain goes to
// operating: a change of 900 against legs of 895.50 adds a head of 4.50. Differences of half a
// paisa or less are left alone.
std::map<QString, CfSums> cash_flow::_CfActivityFold::finish(double netIncrease) const
{
    std::map<QString, CfSums> groups = m_groups;
    const double diff = _round2(netIncrease - m_running);
    if (std::fabs(diff) > 0.005)
        groups[QStringLiteral("operating")].add(QStringLiteral("Other operating movements (net)"), diff);
    return groups;
}

// Adds the unrounded heads and rounds once, so small heads that get no row still count.
double cash_flow::_cfActNet(const CfSums &heads)
{
    double sum = 0;
    for (const auto &entry : heads.entries())
        sum += entry.second;
    return _round2(sum);
}

// A head missing from the table passes through unchanged. The table's left side must equal the
// bucket's head letter for letter, or the head silently keeps its own name.
QString cash_flow::_cfActivityLabel(const QString &head)
{
    for (const auto &[from, to] : kActivityLabels)
        if (head == QString::fromUtf8(from))
            return QString::fromUtf8(to);
    return head;
}

// Zero and residues down to -0.005 read as "from", so an empty section is not called an outflow.
QString cash_flow::_cfNetWord(const QString &word, double net)
{
    return (net >= -0.005 ? QStringLiteral("Net Cash from ") : QStringLiteral("Net Cash used in ")) + word;
}

// The direct method: each counter leg is folded into its activity as it is read, then the result
// is squared with the balances. The fold needs the change in money before it can finish, so both
// reads come first.
QCoro::Task<AskZuvoResult> CashFlowReport::_cfActivity(AskZuvoDecoded decoded, QString companyGuid,
                                                       QString from, QString scope, QString to)
{
    _CfActivityFold fold;
    // Holds the fold by reference, which is sound because the walk is awaited to its end while the
    // fold is still alive in this coroutine. The legs themselves are not kept.
    const _CfLegSink add = [&fold](const _CfCounterLeg &leg) { fold.add(leg); };
    const _CfProcessed processed = co_await _cfWalkLegs(companyGuid, from, scope, to, add);
    const Json balances = co_await _cfBalances(companyGuid, from, scope, to);
    const MoneyMoved m = moneyMoved(balances);
    std::map<QString, CfSums> groups = fold.finish(m.net);

    struct Section
    {
        const char *activity, *title, *word;
    };
    // Each entry ties a fold key to its heading and to the words of its total; the position also
    // fixes which net goes to which `meta` field below.
    const Section sections[] = {
        {"operating", "A \u00B7 CASH FLOWS FROM OPERATING ACTIVITIES", "Operating Activities (A)"},
        {"investing", "B \u00B7 CASH FLOWS FROM INVESTING ACTIVITIES", "Investing Activities (B)"},
        {"financing", "C \u00B7 CASH FLOWS FROM FINANCING ACTIVITIES", "Financing Activities (C)"},
    };
    AskZuvoResult r;
    double nets[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const CfSums &heads = groups[QLatin1String(sections[i].activity)];
        nets[i] = _cfActNet(heads);
        addHeadRows(r.rows, sections[i].title, heads);
        addSectionTotal(r.rows, sections[i].title, sections[i].word, nets[i]);
    }
    addClosingRows(r.rows, m);
    r.ui = cash_flow_cells::spec(
        decoded, QStringLiteral("Cash flow by activity (AS-3, direct method)"), QStringLiteral("activity"),
        QStringLiteral(
            "AS-3 direct method \u00B7 the same money as the statement, re-sectioned Operating / "
            "Investing / Financing. OD/CC is treated as part of cash & cash equivalents (your books run "
            "on it); AS-3 purists show OD movement under financing. Foots to the statement to the paisa."),
        {QStringLiteral("Amount")});
    r.assumptions = _cfAssumptions(decoded, from, to, scope);
    r.meta = Json{{"cf_view", "activity"},  {"op_net", nets[0]},
                  {"inv_net", nets[1]},     {"fin_net", nets[2]},
                  {"net_increase", m.net},  {"open_money", m.open},
                  {"close_money", m.close}, {"transfers_amt", processed.transfersAmount},
                  {"from", s(from)},        {"to", s(to)},
                  {"scope", s(scope)}};
    co_return r;
}

// Investing and financing come from the counter legs, as in the direct method. Operating starts
// instead from booked profit and is led, through a balancing line, to the operating net that the
// other two sections leave.
QCoro::Task<AskZuvoResult> CashFlowReport::_cfIndirect(AskZuvoDecoded decoded, QString companyGuid,
                                                       QString from, QString scope, QString to)
{
    _CfActivityFold fold;
    const _CfLegSink add = [&fold](const _CfCounterLeg &leg) { fold.add(leg); };
    const _CfProcessed processed = co_await _cfWalkLegs(companyGuid, from, scope, to, add);
    const Json balances = co_await _cfBalances(companyGuid, from, scope, to);
    const Json deltas = co_await _cfBookDeltas(companyGuid, from, scope, to);
    const MoneyMoved m = moneyMoved(balances);
    std::map<QString, CfSums> groups = fold.finish(m.net);
    const CfSums investing = groups[QStringLiteral("investing")],
                 financing = groups[QStringLiteral("financing")];
    const double invNet = _cfActNet(investing), finNet = _cfActNet(financing);
    // Taken as the remainder so that A + B + C gives the change in money: a change of 500 with
    // investing at -2000 and financing at 1500 leaves 1000 for operating.
    const double opNet = _round2(m.net - invNet - finNet);

    const _CfDeltaStory st = _cfDeltaStory(deltas);
    // Booked tax is a charge inside the profit, so adding it back gives the figure before tax: 700
    // + 300 = 1000.
    const double plBt = _round2(st.profit + st.incomeTax);
    // Removes what is not cash or is shown as an adjustment. From 1000 before tax, depreciation
    // 100, interest paid 50 and interest received 20 give 1000 + 100 + 50 - 20 = 1130.
    const double opbwc = _round2(st.depreciation + plBt + st.interestPaid - st.interestReceived);
    // The working-capital deltas are added as they stand, since a credit already means money
    // freed. Deltas of -80 in all take 1130 to 1050.
    const double cgo =
        _round2(st.debtors + opbwc + st.stock + st.creditors + st.customTrade + st.otherCurrent);
    // The gap between the derived operating net and what the lines reach. With 1050 generated, tax
    // of 300 and a net of 1000, it is 1000 - 750 = 250.
    const double balancing = _round2(opNet - _round2(cgo - st.incomeTax));

    AskZuvoResult r;
    const char *const a = "A \u00B7 CASH FLOW FROM OPERATING ACTIVITIES";
    enum Mark
    {
        none,
        indent,
        sub,
        total
    };
    // The operating lines, in order: (particulars, amount, shown only when not small, mark).
    struct Line
    {
        QString particulars;
        // Empty for a heading, which then gets a null amount and not a zero.
        std::optional<double> amount;
        bool ifNotSmall;
        Mark mark;
    };
    // True when at least one of the three adjustment rows will be shown; it uses the same limit as
    // the row filter, so the heading never stands above nothing.
    const bool adjustments = std::fabs(st.depreciation) > 0.005 || std::fabs(st.interestPaid) > 0.005 ||
                             std::fabs(st.interestReceived) > 0.005;
    // The order is the arithmetic: each subtotal follows the rows it includes. Interest received
    // and tax are held as positive figures and negated here, so that the column adds downwards.
    const std::vector<Line> lines = {
        {std::fabs(st.incomeTax) > 0.005 ? QStringLiteral("Net Profit before Tax (as per books)")
                                         : QStringLiteral("Net Profit for the period (as per books)"),
         plBt, false, none},
        {QStringLiteral("Adjustments for:"), std::nullopt, false, none},
        {QStringLiteral("Depreciation and Amortisation"), st.depreciation, true, indent},
        {QStringLiteral("Interest Expense (as booked)"), st.interestPaid, true, indent},
        {QStringLiteral("Interest Income (as booked)"), -st.interestReceived, true, indent},
        {QStringLiteral("Operating Profit before Working Capital Changes"), opbwc, false, sub},
        {QStringLiteral("(Increase) / Decrease in Trade Receivables"), st.debtors, true, indent},
        {QStringLiteral("(Increase) / Decrease in Inventories (ledger book value)"), st.stock, true, indent},
        {QStringLiteral("Increase / (Decrease) in Trade Payables"), st.creditors, true, indent},
        {QStringLiteral("Increase / (Decrease) in Trade Parties under Custom Groups (net)"), st.customTrade,
         true, indent},
        {QStringLiteral("Increase / (Decrease) in Other Current Items (net)"), st.otherCurrent, true, indent},
        {QStringLiteral("Cash Generated from Operations"), cgo, false, sub},
        {QStringLiteral("Income Taxes (as booked)"), -st.incomeTax, true, indent},
        {QStringLiteral("Other operating adjustments (net) \u00B7 keeps the tie exact"), balancing, true,
         indent},
        {opNet >= -0.005 ? QStringLiteral("Net Cash from Operating Activities (A)")
                         : QStringLiteral("Net Cash used in Operating Activities (A)"),
         opNet, false, total},
    };
    for (const Line &l : lines) {
        if (!l.amount && !adjustments)
            continue; // the "Adjustments for:" heading
        // Reading the amount relies on the heading being marked as not subject to this test. A new
        // line without an amount must be marked the same way, as dereferencing an empty optional
        // is undefined.
        if (l.ifNotSmall && std::fabs(*l.amount) <= 0.005)
            continue;
        Json row{{"Section", a},
                 {"Particulars", s(l.particulars)},
                 {"Amount", l.amount ? Json(_round2(*l.amount)) : Json(nullptr)}};
        if (l.mark == total)
            row["TOTAL"] = 1;
        else if (l.mark == sub)
            row["SUB"] = 1;
        else if (l.mark == indent)
            row["Indent"] = 1;
        r.rows.push_back(row);
    }
    const char *const b = "B \u00B7 CASH FLOW FROM INVESTING ACTIVITIES";
    const char *const c = "C \u00B7 CASH FLOW FROM FINANCING ACTIVITIES";
    addHeadRows(r.rows, b, investing);
    addSectionTotal(r.rows, b, "Investing Activities (B)", invNet);
    addHeadRows(r.rows, c, financing);
    addSectionTotal(r.rows, c, "Financing Activities (C)", finNet);
    addClosingRows(r.rows, m);
    r.ui = cash_flow_cells::spec(
        decoded, QStringLiteral("Cash flow statement (AS-3, indirect method)"),
        QStringLiteral("statement line"),
        QStringLiteral(
            "AS-3 indirect method \u00B7 profit reconciled to cash. Working-capital changes are "
            "ledger-class book movements; interest and depreciation as booked. OD/CC treated as part of "
            "cash & cash equivalents (your books run on it). Foots to the statement to the paisa."),
        {QStringLiteral("Amount")});
    r.assumptions = _cfAssumptions(decoded, from, to, scope);
    r.meta = Json{{"cf_view", "indirect"},
                  {"pl_bt", plBt},
                  {"dep", st.depreciation},
                  {"int_exp", st.interestPaid},
                  {"int_inc", st.interestReceived},
                  {"tax_booked", st.incomeTax},
                  {"opbwc", opbwc},
                  {"cgo", cgo},
                  {"balancing", balancing},
                  {"op_net", opNet},
                  {"inv_net", invNet},
                  {"fin_net", finNet},
                  {"net_increase", m.net},
                  {"open_money", m.open},
                  {"close_money", m.close},
                  {"from", s(from)},
                  {"to", s(to)},
                  {"scope", s(scope)}};
    co_return r;
}

} // namespace zuvo
