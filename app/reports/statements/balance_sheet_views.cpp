// The balance sheet's two dates side by side (as a statement or by primary group) and its bank
// position, which keeps money in the bank and overdrafts apart and never nets them.
#include "reports/statements/balance_sheet_views.h"

#include "reports/report_helpers.h"
#include "reports/statements/balance_sheet_report.h"
#include "utils/date_utils.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace zuvo {

using namespace reports;
using namespace statements;

namespace statements {

// The hash keeps each root's index in the result, not its sum, so the vector alone decides the
// order and the hash's own order never shows. Rows A -500, B 300, A -200 give A -700 and B 300. No
// rows give an empty vector.
std::vector<std::pair<QString, double>> sumsByRoot(const std::vector<_BsRow> &rows)
{
    std::vector<std::pair<QString, double>> out;
    QHash<QString, size_t> at;
    for (const _BsRow &r : rows) {
        const auto it = at.constFind(r.rootName);
        if (it == at.constEnd()) {
            // The index is taken before the pair is appended, so it is the very place the pair
            // gets; swapping the two steps would point one past it.
            at.insert(r.rootName, out.size());
            out.emplace_back(r.rootName, r.balance);
        } else {
            out[*it].second += r.balance;
        }
    }
    return out;
}

// The plural depends on the count being exactly 1. The comparison and the bank view ask for this
// note only when the count is above zero; the suffix goes in before the full stop, as in " (P1)".
QString nameMatchedNote(const _BsFetchResult &f, const QString &suffix)
{
    return QString::number(f.nameMatchedLines) + QStringLiteral(" voucher line") +
           (f.nameMatchedLines == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" (") +
           _inrDrCr(f.nameMatchedSum) +
           QStringLiteral(") carry no ledger_guid \u00B7 matched by ledger name") + suffix +
           QStringLiteral(".");
}

QString placementNote()
{
    return QStringLiteral("Current Assets / Current Liabilities are placement-aware \u00B7 every ledger is "
                          "counted under exactly one (its nearest) primary group.");
}

QStringList filterNotes(const QString &groupFilter, const QString &ledgerSearch)
{
    QStringList out;
    if (!groupFilter.isEmpty())
        out << QStringLiteral("Group filter: \"") + groupFilter + QStringLiteral("\".");
    if (!ledgerSearch.isEmpty())
        out << QStringLiteral("Ledger search: \"") + ledgerSearch + QStringLiteral("\".");
    return out;
}

// An empty place drops the " in ..." part altogether: the bank view passes none for its one date,
// while the comparison names P1 or P2.
QString duplicatesNote(int count, const QString &where)
{
    return QString::number(count) + QStringLiteral(" duplicate ledger name(s) found") +
           (where.isEmpty() ? QString() : QStringLiteral(" in ") + where) +
           QStringLiteral(" (likely repeated imports) \u00B7 deduplicated, larger balance kept.");
}

// This and the next four functions return string literals, which live as long as the program, so
// the pointers may be kept and are never freed.
const char *bsClosingStockLine()
{
    return "Current Assets \u00B7 Closing Stock";
}

const char *bsPlOpeningLine()
{
    return "Profit & Loss A/c \u00B7 Opening Balance";
}

const char *bsPlCurrentLine()
{
    return "Profit & Loss A/c \u00B7 Current Period";
}

const char *bsPlTransferredLine()
{
    return "Profit & Loss A/c \u00B7 Transferred";
}

const char *bsOpeningDifferenceLine()
{
    return "Difference in opening balances";
}

// Signed balances count credit as positive, but the closing stock is held as a positive asset, so
// it is negated here to read as a debit. The Profit & Loss parts are already credit-positive and
// go in as they are.
QStringList figuresNotes(const _BsStatementFigures &f, const QString &periodStart, const QString &asOn)
{
    return {QStringLiteral("Closing stock ") + _inrDrCr(-f.closingStock) + QStringLiteral(" as valued on ") +
                _prettyDate(asOn) +
                QStringLiteral(", each item by its own costing method; it stands for the Stock-in-Hand "
                               "ledgers under Current Assets."),
            QStringLiteral("Profit & Loss A/c = its opening balance with the profit of every earlier period "
                           "(") +
                _inrDrCr(f.profitAndLoss.openingBalance) + QStringLiteral(" as on ") +
                _prettyDate(periodStart) + QStringLiteral(") + the profit from ") + _prettyDate(periodStart) +
                QStringLiteral(" to ") + _prettyDate(asOn) + QStringLiteral(" (") +
                _inrDrCr(f.profitAndLoss.currentPeriod) +
                QStringLiteral("); income and expense ledgers open each financial year at zero.")};
}

} // namespace statements

