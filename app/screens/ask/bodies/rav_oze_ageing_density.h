#pragma once
// The party ageing report in density mode: the fewest leading parties that hold most of the money,
// ten more at a time on request; on a wide body a matrix of parties against age bands tinted by how
// old the money is, and under the list a footer that says how much is shown.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

struct RavOzeDensityFooter
{
    QString text;
    QString button; // empty when every party shows
    int next = 0;   // the cap the button sets
};

class RavOzeAgeingDensity
{
public:
    static constexpr double kShare = 0.78;
    static constexpr int kMaxDefault = 10;
    static constexpr int kStep = 10;

    // The rows of the selected view without the total rows, in the order received.
    static std::vector<Json> _ageingPartyRows(const Json &viewRows);
    static int _ageingDefaultCap(const std::vector<Json> &parties, const QString &column);
    // The reader's cap, else the default one.
    static int capOf(const std::vector<Json> &parties, const QString &column, std::optional<int> partyCap);
    // Body rows cut to `cap` parties; total rows stay wherever they stand.
    static Json _ageingCappedRows(const Json &bodyRows, int cap);
    static RavOzeDensityFooter _ageingDensityFooter(const std::vector<Json> &parties, const QString &column,
                                                    std::optional<int> partyCap, bool payables);

    // {columns: [{header, weight, align}], rows: [{party, total, cells: [{text, fill, opacity, red}],
    //  bills, oldest}], tappable}
    static QVariantMap _ageingDesktopMatrix(const RavOzeBodyInputs &in, const Json &block);
    // The body rule: the matrix in density mode over a band block on a wide body.
    static std::optional<RavOzeCustomBody> matrixBody(const RavOzeBodyInputs &in);
};

} // namespace zuvo
