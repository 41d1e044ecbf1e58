#pragma once
// Colour tokens: every screen takes its colours from here, in the light or dark value of the
// application brightness, read anew on every use. The named tokens below are the app's common ones;
// every role of the palette (platform/palette_roles.h) is read by name from a set: `current` (the
// application brightness), `light`, `dark`, or `of(dark)` for a view that follows its own theme.

#include <QColor>
#include <QObject>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;
class QQmlPropertyMap;

namespace zuvo {

class AppColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY changed)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY changed)
    Q_PROPERTY(QColor divider READ divider NOTIFY changed)
    Q_PROPERTY(QColor chartGrid READ chartGrid NOTIFY changed)
    Q_PROPERTY(QColor pillBg READ pillBg NOTIFY changed)
    Q_PROPERTY(QColor successFg READ successFg NOTIFY changed)
    Q_PROPERTY(QColor successBg READ successBg NOTIFY changed)
    Q_PROPERTY(QColor successBgSubtle READ successBgSubtle NOTIFY changed)
    Q_PROPERTY(QColor dangerFg READ dangerFg NOTIFY changed)
    Q_PROPERTY(QColor dangerBg READ dangerBg NOTIFY changed)
    Q_PROPERTY(QColor warningFg READ warningFg NOTIFY changed)
    Q_PROPERTY(QColor warningBg READ warningBg NOTIFY changed)
    Q_PROPERTY(QColor infoFg READ infoFg NOTIFY changed)
    Q_PROPERTY(QColor infoBg READ infoBg NOTIFY changed)
    Q_PROPERTY(QColor iconBgBlue READ iconBgBlue NOTIFY changed)
    Q_PROPERTY(QColor iconBgGreen READ iconBgGreen NOTIFY changed)
    Q_PROPERTY(QColor iconBgAmber READ iconBgAmber NOTIFY changed)
    Q_PROPERTY(QColor iconBgRed READ iconBgRed NOTIFY changed)
    Q_PROPERTY(QColor iconBgPurple READ iconBgPurple NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor accentTint READ accentTint NOTIFY changed)
    Q_PROPERTY(QObject *light READ lightSet CONSTANT)
    Q_PROPERTY(QObject *dark READ darkSet CONSTANT)
    Q_PROPERTY(QObject *current READ currentSet NOTIFY changed)

public:
    static AppColors *instance();
    static AppColors *create(QQmlEngine *, QJSEngine *);

    static QColor background();
    static QColor surface();
    static QColor textPrimary();
    static QColor textSecondary();
    static QColor divider();
    static QColor chartGrid();
    static QColor pillBg();
    static QColor successFg();
    static QColor successBg();
    static QColor successBgSubtle();
    static QColor dangerFg();
    static QColor dangerBg();
    static QColor warningFg();
    static QColor warningBg();
    static QColor infoFg();
    static QColor infoBg();
    static QColor iconBgBlue();
    static QColor iconBgGreen();
    static QColor iconBgAmber();
    static QColor iconBgRed();
    static QColor iconBgPurple();
    // Selected tabs and their icons, on the 9 % brand-blue fill behind them: a deeper blue on light
    // and the dark theme's own primary tone on dark, where the brand blue reads below 4.5:1.
    static QColor accent();
    static QColor accentTint();

    // The palette's roles by name, in one look each.
    QObject *lightSet() const;
    QObject *darkSet() const;
    QObject *currentSet() const;
    Q_INVOKABLE QObject *of(bool dark) const;

signals:
    void changed(); // the application brightness moved

private:
    AppColors();
    QQmlPropertyMap *m_light;
    QQmlPropertyMap *m_dark;
};

} // namespace zuvo
