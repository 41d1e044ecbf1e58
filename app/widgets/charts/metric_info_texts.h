#pragma once
// What the metric information sheet says of a catalogue entry: its two fact rows (GST basis and
// time basis, with the period of the figure on screen) and its lists, as one map for the QML.

#include "models/metric_meta.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class MetricInfoTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static MetricInfoTexts *create(QQmlEngine *, QJSEngine *);

    static QString gstText(GstBasis basis);
    // The period line, ". " and the sentence of the time basis.
    static QString timeText(const MetricMeta &meta, const QString &fromText, const QString &toText);

    // {title, summary, gstText, gstIcon, gstColor, timeText, timeIcon, counted, notCounted,
    // worthKnowing, whereFrom}; empty for an id without an entry.
    Q_INVOKABLE static QVariantMap sheet(const QString &metaId, const QString &fromText,
                                         const QString &toText);
    // "What does Net Sales mean"; empty without an entry.
    Q_INVOKABLE static QString buttonName(const QString &metaId);

private:
    MetricInfoTexts() = default;
};

} // namespace zuvo
