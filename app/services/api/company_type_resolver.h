#pragma once
// A company's business type: from a process-wide cache, the backend, then the device; a new choice
// is kept on the device, in the cache and sent to the backend.

#include "models/company_type.h"
#include "utils/value_notifier.h"

#include <QCoroTask>
#include <QHash>
#include <optional>

namespace zuvo {

class CompanyTypeResolver
{
public:
    static QCoro::Task<std::optional<CompanyType>> resolve(std::optional<QString> companyGuid);
    static QCoro::Task<bool> setType(QString companyGuid, CompanyType type);
    static void invalidate(const QString &companyGuid);
    static ValueNotifier<int> &revision();

private:
    static QHash<QString, std::optional<CompanyType>> &cache();
};

} // namespace zuvo
