// What Zuvo writes is its user's alone, whatever umask it was started with: the local store, the
// sync log, Tally captures and the sync trace are created 0600 in folders of 0700, and after
// keepToOwner() so is everything else (settings, caches).

#include "database/database_helper.h"
#include "platform/private_files.h"
#include "services/sync/sync_logger.h"
#include "services/tally/tally_capture_store.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zuvo;

namespace {

// A permissive umask for the test, the process's own back afterwards.
class PrivateFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = ::umask(022); }
    void TearDown() override
    {
        ::umask(m_saved);
        SyncLogger::forgetFile();
    }
    mode_t m_saved = 077;
};

TEST_F(PrivateFilesTest, TheProgramsOwnFilesAreCreatedForItsUserAlone)
{
    zuvo::waitFor(SyncLogger::logSync(QStringLiteral("guid-1"), QStringLiteral("Acme"),
                                      QStringLiteral("full_sync"), QStringLiteral("OK")));
    zuvo::waitFor(DatabaseHelper::instance().database());
    const QString capture = QStringLiteral(
        "<ENVELOPE><HEADER><ID>AllLedgers</ID></HEADER><SVCURRENTCOMPANY>Acme</SVCURRENTCOMPANY>"
        "</ENVELOPE>");
    TallyCaptureStore::write(capture, QByteArrayLiteral("<ENVELOPE/>"));
    const QString trace = test::home() + QStringLiteral("/sync.log");
    const int fd = PrivateFiles::openForWriting(trace);
    ASSERT_GE(fd, 0);
    ::close(fd);

    const QString store = zuvo::waitFor(DatabaseHelper::databaseFilePath());
    const QString synctime = QFileInfo(store).dir().filePath(QStringLiteral("synctime.md"));
    for (const QString &file : {store, synctime, TallyCaptureStore::filePath(capture), trace}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(test::fileMode(file), 0600);
    }
    for (const QString &folder :
         {QFileInfo(store).absolutePath(), QFileInfo(TallyCaptureStore::filePath(capture)).absolutePath()}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(test::fileMode(folder), 0700);
    }
}

TEST_F(PrivateFilesTest, KeepToOwnerCoversSettingsAndNarrowsTheExistingFolders)
{
    const QString data = test::home() + QStringLiteral("/.local/share/Zuvo/Zuvo");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_EQ(test::fileMode(data), 0755);
    PrivateFiles::keepToOwner();
    EXPECT_EQ(test::fileMode(data), 0700);
    QSettings settings;
    settings.setValue(QStringLiteral("tally_url"), QStringLiteral("http://127.0.0.1:9000"));
    settings.sync();
    EXPECT_EQ(test::fileMode(settings.fileName()), 0600) << settings.fileName().toStdString();
    EXPECT_EQ(test::fileMode(QFileInfo(settings.fileName()).absolutePath()), 0700);
}

// The sync trace is opened where the user points it; a link planted there is not followed.
TEST_F(PrivateFilesTest, TheTraceIsNeverWrittenThroughALink)
{
    const QString victim = test::home() + QStringLiteral("/victim.txt");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    const QString trace = test::home() + QStringLiteral("/sync.log");
    ASSERT_TRUE(QFile::link(victim, trace));
    EXPECT_EQ(PrivateFiles::openForWriting(trace), -1);
    EXPECT_FALSE(PrivateFiles::writeNew(trace, "x"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("kept"));
}

} // namespace
