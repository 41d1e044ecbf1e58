#pragma once
// What the backend client and the workspace services need of the session: the bearer token, the
// user's e-mail, the selected workspace and company, per-company types and the local companies.
// Each step is a replaceable function, so the services reach the session store and sign-in through
// one seam and tests replace single steps.

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace zuvo {

struct SessionPort
{
    // The sign-in layer's current token (hosted or user-pool session); may fail or yield nothing.
    std::function<QCoro::Task<std::optional<QString>>()> freshAccessToken;
    std::function<QCoro::Task<>(QString)> saveToken;
    std::function<QCoro::Task<std::optional<QString>>()> getToken;
    std::function<QCoro::Task<std::optional<QString>>()> getUserEmail;
    std::function<QCoro::Task<std::optional<QString>>()> getSelectedAccountId;
    std::function<QCoro::Task<std::optional<QString>>()> getSelectedAccountData;
    std::function<QCoro::Task<>(QString, QString)> saveSelectedAccount; // id, membership JSON
    std::function<QCoro::Task<>()> clearSelectedAccount;
    std::function<QCoro::Task<>(QString)> saveCompanyGuid;
    std::function<QCoro::Task<std::optional<QString>>(std::optional<QString>)> getCompanyType;
    std::function<QCoro::Task<>(QString, QString)> saveCompanyType; // type id, company GUID
    std::function<QCoro::Task<>(QString)> attachLegacyCompaniesToAccount;

    static SessionPort &instance();
    // Puts every step back to the process's session store (tests call it between cases).
    static void reset();
};

} // namespace zuvo
