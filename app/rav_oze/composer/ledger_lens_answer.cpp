/*
 * Turns the rows of a one-ledger query into a ComposedAnswer, choosing the wording by the columns
 * the result has. _ledgerLens wraps the result, context and columns in a Lens, gathers pointers to
 * the rows that are not total lines, and hands the Lens to the first branch whose columns match; a
 * plain row count is the answer when none does. The branches build a verdict sentence and pass it
 * to Lens::answer, which fills the parts they have in common. Balances are signed, credit positive
 * and debit negative, and _llDrCr turns the sign into a suffix.
 */
#include "rav_oze/composer/ledger_lens_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/headline_voice.h"
#include "reports/sql_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace ledger_lens_impl {

QString col(const char *name)
{
    return QLatin1String(name);
}

// The noun brings its own leading space: 1 with " entry" gives "1 entry", while 0 and 5 take the
// plural form.
QString plural(qint64 n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1String(n == 1 ? one : many);
}

// Read-only view handed to the branches for one _ledgerLens call. It holds references, and body
// points into result.rows, so a Lens must not outlive the result or see its rows change.
struct Lens
{
    const AskZuvoResult &result;
    const ComposeContext &ctx;
    const QStringList &cols;
    std::vector<const Json *> body; // rows that are not total lines by the first column

    double num(const Json &row, const char *name) const { return _num(row, col(name)); }
    // The verdict goes into both the headline and the share text, so the two cannot drift apart.
    // Hero, KPIs and notes are left for the caller to add.
    ComposedAnswer answer(const QString &kind, const QString &caption, const QString &verdict,
                          const QString &shareLabel, const QString &labelColumn, const QString &valueColumn,
                          const Json &shareRows) const
    {
        ComposedAnswer a;
        a.kind = kind;
        a.caption = caption;
        a.headline = verdict;
        a.actions = {ComposedAction::shareAction(shareLabel)};
        a.shareText = _shareText(ctx, verdict, labelColumn, shareRows, valueColumn);
        return a;
    }
};

// Needs at least one row, which _ledgerLens checks before calling; rows after the first are not
// read.
ComposedAnswer balance(const Lens &l)
{
    const Json &row = l.result.rows.front();
    const double opening = l.num(row, "opening"), closing = l.num(row, "closing");
    // Positive means towards the credit: opening -1000 and closing 500 give 1500, "to the credit";
    // opening 500 and closing 200 give -300, "to the debit".
    const double movement = closing - opening;
    const qint64 vouchers = roundHalfAway(l.num(row, "voucher_count"));
    const double debit = magnitude(row, col("total_dr")), credit = magnitude(row, col("total_cr"));
    const QString name = cell(row, col("ledger")).is_null() ? l.ctx.title : cellText(row, col("ledger"));
    // A change below half a paisa is rounding dust from the subtraction, so it reads as unchanged.
    const QString moved =
        std::fabs(movement) < 0.005
            ? QStringLiteral("unchanged")
            : QStringLiteral("moved ") + SqlFmt::moneyAbbr(movement) +
                  (movement > 0 ? QStringLiteral(" to the credit") : QStringLiteral(" to the debit"));
    const QString verdict = name + QStringLiteral(" closed at ") + _llDrCr(closing) +
                            QStringLiteral(" · opened ") + _llDrCr(opening) + QStringLiteral(", then ") +
                            moved + QStringLiteral(" across ") + plural(vouchers, " voucher", " vouchers") +
                            QStringLiteral(" (") + SqlFmt::moneyAbbr(debit) + QStringLiteral(" Dr, ") +
                            SqlFmt::moneyAbbr(credit) + QStringLiteral(" Cr).");
    const QString group = cellText(row, col("parent_group"));
    // The share rows are an empty array because the verdict already states the one balance there
    // is.
    ComposedAnswer a = l.answer(
        QStringLiteral("kpi"),
        group.isEmpty() ? QStringLiteral("Closing balance") : group + QStringLiteral(" · closing balance"),
        verdict, QStringLiteral("Share on WhatsApp"), l.cols.value(0), col("closing"), Json::array());
    a.hero = _llDrCr(closing);
    // Keeps the signed number behind the hero text, so a debit balance is negative here.
    a.heroValue = closing;
    a.kpis = {{QStringLiteral("Opening"), _llDrCr(opening), {}},
              {QStringLiteral("Debit"), SqlFmt::money(debit), {}},
              {QStringLiteral("Credit"), SqlFmt::money(credit), {}},
              {QStringLiteral("Closing"), _llDrCr(closing), {}}};
    return a;
}

// Nothing is sorted here: "the biggest" is the first row kept, so the result must arrive with the
// largest gross_moved first.
ComposedAnswer counterLedgers(const Lens &l)
{
    std::vector<const Json *> rows;
    // body was filtered by the first column only, so the total label is tested again on
    // counter_ledger, which may stand elsewhere. Residual rows are dropped from the count and
    // headline, but the share text still receives the full result.
    for (const Json *row : l.body)
        if (_num(*row, col("is_resid")) == 0 && !_isTotalLabel(*row, col("counter_ledger")))
            rows.push_back(row);
    const qint64 n = qint64(rows.size());
    QString verdict = QStringLiteral("No other ledger moved this account in the window.");
    if (n >= 1) {
        const Json &top = *rows.front();
        verdict = plural(n, " ledger", " ledgers") + QStringLiteral(" moved this account · the biggest is ") +
                  headlineLabel(cellText(top, col("counter_ledger")), col("counter_ledger")) +
                  QStringLiteral(" at ") + SqlFmt::moneyAbbr(l.num(top, "gross_moved")) +
                  QStringLiteral(" (") + _llDrCr(l.num(top, "net_moved")) + QStringLiteral(" net).");
    }
    return l.answer(QStringLiteral("table"), plural(n, " counter-ledger", " counter-ledgers"), verdict,
                    QStringLiteral("Share on WhatsApp"), col("counter_ledger"), col("gross_moved"),
                    l.result.rows);
}

