#pragma once
// Shadow and border tokens. On a dark page a card is set apart by a thin border instead of a shadow.

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

struct Shadow
{
    QColor color;
    QPointF offset;
    double blur = 0;
    bool operator==(const Shadow &) const = default;
};

struct Border
{
    double width = 0;
    QColor color;
    bool operator==(const Border &) const = default;
};

class AppShadows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Lists of {color, dx, dy, blur}; the border is {width, color} or null.
    Q_PROPERTY(QVariantList card READ cardList NOTIFY changed)
    Q_PROPERTY(QVariant cardBorder READ cardBorderValue NOTIFY changed)
    Q_PROPERTY(QVariantList pillActive READ pillActiveList NOTIFY changed)

public:
    static AppShadows *instance();
    static AppShadows *create(QQmlEngine *, QJSEngine *);

    static QList<Shadow> card();
    static std::optional<Border> cardBorder();
    static QList<Shadow> pillActive();

    static QVariantList cardList();
    static QVariant cardBorderValue();
    static QVariantList pillActiveList();

signals:
    void changed();

private:
    AppShadows();
};

} // namespace zuvo
