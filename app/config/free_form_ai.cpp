/*
 * Keeps one switch in memory and in the preferences, and signals only when its value really
 * changes. Loading, setting and the test reset all go through publish, so bound screens hear of
 * each change.
 */
#include "config/free_form_ai.h"

#include "platform/preferences_store.h"
#include "utils/log.h"

#include <QQmlEngine>

namespace zuvo {

FreeFormAi *FreeFormAi::instance()
{
    static FreeFormAi *single = new FreeFormAi;
    return single;
}

FreeFormAi *FreeFormAi::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine could take ownership and delete the object that C++ callers also
    // hold.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void FreeFormAi::publish(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

QCoro::Task<> FreeFormAi::load()
{
    bool stored = false;
    try {
        stored = PreferencesStore::instance().flag(QLatin1String(kPreferenceKey), false);
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Free-form switch not read, kept off: ") + QString::fromUtf8(e.what()));
    }
    publish(stored);
    co_return;
}

QCoro::Task<> FreeFormAi::set(bool enabled)
{
    setEnabled(enabled);
    co_return;
}

void FreeFormAi::setEnabled(bool enabled)
{
    publish(enabled);
    try {
        // Written even when the value is unchanged, since only publish returns early.
        PreferencesStore::instance().setValue(QLatin1String(kPreferenceKey), enabled);
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Free-form switch not stored, kept for this run: ") +
                  QString::fromUtf8(e.what()));
    }
}

} // namespace zuvo
