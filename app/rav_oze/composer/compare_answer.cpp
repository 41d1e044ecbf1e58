/*
 * Puts the first two visible value columns of a result side by side and words the change between
 * them. One row, picked by its label, supplies the hero, the tiles and the headline; a further
 * pass over the rows finds the line that moved most. Figures are compared as magnitudes, with the
 * sign dropped. With fewer than two value columns the whole call goes to _plainTable instead.
 */
#include "rav_oze/composer/compare_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/plain_table_answer.h"
#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

namespace compare_impl {

bool containsAnyOf(const QString &text, std::initializer_list<const char *> needles)
{
    for (const char *needle : needles)
        if (text.contains(QLatin1String(needle)))
            return true;
    return false;
}

// The row the verdict speaks of: the last invoice, net or total line, else the first value line,
// else the last row.
qsizetype headlineRowIndex(const Json &rows, const QString &labelColumn)
{
    const qsizetype n = qsizetype(rows.size());
    // Scans from the bottom, so the lowest of several matches wins: for Sales, Net sales, Freight
    // and Invoice value the result is 3. The two words may stand anywhere in the label, while
    // _isTotalLabel looks at its start.
    for (qsizetype i = n - 1; i >= 0; --i) {
        const Json &row = rows[size_t(i)];
        if (containsAnyOf(cellText(row, labelColumn).toLower(), {"invoice", "net"}) ||
            _isTotalLabel(row, labelColumn))
            return i;
    }
    for (qsizetype i = 0; i < n; ++i)
        if (cellText(rows[size_t(i)], labelColumn).toLower().contains(QLatin1String("value")))
            return i;
    // With no rows this is -1, which can't be used as an index, so _compare needs at least one
    // row; composeAnswer turns an empty result away before it dispatches a shape.
    return n - 1;
}

// Finds the row with the largest absolute change between the two columns, leaving out the headline
// row, which is already told, and rows that count things, whose numbers aren't money. Returns
// empty text when no row moved by more than 0.01.
QString moverLine(const Json &rows, const QString &labelColumn, const QString &headlineLabel,
                  const QString &current, const QString &other)
{
    const Json *winner = nullptr;
    double most = 0;
    for (const Json &row : rows) {
        const QString label = cellText(row, labelColumn);
        if (label == headlineLabel || containsAnyOf(label.toLower(), {"voucher", "entries", "count"}))
            continue;
        const double movement = std::fabs(magnitude(row, current) - magnitude(row, other));
        // Strictly greater, so the earlier of two equal movers is kept. A row now at 160 against
        // 100 moves 60, one now at 20 against 90 moves 70, so the second wins and reads as down.
        if (movement > most) {
            most = movement;
            winner = &row;
        }
    }
    if (!winner || most <= 0.01)
        return {};
    return SqlFmt::label(cell(*winner, labelColumn), labelColumn) + QStringLiteral(" moved the most: ") +
           (magnitude(*winner, current) >= magnitude(*winner, other) ? QStringLiteral("up ")
                                                                     : QStringLiteral("down ")) +
           SqlFmt::moneyAbbr(most) + QLatin1Char('.');
}

} // namespace compare_impl

ComposedAnswer _compare(const AskZuvoResult &result, const AskZuvoDecoded &decoded, const ComposeContext &ctx,
                        const QStringList &cols, QStringList notes)
{
    using namespace compare_impl;
    const QStringList compared = visibleValueColumns(result.ui, cols);
    if (compared.size() < 2)
        return _plainTable(result, decoded, ctx, cols, std::move(notes));
    const QString &current = compared[0];
    const QString &other = compared[1];
    const QString labelColumn = cols.value(0);
    const Json &head = result.rows[size_t(headlineRowIndex(result.rows, labelColumn))];
    const double now = magnitude(head, current);
    const double then = magnitude(head, other);
    const double change = now - then;
    const QString direction = change > 0.005     ? QStringLiteral("up")
                              : change >= -0.005 ? QStringLiteral("level")
                                                 : QStringLiteral("down");
    // then is a magnitude and so never negative; the floor keeps a near-nil base out of the
    // division. With now 120 and then 100 the change is 20 and pct is worked from 20; without a
    // percentage heroUnit stays empty.
    const bool hasPct = then > 0.01;
    const QString pct = hasPct ? SqlFmt::pct(std::fabs(change) / then * 100) : QString();

    ComposedAnswer a;
    a.kind = QStringLiteral("compare");
    a.caption = current + QStringLiteral(" vs ") + other;
    a.hero = SqlFmt::moneyAbbr(now);
    a.heroValue = now;
    if (hasPct)
        a.heroUnit = direction + QLatin1Char(' ') + pct + QStringLiteral(" vs ") + other;
    a.kpis = {{current, SqlFmt::money(now), {}}, {other, SqlFmt::money(then), {}}};
    // The other window needs a real figure before a change is worded; otherwise the tiles stop at
    // two, no mover is sought and a note points to the compare window.
    if (then > 0.005) {
        a.headline = SqlFmt::label(cell(head, labelColumn), labelColumn) + QStringLiteral(": ") +
                     SqlFmt::moneyAbbr(now) + QStringLiteral(" vs ") + SqlFmt::moneyAbbr(then) +
                     QStringLiteral(" · ") + direction + QLatin1Char(' ') + SqlFmt::moneyAbbr(change) +
                     (hasPct ? QStringLiteral(" (") + pct + QLatin1Char(')') : QString()) + QLatin1Char('.');
        a.kpis.push_back(
            {QStringLiteral("Change"), direction + QLatin1Char(' ') + SqlFmt::money(std::fabs(change)), {}});
        if (const QString mover =
                moverLine(result.rows, labelColumn, cellText(head, labelColumn), current, other);
            !mover.isEmpty())
            a.meaning << mover;
    } else {
        a.headline = other +
                     QStringLiteral(" has no recorded value in its window, so there is nothing to compare "
                                    "against · the ") +
                     current + QStringLiteral(" figures stand on their own.");
        notes << QStringLiteral("If ") + other +
                     QStringLiteral(
                         " should have data, check the compare window · this usually means the books "
                         "don't cover that period.");
    }
    // The first test keeps two empty dates from matching and passing for a window that ends today.
    if (!ctx.toYmd.isEmpty() && ctx.toYmd == ctx.todayYmd)
        notes << QStringLiteral("The current window runs only to ") + SqlFmt::date(ctx.toYmd) +
                     QStringLiteral(" · not a like-for-like full period against ") + other + QLatin1Char('.');
    a.method = QStringLiteral(
        "The same measure is computed over each window with identical rules, then differenced. "
        "A dash means the other side has nothing to compare against.");
    a.notes = std::move(notes);
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share this comparison on WhatsApp"))};
    // Needs a.headline already set, since the message quotes it; the rows are listed with the
    // current column only.
    a.shareText = _shareText(ctx, a.headline, labelColumn, result.rows, current);
    return a;
}

} // namespace zuvo
