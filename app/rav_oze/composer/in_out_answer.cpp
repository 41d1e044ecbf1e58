/*
 * Composes an answer with money coming in on one side and going out on the other. _inOut finds the
 * two columns by words in their names and hands over to the plain table when it can't. Otherwise
 * it gathers the rows that are not totals, with their sums, in a Flow, and the headline, hero, gap
 * remark, figures and share text are all drawn from that Flow. The Flow must therefore be complete
 * before verdict is called.
 */
#include "rav_oze/composer/in_out_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/headline_voice.h"
#include "rav_oze/composer/plain_table_answer.h"
#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

namespace in_out_impl {

// Column order decides, not needle order: with "Credit" before "Receipt", the needles receipt and
// credit find "Credit". Column names are lowered before the test, so needles must be written in
// lower case.
QString firstColumnWith(const QStringList &cols, std::initializer_list<const char *> needles)
{
    for (const QString &col : cols)
        for (const char *needle : needles)
            if (col.toLower().contains(QLatin1String(needle)))
                return col;
    return {};
}

// The sums and the rows must be filled together, as net() works from the sums while the sentences
// pick single rows.
struct Flow
{
    QString labelColumn, inColumn, outColumn;
    Json rows = Json::array();
    double in = 0, out = 0;
    double net() const { return in - out; }
    double inOf(const Json &row) const { return magnitude(row, inColumn); }
    double outOf(const Json &row) const { return magnitude(row, outColumn); }
};

// The first row with the most traffic, both sides together.
const Json &busiest(const Flow &f)
{
    // Needs at least one row, which callers ensure by checking the count. The strict comparison
    // keeps the earlier row on a tie: 100 in and 50 out stays ahead of a later 0 in and 150 out.
    // The returned reference points into f.rows.
    const Json *best = &f.rows.front();
    for (const Json &row : f.rows)
        if (f.inOf(row) + f.outOf(row) > f.inOf(*best) + f.outOf(*best))
            best = &row;
    return *best;
}

QString plFlowLead(const QString &rest)
{
    // The first entry spells out std::pair so that the list's type can be deduced; the others may
    // then be bare braces. A dimension not listed gives an empty lead, and the sentence opens
    // without one.
    for (const auto &[key, lead] : {std::pair{"month", "Month by month"},
                                    {"quarter", "Quarter by quarter"},
                                    {"week", "Week by week"},
                                    {"parent_voucher_type", "Split by voucher type"},
                                    {"voucher_name", "Split by voucher name"}})
        if (rest == QLatin1String(key))
            return QLatin1String(lead);
    return {};
}

// Tries the P&L voices, then the two flow voices, and ends with a general sentence that suits any
// pair of columns.
QString verdict(const Flow &f, const QString &voice)
{
    const auto abbr = [](double x) { return SqlFmt::moneyAbbr(x); };
    const double net = f.net();
    const qsizetype count = qsizetype(f.rows.size());
    const QString netWord = net < 0 ? QStringLiteral("outgoing") : QStringLiteral("in your favour");
    if (voice.startsWith(QLatin1String("pl_flow_"))) {
        // Drops the 8 characters of "pl_flow_", leaving the dimension, such as "month".
        const QString lead = plFlowLead(voice.mid(8));
        const QString opening =
            lead.isEmpty() ? QStringLiteral("Your P&L shows") : lead + QStringLiteral(", your P&L shows");
        const QString gap =
            net < 0 ? QStringLiteral("expenses run ") + abbr(net) + QStringLiteral(" ahead of income")
                    : QStringLiteral("income runs ") + abbr(net) + QStringLiteral(" ahead of expenses");
        return opening + QLatin1Char(' ') + abbr(f.in) + QStringLiteral(" of income against ") + abbr(f.out) +
               QStringLiteral(" of expenses · ") + gap + QStringLiteral(" so far.");
    }
    const QString s = count == 1 ? QString() : QStringLiteral("s");
    // The row count guards busiest(), which can't work on an empty list; with no rows both flow
    // voices fall through to the general sentence.
    if (voice == QStringLiteral("flow_months") && count >= 1)
        return abbr(f.in) + QStringLiteral(" came in and ") + abbr(f.out) +
               QStringLiteral(" went out over ") + QString::number(count) + QStringLiteral(" month") + s +
               QStringLiteral(" · net ") + abbr(net) + QLatin1Char(' ') + netWord +
               QStringLiteral(". The busiest month was ") + SqlFmt::month(cell(busiest(f), f.labelColumn)) +
               QLatin1Char('.');
    if (voice == QStringLiteral("flow_accounts") && count >= 1) {
        const Json &top = busiest(f);
        return QStringLiteral("Your money moves through ") + QString::number(count) +
               QStringLiteral(" bank / cash account") + s + QStringLiteral(" · ") +
               headlineLabel(cellText(top, f.labelColumn), f.labelColumn) +
               QStringLiteral(" sees the most traffic (") + abbr(f.inOf(top)) + QStringLiteral(" in, ") +
               abbr(f.outOf(top)) + QStringLiteral(" out). Net across all: ") + abbr(net) +
               (net < 0 ? QStringLiteral(" out.") : QStringLiteral(" in."));
    }
    // The verbs follow the column names, so Receipt and Payment columns read "came in" and "went
    // out", while Credit and Debit columns read "credited" and "debited".
    const QString inWord = f.inColumn.toLower().contains(QLatin1String("receipt"))
                               ? QStringLiteral("came in")
                               : QStringLiteral("credited");
    const QString outWord = f.outColumn.toLower().contains(QLatin1String("payment"))
                                ? QStringLiteral("went out")
                                : QStringLiteral("debited");
    return abbr(f.in) + QLatin1Char(' ') + inWord + QStringLiteral(" and ") + abbr(f.out) + QLatin1Char(' ') +
           outWord + QStringLiteral(" · net ") + abbr(net) + QLatin1Char(' ') + netWord + QLatin1Char('.');
}

} // namespace in_out_impl