namespace {

const char *const kDash = "\u2014";

// Changes of up to 0.01 either way read as flat, so rounding left over from summing doubles does
// not show as movement: 0.004 is flat, 0.02 is up, -0.02 is down.
const char *dirOf(double change)
{
    return change > 0.01 ? "up" : change < -0.01 ? "down" : "flat";
}

// Both balances come in as sizes without a sign, with their sides given apart. The change is also
// a size and its direction is a separate column: 800 against 1000 gives 200 and "down", because P1
// is measured from P2.
Json compareLine(const char *line, const char *p1Side, double p1, const char *p2Side, double p2,
                 const char *section = nullptr)
{
    Json row = Json::object();
    // The rows by primary group pass no section, and then the key is absent rather than null.
    if (section)
        row["Section"] = section;
    row["Line"] = line;
    row["P1 Balance"] = p1;
    row["P1 Side"] = p1Side;
    row["P2 Balance"] = p2;
    row["P2 Side"] = p2Side;
    row["Change"] = std::fabs(p1 - p2);
    row["Change Dir"] = dirOf(p1 - p2);
    return row;
}

// The sort key for the rows by primary group: the sizes at both dates added up. A dash cell is
// text and counts as zero, so a root with 300 and 500 ranks at 800 and one with a dash and 700
// ranks at 700.
double mag(const Json &row)
{
    const auto part = [&row](const char *key) {
        // The lookup with a default returns a temporary; binding it to a const reference keeps it
        // alive to the end of the lambda.
        const Json &v = row.value(key, Json());
        return v.is_number() ? std::fabs(v.get<double>()) : 0.0;
    };
    return part("P1 Balance") + part("P2 Balance");
}

// The sign is taken off the balance and told by the side instead, with a dash where the balance is
// neither debit nor credit, as for the accounts not in use.
Json bankRow(const _BsRow &r, const char *section)
{
    return Json{{"Section", section},
                {"Ledger", s(r.ledgerName)},
                {"Group", s(r.directGroupName)},
                {"Balance", std::fabs(r.balance)},
                {"Side", isDebit(r.balance)    ? "Dr"
                         : isCredit(r.balance) ? "Cr"
                                               : kDash},
                {"Root", s(r.rootReservedName)},
                {"ledger_guid", s(r.ledgerGuid)}};
}

// Zero would read as Cr here; compareRoot passes sums that have already been tested as not zero,
// so that case does not arise.
const char *sumSide(double sum)
{
    return sum >= 0 ? "Cr" : "Dr";
}

// One root at one date only, or at both.
Json compareRoot(const QString &root, std::optional<double> e, std::optional<double> d)
{
    // The converted name is a temporary that lives until this whole expression ends, by which time
    // compareLine has copied it into the row.
    if (e && d)
        return compareLine(s(root).c_str(), sumSide(*e), std::fabs(*e), sumSide(*d), std::fabs(*d));
    // From here exactly one of the two sums is set. The caller must have skipped roots with
    // neither, since the other branch dereferences the P2 sum without a test.
    const bool atP1 = bool(e);
    const double sum = atP1 ? *e : *d;
    Json row{{"Line", s(root)}};
    row["P1 Balance"] = atP1 ? Json(std::fabs(sum)) : Json(kDash);
    row["P1 Side"] = atP1 ? sumSide(sum) : kDash;
    row["P2 Balance"] = atP1 ? Json(kDash) : Json(std::fabs(sum));
    row["P2 Side"] = atP1 ? kDash : sumSide(sum);
    // With one side missing there is no change to work out, so dashes stand in place of numbers. A
    // root with 400 at P1 and nothing at P2 is noted as "new"; the reverse is "no balance now".
    row["Change"] = kDash;
    row["Change Dir"] = kDash;
    row["Note"] = atP1 ? "new" : "no balance now";
    return row;
}

// Joins the two dates by root name, drops roots without a balance at either, ranks the rest by
// combined size and cuts to the top count. The two total rows come from the aggregates, not from
// the listed rows, so the cut does not alter them.
Json compareGroups(const _BsFetchResult &p1, const _BsFetchResult &p2, const _BsAggregates &a1,
                   const _BsAggregates &a2, qint64 topN)
{
    const auto sums1 = sumsByRoot(p1.rows), sums2 = sumsByRoot(p2.rows);
    QHash<QString, double> at1, at2;
    QStringList order;
    for (const auto &[root, sum] : sums1) {
        at1.insert(root, sum);
        order << root;
    }
    for (const auto &[root, sum] : sums2) {
        at2.insert(root, sum);
        // Roots found at P2 alone go after those of P1, so each root enters the order once.
        if (!at1.contains(root))
            order << root;
    }
    std::vector<Json> rows;
    for (const QString &root : order) {
        // Every ledger is fetched at both dates, so a root counts as present where its sum is not zero.
        const double e1 = at1.value(root, 0), d2 = at2.value(root, 0);
        // The test is on the root's sum, so a root whose ledgers cancel out, such as 200 and -200,
        // counts as absent at that date.
        const std::optional<double> e = isZero(e1) ? std::nullopt : std::optional(e1);
        const std::optional<double> d = isZero(d2) ? std::nullopt : std::optional(d2);
        if (!e && !d)
            continue;
        rows.push_back(compareRoot(root, e, d));
    }
    // Sorting comes before the cut, so that the largest rows are the ones kept, and before the
    // totals are added, which would otherwise be ranked among the roots. Equal sizes keep the
    // order in which the roots were met.
    std::stable_sort(rows.begin(), rows.end(), [](const Json &x, const Json &y) { return mag(x) > mag(y); });
    // A top count of zero or less means no cut; it is tested before the cast because a negative
    // number would turn into a huge unsigned one.
    if (topN > 0 && size_t(topN) < rows.size())
        rows.resize(size_t(topN));
    // Parentheses make the vector itself the JSON array; with braces it could end up nested as the
    // single element of another array.
    Json out(rows);
    // A total appears when either date has more than 0.01, so both dates' figures stay side by
    // side even if one of them is zero.
    if (a1.totalDebitBalances > 0.01 || a2.totalDebitBalances > 0.01)
        out.push_back(
            compareLine("TOTAL (Dr balances)", "Dr", a1.totalDebitBalances, "Dr", a2.totalDebitBalances));
    if (a1.totalCreditBalances > 0.01 || a2.totalCreditBalances > 0.01)
        out.push_back(
            compareLine("TOTAL (Cr balances)", "Cr", a1.totalCreditBalances, "Cr", a2.totalCreditBalances));
    return out;
}

// Unlike a head, the difference has no natural side, so its sign decides and zero gets a dash.
const char *diffSide(double difference)
{
    return isDebit(difference) ? "Dr" : isCredit(difference) ? "Cr" : kDash;
}

// A head's signed size at both dates, each with its side's mark.
Json compareHead(const char *line, double p1, double p2, bool assetSide, const char *section)
{
    // A head stands on its natural side until its value is clearly negative, then it flips. An
    // asset of -50 shows as 50 Cr, a liability of -50 as 50 Dr; -0.004 is taken as rounding and
    // stays where it was.
    const auto sideOf = [assetSide](double v) { return assetSide != (v < -0.005) ? "Dr" : "Cr"; };
    return compareLine(line, sideOf(p1), std::fabs(p1), sideOf(p2), std::fabs(p2), section);
}

// Rows run from the heads to their total. The values are positive when they stand on the debit
// side, which is what the flag given to compareHead says.
void compareAssets(Json &out, const _BsAggregates &a, const _BsAggregates &b, bool withFigures)
{
    const char *A = "ASSETS";
    out.push_back(compareHead("Fixed Assets", a.fixedAssets, b.fixedAssets, true, A));
    out.push_back(compareHead("Investments", a.investments, b.investments, true, A));
    out.push_back(compareHead("Current Assets", a.currentAssets, b.currentAssets, true, A));
    // This line is a part of Current Assets just above and must not be added to the total again.
    // It is written even when zero, as long as the statement carries figures.
    if (withFigures)
        out.push_back(compareHead(bsClosingStockLine(), a.closingStock, b.closingStock, true, A));
    if (a.otherDebit > 0.01 || b.otherDebit > 0.01)
        out.push_back(compareLine("Other top-level groups (Dr)", "Dr", a.otherDebit, "Dr", b.otherDebit, A));
    // The unplaced debits include those of other top-level groups, which have their own line, so
    // they are taken off here to avoid showing them twice: 900 unplaced with 650 of other groups
    // leaves 250.
    const double s1 = a.unplacedDebit - a.otherDebit, s2 = b.unplacedDebit - b.otherDebit;
    if (s1 > 0.01 || s2 > 0.01)
        out.push_back(compareLine("Suspense / Branch (Dr)", "Dr", s1, "Dr", s2, A));
    out.push_back(compareHead("TOTAL ASSETS", a.totalAssets, b.totalAssets, true, A));
}

// The mirror of the asset section: heads are positive on the credit side, and the unplaced credits
// are split in the same way into other groups and the remainder.
void compareLiabilities(Json &out, const _BsAggregates &a, const _BsAggregates &b)
{
    const char *L = "LIABILITIES";
    out.push_back(compareHead("Loans", a.loans, b.loans, false, L));
    out.push_back(compareHead("Current Liabilities", a.currentLiabilities, b.currentLiabilities, false, L));
    if (a.otherCredit > 0.01 || b.otherCredit > 0.01)
        out.push_back(
            compareLine("Other top-level groups (Cr)", "Cr", a.otherCredit, "Cr", b.otherCredit, L));
    const double s1 = a.unplacedCredit - a.otherCredit, s2 = b.unplacedCredit - b.otherCredit;
    if (s1 > 0.01 || s2 > 0.01)
        out.push_back(compareLine("Suspense / Branch (Cr)", "Cr", s1, "Cr", s2, L));
    out.push_back(compareHead("TOTAL LIABILITIES", a.totalLiabilities, b.totalLiabilities, false, L));
}

// The side picks the sections, and "all" writes assets, equity, liabilities and then the balancing
// rows, in that order. A side that matches none of the names gives an empty array.
Json compareStatement(const _BsAggregates &a, const _BsAggregates &b, const QString &side, bool withFigures)
{
    Json out = Json::array();
    const bool all = side == QLatin1String("all");
    if (all || side == QLatin1String("assets"))
        compareAssets(out, a, b, withFigures);
    if (all || side == QLatin1String("equity")) {
        const char *E = "EQUITY";
        out.push_back(compareHead("Capital Account", a.capital, b.capital, false, E));
        out.push_back(compareHead("Reserves & Surplus", a.reserves, b.reserves, false, E));
        out.push_back(compareHead("Profit & Loss A/c", a.profitAndLoss, b.profitAndLoss, false, E));
        // These lines break up the Profit & Loss A/c head above them and are already inside it, so
        // they do not add to the total equity.
        if (withFigures) {
            out.push_back(compareHead(bsPlOpeningLine(), a.profitAndLossParts.openingBalance,
                                      b.profitAndLossParts.openingBalance, false, E));
            out.push_back(compareHead(bsPlCurrentLine(), a.profitAndLossParts.currentPeriod,
                                      b.profitAndLossParts.currentPeriod, false, E));
            // The transferred part is written when either date has one; otherwise the row would be
            // zero on both sides.
            if (!isZero(a.profitAndLossParts.transferred) || !isZero(b.profitAndLossParts.transferred))
                out.push_back(compareHead(bsPlTransferredLine(), a.profitAndLossParts.transferred,
                                          b.profitAndLossParts.transferred, false, E));
        }
        out.push_back(compareHead("TOTAL EQUITY", a.totalEquity, b.totalEquity, false, E));
    }
    if (all || side == QLatin1String("liabilities"))
        compareLiabilities(out, a, b);
    // The balancing rows need both halves of the statement, so they are left out when a single
    // side was asked for.
    if (all) {
        out.push_back(compareHead("Liabilities + Equity", a.liabilitiesAndEquity, b.liabilitiesAndEquity,
                                  false, "TOTAL"));
        // Built by hand because compareHead would put a natural side on a zero, whereas here a
        // date without a difference must show a dash.
        if (!isZero(a.difference) || !isZero(b.difference)) {
            // The sizes are compared, not the signed values: -120 at P1 and 80 at P2 give a change
            // of 40 and "up", not 200.
            const double change = std::fabs(a.difference) - std::fabs(b.difference);
            out.push_back(Json{{"Section", "TOTAL"},
                               {"Line", bsOpeningDifferenceLine()},
                               {"P1 Balance", std::fabs(a.difference)},
                               {"P1 Side", diffSide(a.difference)},
                               {"P2 Balance", std::fabs(b.difference)},
                               {"P2 Side", diffSide(b.difference)},
                               {"Change", std::fabs(change)},
                               {"Change Dir", dirOf(change)}});
        }
    }
    return out;
}

// The question's own assumptions come first, then the fixed notes, with the conditional ones
// between and after them. The working of closing stock and profit is spelled out for P1, while
// dropped duplicates are reported for each date.
QStringList compareAssumptions(const AskZuvoDecoded &d, const BalanceSheetReport::Options &o,
                               const QString &p2Date, const _BsFetchResult &p1, const _BsFetchResult &p2)
{
    QStringList out = d.assumptions;
    out << QStringLiteral("P1 = as on ") + _prettyDate(o.asOn) + QStringLiteral("; P2 = as on ") +
               _prettyDate(p2Date) + QStringLiteral(".")
        << QStringLiteral("Balance = opening balance + all voucher movements up to each as-on date.")
        << QStringLiteral("Excluded vouchers: deleted, cancelled, optional.");
    if (p1.nameMatchedLines > 0)
        out << nameMatchedNote(p1, QStringLiteral(" (P1)"));
    out << placementNote();
    if (p1.figures)
        out << figuresNotes(*p1.figures, o.periodStart, o.asOn);
    out << QStringLiteral(
        "Change direction reflects the displayed magnitude growing or shrinking, not the raw "
        "signed value \u00B7 a Dr-side line (e.g. Debtors) growing shows \"up\".");
    out << filterNotes(o.groupFilter, o.ledgerSearch);
    if (p1.duplicatesDropped > 0)
        out << duplicatesNote(p1.duplicatesDropped, QStringLiteral("P1"));
    if (p2.duplicatesDropped > 0)
        out << duplicatesNote(p2.duplicatesDropped, QStringLiteral("P2"));
    return out;
}

} // namespace

