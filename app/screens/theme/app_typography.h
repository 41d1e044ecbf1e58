/*
 * Offers the text styles as static functions to C++ and, through a QML singleton, as properties
 * that share one change signal. C++ callers get a plain value and must ask again after a change;
 * QML bindings do so by themselves.
 */
#pragma once
// Text style tokens, coloured by the application brightness.

#include "screens/theme/text_style.h"

#include <QObject>
#include <qqmlintegration.h>

// Only pointers to these appear below, so the QML headers are needed in the .cpp alone.
class QQmlEngine;
class QJSEngine;

namespace zuvo {

class AppTypography : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(zuvo::TextStyle pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle cardValue READ cardValue NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle cardLabel READ cardLabel NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle cardUnit READ cardUnit NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle itemTitle READ itemTitle NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle itemSubtitle READ itemSubtitle NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle pillInactive READ pillInactive NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle chartAxisLabel READ chartAxisLabel NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle chartLegendLabel READ chartLegendLabel NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle chartLegendValue READ chartLegendValue NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle chartSectionTitle READ chartSectionTitle NOTIFY changed)

public:
    static AppTypography *instance();
    // Called by the QML engine to get the singleton; it returns the same object as instance().
    static AppTypography *create(QQmlEngine *, QJSEngine *);

    static TextStyle pageTitle();
    static TextStyle cardTitle();
    static TextStyle cardValue();
    static TextStyle cardLabel();
    static TextStyle cardUnit();
    static TextStyle itemTitle();
    static TextStyle itemSubtitle();
    static TextStyle pillInactive();
    static TextStyle chartAxisLabel();
    static TextStyle chartLegendLabel();
    static TextStyle chartLegendValue();
    static TextStyle chartSectionTitle();

signals:
    // Sent for a change of brightness or of font scale, without saying which.
    void changed();

private:
    // Private so that the engine has to go through create(); with a public default constructor it
    // would make an object of its own.
    AppTypography();
};

} // namespace zuvo
