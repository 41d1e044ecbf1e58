// A sync that stops for a reason of its own raises a SyncException whose kind a screen can switch on;
// its text is the one the sync log shows.

#include "services/sync/sync_exception.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "support/fake_clock.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// A row of the parameter table at the end of the file. Adding a failure kind means adding a row,
// because the test body holds nothing specific to one case.
struct KindCase
{
    const char *name;
    // Readies the world and gives the run that must fail.
    std::function<QCoro::Task<>(test::SyncFixture &, SyncService &)> run;
    SyncException::Kind kind;
    const char *text; // what() starts with it
    bool logged;      // a FAILED row names the text
};

// GoogleTest finds this by argument-dependent lookup and uses it when it prints the parameter;
// without it a failure would show the struct as raw bytes.
void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << c.name;
}

// The lambdas in the table are not members of the fixture, so they could not touch its protected
// members. The using declarations make three of them public here, and each lambda casts the base
// reference it gets down to this class, which holds because the object TEST_P creates derives from
// it.
class SyncFailureKinds : public test::SyncFixture, public ::testing::WithParamInterface<KindCase>
{
public:
    using test::SyncFixture::control;
    using test::SyncFixture::m_role;
    using test::SyncFixture::selectCompany;
};

QCoro::Task<> full(SyncService &sync)
{
    // The empty callback is a local of this coroutine, so it lives in the frame until the awaited
    // sync has ended, even if only a reference to it is kept while the run is suspended.
    const SyncProgressCallback noProgress;
    co_await sync.syncAllData(noProgress);
}

TEST_P(SyncFailureKinds, TheRunRaisesItsKindWithItsText)
{
    const KindCase &c = GetParam();
    test::FakeClock &clock = test::installFakeClock(QDateTime(QDate(2024, 9, 20), QTime(11, 0)));
    // The company is listed and selected while m_role is still "owner". Only then does c.run()
    // lower the role or break a port, so the failure comes from the run under test and the digest
    // below already includes the company's row.
    selectCompany();
    const QMap<QString, QString> before = cloudRows();
    SyncService sync;
    try {
        test::driveWithFakeClock(clock, c.run(*this, sync));
        // FAIL() returns from the test. An exception of another type is not caught below and fails
        // the test as well.
        FAIL() << "the run did not fail";
    } catch (const SyncException &e) {
        EXPECT_EQ(e.kind(), c.kind);
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.text))) << e.what();
        if (c.logged) {
            ASSERT_EQ(m_log.size(), 1u);
            EXPECT_EQ(m_log[0].status, "FAILED");
            // The notes may carry something before the message, so only their end is compared.
            EXPECT_TRUE(m_log[0].notes.endsWith(QString::fromUtf8(e.what()))) << m_log[0].notes.toStdString();
        } else {
            // Refused roles and the stages called directly leave no log row.
            EXPECT_TRUE(m_log.empty());
        }
    }
    EXPECT_FALSE(SyncService::isSyncRunning());
    // A failed run leaves the cloud as it found it.
    EXPECT_EQ(cloudRows(), before);
    EXPECT_EQ(freshCopies(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sync, SyncFailureKinds,
    ::testing::Values(
        KindCase{"RoleRestrictedFull",
                 [](test::SyncFixture &t, SyncService &sync) {
                     // The membership port reads m_role at each call, so a change made after SetUp
                     // already counts for this run.
                     static_cast<SyncFailureKinds &>(t).m_role = "auditor";
                     return full(sync);
                 },
                 SyncException::Kind::roleRestricted, "role_restricted: sync_data", false},
        KindCase{"RoleRestrictedIncremental",
                 [](test::SyncFixture &t, SyncService &sync) -> QCoro::Task<> {
                     static_cast<SyncFailureKinds &>(t).m_role = "viewer";
                     const SyncProgressCallback noProgress;
                     co_await sync.syncIncrementalData(noProgress);
                 },
                 SyncException::Kind::roleRestricted, "role_restricted: sync_data", false},
        KindCase{"RoleRestrictedCompanyList",
                 [](test::SyncFixture &t, SyncService &sync) {
                     static_cast<SyncFailureKinds &>(t).m_role = "auditor";
                     return sync.syncCompany();
                 },
                 SyncException::Kind::roleRestricted, "role_restricted: sync_data", false},
        KindCase{"SyncStateUnavailable",
                 [](test::SyncFixture &, SyncService &sync) {
                     // The missing port stays inside this test, since TearDown and the next SetUp
                     // both assign a fresh SyncPorts.
                     SyncPorts::instance().startFreshCopy = nullptr;
                     return full(sync);
                 },
                 SyncException::Kind::syncStateUnavailable, "The cloud sync state is not available.", true},
        KindCase{
            "LostRows",
            [](test::SyncFixture &t, SyncService &sync) {
                // Tally fails one month of stock closing.
                static_cast<SyncFailureKinds &>(t).control(
                    "POST", "/_sim/faults",
                    Json{{"faults",
                          Json::array({Json{
                              {"kind", "status"}, {"match", "StockClosing"}, {"skip", 2}, {"count", 1}}})}}
                        .dump());
                return full(sync);
            },
            SyncException::Kind::lostRows, "stock closing not fetched for 1 month(s): ", true},
        KindCase{"InvalidStartDateOfTheVoucherStage",
                 [](test::SyncFixture &, SyncService &sync) {
                     // The voucher stage is called directly, without the full run that writes the
                     // log row. The date has eight characters like a real one, so a check of its
                     // length alone would let it through.
                     return sync._syncAllVouchers(QStringLiteral("Any"), QStringLiteral("g"),
                                                  QStringLiteral("2024ab01"), [](double, const QString &) {});
                 },
                 SyncException::Kind::invalidStartDate, "Invalid start date: 2024ab01", false},
        KindCase{"InvalidStartDateOfTheDeletedVouchers",
                 [](test::SyncFixture &, SyncService &sync) -> QCoro::Task<> {
                     co_await sync._syncDeletedVouchers(QStringLiteral("Any"), QStringLiteral("g"),
                                                        QStringLiteral("April"));
                 },
                 SyncException::Kind::invalidStartDate, "Invalid start date: April", false}),
    [](const ::testing::TestParamInfo<KindCase> &info) { return std::string(info.param.name); });

} // namespace
