#include "config/app_config.h"
#include "platform/preferences_store.h"
#include "services/tally/preflight/tally_company_preflight_service.h"
#include "services/tally/preflight/tally_sync_preflight_exception.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "support/closed_port.h"
#include "support/fake_tally_server.h"
#include "tally_settings.h"
#include "utils/wait_for.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zuvo;
using test::configure;
using Code = TallySyncPreflightCode;

namespace {

QByteArray companies(const QStringList &entries)
{
    return QByteArrayLiteral("<ENVELOPE><BODY><DATA><COLLECTION>") + entries.join(QString()).toUtf8() +
           QByteArrayLiteral("</COLLECTION></DATA></BODY></ENVELOPE>");
}

QString company(const QString &name, const QString &guid)
{
    return QStringLiteral("<COMPANY NAME=\"%1\"><GUID>%2</GUID></COMPANY>").arg(name, guid);
}

void selectCompany(std::optional<QVariantMap> row)
{
    TallySyncPreflightService::instance().setSelectedCompanyReader(
        [row]() -> QCoro::Task<std::optional<QVariantMap>> { co_return row; });
}

std::vector<QString> names(const std::vector<TargetCompany> &targets)
{
    std::vector<QString> out;
    for (const TargetCompany &t : targets)
        out.push_back(t.name);
    return out;
}

} // namespace

TEST(TallyCompanyPreflight, ReadsLoadedCompaniesWithoutRepeats)
{
    bool parsed = false;
    auto list = TallyCompanyPreflightService::readLoadedCompanies(
        QString::fromUtf8(companies({company("Acme", "G-1"), company("Acme", "G-1"), company("Acme", "G-2"),
                                     "<COMPANY NAME=\" Old \"><NAME></NAME><NAME> Newer </NAME></COMPANY>"})),
        &parsed);
    EXPECT_TRUE(parsed);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].guid, QStringLiteral("G-2"));
    EXPECT_EQ(list[2].name, QStringLiteral("Newer"));
    EXPECT_TRUE(list[2].guid.isEmpty());

    list = TallyCompanyPreflightService::readLoadedCompanies(
        QStringLiteral("<ENVELOPE><NAME> Acme Traders</NAME><NAME>acme traders </NAME></ENVELOPE>"), &parsed);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (TallyLoadedCompany{QStringLiteral("Acme Traders"), QString()}));

    TallyCompanyPreflightService::readLoadedCompanies(QStringLiteral("<ENVELOPE>"), &parsed);
    EXPECT_FALSE(parsed);
}

TEST(TallyCompanyPreflight, MatchesByGuidInAnyCaseOrByName)
{
    test::FakeTallyServer tally;
    tally.reply(200, companies({company("Acme Traders", "abc-DEF"), company("Shree Ganesh", "")}));
    const TallyCompanyPreflightService service(tally.url());
    const PreflightResult result = zuvo::waitFor(
        service.check({{"ABC-def", "Renamed"}, {"unknown", " shree ganesh "}, {"zzz", "Nobody"}}));
    EXPECT_TRUE(result.tallyReachable);
    EXPECT_EQ(names(result.loaded), (std::vector<QString>{"Renamed", " shree ganesh "}));
    EXPECT_EQ(names(result.missing), (std::vector<QString>{"Nobody"}));
    EXPECT_FALSE(result.allLoaded());
    EXPECT_EQ(result.tallyCompanyNames, (QStringList{"Acme Traders", "Shree Ganesh"}));

    ASSERT_EQ(tally.requestCount(), 1);
    EXPECT_EQ(tally.requests().first().body, TallyCompanyPreflightService::companyListRequest());
    EXPECT_EQ(tally.requests().first().contentType, QByteArrayLiteral("application/xml"));
    EXPECT_EQ(TallyCompanyPreflightService::companyListRequest().count('\n'), 3);
}

TEST(TallyCompanyPreflight, ErrorStatusOrSilenceIsUnreachable)
{
    test::FakeTallyServer tally;
    tally.reply(500, companies({company("Acme", "G-1")}));
    const test::ClosedPort closed;
    for (const QString &url : {tally.url(), closed.url()}) {
        const PreflightResult result =
            zuvo::waitFor(TallyCompanyPreflightService(url).check({{"G-1", "Acme"}}));
        EXPECT_FALSE(result.tallyReachable);
        EXPECT_EQ(names(result.missing), (std::vector<QString>{"Acme"}));
        EXPECT_TRUE(result.loaded.empty());
        EXPECT_TRUE(result.tallyCompanies.empty());
    }
}

