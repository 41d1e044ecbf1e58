/*
 * Turns the rows of an ageing question into an answer, either by handing them to a more specific
 * view or by building the general one here. The router looks at the party bind first, then the
 * analysis bind, then the rule bind, and checks that the columns a view needs are present; the
 * first match wins. A view whose callback isn't set in `ComposerFamilies` falls back to the
 * general answer. The general answer splits the rows by their View column, takes one view as the
 * main figure and uses another, if there is one, for comparison.
 */
#include "rav_oze/composer/ageing_answer.h"

#include "rav_oze/composer/age_buckets.h"
#include "rav_oze/composer/ageing_rows.h"
#include "rav_oze/composer/compose_answer.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/reco_block.h"
#include "reports/sql_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

// The `extern` declaration in the header included above gives this constant external linkage; a
// namespace-scope const would otherwise be private to this file, and the due-soon and call lists
// use it too.
const QString kAgeingMethod = QStringLiteral(
    "A bill is outstanding when payments and credits against it don't cover it as on the date shown; its age "
    "counts days from the bill or due date. Payments are matched to bills FIFO where Tally has no bill-wise "
    "link.");

namespace {

// Must match the text in the View column exactly. The due-soon and call lists look for the same
// words in `pickRows`, so a change to the view's name has to reach both places.
const QString kFifo = QStringLiteral("Payment-adjusted FIFO");

// A party list is recognised by its columns and not by a bind, because the views behind this test
// depend on how the rows are shaped.
bool isPartyList(const QStringList &cols)
{
    return cols.contains(QStringLiteral("Bills")) && cols.contains(QStringLiteral("Oldest Days"));
}

// Takes the ordinary answer for the same rows and replaces its "largest" line with one worked out
// from the party buckets.
ComposedAnswer heatMap(const AskZuvoResult &r, const AskZuvoDecoded &d, const ComposeContext &c,
                       const QStringList &cols, const ComposerFamilies &f)
{
    // With `_c4x_analysis` still set to age_heatmap, the routing in `_ageing` would pick the heat
    // map again, so the inner answer is composed from a request passed through `withoutBind`.
    const ComposedAnswer inner = composeAnswer(r, withoutBind(d, "_c4x_analysis"), c, f);
    const auto parties = computePartyAgeBuckets(_heatMapRows(r.rows), ageingAmountColumn(cols, false));
    QStringList lines;
    // The general answer may already name a largest party. That line is matched by its wording, so
    // rewording it in `generalMeaning` without changing this test would leave two such lines.
    for (const QString &line : inner.meaning)
        if (!line.contains(QLatin1String("is the largest")))
            lines << line;
    double sum = 0;
    for (const PartyAgeBuckets &p : parties)
        sum += p.total;
    // A single party would be 100% of the total, which says nothing. With 60,000 held by the first
    // of several parties that sum to 200,000, the share is 60,000 / 200,000 * 100 = 30.
    if (parties.size() >= 2 && sum > 0.01)
        lines << parties.front().party + QStringLiteral(" is the largest · ") +
                     SqlFmt::moneyAbbr(parties.front().total) + QStringLiteral(" (") +
                     SqlFmt::pct(parties.front().total / sum * 100) + QStringLiteral(" of the total).");
    return inner.withAnalysis(lines);
}

} // namespace

QString ageingAmountColumn(const QStringList &cols, bool totalToo)
{
    for (const QString &col : cols)
        if (col.contains(QLatin1String("Outstanding")) || (totalToo && col == QStringLiteral("Total")))
            return col;
    // For an empty column list the index is -1, and `value()` then returns an empty name where
    // `at()` would be out of range.
    return cols.value(cols.size() - 1);
}

qint64 ageingDaysBind(const Json &binds)
{
    return wholeNumberBind(binds, "_ageing_days");
}

