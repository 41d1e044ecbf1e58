// The Tally link against the simulator: pre-flight as its loaded companies change, the master
// replies through the parsers, and capture then replay without reaching it.

#include "config/app_config.h"
#include "platform/preferences_store.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "services/tally/tally_capture_store.h"
#include "services/tally/tally_http_client.h"
#include "services/tally/tally_requests.h"
#include "services/tally/tally_service.h"
#include "services/tally/tally_status_exception.h"
#include "services/tally/tally_unreachable_exception.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/closed_port.h"
#include "support/tally_sim_process.h"
#include "support/test_env.h"
#include "utils/json.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <httplib.h>

using namespace zuvo;
using Code = TallySyncPreflightCode;

namespace {

// Each test gets its own simulator process with two companies loaded, so changes to the loaded
// companies or injected faults do not carry over to the next test.
class TallySim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString binary = test::binPath("tally-sim");
        // A fatal failure in SetUp() skips the test body but still runs TearDown(), which
        // therefore has to cope with a process that never started.
        ASSERT_TRUE(QFile::exists(binary)) << "build devstack/tally-sim first";
        // With both output channels merged, the address line is found on either one, and a failed
        // start can show everything the process printed.
        m_sim.setProcessChannelMode(QProcess::MergedChannels);
        test::endWithTest(m_sim);
        // Port 0 lets the system choose a free port, so the real one has to be read from the
        // simulator's output.
        m_sim.start(binary, test::withFixedBooks({"--port", "0", "--company", "Acme Traders:11:40",
                                                  "--company", "Shree Ganesh:12:40"}));
        ASSERT_TRUE(m_sim.waitForStarted(int(test::kStartCeiling.count())));
        static const QRegularExpression listening(
            QStringLiteral("listening on (http://127\\.0\\.0\\.1:(\\d+))"));
        QString output;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < test::kStartCeiling.count()) {
            m_sim.waitForReadyRead(200);
            // Output is collected over the rounds because the line may arrive in pieces. Each
            // round waits at most 200 ms, and the loop gives up at kStartCeiling.
            output += QString::fromUtf8(m_sim.readAll());
            if (const auto m = listening.match(output); m.hasMatch()) {
                m_url = m.captured(1);
                m_port = m.captured(2).toInt();
                break;
            }
        }
        ASSERT_FALSE(m_url.isEmpty()) << output.toStdString();
        // Only the address is set here; the tests that need capture or replay set the mode
        // themselves.
        PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, m_url);
        zuvo::waitFor(AppConfig::load());
    }

    void TearDown() override
    {
        // The pre-flight test kills the simulator itself, so it may already be gone.
        if (m_sim.state() != QProcess::NotRunning) {
            m_sim.kill();
            m_sim.waitForFinished(5000);
        }
    }

    // Talks to the simulator's own control paths with a separate HTTP client, so it depends
    // neither on the app's settings nor on the code under test. No response gives a null value and
    // an unreadable body a discarded one, without an exception; a status other than 200 is also
    // recorded as a failure.
    Json control(const char *method, const std::string &path, const std::string &body = {})
    {
        httplib::Client client("127.0.0.1", m_port);
        auto res = std::string(method) == "GET" ? client.Get(path.c_str())
                                                : client.Post(path.c_str(), body, "application/json");
        EXPECT_TRUE(res && res->status == 200) << path;
        return res ? Json::parse(res->body, nullptr, false) : Json();
    }

    // Returns an empty string when no company has that name.
    QString guidOf(const QString &name)
    {
        const Json all = control("GET", "/_sim/companies");
        for (const Json &c : all["companies"])
            if (json::text(c, "name") == name)
                return json::text(c, "guid");
        return {};
    }

    // The replay test compares two of these counts, which works because reading the list does not
    // add to it.
    std::size_t recordedRequests() { return control("GET", "/_sim/requests")["requests"].size(); }

    QProcess m_sim;
    QString m_url;
    int m_port = 0;
};

} // namespace

