#include "widgets/charts/chart_scale_rules.h"

#include <cmath>

namespace zuvo::chart_rules {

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
    for (qint64 k = first; k <= last && out.size() < 1000; ++k)
        out.append(double(k) * scene.interval);
    return out;
}

QString shareText(double share)
{
    return QString::number(share, 'f', 1) + QLatin1Char('%');
}

} // namespace zuvo::chart_rules
