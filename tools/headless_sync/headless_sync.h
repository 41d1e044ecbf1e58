#pragma once
// The app's sync pipeline run without a window: by the backend stand-in seeding its sample
// companies and by the local stack's sync command.

#include "services/sync/sync_progress_reporter.h"
#include "services/sync/sync_service.h"

#include <QCoroTask>
#include <QString>
#include <cstdio>

namespace zuvo::headless {

// The app's log lines go to these streams (either may be null), one per line.
void logTo(std::FILE *stream, std::FILE *also = nullptr);

// The sync gate reads the selected company from the local store, as the program does.
void readSelectedCompanyFromLocalStore();

enum class SyncKind
{
    full,
    incremental
};

// Selects the company (its row must already be in the local store, from the company-list sync) and
// runs one sync of it; a run that could not start (another sync, no such company) throws.
QCoro::Task<SyncResult> syncCompanyBooks(SyncService &sync, QString companyGuid, SyncKind kind,
                                         SyncProgressCallback progress);

// Leaves at once: the app's singletons outlive the event loop and must not run their destructors.
[[noreturn]] void leave(int status);

} // namespace zuvo::headless
