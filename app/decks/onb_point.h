#pragma once
// One bucket of a deck chart's series.

#include <QString>
#include <optional>

namespace zuvo {

struct OnbPoint
{
    QString key;
    QString label;
    double value = 0;
    bool partial = false;            // the bucket runs past the window's end
    std::optional<double> projected; // its full amount at the current pace
    std::optional<int> elapsedDays;  // days of a partial bucket so far
    std::optional<int> totalDays;    // days in the bucket

    bool operator==(const OnbPoint &) const = default;
};

} // namespace zuvo
