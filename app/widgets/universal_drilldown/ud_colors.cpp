#include "widgets/universal_drilldown/ud_colors.h"

#include "widgets/universal_drilldown/universal_drilldown_format.h"

#include <QQmlEngine>

namespace zuvo {

namespace {

bool g_dark = false;

QColor pick(const char *light, const char *dark)
{
    return QColor(QLatin1String(g_dark ? dark : light));
}

struct TextRole
{
    const char *name;
    int size;
    int weight;
    QColor (*color)();
    double lineHeight;
    bool mono;
};

const TextRole kRoles[] = {
    {"h1", 26, 800, &UdColors::textPrimary, 1.15, false},
    {"mobileH1", 20, 800, &UdColors::textPrimary, 1.2, false},
    {"h2", 20, 800, &UdColors::textPrimary, 0, false},
    {"body", 13, 400, &UdColors::textPrimary, 0, false},
    {"small", 12, 400, &UdColors::textSecondary, 0, false},
    {"xs", 11, 400, &UdColors::textTertiary, 0, false},
    {"xxs", 10, 400, &UdColors::textMuted, 0, false},
    {"mono", 13, 400, &UdColors::textPrimary, 0, true},
    {"monoXs", 12, 400, &UdColors::textPrimary, 0, true},
};

const TextRole &roleOf(const QString &name)
{
    for (const TextRole &r : kRoles)
        if (name == QLatin1String(r.name))
            return r;
    return kRoles[3];
}

} // namespace

UdColors *UdColors::instance()
{
    static UdColors *colors = new UdColors;
    return colors;
}

UdColors *UdColors::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void UdColors::sync(bool dark)
{
    if (g_dark == dark)
        return;
    g_dark = dark;
    emit instance()->changed();
}

bool UdColors::isDark()
{
    return g_dark;
}

QColor UdColors::bgPage()
{
    return pick("#F6F8FA", "#0F1115");
}
QColor UdColors::bgModal()
{
    return pick("#FFFFFF", "#171B21");
}
QColor UdColors::bgSoft()
{
    return pick("#FAFBFC", "#11161D");
}
QColor UdColors::heroBg()
{
    return pick("#F4F7FB", "#131A23");
}
QColor UdColors::bgPill()
{
    return pick("#F1F4F8", "#1F2630");
}
QColor UdColors::border()
{
    return pick("#E5E9EF", "#2A313B");
}
QColor UdColors::borderSoft()
{
    return pick("#EEF1F5", "#1F252D");
}
QColor UdColors::rowHover()
{
    return pick("#F5F8FC", "#1B222B");
}
QColor UdColors::tableTotalBg()
{
    return pick("#EEF2F7", "#1C232C");
}
QColor UdColors::textPrimary()
{
    return pick("#0F172A", "#F8FAFC");
}
QColor UdColors::textSecondary()
{
    return pick("#475569", "#CBD5E1");
}
QColor UdColors::textTertiary()
{
    return pick("#64748B", "#94A3B8");
}
QColor UdColors::textMuted()
{
    return pick("#94A3B8", "#64748B");
}
QColor UdColors::accent()
{
    return pick("#1A6FD8", "#7CB5EC");
}
QColor UdColors::accentSoft()
{
    return pick("#EAF2FD", "#102A44");
}
QColor UdColors::warningBg()
{
    return pick("#FFF7ED", "#2B2113");
}
QColor UdColors::warningBorder()
{
    return pick("#FED7AA", "#7C4A16");
}
QColor UdColors::warningText()
{
    return pick("#9A3412", "#FBBF24");
}
QColor UdColors::fyPillBorder()
{
    return pick("#BBF7D0", "#065F46");
}
QColor UdColors::errorIcon()
{
    return QColor(QLatin1String("#B91C1C"));
}
QColor UdColors::handleDark()
{
    return pick("#CBD5E1", "#475569");
}

QColor UdColors::barrier()
{
    return g_dark ? QColor::fromRgbF(0, 0, 0, 0.85)
                  : QColor::fromRgbF(15 / 255.0, 23 / 255.0, 42 / 255.0, 0.6);
}

QString UdColors::labelFamily()
{
    return drilldown::labelFamily();
}

QString UdColors::figureFamily()
{
    return drilldown::figureFamily();
}

QVariantMap UdColors::text(const QString &role) const
{
    const TextRole &r = roleOf(role);
    return {{QStringLiteral("family"), r.mono ? figureFamily() : labelFamily()},
            {QStringLiteral("pixelSize"), r.size},
            {QStringLiteral("weight"), r.weight},
            {QStringLiteral("color"), r.color()},
            {QStringLiteral("lineHeight"), r.lineHeight},
            {QStringLiteral("mono"), r.mono}};
}

QFont UdColors::font(const QString &role)
{
    const TextRole &r = roleOf(role);
    QFont f(r.mono ? figureFamily() : labelFamily());
    f.setPixelSize(r.size);
    f.setWeight(QFont::Weight(r.weight));
    if (r.mono)
        f.setStyleHint(QFont::Monospace);
    return f;
}

bool UdColors::isFyPill(const QString &text)
{
    return text.startsWith(QLatin1String("FY "));
}

} // namespace zuvo
