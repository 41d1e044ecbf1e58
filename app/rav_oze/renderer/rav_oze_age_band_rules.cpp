/*
 * Turns ageing data into what the band views draw, along two paths. A result's meta passes one
 * shape check in _ageBandsOf, and small readers then pull labels, ranges, sums and the flip index
 * out of that block. Bill rows take the other path: _accordionBands groups them under one
 * vocabulary, and bandHeader totals a group for its card. On both paths a band is known by its
 * position in the label list, and the flip index is the first position that counts as overdue.
 * Nothing is kept between calls except the colour scale.
 */
#include "rav_oze/renderer/rav_oze_age_band_rules.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

// Blends each channel linearly: t = 0 gives a and t = 1 gives b. Red going from 254 to 153 at t =
// 0.12 is 254 - 12.12, rounded to 242. Alpha is not carried over.
QColor mix(const QColor &a, const QColor &b, double t)
{
    const auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

bool isList(const Json &block, const char *key)
{
    const auto it = block.find(key);
    return it != block.end() && it->is_array();
}

bool isMap(const Json &block, const char *key)
{
    const auto it = block.find(key);
    return it != block.end() && it->is_object();
}

} // namespace

const std::array<QColor, 9> &ravOzeAgeScale()
{
    // Built on the first call and shared afterwards. Slots 0 to 3 are the greens and 4 to 8 the
    // reds; _ageBandColor has that split written into its arithmetic, so the two must change
    // together.
    static const std::array<QColor, 9> scale = [] {
        const QColor base = OnbTheme::base(OnbFamily::income),
                     light = OnbTheme::shade(OnbFamily::income, 1, 2);
        const QColor from(0xFE, 0xE2, 0xE2), to(0x99, 0x1B, 0x1B);
        return std::array<QColor, 9>{base,
                                     base,
                                     mix(base, light, 0.5),
                                     light,
                                     mix(from, to, 0.12),
                                     mix(from, to, 0.34),
                                     mix(from, to, 0.56),
                                     mix(from, to, 0.78),
                                     to};
    }();
    return scale;
}

std::optional<Json> RavOzeAgeBandRules::_ageBandsOf(const AskZuvoResult &result)
{
    if (!result.meta.is_object())
        return std::nullopt;
    const auto it = result.meta.find("age_bands");
    if (it == result.meta.end() || !it->is_object())
        return std::nullopt;
    const Json &block = *it;
    const auto flip = block.find("flip_index");
    if (!isList(block, "labels") || !isList(block, "ranges") || !isMap(block, "buckets") ||
        !isMap(block, "party_buckets") || flip == block.end() || !flip->is_number())
        return std::nullopt;
    // Extra ranges pass, but a label without a range rejects the whole block, so an index that is
    // valid for the labels is valid for the ranges too.
    if (block["ranges"].size() < block["labels"].size())
        return std::nullopt;
    return block;
}

