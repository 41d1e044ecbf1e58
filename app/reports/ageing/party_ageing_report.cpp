// Party ageing: open bills of debtors or creditors as on a date in two views side by side,
// payment-adjusted FIFO and bill-wise by references, filtered by an age rule; the detail bind picks
// the bill rows, a condensed view or a drill.
#include "reports/ageing/party_ageing_report.h"

#include "reports/ageing/ageing_dates.h"
#include "reports/ageing/ageing_query.h"
#include "reports/ageing/ageing_sql.h"
#include "reports/ageing/rav_oze_age_bands.h"
#include "reports/report_helpers.h"
#include "utils/json.h"
#include "utils/log.h"

#include <algorithm>
#include <map>

namespace zuvo {

using namespace reports;

namespace {

using ageing_dates::kBillwiseView;
using ageing_dates::kFifoView;

using ageing_dates::s;
using ageing_dates::textAt;

// The scope, side and labels of one question, read before any query runs.
struct AgeingAsk
{
    // Two or more names go into partySet, trimmed and lower-cased, and single stays empty; exactly
    // one name goes into single and partySet stays empty; no name leaves both empty, which means
    // all parties.
    QStringList names;
    QString single;
    QSet<QString> partySet;
    // The side may still read "auto" after readAsk; _partyAgeingOutstanding replaces it with a
    // real side before any figure is worked out.
    QString side, basis, rule, detail;
    // n is the day count that the age rule is measured against, and a minAmount of 0 means no
    // minimum is applied.
    qint64 n = 0, minAmount = 0;
    QSet<QString> exclude;
    bool payables = false;
    QString amountColumn, sideWord, sideTitle, basisLabel, ruleLabel, scopeLabel;
};

// The names are trimmed and lower-cased here because _forEachAgeingBill looks them up by a key
// made the same way; a name kept in its own spelling would exclude nobody. An absent bind, or one
// that is not a list, gives an empty set.
QSet<QString> excludeSet(const AskZuvoDecoded &decoded)
{
    QSet<QString> out;
    const auto it = decoded.binds.find("_ageing_exclude");
    if (it == decoded.binds.end() || !it->is_array())
        return out;
    for (const Json &e : *it) {
        const QString name = e.is_null() ? QString() : json::textForm(e).trimmed().toLower();
        if (!name.isEmpty())
            out.insert(name);
    }
    return out;
}

// Sets payables and every label that depends on the side, each by plain assignment, so it can run
// again when an "auto" side has been settled. Any side other than "payables" is labelled as
// receivables, "auto" included, which is why that second run is needed.
void applySide(AgeingAsk &a)
{
    a.payables = a.side == QLatin1String("payables");
    a.amountColumn =
        a.payables ? QStringLiteral("Payable Outstanding") : QStringLiteral("Receivable Outstanding");
    a.sideWord = a.payables ? QStringLiteral("payables") : QStringLiteral("receivables");
    a.sideTitle = a.payables ? QStringLiteral("Payables") : QStringLiteral("Receivables");
    if (a.names.size() >= 2)
        a.scopeLabel = a.names.join(QStringLiteral(" & "));
    else if (!a.single.isEmpty())
        a.scopeLabel = a.single;
    else
        a.scopeLabel = QStringLiteral("all ") + a.sideWord;
}

// Turns the binds into one ask with defaults: receivables, by due date, all ages, bill rows. The
// order matters at the end: the rule label needs rule and n, and applySide needs the side and the
// names.
AgeingAsk readAsk(const AskZuvoDecoded &decoded)
{
    AgeingAsk a;
    a.names = PartyAgeingReport::_resolvedLedgerNamesForBuiltin(decoded);
    if (a.names.size() >= 2) {
        for (const QString &name : a.names)
            a.partySet.insert(name.trimmed().toLower());
    } else if (a.names.size() == 1) {
        a.single = a.names.first();
    }
    a.side = _bindString(decoded, QStringLiteral("_ageing_side"), QStringLiteral("receivables"));
    a.basis = _bindString(decoded, QStringLiteral("_ageing_basis"), QStringLiteral("due_date"));
    a.rule = _bindString(decoded, QStringLiteral("_ageing_rule"), QStringLiteral("all"));
    a.detail = _bindString(decoded, QStringLiteral("_ageing_detail"), QStringLiteral("bill"));
    a.n = _bindInt(decoded, QStringLiteral("_ageing_days"), 0);
    a.minAmount = _bindInt(decoded, QStringLiteral("_ageing_min_amount"), 0);
    a.exclude = excludeSet(decoded);
    a.basisLabel =
        a.basis == QLatin1String("bill_date") ? QStringLiteral("bill date") : QStringLiteral("due date");
    a.ruleLabel = PartyAgeingReport::_ageRuleLabel(a.rule, a.n);
    applySide(a);
    return a;
}

AskZuvoResult notice(const QString &text)
{
    AskZuvoResult r;
    r.error = text;
    return r;
}

// Credits carry a minus sign and lower the sum: rows of 1000 and -300 give 700.
double signedSum(const Json &rows, const QString &column)
{
    double sum = 0;
    for (const Json &r : rows)
        sum += _cellNumber(r.value(json::str(column), Json()));
    return sum;
}

// The bill view's rows of one view inside the age band, largest first.
Json ageBanded(const Json &rows, qint64 low, qint64 high, const QString &amountColumn)
{
    // Both ends of the band are included, so 31 to 60 keeps a bill of 31 days and one of 60. A row
    // whose age is not a number is dropped. Bills of equal amount keep the order they came in, and
    // credits, being negative, end up last.
    Json kept = Json::array();
    for (const Json &r : rows) {
        const Json &age = r.value("Age Days", Json());
        if (age.is_number() && age.get<double>() >= double(low) && age.get<double>() <= double(high))
            kept.push_back(r);
    }
    std::stable_sort(kept.begin(), kept.end(), [&](const Json &a, const Json &b) {
        return _cellNumber(a.value(json::str(amountColumn), Json())) >
               _cellNumber(b.value(json::str(amountColumn), Json()));
    });
    return kept;
}

// Used when the question brings no title of its own. The party view has special wording for the
// rules "over" and "due_soon"; its other rules share the general heading, so the rule is then told
// by the assumptions.
QString titleFor(const AgeingAsk &a)
{
    const QString n = QString::number(a.n);
    if (a.detail == QLatin1String("buckets"))
        return !a.single.isEmpty() ? a.single + QStringLiteral(" · age-wise summary")
                                   : a.sideTitle + QStringLiteral(" ageing buckets by ") + a.basisLabel +
                                         QStringLiteral(" for ") + a.scopeLabel;
    if (a.detail == QLatin1String("party")) {
        if (a.rule == QLatin1String("over"))
            return (a.payables ? QStringLiteral("Creditors") : QStringLiteral("Debtors")) +
                   QStringLiteral(" past ") + n + QStringLiteral(" days · party-wise");
        if (a.rule == QLatin1String("due_soon"))
            return (a.payables ? QStringLiteral("Payable") : QStringLiteral("Receivable")) +
                   QStringLiteral(" due in the next ") + n + QStringLiteral(" days");
        return a.payables ? QStringLiteral("Creditors · whom you owe (party-wise)")
                          : QStringLiteral("Debtors · who owes you (party-wise)");
    }
    return a.sideTitle + QStringLiteral(" ageing O/S ") + a.ruleLabel + QStringLiteral(" for ") +
           a.scopeLabel;
}

// Fills the display hints and the assumptions from rows that are already in place: r.rows must be
// set first, because empty rows add the closing line that nothing matched.
void present(AskZuvoResult &r, const AskZuvoDecoded &decoded, const AgeingAsk &a, const QString &asOnYmd)
{
    const bool allParties = a.single.isEmpty() && a.names.size() < 2;
    // The ranked format is for the party view over all parties; one or more named parties get a
    // plain table even in that view.
    r.ui.format = a.detail == QLatin1String("party") && allParties ? QStringLiteral("ranked_risk")
                                                                   : QStringLiteral("table");
    r.ui.title = decoded.builtin.title.trimmed().isEmpty() ? titleFor(a) : decoded.builtin.title;
    r.ui.x = QStringLiteral("Party");
    // With several named parties the rows are age bands per party whatever the detail says, as
    // fromBillRows tests the names first, so the value columns have to follow the same order of
    // tests.
    if (a.detail == QLatin1String("buckets") || a.names.size() >= 2)
        r.ui.valueColumns = PartyAgeingReport::_ageingBandLabels() + QStringList{QStringLiteral("Total")};
    else
        r.ui.valueColumns = {a.amountColumn};
    if (a.detail == QLatin1String("buckets"))
        r.ui.sort = QStringLiteral("View, ageing buckets");
    else if (a.detail == QLatin1String("summary"))
        r.ui.sort = QStringLiteral("Basis");
    else if (a.detail == QLatin1String("party"))
        r.ui.sort = QStringLiteral("Summary, ") + a.amountColumn + QStringLiteral(" DESC");
    else
        r.ui.sort = QStringLiteral("View, Party, Age Days DESC");

    const QString pretty = _prettyDate(asOnYmd);
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Computed locally from the Receivable / Payable Ageing report service.")
                  << QStringLiteral("Payment-adjusted FIFO means receipts/payments are applied oldest-first; "
                                    "useful where Tally bill references are incomplete or left on-account.")
                  << QStringLiteral("Tally bill-wise means open bill references are shown as maintained in "
                                    "Tally; unallocated/on-account balances are not force-adjusted.")
                  << QStringLiteral("Ageing is by ") + a.basisLabel + QStringLiteral(" as on ") + pretty +
                         QLatin1Char('.');
    if (a.detail == QLatin1String("buckets"))
        r.assumptions << QStringLiteral("Ageing report means open outstanding split into day buckets: ") +
                             PartyAgeingReport::_ageingBandLabels().join(QStringLiteral(", ")) +
                             QLatin1Char('.');
    r.assumptions << QStringLiteral("Filter applied: ") + a.ruleLabel + QLatin1Char('.');
    if (a.basis == QLatin1String("due_date"))
        r.assumptions << QStringLiteral(
            "If a due date is not available for a layer, the bill date is used for that layer.");
    r.assumptions << QStringLiteral("Deleted, cancelled, and optional vouchers are excluded by the local "
                                    "report service.");
    if (r.rows.empty())
        r.assumptions << QStringLiteral("No open ") + a.sideWord + QStringLiteral(" matched ") + a.ruleLabel +
                             QStringLiteral(" for ") + a.scopeLabel + QStringLiteral(" as on ") + pretty +
                             QLatin1Char('.');
}

// on_account is what the bill-wise total has beyond the FIFO total: 1200 against 1000 gives 200,
// while 900 against 1000 gives 0 and not -100.
Json totalsMeta(double fifo, double billwise, const QString &basis)
{
    Json meta = Json::object();
    meta["fifo_total"] = fifo;
    meta["tally_total"] = billwise;
    meta["on_account"] = std::max(0.0, billwise - fifo);
    meta["ageing_basis"] = json::str(basis);
    return meta;
}

// The size is compared without its sign, so with a minimum of 5000 a credit of -6000 stays and a
// debit of 4000 goes. The totals in the meta are taken before this filter and still include the
// parties it drops.
Json minAmountRows(const Json &rows, const QString &amountColumn, qint64 minimum)
{
    Json kept = Json::array();
    for (const Json &r : rows)
        if (textAt(r, "Party") == QLatin1String("TOTAL") ||
            std::abs(_cellNumber(r.value(json::str(amountColumn), Json()))) >= double(minimum))
            kept.push_back(r);
    return kept;
}

// Several named parties: the rows of the parties whose total reaches the minimum, and the total rows.
Json partiesFromMinimum(const Json &rows, qint64 minimum)
{
    // These rows carry their figure in "Total" and not in the side's amount column, which is why
    // they have a filter of their own. A total row is known by how its party text begins, in any
    // letter case.
    Json kept = Json::array();
    for (const Json &r : rows)
        if (textAt(r, "Party").trimmed().toUpper().startsWith(QLatin1String("TOTAL")) ||
            std::abs(_cellNumber(r.value("Total", Json()))) >= double(minimum))
            kept.push_back(r);
    return kept;
}

// The party view: each view's rows followed by its total row, as the bill view has; the composer
// reads a view's total from it.
Json withPartyViewTotals(const Json &rows, const QString &amountColumn)
{
    // The views are listed in the order they first appear, since the map alone would sort them by
    // name. The map holds pointers into the given rows, so these must stay untouched until the new
    // array is complete.
    const std::string amount = json::str(amountColumn);
    std::vector<std::string> views;
    std::map<std::string, std::vector<const Json *>> rowsOf;
    for (const Json &row : rows) {
        const std::string view = row.value("View", std::string());
        if (!rowsOf.count(view))
            views.push_back(view);
        rowsOf[view].push_back(&row);
    }
    Json out = Json::array();
    for (const std::string &view : views) {
        // The sums start afresh for each view, so FIFO and bill-wise figures are not added
        // together. The oldest age starts from 0: a view whose bills all fall due later shows 0
        // there, not a negative age.
        double sum = 0, over90 = 0;
        qint64 bills = 0, oldest = 0;
        for (const Json *row : rowsOf[view]) {
            out.push_back(*row);
            sum += _cellNumber(row->value(amount, Json()));
            over90 += _cellNumber(row->value("Overdue 90+", Json()));
            bills += qint64(_cellNumber(row->value("Bills", Json())));
            oldest = std::max(oldest, qint64(_cellNumber(row->value("Oldest Days", Json()))));
        }
        Json total = Json::object();
        total["View"] = view;
        total["Party"] = "TOTAL";
        // Rounding comes after the summing, so the differences of single rows do not pile up in
        // the total.
        total[amount] = _round2(sum);
        total["Bills"] = bills;
        total["Oldest Days"] = oldest;
        total["Overdue 90+"] = _round2(over90);
        total["Group"] = "";
        total["Avg Days"] = "";
        // The total row gets a blank Terms cell when the view's first row has that column, which
        // keeps the columns alike. front() is valid because a view is listed only once a row of it
        // has been met.
        if (rowsOf[view].front()->contains("Terms"))
            total["Terms"] = "";
        out.push_back(std::move(total));
    }
    return out;
}

// Both arrays come by value, so the rows of the second can be moved out of it without touching the
// caller's, unless the caller gave them away.
Json concatRows(Json a, Json b)
{
    for (Json &r : b)
        a.push_back(std::move(r));
    return a;
}

// The bill view: each view's rows with its total row.
Json billViewRows(Json fifo, Json billwise, const AskZuvoDecoded &decoded, const AgeingAsk &a)
{
    // The band applies when either bind is present, and one end may be left open. The age rule has
    // already chosen the bills by now, so the band narrows that choice further.
    const bool hasMin = decoded.binds.contains("_ageing_age_min"),
               hasMax = decoded.binds.contains("_ageing_age_max");
    if (hasMin || hasMax) {
        const qint64 low = hasMin ? _bindInt(decoded, QStringLiteral("_ageing_age_min"), 0) : 0;
        const qint64 high =
            hasMax ? _bindInt(decoded, QStringLiteral("_ageing_age_max"), 1073741824) : 1073741824;
        // Without a minimum the lower end is the smallest qint64 and not 0, so bills not yet due
        // stay: with a maximum of 30 alone, a bill due in 10 days has age -10 and is kept.
        fifo = ageBanded(fifo, hasMin ? low : std::numeric_limits<qint64>::min(), high, a.amountColumn);
        billwise =
            ageBanded(billwise, hasMin ? low : std::numeric_limits<qint64>::min(), high, a.amountColumn);
    }
    Json rows = Json::array();
    for (Json *view : {&fifo, &billwise}) {
        // A view without rows is left out entirely, so no total row of zero bills appears.
        if (view->empty())
            continue;
        // The total must be made before the loop below moves the rows away; afterwards there would
        // be nothing left to sum or count.
        Json total = PartyAgeingReport::_ageingTotalRow(*view, a.amountColumn,
                                                        view == &fifo ? kFifoView : kBillwiseView);
        for (Json &r : *view)
            rows.push_back(std::move(r)); // the bill rows are many: moved, not copied
        rows.push_back(std::move(total));
    }
    return rows;
}

// Named parties and the bill view, from each view's bill rows.
AgeingViewRows fromBillRows(AgeingViews views, QDate asOn, const AskZuvoDecoded &decoded, const AgeingAsk &a,
                            const QString &asOnYmd)
{
    // Each view's parties go once their rows are made: the rows hold all that the answer needs.
    Json fifo = PartyAgeingReport::_ageingBillRows(views.fifo, asOn, a.basis, a.n, a.exclude, a.single,
                                                   a.partySet, a.amountColumn, a.rule, kFifoView);
    views.fifo = {};
    Json billwise =
        PartyAgeingReport::_ageingBillRows(views.billwise, asOn, a.basis, a.n, a.exclude, a.single,
                                           a.partySet, a.amountColumn, a.rule, kBillwiseView);
    views.billwise = {};
    // Both totals are signed sums over the bills the age rule let through. They are taken before
    // billViewRows applies its age band, so with a band the meta totals can differ from the total
    // rows shown.
    AgeingViewRows out;
    out.fifoTotal = signedSum(fifo, a.amountColumn);
    out.billTotal = signedSum(billwise, a.amountColumn);
    // Several names are tested before the detail, so they give one table of bands by party
    // whatever detail was asked for. The remaining branches serve a single party, or the bill view
    // of all parties.
    if (a.names.size() >= 2)
        out.rows = PartyAgeingReport::_ageingBucketRowsByParty(fifo, billwise, a.basisLabel, asOnYmd,
                                                               a.amountColumn, a.names, a.ruleLabel);
    else if (a.detail == QLatin1String("summary"))
        out.rows =
            Json::array({PartyAgeingReport::_ageingSummaryRow(fifo, kFifoView, a.basisLabel, asOnYmd,
                                                              a.amountColumn, a.ruleLabel, a.scopeLabel),
                         PartyAgeingReport::_ageingSummaryRow(billwise, kBillwiseView, a.basisLabel, asOnYmd,
                                                              a.amountColumn, a.ruleLabel, a.scopeLabel)});
    else if (a.detail == QLatin1String("party"))
        out.rows =
            concatRows(PartyAgeingReport::_ageingPartyRowsForView(fifo, kFifoView, a.amountColumn),
                       PartyAgeingReport::_ageingPartyRowsForView(billwise, kBillwiseView, a.amountColumn));
    else if (a.detail == QLatin1String("buckets"))
        out.rows = Json::array(
            {PartyAgeingReport::_ageingBucketRow(fifo, kFifoView, a.scopeLabel, a.basisLabel, asOnYmd,
                                                 a.amountColumn, a.ruleLabel),
             PartyAgeingReport::_ageingBucketRow(billwise, kBillwiseView, a.scopeLabel, a.basisLabel, asOnYmd,
                                                 a.amountColumn, a.ruleLabel)});
    else
        out.rows = billViewRows(std::move(fifo), std::move(billwise), decoded, a); // their last reader
    return out;
}

// The two computations read the books directly; their queries join the run's record all the same.
void captureComputations(ReportContext &context, bool payables, const QString &companyGuid,
                         const QString &asOnYmd)
{
    // The order of the arguments follows the placeholders: company, root group, as-on date. The
    // ledger query is recorded with the first two alone, the other two queries with all three.
    const Json args = Json::array(
        {json::str(companyGuid), payables ? "Sundry Creditors" : "Sundry Debtors", json::str(asOnYmd)});
    context.captureQuery(AgeingQuery::_partyLedgersSql(), Json(args.begin(), args.begin() + 2));
    // The two builders take the side in opposite senses: the movements are given the payables flag
    // as it is, the bill-wise query its negation. Passing the same flag to both would record a
    // query for the wrong side.
    for (const QString &sql : {AgeingQuery::_movementsSql(payables), AgeingQuery::_billWiseSql(!payables)})
        context.captureQuery(sql, args);
}

} // namespace

// Collects the bound values of party-like entities in the order of the question. Names that differ
// only in letter case count once and the first spelling stays, so "Acme" with "ACME" is one name
// and takes the single-party path.
QStringList PartyAgeingReport::_resolvedLedgerNamesForBuiltin(const AskZuvoDecoded &decoded)
{
    static const QStringList kTypes = {QStringLiteral("ledger"),  QStringLiteral("party"),
                                       QStringLiteral("account"), QStringLiteral("customer"),
                                       QStringLiteral("vendor"),  QStringLiteral("debtor"),
                                       QStringLiteral("creditor")};
    QStringList names;
    QSet<QString> seen;
    for (const AskZuvoEntity &e : decoded.entities) {
        if (!kTypes.contains(e.type.trimmed().toLower()))
            continue;
        const auto it = decoded.binds.find(json::str(e.bind));
        const QString name =
            it == decoded.binds.end() || it->is_null() ? QString() : json::textForm(*it).trimmed();
        if (name.isEmpty() || seen.contains(name.toLower()))
            continue;
        seen.insert(name.toLower());
        names << name;
    }
    if (names.isEmpty()) {
        // The single-name lookup is a fallback for a question whose entities gave no name; it
        // cannot add a second party to names already found.
        const QString one = _resolvedLedgerNameForBuiltin(decoded).trimmed();
        if (!one.isEmpty())
            names << one;
    }
    return names;
}

// Ages count days past the basis date, so a negative age means the date is still ahead. With n =
// 7, "due_soon" keeps -7 to 0 and "recent_over" keeps 1 to 7; with n = 30, "over" starts at 31 and
// "at_least" at 30. "within" does not use n. An unknown rule lets every bill through, as "all"
// does.
bool PartyAgeingReport::_matchesAgeRule(qint64 ageDays, const QString &rule, qint64 n)
{
    if (rule == QLatin1String("over"))
        return ageDays > n;
    if (rule == QLatin1String("at_least"))
        return ageDays >= n;
    if (rule == QLatin1String("under"))
        return ageDays < n;
    if (rule == QLatin1String("due_soon"))
        return -n <= ageDays && ageDays <= 0;
    if (rule == QLatin1String("recent_over"))
        return 1 <= ageDays && ageDays <= n;
    if (rule == QLatin1String("within"))
        return ageDays <= 0;
    return true;
}

// Words the same rules that _matchesAgeRule tests, and its last line covers the same case: an
// unknown rule filters nothing and is labelled "all open". A rule added to one of the two needs
// its branch in the other, or the label would misstate the rows.
QString PartyAgeingReport::_ageRuleLabel(const QString &rule, qint64 n)
{
    const QString days = QString::number(n) + QStringLiteral(" days");
    if (rule == QLatin1String("over"))
        return QStringLiteral("over ") + days;
    if (rule == QLatin1String("at_least"))
        return QStringLiteral("at least ") + days;
    if (rule == QLatin1String("under"))
        return QStringLiteral("under ") + days;
    if (rule == QLatin1String("due_soon"))
        return QStringLiteral("falling due in the next ") + days;
    if (rule == QLatin1String("recent_over"))
        return QStringLiteral("turned overdue in the last ") + days;
    if (rule == QLatin1String("within"))
        return QStringLiteral("inside the agreed credit period");
    return QStringLiteral("all open");
}

// Positive when the second date is the later one: from the 1st to the 11th of a month is 10. QDate
// gives 0 when either date is invalid, so such a bill would age as due today.
qint64 PartyAgeingReport::_daysBetween(QDate from, QDate to)
{
    return from.daysTo(to);
}

// The first label stands apart from the ageing buckets; the eight after it follow the order of
// agingBucketFor's results, so the list cannot be reordered or shortened alone.
const QStringList &PartyAgeingReport::_ageingBandLabels()
{
    static const QStringList kLabels = {"Not due", "0-30",    "31-60",  "61-90", "91-120",
                                        "121-180", "181-365", "1-2 yr", "> 2 yr"};
    return kLabels;
}

QString PartyAgeingReport::_ageingBandLabel(qint64 age)
{
    // An age of 0 is still "Not due", although the next label reads "0-30": a bill is overdue from
    // the day after its date.
    if (age <= 0)
        return _ageingBandLabels()[0];
    // The age is capped before it is narrowed to int, so that a huge value cannot wrap round to a
    // negative one. The 1 added skips the "Not due" label.
    return _ageingBandLabels()[1 + int(agingBucketFor(int(std::min<qint64>(age, 1 << 30))))];
}

// The one place where bills are chosen, aged and ordered; the row builder and the condensed folds
// both go through it, so they agree on which bills count. Bills arrive by party name, then oldest
// first, then by bill number. Each bill handed to `take` lives only until the next party's bills
// are gathered, so a caller copies what it wants to keep.
void PartyAgeingReport::_forEachAgeingBill(const std::vector<PartyAging> &parties, QDate asOn,
                                           const AgeingBillScope &scope,
                                           const std::function<void(const AgeingBill &)> &take)
{
    const QString single = scope.singleParty.trimmed().toLower();
    // Pointers into the given parties, so sorting moves no slices about; the vector behind them
    // must not change during the walk.
    std::vector<const PartyAging *> kept;
    for (const PartyAging &p : parties) {
        const QString key = p.ledgerName.trimmed().toLower();
        // The exclusion is tested first and wins: a party that is both asked for and excluded is
        // left out.
        if (scope.exclude.contains(key))
            continue;
        // A set of parties takes precedence over the single name, which is then not looked at.
        // With both empty every party passes.
        if (!scope.partySet.isEmpty() ? !scope.partySet.contains(key) : (!single.isEmpty() && key != single))
            continue;
        kept.push_back(&p);
    }
    // Ledgers of one name list their bills together, in the order they came.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const PartyAging *a, const PartyAging *b) { return a->ledgerName < b->ledgerName; });
    // The sort keys are kept beside each bill: reading them back for every comparison cost more
    // than listing the bills.
    struct Keyed
    {
        qint64 age;
        AgeingBill bill;
    };
    std::vector<Keyed> named;
    const bool dueBasis = scope.basis == QLatin1String("due_date");
    // Each turn takes one run of ledgers with the same name, from first up to end. The sort above
    // is what puts them next to each other; without it one name could come up in several runs.
    for (size_t first = 0; first < kept.size();) {
        size_t end = first;
        named.clear();
        for (; end < kept.size() && kept[end]->ledgerName == kept[first]->ledgerName; ++end) {
            const PartyAging &p = *kept[end];
            for (const AgingSlice &item : p.slices) {
                // A remainder of up to 0.01 either way counts as settled, so rounding leftovers do
                // not show up as open bills.
                if (std::abs(item.amount) <= 0.01)
                    continue;
                // Credits are listed only under the rule "all". Under "over", for instance, a
                // credit of -500 would otherwise lower the overdue amount without being an overdue
                // bill itself.
                if (item.amount < 0 && scope.rule != QLatin1String("all"))
                    continue;
                // A bill dated 1 April and due 1 May is 10 days old on 11 May by due date and 40
                // by bill date. A bill with no due date falls back to its own date on either
                // basis.
                const QDate from = dueBasis && item.dueDate ? *item.dueDate : item.date;
                const qint64 age = _daysBetween(from, asOn);
                if (item.amount > 0 && !_matchesAgeRule(age, scope.rule, scope.n))
                    continue;
                AgeingBill bill;
                bill.party = p.ledgerName;
                bill.group = p.groupName;
                bill.amount = item.amount;
                bill.ageDays = double(age);
                // An opening balance has a fixed text in place of a reference, and gets no credit
                // mark even when it is negative; other credits get the suffix.
                bill.billNo = item.isOpening
                                  ? QStringLiteral("Opening balance")
                                  : item.reference + (item.amount < 0 ? QStringLiteral(" · Cr") : QString());
                bill.billDate = ageing_dates::ymdText(item.date);
                if (item.dueDate)
                    bill.dueDate = ageing_dates::ymdText(*item.dueDate);
                // A blank guid is treated as none, so the bill row leaves the voucher cell out and
                // does not carry an empty one.
                if (item.voucherGuid && !item.voucherGuid->trimmed().isEmpty())
                    bill.voucherGuid = item.voucherGuid;
                named.push_back({age, std::move(bill)});
            }
        }
        // The highest age comes first, so bills not yet due, with negative ages, come last. Bill
        // numbers are compared as text, which puts "10" before "9"; bills equal in both keep their
        // incoming order.
        std::stable_sort(named.begin(), named.end(), [](const Keyed &a, const Keyed &b) {
            if (a.age != b.age)
                return a.age > b.age;
            return a.bill.billNo < b.bill.billNo;
        });
        for (const Keyed &k : named)
            take(k.bill);
        // The inner loop takes in at least the ledger at first, so end has moved on and the outer
        // loop finishes.
        first = end;
    }
}

// Builds one row per bill, in the order of the walk. The caller names the amount column by side,
// and that same name has to be given to everything that later reads these rows.
Json PartyAgeingReport::_ageingBillRows(const std::vector<PartyAging> &parties, QDate asOn,
                                        const QString &basis, qint64 n, const QSet<QString> &exclude,
                                        const QString &singleParty, const QSet<QString> &partySet,
                                        const QString &amountColumn, const QString &rule, const QString &view)
{
    const std::string viewText = json::str(view), amountKey = json::str(amountColumn);
    Json rows = Json::array();
    _forEachAgeingBill(parties, asOn, {basis, n, exclude, singleParty, partySet, rule},
                       [&](const AgeingBill &bill) {
                           // The cells are distinct by construction: appended in place, not looked up
                           // one by one.
                           Json row(Json::value_t::object);
                           // Writing to the object's own container skips the key check that
                           // row["..."] makes, so a cell added twice would really be there twice.
                           // The amount column must therefore not share a name with any of the
                           // fixed cells.
                           Json::object_t &cells = row.get_ref<Json::object_t &>();
                           // Room for the eight fixed cells and the optional voucher guid, so that
                           // appending does not reallocate.
                           cells.reserve(9);
                           cells.emplace_back("View", viewText);
                           cells.emplace_back("Party", json::str(bill.party));
                           cells.emplace_back(amountKey, bill.amount);
                           cells.emplace_back("Group", json::str(bill.group));
                           cells.emplace_back("Bill No.", json::str(bill.billNo));
                           cells.emplace_back("Bill Date", json::str(bill.billDate));
                           cells.emplace_back("Due Date", json::str(bill.dueDate));
                           cells.emplace_back("Age Days", qint64(bill.ageDays));
                           if (bill.voucherGuid)
                               cells.emplace_back("voucher_guid", json::str(*bill.voucherGuid));
                           rows.push_back(std::move(row));
                       });
    return rows;
}

// Answers the condensed details for all parties without building bill rows: each bill goes
// straight into the folds, and only their results are kept. The detail must be "summary", "party"
// or "buckets", since the last branch below takes anything else for buckets.
AgeingViewRows PartyAgeingReport::_ageingCondensedViews(const std::vector<PartyAging> &fifo,
                                                        const std::vector<PartyAging> &billwise, QDate asOn,
                                                        const AgeingBillScope &scope, const QString &detail,
                                                        const AgeingViewLabels &labels)
{
    std::optional<AgeBandsFold> bands;
    if (detail == QLatin1String("party") && scope.rule == QLatin1String("all")) {
        // The bands follow the typical terms of the FIFO bills (of the bill-wise ones when there are
        // none): a first pass counts them.
        AgeTermsTally terms[2];
        // The FIFO pass has to come first: whether it listed a bill decides if the bill-wise pass
        // runs at all, and which tally gives the typical days.
        bool listed[2] = {false, false};
        for (const bool isBillwise : {false, true})
            if (!isBillwise || !listed[0])
                _forEachAgeingBill(isBillwise ? billwise : fifo, asOn, scope, [&](const AgeingBill &bill) {
                    listed[isBillwise] = true;
                    terms[isBillwise].add(bill.billDate, bill.dueDate);
                });
        // The bands need the typical days when they are created, which is why the terms are
        // counted in a pass of their own before the bills are folded.
        bands.emplace(scope.basis, terms[listed[0] ? 0 : 1].typicalDays());
    }
    AgeingViewRows out;
    out.rows = Json::array();
    for (const bool isBillwise : {false, true}) {
        const QString &view = isBillwise ? kBillwiseView : kFifoView;
        // New folds for each view; reusing them would carry the FIFO bills into the bill-wise
        // rows. The bands are the exception: they live outside the loop and take both views, told
        // apart by the flag.
        AgeingSummaryFold summary; // its amount is the view's total
        AgeingPartyRowsFold parties;
        AgeingBucketFold buckets;
        _forEachAgeingBill(isBillwise ? billwise : fifo, asOn, scope, [&](const AgeingBill &bill) {
            // The summary runs for every detail, as the view's total comes from it even when no
            // summary row is asked for.
            summary.add(bill);
            if (detail == QLatin1String("party"))
                parties.add(bill);
            else if (detail == QLatin1String("buckets"))
                buckets.add(bill);
            if (bands)
                bands->add(isBillwise, bill.party, bill.amount, bill.ageDays);
        });
        (isBillwise ? out.billTotal : out.fifoTotal) = summary.amount();
        if (detail == QLatin1String("summary"))
            out.rows.push_back(summary.finish(view, labels.basisLabel, labels.asOn, labels.amountColumn,
                                              labels.ruleLabel, labels.scopeLabel));
        else if (detail == QLatin1String("party"))
            for (Json &row : parties.finish(view, labels.amountColumn))
                out.rows.push_back(std::move(row));
        else
            out.rows.push_back(
                buckets.finish(view, labels.scopeLabel, labels.basisLabel, labels.asOn, labels.ruleLabel));
    }
    // Outside the party view under the rule "all" nothing is set here, and the caller merges the
    // bands only when they are not null.
    if (bands)
        out.ageBands = bands->finish();
    return out;
}

// The count takes in every row, credits too: 1000 and -300 give 700 and "2 bills". The columns
// that have no total get blank texts so that the row keeps the shape of the bill rows, apart from
// the voucher guid.
Json PartyAgeingReport::_ageingTotalRow(const Json &rows, const QString &amountColumn, const QString &view)
{
    Json row = Json::object();
    row["View"] = json::str(view);
    row["Party"] = "TOTAL";
    row[json::str(amountColumn)] = signedSum(rows, amountColumn);
    row["Group"] = "";
    row["Bill No."] = json::str(QString::number(rows.size()) + QStringLiteral(" bills"));
    row["Bill Date"] = "";
    row["Due Date"] = "";
    row["Age Days"] = "";
    return row;
}

// Climbs from the ledger's group through its parents and looks for the debtor or creditor heading
// on the way. The texts come by value because the coroutine can suspend, and references could
// outlive what they point to. UNION drops groups already found, so a loop among the parents still
// ends.
QCoro::Task<std::optional<QString>> PartyAgeingReport::_inferLedgerAgeingSide(QString companyGuid,
                                                                              QString name)
{
    // The name is compared in SQL only as a bound value.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE up(guid, name, reserved_name, parent_guid) AS (SELECT gr.group_guid, gr.name, "
        "gr.reserved_name, gr.parent_guid FROM ledgers l JOIN groups gr ON gr.company_guid = l.company_guid "
        "AND gr.group_guid = l.parent_guid WHERE l.company_guid = ?1 AND COALESCE(l.is_deleted, 0) = 0 AND "
        "LOWER(l.name) = LOWER(?2) UNION SELECT gr.group_guid, gr.name, gr.reserved_name, gr.parent_guid "
        "FROM groups gr JOIN up u ON gr.group_guid = u.parent_guid WHERE gr.company_guid = ?1 AND "
        "COALESCE(gr.is_deleted, 0) = 0 AND gr.group_guid <> COALESCE(gr.parent_guid, '')) "
        "SELECT name, reserved_name FROM up");
    const QVariantList args{companyGuid, name};
    auto db = co_await m_context.books().database();
    const Json groups = co_await db->queryJson(sql, args);
    // Every group on the way up is looked at, under its name and its reserved name, since the
    // heading may sit several levels above the ledger. Ledgers that share the name add their
    // groups to the same result.
    bool debtors = false, creditors = false;
    for (const Json &group : groups) {
        const QString both =
            (textAt(group, "name") + QLatin1Char(' ') + textAt(group, "reserved_name")).toLower();
        debtors = debtors || both.contains(QLatin1String("sundry debtors"));
        creditors = creditors || both.contains(QLatin1String("sundry creditors"));
    }
    // Equal flags mean that neither heading was found or that both were, as when two ledgers of
    // one name sit on different sides; no side is guessed then, and the caller asks for one.
    if (debtors == creditors)
        co_return std::nullopt;
    co_return debtors ? QStringLiteral("receivables") : QStringLiteral("payables");
}

