#pragma once
// Dropping a company's cloud copy cannot be undone, so the right to do it is asked of the backend
// at the moment of asking: a membership cached on the device may be older than a role change.

#include "models/account/account_membership.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zuvo {

class CompanyDataGuard
{
public:
    // The action the refusal names: "delete company data".
    static QString deleteAction();

    // None when the selected workspace's membership, as the backend reports it now, may manage
    // company data; otherwise the sentence to show ("Viewer cannot delete company data in this
    // account."). A backend failure propagates, so that the caller shows why nothing happened.
    static QCoro::Task<std::optional<QString>> refusalToDeleteCompanyData();

    // The same decision for a membership already confirmed (none: no workspace, or the backend
    // no longer lists it).
    static std::optional<QString> refusalFor(const std::optional<AccountMembership> &confirmed);

    // Drops the company's cloud copy once the backend has said, at this moment, that the selected
    // workspace owns the company and the caller's role may delete its data; a refusal is a
    // SyncException of kind companyAccessRefused with the backend's sentence, and nothing is dropped.
    static QCoro::Task<> deleteCloudData(QString companyGuid);
};

} // namespace zuvo
