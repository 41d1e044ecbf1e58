#pragma once
// The drill-down kit's palette and type roles. One brightness for the whole process: the dialog and
// the voucher modal set it from their theme each time they build, so every piece of the kit follows
// the one on screen (two open at once follow the one built last).

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantMap>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class UdColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor bgPage READ bgPage NOTIFY changed)
    Q_PROPERTY(QColor bgModal READ bgModal NOTIFY changed)
    Q_PROPERTY(QColor bgSoft READ bgSoft NOTIFY changed)
    Q_PROPERTY(QColor heroBg READ heroBg NOTIFY changed)
    Q_PROPERTY(QColor bgPill READ bgPill NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor borderSoft READ borderSoft NOTIFY changed)
    Q_PROPERTY(QColor rowHover READ rowHover NOTIFY changed)
    Q_PROPERTY(QColor tableTotalBg READ tableTotalBg NOTIFY changed)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY changed)
    Q_PROPERTY(QColor inverseButtonFg READ textPrimary NOTIFY changed)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY changed)
    Q_PROPERTY(QColor textTertiary READ textTertiary NOTIFY changed)
    Q_PROPERTY(QColor textMuted READ textMuted NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor accentSoft READ accentSoft NOTIFY changed)
    Q_PROPERTY(QColor warningBg READ warningBg NOTIFY changed)
    Q_PROPERTY(QColor warningBorder READ warningBorder NOTIFY changed)
    Q_PROPERTY(QColor warningText READ warningText NOTIFY changed)
    Q_PROPERTY(QColor fyPillBorder READ fyPillBorder NOTIFY changed)
    Q_PROPERTY(QColor errorIcon READ errorIcon CONSTANT)
    Q_PROPERTY(QColor barrier READ barrier NOTIFY changed)
    Q_PROPERTY(QColor handleDark READ handleDark NOTIFY changed)
    Q_PROPERTY(QString labelFamily READ labelFamily CONSTANT)
    Q_PROPERTY(QString figureFamily READ figureFamily CONSTANT)

public:
    static UdColors *instance();
    static UdColors *create(QQmlEngine *, QJSEngine *);

    // Sets the brightness in force; every role answers for it from then on.
    Q_INVOKABLE void sync(bool dark);
    static bool isDark();

    static QColor bgPage();
    static QColor bgModal();
    static QColor bgSoft();
    static QColor heroBg();
    static QColor bgPill();
    static QColor border();
    static QColor borderSoft();
    static QColor rowHover();
    static QColor tableTotalBg();
    static QColor textPrimary();
    static QColor textSecondary();
    static QColor textTertiary();
    static QColor textMuted();
    static QColor accent();
    static QColor accentSoft();
    static QColor warningBg();
    static QColor warningBorder();
    static QColor warningText();
    static QColor fyPillBorder();
    static QColor errorIcon();
    static QColor barrier();
    static QColor handleDark();
    static QString labelFamily();
    static QString figureFamily();

    // A type role ("h1", "mobileH1", "h2", "body", "small", "xs", "xxs", "mono", "monoXs"): family,
    // pixelSize, weight, color, lineHeight (0 when the role sets none) and mono. An unknown role
    // reads as "body".
    Q_INVOKABLE QVariantMap text(const QString &role) const;
    static QFont font(const QString &role);
    // A `_MetaPill`: highlighted when the text starts with "FY ".
    Q_INVOKABLE static bool isFyPill(const QString &text);

signals:
    void changed();

private:
    UdColors() = default;
};

} // namespace zuvo