// Works out the ledger's closing balance from its opening and its movements and compares it with
// the FIFO balance. The result goes into the shared meta, which the caller reads once this has
// been awaited.
QCoro::Task<> PartyAgeingReport::_ageingReco(QString companyGuid, QString party, QString from, QString asOn,
                                             double fifoTotal, std::shared_ptr<Json> meta)
{
    try {
        auto db = co_await m_context.books().database();
        const QString openingSql =
            QStringLiteral("SELECT opening_balance FROM ledgers WHERE company_guid = ? AND name = ? LIMIT 1");
        const Json openingArgs = Json::array({json::str(companyGuid), json::str(party)});
        const Json opening = co_await m_context.query(db, openingSql, openingArgs);
        // A ledger that is not found counts as opening at 0, and the movements are still added up.
        const double book = opening.empty() ? 0.0 : _cellNumber(opening[0].value("opening_balance", Json()));
        // One query splits the movements at the from date: earlier ones go to "pre", those from
        // that day to the as-on date to "win", grouped by voucher root. The arg() call binds to
        // the middle literal alone, so the texts joined on either side are not searched for
        // placeholders.
        const QString sql =
            QStringLiteral("WITH RECURSIVE ") + ageing_sql::voucherRootsCte() +
            QStringLiteral(
                " SELECT %1 AS root, ROUND(SUM(CASE WHEN v.date < ?2 THEN e.amount ELSE 0 END), 2) "
                "AS pre, ROUND(SUM(CASE WHEN v.date >= ?2 THEN e.amount ELSE 0 END), 2) AS win "
                "FROM voucher_ledger_entries e JOIN ledgers l ON l.company_guid = e.company_guid "
                "AND l.ledger_guid = e.ledger_guid JOIN vouchers v ON v.company_guid = "
                "e.company_guid AND v.voucher_guid = e.voucher_guid WHERE e.company_guid = ?1 AND "
                "l.name = ?4 AND v.date <= ?3 AND ")
                .arg(ageing_sql::rootOf(QStringLiteral("v"))) +
            liveVoucherSql() + QStringLiteral(" GROUP BY 1 ORDER BY 1");
        const Json args =
            Json::array({json::str(companyGuid), json::str(from), json::str(asOn), json::str(party)});
        const Json roots = co_await m_context.query(db, sql, args);
        // With an opening of 1000, pre of 500 and win of -300, the window opens at 1500 and closes
        // at 1200. A FIFO balance of 1200 then ties.
        double pre = 0, win = 0;
        Json movement = Json::object();
        for (const Json &r : roots) {
            pre += _cellNumber(r.value("pre", Json()));
            win += _cellNumber(r.value("win", Json()));
            // Only the window's part is listed by root; a root that moved only before the from
            // date appears with 0, and its amount is in the window opening.
            movement[json::str(textAt(r, "root"))] = _cellNumber(r.value("win", Json()));
        }
        // Built apart and put into the meta after both queries have answered, so a query that
        // fails leaves the meta as it was. The closing is compared without its sign because the
        // books and the FIFO balance may carry opposite ones.
        Json reco = Json::object();
        reco["party"] = json::str(party);
        reco["from"] = json::str(from);
        reco["as_on"] = json::str(asOn);
        reco["book_opening"] = book;
        reco["window_opening"] = book + pre;
        reco["movement"] = movement;
        reco["closing"] = book + pre + win;
        (*meta)["reco"] = reco;
        (*meta)["reco_ties"] = std::abs(std::abs(book + pre + win) - fifoTotal) <= 0.01;
    } catch (const std::exception &e) {
        // The reconciliation is an extra; the answer stands without it.
        log::line(QStringLiteral("RAV Oze · ageing reconciliation skipped: ") + QString::fromUtf8(e.what()));
    }
}

