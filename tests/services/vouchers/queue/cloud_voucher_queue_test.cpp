/*
 * Runs the voucher queue service against a real PostgreSQL database, where each company has its
 * own schema with a pending_vouchers table. Tests enqueue through the fixture, call the service,
 * then read the columns back with plain SQL, so what is stored is checked as well as what is
 * returned. A row starts as queued, becomes fetched when a device claims it, and ends as posted,
 * failed or cancelled; returnToQueue takes a fetched row back to queued. The service calls are
 * coroutines, so waitFor drives them to their end. Most calls go through one shared service
 * instance whose connection and statement count outlive a single test, which is why tests use
 * fresh users and companies and compare counts as differences.
 */
#include "services/cloud/cloud_text.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "support/test_env.h"
#include "support/voucher_queue_fixture.h"
#include "support/wait_until.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QDateTime>
#include <QSet>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace zuvo;

namespace {

class CloudVoucherQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp at once, so user stays empty and the test body doesn't run.
        // GoogleTest still calls TearDown after a skip, so finish() also has to work on a fixture
        // whose start() returned false.
        if (!fx.start())
            GTEST_SKIP() << "no test PostgreSQL (ZUVO_TEST_PG_DSN)";
        user = test::VoucherQueueFixture::newUserId();
    }
    void TearDown() override { fx.finish(); }

    // The instance is shared by the whole process. A test that needs the first-use behaviour has
    // to await resetForTest() itself, because an earlier test may already have opened the
    // connection.
    CloudVoucherQueueService &queue() { return CloudVoucherQueueService::instance(); }
    QString schemaOf(const QString &guid) { return CloudVoucherQueueService::_schemaForCompany(guid); }

    // Keeps the order of the rows, so comparing with a list checks the sort order as well as which
    // vouchers came back.
    static QStringList ids(const std::vector<PendingVoucherRow> &rows)
    {
        QStringList out;
        for (const PendingVoucherRow &r : rows)
            out << r.remote_id;
        return out;
    }

    test::VoucherQueueFixture fx;
    QString user;
};

// Covers the limit, the merge over several schemas and the clean-up of the user id in one listing.
// 102 vouchers are queued and 100 are expected, so the two oldest must fall off.
TEST_F(CloudVoucherQueue, ListsTheNewestHundredOfThreeCompaniesForTheTrimmedLowerCasedUser)
{
    // The rows are stored under "abc" plus the user, while the listing below asks for "  ABC" plus
    // the user and a trailing space. They only meet if the service trims and lower-cases the id.
    const QString letters = QStringLiteral("abc") + user;
    const QStringList companies = {fx.newCompanyGuid(), fx.newCompanyGuid(), fx.newCompanyGuid()};
    QStringList queued; // oldest first
    for (int i = 0; i < 102; ++i) {
        // Going round the companies gives each of them 34 vouchers, so no company reaches the
        // limit alone: the cut at 100 must apply to the merged list. Neighbours in time are also
        // in different schemas, so listing company by company would give the wrong order.
        queued << fx.enqueue(companies[i % 3], letters, test::VoucherQueueFixture::journal(10.0 + i));
        // Rows read back carry milliseconds: two queued in one millisecond in different companies
        // have no order between them. The next one starts in a later millisecond than this one's.
        for (const qint64 queuedBy = QDateTime::currentMSecsSinceEpoch();
             QDateTime::currentMSecsSinceEpoch() <= queuedBy;) {
        }
    }
    // Another user's voucher stays out.
    fx.enqueue(companies[0], test::VoucherQueueFixture::newUserId(), test::VoucherQueueFixture::journal(1));

    const auto rows =
        zuvo::waitFor(queue().listForUser(QStringLiteral("  ABC") + user + QStringLiteral(" ")));
    ASSERT_EQ(rows.size(), 100u);
    // Drops i = 0 and i = 1, the two oldest, and leaves i = 2 to 101, which is exactly 100 ids.
    QStringList newestFirst = queued.mid(2);
    std::reverse(newestFirst.begin(), newestFirst.end());
    EXPECT_EQ(ids(rows), newestFirst);
    QSet<QString> seen;
    for (const PendingVoucherRow &r : rows) {
        seen.insert(r.company_guid);
        EXPECT_EQ(r.user_id, letters);
        EXPECT_EQ(r.status, QStringLiteral("queued"));
        EXPECT_TRUE(r.created_at.isValid());
    }
    EXPECT_EQ(seen.size(), 3);
    // The newest voucher has i = 101, so its journal amount is 10.0 + 101 = 111.0. The comparison
    // also shows that the payload survives being stored and read back.
    EXPECT_EQ(rows.front().payload, test::VoucherQueueFixture::journal(111.0));

    // A user with no vouchers gets an empty list, not an error, although other users' rows exist
    // in the same tables.
    EXPECT_TRUE(zuvo::waitFor(queue().listForUser(test::VoucherQueueFixture::newUserId())).empty());
}