// The order of the tests is the rule here: a question about one party with matching columns goes
// to its own view even when an analysis or a rule is also set. If its columns don't match, it
// carries on through the later tests.
ComposedAnswer _ageing(const AskZuvoResult &r, const AskZuvoDecoded &d, const ComposeContext &c,
                       const QStringList &cols, QStringList notes, const ComposerFamilies &f)
{
    const Json &b = d.binds;
    // Any side other than "payables", including none at all, is treated as receivables.
    const bool receivables = bindText(b, "_ageing_side") != QStringLiteral("payables");
    const QString party = bindText(b, "party");
    const QString rule = bindText(b, "_ageing_rule");
    const QString analysis = bindText(b, "_c4x_analysis");
    const qint64 days = ageingDaysBind(b);
    const auto general = [&] { return _ageingGeneral(r, d, c, cols, notes); };
    const auto has = [&cols](const char *name) { return cols.contains(QLatin1String(name)); };

    if (!party.isEmpty() && has("Bill No.") && has("Age Days"))
        return f.singleParty ? f.singleParty(r, d, c, cols, notes, party, receivables) : general();
    if (!party.isEmpty() && has("0-30"))
        return f.singlePartyBuckets ? f.singlePartyBuckets(r, d, c, notes, party, receivables) : general();
    // The forecast and newly-overdue views get seven days when the bind is below 1; the call list
    // and the due-soon list are given `days` as it was read.
    const qint64 lensDays = days >= 1 ? days : 7;
    if (analysis == QStringLiteral("age_heatmap"))
        return heatMap(r, d, c, cols, f);
    if (analysis == QStringLiteral("forecast"))
        return f.forecast ? f.forecast(r, c, cols, lensDays, receivables) : general();
    if (analysis == QStringLiteral("spotlight"))
        return f.spotlight ? f.spotlight(r, c, cols, receivables) : general();
    if (analysis == QStringLiteral("pay_queue"))
        return f.payQueue ? f.payQueue(r, c, cols) : general();
    if (analysis == QStringLiteral("newly_overdue"))
        return f.newlyOverdue ? f.newlyOverdue(r, c, cols, lensDays, receivables) : general();
    // From here on, the analyses also need the party-list columns. Without them a "pareto"
    // question, for example, goes on to the rule test and may end in the general answer.
    const bool partyList = isPartyList(cols);
    if (partyList && analysis == QStringLiteral("pareto"))
        return f.pareto ? f.pareto(r, c, cols, receivables) : general();
    if (partyList && analysis == QStringLiteral("within_clean"))
        return f.withinClean ? f.withinClean(r, c, cols, receivables) : general();
    if (partyList && analysis == QStringLiteral("above_x"))
        return f.aboveX ? f.aboveX(r, d, c, cols, receivables) : general();
    // These two analyses pass their name on, which selects their own caption and headline in the
    // call list; the plain "over" rule below leaves it empty and gets the wording based on days.
    if (partyList && (analysis == QStringLiteral("doubtful") || analysis == QStringLiteral("credit_period")))
        return _ageingCallList(r, c, cols, notes, days, receivables, analysis);
    if (partyList && rule == QStringLiteral("over"))
        return _ageingCallList(r, c, cols, notes, days, receivables);
    // Both row shapes are accepted because `_ageingDueSoon` handles one row per bill as well as
    // one row per party.
    if (rule == QStringLiteral("due_soon") && (partyList || has("Bill No.")))
        return _ageingDueSoon(r, c, cols, notes, days, receivables);
    return general();
}

namespace {

// Totals and rows by view name. Vectors keep the order in which views were met, which decides the
// fallback main view and the comparison view.
struct ViewTotals
{
    std::vector<std::pair<QString, double>> totals; // in the order they were recorded
    std::vector<std::pair<QString, Json>> rows;     // in the order of each view's first row

