#pragma once
// After a sync run completes, this device's books copy of the company catches up in the background,
// so the next report reads fresh books without waiting for the download.

#include <QString>

namespace zuvo {

void startBooksCopyRefresh(const QString &companyGuid);

} // namespace zuvo
