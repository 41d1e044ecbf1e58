#include "services/sync/default_sync_ports.h"

#include "models/api/api_reading.h"
#include "services/api/account_service.h"
#include "services/api/api_client.h"
#include "services/api/companies_api.h"
#include "services/api/session_port.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/report_sync_service.h"
#include "services/session/demo_mode.h"
#include "services/sync/sync_logger.h"
#include "services/sync/sync_ports.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_service.h"
#include "utils/log.h"

namespace zuvo {

namespace {

QCoro::Task<std::optional<QString>> selectedAccountId()
{
    std::optional<QString> id = co_await SessionPort::instance().getSelectedAccountId();
    if (id && id->trimmed().isEmpty())
        id.reset();
    co_return id;
}

// The backend's current list, never the copy kept on this device: a role changed or a member
// removed on the backend takes effect at the next sync.
QCoro::Task<std::optional<AccountMembership>> confirmedMembership()
{
    const std::optional<QString> accountId = co_await selectedAccountId();
    if (!accountId)
        co_return std::nullopt;
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("listMyAccounts"));
    const QList<AccountMembership> memberships = AccountService::readMemberships(data, "accounts");
    for (const AccountMembership &m : memberships)
        if (m.accountId == *accountId)
            co_return m;
    co_return std::nullopt;
}

// The backend shares a company with a workspace by listing it among that workspace's companies;
// it answers for the selected workspace only.
QCoro::Task<bool> backendAllowsCompanyAccess(QString accountId, QString companyGuid)
{
    const std::optional<QString> selected = co_await selectedAccountId();
    if (!selected || *selected != accountId.trimmed())
        co_return false;
    Json companies;
    try {
        companies = co_await CompaniesApi::instance().listMyCompanies();
    } catch (const std::exception &e) {
        log::line(log::kResume, QStringLiteral("company access for ") + companyGuid +
                                    QStringLiteral(" not confirmed by the backend: ") +
                                    log::redact(QString::fromUtf8(e.what())));
        co_return false;
    }
    for (const Json &company : companies)
        if (api::text(company, "company_guid") == companyGuid.trimmed())
            co_return true;
    co_return false;
}

std::vector<ReportSyncService::Line> parseReportLines(const QString &reply, const QString &label)
{
    std::vector<ReportSyncService::Line> lines;
    for (const TallyReportLine &l : TallyXmlParser::parseReport(reply, label))
        lines.push_back({l.name, l.amount, l.debit, l.credit, l.isSub});
    return lines;
}

// Saved reports are extras of a sync: a failure is printed and the sync goes on. Lines the cloud
// refused are still counted, so the run does not read as complete.
QCoro::Task<CloudWriteResult> syncReports(QString companyName, QString companyGuid, QString startDate)
{
    QString failure;
    try {
        TallyService tally;
        ReportSyncService reports(tally, parseReportLines);
        co_await reports.syncReports(companyGuid, companyName, startDate);
        co_return reports.lastWrite();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    log::line(QStringLiteral("Report sync failed for ") + companyName + QStringLiteral(": ") + failure);
    co_return CloudWriteResult{};
}

} // namespace

void installFreshCopyPorts(SyncPorts &ports)
{
    ports.startFreshCopy = [](QString guid) { return AwsSyncService::instance().startFreshCopy(guid); };
    ports.publishFreshCopy = [](QString guid) { return AwsSyncService::instance().publishFreshCopy(guid); };
    ports.discardFreshCopy = [](QString guid) { return AwsSyncService::instance().discardFreshCopy(guid); };
}

void installDefaultSyncPorts(SyncPorts &ports)
{
    ports.confirmedMembership = confirmedMembership;
    ports.backendAllowsCompanyAccess = backendAllowsCompanyAccess;
    ports.confirmCompanySyncAccess = [](QString guid) {
        return CompaniesApi::instance().checkSyncAccess(guid);
    };
    ports.confirmCompanyDelete = [](QString guid) {
        return CompaniesApi::instance().checkDeleteAccess(guid);
    };
    ports.logSync = SyncLogger::logSync;
    ports.getCompanySyncProcess = [](QString guid) {
        return AwsSyncService::instance().getCompanySyncProcess(guid);
    };
    ports.setCompanySyncProcess = [](QString guid, QString state) {
        return AwsSyncService::instance().setCompanySyncProcess(guid, state);
    };
    installFreshCopyPorts(ports);
    ports.syncReports = syncReports;
    ports.isDemoGuid = DemoMode::isDemoGuid;
}

void installDefaultSyncPorts()
{
    installDefaultSyncPorts(SyncPorts::instance());
}

} // namespace zuvo
