/*
 * Turns age buckets and open bills into the colours, weights, fractions and sentences that the
 * components draw. The functions keep no state: the selected bar and the shown bill count are
 * passed in and the new value is handed back. The strip and its caption leave out buckets near
 * zero, while the bars keep a row for each bucket, so a bar's position is also its bucket's index.
 * For the breakdown, bills are first put in order, then the count to list is settled, and the
 * button and caption texts follow from that count.
 */
#include "decks/onb_outstanding_widgets.h"

#include "decks/onb_fmt.h"
#include "decks/onb_widgets.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

// Averages each channel, alpha included, rounding halves up: 10 and 21 give 16.
QColor halfway(const QColor &a, const QColor &b)
{
    const auto mid = [](int x, int y) { return int(std::lround((x + y) / 2.0)); };
    return QColor(mid(a.red(), b.red()), mid(a.green(), b.green()), mid(a.blue(), b.blue()),
                  mid(a.alpha(), b.alpha()));
}

} // namespace

// Labels are matched by their exact text, so a renamed bucket drops to the last line's fallback.
QColor onbAgeShade(const QString &label, int bucketCount, OnbOsSide side)
{
    const bool payable = side == OnbOsSide::payable;
    const OnbFamily family = payable ? OnbFamily::expense : OnbFamily::income;
    const QColor base = OnbTheme::base(family);
    const QColor tint = OnbTheme::shade(family, 1, 2);
    // Receivables read fresh in the base colour; payables the other way round.
    const QColor fresh = payable ? tint : base;
    const QColor old = payable ? base : tint;
    if (label == QLatin1String("Not due") || label == QLatin1String("0-30"))
        return fresh;
    if (label == QLatin1String("31-60"))
        return halfway(fresh, old);
    if (label == QLatin1String("61-90"))
        return old;
    if (label == QLatin1String("90+"))
        return QColor(0x99, 0x1B, 0x1B);
    // An unlisted label takes the old shade among several buckets and the fresh one when it stands
    // alone.
    return bucketCount > 1 ? old : fresh;
}

// Weights are thousandths of the kept buckets' total, by absolute amount. The shade gets the count
// of kept buckets, not of all of them.
QList<OnbAgeStripSegment> OnbAgeStrip::segments(const QList<OnbAgeBucket> &buckets, OnbOsSide side)
{
    QList<OnbAgeBucket> kept;
    double total = 0;
    for (const OnbAgeBucket &b : buckets)
        if (std::abs(b.amount) > 0.01) {
            kept.append(b);
            total += std::abs(b.amount);
        }
    QList<OnbAgeStripSegment> out;
    // The total is above zero only if a bucket was kept, so this also guards the division below.
    if (!(total > 0))
        return out;
    for (const OnbAgeBucket &b : kept) {
        // The floor of 1 keeps a tiny bucket visible, so weights need not add up to 1,000: amounts
        // 1 and 9,999 give 1 and 1,000.
        const int weight = int(std::clamp<double>(std::round(std::abs(b.amount) / total * 1000), 1, 1000));
        out.append({b.label, weight, onbAgeShade(b.label, int(kept.size()), side)});
    }
    return out;
}

// Uses the same cut-off and total as segments(), so text and strip name the same buckets. Shares
// are rounded one by one: three equal buckets read 33.3% each.
QString OnbAgeStrip::caption(const QList<OnbAgeBucket> &buckets)
{
    QList<const OnbAgeBucket *> kept;
    double total = 0;
    for (const OnbAgeBucket &b : buckets)
        if (std::abs(b.amount) > 0.01) {
            kept.append(&b);
            total += std::abs(b.amount);
        }
    if (!(total > 0))
        return QString();
    QStringList parts;
    for (const OnbAgeBucket *b : kept) {
        const double pct = std::abs(b->amount) / total * 100;
        parts.append(
            b->label + QLatin1Char(' ') +
            (std::isfinite(pct) ? QString::number(pct, 'f', 1) + QLatin1Char('%') : QStringLiteral("—")));
    }
    return parts.join(QStringLiteral("  ·  "));
}

QList<OnbAgeBarRow> OnbAgeBars::rows(OnbOsSide side, const QList<OnbAgeBucket> &buckets,
                                     std::optional<int> selected)
{
    QList<OnbAgeBarRow> out;
    // Starting from 0 keeps the scale from going negative; amounts are taken with their sign here,
    // so a negative bucket counts as empty.
    double largest = 0;
    for (const OnbAgeBucket &b : buckets)
        largest = std::max(largest, b.amount);
    for (int i = 0; i < buckets.size(); ++i) {
        const OnbAgeBucket &b = buckets[i];
        OnbAgeBarRow r;
        r.label = b.label;
        r.empty = isEmpty(b.amount);
        r.selected = selected && *selected == i;
        r.color = onbAgeShade(b.label, int(buckets.size()), side);
        r.amountText = r.empty ? QStringLiteral("—") : OnbFmt::compact(b.amount);
        const double fraction = largest > 0 ? b.amount / largest : 0;
        // A bar with money in it fills at least 2% of the track: 50 against a largest of 10,000
        // would be 0.005 and is drawn as 0.02.
        r.fill = r.empty ? 0 : std::clamp(fraction, 0.02, 1.0);
        r.accessibleName = r.empty ? b.label + QStringLiteral(", no outstanding balance")
                                   : QStringLiteral("View customers in ") + b.label;
        r.accessibleHint =
            r.empty ? QString() : QStringLiteral("Opens the customers behind this ageing bucket");
        out.append(r);
    }
    return out;
}

