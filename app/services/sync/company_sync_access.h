#pragma once
// The connector's cloud login can write every tenant's company, so nothing of a company (its row in
// the company list, a reset of its schema, its books) reaches the cloud before the backend has said
// that the selected workspace owns it, was given access to it, or that no workspace has claimed it;
// and nothing of it is deleted before the backend has said that the workspace owns it.

#include <QCoroTask>
#include <QString>

namespace zuvo {

class CompanySyncAccess
{
public:
    // Completes when the backend allows the write. A refusal is a SyncException of kind
    // companyAccessRefused carrying the backend's sentence; a missing check refuses as well.
    static QCoro::Task<> confirm(QString companyGuid);
    // The same for dropping the company's cloud copy, which only the workspace that owns it may do.
    static QCoro::Task<> confirmDelete(QString companyGuid);
};

} // namespace zuvo
