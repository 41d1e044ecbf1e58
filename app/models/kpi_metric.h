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

// Built on first use; the icon backgrounds keep the application brightness of that moment.
const QList<KpiMetric> &allKpiMetrics();
std::optional<KpiMetric> getMetricById(const QString &id);

} // namespace zuvo
