#include "services/api/session_port.h"

#include "services/platform/credential_store.h"
#include "services/platform/preferences_store.h"
#include "utils/json.h"

namespace zuvo {

namespace {

const QString kAuthToken = QStringLiteral("auth_token");
const QString kUserData = QStringLiteral("user_data");
const QString kAccountId = QStringLiteral("selected_account_id");
const QString kAccountData = QStringLiteral("selected_account_data");
const QString kCompanyGuid = QStringLiteral("selected_company_guid");
const QString kCompanyType = QStringLiteral("company_type");

QCoro::Task<std::optional<QString>> prefText(QString key)
{
    co_return PreferencesStore::instance().optionalText(key);
}

QCoro::Task<std::optional<QString>> userEmail()
{
    const auto raw = PreferencesStore::instance().optionalText(kUserData);
    if (!raw || raw->isEmpty())
        co_return std::nullopt;
    try {
        const Json user = json::parse(raw->toUtf8());
        const QString email = json::text(user, "email").trimmed().toLower();
        if (!email.isEmpty())
            co_return email;
    } catch (const std::exception &) {
    }
    co_return std::nullopt;
}

SessionPort defaults()
{
    SessionPort p;
    p.freshAccessToken = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    p.saveToken = [](QString token) -> QCoro::Task<> { co_await CredentialStore::instance().write(kAuthToken, token); };
    p.getToken = []() -> QCoro::Task<std::optional<QString>> {
        co_return co_await CredentialStore::instance().read(kAuthToken);
    };
    p.getUserEmail = [] { return userEmail(); };
    p.getSelectedAccountId = [] { return prefText(kAccountId); };
    p.getSelectedAccountData = [] { return prefText(kAccountData); };
    p.saveSelectedAccount = [](QString id, QString data) -> QCoro::Task<> {
        PreferencesStore::instance().setValue(kAccountId, id);
        PreferencesStore::instance().setValue(kAccountData, data);
        co_return;
    };
    p.clearSelectedAccount = []() -> QCoro::Task<> {
        for (const QString &key : {kAccountId, kAccountData, kCompanyGuid})
            PreferencesStore::instance().remove(key);
        co_return;
    };
    p.saveCompanyGuid = [](QString guid) -> QCoro::Task<> {
        PreferencesStore::instance().setValue(kCompanyGuid, guid);
        co_return;
    };
    p.getCompanyType = [](std::optional<QString> guid) -> QCoro::Task<std::optional<QString>> {
        auto &prefs = PreferencesStore::instance();
        if (guid && !guid->isEmpty()) {
            const auto own = prefs.optionalText(kCompanyType + QLatin1Char('_') + *guid);
            if (own && !own->isEmpty())
                co_return own;
        }
        co_return prefs.optionalText(kCompanyType);
    };
    p.saveCompanyType = [](QString type, QString guid) -> QCoro::Task<> {
        type = type.trimmed();
        if (type.isEmpty())
            co_return;
        auto &prefs = PreferencesStore::instance();
        prefs.setValue(kCompanyType, type);
        if (!guid.isEmpty())
            prefs.setValue(kCompanyType + QLatin1Char('_') + guid, type);
    };
    p.attachLegacyCompaniesToAccount = [](QString) -> QCoro::Task<> { co_return; };
    return p;
}

SessionPort &storage()
{
    static SessionPort port = defaults();
    return port;
}

} // namespace

SessionPort &SessionPort::instance()
{
    return storage();
}

void SessionPort::reset()
{
    storage() = defaults();
}

} // namespace zuvo
