#include "services/auth/cognito_storage.h"

#include "platform/credential_store.h"

namespace zuvo {

QCoro::Task<std::optional<QString>> CognitoStorage::getItem(QString key)
{
    co_return co_await CredentialStore::instance().read(key);
}

QCoro::Task<> CognitoStorage::setItem(QString key, QString value)
{
    co_await CredentialStore::instance().write(key, value);
}

QCoro::Task<> CognitoStorage::removeItem(QString key)
{
    co_await CredentialStore::instance().remove(key);
}

} // namespace zuvo