    // The pointer leads into `totals`, so it holds only until that vector grows.
    const double *totalOf(const QString &view) const
    {
        for (const auto &[name, total] : totals)
            if (name == view)
                return &total;
        return nullptr;
    }
    Json rowsOf(const QString &view) const
    {
        for (const auto &[name, list] : rows)
            if (name == view)
                return list;
        return Json::array();
    }
};

// Separates total rows from detail rows, so that a total is not counted along with the rows it
// sums: details of 100 and 50 plus a total row of 150 give 150, not 300. Without a View column,
// everything falls under one empty view name.
ViewTotals splitViews(const Json &rows, const QString &labelColumn, const QString &amountColumn, bool hasView)
{
    ViewTotals v;
    for (const Json &row : rows) {
        const QString view = hasView ? cellText(row, QStringLiteral("View")) : QString();
        if (_isTotalLabel(row, labelColumn)) {
            auto it = std::find_if(v.totals.begin(), v.totals.end(),
                                   [&](const auto &t) { return t.first == view; });
            if (it == v.totals.end())
                it = v.totals.insert(v.totals.end(), {view, 0.0});
            it->second += magnitude(row, amountColumn);
            continue;
        }
        auto it = std::find_if(v.rows.begin(), v.rows.end(), [&](const auto &t) { return t.first == view; });
        if (it == v.rows.end())
            it = v.rows.insert(v.rows.end(), {view, Json::array()});
        it->second.push_back(row);
    }
    // A view that came without a total row gets the sum of its details. A total found in the rows
    // is kept, even if the details add up differently.
    for (const auto &[view, list] : v.rows)
        if (!v.totalOf(view)) {
            double sum = 0;
            for (const Json &row : list)
                sum += magnitude(row, amountColumn);
            v.totals.emplace_back(view, sum);
        }
    return v;
}

// Gives at most two lines: the gap between the two views, then either the heaviest overdue bucket
// or, when no bucket line can be made, the largest row.
QStringList generalMeaning(const QStringList &cols, const Json &mainRows, double total,
                           const std::optional<double> &other, bool receivables, const QString &labelColumn,
                           const QString &amountColumn)
{
    QStringList lines;
    // Gaps of 1 or less are ignored as too small to mention. With a total of 80,000 against
    // 100,000 of open bills, the line speaks of 20,000 on-account.
    if (other && std::fabs(*other - total) > 1)
        lines << QStringLiteral("Tally's bill-wise view shows ") + SqlFmt::moneyAbbr(*other) +
                     QStringLiteral(" of open bills; ") + SqlFmt::moneyAbbr(std::fabs(*other - total)) +
                     QStringLiteral(" of ") +
                     (receivables ? QStringLiteral("receipts") : QStringLiteral("payments")) +
                     QStringLiteral(
                         " sit on-account (not linked to a bill), which the payment-adjusted view nets "
                         "off oldest-first.");
    QString heaviest;
    double heaviestSum = 0;
    for (const QString &col : cols) {
        // "Not due" money is left out because the line names an overdue bucket.
        if (!_isAgeBucketColumn(col) || col == QStringLiteral("Not due"))
            continue;
        double sum = 0;
        for (const Json &row : mainRows)
            sum += magnitude(row, col);
        // The first bucket is taken whatever its sum, and later ones must be strictly larger, so
        // the earlier column wins a tie.
        if (heaviest.isEmpty() || sum > heaviestSum) {
            heaviest = col;
            heaviestSum = sum;
        }
    }
    if (!mainRows.empty() && !heaviest.isEmpty() && heaviestSum > 0.01 && total > 0.01) {
        lines << QStringLiteral("The heaviest overdue bucket is ") + heaviest + QStringLiteral(" days · ") +
                     SqlFmt::moneyAbbr(heaviestSum) + QStringLiteral(" (") +
                     SqlFmt::pct(heaviestSum / total * 100) + QStringLiteral(" of the total).");
        return lines;
    }
    if (mainRows.size() < 2 || total <= 0.01)
        return lines;
    const Json *largest = nullptr;
    for (const Json &row : mainRows)
        if (!largest || magnitude(row, amountColumn) > magnitude(*largest, amountColumn))
            largest = &row;
    const double amount = magnitude(*largest, amountColumn);
    lines << SqlFmt::label(cell(*largest, labelColumn), labelColumn) + QStringLiteral(" is the largest · ") +
                 SqlFmt::moneyAbbr(amount) + QStringLiteral(" (") + SqlFmt::pct(amount / total * 100) +
                 QStringLiteral(" of the total).");
    return lines;
}

// Offers the 90-day party list only while no ageing rule is set; an answer that already applies a
// rule gets no such button. The question's other binds are carried over, and the side, detail,
// rule and days are overwritten.
std::optional<ComposedAction> followUp(const AskZuvoDecoded &d, bool receivables)
{
    if (!cell(d.binds, QStringLiteral("_ageing_rule")).is_null())
        return std::nullopt;
    Json binds = d.binds.is_object() ? d.binds : Json::object();
    const QString side = valueText(cell(d.binds, QStringLiteral("_ageing_side")));
    binds["_ageing_side"] = (side.isEmpty() ? QStringLiteral("receivables") : side).toStdString();
    binds["_ageing_detail"] = "party";
    binds["_ageing_rule"] = "over";
    binds["_ageing_days"] = 90;
    ComposedAction action;
    action.label = receivables ? QStringLiteral("Who has crossed 90 days? (party-wise)")
                               : QStringLiteral("What have you owed beyond 90 days?");
    action.question = withBinds(d, binds);
    return action;
}

} // namespace

