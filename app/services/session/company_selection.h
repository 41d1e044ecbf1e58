#pragma once
// Removing a deleted company from this device: its local rows, its stored choices, and the
// selection when it pointed at the company. The cloud is not touched.

#include <QCoroTask>
#include <QString>

namespace zuvo {

// Each clean-up step logs its failure and goes on; only republishing the company list throws.
QCoro::Task<> purgeCompanyLocally(QString companyGuid);

} // namespace zuvo
