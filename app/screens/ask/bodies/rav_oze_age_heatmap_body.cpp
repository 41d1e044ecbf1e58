/*
 * Shows how old each party's money is in one of two layouts, chosen in heatmapBody by the width of
 * the body. The wide layout keeps the rows with a numeric age, has them grouped per party and
 * draws one bar for each, split into coloured segments. The narrow one sorts the open rows into
 * age bands and then groups each band by party. Both take the outstanding column from the result
 * and read what the reader has expanded from in.fields, which may be null.
 */
#include "screens/ask/bodies/rav_oze_age_heatmap_body.h"

#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_aged_bill_body.h"
#include "screens/ask/bodies/rav_oze_body_rows.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>
#include <map>

namespace zuvo {

namespace {

using Bands = RavOzeAgeBandRules;
using Rows = RavOzeBodyRows;

// Each party's money-weighted age over the rows, rounded; 0 for a party holding nothing.
std::map<QString, qint64> averageAges(const Json &rows, const QString &column)
{
    // Two sums per party are enough for the weighted mean. An amount of 100 at 10 days and one of
    // 300 at 50 days give 16000 / 400, an average of 40 days.
    std::map<QString, std::pair<double, double>> sums; // amount, amount × age
    for (const Json &row : rows) {
        const QString party = Rows::text(row, "Party");
        if (party.isEmpty())
            continue;
        const double amount = Bands::amountOf(row, column);
        sums[party].first += amount;
        // The age is read without a check, so callers must pass only rows whose Age Days is a
        // number, as _ageHeatmapBody does.
        sums[party].second += amount * row["Age Days"].get<double>();
    }
    std::map<QString, qint64> ages;
    // A sum at or below kEmpty gets age 0, which avoids dividing by nothing when a party's amounts
    // cancel out.
    for (const auto &[party, s] : sums)
        ages[party] = s.first > Bands::kEmpty ? std::llround(s.second / s.first) : 0;
    return ages;
}

// One party's share of a single band. The same party can have an entry in several bands, each with
// its own totals.
struct PartyInBand
{
    QString party;
    double amount = 0;
    int bills = 0;
    // Starts at 0 and only grows, so a party whose bills are all still ahead of their due date
    // shows 0 here, not a negative age.
    double oldest = 0;
};

// Groups the band's rows by party name, largest amount first. The sort is stable, so parties with
// equal amounts stay in the order in which they first appeared.
std::vector<PartyInBand> partiesOf(const RavOzeBandEntry &band, const QString &column)
{
    std::vector<PartyInBand> parties;
    for (const Json &row : band.rows) {
        const QString name = Rows::text(row, "Party");
        auto it = std::find_if(parties.begin(), parties.end(),
                               [&](const PartyInBand &p) { return p.party == name; });
        // Inserting can move the vector's storage, so the iterator is taken anew from insert and
        // then points at the new entry.
        if (it == parties.end())
            it = parties.insert(parties.end(), PartyInBand{name});
        it->amount += Bands::amountOf(row, column);
        it->bills += 1;
        it->oldest = std::max(it->oldest, Bands::ageOf(row));
    }
    std::stable_sort(parties.begin(), parties.end(),
                     [](const PartyInBand &a, const PartyInBand &b) { return a.amount > b.amount; });
    return parties;
}

} // namespace

// Builds one bar. Its length compares the party with the largest one, while its segments divide
// the party's own total, so the two scales are independent.
QVariantMap RavOzeAgeHeatmapBody::_heatRow(const PartyAgeBuckets &entry, double largest, qint64 avgDays,
                                           bool tappable)
{
    QVariantList segments;
    bool bold = false;
    for (const AgeBucket &b : entry.buckets) {
        if (b.amount <= Bands::kEmpty)
            continue;
        bold = bold || b.pastNinety;
        // Shares are in thousandths: 250 out of 1000 gives 250. Even a tiny amount gets at least 1
        // so that its segment doesn't vanish, and a total of zero or less gives 1 instead of a
        // division. Because of the rounding the shares need not add up to 1000; three equal parts
        // give 333 each.
        const qint64 share =
            entry.total > 0 ? std::clamp<qint64>(std::llround(b.amount / entry.total * 1000), 1, 1000) : 1;
        segments.append(QVariantMap{
            {QStringLiteral("share"), share},
            {QStringLiteral("color"), ravOzeAgeScale()[std::size_t(std::clamp(b.index, 0, 8))].name()}});
    }
    // The average reads as not due yet for 0 or less, which includes a party without an entry in
    // the averages. Bold is set by a single bucket past ninety that holds money.
    return {{QStringLiteral("party"), entry.party},
            {QStringLiteral("tappable"), tappable},
            {QStringLiteral("avg"),
             avgDays > 0 ? QStringLiteral("avg %1d").arg(avgDays) : QStringLiteral("not due yet")},
            {QStringLiteral("amount"), SqlFmt::money(entry.total)},
            {QStringLiteral("bold"), bold},
            {QStringLiteral("fill"),
             largest > Bands::kEmpty ? std::clamp(entry.total / largest, kMinBar, 1.0) : kMinBar},
            {QStringLiteral("segments"), segments}};
}

QVariantMap RavOzeAgeHeatmapBody::_ageHeatmapBody(const RavOzeBodyInputs &in)
{
    // Rows without a numeric age are dropped before anything is computed, so the buckets and the
    // averages work on the same rows.
    Json rows = Json::array();
    if (in.bodyRows.is_array())
        for (const Json &row : in.bodyRows)
            if (row.is_object() && row.contains("Age Days") && row["Age Days"].is_number())
                rows.push_back(row);
    const QString column = RavOzeScreenReaders::_ageingOutCol(in.result);
    const std::vector<PartyAgeBuckets> entries = computePartyAgeBuckets(rows, column);
    if (entries.empty())
        return {};
    // The first entry is taken as the largest, so the bar lengths rely on computePartyAgeBuckets
    // putting the biggest party first. A bigger one further down would be cut to a full bar.
    const double largest = entries.front().total;
    // Without saved fields the first kStep parties show. The clamp keeps a count saved for a
    // longer list from running past the end of this one.
    const int shown = std::clamp(in.fields ? in.fields->_heatmapShown : kStep, 0, int(entries.size()));
    const std::map<QString, qint64> ages = averageAges(rows, column);
    QVariantList heat;
    for (int i = 0; i < shown; ++i) {
        const PartyAgeBuckets &e = entries[std::size_t(i)];
        const auto age = ages.find(e.party);
        heat.append(_heatRow(e, largest, age == ages.end() ? 0 : age->second, in.partyTap));
    }
    // The offer is never more than one step: of 40 parties with 15 shown it says 15 more, and of
    // 20 it says 5 more.
    const int unshown = int(entries.size()) - shown;
    return {{QStringLiteral("label"), QStringLiteral("HOW OLD EACH PARTY'S MONEY IS")},
            {QStringLiteral("explain"),
             QStringLiteral("Bar length = how much they owe · the colours split it by age · "
                            "green is fresh, it darkens to heat as it ages. Tap a name.")},
            {QStringLiteral("rows"), heat},
            {QStringLiteral("more"),
             unshown > 0 ? QStringLiteral("Show %1 more").arg(std::clamp(unshown, 1, kStep)) : QString()},
            {QStringLiteral("footnote"), QStringLiteral("Bold amounts include money past 90 days.")}};
}

// Every open row of the view is sorted into bands by the clock of the answer, days since the bill
// or days past the due date. No bands at all gives an empty map.
QVariantMap RavOzeAgeHeatmapBody::_dayBucketsAccordion(const RavOzeBodyInputs &in)
{
    const QString column = RavOzeScreenReaders::_ageingOutCol(in.result);
    const std::vector<RavOzeBandEntry> bands = Bands::_accordionBands(
        Rows::openRows(in.viewRows, column),
        Rows::billClock(in) ? QStringLiteral("bill_date") : QStringLiteral("due_date"));
    if (bands.empty())
        return {};
    const std::set<int> open = RavOzeAgedBillBody::openOf(in, bands);
    // The first band's vocabulary supplies the flip index, basis and ranges for the whole
    // accordion, which is why the empty check has to come before it.
    const AgeBandVocab &vocab = bands.front().vocab;
    const int flip = vocab.flipIndex;
    const bool dueClock = vocab.basis != QLatin1String("bill_date");

    double crossed = 0;
    QVariantList listed, cards;
    for (const RavOzeBandEntry &band : bands) {
        listed.append(band.index);
        // Whole bands count as crossed from the flip index on, so the summary adds up the same
        // money as the cards of those bands.
        if (band.index >= flip)
            for (const Json &row : band.rows)
                crossed += Bands::amountOf(row, column);
        const std::vector<PartyInBand> parties = partiesOf(band, column);
        const int n = int(parties.size());
        QVariantMap card = Bands::bandHeader(
            band, column, Rows::count(n, QStringLiteral("party"), QStringLiteral("parties")),
            open.count(band.index) > 0);
        // A band lists its first kPartiesShown parties until the reader asks for all. With nine
        // parties it shows six and offers all 9; with six or fewer the offer is empty.
        const bool all = in.fields && in.fields->_dayBucketsShowingAll.count(band.index);
        QVariantList rows;
        for (int i = 0; i < n && (all || i < kPartiesShown); ++i) {
            const PartyInBand &p = parties[std::size_t(i)];
            const QString bills = Rows::count(p.bills, QStringLiteral("bill"), QStringLiteral("bills")) +
                                  QStringLiteral(" in this band");
            // In band 0 on the due clock the oldest age is left out, and only the number of bills
            // is given.
            rows.append(
                QVariantMap{{QStringLiteral("party"), p.party},
                            {QStringLiteral("sub"),
                             dueClock && band.index == 0
                                 ? bills
                                 : QStringLiteral("oldest %1d · ").arg(std::llround(p.oldest)) + bills},
                            {QStringLiteral("amount"), SqlFmt::money(p.amount)}});
        }
        card.insert(QStringLiteral("parties"), rows);
        card.insert(QStringLiteral("showAll"),
                    rows.size() < n ? QStringLiteral("See all %1 parties in this band").arg(n) : QString());
        cards.append(card);
    }
    // The threshold is the last day before the flip band: a band starting at day 91 gives 90. If
    // the flip index lies beyond the ranges, 90 is used.
    const int threshold = flip < int(vocab.ranges.size()) ? vocab.ranges[std::size_t(flip)].first - 1 : 90;
    const QString tail = QString::number(threshold) +
                         QStringLiteral(" days. Tap a band to see the parties in it, largest first.");
    return {{QStringLiteral("title"), Rows::payables(in) ? QStringLiteral("Creditors by age band")
                                                         : QStringLiteral("Debtors by age band")},
            {QStringLiteral("summary"), crossed > Bands::kEmpty
                                            ? SqlFmt::money(crossed) + QStringLiteral(" has crossed ") + tail
                                            : QStringLiteral("Nothing has crossed ") + tail},
            {QStringLiteral("listed"), listed},
            {QStringLiteral("bands"), cards},
            {QStringLiteral("footnote"),
             QStringLiteral("Bands can share a party (its bills fall in different ages), "
                            "so party counts overlap; the amounts do not.")}};
}

// A body comes back in either case, and its map is empty when there is nothing to show.
std::optional<RavOzeCustomBody> RavOzeAgeHeatmapBody::heatmapBody(const RavOzeBodyInputs &in)
{
    if (in.wide())
        return RavOzeCustomBody{QStringLiteral("RavOzeAgeHeatmapBody"), _ageHeatmapBody(in)};
    return RavOzeCustomBody{QStringLiteral("RavOzeDayBucketsBody"), _dayBucketsAccordion(in)};
}

} // namespace zuvo
