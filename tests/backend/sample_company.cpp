#include "sample_company.h"

#include "support/build_paths.h"
#include "support/standin_fixture.h"
#include "support/test_env.h"

#include <QProcess>

namespace zuvo::test {

namespace {

// Reaches the fixture's database helpers from outside a test.
struct SampleQueries : StandinTest
{
    using StandinTest::count;
    using StandinTest::kDemoBooksFrom;
};

} // namespace

QString seedSampleCompany()
{
    static const QString reason = [] {
        QProcess seed;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZUVO_BACKEND_DSN"), pgDsn());
        seed.setProcessEnvironment(env);
        seed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        seed.start(test::binPath("zuvo-demo-seed"),
                   {QStringLiteral("--company"), QString::fromStdString(sampleBook().key),
                    QStringLiteral("--force"), QStringLiteral("--demo-vouchers"), QStringLiteral("120"),
                    QStringLiteral("--demo-books-from"), QString::fromLatin1(SampleQueries::kDemoBooksFrom)});
        if (!seed.waitForFinished(120000) || seed.exitCode() != 0)
            return QStringLiteral("the sample company could not be seeded");
        return QString();
    }();
    return reason;
}

const backend::DemoBook &sampleBook()
{
    return backend::demoBooks().front();
}

QString sampleSchema()
{
    return QStringLiteral("company_") + QString::fromStdString(sampleBook().guid).replace('-', '_');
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
