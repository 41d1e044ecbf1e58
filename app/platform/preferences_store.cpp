/*
 * Reads typed preferences through a small virtual key-value interface, implemented once over a
 * QSettings INI file and once in memory. The typed getters call the virtual value(); those for
 * text, numbers and integers wrap an optional form, so a missing or unconvertible value ends as
 * the fallback. The process-wide store is created on first use and can be replaced through
 * setInstance().
 */
#include "platform/preferences_store.h"

#include <QCoreApplication>

namespace zuvo {

namespace {
// Returns the pointer by reference, so instance() and setInstance() work on the same slot.
std::unique_ptr<PreferencesStore> &preferencesSlot()
{
    static std::unique_ptr<PreferencesStore> store;
    return store;
}
} // namespace

PreferencesStore &PreferencesStore::instance()
{
    auto &s = preferencesSlot();
    // Installing a null store therefore brings back the file store at the next call.
    if (!s)
        s = std::make_unique<SettingsPreferencesStore>();
    return *s;
}

void PreferencesStore::setInstance(std::unique_ptr<PreferencesStore> store)
{
    // The previous store is destroyed here, so a reference obtained from instance() must not be
    // kept across this call.
    preferencesSlot() = std::move(store);
}

QString PreferencesStore::text(const QString &key, const QString &fallback) const
{
    return optionalText(key).value_or(fallback);
}

std::optional<QString> PreferencesStore::optionalText(const QString &key) const
{
    auto v = value(key);
    if (!v || !v->canConvert<QString>())
        return std::nullopt;
    return v->toString();
}

double PreferencesStore::number(const QString &key, double fallback) const
{
    return optionalNumber(key).value_or(fallback);
}

std::optional<double> PreferencesStore::optionalNumber(const QString &key) const
{
    auto v = value(key);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const double d = v->toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

qint64 PreferencesStore::integer(const QString &key, qint64 fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

std::optional<qint64> PreferencesStore::optionalInteger(const QString &key) const
{
    auto v = value(key);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const qint64 i = v->toLongLong(&ok);
    // The integer reading comes first because a double cannot hold each integer above 2^53
    // exactly. The text "12.7" fails it, is read as a double and loses its fraction: 12.
    if (ok)
        return i;
    const double d = v->toDouble(&ok);
    return ok ? std::optional<qint64>(qint64(d)) : std::nullopt;
}

bool PreferencesStore::flag(const QString &key, bool fallback) const
{
    auto v = value(key);
    if (!v)
        return fallback;
    // QSettings' INI files give back "true"/"false" texts.
    if (v->typeId() == QMetaType::QString) {
        const QString s = v->toString().toLower();
        if (s == QLatin1String("true"))
            return true;
        if (s == QLatin1String("false"))
            return false;
        // Other texts, such as "1" or "yes", give the fallback and not true.
        return fallback;
    }
    return v->toBool();
}

QStringList PreferencesStore::textList(const QString &key) const
{
    auto v = value(key);
    if (!v)
        return {};
    // An INI file gives a list of one element back as a plain text; toStringList() makes it a list
    // of one again.
    return v->toStringList();
}

// Both names are passed explicitly, so the file's place does not depend on what QCoreApplication
// has been told.
SettingsPreferencesStore::SettingsPreferencesStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Zuvo"), QStringLiteral("Zuvo")))
{
}

SettingsPreferencesStore::SettingsPreferencesStore(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

std::optional<QVariant> SettingsPreferencesStore::value(const QString &key) const
{
    // Tells a key that is absent from one that is stored, which value() alone would not.
    if (!m_settings->contains(key))
        return std::nullopt;
    return m_settings->value(key);
}

void SettingsPreferencesStore::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    // Writes the file now; without it a write failure would not yet show in status().
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw PreferencesError("The preferences file could not be written");
}

void SettingsPreferencesStore::remove(const QString &key)
{
    // QSettings also removes the keys below this one, such as "a/b" for "a"; the memory store
    // drops only the exact key.
    m_settings->remove(key);
    m_settings->sync();
}

QStringList SettingsPreferencesStore::keys() const
{
    return m_settings->allKeys();
}

std::optional<QVariant> MemoryPreferencesStore::value(const QString &key) const
{
    if (failing)
        throw PreferencesError("preferences store unavailable");
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

void MemoryPreferencesStore::setValue(const QString &key, const QVariant &value)
{
    if (failing)
        throw PreferencesError("preferences store unavailable");
    m_values.insert(key, value);
}

void MemoryPreferencesStore::remove(const QString &key)
{
    if (failing)
        throw PreferencesError("preferences store unavailable");
    m_values.remove(key);
}

QStringList MemoryPreferencesStore::keys() const
{
    // The order is that of the hash, hence arbitrary, and this call works even while failing is
    // set.
    return m_values.keys();
}

} // namespace zuvo
