#include "sample_company.h"

#include "support/build_paths.h"
#include "support/standin_fixture.h"
#include "support/test_env.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>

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

SampleBooksLock::SampleBooksLock()
{
    const QByteArray cluster =
        QCryptographicHash::hash(pgDsn().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_file = std::make_unique<QLockFile>(QDir::tempPath() + QStringLiteral("/zuvo-sample-books-") +
                                         QString::fromLatin1(cluster) + QStringLiteral(".lock"));
    m_file->setStaleLockTime(0); // only a dead holder's lock is stale: a seeding may take minutes
    // The bound only catches a holder that hangs.
    m_file->tryLock(20 * 60 * 1000);
}

void SampleCompanyTest::SetUpTestSuite()
{
    StandinTest::SetUpTestSuite();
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
    if (SampleQueries::count(vouchers) == 1 &&
        SampleQueries::count(QStringLiteral("SELECT COUNT(*) FROM %1.vouchers").arg(sampleSchema())) ==
            kVouchers)
        return QString();
    // The bound only catches a hang: the run waits for one elsewhere, which may seed a full size.
    const std::unique_ptr<QProcess> seed = startSampleSeeding(kVouchers);
    if (!seed->waitForFinished(600000) || seed->exitCode() != 0)
        return QStringLiteral("the sample company could not be seeded");
    return QString();
}

std::unique_ptr<QProcess> startSampleSeeding(uint32_t vouchers, QProcess::ProcessChannelMode channels)
{
    auto seed = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZUVO_BACKEND_DSN"), pgDsn());
    seed->setProcessEnvironment(env);
    seed->setProcessChannelMode(channels);
    seed->start(test::binPath("zuvo-demo-seed"),
                {QStringLiteral("--company"), QString::fromStdString(sampleBook().key),
                 QStringLiteral("--force"), QStringLiteral("--demo-vouchers"), QString::number(vouchers),
                 QStringLiteral("--demo-books-from"), QString::fromLatin1(SampleQueries::kDemoBooksFrom)});
    return seed;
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
    return QString::number(month >= 4 ? year : year - 1) + QStringLiteral("0401");
}

} // namespace zuvo::test
