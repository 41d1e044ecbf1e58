/*
 * Works out metric-card heights and the small line of text under the value, so that QML takes both
 * from one place. The functions keep no state, and one shared object serves QML.
 */
#include "widgets/metric_card_metrics.h"

#include "models/metric_meta.h"

#include <QQmlEngine>

namespace zuvo {

MetricCardMetrics *MetricCardMetrics::create(QQmlEngine *, QJSEngine *)
{
    static MetricCardMetrics *one = new MetricCardMetrics();
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

double MetricCardMetrics::linesHeight(double scale, double fontSize, double lineHeight, int lines)
{
    return scale * fontSize * lineHeight * lines;
}

// Only the text grows with the scale; the fixed spacing, 90 in all, does not. Label and basis each
// reserve two lines, so a short text leaves the height unchanged.
double MetricCardMetrics::heightOf(double scale)
{
    return linesHeight(scale, kLabelSize, kLabelLine, 2) + 64 + 4 +
           linesHeight(scale, kValueSize, kValueLine, 1) + 6 + linesHeight(scale, kBasisSize, kBasisLine, 2) +
           16;
}

QString MetricCardMetrics::basisText(const QString &metaId, const QString &fromText, const QString &toText,
                                     bool unavailable)
{
    const std::optional<MetricMeta> meta = metricMetaById(metaId);
    // Tested before `unavailable`, so an unknown id gives an empty line even when loading failed.
    if (!meta)
        return {};
    if (unavailable)
        return QStringLiteral("could not be loaded");
    QString line = meta->periodLine(fromText, toText);
    if (meta->gstBasis == GstBasis::excludes)
        line += QStringLiteral(" · before GST");
    else if (meta->gstBasis == GstBasis::includes)
        line += QStringLiteral(" · incl. GST");
    return line;
}

double MetricCardMetrics::chartHeight(const QString &card, double scale)
{
    if (card == QLatin1String("gap"))
        return 220 * scale;
    if (card == QLatin1String("margin"))
        return 180 * scale;
    // Any other card name gets this height: 300 at a scale of 1.5.
    return 200 * scale;
}

} // namespace zuvo
