#pragma once
// The look shared by the sign-in screens: their text styles, the kit's own accent and error
// colours, the note strip's tones, and the small outline icons of fields and notes.

#include "screens/theme/text_style.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class AuthUi : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(zuvo::TextStyle title READ title NOTIFY changed)
    Q_PROPERTY(zuvo::TextStyle body READ body NOTIFY changed)
    Q_PROPERTY(QColor muted READ muted NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    // Text and rings on the accent colour.
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)

public:
    // The note strip's tones; the sign-in screens use only Info.
    enum BandTone
    {
        Info,
        Amber,
        Red,
    };
    Q_ENUM(BandTone)

    static AuthUi *instance();
    static AuthUi *create(QQmlEngine *, QJSEngine *);

    static TextStyle title();
    static TextStyle body();
    static QColor muted();
    static QColor accent();
    static QColor error();
    static QColor onAccent();

    Q_INVOKABLE static QColor bandBackground(zuvo::AuthUi::BandTone tone);
    // On a dark page the strip's text is the secondary text colour, whatever the tone.
    Q_INVOKABLE static QColor bandText(zuvo::AuthUi::BandTone tone, bool darkPage);

    // An outline icon ("mail", "lock", "person", "phone", "eye", "eyeOff", "clock", "shield",
    // "help", "back", "warning") stroked in `color`, as an image address; empty for an unknown name.
    Q_INVOKABLE static QString icon(const QString &name, const QColor &color);
    // The providers' marks: "google" (the four-colour G) or "apple" (in `ink`).
    Q_INVOKABLE static QString mark(const QString &name, const QColor &ink);

signals:
    void changed(); // the application brightness moved

private:
    AuthUi();
};

} // namespace zuvo