ComposedAnswer _inOut(const AskZuvoResult &result, const AskZuvoDecoded &decoded, const ComposeContext &ctx,
                      const QStringList &cols, QStringList notes)
{
    using namespace in_out_impl;
    const QString voice = ravOzeHeadlineVoice(decoded);
    Flow f;
    f.labelColumn = cols.value(0);
    f.inColumn = firstColumnWith(cols, {"receipt", "credit", "income"});
    f.outColumn = firstColumnWith(cols, {"payment", "debit", "expense"});
    // Both sides are required, since one column alone has nothing to set against it. The daybook
    // ledger list goes to the plain table even when both columns exist.
    if (voice == QStringLiteral("daybook_ledgers") || f.inColumn.isEmpty() || f.outColumn.isEmpty())
        return _plainTable(result, decoded, ctx, cols, std::move(notes));
    // Total lines are left out because they would count the money twice: rows of 100 and 50 with a
    // total of 150 would add up to 300.
    for (const Json &row : result.rows)
        if (!_isTotalLabel(row, f.labelColumn)) {
            f.rows.push_back(row);
            f.in += f.inOf(row);
            f.out += f.outOf(row);
        }
    const double net = f.net();

    ComposedAnswer a;
    a.kind = QStringLiteral("in_out");
    a.caption = QStringLiteral("Money in vs money out · both sides shown, never netted silently");
    a.hero = SqlFmt::moneyAbbr(net);
    a.heroUnit = net < 0 ? QStringLiteral("net out") : QStringLiteral("net in");
    // The value is stored without its sign and the unit tells the direction: 80 in and 100 out
    // give 20 with "net out".
    a.heroValue = std::fabs(net) + 0.0;
    a.method = QStringLiteral(
        "Money in and money out are added up separately, then netted · the two sides are always "
        "shown, never silently merged.");
    a.headline = verdict(f, voice);
    // With a single row the widest gap would only repeat the net, so the remark needs two.
    if (f.rows.size() >= 2) {
        const Json *widest = &f.rows.front();
        // Measures the difference between the sides, where busiest() measures their sum. A row of
        // 100 in and 20 out has a gap of 80 and beats one of 300 in and 290 out, although the
        // second has more traffic.
        const auto gap = [&f](const Json &row) { return std::fabs(f.inOf(row) - f.outOf(row)); };
        for (const Json &row : f.rows)
            if (gap(row) > gap(*widest))
                widest = &row;
        a.meaning << QStringLiteral("The biggest in-vs-out gap is at ") +
                         SqlFmt::label(cell(*widest, f.labelColumn), f.labelColumn) + QStringLiteral(" (") +
                         SqlFmt::moneyAbbr(gap(*widest)) + QStringLiteral(").");
    }
    a.kpis = {{QStringLiteral("In"), SqlFmt::money(f.in), {}},
              {QStringLiteral("Out"), SqlFmt::money(f.out), {}},
              {QStringLiteral("Net"),
               SqlFmt::money(net) + (net < 0 ? QStringLiteral(" out") : QStringLiteral(" in")),
               {}}};
    a.notes = std::move(notes);
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share this on WhatsApp"))};
    // Uses the finished headline, so this must come after verdict has set it.
    a.shareText = _shareText(ctx, a.headline, f.labelColumn, f.rows, f.inColumn);
    return a;
}

} // namespace zuvo
