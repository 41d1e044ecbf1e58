#include "services/cloud/company_data_guard.h"

#include "services/api/account_service.h"
#include "services/cloud/aws_sync_service.h"
#include "services/sync/company_sync_access.h"
#include "services/sync/sync_ports.h"
#include "utils/log.h"

namespace zuvo {

QString CompanyDataGuard::deleteAction()
{
    return QStringLiteral("delete company data");
}

std::optional<QString> CompanyDataGuard::refusalFor(const std::optional<AccountMembership> &confirmed)
{
    if (confirmed && confirmed->canManageCompanies())
        return std::nullopt;
    return AccountService::restrictionMessageFor(confirmed, deleteAction());
}

QCoro::Task<std::optional<QString>> CompanyDataGuard::refusalToDeleteCompanyData()
{
    const auto &confirm = SyncPorts::instance().confirmedMembership;
    if (!confirm) {
        // Nobody can vouch for the membership, so the cached copy must not be trusted alone.
        log::line(log::kPurge, QStringLiteral("company data delete refused: membership cannot be confirmed"));
        co_return refusalFor(std::nullopt);
    }
    const std::optional<AccountMembership> confirmed = co_await confirm();
    std::optional<QString> refusal = refusalFor(confirmed);
    if (refusal)
        log::line(log::kPurge, QStringLiteral("company data delete refused: ") + *refusal);
    co_return refusal;
}

QCoro::Task<> CompanyDataGuard::deleteCloudData(QString companyGuid)
{
    // A workspace given access to another's company may read and sync it, never drop it.
    co_await CompanySyncAccess::confirmDelete(companyGuid);
    co_await AwsSyncService::instance().deleteCompanyCloudData(companyGuid);
}

} // namespace zuvo
