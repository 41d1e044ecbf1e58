#pragma once
// What the sync engine asks of the services around it: the workspace membership as the backend
// reports it now, the sync log, the company's cloud sync state, sample-company GUIDs and the saved
// reports. The start-up installs the real services; tests install their own.

#include "models/account/account_membership.h"
#include "services/cloud/cloud_write_result.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace zuvo {

struct SyncPorts
{
    // The selected workspace's membership confirmed with the backend (not the cached copy); none
    // when no workspace is selected or the backend no longer lists it.
    std::function<QCoro::Task<std::optional<AccountMembership>>()> confirmedMembership;
    // Whether the backend lets the workspace share a company that another workspace owns.
    std::function<QCoro::Task<bool>(QString accountId, QString companyGuid)> backendAllowsCompanyAccess;
    // Completes when the backend lets the selected workspace write this company's cloud copy;
    // throws with the backend's sentence otherwise.
    std::function<QCoro::Task<>(QString companyGuid)> confirmCompanySyncAccess;
    // Completes when the backend lets the selected workspace delete this company's cloud data (it
    // owns the company); throws with the backend's sentence otherwise.
    std::function<QCoro::Task<>(QString companyGuid)> confirmCompanyDelete;
    std::function<QCoro::Task<>(std::optional<QString> companyGuid, QString companyName, QString notes,
                                QString status)>
        logSync;
    std::function<QCoro::Task<QString>(QString companyGuid)> getCompanySyncProcess;
    std::function<QCoro::Task<>(QString companyGuid, QString state)> setCompanySyncProcess;
    // The full sync's fresh copy, built beside the one readers see and swapped in only when the run
    // succeeds (AwsSyncService::startFreshCopy and the rest), so a failed run leaves the cloud as it
    // was. A full sync without all three does not start.
    std::function<QCoro::Task<>(QString companyGuid)> startFreshCopy;
    std::function<QCoro::Task<>(QString companyGuid)> publishFreshCopy;
    std::function<QCoro::Task<>(QString companyGuid)> discardFreshCopy;
    // Never fails; gives the report lines the cloud refused.
    std::function<QCoro::Task<CloudWriteResult>(QString companyName, QString companyGuid, QString startDate)>
        syncReports;
    std::function<bool(const QString &companyGuid)> isDemoGuid;

    static SyncPorts &instance();
};

} // namespace zuvo
