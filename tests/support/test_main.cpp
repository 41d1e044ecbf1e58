// The GoogleTest main of every test program: a Qt application object, a fresh HOME per test
// (so preferences, application-support files and capture folders never leak between tests), and
// the in-memory preference and credential stores.

#include "support/crash_report.h"
#include "support/test_env.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    zuvo::test::installCrashReport();
    zuvo::test::prepareProcessEnvironment();
    QApplication app(argc, argv); // widgets too: the host's window is tested here
    QApplication::setOrganizationName(QStringLiteral("Zuvo"));
    QApplication::setApplicationName(QStringLiteral("Zuvo"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new zuvo::test::FreshHomeListener);
    return RUN_ALL_TESTS();
}
