/*
 * Builds the two answers about balances with parties, one for advances on a chosen side and one
 * for the net of receivables against payables. Both take their figures from the result's meta map
 * through countAt and amountAt, and don't add up rows. The advances answer uses the rows for its
 * shared list alone, while the position answer also feeds a fact sheet to the narrative renderer
 * and hands the whole position map on to the view.
 */
#include "rav_oze/composer/trade_position_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/narrative.h"
#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

namespace {

// Name of the amount column that the shared list reads, for customers and suppliers alike.
const QString kAdvanceHeld = QStringLiteral("Advance held");

// Counts and day ages arrive as general numbers in the map, so they are rounded to whole ones here
// before being printed.
qint64 countAt(const Json &map, const char *key)
{
    return roundHalfAway(_num(cell(map, QLatin1String(key))));
}

double amountAt(const Json &map, const char *key)
{
    return _num(cell(map, QLatin1String(key)));
}

// Takes the two keys by name so that both tiles share one wording: 12 parties and an oldest age of
// 95 give "12 parties · oldest 95 d".
QString sideKpiNote(const Json &position, const char *parties, const char *oldest)
{
    return QString::number(countAt(position, parties)) + QStringLiteral(" parties · oldest ") +
           QString::number(countAt(position, oldest)) + QStringLiteral(" d");
}

} // namespace

// The receivables flag changes the words alone; the total and the count come from the same two
// meta keys either way, so the result must already be for the side asked about.
ComposedAnswer _advancesAnswer(const AskZuvoResult &r, const ComposeContext &c, bool receivables)
{
    const double total = amountAt(r.meta, "advances_total");
    const qint64 n = countAt(r.meta, "advances_count");
    const QString count = QString::number(n);
    const QString asOn = SqlFmt::date(c.toYmd);

    ComposedAnswer a;
    a.kind = QStringLiteral("ranked");
    a.caption =
        receivables
            ? QStringLiteral("Advances held · ") + count + QStringLiteral(" customers · as on ") + asOn
            : QStringLiteral("Advances paid · ") + count + QStringLiteral(" suppliers · as on ") + asOn;
    a.hero = SqlFmt::moneyAbbr(total);
    a.heroUnit = receivables ? QStringLiteral("held for you") : QStringLiteral("paid ahead");
    a.heroValue = total;
    a.method = QStringLiteral(
        "Advances are the opposite-side ledger balances (debtors in credit / creditors in debit) · never "
        "netted into the outstanding total.");
    a.headline =
        receivables
            ? count + QStringLiteral(" customer") +
                  (n == 1 ? QStringLiteral(" has") : QStringLiteral("s have")) +
                  QStringLiteral(
                      " paid you more than they owe · advances sitting in your books. Kept separate from "
                      "what's owed to you, never mixed in.")
            : count + QStringLiteral(
                          " suppliers you've paid ahead of their bills · your money sitting on their side. "
                          "Kept separate from what you owe, never mixed in.");
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share this list on WhatsApp"))};
    Json rows = Json::array();
    // If the rows are not an array, the shared list is simply empty and the figures above still
    // stand. Total rows are dropped because they are not parties.
    if (r.rows.is_array())
        for (const Json &row : r.rows)
            if (!_isTotalLabel(row, QStringLiteral("Party")))
                rows.push_back(row);
    a.shareText = _shareText(c, a.headline, QStringLiteral("Party"), rows, kAdvanceHeld);
    return a;
}

ComposedAnswer _positionAnswer(const AskZuvoResult &r, const ComposeContext &c)
{
    const Json position = cell(r.meta, QStringLiteral("position"));
    // The sign of net picks the wording and is then removed: -5000 is shown as 5000 "against you".
    // Exactly zero counts as in your favour. Anything that prints netAmount must therefore carry
    // standing or similar words, or the direction is lost.
    const double net = amountAt(position, "net");
    const bool inFavour = net >= 0;
    const double netAmount = std::abs(net);
    const QString asOn = SqlFmt::date(c.toYmd);
    // Formatted once and used in both the tiles and the shared text, so the two can't differ.
    const QString recvTotal = SqlFmt::money(amountAt(position, "recv_total"));
    const QString payTotal = SqlFmt::money(amountAt(position, "pay_total"));
    const QString standing = inFavour ? QStringLiteral("in your favour") : QStringLiteral("against you");

    ComposedAnswer a;
    a.kind = QStringLiteral("ageing");
    a.caption = QStringLiteral("Your trade position · as on ") + asOn;
    a.hero = SqlFmt::money(netAmount);
    a.heroUnit = standing;
    a.heroValue = netAmount;
    a.method = QStringLiteral(
        "Both sides are computed by the same payment-adjusted engine as on the date shown; the net is their "
        "difference · the two sides are always shown, never silently merged.");
    a.headline =
        inFavour ? QStringLiteral("If every bill were settled today, your trade would hand you ") +
                       SqlFmt::moneyAbbr(netAmount) +
                       QStringLiteral(". Whether that's comfortable depends on the clock below.")
                 : QStringLiteral("If every bill were settled today, your trade would take ") +
                       SqlFmt::moneyAbbr(netAmount) +
                       QStringLiteral(" from you. Whether that's comfortable depends on the clock below.");
    NarrativeFactSheet sheet;
    sheet.position = true;
    sheet.receivables = inFavour;
    // Mind the pairing: extendDays takes the age of the oldest receivable, the credit you give,
    // and receiveDays that of the oldest payable, the credit you get.
    sheet.extendDays = countAt(position, "recv_oldest");
    sheet.receiveDays = countAt(position, "pay_oldest");
    sheet.over90Receivable = amountAt(position, "recv_over90");
    sheet.payQueue = amountAt(position, "pay_due7");
    // Each narrative may return nothing, in which case its line is left out. The order of the ids
    // is the order of the lines on screen.
    for (const char *id : {"POSITION_BANKER", "POSITION_90_COVERS_QUEUE"})
        if (auto line = renderC4eNarrative(QLatin1String(id), sheet))
            a.meaning << *line;
    a.kpis = {
        {QStringLiteral("Owed to you"), recvTotal, sideKpiNote(position, "recv_parties", "recv_oldest")},
        {QStringLiteral("You owe"), payTotal, sideKpiNote(position, "pay_parties", "pay_oldest")}};
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share this on WhatsApp"))};
    a.shareText =
        QStringList{QStringLiteral("Trade position · as on ") + asOn,
                    QStringLiteral("Owed to you ") + recvTotal + QStringLiteral(" · You owe ") + payTotal,
                    QStringLiteral("Net ") + SqlFmt::money(netAmount) + QLatin1Char(' ') + standing,
                    QStringLiteral("From the Tally books")}
            .join(QLatin1Char('\n'));
    // The body name and the raw position map go together: the map carries the details that the
    // headline and tiles don't show.
    a.body = QStringLiteral("position");
    a.position = position;
    return a;
}

} // namespace zuvo
