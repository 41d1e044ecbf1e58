#include "services/auth/auth_session_store.h"

#include "services/platform/credential_store.h"
#include "services/platform/preferences_store.h"

namespace zuvo {

namespace {
const QString kAuthToken = QStringLiteral("auth_token");
const QString kFederatedRefreshToken = QStringLiteral("federated_refresh_token");
const QString kFederatedExpiresAt = QStringLiteral("federated_expires_at");
const QString kFederatedProvider = QStringLiteral("federated_provider");

QString isoLocal(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}
} // namespace

QString AuthSessionStore::normalizeUserIdentifier(const QString &text)
{
    return text.trimmed().toLower();
}

QCoro::Task<> AuthSessionStore::saveToken(QString token)
{
    co_await CredentialStore::instance().write(kAuthToken, token);
}

QCoro::Task<std::optional<QString>> AuthSessionStore::getToken()
{
    co_return co_await CredentialStore::instance().read(kAuthToken);
}

QCoro::Task<> AuthSessionStore::saveFederatedSession(QDateTime expiresAt, QString provider,
                                                     QString refreshToken)
{
    co_await CredentialStore::instance().write(kFederatedRefreshToken, refreshToken);
    PreferencesStore::instance().setValue(kFederatedExpiresAt, isoLocal(expiresAt));
    PreferencesStore::instance().setValue(kFederatedProvider, provider);
}

QCoro::Task<> AuthSessionStore::touchFederatedExpiry(QDateTime expiresAt)
{
    PreferencesStore::instance().setValue(kFederatedExpiresAt, isoLocal(expiresAt));
    co_return;
}

QCoro::Task<std::optional<QString>> AuthSessionStore::getFederatedRefreshToken()
{
    co_return co_await CredentialStore::instance().read(kFederatedRefreshToken);
}

QCoro::Task<std::optional<QDateTime>> AuthSessionStore::getFederatedExpiresAt()
{
    const QString text = PreferencesStore::instance().text(kFederatedExpiresAt);
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (text.isEmpty() || !parsed.isValid())
        co_return std::nullopt;
    co_return parsed;
}

QCoro::Task<bool> AuthSessionStore::hasFederatedSession()
{
    const auto token = co_await getFederatedRefreshToken();
    co_return token && !token->isEmpty();
}

QCoro::Task<> AuthSessionStore::clearSession()
{
    co_await CredentialStore::instance().remove(kAuthToken);
    for (const char *key :
         {"user_data", "selected_account_id", "selected_account_data", "selected_company_guid"})
        PreferencesStore::instance().remove(QString::fromLatin1(key));
    co_await CredentialStore::instance().remove(kFederatedRefreshToken);
    PreferencesStore::instance().remove(kFederatedExpiresAt);
    PreferencesStore::instance().remove(kFederatedProvider);
}

} // namespace zuvo
