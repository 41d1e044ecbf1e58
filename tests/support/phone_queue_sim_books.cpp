/*
 * Fixture that plays both ends of the voucher queue over one simulator company. SetUp points the
 * settings at the test cluster, readies the queue and stores a new user with a selected
 * membership. A test then queues as that user, looks at the rows through the world's queries and
 * can run the desktop's inbox for the same user id. The calls are asynchronous, so each is waited
 * for before the next step.
 */
#include "support/phone_queue_sim_books.h"

#include "models/account/account_membership.h"
#include "services/api/account_service.h"
#include "services/session/secure_storage.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "support/pg_test_settings.h"
#include "support/test_env.h"
#include "support/voucher_queue_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

AccountMembership simMembership(const SimBooksWorld &world, const QString &role)
{
    return AccountMembership::fromJson(Json{{"account_id", world.account().toStdString()},
                                            {"account_name", "Sim Books"},
                                            {"role", role.toStdString()}});
}

} // namespace

void PhoneQueueSimBooksTest::SetUp()
{
    RoundOffSimBooksTest::SetUp();
    // A return from the base SetUp does not stop this one, so a skip or fatal failure is checked
    // by hand before the world is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    // The settings come first, so that the queue reset and set up below connects to the test
    // cluster.
    useDsn(pgDsn());
    zuvo::waitFor(CloudVoucherQueueService::instance().resetForTest());
    zuvo::waitFor(CloudVoucherQueueService::instance().ensureSchema(world().companyGuid()));
    world().clearVoucherQueue(); // the inbox posts whatever an earlier test left queued
    m_userId = VoucherQueueFixture::newUserId();
    // The id is text in the fixture but a number in the stored user, so it must be decimal and fit
    // 64 bits.
    const Json user{{"user_id", m_userId.toLongLong()},
                    {"email", world().member().toStdString()},
                    {"full_name", "Sim Owner"},
                    {"created_at", "2025-01-02T03:04:05.000Z"}};
    zuvo::waitFor(SecureStorage::saveUser(QString::fromUtf8(json::dump(user))));
    zuvo::waitFor(SecureStorage::saveCompanyGuid(world().companyGuid()));
    selectRole(QStringLiteral("owner"));
}

void PhoneQueueSimBooksTest::TearDown()
{
    // TearDown runs even after a skipped SetUp; the id is still empty then, and the queue was
    // never touched.
    if (!m_userId.isEmpty())
        zuvo::waitFor(CloudVoucherQueueService::instance().resetForTest());
}

void PhoneQueueSimBooksTest::selectRole(const QString &role)
{
    zuvo::waitFor(AccountService::instance().selectAccount(simMembership(world(), role)));
}

Json PhoneQueueSimBooksTest::queueRow(const QString &remoteId, const QString &columns) const
{
    return world().voucherQueueRow(remoteId, columns);
}

// A count tells a voucher queued once (1) from one never queued (0) or queued twice (2).
size_t PhoneQueueSimBooksTest::queuedRows(const QString &remoteId) const
{
    return world()
        .rows(QStringLiteral("SELECT remote_id FROM {s}.pending_vouchers WHERE remote_id = $1"), {remoteId})
        .size();
}

PhoneQueueSimBooksTest::InboxRun PhoneQueueSimBooksTest::postAsDesktop() const
{
    MobileVoucherInboxService::Ports ports = MobileVoucherInboxService::defaultPorts();
    const AccountMembership owner = simMembership(world(), QStringLiteral("owner"));
    // Only the membership port is replaced, and always by an owner, whatever role selectRole gave
    // the phone. The coroutine reads `owner` from the lambda's closure, so the port must live
    // until the coroutine ends.
    ports.confirmedMembership = [owner]() -> QCoro::Task<std::optional<AccountMembership>> {
        co_return owner;
    };
    MobileVoucherInboxService inbox(ports);
    InboxRun run;
    run.fetched = zuvo::waitFor(inbox.fetchNew(m_userId));
    run.written = zuvo::waitFor(inbox.writePending(m_userId, std::nullopt, {}));
    return run;
}

} // namespace zuvo::test
