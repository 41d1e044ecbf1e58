/*
 * Converts a preferences entry between UTF-8 JSON text and a Json value, catching nothing, so each
 * caller decides what a failed read or write means.
 */
#include "rav_oze/ask_pref_json.h"

#include "platform/preferences_store.h"

namespace zuvo {

std::optional<Json> askReadPrefJson(const QString &key)
{
    const QString text = PreferencesStore::instance().text(key);
    if (text.isEmpty())
        return std::nullopt;
    return json::parse(text.toUtf8());
}

void askWritePrefJson(const QString &key, const Json &value)
{
    PreferencesStore::instance().setValue(key, QString::fromUtf8(json::dump(value)));
}

} // namespace zuvo
