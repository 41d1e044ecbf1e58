#include "support/test_env.h"

#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "database/database_helper.h"
#include "database/local_books_copy.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "rav_oze/rav_oze_db.h"
#include "services/api/api_cache.h"
#include "support/build_paths.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace zuvo::test {

namespace {
QString g_home;

// Where the tests' HOMEs go: a memory filesystem when the machine has one. The local store and the
// books copy sync every commit to disk, and on a busy disk those syncs took most of a test's time.
QString homesFolder()
{
    static const QString folder = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable() ? shm.absoluteFilePath() : QDir::tempPath();
    }();
    return folder;
}
} // namespace

void prepareProcessEnvironment()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", "Asia/Kolkata");
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    // Tests draw offscreen: hundreds of short test processes connecting to one virtual display at
    // once sometimes get refused. A test that needs the real display path (screenshots with
    // Material's GL effects) sets ZUVO_TEST_QPA=xcb.
    const QByteArray platform = qgetenv("ZUVO_TEST_QPA");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(var);
    // QML keeps what it compiled under HOME, which each test gets fresh, so every test compiled
    // every screen it loaded again. One folder for the program (or for the whole run, where
    // scripts/test names one) keeps it; QML checks each file against its source before using it.
    if (!qEnvironmentVariableIsSet("QML_DISK_CACHE_PATH")) {
        static QTemporaryDir compiled(homesFolder() + QStringLiteral("/zuvo-qml-XXXXXX"));
        if (compiled.isValid())
            qputenv("QML_DISK_CACHE_PATH", compiled.path().toUtf8());
    }
}

void FreshHomeListener::OnTestStart(const ::testing::TestInfo &)
{
    m_home = std::make_unique<QTemporaryDir>(homesFolder() + QStringLiteral("/zuvo-home-XXXXXX"));
    g_home = m_home->path();
    qputenv("HOME", g_home.toUtf8());
    PreferencesStore::setInstance(std::make_unique<MemoryPreferencesStore>());
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    Clock::setInstance(nullptr);
    // AppConfig keeps the Tally address it loaded for the process: a test that pointed it at its own
    // simulator must not leave the next test knocking there.
    zuvo::waitFor(AppConfig::load());
    // Work an earlier test left running (a page's reload after a sign-out) may have opened a store
    // after that test ended, under its HOME that is gone now; SQLite refuses every write to a file
    // removed under an open handle ("attempt to write a readonly database").
    closeStores();
}

void FreshHomeListener::closeStores()
{
    zuvo::waitFor(ApiCache::instance().resetForTest());
    zuvo::waitFor(RavOzeDb::instance().resetForTest());
    zuvo::waitFor(LocalBooksCopy::instance().resetForTest());
    zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
}

void FreshHomeListener::OnTestEnd(const ::testing::TestInfo &)
{
    // The tests of a program share one process: the local store opened under this test's HOME
    // (and the reply cache kept in it) must not serve the next one.
    closeStores();
    log::setSink(nullptr);
    Clock::setInstance(nullptr);
    DeploymentSettings::clearOverrides();
    m_home.reset();
}

QString home()
{
    return g_home;
}

int fileMode(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QString fixturePath(const QString &relative)
{
    return QDir(fixturesDir()).filePath(relative);
}

QByteArray readFixture(const QString &relative)
{
    QFile f(fixturePath(relative));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << relative.toStdString();
    return f.readAll();
}

QString pgDsn()
{
    return qEnvironmentVariable("ZUVO_TEST_PG_DSN");
}

} // namespace zuvo::test
