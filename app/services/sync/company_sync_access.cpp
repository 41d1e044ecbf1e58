#include "services/sync/company_sync_access.h"

#include "services/api/api_exception.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_ports.h"
#include "utils/log.h"

namespace zuvo {

namespace {

// A refusal ends the run; a transport failure or a server error reaches the caller as it is.
QCoro::Task<> askBackend(std::function<QCoro::Task<>(QString)> check, QString companyGuid, QString what)
{
    if (!check)
        throw SyncException(SyncException::Kind::syncStateUnavailable,
                            QStringLiteral("The backend's company access check is not available."));
    QString refusal;
    try {
        co_await check(companyGuid);
        co_return;
    } catch (const ApiException &e) {
        if (e.status() != 400 && e.status() != 403)
            throw;
        refusal = e.message();
    }
    log::line(log::kSync, QStringLiteral("company ") + companyGuid + QStringLiteral(" not ") + what +
                              QStringLiteral(", the backend refused: ") + refusal);
    throw SyncException(SyncException::Kind::companyAccessRefused, refusal);
}

} // namespace

QCoro::Task<> CompanySyncAccess::confirm(QString companyGuid)
{
    co_await askBackend(SyncPorts::instance().confirmCompanySyncAccess, companyGuid,
                        QStringLiteral("written"));
}

QCoro::Task<> CompanySyncAccess::confirmDelete(QString companyGuid)
{
    co_await askBackend(SyncPorts::instance().confirmCompanyDelete, companyGuid, QStringLiteral("deleted"));
}

} // namespace zuvo