// The caller must have set the compare date, as it is dereferenced at once, and hands in P1
// already fetched. The arguments are taken by value because the coroutine suspends during the
// second fetch and references could outlive what they point to.
QCoro::Task<AskZuvoResult> BalanceSheetReport::_bsCompare(AskZuvoDecoded decoded, QString companyGuid,
                                                          Options o, _BsFetchResult p1)
{
    const QString p2Date = *o.compareTo;
    const QString p2Fy = getFyStartYmd(p2Date);
    QString p2Start = _validYmd(decoded.builtin.compareFromDate).value_or(p2Fy);
    // Dates are year-month-day text, so comparing strings compares dates. A period start later
    // than the compare date would leave no period at all, so the start of that date's financial
    // year is used instead.
    if (p2Start > p2Date)
        p2Start = p2Fy;
    // The group filter, ledger search and side are those of the question, so that P2 covers the
    // same ground as P1; differing filters would show up as changes in the balances.
    const _BsFetchResult p2 = co_await _bsFetchAndClassify(p2Date, companyGuid, p2Start, o.groupFilter,
                                                           o.ledgerSearch, false, o.side);
    const _BsAggregates a1 = _bsAggregate(p1.rows, p1.figures), a2 = _bsAggregate(p2.rows, p2.figures);
    AskZuvoResult r;
    // Any view other than "group" gets the statement. The top count applies to the group layout
    // alone, since cutting a statement would drop heads its totals include. Whether the figure
    // lines appear is settled by P1.
    r.rows = o.view == QLatin1String("group") ? compareGroups(p1, p2, a1, a2, o.topN)
                                              : compareStatement(a1, a2, o.side, p1.figures.has_value());
    const QString d1 = _prettyDate(o.asOn), d2 = _prettyDate(p2Date);
    r.ui.title = decoded.builtin.title.isEmpty()
                     ? QStringLiteral("Balance Sheet: ") + d1 + QStringLiteral(" vs ") + d2
                     : decoded.builtin.title;
    r.ui.basis = QStringLiteral("Balances as on ") + d1 + QStringLiteral(" vs ") + d2 +
                 QStringLiteral(" \u00B7 opening + movement") +
                 (p1.figures ? QStringLiteral(" \u00B7 closing stock at cost") : QString());
    r.ui.x = QStringLiteral("Line");
    r.ui.y = {QStringLiteral("P1 Balance"), QStringLiteral("P2 Balance"), QStringLiteral("Change")};
    r.ui.valueColumns = r.ui.y;
    r.assumptions = compareAssumptions(decoded, o, p2Date, p1, p2);
    co_return r;
}

