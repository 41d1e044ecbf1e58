#pragma once
// A simulator company synced into the cloud database by the app's own pipeline, as the benchmarks
// that read synced books back need one: the app's settings pointed at the database, settings and
// credentials kept in memory, the sync's ports answered as an owner.

#include "bench_stack.h"
#include "services/sync/sync_service.h"

#include <QString>

namespace zuvo::bench {

// Points the app's cloud settings at the database of the libpq connection text.
void useBenchDatabase(const QString &dsn);

struct SimCompanySync
{
    QString guid;
    QString error; // empty when the company is synced
    double seconds = 0;
};

// Starts the simulator with one company named `name` of `vouchers` over `months` from `from`
// (yyyymmdd) and chooses it for the sync, as an owner of the workspace `account`; the sync is the
// caller's.
SimCompanySync startSimCompany(StandInProcess &sim, SyncService &sync, const QString &simProgram,
                               const QString &name, int vouchers, int months, const QString &from,
                               const QString &account);

// Starts the simulator with one company named `name` of `vouchers` over `months` from `from`
// (yyyymmdd) and syncs it whole; `sim` and `sync` stay usable for incremental runs.
SimCompanySync syncSimCompany(StandInProcess &sim, SyncService &sync, const QString &simProgram,
                              const QString &name, int vouchers, int months, const QString &from);

} // namespace zuvo::bench