TEST_F(TallySim, PreflightFollowsTheLoadedCompanies)
{
    TallySyncPreflightService &gate = TallySyncPreflightService::instance();
    // The GUID is fetched while the company is still loaded, since the later checks need it after
    // the company has been closed.
    const QString acme = guidOf(QStringLiteral("Acme Traders"));
    ASSERT_FALSE(acme.isEmpty());

    EXPECT_EQ(zuvo::waitFor(gate.checkSelectedCompany(acme, QStringLiteral("Acme Traders"))).code, Code::ok);
    // Found by GUID even when the name differs.
    EXPECT_EQ(zuvo::waitFor(gate.checkSelectedCompany(acme, QStringLiteral("Renamed"))).code, Code::ok);

    // The posted list replaces the loaded companies, so Acme Traders is closed while the simulator
    // keeps answering. That is why the selected company fails with companyNotOpen but the
    // reachability check below still gives ok.
    control("POST", "/_sim/loaded", R"({"companies":["Shree Ganesh"]})");
    const TallySyncPreflightStatus closed =
        zuvo::waitFor(gate.checkSelectedCompany(acme, QStringLiteral("Acme Traders")));
    EXPECT_EQ(closed.code, Code::companyNotOpen);
    EXPECT_EQ(closed.message, QStringLiteral("Open \"Acme Traders\" in Tally, then start sync again."));
    EXPECT_EQ(zuvo::waitFor(gate.checkTallyReachable()).code, Code::ok);

    // Acme Traders comes back in second place, so the check has to look beyond the first loaded
    // company.
    control("POST", "/_sim/loaded", R"({"companies":["Shree Ganesh","Acme Traders"]})");
    EXPECT_EQ(zuvo::waitFor(gate.checkSelectedCompany(acme, QStringLiteral("Acme Traders"))).code, Code::ok);

    // Tally closes. The address it had is left to a held closed port: the killed one's could be taken
    // meanwhile by anything else running here.
    m_sim.kill();
    m_sim.waitForFinished(5000);
    const test::ClosedPort closedTally;
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, closedTally.url());
    // The gate is one shared instance, so the new address reaches it through the reloaded settings
    // and not through a new object.
    zuvo::waitFor(AppConfig::load());
    EXPECT_EQ(zuvo::waitFor(gate.checkSelectedCompany(acme, QStringLiteral("Acme Traders"))).code,
              Code::tallyNotOpen);
    EXPECT_EQ(zuvo::waitFor(gate.checkTallyReachable()).code, Code::tallyNotOpen);
}

TEST_F(TallySim, MasterRepliesParse)
{
    TallyService tally;
    const QString company = QStringLiteral("Acme Traders");
    const QString guid = guidOf(company);
    // Groups, godowns and stock groups are parsed with the company's GUID passed in; the other
    // three parsers take the reply alone.
    const auto groups = TallyXmlParser::parseGroups(zuvo::waitFor(tally.getAllGroups(company, 0)), guid);
    const auto ledgers = TallyXmlParser::parseLedgers(zuvo::waitFor(
        tally.getAllLedgers(company, 0, QStringLiteral("2024-04-01"), QStringLiteral("2026-03-31"))));
    const auto godowns = TallyXmlParser::parseGodowns(zuvo::waitFor(tally.getAllGodowns(company, 0)), guid);
    const auto stockGroups =
        TallyXmlParser::parseStockGroups(zuvo::waitFor(tally.getAllStockGroups(company, 0)), guid);
    const auto items = TallyXmlParser::parseStockItems(zuvo::waitFor(tally.getAllStockItems(company, 0)));
    const auto types = TallyXmlParser::parseVoucherTypes(zuvo::waitFor(tally.getVoucherTypes(company, 0)));
    for (std::size_t n :
         {groups.size(), ledgers.size(), godowns.size(), stockGroups.size(), items.size(), types.size()})
        EXPECT_GT(n, 0u);
    for (const Group &g : groups) {
        EXPECT_FALSE(g.group_guid.isEmpty());
        // U+0004 is a control character that XML 1.0 does not allow, and none may be left in the
        // parsed value.
        EXPECT_FALSE(g.addl_alloc_type.contains(QChar(4))) << g.addl_alloc_type.toStdString();
    }
    for (const StockItem &i : items)
        EXPECT_FALSE(i.name.isEmpty());

    // Asking only for what changed after the highest alteration number gives nothing new.
    qint64 highest = 0;
    for (const Group &g : groups)
        highest = std::max(highest, g.alter_id);
    // The filter is strictly "greater than": if the highest number is 40, only 41 and up would
    // come back. Had the numbers not been parsed, highest would still be 0, the request would ask
    // for everything and this check would fail.
    EXPECT_TRUE(
        TallyXmlParser::parseGroups(zuvo::waitFor(tally.getAllGroups(company, highest)), guid).empty());
}

