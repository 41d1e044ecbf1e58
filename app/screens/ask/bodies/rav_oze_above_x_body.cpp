/*
 * Turns the party rows of an ageing answer into a ranked list of finished texts, colours and bar
 * lengths. The rows come from the density code with the totals dropped, while the band block gives
 * the overdue limit and the amounts per band. A first pass over all parties finds the biggest
 * balance and the sum, and a second over the shown ones builds the rows. The first has to finish
 * before the second starts, because each bar is measured against the biggest balance.
 */
#include "screens/ask/bodies/rav_oze_above_x_body.h"

#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_ageing_density.h"
#include "screens/ask/bodies/rav_oze_body_rows.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

using Bands = RavOzeAgeBandRules;
using Rows = RavOzeBodyRows;

// What the band block says of the threshold: the amounts per band of each party, the flip index
// and the age in days. Without a block nothing is known per band, and 90 days is the threshold.
struct Threshold
{
    Json parties = Json();
    int flip = 4;
    int days = 90;
};

// The defaults stand unless the block replaces them. A block that lacks the selected view still
// sets flip and days but leaves the parties null, which past90Of reads as no old money.
Threshold thresholdOf(const RavOzeBodyInputs &in)
{
    Threshold t;
    if (const std::optional<Json> block = Bands::_ageBandsOf(in.result)) {
        const Json &all = (*block)["party_buckets"];
        const auto view = all.find(in.view.toStdString());
        if (view != all.end() && view->is_object())
            t.parties = *view;
        t.flip = Bands::_bandFlipIndex(*block);
        t.days = Bands::_bandFlipDays(*block);
    }
    return t;
}

// Adds up one party's amounts from the flip band to the last. With flip 4 and seven amounts, those
// at positions 4, 5 and 6 count. A party the block doesn't list, or whose entry is no array, gives
// 0.
double past90Of(const Threshold &t, const QString &party)
{
    if (!t.parties.is_object())
        return 0;
    const auto it = t.parties.find(party.toStdString());
    if (it == t.parties.end() || !it->is_array())
        return 0;
    double past = 0;
    // A negative flip is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned index and skip every band.
    for (std::size_t i = std::size_t(std::max(t.flip, 0)); i < it->size(); ++i)
        past += RavOzeScreenReaders::_numOf((*it)[i]);
    return past;
}

} // namespace

QVariantMap RavOzeAboveXBody::_aboveXRankedBody(const RavOzeBodyInputs &in)
{
    // The order received is the ranking: nothing here sorts, so the rows have to arrive biggest
    // first for the ranks and the note to hold.
    const std::vector<Json> parties = RavOzeAgeingDensity::_ageingPartyRows(in.viewRows);
    const int p = int(parties.size());
    if (p == 0)
        return {};
    const QString column = RavOzeScreenReaders::_ageingOutCol(in.result);
    const bool payables = Rows::payables(in);
    const RavOzeFamily family = payables ? RavOzeFamily::expense : RavOzeFamily::income;
    const Threshold t = thresholdOf(in);
    const QString d = QString::number(t.days);

    // Starting biggest at 0 means that balances which are all zero or negative leave it at 0, and
    // the bars then fall back to kMinBar instead of dividing by it.
    double biggest = 0, all = 0, shownSum = 0;
    for (const Json &row : parties) {
        biggest = std::max(biggest, Bands::amountOf(row, column));
        all += Bands::amountOf(row, column);
    }
    const int shown = std::clamp(in.aboveXShown, 0, p);
    QVariantList rows;
    for (int i = 0; i < shown; ++i) {
        const Json &row = parties[std::size_t(i)];
        const double amount = Bands::amountOf(row, column);
        shownSum += amount;
        const QString party = Rows::text(row, "Party");
        const double past = past90Of(t, party);
        const qint64 bills = std::llround(Rows::num(row, "Bills"));
        const QString billsText = Rows::count(bills, QStringLiteral("bill"), QStringLiteral("bills"));
        const bool red = past > Bands::kEmpty;
        const QString status = red ? QStringLiteral("● ") + SqlFmt::moneyAbbr(past) +
                                         QStringLiteral(" past ") + d + QStringLiteral(" days · ") + billsText
                                   : QStringLiteral("✓ all within ") + d + QStringLiteral(" days · oldest ") +
                                         QString::number(std::llround(Rows::num(row, "Oldest Days"))) +
                                         QStringLiteral("d · ") + billsText;
        // With a biggest balance of 50000, a party at 30000 fills 0.6 of the bar, and one at 100
        // would fill 0.002 but is raised to 0.02 so that it stays visible.
        rows.append(QVariantMap{
            {QStringLiteral("rank"), i + 1},
            {QStringLiteral("party"), party},
            {QStringLiteral("amount"), SqlFmt::moneyAbbr(amount)},
            {QStringLiteral("fill"), biggest > 0 ? std::clamp(amount / biggest, kMinBar, 1.0) : kMinBar},
            {QStringLiteral("color"), OnbTheme::shade(family, i, p).name()},
            {QStringLiteral("status"), status},
            {QStringLiteral("past"), red}});
    }
    // The share is taken over all parties, not just the shown ones: 80000 shown out of 100000
    // gives 80 percent. The text stays empty once every party shows, and that also empties the
    // button below.
    QString more;
    if (shown < p)
        more = QStringLiteral("Showing top ") + QString::number(shown) + QStringLiteral(" of ") +
               QString::number(p) + QStringLiteral(" · about ") +
               (all > 0 ? SqlFmt::pct(shownSum / all * 100) : QStringLiteral("—")) + QStringLiteral(" of ") +
               SqlFmt::moneyAbbr(all);
    const QString noun = payables ? (p == 1 ? QStringLiteral("creditor") : QStringLiteral("creditors"))
                                  : (p == 1 ? QStringLiteral("debtor") : QStringLiteral("debtors"));
    // The 10 in the button is written into the text and doesn't follow kStep, so the two have to
    // change together.
    return {{QStringLiteral("title"), QString::number(p) + QLatin1Char(' ') + noun},
            {QStringLiteral("note"), QStringLiteral("Biggest first")},
            {QStringLiteral("legend"), QStringLiteral("Green = all within ") + d +
                                           QStringLiteral(" days. Red = money past ") + d +
                                           QStringLiteral(", worth a call. Tap a name for the bills.")},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("more"), more},
            {QStringLiteral("button"), more.isEmpty() ? QString() : QStringLiteral("Load next 10")}};
}

std::optional<RavOzeCustomBody> RavOzeAboveXBody::aboveXBody(const RavOzeBodyInputs &in)
{
    return RavOzeCustomBody{QStringLiteral("RavOzeAboveXBody"), _aboveXRankedBody(in)};
}

} // namespace zuvo
