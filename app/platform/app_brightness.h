#pragma once
// Whether the theme in force is light or dark, process-wide. The colour, type and shadow tokens pick
// their value by it; the root records it whenever the theme in force changes (syncBrightness), and a
// change of the stored theme mode alone does not move it.

#include <QObject>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class AppBrightness : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark NOTIFY changed)

public:
    enum Brightness
    {
        Light,
        Dark,
    };
    Q_ENUM(Brightness)

    static AppBrightness *instance();
    static AppBrightness *create(QQmlEngine *, QJSEngine *);

    static Brightness current() { return instance()->m_brightness; }
    static bool isDark() { return current() == Dark; }
    static void set(Brightness brightness);
    // Records the brightness of the theme in force in the caller's context.
    Q_INVOKABLE static void syncBrightness(bool darkThemeInForce) { set(darkThemeInForce ? Dark : Light); }

signals:
    void changed();

private:
    // Not default-constructible from outside, so QML takes the one instance from create().
    AppBrightness() = default;
    Brightness m_brightness = Light;
};

// A token's light or dark value by the application brightness.
template <typename T> T byBrightness(const T &light, const T &dark)
{
    return AppBrightness::isDark() ? dark : light;
}

} // namespace zuvo
