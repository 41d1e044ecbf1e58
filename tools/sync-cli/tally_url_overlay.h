#pragma once
// The user's preferences with another Tally address laid over them, in memory only: the local
// stack's simulator may listen elsewhere than the address Zuvo keeps, and Zuvo's own stays as it is.

#include "platform/preferences_store.h"

#include <memory>

namespace zuvo::synccli {

class TallyUrlOverlay : public PreferencesStore
{
public:
    TallyUrlOverlay(std::unique_ptr<PreferencesStore> base, QString tallyUrl);

    std::optional<QVariant> value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    QStringList keys() const override;

private:
    std::unique_ptr<PreferencesStore> m_base;
    QString m_tallyUrl;
};

} // namespace zuvo::synccli