std::optional<int> OnbAgeBars::tapped(int position, std::optional<int> selected)
{
    if (selected && *selected == position)
        return std::nullopt;
    return position;
}

QString OnbAgeReadout::labelLine(const QList<OnbAgeBucket> &buckets, int position, OnbAgeClock clock)
{
    if (position < 0 || position >= buckets.size())
        return QString();
    const QString &label = buckets[position].label;
    if (clock == OnbAgeClock::sinceBill)
        return label + QStringLiteral(" days old");
    // On the due-date clock the first bucket's label stands alone; a later one reads like "31-60
    // days overdue".
    return position == 0 ? label : label + QStringLiteral(" days overdue");
}

QString OnbAgeReadout::countText(int bills)
{
    return OnbFmt::count(bills) + (bills == 1 ? QStringLiteral(" bill") : QStringLiteral(" bills"));
}

double OnbCompactHero::fontSizeFor(double screenWidth)
{
    return OnbHeroFigure::fontSizeFor(screenWidth);
}

// Sorts its own copy, oldest first under the clock (bill date when none is given), then larger
// amount first. Bills equal in both keep their incoming order.
QList<OnbOsBill> OnbOsBillBreakdown::ordered(QList<OnbOsBill> bills, std::optional<OnbAgeClock> clock)
{
    const bool pastDue = clock.value_or(OnbAgeClock::sinceBill) == OnbAgeClock::pastDue;
    const auto age = [pastDue](const OnbOsBill &b) { return pastDue ? b.daysPastDue : b.daysSinceBill; };
    std::stable_sort(bills.begin(), bills.end(), [&](const OnbOsBill &a, const OnbOsBill &b) {
        if (age(a) != age(b))
            return age(a) > age(b);
        return a.amount > b.amount;
    });
    return bills;
}

int OnbOsBillBreakdown::listed(std::optional<int> kept, int bills)
{
    // Must come before the clamp, whose upper bound may not be below its lower bound of 1.
    // Otherwise a kept 16 of 12 bills gives 12, and none kept gives 6.
    if (bills <= 0)
        return 0;
    return std::clamp(kept.value_or(kFirstShown), 1, bills);
}

QString OnbOsBillBreakdown::header(int bills)
{
    return OnbFmt::count(bills) + QStringLiteral(" open ") +
           (bills == 1 ? QStringLiteral("bill") : QStringLiteral("bills"));
}

// The step matches afterLoadMore(): 6 of 40 offers 10 more, 6 of 12 offers the last 6.
QString OnbOsBillBreakdown::loadMore(int listed, int bills)
{
    if (listed >= bills)
        return QString();
    return QStringLiteral("Load ") + OnbFmt::count(std::min(10, bills - listed)) + QStringLiteral(" more");
}

// The controls can outlast the last "Load more", since the row-count menu decides by the total
// alone.
bool OnbOsBillBreakdown::controlsShown(int listed, int bills)
{
    return listed < bills || OnbRowCountMenu::worthShowing(bills);
}

// "Oldest" is true only when the bills were listed in the order ordered() gives for the same
// clock.
QString OnbOsBillBreakdown::caption(int listed, int bills, std::optional<OnbAgeClock> clock)
{
    QString basis = QStringLiteral(
        "Receipts already set against the oldest bill first, so these add up to the balance above.");
    if (clock)
        basis += *clock == OnbAgeClock::pastDue ? QStringLiteral(" Age counted from each bill's due date.")
                                                : QStringLiteral(" Age counted from each bill's date.");
    if (listed < bills)
        return QStringLiteral("Showing the ") + OnbFmt::count(listed) + QStringLiteral(" oldest of ") +
               OnbFmt::count(bills) + QStringLiteral(". ") + basis;
    return basis;
}

// A bill due today has 0 days past due and reads "not due yet"; one dated today gets no note on
// the bill-date clock.
QString OnbOsBillBreakdown::ageNote(const OnbOsBill &bill, OnbAgeClock clock)
{
    if (clock == OnbAgeClock::pastDue)
        return bill.daysPastDue > 0
                   ? QStringLiteral(" · ") + OnbFmt::count(bill.daysPastDue) + QStringLiteral(" days late")
                   : QStringLiteral(" · not due yet");
    return bill.daysSinceBill > 0
               ? QStringLiteral(" · ") + OnbFmt::count(bill.daysSinceBill) + QStringLiteral(" days old")
               : QString();
}

QString OnbCreditSide::moreLine(int parties)
{
    const int more = parties - kListed;
    if (more <= 0)
        return QString();
    return QStringLiteral("and %1 ").arg(more) +
           (more == 1 ? QStringLiteral("other") : QStringLiteral("others"));
}

} // namespace zuvo
