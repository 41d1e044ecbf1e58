#pragma once
// The colour families that the answer views share with the insight decks: a dark and a light tone
// per family, and the shades between them for a run of bars or bands.

#include "models/ask/ask_zuvo_result.h"

#include <QColor>
#include <QObject>
#include <qqmlintegration.h>

namespace zuvo {

class AnswerFamilyTones : public QObject
{
    Q_OBJECT
    // QML reads it under the name the answer views and decks share.
    QML_NAMED_ELEMENT(OnbTheme)
    QML_SINGLETON

public:
    static QColor base(RavOzeFamily family);
    static QColor light(RavOzeFamily family);
    // The dark tone when n is at most 1; else the tone at i / (n - 1) from dark to light, kept to 0-1.
    static QColor shade(RavOzeFamily family, int i, int n);

    // QML's doors, by family name ("income", "expense", "stock", "neutral"; anything else neutral).
    Q_INVOKABLE QColor baseOf(const QString &family) const;
    Q_INVOKABLE QColor shadeOf(const QString &family, int i, int n) const;
    static RavOzeFamily familyNamed(const QString &name);
};

} // namespace zuvo
