#include "services/sync/company_sync_access.h"

#include "services/api/api_exception.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_ports.h"
#include "utils/log.h"

namespace zuvo {

QCoro::Task<> CompanySyncAccess::confirm(QString companyGuid)
{
    const auto &check = SyncPorts::instance().confirmCompanySyncAccess;
    if (!check)
        throw SyncException(SyncException::Kind::syncStateUnavailable,
                            QStringLiteral("The backend's company access check is not available."));
    QString refusal;
    try {
        co_await check(companyGuid);
        co_return;
    } catch (const ApiException &e) {
        // A refusal ends the run; a transport failure or a server error reaches the caller as it is.
        if (e.status() != 400 && e.status() != 403)
            throw;
        refusal = e.message();
    }
    log::line(log::kSync, QStringLiteral("company ") + companyGuid +
                              QStringLiteral(" not written, the backend refused: ") + refusal);
    throw SyncException(SyncException::Kind::companyAccessRefused, refusal);
}

} // namespace zuvo
