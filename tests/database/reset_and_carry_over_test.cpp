// The recovery reset and the one-time carry-over of a file from the previous database folder.

#include "local_store_fixture.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace zuvo::test {
namespace {

// The empty suffix stands for the main database file, so mid(1) gives the companions alone.
const QStringList kSuffixes = {"", "-wal", "-shm", "-journal"};

// Creates the folder if needed and replaces whatever the file held, so calling it on a real
// database wipes that database.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using ResetTest = LocalStoreTest;

TEST_F(ResetTest, ResetClosesTheOpenHandleThenDeletesTheFileAndItsCompanions)
{
    // This handle is kept across the reset on purpose, to show below that it stops working.
    auto old = db();
    zuvo::waitFor(old->execute("INSERT INTO companies (company_guid, master_id, company_name, "
                               "starting_from, ending_at) VALUES ('g', 1, 'Co', 'a', 'b')"));
    // Writing the companions by hand makes all three exist whatever journal mode is in use; the
    // main file is skipped because the insert already created it.
    for (const QString &suffix : kSuffixes.mid(1))
        touch(dbPath() + suffix);

    zuvo::waitFor(DatabaseHelper::instance().resetLocalData());
    for (const QString &suffix : kSuffixes)
        EXPECT_FALSE(QFile::exists(dbPath() + suffix)) << suffix.toStdString();

    // The forgotten handle can no longer write anywhere.
    EXPECT_THROW(zuvo::waitFor(old->execute("DELETE FROM companies")), SqliteException);
    // The next use opens a fresh file.
    EXPECT_TRUE(query("SELECT * FROM companies").isEmpty());
    EXPECT_TRUE(QFile::exists(dbPath()));
}

TEST_F(ResetTest, ACorruptFileFailsTheCheckAndTheResetRecovers)
{
    // 4096 bytes of 'z' carry no SQLite header, so the first read of the file fails.
    touch(dbPath(), QByteArray(4096, 'z'));
    EXPECT_THROW(query("SELECT 1 FROM companies LIMIT 1"), SqliteException);
    zuvo::waitFor(DatabaseHelper::instance().resetLocalData());
    // Must be checked before the next query, which creates the file again.
    EXPECT_FALSE(QFile::exists(dbPath()));
    EXPECT_NO_THROW(query("SELECT 1 FROM companies LIMIT 1"));
}

TEST_F(ResetTest, ResetWithoutAnyFileDoesNothing)
{
    EXPECT_NO_THROW(zuvo::waitFor(DatabaseHelper::instance().resetLocalData()));
    EXPECT_FALSE(QFile::exists(dbPath()));
}

TEST_F(ResetTest, ResetDuringAnOpenWaitsForItAndItsCallerIsRefused)
{
    auto &helper = DatabaseHelper::instance();
    // Started but not awaited, so the reset is requested while this open is still pending.
    auto opening = helper.database();
    zuvo::waitFor(helper.resetLocalData());
    EXPECT_THROW(zuvo::waitFor(std::move(opening)), SqliteException);
    EXPECT_FALSE(QFile::exists(dbPath()));
    EXPECT_NO_THROW(db());
}

// Whatever asks for the store while the reset runs gets the fresh file, not a handle on the one
// being deleted: such a handle turned every later write into "attempt to write a readonly database".
TEST_F(ResetTest, AnOpenAskedForDuringTheResetOpensTheFreshFile)
{
    auto &helper = DatabaseHelper::instance();
    zuvo::waitFor(db()->execute("INSERT INTO companies (company_guid, master_id, company_name, "
                                "starting_from, ending_at) VALUES ('old', 1, 'Co', 'a', 'b')"));
    // Neither call is awaited until both are made, which puts the request for the store behind a
    // reset that has not been waited for.
    auto reset = helper.resetLocalData();
    auto asked = helper.database();
    zuvo::waitFor(std::move(reset));
    auto fresh = zuvo::waitFor(std::move(asked));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NO_THROW(zuvo::waitFor(fresh->execute("INSERT INTO companies (company_guid, master_id, "
                                                 "company_name, starting_from, ending_at) VALUES "
                                                 "('new', 1, 'Co', 'a', 'b')")));
    // One row proves the file is fresh: had the insert reached the old file, both 'old' and 'new'
    // would be counted.
    EXPECT_EQ(query("SELECT company_guid FROM companies").size(), 1);
    EXPECT_TRUE(QFile::exists(dbPath()));
}

// One starting state of the two folders. oldFiles lists suffixes, where "" is the main database
// and an empty list means no old database at all; carried says whether the old row should turn up.
struct CarryOverCase
{
    const char *name;
    bool supportHasFile;
    QStringList oldFiles;
    bool carried;
};

class CarryOverTest : public LocalStoreTest, public ::testing::WithParamInterface<CarryOverCase>
{
};

TEST_P(CarryOverTest, CopiesTheOldFilesOnlyWhenTheSupportFolderHasNone)
{
    const CarryOverCase &c = GetParam();
    // Read before anything opens the store, because afterwards the same call returns the support
    // folder, as the last check shows.
    const QString oldDir = LocalDatabase::databasesPath();
    ASSERT_NE(QDir::cleanPath(oldDir), QDir::cleanPath(supportDir()));
    if (!c.oldFiles.isEmpty())
        rawExec(oldDir + "/tally_clone.db",
                {"CREATE TABLE companies (id INTEGER, company_guid TEXT PRIMARY KEY, "
                 "account_id TEXT, master_id INTEGER NOT NULL, company_name TEXT NOT NULL, "
                 "starting_from TEXT NOT NULL, ending_at TEXT NOT NULL, created_at TEXT)",
                 "INSERT INTO companies VALUES (1, 'old', NULL, 1, 'Old Co', 'a', 'b', '1')",
                 "PRAGMA user_version = 1"});
    // The main file is left out because touch would truncate the database just built; the
    // companions are left empty.
    for (const QString &suffix : c.oldFiles)
        if (!suffix.isEmpty())
            touch(oldDir + "/tally_clone.db" + suffix, "");
    // With no statements, opening alone leaves a file without tables, which is enough to count as
    // already present.
    if (c.supportHasFile)
        rawExec(dbPath(), {});

    // This first query opens the store and so triggers the carry-over; all files must be in place
    // by now.
    const QStringList rows = [] {
        QStringList out;
        for (const SqlRow &r : query("SELECT company_guid FROM companies"))
            out << r.value("company_guid").toString();
        return out;
    }();
    // For example, {"", "-journal"} with no support file yields "old", while {""} beside an
    // existing support file yields no rows.
    EXPECT_EQ(rows, c.carried ? QStringList{"old"} : QStringList());
    for (const QString &suffix : c.oldFiles)
        EXPECT_TRUE(QFile::exists(oldDir + "/tally_clone.db" + suffix)) << "old files stay";
    EXPECT_EQ(QDir::cleanPath(LocalDatabase::databasesPath()), QDir::cleanPath(supportDir()));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CarryOverTest,
                         ::testing::Values(CarryOverCase{"MainFileOnly", false, {""}, true},
                                           CarryOverCase{"WithJournal", false, {"", "-journal"}, true},
                                           CarryOverCase{"SupportFolderAlreadyHasOne", true, {""}, false},
                                           CarryOverCase{"NothingToCarry", false, {}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SqliteWorkerTest, JobsRunInOrderOnOneThreadThatIsNotTheCallers)
{
    // The jobs fill these lists without a lock, which relies on the worker running them one at a
    // time on a single thread.
    QList<QThread *> threads;
    QList<int> order;
    QList<QFuture<void>> futures;
    for (int i = 0; i < 20; ++i)
        futures << SqliteWorker::instance().run([i, &threads, &order] {
            threads << QThread::currentThread();
            order << i;
        });
    // Every job must finish before the lists are read, and before they go out of scope, since the
    // jobs hold references to them.
    for (auto &f : futures)
        f.waitForFinished();
    EXPECT_EQ(order.size(), 20);
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], i);
    for (QThread *t : threads) {
        EXPECT_EQ(t, threads.first());
        EXPECT_NE(t, QThread::currentThread());
    }
}

// The exception is thrown on the worker, held by the job's future and thrown again at co_await; it
// then leaves the task through waitFor with its type and message intact.
TEST(SqliteWorkerTest, AFailingJobRaisesItsErrorAtTheAwaitingCaller)
{
    auto task = []() -> QCoro::Task<int> {
        auto job = SqliteWorker::instance().run([]() -> int { throw SqliteException(1, "boom"); });
        co_return co_await job;
    };
    try {
        zuvo::waitFor(task());
        FAIL() << "no error";
    } catch (const SqliteException &e) {
        EXPECT_STREQ(e.what(), "boom");
    }
}

} // namespace
} // namespace zuvo::test
