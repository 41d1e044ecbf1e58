/*
 * Persists the session, the user record and the current selections, and tells listeners when a
 * selection changes. Values are stored under the names in keys, some of them extended by a company
 * GUID. Methods that change a selection update the store first and its notifier last, so a
 * listener that reads back finds the new state. E-mails are normalised when saved in a user record
 * or profile, and again by the getters that extract them, so older or differently typed spellings
 * still give one identity.
 */
#include "services/session/secure_storage.h"

#include "database/database_helper.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "utils/local_time.h"
#include "utils/log.h"

#include <algorithm>

namespace zuvo {

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

PreferencesStore &prefs()
{
    return PreferencesStore::instance();
}

// A function-local static is built on first use, so a hook can be installed even from another
// file's static initialiser. It stays empty until setCompanyGuidHook fills it.
SecureStorage::CompanyGuidHook &hookSlot()
{
    static SecureStorage::CompanyGuidHook hook;
    return hook;
}

// "email" and "username" members that are texts, trimmed and lower-cased.
Json normalizedIdentity(Json object)
{
    for (const char *member : {"email", "username"}) {
        auto it = object.find(member);
        if (it != object.end() && it->is_string())
            *it = SecureStorage::normalizeUserIdentifier(json::qstr(it->get<std::string>())).toStdString();
    }
    return object;
}

// Malformed text and valid JSON that is not an object both give nullopt, so callers handle a
// single failure case. For example, "[1]" parses but is still refused.
std::optional<Json> parseObject(const QString &text)
{
    try {
        Json value = json::parse(text.toUtf8());
        if (value.is_object())
            return value;
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

// The local store reads the selection through these; installed as the library loads, before any
// store call can run.
[[maybe_unused]] const bool kSelectionReadersInstalled = [] {
    DatabaseHelper::setSelectionReaders(
        {&SecureStorage::getSelectedAccountId, &SecureStorage::getSelectedCompanyGuid});
    return true;
}();

} // namespace

QString SecureStorage::normalizeUserIdentifier(const QString &text)
{
    return text.trimmed().toLower();
}

// Text parameters of these coroutines are taken by value so that they live in the coroutine frame;
// a reference could dangle once the call suspends.
QCoro::Task<> SecureStorage::saveToken(QString token)
{
    co_await CredentialStore::instance().write(key(keys::kAuthToken), token);
}

QCoro::Task<std::optional<QString>> SecureStorage::getToken()
{
    co_return co_await CredentialStore::instance().read(key(keys::kAuthToken));
}

// Tests only that a non-empty token is stored. Neither its validity nor any expiry is checked
// here.
QCoro::Task<bool> SecureStorage::isLoggedIn()
{
    const auto token = co_await getToken();
    co_return token && !token->isEmpty();
}

QCoro::Task<> SecureStorage::saveUser(QString text)
{
    // Text that does not parse as an object is stored unchanged, so saving does not fail on it;
    // getUserEmail later answers nullopt for such a record.
    QString stored = text;
    if (auto object = parseObject(text))
        stored = QString::fromUtf8(json::dump(normalizedIdentity(*object)));
    prefs().setValue(key(keys::kUserData), stored);
    co_return;
}

QCoro::Task<std::optional<QString>> SecureStorage::getUser()
{
    co_return prefs().optionalText(key(keys::kUserData));
}

// A missing record, unreadable text and an absent, empty or non-text e-mail all answer nullopt, so
// callers cannot tell these cases apart. The "username" member is not used as a substitute.
QCoro::Task<std::optional<QString>> SecureStorage::getUserEmail()
{
    try {
        const auto text = prefs().optionalText(key(keys::kUserData));
        if (!text || text->isEmpty())
            co_return std::nullopt;
        const auto object = parseObject(*text);
        if (!object)
            co_return std::nullopt;
        auto it = object->find("email");
        if (it == object->end() || !it->is_string() || it->get<std::string>().empty())
            co_return std::nullopt;
        co_return normalizeUserIdentifier(json::qstr(it->get<std::string>()));
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// Writes two records: the full remembered profile and, through saveLastUserProfile, a shorter one
// with only the e-mail and name. Both carry the same normalised e-mail.
QCoro::Task<> SecureStorage::saveRememberedProfile(QString email, std::optional<QString> name,
                                                   QString provider, std::optional<QString> avatarUrl)
{
    const QString identity = normalizeUserIdentifier(email);
    Json profile = Json::object();
    profile["email"] = identity.toStdString();
    profile["name"] = name ? Json(name->toStdString()) : Json(nullptr);
    profile["avatar_url"] = avatarUrl ? Json(avatarUrl->toStdString()) : Json(nullptr);
    profile["provider"] = provider.toStdString();
    profile["saved_at"] = local_time::nowIso().toStdString();
    prefs().setValue(key(keys::kRememberedProfile), QString::fromUtf8(json::dump(profile)));
    co_await saveLastUserProfile(identity, name);
}

QCoro::Task<> SecureStorage::saveLastUserProfile(QString email, std::optional<QString> name)
{
    Json profile = Json::object();
    profile["email"] = normalizeUserIdentifier(email).toStdString();
    // An unknown name is left out here, whereas the remembered profile stores it as an explicit
    // null.
    if (name)
        profile["name"] = name->toStdString();
    prefs().setValue(key(keys::kLastUserProfile), QString::fromUtf8(json::dump(profile)));
    co_return;
}

QCoro::Task<std::optional<Json>> SecureStorage::getRememberedProfile()
{
    const auto text = prefs().optionalText(key(keys::kRememberedProfile));
    if (!text || text->isEmpty())
        co_return std::nullopt;
    if (auto object = parseObject(*text)) {
        // The e-mail is normalised only in the returned object; the stored text is not rewritten.
        auto it = object->find("email");
        if (it != object->end() && it->is_string() && !it->get<std::string>().empty()) {
            *it = normalizeUserIdentifier(json::qstr(it->get<std::string>())).toStdString();
            co_return object;
        }
    }
    // An unusable profile is forgotten on first read.
    co_await clearRememberedProfile();
    co_return std::nullopt;
}

QCoro::Task<> SecureStorage::clearRememberedProfile()
{
    prefs().remove(key(keys::kRememberedProfile));
    prefs().remove(key(keys::kLastUserProfile));
    co_return;
}

// Ends the session but keeps the remembered profile and the per-company choices, which have their
// own removal methods. The notifiers are reset last, after both stores are cleared, so listeners
// do not read back the old account or company.
QCoro::Task<> SecureStorage::clearSession()
{
    co_await CredentialStore::instance().remove(key(keys::kAuthToken));
    prefs().remove(key(keys::kUserData));
    prefs().remove(key(keys::kSelectedAccountId));
    prefs().remove(key(keys::kSelectedAccountData));
    prefs().remove(key(keys::kSelectedCompanyGuid));
    co_await clearFederatedSession();
    selectedAccountIdNotifier().setValue(std::nullopt);
    selectedCompanyGuidNotifier().setValue(std::nullopt);
}

QCoro::Task<> SecureStorage::saveFederatedSession(QDateTime expiresAt, QString provider, QString refreshToken)
{
    // The token goes first: if the credential store throws, the expiry and provider of the
    // previous session stay as they were.
    co_await CredentialStore::instance().write(key(keys::kFederatedRefreshToken), refreshToken);
    prefs().setValue(key(keys::kFederatedExpiresAt), local_time::isoString(expiresAt));
    prefs().setValue(key(keys::kFederatedProvider), provider);
}

QCoro::Task<> SecureStorage::touchFederatedExpiry(QDateTime expiresAt)
{
    prefs().setValue(key(keys::kFederatedExpiresAt), local_time::isoString(expiresAt));
    co_return;
}

QCoro::Task<std::optional<QString>> SecureStorage::getFederatedRefreshToken()
{
    co_return co_await CredentialStore::instance().read(key(keys::kFederatedRefreshToken));
}

QCoro::Task<std::optional<QDateTime>> SecureStorage::getFederatedExpiresAt()
{
    const auto text = prefs().optionalText(key(keys::kFederatedExpiresAt));
    if (!text)
        co_return std::nullopt;
    co_return local_time::parseIso(*text);
}

QCoro::Task<bool> SecureStorage::hasFederatedSession()
{
    const auto token = co_await getFederatedRefreshToken();
    co_return token && !token->isEmpty();
}

QCoro::Task<> SecureStorage::clearFederatedSession()
{
    co_await CredentialStore::instance().remove(key(keys::kFederatedRefreshToken));
    prefs().remove(key(keys::kFederatedExpiresAt));
    prefs().remove(key(keys::kFederatedProvider));
}

// Leaves the selected company GUID untouched; a caller that switches accounts has to save or clear
// the company itself.
QCoro::Task<> SecureStorage::saveSelectedAccount(QString accountId, QString membershipJson)
{
    prefs().setValue(key(keys::kSelectedAccountId), accountId);
    prefs().setValue(key(keys::kSelectedAccountData), membershipJson);
    selectedAccountIdNotifier().setValue(accountId);
    co_return;
}

QCoro::Task<std::optional<QString>> SecureStorage::getSelectedAccountId()
{
    co_return prefs().optionalText(key(keys::kSelectedAccountId));
}

QCoro::Task<std::optional<QString>> SecureStorage::getSelectedAccountData()
{
    co_return prefs().optionalText(key(keys::kSelectedAccountData));
}

// The company selection goes together with the account, and both stored values are gone before
// either notifier fires.
QCoro::Task<> SecureStorage::clearSelectedAccount()
{
    prefs().remove(key(keys::kSelectedAccountId));
    prefs().remove(key(keys::kSelectedAccountData));
    prefs().remove(key(keys::kSelectedCompanyGuid));
    selectedAccountIdNotifier().setValue(std::nullopt);
    selectedCompanyGuidNotifier().setValue(std::nullopt);
    co_return;
}

QCoro::Task<> SecureStorage::saveCompanyGuid(QString guid)
{
    // Sample-company mode must see the GUID before any listener of the notifier does.
    if (hookSlot())
        hookSlot()(guid);
    // Stored before it is published, so a listener that calls getSelectedCompanyGuid gets the new
    // GUID. The hook has already run synchronously by now; if it throws, neither the store nor the
    // notifier changes.
    prefs().setValue(key(keys::kSelectedCompanyGuid), guid);
    selectedCompanyGuidNotifier().setValue(guid);
    co_return;
}

QCoro::Task<std::optional<QString>> SecureStorage::getSelectedCompanyGuid()
{
    co_return prefs().optionalText(key(keys::kSelectedCompanyGuid));
}

// The number has no meaning beyond being different from the last one, which is what signals
// listeners that the company list changed.
void SecureStorage::bumpCompaniesListVersion()
{
    auto &notifier = companiesListVersionNotifier();
    notifier.setValue(notifier.value() + 1);
}

// Each save also overwrites the general type, which therefore holds the latest type saved for any
// company. A blank type is ignored and cannot erase an earlier one.
QCoro::Task<> SecureStorage::saveCompanyType(QString type, std::optional<QString> companyGuid)
{
    const QString trimmed = type.trimmed();
    if (trimmed.isEmpty())
        co_return;
    prefs().setValue(key(keys::kCompanyType), trimmed);
    if (companyGuid && !companyGuid->isEmpty())
        prefs().setValue(key(keys::kCompanyTypePrefix) + *companyGuid, trimmed);
}

// Prefers the company's own type and falls back to the general one. After saving "A" for g1 and
// then "B" for g2, g1 still reads "A", while a g3 with no entry reads "B".
QCoro::Task<std::optional<QString>> SecureStorage::getCompanyType(std::optional<QString> companyGuid)
{
    if (companyGuid && !companyGuid->isEmpty()) {
        const auto own = prefs().optionalText(key(keys::kCompanyTypePrefix) + *companyGuid);
        if (own && !own->isEmpty())
            co_return own;
    }
    co_return prefs().optionalText(key(keys::kCompanyType));
}

// An empty GUID is ignored, since it would otherwise create one shared entry under the bare
// prefix; the getter answers nullopt for it.
QCoro::Task<> SecureStorage::saveHomeOutstandingSide(QString companyGuid, QString side)
{
    if (!companyGuid.isEmpty())
        prefs().setValue(key(keys::kHomeOutstandingSidePrefix) + companyGuid, side);
    co_return;
}

QCoro::Task<std::optional<QString>> SecureStorage::getHomeOutstandingSide(QString companyGuid)
{
    if (companyGuid.isEmpty())
        co_return std::nullopt;
    co_return prefs().optionalText(key(keys::kHomeOutstandingSidePrefix) + companyGuid);
}

QCoro::Task<> SecureStorage::purgeCompanyScopedKeys(QString companyGuid)
{
    const QString guid = companyGuid.trimmed();
    // This guard is essential: every key contains the empty text, so a blank GUID would wipe all
    // preferences.
    if (guid.isEmpty())
        co_return;
    int removed = 0;
    for (const QString &name : prefs().keys()) {
        // Only key names are matched, not values, so "company_type_" plus the GUID goes, but the
        // selected-company entry stays even when it holds this GUID.
        if (name.contains(guid, Qt::CaseSensitive)) {
            prefs().remove(name);
            ++removed;
        }
    }
    if (removed > 0)
        log::line(log::kPurge, QStringLiteral("removed %1 stored keys for %2").arg(removed).arg(guid));
}

QCoro::Task<bool> SecureStorage::isAutoSyncEnabled()
{
    co_return prefs().flag(key(keys::kAutoSyncEnabled), false);
}

QCoro::Task<int> SecureStorage::getAutoSyncIntervalMinutes()
{
    const auto stored = prefs().optionalInteger(key(keys::kAutoSyncIntervalMinutes));
    if (!stored)
        co_return 10;
    // Clamped as a 64-bit number before narrowing, so huge stored values cannot wrap: 0 gives 1
    // and 5000 gives 1440. Only a missing value gives the default of 10.
    co_return int(std::clamp<qint64>(*stored, 1, 1440));
}

// Starts at nullopt in every run, even when a GUID is stored, and nothing in this class loads it.
// For the persisted selection, use getSelectedCompanyGuid.
ValueNotifier<std::optional<QString>> &SecureStorage::selectedCompanyGuidNotifier()
{
    static ValueNotifier<std::optional<QString>> notifier{std::nullopt};
    return notifier;
}

ValueNotifier<std::optional<QString>> &SecureStorage::selectedAccountIdNotifier()
{
    static ValueNotifier<std::optional<QString>> notifier{std::nullopt};
    return notifier;
}

ValueNotifier<int> &SecureStorage::companiesListVersionNotifier()
{
    static ValueNotifier<int> notifier{0};
    return notifier;
}

// Holds one hook at a time: a new one replaces the previous one, and an empty function removes it.
void SecureStorage::setCompanyGuidHook(CompanyGuidHook hook)
{
    hookSlot() = std::move(hook);
}

bool SecureStorage::hasCompanyGuidHook()
{
    return bool(hookSlot());
}

} // namespace zuvo
