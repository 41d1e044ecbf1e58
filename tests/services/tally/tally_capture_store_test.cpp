#include "config/app_config.h"
#include "services/tally/tally_capture_store.h"
#include "services/tally/tally_requests.h"
#include "support/test_env.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

struct FolderCase
{
    const char *name;
    QString company;
    QString folder;
};

class CaptureFolder : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(CaptureFolder, StaysInsideTheCaptureFolder)
{
    const QString request = TallyRequests::groups(GetParam().company, 0);
    const QString path = TallyCaptureStore::filePath(request);
    const QString base = AppConfig::captureBaseDir();
    EXPECT_EQ(path, base + QLatin1Char('/') + GetParam().folder + QStringLiteral("/AllGroups__") +
                        TallyCaptureStore::fnv1a(request) + QStringLiteral(".xml"));
    EXPECT_TRUE(QDir::cleanPath(path).startsWith(QDir::cleanPath(base) + QLatin1Char('/')));
}

INSTANTIATE_TEST_SUITE_P(
    Names, CaptureFolder,
    ::testing::Values(FolderCase{"SlashAndColon", "A/B: Co.", "A_B_ Co."},
                      FolderCase{"EntityForm", "A&B", "A_amp_B"},
                      FolderCase{"InnerSpacesStay", "  Shree Ganesh Traders ", "Shree Ganesh Traders"},
                      FolderCase{"DotDot", "..", "_"}, FolderCase{"SingleDot", ".", "_"},
                      FolderCase{"ClimbingUp", "../../etc", ".._.._etc"}, FolderCase{"Empty", "", "_"},
                      FolderCase{"OnlyBlanks", "   ", "_"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(TallyCaptureStore, CompanyListLandsInNoCompanyFolder)
{
    const QString path = TallyCaptureStore::filePath(TallyRequests::companies());
    EXPECT_TRUE(
        path.startsWith(AppConfig::captureBaseDir() + QStringLiteral("/_no_company/MyCompanyList__")));
}

TEST(TallyCaptureStore, RequestIdFallsBackToTypeThenReq)
{
    const QString base = AppConfig::captureBaseDir();
    const QString stock = QStringLiteral("<ENVELOPE><ID> Stock Summary </ID></ENVELOPE>");
    EXPECT_EQ(TallyCaptureStore::filePath(stock), base + QStringLiteral("/_no_company/Stock Summary__") +
                                                      TallyCaptureStore::fnv1a(stock) +
                                                      QStringLiteral(".xml"));
    const QString typed = QStringLiteral("<ENVELOPE><TYPE>Data</TYPE></ENVELOPE>");
    EXPECT_TRUE(TallyCaptureStore::filePath(typed).contains(QStringLiteral("/_no_company/Data__")));
    const QString bare = QStringLiteral("<ENVELOPE/>");
    EXPECT_TRUE(TallyCaptureStore::filePath(bare).contains(QStringLiteral("/_no_company/req__")));
}

TEST(TallyCaptureStore, Fnv1aIsTheStandard64BitHash)
{
    EXPECT_EQ(TallyCaptureStore::fnv1a(QString()), QStringLiteral("cbf29ce484222325"));
    EXPECT_EQ(TallyCaptureStore::fnv1a(QStringLiteral("a")), QStringLiteral("af63dc4c8601ec8c"));
    EXPECT_EQ(TallyCaptureStore::fnv1a(QStringLiteral("foobar")), QStringLiteral("85944171f73967e8"));
    EXPECT_NE(TallyCaptureStore::fnv1a(QStringLiteral("x")), TallyCaptureStore::fnv1a(QStringLiteral("x ")));
}

TEST(TallyCaptureStore, NoHomeNoPath)
{
    qputenv("HOME", "");
    EXPECT_TRUE(TallyCaptureStore::filePath(TallyRequests::companies()).isEmpty());
    qputenv("HOME", test::home().toUtf8());
}
