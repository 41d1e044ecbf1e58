#pragma once
// zuvo-sync run as a user runs it, in the sync tests' world: the user-pool and backend stand-ins,
// a signed-up owner of a workspace, the deployment settings in a file, and a device home of its own
// for each run.

#include "support/backend_process.h"
#include "support/userpool_process.h"
#include "sync_fixture.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace zuvo::test {

struct CliRun
{
    int exitCode = -1;
    QString out, err;
};

class SyncCliFixture : public SyncFixture
{
protected:
    static inline const QString kPassword = QStringLiteral("Ledger2024x");

    void SetUp() override;
    void TearDown() override;

    // The deployment settings the program runs with, in a file as the local stack writes them.
    void writeSettings();
    QString passwordFile(const QString &password);
    CliRun runCli(const QString &password, QStringList extra = {});
    // The same as another user, from another device's home.
    CliRun runCliAs(const QString &email, const QString &password, const QString &device,
                    QStringList extra = {});

    QString localDatabase() const;
    // The company's name in the local store of the device home; empty when it is not there.
    QString localCompanyName();
    // Files under the device home holding the text.
    QStringList filesHolding(const QByteArray &text);
    qint64 cloudCompanyRows();

    QString m_email;
    QString m_device;
    QString m_settings;
    std::unique_ptr<UserPoolProcess> m_pool;
    std::unique_ptr<BackendProcess> m_backend;
};

} // namespace zuvo::test
