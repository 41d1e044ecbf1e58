/*
 * Wires the session steps to secure storage, except the fresh token, which comes from AuthService,
 * and the adoption of legacy companies, which goes to the local database. One port serves the
 * whole process, so a replaced step affects later callers until reset().
 */
#include "services/api/session_port.h"

#include "database/database_helper.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"

namespace zuvo {

namespace {

SessionPort defaults()
{
    SessionPort p;
    p.freshAccessToken = &AuthService::getAccessToken;
    p.saveToken = &SecureStorage::saveToken;
    p.getToken = &SecureStorage::getToken;
    p.getUserEmail = &SecureStorage::getUserEmail;
    p.getSelectedAccountId = &SecureStorage::getSelectedAccountId;
    p.getSelectedAccountData = &SecureStorage::getSelectedAccountData;
    p.saveSelectedAccount = &SecureStorage::saveSelectedAccount;
    p.clearSelectedAccount = &SecureStorage::clearSelectedAccount;
    p.saveCompanyGuid = &SecureStorage::saveCompanyGuid;
    p.getCompanyType = &SecureStorage::getCompanyType;
    p.saveCompanyType = [](QString type, QString guid) { return SecureStorage::saveCompanyType(type, guid); };
    // The database helper is looked up when the step runs, not when the port is built.
    p.attachLegacyCompaniesToAccount = [](QString accountId) {
        return DatabaseHelper::instance().attachLegacyCompaniesToAccount(accountId);
    };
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
    // Assigns into the existing object, so references from instance() stay valid and see the
    // default steps again.
    storage() = defaults();
}

} // namespace zuvo