ComposedAnswer voucherTypes(const Lens &l)
{
    std::vector<const Json *> rows = l.body;
    // Ranks by both sides added, not by net: a type with 50,000 debit and 50,000 credit nets to 0
    // yet moved 100,000.
    const auto turnover = [](const Json *row) {
        return magnitude(*row, col("dr_total")) + magnitude(*row, col("cr_total"));
    };
    // Only the copied pointers are sorted, so result.rows keeps its order for the share text.
    // Types with equal turnover stay in result order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&turnover](const Json *a, const Json *b) { return turnover(a) > turnover(b); });
    const qint64 n = qint64(rows.size());
    QString verdict = QStringLiteral("No vouchers touched this ledger in the window.");
    if (n >= 1) {
        const Json &top = *rows.front();
        verdict = QStringLiteral("Mostly ") + headlineLabel(cellText(top, col("vch_type")), col("vch_type")) +
                  QStringLiteral(" · ") + SqlFmt::moneyAbbr(turnover(&top)) + QStringLiteral(" across ") +
                  plural(roundHalfAway(l.num(top, "vouchers")), " voucher", " vouchers") +
                  QStringLiteral(", the largest of ") + plural(n, " type", " types") + QLatin1Char('.');
    }
    return l.answer(QStringLiteral("table"), plural(n, " voucher type", " voucher types"), verdict,
                    QStringLiteral("Share on WhatsApp"), col("vch_type"), col("net"), l.result.rows);
}

ComposedAnswer statement(const Lens &l)
{
    const qint64 n = qint64(l.body.size());
    const QString entries = plural(n, " entry", " entries");
    // The balance comes from the last row of the whole result, so rows must arrive in running
    // order. With n at 1 or more there is a row for back() to return.
    const QString verdict = n >= 1 ? entries + QStringLiteral(" in this window · the balance runs to ") +
                                         _llDrCr(l.num(l.result.rows.back(), "running_balance")) +
                                         QLatin1Char('.')
                                   : QStringLiteral("No transactions in this window.");
    return l.answer(QStringLiteral("table"), entries, verdict, QStringLiteral("Share statement on WhatsApp"),
                    l.cols.value(0), col("running_balance"), l.result.rows);
}

ComposedAnswer openBills(const Lens &l)
{
    // The total is read from the first row rather than summed; an empty result counts as 0 and
    // gets the settled wording.
    const double total = l.result.rows.empty() ? 0 : l.num(l.result.rows.front(), "total_outstanding");
    // The on-account line is not a bill, so it is left out of the count. The match is on the exact
    // text, which must stay equal to the name the result uses.
    const qint64 bills = std::count_if(l.body.begin(), l.body.end(), [](const Json *row) {
        return cellText(*row, col("reference_name")) != QStringLiteral("On Account / Opening");
    });
    const QString billsText = plural(bills, " open bill", " open bills");
    const QString verdict = std::fabs(total) >= 0.005
                                ? _llDrCr(total) + QStringLiteral(" outstanding across ") + billsText +
                                      QStringLiteral(" as on ") + SqlFmt::date(l.ctx.toYmd) + QLatin1Char('.')
                                : QStringLiteral("Nothing outstanding · every bill is settled.");
    ComposedAnswer a =
        l.answer(QStringLiteral("table"), billsText, verdict, QStringLiteral("Share on WhatsApp"),
                 col("reference_name"), col("outstanding"), l.result.rows);
    a.hero = _llDrCr(total);
    a.heroValue = total;
    return a;
}

} // namespace ledger_lens_impl

// The nil test comes first, so a leftover such as -0.003 has no side instead of showing as a
// debit.
QString _llDrCr(double amount)
{
    if (std::fabs(amount) < 0.005)
        return QStringLiteral("₹0");
    return SqlFmt::money(amount) + (amount >= 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

ComposedAnswer _ledgerLens(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                           QStringList notes)
{
    using namespace ledger_lens_impl;
    Lens lens{result, ctx, cols, {}};
    // The loop must bind by reference: body keeps addresses, and a copied row would be gone after
    // its turn.
    for (const Json &row : result.rows)
        if (!_isTotalLabel(row, cols.value(0)))
            lens.body.push_back(&row);
    const auto has = [&cols](const char *name) { return cols.contains(QLatin1String(name)); };
    ComposedAnswer a;
    // The order settles results that fit several shapes: opening with closing wins over
    // counter_ledger, and so on down. balance reads the first row unasked, hence the empty test;
    // an empty result moves on to the later branches.
    if (has("opening") && has("closing") && !result.rows.empty()) {
        a = balance(lens);
    } else if (has("counter_ledger")) {
        a = counterLedgers(lens);
    } else if (has("vch_type")) {
        a = voucherTypes(lens);
    } else if (has("running_balance") && !result.rows.empty()) {
        a = statement(lens);
    } else if (has("reference_name") && has("outstanding")) {
        a = openBills(lens);
    } else {
        const qint64 n = qint64(lens.body.size());
        a.kind = QStringLiteral("table");
        a.caption = QString::number(n) + QStringLiteral(" rows");
        a.headline =
            QStringLiteral("Ledger Lens · ") + QString::number(n) + QStringLiteral(" rows in this window.");
        a.actions = {ComposedAction::shareAction(QStringLiteral("Share on WhatsApp"))};
    }
    // Set last, because a branch replaces the whole answer and would wipe notes stored earlier.
    a.notes = std::move(notes);
    return a;
}

} // namespace zuvo
