#pragma once
// The one door from QML to the deck's palette, text styles and motion rule: the colours of the
// current look (they change with the application's brightness), the family shades, the colour of
// a change, a text style by name, and every animation's duration.

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class OnbStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor page READ page NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor fill READ fill NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor track READ track NOTIFY changed)
    Q_PROPERTY(QColor dangerTrack READ dangerTrack NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink NOTIFY changed)
    Q_PROPERTY(QColor muted READ muted NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor danger READ danger NOTIFY changed)

public:
    enum Family
    {
        Income,
        Expense,
        Neutral
    };
    Q_ENUM(Family)

    static OnbStyle *instance();
    static OnbStyle *create(QQmlEngine *, QJSEngine *);

    bool dark() const;
    QColor page() const;
    QColor card() const;
    QColor fill() const;
    QColor border() const;
    QColor track() const;
    QColor dangerTrack() const;
    QColor ink() const;
    QColor muted() const;
    QColor accent() const;
    QColor danger() const;

    Q_INVOKABLE static QColor base(int family);
    Q_INVOKABLE static QColor shade(int family, int i, int n);
    Q_INVOKABLE static QColor deltaColor(int family, double change);
    // A style of OnbText by name ("title", "chip", …) with its options ("size", "color",
    // "selected"): weight, color, size, lineHeight (1 when the style sets none), letterSpacing and
    // tabular.
    Q_INVOKABLE static QVariantMap text(const QString &style, const QVariantMap &options = {});
    Q_INVOKABLE static int durationFor(int milliseconds);
    // OnbFmt::unbroken, for a label that wraps.
    Q_INVOKABLE static QString unbroken(const QString &text);

signals:
    void changed();

private:
    OnbStyle();
};

} // namespace zuvo
