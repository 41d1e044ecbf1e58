/*
 * Sums the dues into age bands for a strip of tiles and turns a tapped tile into a question for
 * that band's bills. Both directions read the same band block of the result, and the band's index
 * is the link between them: `_ageBandStrip` writes it into the tile and `openBand` looks up range
 * and label with it. The block's basis, invoice date or due date, also decides the wording of the
 * sentence and of the follow-up's title.
 */
#include "screens/ask/bodies/rav_oze_dues_strip.h"

#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_body_rows.h"

#include <QVariantList>

namespace zuvo {

namespace {

using Bands = RavOzeAgeBandRules;

// The first band's low end stands for "no bound" (about −2³⁰).
constexpr int kNoLow = -1000000;

// True when ages run from the invoice; otherwise they are worded as days past the due date.
bool billBasis(const Json &block)
{
    return Bands::_bandBasis(block) == QLatin1String("bill_date");
}

QString sentenceOf(const Json &block)
{
    const QString tail = QStringLiteral(" Tap any bucket for its bills, highest first.");
    if (!billBasis(block))
        return QStringLiteral(
                   "Ages count days past the DUE date (bill date where none). \"Not due\" is money "
                   "not yet payable.") +
               tail;
    // Terms that are absent or not a number count as 0, and a fraction is cut off: 45.9 gives
    // "45".
    const auto terms = block.find("terms");
    const QString t =
        QString::number(terms != block.end() && terms->is_number() ? int(terms->get<double>()) : 0);
    // Only a boolean true counts as measured. With terms of 45 the text then says bills are due
    // "~45 days from the invoice, so 0-45 is within terms"; otherwise the same number only names
    // the brackets, as "standard 45-day brackets".
    const auto measured = block.find("terms_measured");
    if (measured != block.end() && measured->is_boolean() && measured->get<bool>())
        return QStringLiteral("Ages count days since the INVOICE. Your bills are typically due ~") + t +
               QStringLiteral(" days from the invoice, so 0-") + t + QStringLiteral(" is within terms.") +
               tail;
    return QStringLiteral("Ages count days since the INVOICE. No due dates on these bills · standard ") + t +
           QStringLiteral("-day brackets.") + tail;
}

} // namespace

bool RavOzeDuesStrip::shown(const RavOzeBodyInputs &in)
{
    return in.density && Bands::_ageBandsOf(in.result) && in.answer.body != QLatin1String("pareto") &&
           in.answer.body != QLatin1String("above_x");
}

QVariantMap RavOzeDuesStrip::_ageBandStrip(const RavOzeBodyInputs &in, double total)
{
    const std::optional<Json> block = Bands::_ageBandsOf(in.result);
    if (!shown(in) || !block)
        return {};
    const QStringList labels = Bands::labelsOf(*block);
    const std::vector<double> sums = Bands::_bandSums(*block, in.view);
    // Tiles from this index on are marked old: with a flip of 2, bands 0 and 1 are not old, and
    // band 2 and later ones are.
    const int flip = Bands::_bandFlipIndex(*block);
    QVariantList tiles;
    // Stops at the shorter of the two lists, so a sum without a label gets no tile. Bands at or
    // below `kEmpty` are skipped, but `band` keeps the place in the block: if the middle one of
    // three is skipped, the tiles carry 0 and 2. Numbering the tiles afresh would open the wrong
    // bills.
    for (int i = 0; i < int(sums.size()) && i < labels.size(); ++i)
        if (sums[std::size_t(i)] > Bands::kEmpty)
            tiles.append(QVariantMap{{QStringLiteral("band"), i},
                                     {QStringLiteral("label"), Bands::_shortBandLabel(labels[i]).toUpper()},
                                     {QStringLiteral("amount"), SqlFmt::moneyAbbr(sums[std::size_t(i)])},
                                     {QStringLiteral("old"), i >= flip}});
    // The total comes from the caller and is not added up from the tiles, so skipped bands do not
    // change it.
    return {{QStringLiteral("heading"), QStringLiteral("Dues by age")},
            {QStringLiteral("tiles"), tiles},
            {QStringLiteral("total"), SqlFmt::moneyAbbr(total)},
            {QStringLiteral("sentence"), sentenceOf(*block)}};
}

std::optional<RavOzeFollowUp> RavOzeDuesStrip::openBand(const RavOzeBodyInputs &in, int band)
{
    const std::optional<Json> block = Bands::_ageBandsOf(in.result);
    if (!block)
        return std::nullopt;
    // The index is checked against both lists before either is read; a tile kept from an earlier
    // result may no longer have a band.
    const auto ranges = Bands::_bandRanges(*block);
    const QStringList labels = Bands::labelsOf(*block);
    if (band < 0 || band >= int(ranges.size()) || band >= labels.size())
        return std::nullopt;
    const auto [low, high] = ranges[std::size_t(band)];
    const QString label = Bands::_shortBandLabel(labels[band]);

    // Starts from a copy of the running question's binds, so its other binds carry over to the
    // drill. Binds that are not an object are replaced by an empty one.
    Json binds = in.effective.binds.is_object() ? in.effective.binds : Json::object();
    binds["_ageing_detail"] = "bill";
    // A drill from a drill: the old band's bounds go before this band's are set.
    binds.erase("_ageing_age_min");
    binds.erase("_ageing_age_max");
    // A bound is set only where the band has one. The first band's low end of about −2³⁰ lies
    // under `kNoLow` and sets no minimum; a low of 31 sets 31. A last band without a high end sets
    // no maximum.
    if (low > kNoLow)
        binds["_ageing_age_min"] = low;
    if (high)
        binds["_ageing_age_max"] = *high;

    const QString side =
        RavOzeBodyRows::payables(in) ? QStringLiteral("Payables") : QStringLiteral("Receivables");
    // The "Not due" wording applies only when ages run from the due date; on the invoice basis the
    // label is followed by "days old" whatever it says.
    QString title;
    if (billBasis(*block))
        title = side + QLatin1Char(' ') + label + QStringLiteral(" days old · highest first");
    else if (label == QLatin1String("Not due"))
        title = side + QStringLiteral(" not yet due · highest first");
    else
        title = side + QLatin1Char(' ') + label + QStringLiteral(" days overdue · highest first");
    return RavOzeFollowUp{title, in.effective.copyWith({.binds = std::move(binds)})};
}

} // namespace zuvo
