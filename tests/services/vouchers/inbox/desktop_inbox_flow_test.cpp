// The inbox flow over a recording cloud queue, backend and Tally: a fetch stores what it claimed
// (and gives back what it could not store), a write posts oldest first and records each outcome in
// both places, leaves transient failures untouched, and refuses a role that may not sync data.

#include "services/sync/sync_exception.h"
#include "services/vouchers/mobile_voucher_inbox_service.h"
#include "support/fake_clock.h"
#include "support/inbox_fakes.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;
namespace sample = zuvo::test::inbox;
using Service = MobileVoucherInboxService;
using voucher_writer::TallyWriteResult;

namespace {

// The id closes each expected cloud mark, as in "posted rid-1 T-1 41", so a change here must be
// carried into those texts.
const QString kUser = QStringLiteral("41");
using test::inbox::failure;
using test::inbox::Recorded;
using test::inbox::recordingPorts;

// GoogleTest builds a new fixture for each test, so the recorder and progress list start empty.
// The local inbox is a process-wide singleton instead, and the row counts below hold only if the
// user has no rows when a test begins.
class DesktopInboxFlow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock = &test::installFakeClock(QDateTime(QDate(2024, 4, 15), QTime(9, 0)));
        // The ports share the recorder with the test, so a flag or reply set on it later still
        // changes what the running service meets.
        service = std::make_unique<Service>(recordingPorts(rec));
    }

    // Queues and fetches rows of the user, one per (remote id, company); each a second apart.
    void inboxHolds(const std::vector<std::pair<QString, QString>> &rows)
    {
        // Each row gets a fetch of its own, so that it gets its own fetch time. A failed ASSERT in
        // here leaves only this helper, and the test body carries on with fewer rows.
        for (const auto &[rid, company] : rows) {
            rec->queue.push_back(sample::claimed(sample::invoiceJson(), rid, kUser, company));
            ASSERT_TRUE(zuvo::waitFor(service->fetchNew(kUser)).success);
            // Three rows are fetched at 9:00:00, 9:00:01 and 9:00:02. Without the step they would
            // share one time, and the oldest-first checks would rest on a tie.
            clock->advance(std::chrono::seconds(1));
        }
    }
    // An empty filter takes the rows of all companies, while a set limits the write to those
    // GUIDs. The progress lines are not cleared between calls, so a second write in one test adds
    // to those of the first.
    WriteResult write(std::optional<QSet<QString>> only = std::nullopt)
    {
        return zuvo::waitFor(service->writePending(kUser, only, [this](WriteProgress p) {
            progress << QStringLiteral("%1/%2 %3").arg(p.index).arg(p.total).arg(p.remoteId);
        }));
    }
    std::map<QString, LocalInboxVoucher> local()
    {
        std::map<QString, LocalInboxVoucher> out;
        // Only rows of kUser are read. Keying them by remote id lets a test look one up by name,
        // and a missing id yields a blank row that fails the comparison instead of crashing.
        for (LocalInboxVoucher &r : zuvo::waitFor(LocalVoucherInboxService::instance().listAll(kUser)))
            out[r.remote_id] = r;
        return out;
    }

    test::FakeClock *clock = nullptr;
    std::shared_ptr<Recorded> rec = std::make_shared<Recorded>();
    std::unique_ptr<Service> service;
    QStringList progress;
};

TEST_F(DesktopInboxFlow, AFetchStoresWhatItClaimedAndCountsWhatWasKnown)
{
    inboxHolds({{"rid-1", "co-1"}});
    // One row is known but now names another company, one is new, and one belongs to user 52.
    rec->queue = {sample::claimed(sample::invoiceJson(), "rid-1", kUser, "co-2"),
                  sample::claimed(sample::invoiceJson(), "rid-2", kUser, "co-1"),
                  sample::claimed(sample::invoiceJson(), "rid-x", "52", "co-1")};
    const FetchResult r = zuvo::waitFor(service->fetchNew(kUser));
    EXPECT_TRUE(r.success);
    // Known rows count as claimed too: rid-1 and rid-2 make 2, and rid-x stays out because it is
    // another user's.
    EXPECT_EQ(r.claimed, 2);
    EXPECT_EQ(r.alreadyKnown, 1);
    EXPECT_EQ(local().size(), 2u);
    EXPECT_EQ(local()["rid-1"].company_guid, "co-1"); // the stored row stays as it was

    rec->claimFails = true;
    // A claim that fails is reported in the result and does not throw, unlike the storage failure
    // in the next test.
    const FetchResult failed = zuvo::waitFor(service->fetchNew(kUser));
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.message, "Cloud fetch failed: could not connect to server");
}

