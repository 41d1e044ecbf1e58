/*
 * Supplies the sign-in screens with text styles, colours and SVG pictures through one object
 * shared by C++ and QML. Styles and theme colours are computed on each read and kept nowhere; the
 * constructor passes a brightness change on as `changed`, which makes QML bindings read them
 * again. Pictures are put together as SVG text and returned as data addresses, so no image files
 * are needed.
 */
#include "screens/auth/auth_ui.h"

#include "platform/app_brightness.h"
#include "screens/theme/app_colors.h"

#include <QHash>
#include <QQmlEngine>

namespace zuvo {

namespace {
// Written as alpha, red, green, blue, with 0xFF in front for full opacity. These do not follow the
// brightness, which is why their properties are CONSTANT.
constexpr QRgb kAccent = 0xFF1A6FD8;
constexpr QRgb kError = 0xFFEF4444;
constexpr QRgb kOnAccent = 0xFFFFFFFF;

// Base64 keeps the quotes, angle brackets and '#' of the SVG from being read as part of the
// address; a bare '#' would start a fragment and cut the picture off.
QString imageAddress(const QString &svg)
{
    return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toUtf8().toBase64());
}

// A ring of four arcs (radius 8.5 about the centre) opening to the right, and the blue bar.
const char *kGoogleMark =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" )"
    R"(stroke-width="4">)"
    R"(<path stroke="#EA4335" d="M18.01 5.99A8.5 8.5 0 0 0 4.64 7.75"/>)"
    R"(<path stroke="#FBBC05" d="M4.64 7.75A8.5 8.5 0 0 0 4.64 16.25"/>)"
    R"(<path stroke="#34A853" d="M4.64 16.25A8.5 8.5 0 0 0 18.01 18.01"/>)"
    R"(<path stroke="#4285F4" d="M18.01 18.01A8.5 8.5 0 0 0 20.5 12M12 12H22.5"/></svg>)";

// Holds only the paths, without an svg element or a fill, because mark() wraps them and puts the
// ink on the wrapper. kGoogleMark is a whole document with its own colours.
const char *kAppleMark =
    R"(<path d="M16.4 12.6c0-2.3 1.9-3.4 2-3.5-1.1-1.6-2.8-1.8-3.4-1.8-1.4-.1-2.8.9-3.5.9-.7 0-1.8-.8-3-.8)"
    R"(-1.5 0-3 .9-3.8 2.3-1.6 2.8-.4 7 1.2 9.3.8 1.1 1.7 2.4 2.9 2.3 1.2 0 1.6-.7 3-.7s1.8.7 3 .7c1.3 0 2.1)"
    R"(-1.1 2.8-2.3.9-1.3 1.3-2.6 1.3-2.6s-2.5-1-2.5-3.8z"/>)"
    R"(<path d="M14.1 5.9c.6-.8 1.1-1.8 1-2.9-.9 0-2.1.6-2.7 1.4-.6.7-1.1 1.7-1 2.8 1 .1 2.1-.5 2.7-1.3z"/>)";

// 24 x 24 outline drawings, stroked 2 wide with round ends.
const QHash<QString, const char *> &drawings()
{
    // Built once, on the first call. An entry holds shapes only: icon() supplies the svg element,
    // the colour and the stroke, so a colour written here would not follow the caller's.
    static const QHash<QString, const char *> table{
        {"mail", R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3.5 7l8.5 6 8.5-6"/>)"},
        {"lock",
         R"(<rect x="5" y="11" width="14" height="10" rx="2"/><path d="M8 11V7.5a4 4 0 0 1 8 0V11"/>)"},
        {"person", R"(<circle cx="12" cy="8" r="4"/><path d="M4 21a8 8 0 0 1 16 0"/>)"},
        {"phone", R"(<path d="M5.5 3.5h3l2 5-2.2 1.4a11 11 0 0 0 5.8 5.8l1.4-2.2 5 2v3a2 2 0 0 1-2 2)"
                  R"(A16.5 16.5 0 0 1 3.5 5.5a2 2 0 0 1 2-2z"/>)"},
        {"eye",
         R"(<path d="M2 12s3.6-7 10-7 10 7 10 7-3.6 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>)"},
        {"eyeOff",
         R"(<path d="M2 12s3.6-7 10-7 10 7 10 7-3.6 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>)"
         R"(<path d="M3 3l18 18"/>)"},
        {"clock", R"(<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3.5 2"/>)"},
        {"shield", R"(<path d="M12 3l8 3v6c0 4.8-3.4 8-8 9-4.6-1-8-4.2-8-9V6z"/><path d="M9 12l2 2 4-4"/>)"},
        {"help",
         R"(<circle cx="12" cy="12" r="9"/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.6.3-1 .9-1 1.6v.6"/>)"
         R"(<path d="M12 17.3v.2"/>)"},
        {"back", R"(<path d="M19 12H5"/><path d="M11 6l-6 6 6 6"/>)"},
        {"warning", R"(<path d="M12 3.5l9.5 17h-19z"/><path d="M12 10v4.5"/><path d="M12 17.6v.2"/>)"},
    };
    return table;
}
} // namespace

