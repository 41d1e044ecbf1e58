/*
 * Turns the loosely typed values QML can pass (integers, style names, option maps) into calls on
 * the theme, text, motion and format helpers, and hands plain values back. A single process-wide
 * object serves both C++ and QML. The colour getters keep no copy and ask the theme on each call,
 * so the changed signal, forwarded from the application's brightness, is what makes bindings read
 * them again.
 */
#include "decks/onb_style.h"

#include "decks/onb_fmt.h"
#include "decks/onb_home_screen.h"
#include "platform/app_brightness.h"
#include "rav_oze/theme/onb_theme.h"

#include <QQmlEngine>
#include <functional>

namespace zuvo {

namespace {

// QML passes the family as a plain integer. A number outside the enum, such as 7, gives the income
// family, just as Income itself does.
OnbFamily familyOf(int family)
{
    switch (family) {
    case OnbStyle::Expense:
        return OnbFamily::expense;
    case OnbStyle::Neutral:
        return OnbFamily::neutral;
    default:
        return OnbFamily::income;
    }
}

std::optional<double> sizeOption(const QVariantMap &options)
{
    const auto it = options.constFind(QStringLiteral("size"));
    return it == options.constEnd() ? std::nullopt : std::optional<double>(it->toDouble());
}

std::optional<QColor> colorOption(const QVariantMap &options)
{
    const auto it = options.constFind(QStringLiteral("color"));
    if (it == options.constEnd())
        return std::nullopt;
    // A value that can't be read as a colour counts as not given, so the style keeps its own
    // colour.
    const QColor color = it->value<QColor>();
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

OnbTextStyle styleNamed(const QString &style, const QVariantMap &o)
{
    using Make = std::function<OnbTextStyle(const QVariantMap &)>;
    // The table is built once, on the first call, but it holds functions and not finished styles,
    // so each lookup makes its style afresh from the options given.
    static const QHash<QString, Make> styles{
        {QStringLiteral("title"), [](const QVariantMap &m) { return OnbText::title(sizeOption(m)); }},
        {QStringLiteral("caption"), [](const QVariantMap &m) { return OnbText::caption(colorOption(m)); }},
        {QStringLiteral("label"), [](const QVariantMap &) { return OnbText::label(); }},
        {QStringLiteral("labelStrong"), [](const QVariantMap &) { return OnbText::labelStrong(); }},
        {QStringLiteral("kicker"), [](const QVariantMap &m) { return OnbText::kicker(colorOption(m)); }},
        {QStringLiteral("metric"),
         [](const QVariantMap &m) { return OnbText::metric(sizeOption(m), colorOption(m)); }},
        {QStringLiteral("hero"),
         [](const QVariantMap &m) { return OnbText::hero(sizeOption(m).value_or(34)); }},
        {QStringLiteral("detail"), [](const QVariantMap &) { return OnbText::detail(); }},
        {QStringLiteral("rowName"), [](const QVariantMap &) { return OnbText::rowName(); }},
        {QStringLiteral("axis"), [](const QVariantMap &) { return OnbText::axis(); }},
        {QStringLiteral("chip"),
         [](const QVariantMap &m) {
             // A chip counts as selected unless told otherwise, while chartMeta below starts from
             // unselected.
             return OnbText::chip(m.value(QStringLiteral("selected"), true).toBool(), colorOption(m));
         }},
        {QStringLiteral("chartMeta"),
         [](const QVariantMap &m) {
             return OnbText::chartMeta(m.value(QStringLiteral("selected"), false).toBool());
         }},
    };
    const auto it = styles.constFind(style);
    // An unknown name falls back to the label style, so a misspelt name in QML shows as plain
    // label text without an error.
    return it == styles.constEnd() ? OnbText::label() : (*it)(o);
}

} // namespace

OnbStyle::OnbStyle()
{
    // Joins signal to signal: a brightness change notifies every property at once, as they share
    // the one changed signal.
    connect(AppBrightness::instance(), &AppBrightness::changed, this, &OnbStyle::changed);
}

OnbStyle *OnbStyle::instance()
{
    // Made on first use and never deleted, so the pointer stays good until the process ends.
    static OnbStyle *style = new OnbStyle();
    return style;
}

OnbStyle *OnbStyle::create(QQmlEngine *, QJSEngine *)
{
    OnbStyle *style = instance();
    // Without this the QML engine would take ownership of the object it gets from create() and
    // delete it with itself, leaving instance() with a dangling pointer.
    QQmlEngine::setObjectOwnership(style, QQmlEngine::CppOwnership);
    return style;
}

bool OnbStyle::dark() const
{
    return OnbTheme::of().dark;
}
QColor OnbStyle::page() const
{
    return OnbTheme::of().page;
}
QColor OnbStyle::card() const
{
    return OnbTheme::of().card;
}
QColor OnbStyle::fill() const
{
    return OnbTheme::of().fill;
}
QColor OnbStyle::border() const
{
    return OnbTheme::of().border;
}
QColor OnbStyle::track() const
{
    return OnbTheme::of().track;
}
QColor OnbStyle::dangerTrack() const
{
    return OnbTheme::of().dangerTrack;
}
QColor OnbStyle::ink() const
{
    return OnbTheme::of().ink;
}
QColor OnbStyle::muted() const
{
    return OnbTheme::of().muted;
}
QColor OnbStyle::accent() const
{
    return OnbTheme::of().accent;
}
QColor OnbStyle::danger() const
{
    return OnbTheme::of().danger;
}

QColor OnbStyle::base(int family)
{
    return OnbTheme::base(familyOf(family));
}

QColor OnbStyle::shade(int family, int i, int n)
{
    return OnbTheme::shade(familyOf(family), i, n);
}

QColor OnbStyle::deltaColor(int family, double change)
{
    return OnbTheme::deltaColor(familyOf(family), change);
}

QVariantMap OnbStyle::text(const QString &style, const QVariantMap &options)
{
    const OnbTextStyle s = styleNamed(style, options);
    // Every key is filled whatever the style: one that sets no line height gives 1.0 and one that
    // sets no letter spacing gives 0, so QML can bind without checking for undefined.
    return {{QStringLiteral("weight"), s.weight},
            {QStringLiteral("color"), s.color},
            {QStringLiteral("size"), s.size},
            {QStringLiteral("lineHeight"), s.height.value_or(1.0)},
            {QStringLiteral("letterSpacing"), s.letterSpacing.value_or(0.0)},
            {QStringLiteral("tabular"), s.tabularFigures}};
}

int OnbStyle::durationFor(int milliseconds)
{
    return OnbMotion::durationFor(milliseconds);
}

QString OnbStyle::unbroken(const QString &text)
{
    return OnbFmt::unbroken(text);
}

} // namespace zuvo
