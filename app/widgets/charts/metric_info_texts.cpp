/*
 * Builds the texts, icons and colours that explain a metric, from the record found under its id.
 * sheet() gathers them into one map and takes its tax and period sentences from gstText() and
 * timeText(), while buttonName() makes the matching question. Nothing is kept between calls.
 */
#include "widgets/charts/metric_info_texts.h"

#include <QColor>
#include <QQmlEngine>

namespace zuvo {

MetricInfoTexts *MetricInfoTexts::create(QQmlEngine *, QJSEngine *)
{
    // Created without a parent; JavaScript ownership leaves its deletion to the QML engine.
    auto *texts = new MetricInfoTexts;
    QQmlEngine::setObjectOwnership(texts, QQmlEngine::JavaScriptOwnership);
    return texts;
}

QString MetricInfoTexts::gstText(GstBasis basis)
{
    switch (basis) {
    case GstBasis::includes:
        return QStringLiteral(
            "Including GST. This is the gross amount, the same as it appears on the invoice.");
    case GstBasis::notApplicable:
        return QStringLiteral("GST does not arise on this figure.");
    // Leaves the switch for the text below it, which also serves as the return for any value
    // without a case.
    case GstBasis::excludes:
        break;
    }
    return QStringLiteral(
        "Before GST. The tax on these entries sits in Duties & Taxes and is not part of this figure.");
}

QString MetricInfoTexts::timeText(const MetricMeta &meta, const QString &fromText, const QString &toText)
{
    const QString sentence =
        meta.timeBasis == TimeBasis::asOn
            ? QStringLiteral("A balance as on the end date. Changing the period START does not change it "
                             "\u2014 only the end date does.")
            : QStringLiteral("Adds up everything in the selected period.");
    return meta.periodLine(fromText, toText) + QStringLiteral(". ") + sentence;
}

QVariantMap MetricInfoTexts::sheet(const QString &metaId, const QString &fromText, const QString &toText)
{
    const std::optional<MetricMeta> meta = metricMetaById(metaId);
    // An unknown id gives an empty map, so callers find no keys at all rather than blank texts.
    if (!meta)
        return {};
    // Picks one of two looks: a figure to which GST does not apply shares its icon and colour with
    // one before GST, and only the text tells them apart.
    const bool includes = meta->gstBasis == GstBasis::includes;
    return {
        {QStringLiteral("title"), meta->title},
        {QStringLiteral("summary"), meta->summary},
        {QStringLiteral("gstText"), gstText(meta->gstBasis)},
        {QStringLiteral("gstIcon"), includes ? QStringLiteral("receipt") : QStringLiteral("percent")},
        {QStringLiteral("gstColor"), includes ? QColor(0xF5, 0x9E, 0x0B) : QColor(0x2D, 0x8B, 0xE0)},
        {QStringLiteral("timeText"), timeText(*meta, fromText, toText)},
        {QStringLiteral("timeIcon"), meta->timeBasis == TimeBasis::asOn ? QStringLiteral("event_available")
                                                                        : QStringLiteral("date_range")},
        {QStringLiteral("counted"), meta->counted},
        {QStringLiteral("notCounted"), meta->notCounted},
        {QStringLiteral("worthKnowing"), meta->worthKnowing},
        {QStringLiteral("whereFrom"), meta->whereFrom},
    };
}

QString MetricInfoTexts::buttonName(const QString &metaId)
{
    const std::optional<MetricMeta> meta = metricMetaById(metaId);
    // A title of "Net sales" gives "What does Net sales mean"; an unknown id gives an empty
    // string.
    return meta ? QStringLiteral("What does ") + meta->title + QStringLiteral(" mean") : QString();
}

} // namespace zuvo
