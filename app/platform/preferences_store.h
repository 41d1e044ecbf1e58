#pragma once
// The key-value preferences store (never holds a token or password: those go to CredentialStore).

#include <QHash>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace zuvo {

class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    virtual std::optional<QVariant> value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual QStringList keys() const = 0;

    QString text(const QString &key, const QString &fallback = {}) const;
    std::optional<QString> optionalText(const QString &key) const;
    double number(const QString &key, double fallback = 0.0) const;
    std::optional<double> optionalNumber(const QString &key) const;
    qint64 integer(const QString &key, qint64 fallback = 0) const;
    std::optional<qint64> optionalInteger(const QString &key) const;
    bool flag(const QString &key, bool fallback = false) const;
    QStringList textList(const QString &key) const;
    bool contains(const QString &key) const { return value(key).has_value(); }

    // The process-wide store: the QSettings one unless a test installed another.
    static PreferencesStore &instance();
    static void setInstance(std::unique_ptr<PreferencesStore> store);
};

// The user's preferences file (QSettings, the application's organisation and name).
class SettingsPreferencesStore : public PreferencesStore
{
public:
    SettingsPreferencesStore();
    explicit SettingsPreferencesStore(const QString &filePath);

    std::optional<QVariant> value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    QStringList keys() const override;

private:
    std::unique_ptr<QSettings> m_settings;
};

class MemoryPreferencesStore : public PreferencesStore
{
public:
    std::optional<QVariant> value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    QStringList keys() const override;

    // Tests make the store fail to show that callers keep going.
    bool failing = false;

private:
    QHash<QString, QVariant> m_values;
};

class PreferencesError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace zuvo
