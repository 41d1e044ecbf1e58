#pragma once
// A full sync run on a fake clock over the sync test world, and an administrator session that ends
// the sync's own database session when a test chooses.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_service.h"
#include "support/fake_clock.h"
#include "sync_fixture.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace zuvo::test {

class FullRunFixture : public SyncFixture
{
protected:
    // The world set up with the clock at `now` and the company selected.
    void setUpAt(const QDateTime &now)
    {
        SyncFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_clock = &installFakeClock(now);
        selectCompany();
    }

    void TearDown() override
    {
        AwsSyncService::instance().setStatementObserver(nullptr);
        if (m_admin)
            PQfinish(m_admin);
        SyncFixture::TearDown();
    }

    // The run's failure text; empty when it succeeded.
    QString runFull()
    {
        try {
            driveWithFakeClock(*m_clock, m_sync.syncAllData({}));
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // The administrator session; the test is skipped without its DSN.
    void openAdmin()
    {
        const QByteArray dsn = qgetenv("ZUVO_TEST_PG_ADMIN_DSN");
        if (dsn.isEmpty())
            GTEST_SKIP() << "no administrator DSN (ZUVO_TEST_PG_ADMIN_DSN)";
        m_admin = PQconnectdb(dsn.constData());
        ASSERT_EQ(PQstatus(m_admin), CONNECTION_OK) << PQerrorMessage(m_admin);
    }

    // Ends the server session `pid` (the sync's, read before the run) from the administrator's.
    void endSession(const QString &pid)
    {
        const QByteArray kill = "SELECT pg_terminate_backend(" + pid.toLatin1() + ", 5000)";
        PQclear(PQexec(m_admin, kill.constData()));
    }

    FakeClock *m_clock = nullptr;
    SyncService m_sync;
    PGconn *m_admin = nullptr;
};

} // namespace zuvo::test