TEST_F(DesktopInboxFlow, WhatAFetchCouldNotStoreGoesBackToTheQueue)
{
    rec->queue = {sample::claimed(sample::invoiceJson(), "rid-1", kUser),
                  sample::claimed(sample::invoiceJson(), "rid-2", kUser),
                  sample::claimed(sample::invoiceJson(), "rid-3", kUser)};
    // The position counts from zero: rid-1 is stored, rid-2 fails, and rid-3 is not reached. The
    // row that failed goes back along with those after it.
    rec->storeFailsAt = 1;
    // The storage error still reaches the caller, so giving rows back must happen before it is
    // passed on.
    EXPECT_THROW(zuvo::waitFor(service->fetchNew(kUser)), std::runtime_error);
    EXPECT_EQ(rec->returned, QStringList({"rid-2", "rid-3"}));
    // The device id holds the clock's milliseconds. The clock has not moved since the fetch, so
    // the same text can be built here.
    EXPECT_EQ(rec->returnDevice, QStringLiteral("win-%1").arg(clock->nowMs()));
    EXPECT_EQ(local().size(), 1u);
}

TEST_F(DesktopInboxFlow, AWritePostsOldestFirstAndMarksBothPlaces)
{
    // The companies alternate on purpose: posting grouped by company would give rid-1, rid-3,
    // rid-2 and fail the order check.
    inboxHolds({{"rid-1", "co-1"}, {"rid-2", "co-2"}, {"rid-3", "co-1"}});
    // The three numbers are rows posted, rows failed for good in this run, and rows left alone
    // after a transient failure.
    EXPECT_EQ(write(), (WriteResult{3, 0, 0}));
    EXPECT_EQ(rec->posted, QStringList({"rid-1", "rid-2", "rid-3"}));
    EXPECT_EQ(progress, QStringList({"1/3 rid-1", "2/3 rid-2", "3/3 rid-3"}));
    // Two rows use co-1, yet its masters are fetched once and reused for rid-3.
    EXPECT_EQ(rec->mastersAsked, QStringList({"co-1", "co-2"}));
    EXPECT_EQ(rec->cloudMarks,
              QStringList({"posted rid-1 T-1 41", "posted rid-2 T-2 41", "posted rid-3 T-3 41"}));
    auto rows = local();
    EXPECT_EQ(rows["rid-2"].local_status, "success");
    EXPECT_EQ(rows["rid-2"].tally_voucher_id, "T-2");
    // Nothing is left to write.
    EXPECT_EQ(write(), (WriteResult{0, 0, 0}));
}

TEST_F(DesktopInboxFlow, EachOutcomeIsCountedAndRecordedItsOwnWay)
{
    inboxHolds({{"rid-1", "co-1"}, {"rid-2", "co-1"}, {"rid-3", "co-1"}, {"rid-4", "co-1"}});
    // Replies are used up in posting order. HTTP 500 and the empty result are permanent, while the
    // refused connection and the timeout are transient, which gives 2 and 2.
    rec->replies = {failure("HTTP 500"), failure("Network error: Connection refused"), TallyWriteResult{},
                    failure("Network error: Socket operation timed out")};
    EXPECT_EQ(write(), (WriteResult{0, 2, 2}));
    auto rows = local();
    EXPECT_EQ(rows["rid-1"].local_status, "failed");
    EXPECT_EQ(rows["rid-1"].error_message, "HTTP 500");
    EXPECT_EQ(rows["rid-2"].local_status, "pending");
    // A transient failure leaves no trace in the row, not even a write time, and sends no cloud
    // mark either.
    EXPECT_EQ(rows["rid-2"].written_at, std::nullopt);
    // The empty result carries no error text, so a default one is stored and sent to the cloud.
    EXPECT_EQ(rows["rid-3"].error_message, "Tally rejected the voucher");
    EXPECT_EQ(rec->cloudMarks,
              QStringList({"failed rid-1 HTTP 500 41", "failed rid-3 Tally rejected the voucher 41"}));

    // A failed row is taken again; a transient failure leaves its old message.
    rec->replies = {failure("Network error: Connection refused")};
    // The single reply goes to rid-1, the oldest row. With no replies left the fake accepts rid-2,
    // rid-3 and rid-4, hence 3 posted and 1 transient.
    EXPECT_EQ(write(), (WriteResult{3, 0, 1}));
    EXPECT_EQ(local()["rid-1"].error_message, "HTTP 500");
    EXPECT_EQ(local()["rid-1"].local_status, "failed");
}

