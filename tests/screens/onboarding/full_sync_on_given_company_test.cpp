// The background full sync works on the company it was given: entering sample mode right after
// the start moves the selection, and the sync must not follow it; and a sample company is never
// synced from Tally.

#include "config/app_config.h"
#include "database/database_helper.h"
#include "models/demo_company.h"
#include "platform/preferences_store.h"
#include "services/api/account_service.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/cloud_text.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "support/ceilings.h"
#include "support/pg_test_settings.h"
#include "support/qml_harness.h"
#include "support/standin_fixture.h"
#include "support/tally_sim_process.h"
#include "support/test_env.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class FullSyncOnGivenCompany : public StandinTest
{
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        if (IsSkipped())
            return;
        useDsn(pgDsn());
        auto &ports = SyncPorts::instance();
        ports = SyncPorts{};
        installDefaultSyncPorts(ports);
        ports.backendAllowsCompanyAccess = [](QString, QString) -> QCoro::Task<bool> { co_return false; };
        ports.logSync = [](std::optional<QString>, QString, QString, QString) -> QCoro::Task<> { co_return; };
        TallySyncPreflightService::instance().setSelectedCompanyReader(
            []() -> QCoro::Task<std::optional<QVariantMap>> {
                co_return co_await DatabaseHelper::instance().getSelectedCompanyByGuid();
            });
        name = "Given Co " + world->suffix;
        sim = std::make_unique<TallySimProcess>(name, 30);
        ASSERT_TRUE(sim->running()) << sim->output().toStdString();
        PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, sim->url());
        zuvo::waitFor(AppConfig::load());
        actAs(world->owner, world->accountA);
        zuvo::waitFor(AccountService::instance().loadAccounts());
        SyncService list;
        zuvo::waitFor(list.syncCompany());
        for (const QVariantMap &row : zuvo::waitFor(DatabaseHelper::instance().getAllCompanies()))
            if (row.value("company_name").toString() == name)
                guid = row.value("company_guid").toString();
        ASSERT_FALSE(guid.isEmpty());
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            if (!guid.isEmpty())
                zuvo::waitFor(AwsSyncService::instance().deleteCompanyCloudData(guid));
            BackgroundSyncService::instance().acknowledge();
            SyncPorts::instance() = SyncPorts{};
            DemoMode::resetForTest();
        }
        StandinTest::TearDown();
    }
    static bool hasVouchers(const QString &schema)
    {
        return count(
                   QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = '%1' "
                                  "AND table_name = 'vouchers'")
                       .arg(schema)) > 0;
    }
    // How many rows of the given company the sample company's cloud schema holds (0 when it has no
    // vouchers table). The sample books themselves may be seeded again meanwhile by other programs
    // sharing the cluster, so their own count tells nothing.
    qint64 givenVouchersInSample(const DemoCompany &sample) const
    {
        const QString schema = CloudText::schemaName(sample.companyGuid);
        if (!hasVouchers(schema))
            return 0;
        return count(
            QStringLiteral("SELECT count(*) FROM %1.vouchers WHERE company_guid = '%2' OR voucher_guid IN "
                           "(SELECT voucher_guid FROM %3.vouchers)")
                .arg(schema, guid, CloudText::schemaName(guid)));
    }
    void waitForTheRun()
    {
        QmlHarness h;
        (void)waitUntil([&] { return !BackgroundSyncService::instance().isRunning(); }, kSyncCeiling);
        h.settle();
    }
    std::unique_ptr<TallySimProcess> sim;
    QString name;
    QString guid;
};

TEST_F(FullSyncOnGivenCompany, EnteringSampleModeRightAfterTheStartStillSyncsTheGivenCompany)
{
    const DemoCompany sample = DemoCompany::all().first();
    zuvo::waitFor(SecureStorage::saveCompanyGuid(guid));
    auto &sync = BackgroundSyncService::instance();
    auto run = sync.startFullSync(guid, name); // not awaited, as the wizard starts it
    zuvo::waitFor(DemoMode::enter(sample));
    EXPECT_EQ(zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()),
              std::optional<QString>(sample.companyGuid));
    waitForTheRun();
    ASSERT_FALSE(sync.isRunning());
    EXPECT_TRUE(sync.status().value().completed) << sync.status().value().error.value_or("").toStdString();
    EXPECT_EQ(sync.status().value().companyGuid, std::optional<QString>(guid));
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM %1.vouchers").arg(CloudText::schemaName(guid))), 0);
    EXPECT_EQ(givenVouchersInSample(sample), 0) << "the run wrote the given company into the sample books";
}

TEST_F(FullSyncOnGivenCompany, ASampleCompanyIsRefusedWithTheReason)
{
    const DemoCompany sample = DemoCompany::all().at(2);
    zuvo::waitFor(DemoMode::enter(sample));
    // What this program sends the cloud about the sample, not the sample's rows: the stand-ins of
    // other programs on the same cluster seed the sample books again at any time.
    const QString sampleSchema = CloudText::schemaName(sample.companyGuid);
    QStringList touching;
    AwsSyncService::instance().setStatementObserver([&](const QString &sql) {
        if (sql.contains(sampleSchema, Qt::CaseInsensitive) ||
            sql.contains(sample.companyGuid, Qt::CaseInsensitive))
            touching << sql;
    });
    auto &sync = BackgroundSyncService::instance();
    zuvo::waitFor(sync.startFullSync(sample.companyGuid, sample.name));
    AwsSyncService::instance().setStatementObserver(nullptr);
    EXPECT_FALSE(sync.isRunning());
    EXPECT_FALSE(sync.status().value().completed);
    EXPECT_EQ(sync.status().value().error,
              std::optional<QString>(BackgroundSyncService::kSampleCompanyMessage));
    EXPECT_TRUE(touching.isEmpty()) << touching.join(QStringLiteral("\n")).toStdString();

    // The selected company's sync (the command line, the automatic sync) refuses it too.
    SyncService selected;
    zuvo::waitFor(selected.syncAllData({}));
    EXPECT_EQ(selected.lastOutcome(), SyncRunOutcome::sampleCompany);
}

} // namespace
