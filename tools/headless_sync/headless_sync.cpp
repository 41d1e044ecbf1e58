/*
 * Connects the sync services to a process without a window: where log lines go, where the selected
 * company is read from, and how a run ends. The log sink and the company reader are installed for
 * the whole process, so they belong before the first sync.
 */
#include "headless_sync.h"

#include "database/database_helper.h"
#include "services/session/secure_storage.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "utils/log.h"

#include <cstdlib>
#include <stdexcept>

namespace zuvo::headless {

void logTo(std::FILE *stream, std::FILE *also)
{
    // The sink keeps the stream pointers, so the streams must stay open for as long as anything
    // logs.
    log::setSink([stream, also](const QString &line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        for (std::FILE *out : {stream, also}) {
            if (!out)
                continue;
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
            std::fflush(out);
        }
    });
}

void readSelectedCompanyFromLocalStore()
{
    TallySyncPreflightService::instance().setSelectedCompanyReader(
        []() -> QCoro::Task<std::optional<QVariantMap>> {
            co_return co_await DatabaseHelper::instance().getSelectedCompanyByGuid();
        });
}

QCoro::Task<SyncResult> syncCompanyBooks(SyncService &sync, QString companyGuid, SyncKind kind,
                                         SyncProgressCallback progress)
{
    // Neither sync call takes a company, so the selection has to be stored first. It stays changed
    // afterwards, and a caller who wants the old one must restore it.
    co_await SecureStorage::saveCompanyGuid(companyGuid);
    SyncResult result;
    if (kind == SyncKind::incremental)
        result = co_await sync.syncIncrementalData(std::move(progress));
    else
        result = co_await sync.syncAllData(std::move(progress));
    // A run that did not start returns quietly; for a command line it is a failure.
    if (sync.lastOutcome() == SyncRunOutcome::busy)
        throw std::runtime_error("not started: another sync is running");
    if (sync.lastOutcome() == SyncRunOutcome::noCompany)
        throw std::runtime_error("not started: the company is not in the local store");
    if (sync.lastOutcome() == SyncRunOutcome::sampleCompany)
        throw std::runtime_error("not started: the selected company is a sample company");
    co_return result;
}

void leave(int status)
{
    // _Exit() does not flush the C streams, so without this call buffered output could be lost.
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace zuvo::headless