TEST_F(TallySim, CaptureThenReplayLeavesTheSimulatorAlone)
{
    PreferencesStore::instance().setValue(AppConfig::kExtractionModeKey, AppConfig::kCapture);
    zuvo::waitFor(AppConfig::load());
    TallyService tally;
    const QString live = zuvo::waitFor(tally.getAllStockItems(QStringLiteral("Shree Ganesh"), 0));
    // Counted after the captured request, so that any request made during the replay would raise
    // the number.
    const std::size_t seen = recordedRequests();

    PreferencesStore::instance().setValue(AppConfig::kExtractionModeKey, AppConfig::kReplay);
    zuvo::waitFor(AppConfig::load());
    // The request has to be the same as the captured one, because the stored reply is looked up by
    // the request's text.
    EXPECT_EQ(zuvo::waitFor(tally.getAllStockItems(QStringLiteral("Shree Ganesh"), 0)), live);
    EXPECT_EQ(recordedRequests(), seen);
}

TEST_F(TallySim, BrokenRepliesSurfaceAsErrorsAndAreNotCaptured)
{
    // Capture mode is on so that a broken reply would have the chance to be stored.
    PreferencesStore::instance().setValue(AppConfig::kExtractionModeKey, AppConfig::kCapture);
    zuvo::waitFor(AppConfig::load());
    const QString company = QStringLiteral("Acme Traders");
    // Sets one fault, sends one request and hands whatever was thrown to check, so each case can
    // judge the exception's type. The capture is looked up by the text of the same request and
    // must not exist after any of the faults.
    const auto fails = [&](const char *fault, auto check) {
        control("POST", "/_sim/faults", fault);
        try {
            zuvo::waitFor(TallyService().getAllGroups(company, 0));
            ADD_FAILURE() << "no error for " << fault;
        } catch (...) {
            // The exception is passed on as a pointer taken inside the handler, where it is still
            // the current one; check throws it again to examine it.
            check(std::current_exception());
        }
        EXPECT_FALSE(QFile::exists(TallyCaptureStore::filePath(TallyRequests::groups(company, 0)))) << fault;
    };
    // A connection dropped without an answer counts as Tally being unreachable.
    fails(R"({"faults":[{"kind":"drop"}]})",
          [](std::exception_ptr e) { EXPECT_THROW(std::rethrow_exception(e), TallyUnreachableException); });
    // Here the reply begins and breaks off after 64 bytes, so Tally was reached and the error must
    // be of kind Protocol. The exception is rethrown by hand because EXPECT_THROW would check only
    // its type, not its kind.
    fails(R"({"faults":[{"kind":"cut","cut_after":64}]})", [](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const TallyHttpError &error) {
            EXPECT_EQ(error.kind(), TallyHttpError::Kind::Protocol);
        } catch (...) {
            ADD_FAILURE() << "a cut reply is a broken reply";
        }
    });
    fails(R"({"faults":[{"kind":"status","status":500}]})",
          [](std::exception_ptr e) { EXPECT_THROW(std::rethrow_exception(e), TallyStatusException); });
}
