/*
 * Builds the answer about money not matched to bills, for receipts or payments depending on one
 * flag, from figures in the result's meta. The total and the party count come from their own cells
 * and the rows from a separate list, so neither is recomputed from the other. A party count of
 * zero returns early, before the list is read. Otherwise the parsed rows, kept in the order they
 * arrived, feed the lead sentence, the position table and the bullets of the share text.
 */
#include "rav_oze/composer/on_account_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/narrative.h"
#include "reports/sql_fmt.h"

namespace zuvo {

namespace {

// Party stays Json so the position table can pass it on unchanged; text is made from it with
// valueText only where a sentence needs it.
struct OnAccountRow
{
    Json party; // as the report sent it
    double unmatched = 0;
    double openBills = 0;
};

// Keeps the order of the list, which matters because leadLine takes the front row as the leader.
std::vector<OnAccountRow> onAccountRows(const Json &meta)
{
    std::vector<OnAccountRow> rows;
    const Json &list = cell(meta, QStringLiteral("onacc_rows"));
    // Anything but an array gives an empty result, and the caller then has no lead sentence, no
    // table rows and no bullets.
    if (!list.is_array())
        return rows;
    // Items that are not objects are skipped silently, so there can be fewer rows than the party
    // count in the caption.
    for (const Json &item : list)
        if (item.is_object())
            rows.push_back({cell(item, QStringLiteral("party")), _num(item, QStringLiteral("unmatched")),
                            _num(item, QStringLiteral("open_bills"))});
    return rows;
}

// Looks at the front row alone and does not search for the largest, so "leads" holds only if the
// list arrives with the largest amount first.
std::optional<QString> leadLine(const std::vector<OnAccountRow> &rows)
{
    // The empty test must come first, as front() on an empty vector is undefined. An amount of
    // 0.01 or less, negatives included, gives no sentence.
    if (rows.empty() || rows.front().unmatched <= 0.01)
        return std::nullopt;
    const OnAccountRow &first = rows.front();
    const QString party = valueText(first.party);
    // With 500 unmatched and 200 in open bills both amounts are named; with 500 and 0 the sentence
    // below is used instead.
    if (first.openBills > 0.01)
        return party + QStringLiteral(" leads · ") + SqlFmt::moneyAbbr(first.unmatched) +
               QStringLiteral(" to reconcile against open bills of ") + SqlFmt::moneyAbbr(first.openBills) +
               QLatin1Char('.');
    return party + QStringLiteral(" leads · ") + SqlFmt::moneyAbbr(first.unmatched) +
           QStringLiteral(
               " with no open bill on the other side; likely an advance or a missing bill reference.");
}

} // namespace

ComposedAnswer _onAccountAnswer(const AskZuvoResult &r, const ComposeContext &c, bool receivables)
{
    const double total = _num(cell(r.meta, QStringLiteral("onacc_total")));
    // The count is read as a double, so it is made whole here for the exact test against zero and
    // for the text.
    const qint64 k = roundHalfAway(_num(cell(r.meta, QStringLiteral("onacc_parties"))));
    const QString date = SqlFmt::date(c.toYmd);
    const QString partyWord = receivables ? QStringLiteral("customers") : QStringLiteral("suppliers");

    ComposedAnswer a;
    a.kind = QStringLiteral("ageing");
    a.body = QStringLiteral("on_account");
    a.heroUnit = QStringLiteral("to reconcile");
    a.method = QStringLiteral("Each row is one unmatched item as your books keep it: money on a bill "
                              "reference with nothing to net, an "
                              "unadjusted advance, or an unallocated balance. Nothing is netted here · "
                              "matching them in Tally clears "
                              "both the open-bill list and this one.");
    a.caption = (receivables ? QStringLiteral("Receipts not matched to bills · ")
                             : QStringLiteral("Payments not matched to bills · ")) +
                QString::number(k) + QLatin1Char(' ') + partyWord + QStringLiteral(" · as on ") + date;
    // Decided by the party count, not by the total or the rows. Position, actions, meaning and
    // share text keep their defaults on this path.
    if (k == 0) {
        a.hero = SqlFmt::moneyAbbr(0);
        a.heroValue = 0;
        a.headline = receivables
                         ? QStringLiteral("Every receipt is set against its bill · the pending lists your "
                                          "books show are real. Nothing to reconcile.")
                         : QStringLiteral("Every payment is set against its bill · the pending lists your "
                                          "books show are real. Nothing to reconcile.");
        return a;
    }

    const std::vector<OnAccountRow> rows = onAccountRows(r.meta);
    if (auto lead = leadLine(rows))
        a.meaning << *lead;
    NarrativeFactSheet sheet;
    sheet.receivables = receivables;
    sheet.onAccount = true;
    // The narrative line is optional and goes after the lead, so meaning may hold two lines, one
    // or none.
    if (auto line = renderC4eNarrative(QStringLiteral("ONACC_NEVER_NETTED"), sheet))
        a.meaning << *line;
    a.hero = SqlFmt::moneyAbbr(total);
    a.heroValue = total;
    a.headline = receivables ? QStringLiteral("Money from ") + QString::number(k) +
                                   QStringLiteral(" customers came in but was never set against specific "
                                                  "bills · every row below is one such "
                                                  "receipt, advance, or unallocated balance, so their "
                                                  "pending lists read larger than reality. "
                                                  "Ten minutes of matching in Tally fixes both.")
                             : QStringLiteral("Money to ") + QString::number(k) +
                                   QStringLiteral(" suppliers went out but was never set against specific "
                                                  "bills · every row below is one such "
                                                  "payment, advance, or unallocated balance, so their "
                                                  "pending lists read larger than reality. "
                                                  "Ten minutes of matching in Tally fixes both.");
    // Each row becomes a positional triple of party, unmatched and open bills, so whatever reads
    // it depends on this order.
    Json positionRows = Json::array();
    for (const OnAccountRow &row : rows)
        positionRows.push_back(Json::array({row.party, row.unmatched, row.openBills}));
    a.position = {{"rows", positionRows}, {"total", total}, {"k", k}};
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share this list on WhatsApp"))};
    QStringList lines{(receivables ? QStringLiteral("On-account receipts · as on ")
                                   : QStringLiteral("On-account payments · as on ")) +
                          date,
                      QString::number(k) + QLatin1Char(' ') + partyWord + QStringLiteral(", ") +
                          SqlFmt::money(total) + QStringLiteral(" unmatched")};
    // At most five parties are listed: with 8 rows the last three get no bullet, though the count
    // and total above still come from the meta.
    for (std::size_t i = 0; i < rows.size() && i < 5; ++i)
        lines << QStringLiteral("• ") + valueText(rows[i].party) + QStringLiteral(" · ") +
                     SqlFmt::money(rows[i].unmatched);
    lines << QStringLiteral("From the Tally books");
    a.shareText = lines.join(QLatin1Char('\n'));
    return a;
}

} // namespace zuvo
