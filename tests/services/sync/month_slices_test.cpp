// A month bigger than one write goes to the cloud a slice of vouchers at a time: every slice lands,
// and a failure in a later slice, after earlier ones were written, still leaves the cloud as it was
// before the run.

#include "full_run_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

class MonthSlices : public test::FullRunFixture
{
protected:
    void SetUp() override
    {
        // One month of books with more vouchers than two slices hold.
        m_months = 1;
        m_vouchers = 4500;
        setUpAt(QDateTime(QDate(2024, 4, 25), QTime(11, 0)));
    }

    // The header counts of the month's slices, in order (the vouchers looked up again for their
    // lines after the months are written go out in a later call).
    QList<int> sliceHeaders() const
    {
        static const QString counts = QStringLiteral("[cloud vouchers] counts: headers=");
        QList<int> headers;
        bool inMonth = false;
        for (const QString &line : m_lines) {
            inMonth = (inMonth || line.contains(QLatin1String("[RESUME] month 1/1 Apr 2024: fetched "))) &&
                      !line.contains(QLatin1String("%] Apr 2024 done"));
            if (inMonth && line.startsWith(counts))
                headers << line.mid(counts.size()).section(QLatin1Char(' '), 0, 0).toInt();
        }
        return headers;
    }
};

TEST_F(MonthSlices, ABigMonthIsWrittenWholeASliceAtATime)
{
    ASSERT_EQ(runFull(), QString());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    expectCloudEqualsBooks();
    const QList<int> headers = sliceHeaders();
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers[0], 2000);
    EXPECT_EQ(headers[1], 2000);
    static const QRegularExpression fetched(QStringLiteral("month 1/1 Apr 2024: fetched (\\d+) vouchers"));
    const QString told = m_lines.filter(fetched).value(0);
    EXPECT_EQ(headers[0] + headers[1] + headers[2], fetched.match(told).captured(1).toInt())
        << told.toStdString();
}

TEST_F(MonthSlices, ALostConnectionInALaterSliceLeavesTheCloudAsItWas)
{
    openAdmin();
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    const QString headers =
        QStringLiteral("COPY ") + AwsSyncService::_freshCopySchemaName(m_guid) + ".vouchers (";
    const QMap<QString, QString> before = cloudRows();
    // Into the copy aside a slice's 2,000 headers go by one COPY; the session ends at the second
    // slice's.
    int headerStatements = 0;
    AwsSyncService::instance().setStatementObserver([&](const QString &sql) {
        if (sql.startsWith(headers) && ++headerStatements == 2)
            endSession(pid);
    });
    const QString failure = runFull();
    AwsSyncService::instance().setStatementObserver(nullptr);
    ASSERT_GE(headerStatements, 2);
    EXPECT_TRUE(failure.startsWith("Lost the cloud database connection while writing vouchers: "))
        << failure.toStdString();
    // The first slice was written and the second was under way; the third's rows, made while the
    // second was written, never went.
    EXPECT_EQ(sliceHeaders().size(), 3);
    EXPECT_EQ(headerStatements, 2);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "FAILED");
    EXPECT_FALSE(SyncService::isSyncRunning());
    EXPECT_EQ(cloudRows(), before);
    EXPECT_EQ(freshCopies(), 0);

    m_log.clear();
    m_lines.clear();
    ASSERT_EQ(runFull(), QString());
    EXPECT_EQ(m_log[0].status, "OK");
    expectCloudEqualsBooks();
}

} // namespace