// Settles the date and the side, then either hands over to a drill or computes both views and
// shapes them. What cannot be answered comes back as a result with an error text, not as an
// exception, once the try block is reached.
QCoro::Task<AskZuvoResult> PartyAgeingReport::_partyAgeingOutstanding(AskZuvoDecoded decoded,
                                                                      QString companyGuid, QString toYmd,
                                                                      QString runFromYmd)
{
    AgeingAsk a = readAsk(decoded);
    // A valid date in the question itself wins over the run's date, and the from date below
    // follows the same rule.
    const QString asOnYmd = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const std::optional<QDate> asOn = _parseYmd(asOnYmd);
    if (!asOn)
        co_return notice(QStringLiteral("Ageing report needs a valid as-on date."));
    if (a.side == QLatin1String("auto")) {
        // With several names the first one decides the side for all of them; value(0) gives an
        // empty text when there are none, and then no lookup is made.
        const QString probe = !a.single.isEmpty() ? a.single : a.names.value(0);
        std::optional<QString> side;
        if (!probe.isEmpty())
            side = co_await _inferLedgerAgeingSide(companyGuid, probe);
        if (!side)
            co_return notice(QStringLiteral("Ageing report needs receivables or payables for \"") + probe +
                             QStringLiteral("\"."));
        a.side = *side;
        // The labels set by readAsk were those of receivables, as "auto" is not "payables"; they
        // have to be set again now that the side is known.
        applySide(a);
    }
    const QString fromYmd = _validYmd(decoded.builtin.fromDate).value_or(runFromYmd);

    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // These four details fill the whole result themselves and skip the steps further down: no
        // views are computed here, no reconciliation is made and present is not called.
        if (a.detail == QLatin1String("advances"))
            r = co_await _ageingAdvances(companyGuid, decoded, a.payables, asOnYmd);
        else if (a.detail == QLatin1String("vouchers"))
            r = co_await _ageingMovementVouchers(companyGuid, decoded, fromYmd, a.single, asOnYmd);
        else if (a.detail == QLatin1String("on_account"))
            r = co_await _ageingOnAccountItems(*asOn, companyGuid, decoded, a.payables, asOnYmd);
        else if (a.detail == QLatin1String("position"))
            r = co_await _ageingPosition(*asOn, companyGuid, decoded, asOnYmd);
        else {
            captureComputations(m_context, a.payables, companyGuid, asOnYmd);
            auto books = co_await m_context.books().database();
            AgeingViews views =
                co_await AgeingQuery::computeAgeingViews(books, *asOn, companyGuid, a.payables);
            // The ledger ties to the party's whole FIFO balance: an age rule that leaves young bills
            // out of the list is no fault in the books.
            const double wholeBalance =
                a.single.isEmpty() || a.rule == QLatin1String("all")
                    ? 0.0
                    : signedSum(_ageingBillRows(views.fifo, *asOn, a.basis, a.n, a.exclude, a.single,
                                                a.partySet, a.amountColumn, QStringLiteral("all"), kFifoView),
                                a.amountColumn);
            const bool allParties = a.single.isEmpty() && a.names.size() < 2;
            const bool condensed = a.detail == QLatin1String("summary") ||
                                   a.detail == QLatin1String("party") || a.detail == QLatin1String("buckets");
            AgeingViewRows shown;
            // The folds serve all parties together, where bill rows would be many and are not
            // needed for the answer. Named parties and the bill view need the rows themselves.
            if (allParties && condensed)
                shown =
                    _ageingCondensedViews(views.fifo, views.billwise, *asOn,
                                          {a.basis, a.n, a.exclude, a.single, a.partySet, a.rule}, a.detail,
                                          {a.amountColumn, a.basisLabel, asOnYmd, a.ruleLabel, a.scopeLabel});
            else
                shown = fromBillRows(std::move(views), *asOn, decoded, a, asOnYmd);
            // Shared because the reconciliation writes into it across its suspensions, while this
            // coroutine goes on using it afterwards.
            auto meta = std::make_shared<Json>(totalsMeta(shown.fifoTotal, shown.billTotal, a.basis));
            if (!a.single.isEmpty()) {
                const double balance = a.rule == QLatin1String("all") ? shown.fifoTotal : wholeBalance;
                co_await _ageingReco(companyGuid, a.single, fromYmd, asOnYmd, balance, meta);
            }
            r.rows = std::move(shown.rows);
            // Several names have "Total" as their figure, the party view has the side's amount
            // column; the name counts tested here keep the two filters from both running.
            if (a.names.size() >= 2 && a.minAmount > 0)
                r.rows = partiesFromMinimum(r.rows, a.minAmount);
            if (a.detail == QLatin1String("party")) {
                if (a.names.size() < 2 && a.minAmount > 0)
                    r.rows = minAmountRows(r.rows, a.amountColumn, a.minAmount);
                const Json listed = r.rows;
                r.rows = co_await _addTermsColumn(listed, companyGuid);
                // The band results join the totals already in the meta; a key present in both
                // takes the value from the bands.
                if (!shown.ageBands.is_null())
                    meta->update(shown.ageBands);
            }
            r.meta = *meta;
            present(r, decoded, a, asOnYmd);
            // The total rows come last: after the minimum, so that they add up just the parties
            // still listed, and after the terms column, so that they get its blank cell.
            if (a.detail == QLatin1String("party") && a.names.size() < 2)
                r.rows = withPartyViewTotals(r.rows, a.amountColumn);
        }
    } catch (...) {
        // The exception is kept and dealt with after the try block, so a failure in any of the
        // branches ends in the same way.
        failure = std::current_exception();
    }
    if (failure) {
        // The cause goes to the log alone; the reader gets a general text, and whatever r held by
        // then is dropped.
        log::line(QStringLiteral("RAV Oze · report failed: ") + errorOf(failure));
        co_return notice(
            QStringLiteral("We could not work this report out just now. Try again in a moment."));
    }
    co_return r;
}

} // namespace zuvo
