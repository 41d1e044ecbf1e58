/*
 * Builds two answers from the open bill rows that _fifoBillRows takes out of a result.
 * _ageingSpotlight sorts the bills by age, names the oldest and the biggest, and adds a line on
 * the oldest bill's party, judged by that party's newest bill. _ageingForecast makes one pass over
 * such rows and splits the amounts by age into overdue now and falling due within a given number
 * of days. There a positive Age Days means overdue, and zero or less means not yet overdue.
 * Nothing is kept between calls.
 */
#include "rav_oze/composer/ageing_spotlight.h"

#include "rav_oze/composer/ageing_rows.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/narrative.h"
#include "reports/sql_fmt.h"

#include <algorithm>
#include <set>

namespace zuvo {

namespace {

const QString kSpotParty = QStringLiteral("Party");
const QString kSpotAgeDays = QStringLiteral("Age Days");

// The answer for an empty bill list. It starts from a blank ComposedAnswer and not from
// ageingAnswerShell, so it sets the kind itself and fills only the caption and headline besides.
ComposedAnswer noOpenBills()
{
    ComposedAnswer a;
    a.kind = QStringLiteral("ageing");
    a.caption = QStringLiteral("Oldest unpaid bill");
    a.headline = QStringLiteral("No open bills.");
    return a;
}

// The smallest age of the party's bills; none when no bill of the party has a date that reads.
std::optional<qint64> newestBillAge(const Json &rows, const QString &party, const QString &reference)
{
    // Stays empty until a date reads, so the caller can tell an unknown age from an age of zero
    // days.
    std::optional<qint64> newest;
    for (const Json &row : rows) {
        if (cellText(row, kSpotParty) != party)
            continue;
        // The first readable age is taken whatever its value; later ones replace it only when
        // smaller. Bills aged 40, 12 and 25 days give 40, then 12, and the 25 changes nothing.
        if (const auto days = daysSinceBill(row, reference); days && (!newest || *days < *newest))
            newest = days;
    }
    return newest;
}

// A spotlight line only when the party's newest bill has a known age: an unknown age is neither
// a live account nor a silent one.
std::optional<QString> accountLine(const QString &party, const std::optional<qint64> &newest,
                                   bool receivables)
{
    if (!newest)
        return std::nullopt;
    NarrativeFactSheet sheet;
    sheet.receivables = receivables;
    sheet.spotlight = true;
    // 30 days is the last age that counts as alive: 30 picks SPOT_ACCOUNT_ALIVE below, 31 picks
    // SPOT_ACCOUNT_SILENT. The same flag goes into the sheet and chooses the key, so the two
    // cannot disagree.
    sheet.accountAlive = *newest <= 30;
    sheet.spotlightParty = party;
    sheet.spotlightNewestDays = *newest;
    return renderC4eNarrative(sheet.accountAlive ? QStringLiteral("SPOT_ACCOUNT_ALIVE")
                                                 : QStringLiteral("SPOT_ACCOUNT_SILENT"),
                              sheet);
}

} // namespace

// The oldest bill is read from the front of the sorted rows, and its party then decides which rows
// newestBillAge looks at. The biggest bill is searched for separately; it may belong to another
// party or be the very same bill.
ComposedAnswer _ageingSpotlight(const AskZuvoResult &r, const ComposeContext &c, const QStringList &cols,
                                bool receivables)
{
    const QString out = _cOutCol(cols);
    Json rows = _fifoBillRows(r);
    // Compares the unrounded ages, largest first. Bills of equal age keep the order _fifoBillRows
    // gave, and that order settles which of them is called the oldest.
    std::stable_sort(rows.begin(), rows.end(), [](const Json &a, const Json &b) {
        return _num(a, kSpotAgeDays) > _num(b, kSpotAgeDays);
    });
    // Must stay ahead of the front() calls below, which need at least one row.
    if (rows.empty())
        return noOpenBills();

    // A reference into rows, just as biggest is a pointer into it further down, so rows must not
    // be sorted again or changed while either is in use.
    const Json &oldest = rows.front();
    const QString party = cellText(oldest, kSpotParty);
    const qint64 age = roundHalfAway(_num(oldest, kSpotAgeDays));
    const double amount = magnitude(oldest, out);
    const std::optional<qint64> newest = newestBillAge(rows, party, billAgeReference(c));
    const double total = _absSum(rows, out);
    // Starts at the oldest bill and moves only on a strictly larger amount, so on a tie the older
    // bill wins. Amounts of 500, 900 and 900 pick the second row.
    const Json *biggest = &rows.front();
    for (const Json &row : rows)
        if (magnitude(row, out) > magnitude(*biggest, out))
            biggest = &row;
    const QString biggestAbbr = SqlFmt::moneyAbbr(magnitude(*biggest, out));
    const QString biggestParty = cellText(*biggest, kSpotParty);
    const QString side = receivables ? QStringLiteral("receivables") : QStringLiteral("payables");
    const qint64 n = qint64(rows.size());

    ComposedAnswer a = ageingAnswerShell(QStringLiteral("Share this on WhatsApp"));
    // Carries the facts as plain values beside the wording: the amount is unformatted, while the
    // age is the rounded day count that the headline shows.
    a.position = {{"bill", cellText(oldest, QStringLiteral("Bill No.")).toStdString()},
                  {"party", party.toStdString()},
                  {"amount", amount},
                  {"age", age},
                  {"bill_date", cellText(oldest, QStringLiteral("Bill Date")).toStdString()},
                  {"due_date", cellText(oldest, QStringLiteral("Due Date")).toStdString()}};
    a.caption = QStringLiteral("Open ") + side + QStringLiteral(" · as on ") + SqlFmt::date(c.toYmd);
    a.hero = SqlFmt::moneyAbbr(total);
    a.heroUnit =
        QStringLiteral("across ") + countNoun(n, QStringLiteral("open bill"), QStringLiteral("open bills"));
    a.heroValue = total;
    a.headline = QStringLiteral("The biggest single bill is ") + biggestAbbr + QStringLiteral(" from ") +
                 biggestParty + QStringLiteral(". The oldest is ") + SqlFmt::money(amount) +
                 QStringLiteral(" on ") + party + QStringLiteral(", waiting ") + QString::number(age) +
                 QStringLiteral(" days. Both lists are below.");
    if (auto line = accountLine(party, newest, receivables))
        a.meaning << *line;
    a.shareText =
        QStringList{QStringLiteral("Open ") + side + QStringLiteral(" · ") + SqlFmt::moneyAbbr(total) +
                        QStringLiteral(" across ") + QString::number(n) + QStringLiteral(" bills"),
                    QStringLiteral("Biggest: ") + biggestAbbr + QStringLiteral(" (") + biggestParty +
                        QLatin1Char(')'),
                    QStringLiteral("Oldest: ") + SqlFmt::money(amount) + QStringLiteral(" on ") + party +
                        QStringLiteral(" · ") + QString::number(age) + QStringLiteral(" days"),
                    QStringLiteral("From the Tally books")}
            .join(QLatin1Char('\n'));
    a.body = QStringLiteral("spotlight");
    return a;
}

// With days = 7, a bill aged 3 is overdue now, bills aged 0 and -7 are tipping, and one aged -8 is
// in neither sum. The future figure is the two sums added, so it takes no payment in between into
// account: 1,000 overdue and 500 tipping give 1,500.
ComposedAnswer _ageingForecast(const AskZuvoResult &r, const ComposeContext &c, const QStringList &cols,
                               qint64 days, bool receivables)
{
    const QString out = _cOutCol(cols);
    double overdueNow = 0, tipping = 0;
    qint64 tipBills = 0;
    std::set<QString> tipParties;
    for (const Json &row : _fifoBillRows(r)) {
        const double amount = magnitude(row, out);
        // Drops bills with practically no amount, so that they raise neither the bill count nor
        // the party count.
        if (amount <= 0.005)
            continue;
        // Rounded before the tests, so both age limits work in whole days.
        const qint64 age = roundHalfAway(_num(row, kSpotAgeDays));
        if (age > 0) {
            overdueNow += amount;
        } else if (age >= -days) {
            tipping += amount;
            ++tipBills;
            // The set counts a party once however many of its bills tip over, while tipBills
            // counts each bill.
            tipParties.insert(cellText(row, kSpotParty));
        }
    }
    const QString asOn = SqlFmt::date(c.toYmd);
    const QString future = SqlFmt::date(_addDaysYmd(c.toYmd, days));
    const double overdueFuture = overdueNow + tipping;
    const QString n = QString::number(days);
    const QString parties =
        QString::number(tipParties.size()) + QLatin1Char(' ') + ageingSideNoun(receivables);
    // Only the caption uses this wording; the headline and the share text print the number even
    // for 7.
    const QString when = days == 7 ? QStringLiteral("a week from now") : n + QStringLiteral(" days from now");

    ComposedAnswer a = ageingAnswerShell(QStringLiteral("Share this on WhatsApp"));
    a.caption = (receivables ? QStringLiteral("Overdue · ") : QStringLiteral("Payables overdue · ")) + when +
                QStringLiteral(" · as on ") + asOn;
    a.headline = tipping > 0.005
                     ? SqlFmt::moneyAbbr(tipping) + QStringLiteral(" across ") + parties +
                           QStringLiteral(" tips past its due date within the next ") + n +
                           QStringLiteral(" days. A reminder BEFORE the due date is the cheapest collection "
                                          "you'll ever do.")
                     : QStringLiteral("Nothing tips over in the next ") + n + QStringLiteral(" days.");
    a.kpis = {{QStringLiteral("Overdue today"), SqlFmt::money(overdueNow), {}},
              {QStringLiteral("Tipping in ") + n + QStringLiteral(" days"), SqlFmt::money(tipping),
               QString::number(tipBills) + QStringLiteral(" bills · ") + parties},
              {QStringLiteral("Overdue by ") + future, SqlFmt::money(overdueFuture), {}}};
    a.position = {{"overdue_now", overdueNow},       {"tipping", tipping},
                  {"overdue_future", overdueFuture}, {"n", days},
                  {"as_on", asOn.toStdString()},     {"future_date", future.toStdString()},
                  {"tip_bills", tipBills},           {"tip_parties", qint64(tipParties.size())}};
    a.shareText = QStringLiteral("Overdue forecast · next ") + n + QStringLiteral(" days (as on ") + asOn +
                  QStringLiteral(")\nOverdue today ") + SqlFmt::money(overdueNow) + QStringLiteral(" → by ") +
                  future + QLatin1Char(' ') + SqlFmt::money(overdueFuture) +
                  QStringLiteral("\nFrom the Tally books");
    a.body = QStringLiteral("forecast");
    return a;
}

} // namespace zuvo