// Claiming runs in the opposite order to listing: oldest first, so vouchers are handed out in the
// order they were queued.
TEST_F(CloudVoucherQueue, ClaimReturnsOldestFirstOnceAndMarksTheRows)
{
    const QString a = fx.newCompanyGuid(), b = fx.newCompanyGuid();
    // The order b, a, b is deliberate. Claiming one company after the other would give first,
    // third, second or second, first, third, and neither matches the expected list.
    const QString first = fx.enqueue(b, user, test::VoucherQueueFixture::journal(1));
    const QString second = fx.enqueue(a, user, test::VoucherQueueFixture::journal(2));
    const QString third = fx.enqueue(b, user, test::VoucherQueueFixture::journal(3));
    const QString cancelled = fx.enqueue(a, user, test::VoucherQueueFixture::journal(4));
    // Cancelled before the claim, so it is no longer queued and must be missing from the claimed
    // ids below.
    ASSERT_TRUE(zuvo::waitFor(queue().cancelQueued(cancelled, user, a)));

    const auto claimed = zuvo::waitFor(queue().fetchQueuedAndMarkFetched(QStringLiteral("win-1"), user));
    EXPECT_EQ(ids(claimed), (QStringList{first, second, third}));
    // The returned rows carry the status after the claim, not the queued status they had when they
    // were selected.
    for (const PendingVoucherRow &r : claimed)
        EXPECT_EQ(r.status, QStringLiteral("fetched"));
    EXPECT_EQ(fx.column(b, first, QStringLiteral("claimed_by")), QStringLiteral("win-1"));
    // The fixture shows an SQL NULL as the text "<null>", so being different from it means that
    // the time was set.
    EXPECT_NE(fx.column(b, first, QStringLiteral("claimed_at")), QStringLiteral("<null>"));
    // The first claim took all the queued rows, so a second device finds nothing, and the rows are
    // not handed out twice.
    EXPECT_TRUE(zuvo::waitFor(queue().fetchQueuedAndMarkFetched(QStringLiteral("win-2"), user)).empty());
}

// Checks that claims overlapping in time share out the rows. How they are divided is left open:
// one claimer may get all 40 and the other none.
TEST_F(CloudVoucherQueue, TwoClaimersAtOnceNeverGetTheSameRow)
{
    const QString a = fx.newCompanyGuid(), b = fx.newCompanyGuid();
    QSet<QString> all;
    for (int i = 0; i < 40; ++i)
        all.insert(fx.enqueue(i % 2 ? a : b, user, test::VoucherQueueFixture::journal(i + 1)));
    // Separate objects are needed here. Two claims through the shared instance would use one
    // connection, where PostgreSQL runs statements one after another, and the claims could not
    // compete for rows.
    CloudVoucherQueueService one, two; // each on its own connection
    // A QCoro task starts running when it is called, not when it is awaited. Both claims are
    // therefore started before the first waitFor; awaiting the first before calling the second
    // would take the overlap away.
    auto claimOne = one.fetchQueuedAndMarkFetched(QStringLiteral("win-one"), user);
    auto claimTwo = two.fetchQueuedAndMarkFetched(QStringLiteral("win-two"), user);
    const QStringList gotOne = ids(zuvo::waitFor(std::move(claimOne)));
    const QStringList gotTwo = ids(zuvo::waitFor(std::move(claimTwo)));
    const QSet<QString> setOne(gotOne.begin(), gotOne.end()), setTwo(gotTwo.begin(), gotTwo.end());
    // Three checks belong together: equal sizes mean that no id came twice within one claim, the
    // empty intersection means that no id went to both, and the union means that none of the 40
    // was lost. The size of the second list is not compared.
    EXPECT_EQ(setOne.size(), gotOne.size());
    EXPECT_FALSE(setOne.intersects(setTwo));
    EXPECT_EQ(setOne + setTwo, all);
    // The resets are awaited while both services are still alive, as the tasks work on these local
    // objects.
    zuvo::waitFor(one.resetForTest());
    zuvo::waitFor(two.resetForTest());
}

