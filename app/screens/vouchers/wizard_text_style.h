#pragma once
// The step wizard's text style: weight, size and the optional letter spacing on the theme's font
// family, or on its monospace family. Tabular figures need a font feature the toolkit here cannot
// set, so they come only with the monospace family.

#include <QFont>
#include <QObject>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class WizardTextStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WizardTextStyle *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static QFont style(int weight, double pixelSize, double letterSpacing = 0, bool mono = false,
                                   bool tabular = false);

private:
    WizardTextStyle() = default;
};

} // namespace zuvo
