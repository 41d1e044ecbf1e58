#pragma once
// The vocabulary the ageing views share: the "age_bands" block of a result and its readers, the
// nine-colour age scale and the colour of a band by its severity, band labels and titles on either
// clock, the grouping of bill rows into bands for the accordions, and the header of a band card.

#include "models/ask/ask_zuvo_result.h"
#include "reports/ageing/rav_oze_age_bands.h"

#include <QColor>
#include <QVariantMap>
#include <array>
#include <optional>
#include <vector>

namespace zuvo {

// Freshest first: four greens of the income family, then five steps of a red ramp.
const std::array<QColor, 9> &ravOzeAgeScale();

struct RavOzeBandEntry
{
    int index = 0;
    AgeBandVocab vocab;
    std::vector<Json> rows; // oldest first
};

class RavOzeAgeBandRules
{
public:
    static constexpr double kEmpty = 0.005; // a band or cell of this or less holds no money

    // The block, when the meta holds one with every key the views read in the right shape; a block
    // without them counts as none.
    static std::optional<Json> _ageBandsOf(const AskZuvoResult &result);
    static QString _bandBasis(const Json &block);
    static int _bandFlipIndex(const Json &block);
    static QStringList labelsOf(const Json &block);
    static std::vector<double> _bandSums(const Json &block, const QString &view);
    // "ranges" as whole days, low and optional high, in the order given; an entry that is no pair of
    // numbers reads as an open band from 0.
    static std::vector<std::pair<int, std::optional<int>>> _bandRanges(const Json &block);
    // The age past which money needs a call: the low end of the flip band minus 1; 90 when the flip
    // index falls outside the ranges.
    static int _bandFlipDays(const Json &block);

    static QString _shortBandLabel(const QString &label);
    static QColor _ageBandColor(int band, int flip, int count);
    static QString _bandTitle(const AgeBandVocab &vocab, int band);
    static std::vector<RavOzeBandEntry> _accordionBands(const std::vector<Json> &rows, const QString &basis);

    // "Age Days" as a number: a numeric text counts ("1,204"), anything else is 0.
    static double ageOf(const Json &row);
    // The magnitude of a row's amount in `column`.
    static double amountOf(const Json &row, const QString &column);

    // A band card's header: {band, swatch, title, sub, total, overdue, count, open}.
    static QVariantMap bandHeader(const RavOzeBandEntry &entry, const QString &column, const QString &count,
                                  bool open);
};

} // namespace zuvo
