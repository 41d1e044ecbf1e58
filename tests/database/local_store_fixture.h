#pragma once
// Each test starts with no database handle kept and the database layer's default folder.

#include "database/database_helper.h"
#include "database/sqlite_exception.h"
#include "utils/wait_for.h"

#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

namespace zuvo::test {

class LocalStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { forget(); }
    void TearDown() override { forget(); }

    static void forget()
    {
        zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
        LocalDatabase::setDatabasesPath(QString());
    }

    static QString supportDir() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
    static QString dbPath() { return supportDir() + QStringLiteral("/tally_clone.db"); }

    static std::shared_ptr<LocalDatabase> db()
    {
        return zuvo::waitFor(DatabaseHelper::instance().database());
    }

    static SqlRows query(const QString &sql, QVariantList params = {})
    {
        return zuvo::waitFor(db()->query(sql, params));
    }

    // "type:name" of every schema object, sorted.
    static QStringList catalogue()
    {
        QStringList out;
        for (const SqlRow &row :
             query(QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'")))
            out << row.value("type").toString() + ':' + row.value("name").toString();
        out.sort();
        return out;
    }

    static QStringList columnsOf(const QString &table)
    {
        QStringList out;
        for (const SqlRow &row : query(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            out << row.value("name").toString();
        return out;
    }
};

// Runs statements straight through the C interface, outside the helper (building fixtures).
void rawExec(const QString &path, const QStringList &statements);

} // namespace zuvo::test
