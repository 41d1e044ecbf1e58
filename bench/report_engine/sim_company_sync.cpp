/*
 * Prepares the app's process-wide singletons so that its own sync pipeline can copy a simulator's
 * company into a benchmark database. useBenchDatabase comes first: it swaps in empty in-memory
 * stores, and a later call would drop the simulator address that startSimCompany writes to the
 * preferences. startSimCompany then launches the simulator, answers the sync's ports as an owner
 * and chooses the company, and syncSimCompany adds the full sync and its timing. Failures of these
 * steps come back as text in the result's error.
 */
#include "sim_company_sync.h"

#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "database/database_helper.h"
#include "models/account/account_membership.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "services/cloud/aws_sync_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>

namespace zuvo::bench {

namespace {

// The workspace the synced companies belong to.
QString &benchAccount()
{
    // One value for the whole process, handed out by reference so that startSimCompany can change
    // it. The ports read it when they are called, so a new account takes effect without installing
    // them again.
    static QString account = QStringLiteral("report-bench");
    return account;
}

// Built in a plain function: see utils/coro.h.
std::optional<AccountMembership> benchOwner()
{
    return AccountMembership::fromJson(Json{
        {"account_id", benchAccount().toStdString()}, {"account_name", "Report Bench"}, {"role", "owner"}});
}

void installPorts()
{
    auto &ports = SyncPorts::instance();
    ports.confirmedMembership = []() -> QCoro::Task<std::optional<AccountMembership>> {
        const std::optional<AccountMembership> owner = benchOwner();
        co_return owner;
    };
    ports.logSync = [](std::optional<QString>, QString, QString, QString) -> QCoro::Task<> { co_return; };
    // The bench owns the company it syncs; there is no backend to ask.
    ports.confirmCompanySyncAccess = [](QString) -> QCoro::Task<> { co_return; };
    ports.getCompanySyncProcess = [](QString guid) {
        return AwsSyncService::instance().getCompanySyncProcess(guid);
    };
    // The arguments are taken by value because they must outlive the suspensions below; a
    // reference could dangle once the caller's text is gone.
    ports.setCompanySyncProcess = [](QString guid, QString state) -> QCoro::Task<> {
        auto &cloud = AwsSyncService::instance();
        co_await cloud._ensureConnection();
        const QString sql =
            QStringLiteral("UPDATE user_data.companies SET sync_process = $1 WHERE company_guid = $2");
        // The order follows the placeholders: the state is $1 and the company is $2.
        std::vector<CloudValue> params{CloudValue(state), CloudValue(guid)};
        co_await cloud.exec(sql, std::move(params));
    };
    // The bench owns its workspace: every company may be written.
    ports.confirmCompanySyncAccess = [](QString) -> QCoro::Task<> { co_return; };
    // Comes after the assignments above, so whatever this sets replaces them.
    installFreshCopyPorts(ports);
    TallySyncPreflightService::instance().setSelectedCompanyReader(
        []() -> QCoro::Task<std::optional<QVariantMap>> {
            co_return co_await DatabaseHelper::instance().getSelectedCompanyByGuid();
        });
}

} // namespace

void useBenchDatabase(const QString &dsn)
{
    // Pairs each setting with its libpq keyword, whose name can differ: the database setting is
    // filled from "dbname".
    for (const auto &[setting, key] :
         {std::pair{settings::kPgHost, "host"}, std::pair{settings::kPgPort, "port"},
          std::pair{settings::kPgDatabase, "dbname"}, std::pair{settings::kPgUser, "user"},
          std::pair{settings::kPgPassword, "password"}, std::pair{settings::kPgCa, "sslrootcert"}})
        DeploymentSettings::setOverride(setting, dsnValue(dsn, key));
    PreferencesStore::setInstance(std::make_unique<MemoryPreferencesStore>());
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
}

SimCompanySync startSimCompany(StandInProcess &sim, SyncService &sync, const QString &simProgram,
                               const QString &name, int vouchers, int months, const QString &from,
                               const QString &account)
{
    SimCompanySync out;
    // With its TDS side, so the TDS check has books to read.
    if (!sim.start(simProgram,
                   {"--port", "0", "--company", name + QStringLiteral(":11:") + QString::number(vouchers),
                    "--books-from", from, "--months", QString::number(months), "--max-recorded", "2000",
                    "--tds-books"})) {
        out.error = QStringLiteral("tally-sim did not start");
        return out;
    }
    for (const Json &c : sim.control("GET", "/_sim/companies").value("companies", Json::array()))
        out.guid = QString::fromStdString(c.value("guid", std::string()));
    // The address is known only after the start and has to be stored before the configuration is
    // loaded, which in turn precedes the first sync call.
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, sim.url());
    zuvo::waitFor(AppConfig::load());
    benchAccount() = account;
    installPorts();
    try {
        // Both steps share one try: if the choice fails, the GUID is not saved as the selected
        // company, yet the result still carries it beside the error.
        zuvo::waitFor(sync.syncCompany());
        zuvo::waitFor(SecureStorage::saveCompanyGuid(out.guid));
    } catch (const std::exception &e) {
        out.error = QStringLiteral("the company could not be chosen: ") + QString::fromUtf8(e.what());
    }
    return out;
}

SimCompanySync syncSimCompany(StandInProcess &sim, SyncService &sync, const QString &simProgram,
                              const QString &name, int vouchers, int months, const QString &from)
{
    // The clock starts before the simulator does, so the seconds include its start and the choice
    // of the company as well as the sync.
    QElapsedTimer t;
    t.start();
    SimCompanySync out =
        startSimCompany(sim, sync, simProgram, name, vouchers, months, from, QStringLiteral("report-bench"));
    // Without a chosen company there is nothing to sync; seconds stays 0 here, whereas a sync that
    // fails later still reports its time.
    if (!out.error.isEmpty())
        return out;
    try {
        zuvo::waitFor(sync.syncAllData({}));
    } catch (const std::exception &e) {
        out.error = QStringLiteral("the sync failed: ") + QString::fromUtf8(e.what());
    }
    out.seconds = t.elapsed() / 1000.0;
    return out;
}

} // namespace zuvo::bench
