/*
 * Turns an OnbBurnSnapshot into what a burn page shows: labels, section colours, bar weights, a
 * date limit and short sentences. The functions are static and share no state, so they can be
 * called in any order. sectionBar takes its slice colours from tone, and the sentence builders
 * pass amounts and dates through OnbFmt.
 */
#include "decks/onb_burn_rules.h"

#include "decks/onb_fmt.h"
#include "decks/onb_swipe_sales.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

QString OnbBurnRules::kindLabel(OnbBurnPeriodKind kind)
{
    switch (kind) {
    case OnbBurnPeriodKind::lastMonth:
        return QStringLiteral("Last month");
    case OnbBurnPeriodKind::last3Months:
        return QStringLiteral("3 months");
    case OnbBurnPeriodKind::thisFy:
        return QStringLiteral("This FY");
    case OnbBurnPeriodKind::lastFy:
        return QStringLiteral("Last FY");
    case OnbBurnPeriodKind::custom:
        break;
    }
    return QStringLiteral("Custom");
}

// The four expense shades follow this function's own ranking, with assets third and withdrawals
// last, not the enum's order. Parked money gets the neutral colour, apart from the spending
// shades.
QColor OnbBurnRules::tone(OnbBurnSectionId id)
{
    switch (id) {
    case OnbBurnSectionId::operating:
        return OnbTheme::shade(OnbFamily::expense, 0, 4);
    case OnbBurnSectionId::finance:
        return OnbTheme::shade(OnbFamily::expense, 1, 4);
    case OnbBurnSectionId::assets:
        return OnbTheme::shade(OnbFamily::expense, 2, 4);
    case OnbBurnSectionId::withdrawals:
        return OnbTheme::shade(OnbFamily::expense, 3, 4);
    case OnbBurnSectionId::parked:
        break;
    }
    return OnbTheme::base(OnbFamily::neutral);
}

QString OnbBurnRules::sectionKey(OnbBurnSectionId id)
{
    switch (id) {
    case OnbBurnSectionId::operating:
        return QStringLiteral("operating");
    case OnbBurnSectionId::finance:
        return QStringLiteral("finance");
    case OnbBurnSectionId::withdrawals:
        return QStringLiteral("withdrawals");
    case OnbBurnSectionId::assets:
        return QStringLiteral("assets");
    case OnbBurnSectionId::parked:
        break;
    }
    return QStringLiteral("parked");
}

QDate OnbBurnRules::ceiling(const QString &booksEndYmd, const QDateTime &now)
{
    // The length check keeps an empty or partial text from the parser, and an invalid date falls
    // through to today. A later end of books also gives today.
    if (booksEndYmd.size() == 8) {
        const QDate end = OnbPeriod::parseYmd(booksEndYmd);
        if (end.isValid() && QDateTime(end, QTime(0, 0)) < now)
            return end;
    }
    return now.date();
}

// Each weight is the section's share in thousandths: 300 of 900 gives 333. Rounding means the
// weights need not add up to 1,000. A negative section can shrink the total, so 1,200 of 1,000 is
// capped at 1,000.
std::optional<QList<OnbBurnSlice>> OnbBurnRules::sectionBar(const OnbBurnSnapshot &s)
{
    const double total = std::abs(s.totalBurn);
    if (total < 0.005)
        return std::nullopt;
    QList<OnbBurnSlice> slices;
    for (const OnbBurnSection &section : s.sections)
        if (section.total > 0)
            slices.append({section.id,
                           int(std::clamp<double>(std::round(section.total / total * 1000), 1, 1000)),
                           tone(section.id)});
    return slices;
}

// Units are read in the order given, so the sentence holds only when they come largest first.
// Units of 500, 300 and 100 in a section of 1,200 give 75 percent. A total that is not above zero
// gives no text, which also avoids dividing by zero.
QString OnbBurnRules::concentration(const OnbBurnSection &section)
{
    if (!(section.total > 0) || section.units.size() < 3)
        return QString();
    double top = 0;
    for (int i = 0; i < 3; ++i)
        top += section.units[i].amount;
    return QStringLiteral("The top 3 lines take ") + OnbFmt::pct(top / section.total * 100) +
           QStringLiteral(" of operating burn.");
}

QString OnbBurnRules::basisLine(const OnbBurnSnapshot &s)
{
    // Both dates are yyyymmdd texts, so comparing them as strings follows the calendar.
    const QString synced = !s.latestYmd.isEmpty() && s.latestYmd < s.period.toYmd
                               ? QStringLiteral(" · books synced till ") + OnbFmt::date(s.latestYmd)
                               : QString();
    const QString moves = s.transfers > 0.005
                              ? QStringLiteral(" Moves between own accounts (") + OnbFmt::flow(s.transfers) +
                                    QStringLiteral(") are not counted.")
                              : QString();
    return QStringLiteral("Everything that left Cash & Bank, ") +
           OnbFmt::window(s.period.fromYmd, s.period.toYmd) + synced + QLatin1Char('.') + moves;
}

QString OnbBurnRules::emptyText(const OnbBurnSnapshot &s)
{
    const QString window = OnbFmt::window(s.period.fromYmd, s.period.toYmd);
    if (!s.latestYmd.isEmpty())
        return QStringLiteral("No money left the bank between ") + window +
               QStringLiteral(".\n\nThese books end on ") + OnbFmt::date(s.latestYmd) +
               QStringLiteral(" — the last sync did not reach this period yet.");
    return QStringLiteral("No money left the bank between ") + window +
           QStringLiteral(". Try a wider period.");
}

QString OnbBurnRules::cap(const QString &text)
{
    return OnbSalesSwipeState::capitalised(text);
}

} // namespace zuvo
