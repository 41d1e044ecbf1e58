/*
 * Reads, writes and deletes secrets as asynchronous keychain jobs, or in a plain hash for the
 * memory store. Each keychain method builds one job, sets its key and awaits it through runJob,
 * which applies the time limit and returns the job's error code. The methods then decide which
 * codes count as failures and throw CredentialStoreError for those. The store in use sits in one
 * process-wide slot that instance() fills on demand.
 */
#include "platform/credential_store.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

namespace zuvo {

namespace {
std::unique_ptr<CredentialStore> &credentialSlot()
{
    static std::unique_ptr<CredentialStore> store;
    return store;
}

// A locked keyring answers with an unlock prompt that nobody may be there to see; a store that
// has not answered in this time is taken as locked, so start-up and sign-in go on.
template <typename JobT> QCoro::Task<QKeychain::Error> runJob(JobT *job, std::chrono::milliseconds limit)
{
    // The callers own the job through a unique_ptr and still read its error text or data after
    // this returns, so it must not delete itself on finishing.
    job->setAutoDelete(false);
    // Without a usable keyring the job ends in an error instead of keeping the secret in plain
    // text.
    job->setInsecureFallback(false);
    job->start();
    // The wait yields an empty optional when the limit passes before the signal arrives, which is
    // how a timeout is told from a job that finished with an error.
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, limit);
    if (!finished)
        throw CredentialStoreError("Secure storage is locked or not answering");
    co_return job->error();
}
} // namespace

CredentialStore &CredentialStore::instance()
{
    // The keychain store is built on first use only, so a store set before that keeps it from
    // being created.
    auto &s = credentialSlot();
    if (!s)
        s = std::make_unique<KeychainCredentialStore>();
    return *s;
}

void CredentialStore::setInstance(std::unique_ptr<CredentialStore> store)
{
    // The previous store is destroyed here, so references taken from instance() earlier must no
    // longer be used. Passing null makes the next instance() call build a keychain store.
    credentialSlot() = std::move(store);
}

KeychainCredentialStore::KeychainCredentialStore(QString service, std::chrono::milliseconds limit)
    : m_service(std::move(service)), m_limit(limit)
{
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key)
{
    std::unique_ptr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(m_service));
    job->setKey(key);
    const auto error = co_await runJob(job.get(), m_limit);
    // A key that was never stored is a normal answer, not a failure.
    if (error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (error != QKeychain::NoError)
        throw CredentialStoreError("Secure storage read failed: " + job->errorString().toStdString());
    co_return job->textData();
}

QCoro::Task<> KeychainCredentialStore::write(QString key, QString value)
{
    std::unique_ptr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(m_service));
    job->setKey(key);
    job->setTextData(value);
    const auto error = co_await runJob(job.get(), m_limit);
    if (error != QKeychain::NoError)
        throw CredentialStoreError("Secure storage write failed: " + job->errorString().toStdString());
}

QCoro::Task<> KeychainCredentialStore::remove(QString key)
{
    std::unique_ptr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(m_service));
    job->setKey(key);
    const auto error = co_await runJob(job.get(), m_limit);
    // Removing an absent key counts as success, so a removal can be repeated.
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
        throw CredentialStoreError("Secure storage delete failed: " + job->errorString().toStdString());
}

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString key)
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> MemoryCredentialStore::write(QString key, QString value)
{
    // An existing value under the same key is replaced.
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<> MemoryCredentialStore::remove(QString key)
{
    m_values.remove(key);
    co_return;
}

} // namespace zuvo
