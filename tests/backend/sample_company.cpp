/*
 * Keeps the first sample company's books in the test database at one fixed size, and tells where
 * they lie and which dates they cover. Suite set-up takes the sample books' lock before it looks
 * at the books, so checking and seeding happen under one holder, and tear-down gives the lock back
 * before the base class ends. The schema name is built from the book's guid in one function, so
 * counting, dropping and date queries reach the same books.
 */
#include "sample_company.h"

#include "support/standin_fixture.h"

namespace zuvo::test {

namespace {

// Reaches the fixture's database helpers from outside a test.
struct SampleQueries : StandinTest
{
    using StandinTest::count;
    using StandinTest::kDemoBooksFrom;
    using StandinTest::sql;
};

} // namespace

void SampleCompanyTest::SetUpTestSuite()
{
    StandinTest::SetUpTestSuite();
    // A skip reason from the base set-up leaves sampleLock null; the reset in tear-down does
    // nothing then.
    if (!skipReason.isEmpty())
        return;
    sampleLock = std::make_unique<SampleBooksLock>();
    failReason = sampleLock->held() ? seedSampleCompany() : QStringLiteral("the sample books stay locked");
}

void SampleCompanyTest::TearDownTestSuite()
{
    sampleLock.reset();
    StandinTest::TearDownTestSuite();
}

QString seedSampleCompany()
{
    // The demo seeding test seeds every sample company again at its own size: the books are seeded
    // again whenever they no longer hold this size.
    constexpr int kVouchers = 120;
    const QString vouchers =
        QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                       "'%1' AND table_name = 'vouchers'")
            .arg(sampleSchema());
    // The catalogue is asked first because counting rows of a missing table is an SQL error; &&
    // holds the second query back. A count of 119 seeds again just as a missing table does.
    if (SampleQueries::count(vouchers) == 1 &&
        SampleQueries::count(QStringLiteral("SELECT COUNT(*) FROM %1.vouchers").arg(sampleSchema())) ==
            kVouchers)
        return QString();
    return seedSampleBooks(QString::fromStdString(sampleBook().key), kVouchers,
                           QString::fromLatin1(SampleQueries::kDemoBooksFrom), true);
}

std::unique_ptr<QProcess> startSampleSeeding(uint32_t vouchers, QProcess::ProcessChannelMode channels)
{
    return startSampleBooksSeeding(QString::fromStdString(sampleBook().key), int(vouchers),
                                   QString::fromLatin1(SampleQueries::kDemoBooksFrom), true, channels);
}

void dropSampleBooks(const backend::DemoBook &book)
{
    const std::vector<std::optional<QString>> lock{QString::fromStdString(backend::demoSeedLockKey(book))};
    const QString guid = QString::fromStdString(book.guid);
    SampleQueries::sql(QStringLiteral("SELECT pg_advisory_lock(hashtext($1))"), lock);
    SampleQueries::sql(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(sampleSchema(book)));
    SampleQueries::sql(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = $1"), {guid});
    SampleQueries::sql(QStringLiteral("SELECT pg_advisory_unlock(hashtext($1))"), lock);
}

const backend::DemoBook &sampleBook()
{
    return backend::demoBooks().front();
}

QString sampleSchema(const backend::DemoBook &book)
{
    // A hyphen would force quoting in SQL, so guid ab-12 gives company_ab_12, which can stand bare
    // in a statement.
    return QStringLiteral("company_") + QString::fromStdString(book.guid).replace('-', '_');
}

QString sampleLastDate()
{
    return QString::number(SampleQueries::count(
        QStringLiteral("SELECT MAX(date)::bigint FROM %1.vouchers").arg(sampleSchema())));
}

QString fyStartOf(const QString &ymd)
{
    const int year = ymd.left(4).toInt(), month = ymd.mid(4, 2).toInt();
    // The year starts on 1 April: 20250331 gives 20240401, while 20250401 gives itself.
    return QString::number(month >= 4 ? year : year - 1) + QStringLiteral("0401");
}

} // namespace zuvo::test