QString RavOzeAgeBandRules::_bandBasis(const Json &block)
{
    const auto it = block.find("basis");
    return it != block.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

int RavOzeAgeBandRules::_bandFlipIndex(const Json &block)
{
    const auto it = block.find("flip_index");
    // A fraction is cut, not rounded: 2.9 reads as 2.
    return it != block.end() && it->is_number() ? int(it->get<double>()) : 0;
}

QStringList RavOzeAgeBandRules::labelsOf(const Json &block)
{
    QStringList labels;
    if (isList(block, "labels"))
        for (const Json &label : block["labels"])
            labels.append(json::textForm(label));
    return labels;
}

// A view without a list gives an empty vector, not zeros, so the size has to be checked before
// indexing by band.
std::vector<double> RavOzeAgeBandRules::_bandSums(const Json &block, const QString &view)
{
    std::vector<double> sums;
    if (!isMap(block, "buckets"))
        return sums;
    const auto it = block["buckets"].find(view.toStdString());
    if (it == block["buckets"].end() || !it->is_array())
        return sums;
    for (const Json &v : *it)
        sums.push_back(RavOzeScreenReaders::_numOf(v));
    return sums;
}

std::vector<std::pair<int, std::optional<int>>> RavOzeAgeBandRules::_bandRanges(const Json &block)
{
    std::vector<std::pair<int, std::optional<int>>> ranges;
    if (!isList(block, "ranges"))
        return ranges;
    for (const Json &range : block["ranges"]) {
        std::pair<int, std::optional<int>> r{0, std::nullopt};
        if (range.is_array() && !range.empty() && range[0].is_number())
            r.first = int(range[0].get<double>());
        if (range.is_array() && range.size() > 1 && range[1].is_number())
            r.second = int(range[1].get<double>());
        // Pushed even when the entry is malformed, so positions keep matching the labels. [61,
        // null] becomes low 61 with no upper end.
        ranges.push_back(r);
    }
    return ranges;
}

int RavOzeAgeBandRules::_bandFlipDays(const Json &block)
{
    const auto ranges = _bandRanges(block);
    const int flip = _bandFlipIndex(block);
    // With ranges starting at 0, 31, 61 and 91 and a flip index of 2, this gives 61 - 1 = 60.
    return flip >= 0 && flip < int(ranges.size()) ? ranges[std::size_t(flip)].first - 1 : 90;
}

QString RavOzeAgeBandRules::_shortBandLabel(const QString &label)
{
    const qsizetype at = label.indexOf(QStringLiteral(" · "));
    return at < 0 ? label : label.left(at);
}

// Bands before the flip spread over scale positions 0 to 3 and the rest over 4 to 8, so no band
// gets a mix of green and red. With 6 bands and the flip at 2, bands 0 and 1 land on 0 and 3, band
// 2 on 4, and band 3 on 4 + 4 / 3 = 5.33, a third of the way from slot 5 to slot 6.
QColor RavOzeAgeBandRules::_ageBandColor(int band, int flip, int count)
{
    double p = 0;
    if (band < flip) {
        const double t = flip > 1 ? std::clamp(double(band) / (flip - 1), 0.0, 1.0) : 0.0;
        p = 3 * t;
    } else {
        // A lone overdue band has no spread to divide by and takes the darkest red. The clamp
        // keeps p on the scale when the band index lies past the last band.
        const double t =
            count - flip > 1 ? std::clamp(double(band - flip) / (count - flip - 1), 0.0, 1.0) : 1.0;
        p = 4 + 4 * t;
    }
    const auto &scale = ravOzeAgeScale();
    const int lo = int(std::floor(p)), hi = int(std::ceil(p));
    return mix(scale[std::size_t(lo)], scale[std::size_t(hi)], p - lo);
}

QString RavOzeAgeBandRules::_bandTitle(const AgeBandVocab &vocab, int band)
{
    const QString label = band >= 0 && band < vocab.labels.size() ? vocab.labels[band] : QString();
    // A label that holds a middle dot is taken as complete and gets no suffix.
    if (vocab.basis == QLatin1String("bill_date"))
        return label.contains(QChar(0x00B7)) ? label : label + QStringLiteral(" days since invoice");
    return band == 0 ? QStringLiteral("Not due yet") : label + QStringLiteral(" days past due");
}

double RavOzeAgeBandRules::ageOf(const Json &row)
{
    const auto it = row.find("Age Days");
    return it == row.end() ? 0.0 : RavOzeScreenReaders::_numOf(*it);
}

double RavOzeAgeBandRules::amountOf(const Json &row, const QString &column)
{
    const auto it = row.find(column.toStdString());
    return it == row.end() ? 0.0 : std::abs(RavOzeScreenReaders::_numOf(*it));
}

std::vector<RavOzeBandEntry> RavOzeAgeBandRules::_accordionBands(const std::vector<Json> &rows,
                                                                 const QString &basis)
{
    Json asList = Json::array();
    for (const Json &row : rows)
        asList.push_back(row);
    // One vocabulary serves the whole list, with 30 days as the terms when the rows yield no
    // typical value.
    const AgeBandVocab vocab =
        RavOzeAgeBands::vocabFor(basis, RavOzeAgeBands::typicalTermsDays(asList).value_or(30));
    std::vector<std::vector<Json>> byBand(std::size_t(vocab.labels.size()));
    for (const Json &row : rows) {
        const int band = vocab.indexFor(ageOf(row));
        // A row whose age maps to no band is left out of the accordion.
        if (band >= 0 && band < int(byBand.size()))
            byBand[std::size_t(band)].push_back(row);
    }
    std::vector<RavOzeBandEntry> entries;
    // Walks from the highest band down, so the oldest money comes first; empty bands produce no
    // card.
    for (int b = int(byBand.size()) - 1; b >= 0; --b) {
        std::vector<Json> &band = byBand[std::size_t(b)];
        if (band.empty())
            continue;
        // Stable, so bills of equal age keep the order they came in.
        std::stable_sort(band.begin(), band.end(),
                         [](const Json &a, const Json &c) { return ageOf(a) > ageOf(c); });
        entries.push_back({b, vocab, std::move(band)});
    }
    return entries;
}

QVariantMap RavOzeAgeBandRules::bandHeader(const RavOzeBandEntry &entry, const QString &column,
                                           const QString &count, bool open)
{
    const AgeBandVocab &v = entry.vocab;
    double total = 0, oldest = 0;
    for (const Json &row : entry.rows) {
        // Magnitudes are summed, so opposite signs do not cancel: 500 and -200 add up to 700.
        total += amountOf(row, column);
        oldest = std::max(oldest, ageOf(row));
    }
    // Has to test the same basis text as _bandTitle, or the title and the line under it would
    // speak of different clocks.
    const bool dueClock = v.basis != QLatin1String("bill_date");
    return {
        {QStringLiteral("band"), entry.index},
        {QStringLiteral("swatch"), _ageBandColor(entry.index, v.flipIndex, int(v.labels.size())).name()},
        {QStringLiteral("title"), _bandTitle(v, entry.index)},
        {QStringLiteral("sub"), dueClock && entry.index == 0
                                    ? QStringLiteral("due dates still ahead")
                                    : QStringLiteral("oldest is %1 days").arg(qint64(std::lround(oldest)))},
        {QStringLiteral("total"), SqlFmt::money(total)},
        {QStringLiteral("overdue"), entry.index >= v.flipIndex},
        {QStringLiteral("count"), count},
        {QStringLiteral("open"), open}};
}

} // namespace zuvo
