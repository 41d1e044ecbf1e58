#include "services/tally/preflight/tally_sync_preflight_service.h"

#include "config/app_config.h"
#include "services/tally/preflight/tally_company_preflight_service.h"
#include "services/tally/preflight/tally_sync_preflight_exception.h"
#include "utils/log.h"

namespace zuvo {

namespace {

using Code = TallySyncPreflightCode;

const QString kNotOpenTitle = QStringLiteral("Tally not open");
const QString kNotOpenMessage =
    QStringLiteral("Open Tally Prime and enable the XML port before starting sync.");
const QString kReplayTitle = QStringLiteral("Replay mode");
const QString kReadyTitle = QStringLiteral("Tally ready");
const QString kFailedTitle = QStringLiteral("Tally check failed");

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

TallySyncPreflightService &TallySyncPreflightService::instance()
{
    static TallySyncPreflightService service;
    return service;
}

TallySyncPreflightStatus TallySyncPreflightService::publish(TallySyncPreflightStatus status)
{
    if (status.allowsSync()) {
        m_lastProblem.publish(std::nullopt);
        return status;
    }
    m_lastProblem.publish(status);
    log::line(log::kTallyPreflight, status.title + QStringLiteral(": ") + status.message);
    return status;
}

QCoro::Task<std::pair<QString, QString>>
TallySyncPreflightService::resolveCompany(std::optional<QString> guid, std::optional<QString> name)
{
    QString g = guid.value_or(QString()).trimmed();
    QString n = name.value_or(QString()).trimmed();
    if (!g.isEmpty() && !n.isEmpty())
        co_return std::pair{g, n};
    std::optional<QVariantMap> row;
    if (m_readSelectedCompany)
        row = co_await m_readSelectedCompany();
    if (!row)
        co_return std::pair{QString(), QString()};
    co_return std::pair{row->value(QStringLiteral("company_guid")).toString().trimmed(),
                        row->value(QStringLiteral("company_name")).toString().trimmed()};
}

QCoro::Task<TallySyncPreflightStatus>
TallySyncPreflightService::checkSelectedCompany(std::optional<QString> companyGuid,
                                                std::optional<QString> companyName)
{
    const auto [guid, name] = co_await resolveCompany(companyGuid, companyName);
    if (guid.isEmpty() || name.isEmpty())
        co_return publish({Code::noSelectedCompany,
                           QStringLiteral("No company selected"),
                           QStringLiteral("Select a company before starting sync."),
                           std::nullopt,
                           std::nullopt,
                           {}});
    if (AppConfig::extractionMode() == AppConfig::kReplay)
        co_return publish({Code::replayMode,
                           kReplayTitle,
                           QStringLiteral("Using saved Tally capture files for ") + name + QLatin1Char('.'),
                           guid,
                           name,
                           {}});
    TallySyncPreflightStatus status{
        Code::error, kFailedTitle, QStringLiteral("Could not confirm Tally/company status before sync."),
        guid,        name,         {}};
    try {
        std::vector<TargetCompany> targets;
        targets.push_back(TargetCompany{guid, name});
        const PreflightResult result =
            co_await TallyCompanyPreflightService(AppConfig::tallyUrl()).check(targets);
        if (!result.tallyReachable)
            status = {Code::tallyNotOpen, kNotOpenTitle, kNotOpenMessage, guid, name, {}};
        else if (result.allLoaded())
            status = {Code::ok, kReadyTitle, quoted(name) + QStringLiteral(" is open in Tally."),
                      guid,     name,        {}};
        else
            status = {Code::companyNotOpen,
                      QStringLiteral("Company not open in Tally"),
                      QStringLiteral("Open ") + quoted(name) +
                          QStringLiteral(" in Tally, then start sync again."),
                      guid,
                      name,
                      {}};
    } catch (...) {
        status.cause = std::current_exception();
    }
    co_return publish(std::move(status));
}

QCoro::Task<TallySyncPreflightStatus> TallySyncPreflightService::checkTallyReachable()
{
    if (AppConfig::extractionMode() == AppConfig::kReplay)
        co_return publish({Code::replayMode,
                           kReplayTitle,
                           QStringLiteral("Using saved Tally capture files."),
                           std::nullopt,
                           std::nullopt,
                           {}});
    TallySyncPreflightStatus status{
        Code::error,  kFailedTitle, QStringLiteral("Could not confirm Tally status before sync."),
        std::nullopt, std::nullopt, {}};
    try {
        const PreflightResult result =
            co_await TallyCompanyPreflightService(AppConfig::tallyUrl()).check(std::vector<TargetCompany>());
        if (result.tallyReachable)
            status = {Code::ok,     kReadyTitle,  QStringLiteral("Tally is ready for sync."),
                      std::nullopt, std::nullopt, {}};
        else
            status = {Code::tallyNotOpen, kNotOpenTitle, kNotOpenMessage, std::nullopt, std::nullopt, {}};
    } catch (...) {
        status.cause = std::current_exception();
    }
    co_return publish(std::move(status));
}

QCoro::Task<> TallySyncPreflightService::ensureSelectedCompanyReady(QString companyGuid, QString companyName)
{
    TallySyncPreflightStatus status = co_await checkSelectedCompany(companyGuid, companyName);
    if (!status.allowsSync())
        throw TallySyncPreflightException(std::move(status));
}

QCoro::Task<> TallySyncPreflightService::ensureTallyReachable()
{
    TallySyncPreflightStatus status = co_await checkTallyReachable();
    if (!status.allowsSync())
        throw TallySyncPreflightException(std::move(status));
}

} // namespace zuvo
