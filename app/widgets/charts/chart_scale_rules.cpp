/*
 * Turns the extremes of a data set into a round value axis and the scene fields that describe it.
 * reportAxisScene() picks the interval first, since the top and the lower bound are multiples of
 * it, and adds the frame last, because grid lines are placed from the finished bounds.
 */
#include "widgets/charts/chart_scale_rules.h"

#include "utils/amount_formatter.h"

#include <cmath>

namespace zuvo::chart_rules {

// For 870 the raw step is 217.5 and the magnitude 100; 2.175 rounds up to 5, giving an interval of
// 500 and a top of 1000.
double niceInterval(double largest)
{
    // Written as a negation so that NaN is caught as well as zero and negatives.
    if (!(largest > 0) || !std::isfinite(largest))
        return 1;
    const double raw = largest / 4;
    // A raw step below 1 would floor to 0, which has no logarithm. Using one digit there makes 1
    // the smallest interval.
    const int digits = raw < 1 ? 1 : int(std::floor(std::log10(std::floor(raw)))) + 1;
    const double magnitude = std::pow(10.0, digits - 1);
    const double n = raw / magnitude;
    if (n <= 1)
        return magnitude;
    if (n <= 2)
        return 2 * magnitude;
    return n <= 5 ? 5 * magnitude : 10 * magnitude;
}

double scaleTop(double largest, double interval)
{
    // The small allowance stops rounding noise in the quotient from adding a whole extra step.
    return std::ceil(largest / interval - 1e-9) * interval;
}

double adjustedMin(double smallest, double interval)
{
    return smallest >= 0 ? 0 : std::floor(smallest / interval) * interval;
}

ChartScene reportAxisScene(int count, double largest, double smallest, double height, bool dark)
{
    ChartScene s = emptyScene(height, dark, QString());
    s.kind = ChartSceneKind::axis;
    s.count = count;
    // Slots are centred on whole numbers, so the last one ends half a unit past count - 1.
    s.xMax = count - 0.5;
    s.interval = niceInterval(largest);
    s.top = scaleTop(largest, s.interval);
    s.upper = s.top * 1.02;
    if (smallest < 0) {
        s.adjustedMin = adjustedMin(smallest, s.interval);
        s.lower = s.adjustedMin - 0.02 * s.top;
    }
    addReportFrame(s, dark);
    return s;
}

ChartScene emptyScene(double height, bool dark, const QString &text)
{
    ChartScene s;
    s.height = height;
    s.emptyText = text;
    s.mutedColor = dark ? QColor(0x8A8A9A) : QColor(0x6B7280);
    s.axisColor = dark ? QColor(0x2C2C3A) : QColor(0xE5E7EB);
    return s;
}

void addReportFrame(ChartScene &scene, bool dark)
{
    scene.axisColor = dark ? QColor(0x2C2C3A) : QColor(0xE5E7EB);
    scene.axisWidth = 0.5;
    for (const double at : intervalPositions(scene))
        scene.grid.append({at, QColor(0xBFC3CA), 1, 0.8, {5, 3}});
}

QList<double> intervalPositions(const ChartScene &scene)
{
    QList<double> out;
    if (!(scene.interval > 0))
        return out;
    const auto first = qint64(std::ceil(scene.lower / scene.interval - 1e-9));
    const auto last = qint64(std::floor(scene.upper / scene.interval + 1e-9));
    // Multiplying k each time avoids the error that repeated adding would build up, and the cap
    // bounds the list when the interval is tiny against the range.
    for (qint64 k = first; k <= last && out.size() < 1000; ++k)
        out.append(double(k) * scene.interval);
    return out;
}

QString shortWithSign(double amount)
{
    return (amount < 0 ? QStringLiteral("-") : QString()) + AmountFormatter::shortText(amount);
}

QString shareText(double share)
{
    return QString::number(share, 'f', 1) + QLatin1Char('%');
}

} // namespace zuvo::chart_rules
