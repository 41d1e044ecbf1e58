/*
 * Chooses shadows and borders by the application brightness and offers each in two forms: typed
 * values for C++, and maps and lists for QML. The QML getters only convert what the typed ones
 * return, so a token's numbers stand in one place.
 */
#include "screens/theme/app_shadows.h"

#include "platform/app_brightness.h"
#include "platform/palette.h"

#include <QQmlEngine>

namespace zuvo {

namespace {
// Splits the offset into dx and dy; an empty list stays empty, which means no shadow.
QVariantList toList(const QList<Shadow> &shadows)
{
    QVariantList out;
    for (const Shadow &s : shadows)
        out << QVariantMap{{QStringLiteral("color"), s.color},
                           {QStringLiteral("dx"), s.offset.x()},
                           {QStringLiteral("dy"), s.offset.y()},
                           {QStringLiteral("blur"), s.blur}};
    return out;
}

// Opacity runs from 0 to 1: 0.04 gives an alpha of about 10 out of 255.
QColor blackAt(double opacity)
{
    QColor c(Qt::black);
    c.setAlphaF(float(opacity));
    return c;
}
} // namespace

AppShadows::AppShadows()
{
    connect(AppBrightness::instance(), &AppBrightness::changed, this, &AppShadows::changed);
}

AppShadows *AppShadows::instance()
{
    static AppShadows *single = new AppShadows;
    return single;
}

AppShadows *AppShadows::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QList<Shadow> AppShadows::card()
{
    return byBrightness<QList<Shadow>>({{blackAt(0.04), QPointF(0, 2), 12}}, {});
}

// The counterpart of card(): the light look has a shadow and no border, the dark one a border and
// no shadow. The colour can be read from the dark palette directly, as no other look uses it.
std::optional<Border> AppShadows::cardBorder()
{
    return byBrightness<std::optional<Border>>(std::nullopt,
                                               Border{0.5, Palette::dark(Palette::Role::cardBorder)});
}

QList<Shadow> AppShadows::pillActive()
{
    return byBrightness<QList<Shadow>>({{blackAt(0.08), QPointF(0, 1), 4}}, {});
}

QVariantList AppShadows::cardList()
{
    return toList(card());
}

QVariant AppShadows::cardBorderValue()
{
    const auto border = cardBorder();
    // A null QVariant of this kind arrives in QML as null; a default QVariant would arrive as
    // undefined.
    if (!border)
        return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("width"), border->width}, {QStringLiteral("color"), border->color}};
}

QVariantList AppShadows::pillActiveList()
{
    return toList(pillActive());
}

} // namespace zuvo
