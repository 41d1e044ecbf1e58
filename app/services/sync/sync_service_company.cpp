// The company-list sync: Tally's loaded companies into the local store and the shared schema.

#include "database/database_helper.h"
#include "services/cloud/aws_sync_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/company_sync_access.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "utils/log.h"

namespace zuvo {

// Reads the company list from Tally, drops the sample companies and writes the rest to the local
// store, then to the cloud. Control runs through gates first: Tally must answer, then the
// membership must allow syncing, then access to each company is confirmed. Both writes come after
// the last gate, so an exception in one leaves the two stores as they were.
QCoro::Task<> SyncService::syncCompany()
{
    co_await m_preflight.ensureTallyReachable();
    std::optional<AccountMembership> membership;
    if (auto &confirm = SyncPorts::instance().confirmedMembership)
        membership = co_await confirm();
    // With no membership port set, the membership stays empty and the sync is refused, as for a
    // role that may not sync.
    if (!membership || !membership->canSyncData())
        throw SyncException::roleRestricted();

    const QString reply = co_await m_tally.getCompanies();
    const auto parsed = TallyXmlParser::parseCompanies(reply);
    // The sample books are the backend's: a Tally that lists one of their GUIDs writes nothing of it.
    const auto &isDemo = SyncPorts::instance().isDemoGuid;
    std::vector<tally::Company> companies;
    for (const tally::Company &company : parsed) {
        if (isDemo && isDemo(company.company_guid))
            log::line(log::kSync, QStringLiteral("company list: ") + company.company_guid +
                                      QStringLiteral(" is a sample company's GUID; skipped"));
        else
            companies.push_back(company);
    }
    QSet<QString> confirmed;
    for (const tally::Company &company : companies) {
        // Confirmed in a loop of its own: a refusal thrown for the third company comes before the
        // first is saved.
        co_await CompanySyncAccess::confirm(company.company_guid);
        confirmed.insert(company.company_guid);
    }
    co_await m_db.saveCompanyBatch(companies);
    const std::optional<QString> email = co_await SecureStorage::getUserEmail();
    // The list is moved away here, so the local save has to come first.
    co_await m_cloud.syncCompanyModels(
        std::move(companies), membership->accountId, membership->accountName, email, membership->role,
        SyncPorts::instance().backendAllowsCompanyAccess, std::move(confirmed));
}

} // namespace zuvo
