#pragma once
// The headline figures of the mobile dashboard, with their titles and icons.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zuvo {

struct KpiMetric
{
    QString id;
    QString title;
    QString icon; // an SVG document, 24 x 24
    QColor iconBg;

    QVariantMap toMap() const;
};

// The icon tile colours the catalogue is built with; the theme supplies them
// (screens/theme/kpi_catalogue.h holds the catalogue itself).
struct KpiTileColors
{
    QColor blue;
    QColor amber;
    QColor green;
    QColor red;
    QColor purple;
};

// The seven headline figures, in catalogue order, on the given tiles.
QList<KpiMetric> buildKpiMetrics(const KpiTileColors &tiles);
// The first metric of the list with that id.
std::optional<KpiMetric> findMetricById(const QList<KpiMetric> &metrics, const QString &id);

} // namespace zuvo