// A cancel succeeds only when the voucher is still queued and belongs to the user. A refused
// cancel returns false and leaves the row as it was, so each refusal is followed by a look at the
// stored status.
TEST_F(CloudVoucherQueue, CancelOnlyTheUsersStillQueuedVoucher)
{
    const QString company = fx.newCompanyGuid();
    const QString claimed = fx.enqueue(company, user, test::VoucherQueueFixture::journal(5));
    // This claim has to come between the two enqueues. It takes the first voucher and leaves the
    // second one queued, which gives one row in each state.
    zuvo::waitFor(queue().fetchQueuedAndMarkFetched(QStringLiteral("win-1"), user));
    const QString waiting = fx.enqueue(company, user, test::VoucherQueueFixture::journal(6));

    EXPECT_FALSE(zuvo::waitFor(queue().cancelQueued(claimed, user, company)));
    EXPECT_EQ(fx.column(company, claimed, QStringLiteral("status")), QStringLiteral("fetched"));
    EXPECT_FALSE(
        zuvo::waitFor(queue().cancelQueued(waiting, test::VoucherQueueFixture::newUserId(), company)));
    EXPECT_EQ(fx.column(company, waiting, QStringLiteral("status")), QStringLiteral("queued"));
    // The extra leading space shows that cancelQueued trims the user id too.
    EXPECT_TRUE(zuvo::waitFor(queue().cancelQueued(waiting, QStringLiteral(" ") + user, company)));
    EXPECT_EQ(fx.column(company, waiting, QStringLiteral("status")), QStringLiteral("cancelled"));
}

// Goes through the marks in order: a stranger's marks change nothing, the user's failure is
// stored, and a later post replaces that failure.
TEST_F(CloudVoucherQueue, MarksChangeOnlyTheClaimingUsersRow)
{
    const QString company = fx.newCompanyGuid();
    const QString id = fx.enqueue(company, user, test::VoucherQueueFixture::journal(7));
    zuvo::waitFor(queue().fetchQueuedAndMarkFetched(QStringLiteral("win-1"), user));
    const QString stranger = test::VoucherQueueFixture::newUserId();

    zuvo::waitFor(queue().markPosted(id, company, QStringLiteral("99"), stranger));
    zuvo::waitFor(queue().markFailed(id, QStringLiteral("no"), company, stranger));
    // The row would read posted or failed if either of the stranger's marks had matched it.
    // Neither call raises an error, so the column is what tells.
    EXPECT_EQ(fx.column(company, id, QStringLiteral("status")), QStringLiteral("fetched"));

    zuvo::waitFor(queue().markFailed(id, QStringLiteral("Ledger missing"), company, user));
    EXPECT_EQ(fx.column(company, id, QStringLiteral("error_message")), QStringLiteral("Ledger missing"));
    zuvo::waitFor(queue().markPosted(id, company, QStringLiteral("4711"), user));
    // A failed voucher can still be marked posted, and doing so clears the earlier error text. The
    // "t" is how PostgreSQL writes a true boolean as text, here for posted_at being set.
    EXPECT_EQ(fx.query(QStringLiteral(
                           "SELECT status, tally_voucher_id, error_message, posted_at IS NOT NULL FROM ") +
                           schemaOf(company) + QStringLiteral(".pending_vouchers WHERE remote_id = $1"),
                       {id})
                  .front(),
              (QStringList{QStringLiteral("posted"), QStringLiteral("4711"), QStringLiteral("<null>"),
                           QStringLiteral("t")}));
    // No such voucher: nothing happens, nothing is raised.
    EXPECT_NO_THROW(
        zuvo::waitFor(queue().markPosted(QUuid::createUuid().toString(), company, std::nullopt, user)));
}

