/*
 * Turns one ageing list into one of five answers. Each entry point finds the amount column with
 * _cOutCol, takes its rows from _fifoBillRows, adds up the amounts and writes the result into a
 * shell from ageingAnswerShell. They differ in what they do with the rows: two use them as they
 * come, two keep only rows within an age limit, and one sorts them and cuts off the top ten. No
 * state passes between them. The receivables flag changes the wording and not which rows are
 * counted; the payment queue does without it, as it speaks of payables throughout.
 */
#include "rav_oze/composer/ageing_sub_answers.h"

#include "rav_oze/composer/ageing_rows.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/narrative.h"
#include "reports/sql_fmt.h"

#include <algorithm>

namespace zuvo {

namespace {

const QString kSubParty = QStringLiteral("Party");
const QString kSubAgeDays = QStringLiteral("Age Days");
const QString kSubListShare = QStringLiteral("Share this list on WhatsApp");

QString subAsOn(const ComposeContext &ctx)
{
    return SqlFmt::date(ctx.toYmd);
}

// The unit beside the hero amount; it is shared so that the answers above a line and newly overdue
// use the same words for each side.
QString toCollect(bool receivables)
{
    return receivables ? QStringLiteral("to collect") : QStringLiteral("to pay");
}

// Sets the three hero fields in one go, so the shown text and the raw number behind it are not
// updated apart. The caller formats the text, which is why some answers show a shortened amount
// and others the full one.
void setHero(ComposedAnswer &answer, const QString &hero, const QString &unit, double value)
{
    answer.hero = hero;
    answer.heroUnit = unit;
    answer.heroValue = value;
}

// Rows sorted by a key, largest first; equal keys keep their order.
Json sortedDescending(Json rows, const std::function<double(const Json &)> &key)
{
    // rows is this function's own copy, so the caller's list keeps its order. The key runs again
    // for each comparison and must give the same value for the same row. The test has to be a
    // strict >, because >= would break the ordering rule of std::stable_sort.
    std::stable_sort(rows.begin(), rows.end(),
                     [&key](const Json &a, const Json &b) { return key(a) > key(b); });
    return rows;
}

} // namespace

// Does no filtering: the amount line is read from the decoded binds just to be named in the text,
// so the rows must already be those above it. Each row is counted as one party.
ComposedAnswer _ageingAboveX(const AskZuvoResult &r, const AskZuvoDecoded &d, const ComposeContext &c,
                             const QStringList &cols, bool receivables)
{
    const QString out = _cOutCol(cols);
    const Json rows = _fifoBillRows(r);
    const QString count = QString::number(rows.size());
    const double total = _absSum(rows, out);
    const QString line = SqlFmt::money(double(wholeNumberBind(d.binds, "_ageing_min_amount")));
    // The share is taken against fifo_total from the result's meta, because measuring the listed
    // rows against their own sum would give 100 percent. Rows worth 600,000 against a fifo_total
    // of 800,000 give 75. A fifo_total of 0.005 or less gives 0 and avoids the division.
    const double fifo = _num(cell(r.meta, QStringLiteral("fifo_total")));
    const double share = fifo > 0.005 ? total / fifo * 100 : 0;
    const QString parties = ageingSideNoun(receivables);

    ComposedAnswer a = ageingAnswerShell(kSubListShare);
    a.caption = receivables ? QStringLiteral("Above ") + line + QStringLiteral(" · ") + count +
                                  QStringLiteral(" customers · as on ") + subAsOn(c)
                            : QStringLiteral("Above ") + line + QStringLiteral(" payable · ") + count +
                                  QStringLiteral(" suppliers");
    setHero(a, SqlFmt::moneyAbbr(total), toCollect(receivables), total);
    a.headline = count + QLatin1Char(' ') + parties + QStringLiteral(" cross the ") + line +
                 QStringLiteral(" line · together they're ") + SqlFmt::pct(share) +
                 QStringLiteral(" of everything ") +
                 (receivables ? QStringLiteral("owed to you") : QStringLiteral("you owe")) +
                 QStringLiteral(". These ") + count + QStringLiteral(" relationships are your ") +
                 (receivables ? QStringLiteral("collections") : QStringLiteral("payment")) +
                 QStringLiteral(" strategy.");
    a.shareText = _shareText(c, count + QLatin1Char(' ') + parties + QStringLiteral(" above ") + line,
                             kSubParty, rows, out);
    a.body = QStringLiteral("above_x");
    return a;
}

// One pass builds both the clean list and the due-soon sum. A party is judged by its Oldest Days
// value, so a single late bill takes it off the list together with its whole amount.
ComposedAnswer _ageingWithinClean(const AskZuvoResult &r, const ComposeContext &c, const QStringList &cols,
                                  bool receivables)
{
    const QString out = _cOutCol(cols);
    const Json rows = _fifoBillRows(r);
    Json clean = Json::array();
    double dueSoon = 0;
    for (const Json &row : rows) {
        // Tests the unrounded value, so 0.4 already counts as late although it would round to 0.
        if (_num(row, QStringLiteral("Oldest Days")) > 0)
            continue;
        clean.push_back(row);
        const qint64 oldest = roundHalfAway(_num(row, QStringLiteral("Oldest Days")));
        // Due soon is the last week up to the due date, both ends included: an Oldest Days of -7
        // or 0 adds the row's full amount, -8 adds nothing. The row stays in the clean list either
        // way.
        if (oldest >= -7 && oldest <= 0)
            dueSoon += magnitude(row, out);
    }
    const double cleanTotal = _absSum(clean, out);
    const QString cleanCount = QString::number(clean.size());
    // A share of parties, not of money. The casts keep the division out of whole numbers, where
    // any list short of complete would give 0: 2 clean of 3 gives 66.67, shown as 67%. With no
    // rows a dash takes the place of a division by zero.
    const QString partyShare =
        rows.empty() ? QStringLiteral("—")
                     : QString::number(roundHalfAway(double(clean.size()) / double(rows.size()) * 100)) +
                           QLatin1Char('%');
    const QString parties = ageingSideNoun(receivables);

    ComposedAnswer a = ageingAnswerShell(kSubListShare);
    a.caption = (receivables ? QStringLiteral("Inside agreed terms · the clean list · as on ")
                             : QStringLiteral("Inside terms · clean suppliers · as on ")) +
                subAsOn(c);
    setHero(a, SqlFmt::moneyAbbr(cleanTotal), QStringLiteral("inside terms"), cleanTotal);
    a.headline =
        cleanCount + QLatin1Char(' ') + parties + QStringLiteral(" · ") + partyShare +
        QStringLiteral(" of everyone ") +
        (receivables ? QStringLiteral("who owes you") : QStringLiteral("you owe")) +
        QStringLiteral(
            " · are fully inside the terms they agreed. Nothing on this list needs chasing. It's here "
            "so you can see the healthy half, not just the problems.");
    NarrativeFactSheet sheet;
    sheet.receivables = receivables;
    sheet.withinList = true;
    sheet.withinDueSoon = dueSoon;
    // The renderer may return nothing, and then the answer simply has no meaning line.
    if (auto line = renderC4eNarrative(QStringLiteral("WITHIN_DUE_SOON"), sheet))
        a.meaning << *line;
    a.shareText =
        _shareText(c, cleanCount + QLatin1Char(' ') + parties + QStringLiteral(" fully inside terms"),
                   kSubParty, clean, out);
    return a;
}

// With 14 parties worth 1,000,000 and the ten largest worth 800,000, k is 10, share is 80, rest is
// 4 and average is 200,000 / 4 = 50,000.
ComposedAnswer _ageingPareto(const AskZuvoResult &r, const ComposeContext &c, const QStringList &cols,
                             bool receivables)
{
    const QString out = _cOutCol(cols);
    // Has to be sorted by amount, since the top group below is simply the first k rows. The lambda
    // holds out by reference, which works because sortedDescending is done with it before it
    // returns.
    const Json rows =
        sortedDescending(_fifoBillRows(r), [&out](const Json &row) { return magnitude(row, out); });
    const qint64 n = qint64(rows.size());
    // Shorter lists are taken whole: 8 parties give k = 8 and rest = 0.
    const qint64 k = std::min<qint64>(n, 10);
    const double total = _absSum(rows, out);
    Json top = Json::array();
    for (qint64 i = 0; i < k; ++i)
        top.push_back(rows[std::size_t(i)]);
    const double topSum = _absSum(top, out);
    // Guards against dividing by a total of zero, as the rest >= 1 test below does for the average
    // when nobody is left outside the top group.
    const double share = total > 0.005 ? topSum / total * 100 : 0;
    const qint64 rest = n - k;
    const double average = rest >= 1 ? (total - topSum) / double(rest) : 0;
    const QString parties = ageingSideNoun(receivables);

    ComposedAnswer a = ageingAnswerShell(QStringLiteral("WhatsApp the top list"));
    // The raw figures behind the text; share is a percentage here and not a fraction.
    a.position = {{"k", k}, {"n", n}, {"topk", topSum}, {"total", total}, {"avg", average}, {"share", share}};
    a.caption = receivables ? QStringLiteral("How much of what you're owed sits with a few customers")
                            : QStringLiteral("How much of what you owe sits with a few suppliers");
    a.hero = SqlFmt::pct(share);
    const QString kText = QString::number(k), restText = QString::number(rest);
    a.headline = receivables
                     ? QStringLiteral("Your top ") + kText + QStringLiteral(" customers hold ") +
                           SqlFmt::moneyAbbr(topSum) + QStringLiteral(" of the ") + SqlFmt::moneyAbbr(total) +
                           QStringLiteral(" owed to you. The other ") + restText +
                           QStringLiteral(" owe about ") + SqlFmt::moneyAbbr(average) +
                           QStringLiteral(" each.")
                     : QStringLiteral("Your top ") + kText + QStringLiteral(" suppliers hold ") +
                           SqlFmt::moneyAbbr(topSum) + QStringLiteral(" of the ") + SqlFmt::moneyAbbr(total) +
                           QStringLiteral(" you owe. You owe the other ") + restText +
                           QStringLiteral(" about ") + SqlFmt::moneyAbbr(average) + QStringLiteral(" each.");
    NarrativeFactSheet sheet;
    sheet.receivables = receivables;
    sheet.pareto = true;
    sheet.paretoParties = k;
    sheet.paretoShare = SqlFmt::pct(share);
    if (auto line = renderC4eNarrative(QStringLiteral("PARETO_PHONE_NUMBERS"), sheet))
        a.meaning << *line;
    // The title counts all n parties, but the rows handed over are the top group alone.
    a.shareText = _shareText(c,
                             QStringLiteral("Top ") + kText + QStringLiteral(" of ") + QString::number(n) +
                                 QLatin1Char(' ') + parties + QStringLiteral(" hold ") + SqlFmt::pct(share),
                             kSubParty, top, out);
    a.body = QStringLiteral("pareto");
    return a;
}

// Takes the rows as given and tests no dates, so days must be the same span that limited the rows.
// Here the number goes only into the caption and the share title; a different value would change
// the words and not the sum.
ComposedAnswer _ageingNewlyOverdue(const AskZuvoResult &r, const ComposeContext &c, const QStringList &cols,
                                   qint64 days, bool receivables)
{
    const QString out = _cOutCol(cols);
    const Json rows = _fifoBillRows(r);
    const double total = _absSum(rows, out);
    const QString n = QString::number(days);

    ComposedAnswer a = ageingAnswerShell(kSubListShare);
    a.caption = (receivables ? QStringLiteral("Newly overdue · last ")
                             : QStringLiteral("Newly overdue to suppliers · last ")) +
                n + QStringLiteral(" days · as on ") + subAsOn(c);
    setHero(a, SqlFmt::money(total), toCollect(receivables), total);
    a.headline = QString::number(rows.size()) +
                 QStringLiteral(" bills just tipped past their due date. Money is easiest to ") +
                 (receivables ? QStringLiteral("collect") : QStringLiteral("clear")) +
                 QStringLiteral(
                     " in the first days after it turns late · this is the list where a soft reminder still "
                     "works.");
    a.shareText = _shareText(c,
                             QStringLiteral("Newly overdue ") +
                                 (receivables ? QStringLiteral("debtors") : QStringLiteral("creditors")) +
                                 QStringLiteral(" · last ") + n + QStringLiteral(" days"),
                             kSubParty, rows, out);
    return a;
}

// payable adds up all bills above the small-amount limit, while the queue takes just those whose
// Age Days is -7 or more. Bills aged 12, 0, -5 and -20 worth 100, 200, 300 and 400 give a payable
// of 1,000 and a queue of 600, in the order 12, 0, -5.
ComposedAnswer _ageingPayQueue(const AskZuvoResult &r, const ComposeContext &c, const QStringList &cols)
{
    const QString out = _cOutCol(cols);
    double payable = 0;
    Json queue = Json::array();
    for (const Json &row : _fifoBillRows(r)) {
        const double amount = magnitude(row, out);
        if (amount <= 0.005)
            continue;
        // Added before the age test, so that bills outside the queue still count toward the whole
        // payable.
        payable += amount;
        if (roundHalfAway(_num(row, kSubAgeDays)) >= -7)
            queue.push_back(row);
    }
    // Puts the longest overdue bills at the front, the order the headline refers to. std::move
    // hands the array over without a copy, and the sorted one is assigned back.
    queue = sortedDescending(std::move(queue), [](const Json &row) { return _num(row, kSubAgeDays); });
    const double queueTotal = _absSum(queue, out);
    const QString queueCount = QString::number(queue.size());

    ComposedAnswer a = ageingAnswerShell(QStringLiteral("WhatsApp the payment plan"));
    a.position = {{"total_all", payable}, {"queue_total", queueTotal}};
    a.caption = QStringLiteral("This week's payment queue · as on ") + subAsOn(c);
    setHero(a, SqlFmt::money(queueTotal), QStringLiteral("to pay now"), queueTotal);
    a.headline =
        queueCount +
        QStringLiteral(
            " bills are past or at their due date · clearing them in this order protects your supplier "
            "terms. The rest of your ") +
        SqlFmt::moneyAbbr(payable) + QStringLiteral(" payable isn't due yet.");
    a.shareText = QStringList{QStringLiteral("Payment queue · as on ") + subAsOn(c),
                              queueCount + QStringLiteral(" bills, ") + SqlFmt::money(queueTotal) +
                                  QStringLiteral(" due now"),
                              QStringLiteral("From the Tally books")}
                      .join(QLatin1Char('\n'));
    a.body = QStringLiteral("queue");
    return a;
}

} // namespace zuvo
