/*
 * Turns month rows into a trend answer: a window total, a sentence about the latest month and,
 * when a comparison is fair, the best, slowest and average months. Rows are first stripped of
 * totals and are expected oldest first, since the last one is treated as the latest. The helpers
 * in trend_impl decide whether that month is still running, and this choice steers which sentence
 * is written.
 */
#include "rav_oze/composer/trend_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/family_columns.h"
#include "reports/sql_fmt.h"

#include <QDate>
#include <cmath>

namespace zuvo {

namespace trend_impl {

// yyyymm of a month cell, or empty when it holds fewer than six digits.
QString monthKey(const Json &value)
{
    // Keeps plain ASCII digits and cuts to six, so "2024-03" and "20240315" both give "202403".
    // The extra test on the code is needed because isDigit also accepts digits of other scripts.
    QString digits;
    for (const QChar c : valueText(value))
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    return digits.size() >= 6 ? digits.left(6) : QString();
}

// Books that end before the last day of that month leave it running, whatever its length.
bool booksEndInside(const QString &booksEnd, const QString &key)
{
    // Needs a full yyyymmdd date in the same month as the key; an empty or differently shaped date
    // answers false.
    if (booksEnd.size() != 8 || booksEnd.left(6) != key)
        return false;
    // The calendar supplies the length, leap years included: for 202402 the last day is 29, so
    // books ending 20240228 stop inside the month and 20240229 does not. An impossible month falls
    // back to 31.
    const QDate first(key.left(4).toInt(), key.mid(4, 2).toInt(), 1);
    const int lastDay = first.isValid() ? first.daysInMonth() : 31;
    return booksEnd.mid(6, 2).toInt() < lastDay;
}

} // namespace trend_impl

ComposedAnswer _trend(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                      QStringList notes)
{
    using namespace trend_impl;
    const QString monthColumn = labelColumnOf(result.ui, cols);
    const QString valueColumn = measureColumnOf(result.ui, cols);
    Json months = Json::array();
    for (const Json &row : result.rows)
        if (!_isTotalLabel(row, monthColumn))
            months.push_back(row);
    ComposedAnswer a;
    // With no month rows the answer carries its kind and nothing else; the notes passed in are
    // dropped. Returning here also protects back() and the average below.
    a.kind = QStringLiteral("trend");
    if (months.empty())
        return a;

    const qsizetype count = qsizetype(months.size());
    double total = 0;
    for (const Json &row : months)
        total += magnitude(row, valueColumn);
    const Json &last = months.back();
    const double latest = magnitude(last, valueColumn);
    const QString latestMonth = SqlFmt::month(cell(last, monthColumn));
    const QString key = monthKey(cell(last, monthColumn));
    const bool todaysMonth = !key.isEmpty() && ctx.todayYmd.left(6) == key;
    // A month is unfinished if the books stop inside it or if it is today's month. A month cell
    // with no readable key is treated as finished.
    const bool running = !key.isEmpty() && (booksEndInside(ctx.booksEndYmd, key) || todaysMonth);

    // A lone month skips this branch even when it is running and gets the "Only ..." sentence
    // instead. That leaves the last branch with at least two months, which its look at the
    // second-last row relies on.
    if (count >= 2 && running) {
        a.headline = latestMonth + QStringLiteral(" has ") + SqlFmt::moneyAbbr(latest) +
                     QStringLiteral(" so far · it is not a full month yet, so no month-on-month verdict.");
    } else if (count == 1) {
        a.headline = QStringLiteral("Only ") + latestMonth + QStringLiteral(" has data in this window · ") +
                     SqlFmt::moneyAbbr(latest) + QLatin1Char('.');
    } else {
        const Json &before = months[months.size() - 2];
        const double previous = magnitude(before, valueColumn);
        // Change against the month before: from 200 to 150 is 50 / 200, so 25 percent, worded as
        // down. When the earlier month is 0.01 or less the percentage is left out and the
        // direction stands alone. Equal months read as up.
        const QString change =
            previous > 0.01 ? QLatin1Char(' ') + SqlFmt::pct(std::fabs(latest - previous) / previous * 100)
                            : QString();
        a.headline = latestMonth + QStringLiteral(" came in at ") + SqlFmt::moneyAbbr(latest) +
                     QStringLiteral(" · ") +
                     (latest >= previous ? QStringLiteral("up") : QStringLiteral("down")) + change +
                     QStringLiteral(" vs ") + SqlFmt::month(cell(before, monthColumn)) + QLatin1Char('.');
        // Both start at the first month and move on strict comparisons, so ties go to the earlier
        // month. The pointers look into months, which must not be changed while they are in use.
        const Json *best = &months.front();
        const Json *slowest = &months.front();
        for (const Json &row : months) {
            if (magnitude(row, valueColumn) > magnitude(*best, valueColumn))
                best = &row;
            if (magnitude(row, valueColumn) < magnitude(*slowest, valueColumn))
                slowest = &row;
        }
        const auto named = [&](const Json &row) {
            return SqlFmt::month(cell(row, monthColumn)) + QStringLiteral(" (") +
                   SqlFmt::moneyAbbr(magnitude(row, valueColumn)) + QLatin1Char(')');
        };
        a.meaning << QStringLiteral("Best: ") + named(*best) + QStringLiteral(" · slowest: ") +
                         named(*slowest) + QLatin1Char('.')
                  << QStringLiteral("Monthly average over this window: ") + SqlFmt::moneyAbbr(total / count) +
                         QLatin1Char('.');
    }
    // Added for today's month alone, including when it is the single month. A month cut short just
    // by the end of the books gets the "so far" headline but not this note.
    if (todaysMonth)
        notes << latestMonth + QStringLiteral(" is the running month · its figure is month-to-date.");

    a.caption = QStringLiteral("Total ") + _measureNoun(valueColumn) + QStringLiteral(" · ") +
                QString::number(count) + QStringLiteral(" months");
    a.hero = SqlFmt::moneyAbbr(total);
    a.heroValue = total;
    a.method =
        QStringLiteral("Vouchers are summed month by month over the window; months with no activity show as "
                       "zero, never skipped. Cancelled, optional and deleted entries are left out.");
    a.notes = std::move(notes);
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share this trend on WhatsApp"))};
    // The formatter gives the shared list month names in the same form as the headline.
    a.shareText = _shareText(ctx, a.headline, monthColumn, months, valueColumn,
                             [](const Json &value) { return SqlFmt::month(value); });
    return a;
}

} // namespace zuvo