TEST(TallySyncPreflight, StatusFollowsTallyAndPublishesProblems)
{
    test::FakeTallyServer tally;
    configure(tally.url());
    TallySyncPreflightService &gate = TallySyncPreflightService::instance();
    selectCompany(QVariantMap{{"company_guid", " G-1 "}, {"company_name", "Acme"}});

    tally.reply(200, companies({company("Other", "G-9")}));
    TallySyncPreflightStatus status =
        zuvo::waitFor(gate.checkSelectedCompany(QStringLiteral("G-1"), std::nullopt));
    EXPECT_EQ(status.code, Code::companyNotOpen);
    EXPECT_EQ(status.title, QStringLiteral("Company not open in Tally"));
    EXPECT_EQ(status.message, QStringLiteral("Open \"Acme\" in Tally, then start sync again."));
    EXPECT_EQ(status.companyGuid,
              std::optional<QString>(QStringLiteral("G-1"))); // both from the selected row
    ASSERT_TRUE(gate.lastProblem().value().has_value());
    EXPECT_EQ(gate.lastProblem().value()->code, Code::companyNotOpen);

    tally.reply(200, companies({company("Other", "G-9"), company("Acme", "g-1")}));
    status = zuvo::waitFor(gate.checkSelectedCompany());
    EXPECT_EQ(status.code, Code::ok);
    EXPECT_EQ(status.message, QStringLiteral("\"Acme\" is open in Tally."));
    EXPECT_FALSE(gate.lastProblem().value().has_value());
    EXPECT_NO_THROW(zuvo::waitFor(gate.ensureSelectedCompanyReady("G-1", "Acme")));

    tally.reply(503, QByteArray());
    try {
        zuvo::waitFor(gate.ensureSelectedCompanyReady("G-1", "Acme"));
        FAIL() << "no error";
    } catch (const TallySyncPreflightException &e) {
        EXPECT_EQ(e.status().code, Code::tallyNotOpen);
        EXPECT_STREQ(e.what(), "Open Tally Prime and enable the XML port before starting sync.");
    }
}

TEST(TallySyncPreflight, NoCompanyAndReplayMode)
{
    test::FakeTallyServer tally;
    configure(tally.url(), AppConfig::kReplay);
    TallySyncPreflightService &gate = TallySyncPreflightService::instance();
    selectCompany(std::nullopt);
    TallySyncPreflightStatus status = zuvo::waitFor(gate.checkSelectedCompany());
    EXPECT_EQ(status.code, Code::noSelectedCompany); // not replayMode
    EXPECT_EQ(status.message, QStringLiteral("Select a company before starting sync."));
    EXPECT_FALSE(status.companyName.has_value());

    status = zuvo::waitFor(gate.checkSelectedCompany(QStringLiteral("G-1"), QStringLiteral("Acme")));
    EXPECT_EQ(status.code, Code::replayMode);
    EXPECT_EQ(status.message, QStringLiteral("Using saved Tally capture files for Acme."));
    EXPECT_NO_THROW(zuvo::waitFor(gate.ensureTallyReachable()));
    EXPECT_EQ(tally.requestCount(), 0);
}

TEST(TallySyncPreflight, ReachableWithNoCompanyLoadedIsOk)
{
    test::FakeTallyServer tally;
    tally.reply(200, QByteArrayLiteral("<ENVELOPE></ENVELOPE>"));
    configure(tally.url());
    TallySyncPreflightStatus status =
        zuvo::waitFor(TallySyncPreflightService::instance().checkTallyReachable());
    EXPECT_EQ(status.code, Code::ok);
    EXPECT_EQ(status.message, QStringLiteral("Tally is ready for sync."));

    const test::ClosedPort closed;
    configure(closed.url());
    status = zuvo::waitFor(TallySyncPreflightService::instance().checkTallyReachable());
    EXPECT_EQ(status.code, Code::tallyNotOpen);
    EXPECT_FALSE(status.companyGuid.has_value());
}