// An id that is blank after trimming counts as empty. The operations tried here raise
// std::invalid_argument for it instead of quietly finding no rows, so a caller without a user
// notices.
TEST_F(CloudVoucherQueue, EmptyUserIdIsRefused)
{
    const QString company = fx.newCompanyGuid();
    EXPECT_THROW(zuvo::waitFor(queue().listForUser(QStringLiteral("  "))), std::invalid_argument);
    EXPECT_THROW(zuvo::waitFor(queue().fetchQueuedAndMarkFetched(QStringLiteral("win-1"), QString())),
                 std::invalid_argument);
    EXPECT_THROW(fx.enqueue(company, QString(), test::VoucherQueueFixture::journal(1)),
                 std::invalid_argument);
    EXPECT_THROW(zuvo::waitFor(queue().markPosted(QStringLiteral("r"), company, std::nullopt, QString())),
                 std::invalid_argument);
}

// Every operation that names a company refuses a malformed GUID before it touches a company table.
struct MalformedCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char *name;
    // One signature for all operations lets a single test body run them. The user is passed so
    // that a call is refused for its GUID and not for an empty user id.
    std::function<QCoro::Task<>(CloudVoucherQueueService &, QString guid, QString user)> call;
};

// Deriving from the plain fixture keeps its database set-up, skip and clean-up, and
// WithParamInterface adds GetParam() to it.
class CloudVoucherQueueMalformed : public CloudVoucherQueue,
                                   public ::testing::WithParamInterface<MalformedCase>
{
};

TEST_P(CloudVoucherQueueMalformed, RaisesBeforeAnyCompanyTable)
{
    // Without this call the first statement after a reset would also count the set-up work, and
    // the difference of one checked at the end would not hold.
    zuvo::waitFor(queue().listForUser(user)); // the connection open and the legacy move done
    const qint64 before = queue().statementCount();
    // EXPECT_THROW checks only the type. The message is compared as well, hence the explicit try,
    // with FAIL() for the case where nothing is thrown.
    try {
        zuvo::waitFor(GetParam().call(queue(), QStringLiteral("x y"), user));
        FAIL() << "no error";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "companyGuid is malformed: x y");
    }
    // Only the connection's probe was sent.
    EXPECT_EQ(queue().statementCount() - before, 1);
}

// The strings are taken by value so that copies live in the coroutine while it is suspended. The
// service is only referenced and must outlive the task, which holds because the test waits for the
// task to finish.
QCoro::Task<> enqueueCall(CloudVoucherQueueService &q, QString guid, QString user)
{
    PendingVoucher v{QStringLiteral("r1"), user, guid, test::VoucherQueueFixture::journal(1)};
    co_await q.enqueue(v);
}
// The user parameter is unnamed because ensureSchema takes no user; it stays in the signature to
// match MalformedCase::call.
QCoro::Task<> ensureCall(CloudVoucherQueueService &q, QString guid, QString)
{
    co_await q.ensureSchema(guid);
}
QCoro::Task<> cancelCall(CloudVoucherQueueService &q, QString guid, QString user)
{
    co_await q.cancelQueued(QStringLiteral("r1"), user, guid);
}
QCoro::Task<> postedCall(CloudVoucherQueueService &q, QString guid, QString user)
{
    co_await q.markPosted(QStringLiteral("r1"), guid, std::nullopt, user);
}
QCoro::Task<> failedCall(CloudVoucherQueueService &q, QString guid, QString user)
{
    co_await q.markFailed(QStringLiteral("r1"), QStringLiteral("e"), guid, user);
}

