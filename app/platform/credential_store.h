/*
 * Callers take the shared store from CredentialStore::instance() and await its operations, without
 * knowing which implementation answers. setInstance() swaps in another one, such as the store that
 * keeps its values in memory. Keychain failures and timeouts reach the awaiting caller as
 * CredentialStoreError.
 */
#pragma once
// The platform's secure credential store: tokens live here, never in the preferences file.

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace zuvo {

class CredentialStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    // Gives nullopt for a key without an entry. Strings are passed by value so that the coroutine
    // holds its own copies while suspended.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;

    static CredentialStore &instance();
    static void setInstance(std::unique_ptr<CredentialStore> store);
};

// The desktop keyring (Secret Service on Linux) through QtKeychain; no insecure fallback.
class KeychainCredentialStore : public CredentialStore
{
public:
    // The limit covers one operation, not a sequence: with the default 8 seconds, a read followed
    // by a write can wait up to 16.
    explicit KeychainCredentialStore(QString service = QStringLiteral("Zuvo"),
                                     std::chrono::milliseconds limit = std::chrono::seconds(8));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
    std::chrono::milliseconds m_limit;
};

// Entries live in a hash and vanish with the object.
class MemoryCredentialStore : public CredentialStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    bool contains(const QString &key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }

private:
    QHash<QString, QString> m_values;
};

} // namespace zuvo
