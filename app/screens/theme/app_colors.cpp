#include "screens/theme/app_colors.h"

#include "platform/app_brightness.h"

#include <QQmlEngine>

namespace zuvo {

namespace {
QColor pick(QRgb light, QRgb dark)
{
    return QColor::fromRgba(byBrightness(light, dark));
}
} // namespace

AppColors::AppColors()
{
    connect(AppBrightness::instance(), &AppBrightness::changed, this, &AppColors::changed);
}

AppColors *AppColors::instance()
{
    static AppColors *single = new AppColors;
    return single;
}

AppColors *AppColors::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QColor AppColors::background()
{
    return pick(0xFFF7F8FA, 0xFF121218);
}

QColor AppColors::surface()
{
    return pick(0xFFFFFFFF, 0xFF1E1E2A);
}

QColor AppColors::textPrimary()
{
    return pick(0xFF1A1A2E, 0xFFE8E8ED);
}

QColor AppColors::textSecondary()
{
    return pick(0xFF6B7280, 0xFF8A8A9A);
}

QColor AppColors::divider()
{
    return pick(0xFFE5E7EB, 0xFF2C2C3A);
}

QColor AppColors::chartGrid()
{
    return pick(0xFFD1D5DB, 0xFF2C2C3A);
}

QColor AppColors::pillBg()
{
    return pick(0xFFF3F4F6, 0xFF252535);
}

QColor AppColors::successFg()
{
    return pick(0xFF166534, 0xFF86EFAC);
}

QColor AppColors::successBg()
{
    return pick(0xFFDCFCE7, 0xFF14532D);
}

QColor AppColors::successBgSubtle()
{
    return pick(0xFFF0FDF4, 0xFF0A2813);
}

QColor AppColors::dangerFg()
{
    return pick(0xFF991B1B, 0xFFFCA5A5);
}

QColor AppColors::dangerBg()
{
    return pick(0xFFFEE2E2, 0xFF7F1D1D);
}

QColor AppColors::warningFg()
{
    return pick(0xFF92400E, 0xFFFCD34D);
}

QColor AppColors::warningBg()
{
    return pick(0xFFFEF3C7, 0xFF78350F);
}

QColor AppColors::infoFg()
{
    return pick(0xFF1E40AF, 0xFF93C5FD);
}

QColor AppColors::infoBg()
{
    return pick(0xFFDBEAFE, 0xFF1E3A8A);
}

QColor AppColors::iconBgBlue()
{
    return pick(0xFFEBF5FF, 0xFF1E3A5F);
}

QColor AppColors::iconBgGreen()
{
    return pick(0xFFECFDF5, 0xFF1A4D32);
}

QColor AppColors::iconBgAmber()
{
    return pick(0xFFFFFBEB, 0xFF4D3A1A);
}

QColor AppColors::iconBgRed()
{
    return pick(0xFFFEF2F2, 0xFF4D1F1F);
}

QColor AppColors::iconBgPurple()
{
    return pick(0xFFF5F3FF, 0xFF2D2150);
}

QColor AppColors::accent()
{
    return pick(0xFF1565C0, 0xFF90CAF9);
}

QColor AppColors::accentTint()
{
    return QColor::fromRgba(qRgba(0x1A, 0x6F, 0xD8, 23));
}

} // namespace zuvo
