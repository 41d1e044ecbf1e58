#pragma once
// The gate in front of every sync: turns the company check into one status, publishes the last
// problem, and offers "ensure" operations that throw TallySyncPreflightException unless the sync
// may start.

#include "services/tally/preflight/tally_sync_preflight_status.h"
#include "utils/value_notifier.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>

namespace zuvo {

class TallySyncPreflightService
{
public:
    // The selected company's local row (company_guid, company_name, ...), none when there is none.
    using SelectedCompanyReader = std::function<QCoro::Task<std::optional<QVariantMap>>()>;

    static TallySyncPreflightService &instance();

    // The local store installs its reader at start-up; without one no company counts as selected.
    void setSelectedCompanyReader(SelectedCompanyReader reader) { m_readSelectedCompany = std::move(reader); }

    ValueNotifier<std::optional<TallySyncPreflightStatus>> &lastProblem() { return m_lastProblem; }

    QCoro::Task<TallySyncPreflightStatus>
    checkSelectedCompany(std::optional<QString> companyGuid = std::nullopt,
                         std::optional<QString> companyName = std::nullopt);
    QCoro::Task<TallySyncPreflightStatus> checkTallyReachable();
    QCoro::Task<> ensureSelectedCompanyReady(QString companyGuid, QString companyName);
    QCoro::Task<> ensureTallyReachable();

private:
    TallySyncPreflightStatus publish(TallySyncPreflightStatus status);
    QCoro::Task<std::pair<QString, QString>> resolveCompany(std::optional<QString> guid,
                                                            std::optional<QString> name);

    SelectedCompanyReader m_readSelectedCompany;
    ValueNotifier<std::optional<TallySyncPreflightStatus>> m_lastProblem;
};

} // namespace zuvo