AuthUi::AuthUi()
{
    connect(AppBrightness::instance(), &AppBrightness::changed, this, &AuthUi::changed);
}

// Made on first use and kept for the life of the program.
AuthUi *AuthUi::instance()
{
    static AuthUi *single = new AuthUi;
    return single;
}

AuthUi *AuthUi::create(QQmlEngine *, QJSEngine *)
{
    // An engine may otherwise delete the singleton it was given; with C++ ownership the object
    // outlives it, and a later engine or C++ caller still gets a valid pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

TextStyle AuthUi::title()
{
    TextStyle s;
    s.size = 27;
    s.weight = 800;
    s.letterSpacing = -0.4;
    s.color = AppColors::textPrimary();
    return s;
}

TextStyle AuthUi::body()
{
    TextStyle s;
    s.size = 13.5;
    s.color = AppColors::textSecondary();
    return s;
}

// The secondary text colour at three quarters opacity. setAlphaF replaces the alpha that colour
// had, it does not multiply it.
QColor AuthUi::muted()
{
    QColor c = AppColors::textSecondary();
    c.setAlphaF(0.75f);
    return c;
}

QColor AuthUi::accent()
{
    return QColor::fromRgba(kAccent);
}

QColor AuthUi::error()
{
    return QColor::fromRgba(kError);
}

QColor AuthUi::onAccent()
{
    return QColor::fromRgba(kOnAccent);
}

// Info leaves the switch and shares the blue return with any value outside the enum, so the
// function returns a colour for every input.
QColor AuthUi::bandBackground(BandTone tone)
{
    switch (tone) {
    case Amber:
        return AppColors::iconBgAmber();
    case Red:
        return AppColors::iconBgRed();
    case Info:
        break;
    }
    return AppColors::iconBgBlue();
}

QColor AuthUi::bandText(BandTone tone, bool darkPage)
{
    // Checked before the tone, since the fixed shades below are meant for a light page only.
    if (darkPage)
        return AppColors::textSecondary();
    switch (tone) {
    case Amber:
        return QColor::fromRgba(0xFF92400E);
    case Red:
        return QColor::fromRgba(0xFF991B1B);
    case Info:
        break;
    }
    return QColor::fromRgba(0xFF1F5FA8);
}

// Fills the shared 24 x 24 frame with the colour, the opacity and the named drawing. The colour
// must be passed in two parts: HexRgb drops the alpha, so it goes separately into stroke-opacity,
// and muted() comes out at about 0.75 instead of solid.
QString AuthUi::icon(const QString &name, const QColor &color)
{
    const char *drawing = drawings().value(name, nullptr);
    if (!drawing)
        return {};
    const QString svg =
        QStringLiteral(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" )"
            R"(fill="none" stroke="%1" stroke-opacity="%2" stroke-width="2" stroke-linecap="round" )"
            R"(stroke-linejoin="round">%3</svg>)")
            .arg(color.name(QColor::HexRgb))
            .arg(color.alphaF())
            .arg(QLatin1String(drawing));
    return imageAddress(svg);
}

QString AuthUi::mark(const QString &name, const QColor &ink)
{
    // The ink is ignored here, as this mark has its own colours.
    if (name == QLatin1String("google"))
        return imageAddress(QString::fromLatin1(kGoogleMark));
    if (name != QLatin1String("apple"))
        return {};
    return imageAddress(
        QStringLiteral(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" )"
            R"(fill="%1">%2</svg>)")
            .arg(ink.name(QColor::HexRgb), QLatin1String(kAppleMark)));
}

} // namespace zuvo
