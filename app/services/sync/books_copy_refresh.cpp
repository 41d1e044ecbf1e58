#include "services/sync/books_copy_refresh.h"

#include "database/local_books_copy.h"
#include "utils/log.h"

#include <QCoroTask>

namespace zuvo {

namespace {

QCoro::Task<> refreshQuietly(QString companyGuid)
{
    try {
        co_await LocalBooksCopy::instance().ensureFresh(companyGuid);
    } catch (const std::exception &error) {
        // Readers call ensureFresh themselves before they read, so nothing waits on this one.
        log::line("[BOOKS] ", companyGuid + QStringLiteral(": background refresh failed: ") +
                                  log::redact(QString::fromUtf8(error.what())));
    }
}

} // namespace

void startBooksCopyRefresh(const QString &companyGuid)
{
    refreshQuietly(companyGuid); // runs on; its outcome is logged
}

} // namespace zuvo