// An operation that takes a company GUID gets covered by adding a small wrapper above and a row
// here; the test body stays the same.
INSTANTIATE_TEST_SUITE_P(CloudVoucherQueue, CloudVoucherQueueMalformed,
                         ::testing::Values(MalformedCase{"Enqueue", enqueueCall},
                                           MalformedCase{"EnsureSchema", ensureCall},
                                           MalformedCase{"Cancel", cancelCall},
                                           MalformedCase{"MarkPosted", postedCall},
                                           MalformedCase{"MarkFailed", failedCall}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CloudVoucherQueue, UpperCaseGuidReachesTheSchemaTheSyncWrote)
{
    // The upper-case form matters: the same GUID in another case must lead to the same schema, or
    // the queue would sit apart from the company's synced tables.
    const QString guid = fx.newCompanyGuid(true);
    // The sync names the schema from the GUID in lower case.
    const QString syncSchema = CloudText::schemaName(guid);
    fx.query(QStringLiteral("CREATE SCHEMA ") + syncSchema);
    fx.query(QStringLiteral("CREATE TABLE ") + syncSchema + QStringLiteral(".ledgers (guid TEXT)"));
    const QString id = fx.enqueue(guid, user, test::VoucherQueueFixture::journal(3));
    // PostgreSQL folds unquoted names to lower case, so the catalog is searched with the
    // lower-cased schema name. Finding both tables there shows that enqueue used the existing
    // schema instead of making a second one.
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT string_agg(table_name, ',' ORDER BY table_name) FROM "
                                       "information_schema.tables WHERE table_schema = $1"),
                        {syncSchema.toLower()}),
              QStringLiteral("ledgers,pending_vouchers"));
    const auto rows = zuvo::waitFor(queue().listForUser(user));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].company_guid, guid); // as the phone gave it
    // Cancelling with the lower-case form still finds the row that was stored with the upper-case
    // GUID.
    EXPECT_TRUE(zuvo::waitFor(queue().cancelQueued(id, user, guid.toLower())));
}

