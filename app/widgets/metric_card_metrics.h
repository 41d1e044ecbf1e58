#pragma once
// The dashboard's text-scale-dependent sizes as plain arithmetic, so the metric grid's placeholders
// line up with its cards and the chart areas grow with the text.

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class MetricCardMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static MetricCardMetrics *create(QQmlEngine *, QJSEngine *);

    // Font size x line height x lines, at the text scale.
    Q_INVOKABLE static double linesHeight(double scale, double fontSize, double lineHeight, int lines);
    // Two label lines, the icon block, one value line and two basis lines: 172.1 at scale 1.
    Q_INVOKABLE static double heightOf(double scale);
    // The card's period line: "could not be loaded" when unavailable; empty without an explanation.
    Q_INVOKABLE static QString basisText(const QString &metaId, const QString &fromText,
                                         const QString &toText, bool unavailable);
    // Chart areas: combined 200, gap 220, margin 180, each times the scale.
    Q_INVOKABLE static double chartHeight(const QString &card, double scale);

    static constexpr double kLabelSize = 11, kLabelLine = 1.25;
    static constexpr double kValueSize = 22, kValueLine = 1.3;
    static constexpr double kBasisSize = 10, kBasisLine = 1.3;

private:
    MetricCardMetrics() = default;
};

} // namespace zuvo
