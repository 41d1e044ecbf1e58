/*
 * Keeps the Tally address in m_tallyUrl and passes the other keys on to the wrapped store, so an
 * address set during the run never reaches that store.
 */
#include "tally_url_overlay.h"

#include "config/app_config.h"

namespace zuvo::synccli {

TallyUrlOverlay::TallyUrlOverlay(std::unique_ptr<PreferencesStore> base, QString tallyUrl)
    : m_base(std::move(base)), m_tallyUrl(std::move(tallyUrl))
{
}

std::optional<QVariant> TallyUrlOverlay::value(const QString &key) const
{
    if (key == AppConfig::kTallyUrlKey)
        return QVariant(m_tallyUrl);
    return m_base->value(key);
}

void TallyUrlOverlay::setValue(const QString &key, const QVariant &value)
{
    if (key == AppConfig::kTallyUrlKey)
        m_tallyUrl = value.toString();
    else
        m_base->setValue(key, value);
}

void TallyUrlOverlay::remove(const QString &key)
{
    // Removing the address does nothing: value() goes on answering with m_tallyUrl, and the base
    // store keeps its own entry.
    if (key != AppConfig::kTallyUrlKey)
        m_base->remove(key);
}

QStringList TallyUrlOverlay::keys() const
{
    QStringList all = m_base->keys();
    // The base may hold no address, yet value() answers for the key, so it is added here, without
    // listing it twice.
    if (!all.contains(AppConfig::kTallyUrlKey))
        all << AppConfig::kTallyUrlKey;
    return all;
}

} // namespace zuvo::synccli
