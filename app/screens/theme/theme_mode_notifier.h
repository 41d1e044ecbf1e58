#pragma once
// The user's theme mode (system, light or dark), stored under "app_theme_mode". The root follows it.

#include "utils/value_notifier.h"

#include <QCoroTask>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class ThemeModeNotifier : public ValueNotifierBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Mode mode READ mode NOTIFY changed)

public:
    enum Mode
    {
        System,
        Light,
        Dark,
    };
    Q_ENUM(Mode)

    static constexpr const char *kPreferenceKey = "app_theme_mode";

    static ThemeModeNotifier *instance();
    static ThemeModeNotifier *create(QQmlEngine *, QJSEngine *);

    Mode mode() const { return m_mode; }
    QVariant variantValue() const override { return int(m_mode); }

    // Reads the stored mode ("light", "dark"; anything else or nothing is system) and publishes it.
    // A failing preferences store fails the task and leaves the value as it was.
    QCoro::Task<> load();
    // Publishes first, so the root rebuilds at once, then stores.
    QCoro::Task<> setMode(Mode mode);

    static QString modeText(Mode mode);
    static Mode modeFromText(const QString &text);

    // For a root that has no start-up sequence of its own: load, with a failure logged and the
    // value left as it was.
    Q_INVOKABLE void loadStored();

    // Tests start from the initial value.
    void resetForTest() { publish(System); }

private:
    // Not default-constructible from outside, so QML takes the one instance from create().
    ThemeModeNotifier() = default;
    void readStored();
    void publish(Mode mode);
    Mode m_mode = System;
};

} // namespace zuvo
