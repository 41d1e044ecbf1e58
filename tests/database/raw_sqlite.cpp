/*
 * Runs SQL straight through the SQLite C API, so tests can lay down a database file without using
 * the app's own database classes.
 */
#include "local_store_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace zuvo::test {

void rawExec(const QString &path, const QStringList &statements)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    for (const QString &sql : statements) {
        char *error = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        // A failing statement is reported, yet the ones after it still run.
        EXPECT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

} // namespace zuvo::test
