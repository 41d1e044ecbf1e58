#pragma once
// The free-form (unaudited) assistant switch, stored under "free_form_ai_unaudited_enabled_v1".
// Screens bind to `enabled`; the switch publishes at once and stores after, so a store that fails
// still leaves the switch as the user set it for this run.

#include "utils/value_notifier.h"

#include <QCoroTask>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class FreeFormAi : public ValueNotifierBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)

public:
    static constexpr const char *kPreferenceKey = "free_form_ai_unaudited_enabled_v1";

    static FreeFormAi *instance();
    static FreeFormAi *create(QQmlEngine *, QJSEngine *);

    bool enabled() const { return m_enabled; }
    QVariant variantValue() const override { return m_enabled; }

    // Reads the stored switch; absent or unreadable means off.
    QCoro::Task<> load();
    // Publishes, then stores; a failed store is logged and the new value kept.
    QCoro::Task<> set(bool enabled);
    Q_INVOKABLE void setEnabled(bool enabled);

    void resetForTest() { publish(false); }

private:
    FreeFormAi() = default;
    void publish(bool enabled);
    bool m_enabled = false;
};

} // namespace zuvo
