#pragma once
// The pieces the report, combo and mini chart models share: the empty state, the frame and grid
// of the report kinds, the positions along a value axis and a slice's share text.

#include "widgets/charts/chart_scene.h"

namespace zuvo::chart_rules {

inline const QColor kBlue{0x2D, 0x8B, 0xE0};
inline const QColor kGreen{0x16, 0xA3, 0x4A};
inline const QColor kAmber{0xF5, 0x9E, 0x0B};
inline const QColor kRed{0xEF, 0x44, 0x44};

// About four steps of 1, 2, 5 or 10 × 10^k up to the largest value; the top is a whole number of them.
double niceInterval(double largest);
double scaleTop(double largest, double interval);
// The smallest value (0 when none is below zero) rounded down to the interval.
double adjustedMin(double smallest, double interval);
// An axis scene of `count` category slots scaled to the largest magnitude with 2 % headroom, and,
// when the smallest value is below zero, a lower bound rounded down to the interval with the same
// headroom; the report frame and grid added.
ChartScene reportAxisScene(int count, double largest, double smallest, double height, bool dark);

// "text" centred in muted grey in a box of that height; a scene of no kind when the text is empty.
ChartScene emptyScene(double height, bool dark, const QString &text);
// Axis lines 0.5 wide, a dashed grid line (5 on, 3 off, 0.8 wide, #BFC3CA) at every interval step.
void addReportFrame(ChartScene &scene, bool dark);
// Every whole multiple of the interval between the lower and the upper bound.
QList<double> intervalPositions(const ChartScene &scene);
// AmountFormatter.shortText with a minus below zero, so a negative axis position or legend value
// never reads as its positive twin.
QString shortWithSign(double amount);
// 37.5%
QString shareText(double share);

} // namespace zuvo::chart_rules