TEST_F(DesktopInboxFlow, ResolutionAndRaisedPostsFailPermanently)
{
    inboxHolds({{"rid-1", "co-gone"}, {"rid-2", "co-1"}});
    rec->postRaises = true;
    // Neither kind of error ends the run: the missing company of rid-1 is recorded and the loop
    // goes on to rid-2, whose exception is turned into a stored message.
    EXPECT_EQ(write(), (WriteResult{0, 2, 0}));
    auto rows = local();
    EXPECT_EQ(rows["rid-1"].error_message, "Company co-gone not found on server. Run a sync.");
    EXPECT_EQ(rows["rid-2"].error_message, "Post failed: writer broke");
    // rid-1 fails while its masters are looked up, so it does not get as far as a post.
    EXPECT_EQ(rec->posted, QStringList({"rid-2"}));
}

TEST_F(DesktopInboxFlow, ACompanyFilterLeavesOtherCompaniesUntouched)
{
    inboxHolds({{"rid-1", "co-1"}, {"rid-2", "co-2"}});
    EXPECT_EQ(write(QSet<QString>{"co-2"}), (WriteResult{1, 0, 0}));
    EXPECT_EQ(rec->posted, QStringList({"rid-2"}));
    EXPECT_EQ(local()["rid-1"].local_status, "pending");
}

TEST_F(DesktopInboxFlow, TargetCompaniesAreTheNamedCompaniesInFirstSeenOrder)
{
    // co-2 appears twice and must be listed once, at its first place. co-gone has no masters to
    // take a name from and is dropped without failing the call.
    inboxHolds({{"rid-1", "co-2"}, {"rid-2", "co-gone"}, {"rid-3", "co-1"}, {"rid-4", "co-2"}});
    const auto targets = zuvo::waitFor(service->pendingTargetCompanies(kUser));
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].guid, "co-2");
    EXPECT_EQ(targets[0].name, "Company co-2");
    EXPECT_EQ(targets[1].guid, "co-1");
    // The masters are cached; a failed company is asked again.
    zuvo::waitFor(service->pendingTargetCompanies(kUser));
    EXPECT_EQ(rec->mastersAsked, QStringList({"co-2", "co-gone", "co-1", "co-gone"}));
}

TEST_F(DesktopInboxFlow, ARoleThatMayNotSyncDataIsRefusedBeforeAnyPost)
{
    inboxHolds({{"rid-1", "co-1"}});
    // The role changes after the fetch, so only the write can meet the restriction.
    rec->role = QStringLiteral("viewer");
    try {
        write();
        FAIL() << "the write went ahead";
    } catch (const SyncException &e) {
        // Another exception type would escape the catch and fail the test, and a SyncException
        // with a different text fails here.
        EXPECT_EQ(QString::fromUtf8(e.what()), SyncException::kRoleRestricted);
    }
    EXPECT_TRUE(rec->posted.isEmpty());
    // No masters were requested, so the role check comes before resolution as well as before
    // posting.
    EXPECT_TRUE(rec->mastersAsked.isEmpty());
    EXPECT_EQ(local()["rid-1"].local_status, "pending");
}

TEST_F(DesktopInboxFlow, AFailedCloudMarkAfterAPostEndsTheWriteButKeepsTheLocalSuccess)
{
    inboxHolds({{"rid-1", "co-1"}, {"rid-2", "co-1"}});
    rec->cloudMarkFails = true;
    // The cloud mark for rid-1 throws out of the whole write, so rid-2 is not tried.
    EXPECT_THROW(write(), std::runtime_error);
    EXPECT_EQ(rec->posted, QStringList({"rid-1"}));
    // The local mark must be made before the cloud mark. Otherwise rid-1 would still be pending
    // after the error, and the next write would post it to Tally a second time.
    EXPECT_EQ(local()["rid-1"].local_status, "success");
    EXPECT_EQ(local()["rid-2"].local_status, "pending");
}

} // namespace
