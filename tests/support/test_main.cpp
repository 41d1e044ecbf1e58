// The GoogleTest main of every test program: a Qt application object, a fresh HOME per test
// (so preferences, application-support files and capture folders never leak between tests), and
// the in-memory preference and credential stores.

#include "support/crash_report.h"
#include "support/test_env.h"

#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Shards of one program run side by side, and each would write <program>.xml into the results
// folder: only the last to end would be read. Each shard names a file of its own.
void nameShardResults(const char *program)
{
    const std::string output = GTEST_FLAG_GET(output);
    const QByteArray shard = qgetenv("GTEST_SHARD_INDEX");
    if (shard.isEmpty() || output.rfind("xml:", 0) != 0 || output.back() != '/')
        return;
    GTEST_FLAG_SET(output, output + QFileInfo(QString::fromLocal8Bit(program)).fileName().toStdString() +
                               "_shard" + shard.toStdString() + ".xml");
}

} // namespace

int main(int argc, char **argv)
{
    zuvo::test::installCrashReport();
    zuvo::test::prepareProcessEnvironment();
    QApplication app(argc, argv); // widgets too: the host's window is tested here
    QApplication::setOrganizationName(QStringLiteral("Zuvo"));
    QApplication::setApplicationName(QStringLiteral("Zuvo"));
    nameShardResults(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new zuvo::test::FreshHomeListener);
    return RUN_ALL_TESTS();
}
