#pragma once
// The session and selection store. Tokens go to the platform's credential store only; everything
// else (user record, selections, per-company choices) to the preferences store. Static facade;
// three notifiers publish the selections that screens and services follow.

#include "utils/json.h"
#include "utils/value_notifier.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace zuvo {

class SecureStorage
{
public:
    SecureStorage() = delete;

    // Session and user.
    static QCoro::Task<> saveToken(QString token);
    static QCoro::Task<std::optional<QString>> getToken();
    static QCoro::Task<bool> isLoggedIn();
    static QCoro::Task<> saveUser(QString json);
    static QCoro::Task<std::optional<QString>> getUser();
    static QCoro::Task<std::optional<QString>> getUserEmail();
    static QString normalizeUserIdentifier(const QString &text);
    static QCoro::Task<> saveRememberedProfile(QString email, std::optional<QString> name, QString provider,
                                               std::optional<QString> avatarUrl = std::nullopt);
    static QCoro::Task<> saveLastUserProfile(QString email, std::optional<QString> name);
    static QCoro::Task<std::optional<Json>> getRememberedProfile();
    static QCoro::Task<> clearRememberedProfile();
    static QCoro::Task<> clearSession();

    // Hosted sign-in session.
    static QCoro::Task<> saveFederatedSession(QDateTime expiresAt, QString provider, QString refreshToken);
    static QCoro::Task<> touchFederatedExpiry(QDateTime expiresAt);
    static QCoro::Task<std::optional<QString>> getFederatedRefreshToken();
    static QCoro::Task<std::optional<QDateTime>> getFederatedExpiresAt();
    static QCoro::Task<bool> hasFederatedSession();
    static QCoro::Task<> clearFederatedSession();

    // Workspace and company selection.
    static QCoro::Task<> saveSelectedAccount(QString accountId, QString membershipJson);
    static QCoro::Task<std::optional<QString>> getSelectedAccountId();
    static QCoro::Task<std::optional<QString>> getSelectedAccountData();
    static QCoro::Task<> clearSelectedAccount();
    // The empty text is stored like any GUID and means "no company selected".
    static QCoro::Task<> saveCompanyGuid(QString guid);
    static QCoro::Task<std::optional<QString>> getSelectedCompanyGuid();
    static void bumpCompaniesListVersion();

    // Per-company choices.
    static QCoro::Task<> saveCompanyType(QString type, std::optional<QString> companyGuid);
    static QCoro::Task<std::optional<QString>> getCompanyType(std::optional<QString> companyGuid);
    static QCoro::Task<> saveHomeOutstandingSide(QString companyGuid, QString side);
    static QCoro::Task<std::optional<QString>> getHomeOutstandingSide(QString companyGuid);
    // Removes every preference whose key contains the GUID.
    static QCoro::Task<> purgeCompanyScopedKeys(QString companyGuid);

    // Automatic sync (read only).
    static QCoro::Task<bool> isAutoSyncEnabled();
    static QCoro::Task<int> getAutoSyncIntervalMinutes();

    static ValueNotifier<std::optional<QString>> &selectedCompanyGuidNotifier();
    static ValueNotifier<std::optional<QString>> &selectedAccountIdNotifier();
    static ValueNotifier<int> &companiesListVersionNotifier();

    // Called with every GUID about to be saved, before it is stored (sample-company mode).
    using CompanyGuidHook = std::function<void(const QString &)>;
    static void setCompanyGuidHook(CompanyGuidHook hook);
    static bool hasCompanyGuidHook();
};

namespace keys {
inline constexpr const char *kAuthToken = "auth_token";
inline constexpr const char *kUserData = "user_data";
inline constexpr const char *kSelectedAccountId = "selected_account_id";
inline constexpr const char *kSelectedAccountData = "selected_account_data";
inline constexpr const char *kSelectedCompanyGuid = "selected_company_guid";
inline constexpr const char *kFederatedRefreshToken = "federated_refresh_token";
inline constexpr const char *kFederatedExpiresAt = "federated_expires_at";
inline constexpr const char *kFederatedProvider = "federated_provider";
inline constexpr const char *kRememberedProfile = "remembered_profile";
inline constexpr const char *kLastUserProfile = "last_user_profile";
inline constexpr const char *kCompanyType = "company_type";
inline constexpr const char *kCompanyTypePrefix = "company_type_";
inline constexpr const char *kHomeOutstandingSidePrefix = "home_os_side_";
inline constexpr const char *kAutoSyncEnabled = "auto_sync_enabled";
inline constexpr const char *kAutoSyncIntervalMinutes = "auto_sync_interval_minutes";
inline constexpr const char *kOnboardingCompletedPrefix = "onboarding_completed_";
inline constexpr const char *kOnboardingCompleted = "onboarding_completed";
inline constexpr const char *kCompanyLogoPrefix = "company_logo_";
} // namespace keys

} // namespace zuvo