// One company that can't be read must not cost the user the vouchers of the others. Listing,
// claiming and returning are each tried with one broken company present.
TEST_F(CloudVoucherQueue, CompanyDroppedAfterTheListingLeavesTheOthersToBeRead)
{
    const QString kept = fx.newCompanyGuid();
    const QString dropped = fx.newCompanyGuid();
    const QString keptId = fx.enqueue(kept, user, test::VoucherQueueFixture::journal(4));
    // This voucher is needed: a row policy is evaluated for rows, so an empty table would never
    // call the function that raises the error.
    fx.enqueue(dropped, user, test::VoucherQueueFixture::journal(5));
    // Reading the second company's table fails as a table dropped after the listing does.
    const QString schema = schemaOf(dropped);
    // 42P01 is PostgreSQL's code for an undefined table. Raising it from a function gives that
    // error while the table is still in the catalog, so the service's listing of companies still
    // finds it.
    fx.query(QStringLiteral("CREATE FUNCTION ") + schema +
             QStringLiteral(".gone() RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                            "'relation does not exist' USING ERRCODE = '42P01'; END $$"));
    // A table's owner is normally exempt from row policies, and FORCE ends that exemption.
    // Superusers and roles with BYPASSRLS skip policies even so, so the queue has to connect as a
    // role that is neither.
    fx.query(QStringLiteral("ALTER TABLE ") + schema +
             QStringLiteral(".pending_vouchers FORCE ROW LEVEL SECURITY"));
    fx.query(QStringLiteral("ALTER TABLE ") + schema +
             QStringLiteral(".pending_vouchers ENABLE ROW LEVEL SECURITY"));
    fx.query(QStringLiteral("CREATE POLICY gone ON ") + schema + QStringLiteral(".pending_vouchers USING (") +
             schema + QStringLiteral(".gone())"));

    EXPECT_EQ(ids(zuvo::waitFor(queue().listForUser(user))), QStringList{keptId});
    EXPECT_EQ(ids(zuvo::waitFor(queue().fetchQueuedAndMarkFetched(QStringLiteral("win-1"), user))),
              QStringList{keptId});
    // returnToQueue is given no company, so it has to look through the user's companies and get
    // past the broken one as well. The result is the number of rows put back.
    EXPECT_EQ(zuvo::waitFor(queue().returnToQueue({keptId}, QStringLiteral("win-1"), user)), 1);
}

// A payload that can't be parsed must neither stop a listing or claim nor be handed to a device.
// It ends as failed, with the reason stored in the row.
TEST_F(CloudVoucherQueue, UnreadableRowIsFailedAndLeftOutWhileTheOthersComeBack)
{
    const QString company = fx.newCompanyGuid();
    const QString good = fx.enqueue(company, user, test::VoucherQueueFixture::journal(8));
    const QString bad = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Written with plain SQL because the fixture's enqueue starts from a proper voucher object.
    // The text is valid JSON but holds just two fields, and the status is left to the column's
    // default.
    fx.query(QStringLiteral("INSERT INTO ") + schemaOf(company) +
                 QStringLiteral(".pending_vouchers (remote_id, user_id, company_guid, payload_json) VALUES "
                                "($1, $2, $3, $4)"),
             {bad, user, company, QStringLiteral(R"({"voucher_type_guid":"vt","date":"20250101"})")});
    // Queued after the unreadable row, so that row lies between two good ones and reading has to
    // go on past it.
    const QString later = fx.enqueue(company, user, test::VoucherQueueFixture::journal(9));
    QStringList logs;
    // The sink keeps a reference to the local list, so it must be taken out again before the test
    // returns; otherwise later log lines would be written to a dead object.
    log::setSink([&logs](const QString &l) { logs << l; });

    EXPECT_EQ(ids(zuvo::waitFor(queue().listForUser(user))), (QStringList{later, good}));
    EXPECT_EQ(ids(zuvo::waitFor(queue().fetchQueuedAndMarkFetched(QStringLiteral("win-1"), user))),
              (QStringList{good, later}));
    log::setSink(nullptr);
    EXPECT_EQ(fx.column(company, bad, QStringLiteral("status")), QStringLiteral("failed"));
    EXPECT_TRUE(fx.column(company, bad, QStringLiteral("error_message"))
                    .startsWith(QStringLiteral("Unreadable voucher payload: ")))
        << fx.column(company, bad, QStringLiteral("error_message")).toStdString();
    EXPECT_TRUE(logs.filter(bad).size() >= 2) << logs.join(QLatin1Char('\n')).toStdString();
    // Both good rows are fetched by now and are still listed, so the listing is not limited to
    // queued vouchers. The unreadable one stays left out after it has been marked failed.
    EXPECT_EQ(zuvo::waitFor(queue().listForUser(user)).size(), 2u);
}

// A return must match the device, the user and the fetched status. The same two ids are sent three
// times, with one of these conditions changing each time.
TEST_F(CloudVoucherQueue, ReturnToQueueGivesBackOnlyTheDevicesClaimOfTheUser)
{
    const QString company = fx.newCompanyGuid();
    const QString mine = fx.enqueue(company, user, test::VoucherQueueFixture::journal(1));
    const QString posted = fx.enqueue(company, user, test::VoucherQueueFixture::journal(2));
    zuvo::waitFor(queue().fetchQueuedAndMarkFetched(QStringLiteral("win-1"), user));
    zuvo::waitFor(queue().markPosted(posted, company, QStringLiteral("1"), user));

    const QStringList both = {mine, posted};
    // The wrong device and then the wrong user get 0 back and no error, so ids that don't match
    // are simply passed over.
    EXPECT_EQ(zuvo::waitFor(queue().returnToQueue(both, QStringLiteral("win-2"), user)), 0);
    EXPECT_EQ(zuvo::waitFor(queue().returnToQueue(both, QStringLiteral("win-1"),
                                                  test::VoucherQueueFixture::newUserId())),
              0);
    // Only one of the two ids counts: the other is already posted, and putting it back would let
    // it be claimed and posted a second time.
    EXPECT_EQ(zuvo::waitFor(queue().returnToQueue(both, QStringLiteral("win-1"), user)), 1);
    // The claim is wiped along with the status change, so the row looks as if it had never been
    // claimed and another device can take it, as the last check shows.
    EXPECT_EQ(fx.query(QStringLiteral("SELECT status, claimed_by, claimed_at FROM ") + schemaOf(company) +
                           QStringLiteral(".pending_vouchers WHERE remote_id = $1"),
                       {mine})
                  .front(),
              (QStringList{QStringLiteral("queued"), QStringLiteral("<null>"), QStringLiteral("<null>")}));
    EXPECT_EQ(fx.column(company, posted, QStringLiteral("status")), QStringLiteral("posted"));
    EXPECT_EQ(ids(zuvo::waitFor(queue().fetchQueuedAndMarkFetched(QStringLiteral("win-3"), user))),
              QStringList{mine});
}

// Another process makes the same company's queue at the same moment (two programs moving the former
// shared queue, two first posts): once it commits, this one's CREATE … IF NOT EXISTS fails on the
// catalog's unique index. The queue is there, so nothing has failed.
TEST_F(CloudVoucherQueue, AQueueMadeByAnotherSessionAtTheSameMomentIsTaken)
{
    const QString company = fx.newCompanyGuid();
    const QString schema = schemaOf(company);
    // A raw connection of its own, because a transaction has to stay open here while the service
    // works on another one. PQfinish also closes a connection that failed to open, and closing
    // rolls back an open transaction if an assertion ends the test early.
    std::unique_ptr<PGconn, decltype(&PQfinish)> other(PQconnectdb(test::pgDsn().toUtf8().constData()),
                                                       &PQfinish);
    ASSERT_EQ(PQstatus(other.get()), CONNECTION_OK);
    // The status is read before PQclear because clearing frees the result. PGRES_COMMAND_OK is for
    // commands without rows, so a SELECT passed to this helper would return false.
    const auto run = [&other](const QString &sql) {
        PGresult *r = PQexec(other.get(), sql.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    };
    ASSERT_TRUE(run(QStringLiteral("BEGIN")));
    // Left uncommitted on purpose. Another session creating the same name must wait for this
    // transaction to end before it can know whether the name is taken.
    ASSERT_TRUE(run(QStringLiteral("CREATE SCHEMA ") + schema));

    // Started but not yet awaited. Waiting for it here would never end, because it depends on the
    // COMMIT that this same test sends further down.
    QCoro::Task<> made = queue().ensureSchema(company);
    ASSERT_TRUE(zuvo::test::waitUntil(
        [&] {
            // The waiting statement is found by its exact text, so changing the wording of the
            // service's CREATE SCHEMA makes this wait run out. Committing before the lock shows up
            // would let IF NOT EXISTS simply see the schema, and the collision would not happen.
            return fx.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = "
                                            "'Lock' AND query = $1"),
                             {QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema}) == QLatin1String("1");
        },
        std::chrono::seconds(60)))
        << "the queue's CREATE SCHEMA never waited on the other session";
    ASSERT_TRUE(run(QStringLiteral("COMMIT")));
    EXPECT_NO_THROW(zuvo::waitFor(std::move(made)));

    // Using the queue afterwards shows that ensureSchema went on to a working table and did not
    // stop at the schema that the other session had made.
    const QString mine = fx.enqueue(company, user, test::VoucherQueueFixture::journal(7));
    EXPECT_EQ(ids(zuvo::waitFor(queue().listForUser(user))), QStringList{mine});
}

// Vouchers from the former shared table are copied into the company schemas on first use after a
// reset. Of the four rows set up here, two have a usable company GUID and move.
TEST_F(CloudVoucherQueue, LegacyQueueMovesOnceWithPendingAsQueued)
{
    const QString company = fx.newCompanyGuid();
    const QString pending = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString posted = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString payload = QString::fromUtf8(test::VoucherQueueFixture::journal(12).toText());
    fx.query(QStringLiteral("CREATE SCHEMA IF NOT EXISTS user_data"));
    fx.query(
        QStringLiteral("CREATE TABLE IF NOT EXISTS user_data.pending_vouchers (id SERIAL PRIMARY KEY, "
                       "remote_id TEXT UNIQUE NOT NULL, user_id TEXT NOT NULL, company_guid TEXT NOT NULL, "
                       "payload_json TEXT NOT NULL, status TEXT NOT NULL, tally_voucher_id TEXT, "
                       "error_message TEXT, claimed_by TEXT, claimed_at TIMESTAMP, posted_at TIMESTAMP, "
                       "created_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP, updated_at TIMESTAMP NOT "
                       "NULL DEFAULT CURRENT_TIMESTAMP)"));
    const QString insert = QStringLiteral("INSERT INTO user_data.pending_vouchers (remote_id, user_id, "
                                          "company_guid, payload_json, status, tally_voucher_id, posted_at) "
                                          "VALUES ($1, $2, $3, $4, $5, $6, $7)");
    fx.query(insert, {pending, user, company, payload, "pending", CloudValue(), CloudValue()});
    // The upper-case GUID belongs to the same company as the row before, so both must arrive in
    // one schema. This row also shows that a posted status, its voucher id and its time are kept.
    fx.query(insert, {posted, user, company.toUpper(), payload, "posted", "77", "2025-04-05 10:00:00"});
    fx.query(insert,
             {QUuid::createUuid().toString(), user, "", payload, "pending", CloudValue(), CloudValue()});
    // A row whose company GUID is malformed has no schema to go to. It must not stop the others
    // from moving.
    fx.query(insert, {QUuid::createUuid().toString(), user, "not-a-guid", payload, "pending", CloudValue(),
                      CloudValue()});
    // Drops the shared table from a destructor, so that a failing ASSERT, which returns early,
    // can't leave it behind for later tests. It runs at the end of the test body, before TearDown
    // finishes the fixture.
    struct DropLegacy
    {
        test::VoucherQueueFixture &fx;
        ~DropLegacy() { fx.query(QStringLiteral("DROP TABLE IF EXISTS user_data.pending_vouchers")); }
    } dropLegacy{fx};

    // The shared service may have done its move in an earlier test. After the reset, the next call
    // does it again and finds the rows just inserted.
    zuvo::waitFor(queue().resetForTest());
    auto rows = zuvo::waitFor(queue().listForUser(user));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(fx.column(company, pending, QStringLiteral("status")), QStringLiteral("queued"));
    EXPECT_EQ(
        fx.query(QStringLiteral("SELECT status, tally_voucher_id, posted_at FROM ") + schemaOf(company) +
                     QStringLiteral(".pending_vouchers WHERE remote_id = $1"),
                 {posted})
            .front(),
        (QStringList{QStringLiteral("posted"), QStringLiteral("77"), QStringLiteral("2025-04-05 10:00:00")}));

    // A later move (a new process) inserts nothing and leaves what moved unchanged.
    ASSERT_TRUE(zuvo::waitFor(queue().cancelQueued(pending, user, company)));
    zuvo::waitFor(queue().resetForTest());
    rows = zuvo::waitFor(queue().listForUser(user));
    EXPECT_EQ(rows.size(), 2u);
    // The old table still says pending for this voucher. A second move that overwrote existing
    // rows would turn it back to queued, and a cancelled voucher would be claimed after all.
    EXPECT_EQ(fx.column(company, pending, QStringLiteral("status")), QStringLiteral("cancelled"));
    // The move copies and deletes nothing: all four of the user's rows are still in the old table.
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT count(*) FROM user_data.pending_vouchers WHERE user_id = $1"),
                        {user}),
              QStringLiteral("4"));
}

} // namespace