ComposedAnswer _ageingGeneral(const AskZuvoResult &r, const AskZuvoDecoded &d, const ComposeContext &c,
                              const QStringList &cols, QStringList notes)
{
    const bool receivables = bindText(d.binds, "_ageing_side") != QStringLiteral("payables");
    const QString amountColumn = ageingAmountColumn(cols);
    const QString labelColumn =
        cols.contains(QStringLiteral("Party")) ? QStringLiteral("Party") : cols.value(0);
    const ViewTotals views =
        splitViews(r.rows, labelColumn, amountColumn, cols.contains(QStringLiteral("View")));

    // The payment-adjusted view leads whenever it has a total, wherever it stands in the rows.
    // Otherwise the view of the first detail row leads, and with no detail rows the name stays
    // empty.
    QString mainView;
    if (views.totalOf(kFifo))
        mainView = kFifo;
    else if (!views.rows.empty())
        mainView = views.rows.front().first;
    const Json mainRows = views.rowsOf(mainView);
    double total = 0;
    if (const double *t = views.totalOf(mainView))
        total = *t;
    // The first recorded total of another view becomes the comparison figure. Its presence also
    // adds the "Actual dues" caption, the two KPIs and the gap line, so a result with one view
    // shows none of these.
    std::optional<double> other;
    for (const auto &[name, value] : views.totals)
        if (name != mainView) {
            other = value;
            break;
        }
    const QString date = SqlFmt::date(c.toYmd);
    const QString summary =
        (receivables ? QStringLiteral("Customers owe you ") : QStringLiteral("You owe suppliers ")) +
        SqlFmt::moneyAbbr(total) + QStringLiteral(" as on ") + date + QLatin1Char('.');

    ComposedAnswer answer;
    answer.kind = QStringLiteral("ageing");
    answer.caption = (receivables ? QStringLiteral("To collect (Sundry Debtors) · as on ")
                                  : QStringLiteral("To pay (Sundry Creditors) · as on ")) +
                     date + (other ? QStringLiteral(" · Actual dues") : QString());
    answer.hero = SqlFmt::moneyAbbr(total);
    answer.heroUnit = receivables ? QStringLiteral("to collect") : QStringLiteral("to pay");
    answer.heroValue = total;
    answer.method = kAgeingMethod;
    if (other)
        answer.kpis = {{QStringLiteral("Actual dues (ties to ledger)"), SqlFmt::money(total), {}},
                       {QStringLiteral("Open bills in Tally (as entered)"), SqlFmt::money(*other), {}}};
    answer.meaning = generalMeaning(cols, mainRows, total, other, receivables, labelColumn, amountColumn);
    answer.notes = std::move(notes);
    if (auto action = followUp(d, receivables))
        answer.actions.push_back(*action);
    answer.actions.push_back(ComposedAction::shareAction(QStringLiteral("Share this on WhatsApp")));
    // The share text lists the main view's rows only, since mixing in the other view would repeat
    // parties; the reconciliation below is given the whole result.
    answer.shareText = _shareText(c, summary, labelColumn, mainRows, amountColumn);
    _buildReco(r, receivables).copyInto(answer);
    return answer;
}

} // namespace zuvo
