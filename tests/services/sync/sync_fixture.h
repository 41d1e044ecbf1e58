#pragma once
// The world of a sync test: the Tally simulator with one company of its own, the test PostgreSQL
// cluster as the cloud, and sync ports that record the log rows and keep the sync state in the
// cloud table directly. Skips when there is no test database.
//
// A test that sets m_shareSim before SetUp gets the program's own simulator and company instead,
// one per set of simulator arguments, started by the first such test and ended with the program;
// it starts without faults and with the company's cloud empty, and must not change its books.
// A suite that also shares what it synced sets m_keepSharedCloud with m_shareSim: its tests leave the
// company's cloud in place, and the program's end drops it.
// A test that changes the books sets m_ownSharedBooks instead: its own simulator serves the shared
// company (the same name, so the same GUID and books), and restoreKeptCloud() gives it the cloud
// that the first test of the set kept after syncing them.

#include "models/account/account_membership.h"
#include "services/cloud/pg_connection.h"
#include "utils/json.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace zuvo::test {

struct LogRow
{
    QString guid, name, notes, status;
};

class SyncFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own ports: the role from m_role, log rows into m_log, the sync state in SQL.
    void installRecordingPorts();
    // The test's own simulator, started and linked to the app.
    void startSim();
    Json control(const char *method, const std::string &path, const std::string &body = {});
    QString simGuid();
    Json summary();

    PgResult exec(const QString &sql);
    QString scalar(const QString &sql) { return exec(sql).text(0, 0); }
    qint64 count(const QString &table);
    qint64 paise(const QString &table);
    // The cloud copy against the generator's counts and sums.
    void expectCloudEqualsBooks();
    // The company list into the local store and the cloud, then the company selected.
    void selectCompany();
    QString syncProcess();
    // Every table of the company's schema that readers see, each as a digest of all its rows, and
    // the sync state: what a failed run must leave as it found it.
    QMap<QString, QString> cloudRows();
    // The copies of the company being built aside (0 or 1).
    qint64 freshCopies();
    // The shared company's cloud as the first test that synced it left it: keepCloud() saves its
    // schema and sync state once per shared simulator, and restoreKeptCloud() puts them back,
    // false when nothing was kept yet (that test then syncs and keeps).
    void keepCloud();
    bool restoreKeptCloud();

public:
    struct SharedSim;

protected:
    QProcess m_sim;
    QString m_url;
    int m_port = 0;
    QString m_company;
    QString m_guid;
    QString m_account;
    std::optional<AccountMembership> membership() const; // built outside the port coroutine
    std::string m_role = "owner";
    int m_months = 6;
    int m_vouchers = 300;
    QStringList m_simArgs; // more simulator flags (forms, encodings), set before SetUp
    bool m_shareSim = false;
    bool m_ownSharedBooks = false;
    bool m_keepSharedCloud = false;
    std::vector<LogRow> m_log;
    QStringList m_lines;

private:
    QStringList simArguments() const;
    void launchSim(QProcess &sim);
    void pointAppAtSim();
    void useSharedSim();
    SharedSim *m_shared = nullptr;
};

} // namespace zuvo::test
