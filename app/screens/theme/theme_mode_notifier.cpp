/*
 * Keeps the chosen theme mode in one shared object and mirrors it to the preferences store as a
 * word. Loading and setting both go through publish, which emits changed only when the mode
 * differs. A store exception reaches whoever awaits load, while loadStored catches and logs it.
 */
#include "screens/theme/theme_mode_notifier.h"

#include "platform/preferences_store.h"
#include "utils/log.h"

#include <QQmlEngine>

namespace zuvo {

ThemeModeNotifier *ThemeModeNotifier::instance()
{
    static ThemeModeNotifier *single = new ThemeModeNotifier;
    return single;
}

ThemeModeNotifier *ThemeModeNotifier::create(QQmlEngine *, QJSEngine *)
{
    // Keeps the QML engine from deleting the object that C++ callers share through instance().
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QString ThemeModeNotifier::modeText(Mode mode)
{
    switch (mode) {
    case Light:
        return QStringLiteral("light");
    case Dark:
        return QStringLiteral("dark");
    case System:
        break;
    }
    // System leaves the switch by break, so it and a value outside the enum share this text.
    return QStringLiteral("system");
}

ThemeModeNotifier::Mode ThemeModeNotifier::modeFromText(const QString &text)
{
    // The comparison is exact, so "Light" with a capital reads as System.
    if (text == QLatin1String("light"))
        return Light;
    if (text == QLatin1String("dark"))
        return Dark;
    return System;
}

void ThemeModeNotifier::publish(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit changed();
}

void ThemeModeNotifier::readStored()
{
    const QString stored =
        PreferencesStore::instance().text(QLatin1String(kPreferenceKey), QStringLiteral("system"));
    publish(modeFromText(stored));
}

QCoro::Task<> ThemeModeNotifier::load()
{
    readStored();
    co_return;
}

void ThemeModeNotifier::loadStored()
{
    try {
        readStored();
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Stored theme mode not read: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> ThemeModeNotifier::setMode(Mode mode)
{
    publish(mode);
    PreferencesStore::instance().setValue(QLatin1String(kPreferenceKey), modeText(mode));
    co_return;
}

} // namespace zuvo