// Sorts the fetched rows into debit, credit and zero balances and lays them out in that order. It
// makes no query of its own and leaves out rows whose root is neither of the two bank groups.
AskZuvoResult BalanceSheetReport::_bsBankView(const AskZuvoDecoded &decoded, const QString &asOn,
                                              const _BsFetchResult &f)
{
    std::vector<_BsRow> money, od, idle;
    for (const _BsRow &r : f.rows) {
        // The test is on the root's reserved name, so an account in a custom sub-group is still
        // found through the root it belongs to.
        if (r.rootReservedName != QLatin1String("Bank Accounts") &&
            r.rootReservedName != QLatin1String("Bank OD A/c"))
            continue;
        (isDebit(r.balance) ? money : isCredit(r.balance) ? od : idle).push_back(r);
    }
    // The fetch comes largest balance first; the idle accounts go by name.
    std::stable_sort(idle.begin(), idle.end(),
                     [](const _BsRow &a, const _BsRow &b) { return a.ledgerName < b.ledgerName; });
    AskZuvoResult r;
    // Appends one section to the result, so the order of the calls is the order of the rows. An
    // empty section leaves no trace, not even a total.
    const auto section = [&r](const std::vector<_BsRow> &rows, const char *name, const char *total,
                              const char *side) {
        double sum = 0;
        for (const _BsRow &row : rows) {
            r.rows.push_back(bankRow(row, name));
            // Rows of one section share a side, so adding sizes nets nothing: overdrafts of 300
            // and 200 total 500 Cr, whatever money stands in the other section.
            sum += std::fabs(row.balance);
        }
        if (total && !rows.empty())
            r.rows.push_back(Json{{"Section", name},
                                  {"Ledger", total},
                                  {"Group", ""},
                                  {"Balance", sum},
                                  {"Side", side},
                                  {"Root", ""}});
    };
    section(money, "MONEY IN BANK", "TOTAL \u00B7 money in bank", "Dr");
    section(od, "OD / CC USED \u00B7 OWED TO BANK", "TOTAL \u00B7 OD / CC used", "Cr");
    // Idle accounts add up to nothing worth a row, so no total is named; the missing side is then
    // never read.
    section(idle, "NOT IN USE (ZERO BALANCE)", nullptr, nullptr);

    const QString on = _prettyDate(asOn);
    r.ui.title =
        decoded.builtin.title.isEmpty() ? QStringLiteral("Bank position as on ") + on : decoded.builtin.title;
    r.ui.rowNoun = QStringLiteral("bank account");
    r.ui.basis = QStringLiteral("money in bank vs OD/CC used \u00B7 balance as on ") + on +
                 QStringLiteral(" \u00B7 never netted");
    r.ui.x = QStringLiteral("Ledger");
    r.ui.y = {QStringLiteral("Balance")};
    r.ui.valueColumns = r.ui.y;
    QStringList notes = decoded.assumptions;
    notes << QStringLiteral("Universe: every ledger under the Bank Accounts and Bank OD reserved group trees "
                            "(custom sub-groups included).")
          << QStringLiteral("Balance = opening balance + all voucher movements up to ") + on +
                 QStringLiteral(". Excluded vouchers: deleted, cancelled, optional.")
          << QStringLiteral("Money in bank (Dr) and OD/CC used (Cr) are totalled separately \u00B7 never "
                            "netted, never ranked against each other.");
    // A credit balance is expected under the overdraft group but worth a remark under Bank
    // Accounts, so the accounts named are just those credit rows whose root is Bank Accounts.
    QStringList overdrawn;
    for (const _BsRow &row : od)
        if (row.rootReservedName == QLatin1String("Bank Accounts"))
            overdrawn << row.ledgerName;
    if (!overdrawn.isEmpty())
        notes
            << overdrawn.join(QStringLiteral(", ")) +
                   QStringLiteral(
                       ": credit balance under Bank Accounts \u00B7 an overdraft/CC in use, money owed to "
                       "the bank. If this is a CC/OD facility, its natural Tally home is the Bank OD group.");
    if (f.nameMatchedLines > 0)
        notes << nameMatchedNote(f, QString());
    if (f.duplicatesDropped > 0)
        notes << duplicatesNote(f.duplicatesDropped, QString());
    r.assumptions = notes;
    return r;
}

} // namespace zuvo
