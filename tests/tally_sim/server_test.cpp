// The tally-sim program over HTTP: control API, request recording, faults, streaming, flags.

#include "sim_test_support.h"
#include "support/build_paths.h"
#include "support/test_env.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <thread>
#include <unistd.h>

namespace t = zuvo::test::sim;
using Json = nlohmann::json;

namespace {

// Each value is NAME:SEED:VOUCHERS, so the first company holds 400 vouchers and the second 300;
// the counts checked further down (402, 398, 300) start from these. The ampersand in the second
// name makes every request for it depend on XML escaping.
const QStringList kTwoCompanies = {"--company", "Sharma Traders:1:400", "--company", "Gupta & Sons:2:300",
                                   "--post-dated"};

// Its replies list the loaded companies, and it does not match a fault rule for AllGroups, so
// tests also use it as unrelated traffic.
std::string preflight()
{
    return zuvo::test::readFixture("tally_sim/preflight_request.xml").toStdString();
}

// Names come back in document order, so a test can check the order as well as the set. A reply
// without a COMPANY element gives an empty vector, and a COMPANY without a NAME gives an empty
// string.
std::vector<std::string> companyNames(const std::string &reply)
{
    pugi::xml_document doc;
    doc.load_string(reply.c_str());
    std::vector<std::string> names;
    for (const auto &n : doc.select_nodes("//COMPANY"))
        names.push_back(n.node().child_value("NAME"));
    return names;
}

// The id AllGroups is what the simulator records as the request's label and what a fault rule's
// match is compared with, so changing it here would break the tests that name it.
std::string groups(const std::string &company)
{
    return t::collectionRequest("AllGroups", "Group", company, {"*"});
}

TEST(SimServerTest, LoadedCompaniesChangeWhileRunning)
{
    t::SimProcess sim(kTwoCompanies + QStringList{"--unloaded", "Gupta & Sons"});
    EXPECT_EQ(companyNames(sim.post(preflight()).body), std::vector<std::string>{"Sharma Traders"});
    // A company that exists but is not loaded is refused inside the reply body, as a LINEERROR
    // element, so the body has to be searched.
    EXPECT_NE(sim.post(groups("Gupta & Sons")).body.find("<LINEERROR>"), std::string::npos);

    // The names are posted in the reverse of their command line order. The check below expects
    // Sharma Traders first again, so loading decides which companies are listed but not their
    // order.
    Json loaded = Json::parse(
        sim.control("POST", "/_sim/loaded", R"({"companies":["Gupta & Sons","Sharma Traders"]})"));
    EXPECT_EQ(loaded["loaded"].size(), 2u);
    EXPECT_EQ(companyNames(sim.post(preflight()).body),
              (std::vector<std::string>{"Sharma Traders", "Gupta & Sons"}));
    EXPECT_NE(sim.post(groups("Gupta & Sons")).body.find("<GROUP NAME=\"Capital Account\""),
              std::string::npos);

    // Called through httpCall because control() hands back only the body, and the status matters
    // here. One unknown name refuses the whole request, so both companies must still be loaded
    // afterwards.
    const t::HttpResult unknown =
        t::httpCall(sim.port(), "POST", "/_sim/loaded", R"({"companies":["Nobody"]})");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(companyNames(sim.post(preflight()).body).size(), 2u); // unchanged

    // An empty list is valid and unloads both companies. The control API goes on listing them,
    // with loaded set to false, while the preflight reply names none.
    sim.control("POST", "/_sim/loaded", R"({"companies":[]})");
    EXPECT_TRUE(companyNames(sim.post(preflight()).body).empty());
    const Json companies = Json::parse(sim.control("GET", "/_sim/companies"));
    // An ASSERT, since the lines below index into the array and must not run on a shorter one.
    ASSERT_EQ(companies["companies"].size(), 2u);
    EXPECT_EQ(companies["companies"][1]["guid"].get<std::string>().size(), 36u);
    EXPECT_FALSE(companies["companies"][0]["loaded"].get<bool>());
}

TEST(SimServerTest, RecordsEveryRequestByteForByte)
{
    t::SimProcess sim(kTwoCompanies);
    const std::string first = groups("Gupta & Sons") + " \n"; // trailing blanks count
    // Devanagari text takes several bytes a character and the name holds markup characters, so a
    // recorder that decoded, re-encoded or trimmed the body would show up in the comparison.
    const std::string second = t::collectionRequest("AllLedgers", "Ledger", "श्री & <Co>", {"*"});
    sim.post(first);
    sim.post(second);
    // Recorded requests are numbered from 1 in order of arrival. Control calls take no number:
    // after these two reads the list still holds just the two posts.
    EXPECT_EQ(sim.control("GET", "/_sim/requests/1"), first);
    EXPECT_EQ(sim.control("GET", "/_sim/requests/2"), second);
    const Json list = Json::parse(sim.control("GET", "/_sim/requests"));
    ASSERT_EQ(list["requests"].size(), 2u);
    EXPECT_EQ(list["requests"][1]["body"], second);
    EXPECT_EQ(list["requests"][0]["label"], "AllGroups");
    EXPECT_EQ(list["requests"][0]["content_type"], "application/xml; charset=utf-8");
    EXPECT_EQ(list["requests"][0]["status"], 200);
    // since is exclusive: of the requests 1 and 2, since=1 leaves only number 2.
    EXPECT_EQ(Json::parse(sim.control("GET", "/_sim/requests?since=1"))["requests"].size(), 1u);
    sim.control("DELETE", "/_sim/requests");
    EXPECT_TRUE(Json::parse(sim.control("GET", "/_sim/requests"))["requests"].empty());
}

// One fault rule together with what a client must observe. The three connection flags follow the
// stages of a call, so a case says how far the reply got before it broke.
struct FaultCase
{
    const char *name;
    // A JSON object pasted between the brackets of the faults array. The empty string gives an
    // empty array, which is the case without a fault.
    const char *rule;
    // These are compared with the HttpResult fields of the same names. A header with complete
    // false means that the body ended before its announced end.
    bool connected, gotHeader, complete;
    // Zero stands for a reply that ended before any status line could be read.
    int status;
    bool parses;
    // True when the reply must contain a GUID that starts with the character reference for code 4.
    bool noise;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages;
// without it the parameter would be printed as raw bytes.
void PrintTo(const FaultCase &c, std::ostream *os)
{
    *os << c.name;
}

class SimFaultTest : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(SimFaultTest, ShowsItselfOnTheWire)
{
    const FaultCase &c = GetParam();
    t::SimProcess sim(kTwoCompanies);
    // If the rule were refused the checks below would be judging an unfaulted reply, so the test
    // stops here on any status but 200.
    ASSERT_EQ(
        t::httpCall(sim.port(), "POST", "/_sim/faults", std::string(R"({"faults":[)") + c.rule + "]}").status,
        200);
    // The label is AllVouchers, so the case whose rule matches AllGroups must come through
    // untouched.
    const t::HttpResult r =
        sim.post(t::collectionRequest("AllVouchers", "Voucher", "Gupta & Sons", t::voucherFetch()));
    EXPECT_EQ(r.connected, c.connected);
    EXPECT_EQ(r.gotHeader, c.gotHeader);
    EXPECT_EQ(r.complete, c.complete);
    EXPECT_EQ(r.status, c.status);
    pugi::xml_document doc;
    // An empty body does not parse either, because pugixml reports a missing document element.
    // That is why drop and down expect parses to be false.
    EXPECT_EQ(static_cast<bool>(doc.load_string(r.body.c_str())), c.parses);
    EXPECT_EQ(r.body.find("<GUID>&#4;") != std::string::npos, c.noise);
    // Control requests are never faulted, and clearing the rules heals the stream.
    sim.control("DELETE", "/_sim/faults");
    const t::HttpResult healed = sim.post(groups("Gupta & Sons"));
    EXPECT_TRUE(healed.complete);
    EXPECT_EQ(healed.status, 200);
}

// The cases differ in the layer that breaks: drop and down lose the reply before its header, cut
// loses part of the body after a 200, malformed delivers its full length but bad XML, and status
// changes the code while the body still parses.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SimFaultTest,
    ::testing::Values(
        FaultCase{"none", "", true, true, true, 200, true, false},
        FaultCase{"status", R"({"kind":"status","status":500})", true, true, true, 500, true, false},
        FaultCase{"drop", R"({"kind":"drop"})", true, false, false, 0, false, false},
        FaultCase{"down", R"({"kind":"down"})", true, false, false, 0, false, false},
        FaultCase{"cut", R"({"kind":"cut","cut_after":2000})", true, true, false, 200, false, false},
        FaultCase{"malformed", R"({"kind":"malformed"})", true, true, true, 200, false, false},
        FaultCase{"ctrl4", R"({"kind":"ctrl4"})", true, true, true, 200, true, true},
        FaultCase{"other label", R"({"kind":"drop","match":"AllGroups"})", true, true, true, 200, true,
                  false}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "other
        // label" has to become other_label.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A malformed reply is whole on the wire (its length as announced) and stops at the share of its text
// the rule names: in UTF-8 between two characters, in UTF-16 on a code unit.
TEST(SimServerTest, AMalformedReplyStopsWhereTheRuleCutsIt)
{
    const std::string request =
        t::collectionRequest("AllVouchers", "Voucher", "Gupta & Sons", t::voucherFetch());
    // The encoding is a command line flag, so each round starts its own simulator.
    for (const bool utf16 : {false, true}) {
        t::SimProcess sim(utf16 ? kTwoCompanies + QStringList{"--utf16"} : kTwoCompanies);
        // Taken before any rule is set, as the reference for each cut. The comparison relies on
        // the same request giving the same bytes again.
        const t::HttpResult whole = sim.post(request);
        ASSERT_TRUE(whole.complete);
        for (const double fraction : {0.1, 0.5, 0.9}) {
            // No DELETE comes between the rounds: posting a new list must put the new fraction in
            // force. std::to_string writes 0.1 as 0.100000, which is still a valid JSON number.
            sim.control("POST", "/_sim/faults",
                        R"({"faults":[{"kind":"malformed","match":"AllVouchers","cut_fraction":)" +
                            std::to_string(fraction) + "}]}");
            const t::HttpResult cut = sim.post(request);
            EXPECT_TRUE(cut.complete) << fraction;
            EXPECT_EQ(cut.status, 200);
            EXPECT_LT(cut.body.size(), whole.body.size());
            EXPECT_EQ(whole.body.compare(0, cut.body.size(), cut.body), 0)
                << "the cut is a start of the reply";
            // The share is measured in bytes, and the tolerance of one hundredth leaves room for
            // moving the cut to a character boundary.
            const double share = double(cut.body.size()) / double(whole.body.size());
            EXPECT_NEAR(share, fraction, 0.01) << utf16;
            // A UTF-16 code unit has two bytes, so an odd length means a split one. In UTF-8 the
            // first byte left out must not be a continuation byte (binary 10xxxxxx): श is E0 A4
            // B6, and a cut just before A4 would fail, since A4 & C0 is 80.
            if (utf16)
                EXPECT_EQ(cut.body.size() % 2, 0u) << "a code unit split";
            else
                EXPECT_NE(static_cast<unsigned char>(whole.body[cut.body.size()]) & 0xC0, 0x80u)
                    << "a character split";
        }
    }
    // The command line takes a rule as JSON too.
    t::SimProcess sim(kTwoCompanies + QStringList{"--fault", R"({"kind":"malformed","match":"AllGroups",)"
                                                             R"("cut_fraction":0.25})"});
    const Json faults = Json::parse(sim.control("GET", "/_sim/faults"));
    EXPECT_EQ(faults["faults"][0]["cut_fraction"], 0.25);
    EXPECT_EQ(faults["faults"][0]["match"], "AllGroups");
}

TEST(SimServerTest, FaultHitsOnlyTheNthMatchingRequest)
{
    // The short key=value form of a rule. skip lets that many matching requests through first, and
    // count limits how many are then hit.
    t::SimProcess sim(kTwoCompanies + QStringList{"--fault", "kind=drop,match=AllGroups,skip=1,count=1"});
    const std::string request = groups("Sharma Traders");
    std::vector<bool> answered;
    for (int i = 0; i < 4; ++i) {
        answered.push_back(sim.post(request).complete);
        sim.post(preflight()); // another label: not counted
    }
    // With skip=1 and count=1 the first AllGroups request passes, the second is dropped, and the
    // third and fourth pass because the count is used up.
    EXPECT_EQ(answered, (std::vector<bool>{true, false, true, true}));
    const Json faults = Json::parse(sim.control("GET", "/_sim/faults"));
    // seen counts matching requests whether they were hit or not, so it reaches 4. The four
    // preflight posts in between would have made it 8 had they been counted.
    EXPECT_EQ(faults["faults"][0]["seen"], 4);
    EXPECT_EQ(faults["faults"][0]["hit"], 1);
}

// What a Qt client sees. Qt may resend a request whose connection ended early, so a fault that
// hits a single request can go unseen; a lasting one fails every call, and a status fault exactly one.
TEST(SimServerTest, FaultsAsAQtClientSeesThem)
{
    t::SimProcess sim(kTwoCompanies);
    QNetworkAccessManager network;
    // Makes one blocking call: the local event loop runs until the reply reports finished. The
    // error is copied before deleteLater, so nothing reads the reply after it has been handed over
    // for deletion.
    const auto call = [&] {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(sim.port())));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/xml"));
        QNetworkReply *reply = network.post(request, QByteArray::fromStdString(preflight()));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QNetworkReply::NetworkError error = reply->error();
        reply->deleteLater();
        return error;
    };
    // The length of failures also sets how many calls are made. Rules without a count stay in
    // force, so both calls fail; the status rule with count 1 is used up by the first call and the
    // second succeeds.
    const struct
    {
        const char *rule;
        std::vector<bool> failures;
    } cases[] = {
        {R"({"kind":"drop"})", {true, true}},
        {R"({"kind":"down"})", {true, true}},
        {R"({"kind":"cut","cut_after":10})", {true, true}},
        {R"({"kind":"status","count":1})", {true, false}},
    };
    for (const auto &c : cases) {
        sim.control("POST", "/_sim/faults", std::string(R"({"faults":[)") + c.rule + "]}");
        std::vector<bool> failures;
        for (size_t i = 0; i < c.failures.size(); ++i)
            failures.push_back(call() != QNetworkReply::NoError);
        EXPECT_EQ(failures, c.failures) << c.rule;
        sim.control("DELETE", "/_sim/faults");
        // The same network manager is used again, so this also shows that failed connections do
        // not spoil later calls.
        EXPECT_EQ(call(), QNetworkReply::NoError) << c.rule;
    }
}

TEST(SimServerTest, SlowRepliesWaitAndOverlappingRequestsAreCounted)
{
    t::SimProcess sim(kTwoCompanies);
    // The recorded label is "Stock Summary", so match needs only a part of it.
    sim.control("POST", "/_sim/faults", R"({"faults":[{"kind":"slow","delay_ms":400,"match":"Stock"}]})");
    const std::string request = t::stockSummaryRequest("Sharma Traders", {"20240401", "20240430"});
    std::vector<std::thread> callers;
    // Sized before the threads start: each thread writes its own element and the vector does not
    // reallocate under them. The index is captured by value because the loop changes it while the
    // threads run.
    std::vector<t::HttpResult> results(3);
    for (int i = 0; i < 3; ++i)
        callers.emplace_back([&, i] { results[i] = sim.post(request); });
    for (std::thread &c : callers)
        c.join();
    for (const t::HttpResult &r : results) {
        EXPECT_TRUE(r.complete);
        // Ten milliseconds below the rule's delay, to allow for timer rounding.
        EXPECT_GE(r.elapsedMs, 390);
    }
    const Json stats = Json::parse(sim.control("GET", "/_sim/stats"));
    // Each reply is held for 400 ms, long enough for the three calls to overlap. A simulator that
    // served one request at a time would report 1 here.
    EXPECT_EQ(stats["labels"]["Stock Summary"]["max_in_flight"], 3);
    EXPECT_EQ(stats["in_flight"], 0);
    sim.control("POST", "/_sim/faults", R"({"faults":[{"kind":"slow","delay_ms":0,"trickle_ms":40}]})");
    const t::HttpResult trickled = sim.post(groups("Sharma Traders"));
    EXPECT_TRUE(trickled.complete);
    // The rule waits 40 ms for each piece of 4096 bytes. The integer division leaves out the last
    // partial piece: a body of 10000 bytes counts as 2 pieces and must take at least 80 ms.
    EXPECT_GE(trickled.elapsedMs, 40.0 * (trickled.body.size() / 4096));
}

// A reply held until its client has gone goes on as soon as the client closes its connection, long
// before the rule's bound, as Tally books an import whose caller gave up.
TEST(SimServerTest, AReplyHeldUntilItsClientHasGoneGoesOnOnceTheClientCloses)
{
    t::SimProcess sim(kTwoCompanies);
    // The delay is ten minutes, well beyond the waits below, so the request can only finish in
    // time if the closed connection releases it.
    sim.control("POST", "/_sim/faults",
                R"({"faults":[{"kind":"slow","delay_ms":600000,"until_gone":true,"match":"Stock"}]})");
    EXPECT_EQ(Json::parse(sim.control("GET", "/_sim/faults"))["faults"][0]["until_gone"], true);
    // Only sends, and leaves the socket open in the test's hands. httpCall would not do, since it
    // reads until the reply ends.
    const int fd = sim.sendRequest(t::stockSummaryRequest("Sharma Traders", {"20240401", "20240430"}));
    ASSERT_GE(fd, 0);
    // Polling does not disturb the count, because control calls are not included in in_flight.
    const auto inFlight = [&] {
        return Json::parse(sim.control("GET", "/_sim/stats"))["in_flight"].get<int>();
    };
    // The connection may be closed only once the simulator holds the request; closing earlier
    // would not show that a held reply is released.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inFlight() == 1; }, 60000));
    ::close(fd);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inFlight() == 0; }, 60000)) << "still held";
    const Json requests = Json::parse(sim.control("GET", "/_sim/requests"))["requests"];
    ASSERT_FALSE(requests.empty());
    // The stock request is the only post to this simulator, so the last record is the held one.
    const Json &held = requests.back();
    EXPECT_EQ(held["label"], "Stock Summary");
    EXPECT_EQ(held["outcome"], "client gone");
    EXPECT_LT(held["finished_ms"].get<int64_t>() - held["started_ms"].get<int64_t>(), 600000);
}

TEST(SimServerTest, AlterEndpointFeedsTheIncrementalRequest)
{
    t::SimProcess sim(kTwoCompanies);
    const Json company = Json::parse(sim.control("GET", "/_sim/companies"))["companies"][0];
    // The highest alter id before the change. Altered vouchers get new ids above it, which is what
    // the filter below selects on.
    const int64_t last = company["last_alter_id"];
    const Json altered =
        Json::parse(sim.control("POST", "/_sim/alter", R"({"company":"Sharma Traders","count":4,"salt":9})"));
    ASSERT_EQ(altered["altered"].size(), 4u);
    EXPECT_EQ(altered["last_alter_id"], last + 4);
    // Asks only for vouchers with an alter id above the remembered one, so the reply must hold the
    // four altered vouchers and none of the other 396.
    const t::HttpResult r =
        sim.post(t::collectionRequest("AllVouchers", "Voucher", "Sharma Traders", t::voucherFetch(), {},
                                      "ModifiedVouchers", "$AlterID > " + std::to_string(last)));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(r.body.c_str()));
    std::vector<std::string> guids;
    for (const auto &n : doc.select_nodes("//VOUCHER"))
        guids.push_back(n.node().child_value("GUID"));
    ASSERT_EQ(guids.size(), 4u);
    // Compared position by position: the reply must give the vouchers in the order in which the
    // alter call listed them.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(guids[i], altered["altered"][i]["guid"]);
    const Json summary = Json::parse(sim.control("GET", "/_sim/summary?company=Sharma%20Traders"));
    // Altering changes vouchers in place, so the count stays at 400. The ledger lines still sum to
    // zero because debits and credits balance in the books.
    EXPECT_EQ(summary["vouchers"], 400);
    EXPECT_EQ(summary["ledger_lines"]["amount_paise"], 0);
    EXPECT_EQ(summary["stock_closing"].size(), 24u);
}

// The voucher count goes 400, 402 after adding two, 401 after deleting one by GUID, and 398 after
// deleting three by count.
TEST(SimServerTest, AddAndDeleteEndpointsChangeTheBooksAndTheSummary)
{
    t::SimProcess sim(kTwoCompanies);
    const int64_t last = Json::parse(sim.control("GET", "/_sim/companies"))["companies"][0]["last_alter_id"];
    const Json added =
        Json::parse(sim.control("POST", "/_sim/add", R"({"company":"Sharma Traders","count":2,"salt":4})"));
    ASSERT_EQ(added["added"].size(), 2u);
    EXPECT_EQ(added["vouchers"], 402);
    EXPECT_EQ(added["last_alter_id"], last + 2);
    const std::string guid = added["added"][0]["guid"];
    const Json deleted = Json::parse(
        sim.control("POST", "/_sim/delete", R"({"company":"Sharma Traders","guids":[")" + guid + R"("]})"));
    ASSERT_EQ(deleted["deleted"].size(), 1u);
    EXPECT_EQ(deleted["deleted"][0]["guid"], guid);
    // A deletion uses up an alter id too: two for the added vouchers and one for the deleted one
    // make last + 3.
    EXPECT_EQ(deleted["last_alter_id"], last + 3);
    // With a count in place of GUIDs the simulator picks the vouchers itself.
    const Json counted = Json::parse(
        sim.control("POST", "/_sim/delete", R"({"company":"Sharma Traders","count":3,"salt":2})"));
    EXPECT_EQ(counted["deleted"].size(), 3u);
    EXPECT_EQ(counted["vouchers"], 398);

    const Json summary = Json::parse(sim.control("GET", "/_sim/summary?company=Sharma%20Traders"));
    EXPECT_EQ(summary["vouchers"], 398);
    EXPECT_EQ(summary["ledger_lines"]["amount_paise"], 0);
    const Json companies = Json::parse(sim.control("GET", "/_sim/companies"));
    EXPECT_EQ(companies["companies"][0]["vouchers"], 398);
    // The other company's books must not change with these edits.
    EXPECT_EQ(companies["companies"][1]["vouchers"], 300);

    // The window's GUID list no longer names the deleted voucher (the window takes in the cheques
    // post-dated after the books' last month).
    const t::HttpResult list = sim.post(t::collectionRequest("VoucherGUIDs", "Voucher", "Sharma Traders",
                                                             {"GUID"}, t::Window{"20240401", "20271231"}));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(list.body.c_str()));
    EXPECT_EQ(doc.select_nodes("//VOUCHER").size(), 398u);
    EXPECT_EQ(list.body.find(guid), std::string::npos);

    // A GUID that is gone is refused, and nothing else is deleted with it.
    const t::HttpResult again = t::httpCall(sim.port(), "POST", "/_sim/delete",
                                            R"({"company":"Sharma Traders","guids":[")" + guid + R"("]})");
    EXPECT_EQ(again.status, 404);
    // guids has to be an array. A plain string is a bad request (400), unlike a well-formed list
    // that names a missing voucher (404).
    EXPECT_EQ(
        t::httpCall(sim.port(), "POST", "/_sim/delete", R"({"company":"Sharma Traders","guids":"x"})").status,
        400);
    EXPECT_EQ(Json::parse(sim.control("GET", "/_sim/summary?company=Sharma%20Traders"))["vouchers"], 398);
}

TEST(SimServerTest, StreamsALargeReplyWhole)
{
    t::SimProcess sim({"--company", "Big:5:20000", "--post-dated"});
    const t::HttpResult r =
        sim.post(t::collectionRequest("AllVouchers", "Voucher", "Big", t::voucherFetch(),
                                      t::Window{"20000101", "20991231"})); // post-dated ones too
    ASSERT_TRUE(r.complete);
    // 20u << 20 is 20,971,520 bytes, so the reply is far larger than the 65,536 byte buffer that
    // httpCall reads into.
    EXPECT_GT(r.body.size(), 20u << 20);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(r.body.data(), r.body.size()));
    EXPECT_EQ(doc.select_nodes("//VOUCHER").size(), 20000u);
}

TEST(SimServerTest, TwoRunsWithTheSameFlagsServeTheSameBytes)
{
    // Thirty months from April 2023 end with September 2025, which is why the balance sheet below
    // asks for a window up to 20250930.
    const QStringList flags = {"--company", "Twin:42:1500", "--books-from", "20230401", "--months", "30"};
    t::SimProcess first(flags), second(flags);
    const std::vector<std::string> requests = {
        t::collectionRequest("AllVouchers", "Voucher", "Twin", t::voucherFetch()),
        t::collectionRequest("AllLedgers", "Ledger", "Twin", {"*"}, t::Window{"20230401", "20240331"}),
        t::reportRequest("Balance Sheet", "Twin", {"20250401", "20250930"}),
    };
    for (const std::string &request : requests) {
        const t::HttpResult a = first.post(request), b = second.post(request);
        ASSERT_TRUE(a.complete && b.complete);
        EXPECT_EQ(a.body, b.body);
    }
    // Equal bytes alone would also hold if both processes ignored the flags; a voucher dated on
    // the first day shows that --books-from took effect.
    EXPECT_NE(first.post(requests[0]).body.find("<DATE>20230401</DATE>"), std::string::npos);
}

TEST(SimServerTest, AnswersOtherMethodsAndControlErrorsPlainly)
{
    t::SimProcess sim(kTwoCompanies);
    const t::HttpResult get = t::httpCall(sim.port(), "GET", "/");
    EXPECT_EQ(get.status, 200);
    EXPECT_NE(get.body.find("TallyPrime Server is Running"), std::string::npos);
    // Valid JSON with an unknown fault kind and text that is not JSON both give 400, while an
    // unknown control path and an unknown request number give 404.
    EXPECT_EQ(t::httpCall(sim.port(), "POST", "/_sim/faults", R"({"faults":[{"kind":"melt"}]})").status, 400);
    EXPECT_EQ(t::httpCall(sim.port(), "POST", "/_sim/faults", "not json").status, 400);
    EXPECT_EQ(t::httpCall(sim.port(), "GET", "/_sim/nothing").status, 404);
    EXPECT_EQ(t::httpCall(sim.port(), "GET", "/_sim/requests/99").status, 404);
}

// A caller that read the port from the piped log and never reads it again must not stall it.
TEST(SimServerTest, KeepsServingWhenItsLogPipeIsFull)
{
    // Started directly, because SimProcess sends the log to a file and so has no pipe that could
    // fill.
    QProcess sim;
    sim.start(zuvo::test::binPath("tally-sim"), {"--port", "0", "--company", "A:1:10"});
    QByteArray out;
    int port = 0;
    // A loaded machine may take seconds to start it: a quiet pipe is no answer yet.
    const QDeadlineTimer deadline(20000);
    while (port == 0 && !deadline.hasExpired() && sim.state() != QProcess::NotRunning) {
        sim.waitForReadyRead(200);
        out += sim.readAllStandardOutput();
        const int at = out.indexOf("127.0.0.1:");
        // The port is taken only once its line has ended; otherwise a partial read could turn
        // 41234 into 41. The 10 is the length of the address with its colon.
        if (at >= 0 && out.indexOf('\n', at) > at)
            port = out.mid(at + 10, out.indexOf('\n', at) - at - 10).toInt();
    }
    ASSERT_GT(port, 0) << out.toStdString();
    int answered = 0;
    // httpCall uses plain sockets and runs no Qt event loop, so nothing drains the pipe during
    // these calls and the simulator's log output piles up in it.
    for (int i = 0; i < 2500; ++i)
        answered += t::httpCall(port, "POST", "/", preflight()).complete ? 1 : 0;
    EXPECT_EQ(answered, 2500);
    sim.kill();
    sim.waitForFinished(5000);
}

// Without --books-from the books run up to the current month, so this year has books.
TEST(SimServerTest, ByDefaultTheBooksRunUpToTheCurrentMonth)
{
    // Started directly, since SimProcess passes its arguments through withFixedBooks and this test
    // is about the defaults.
    QProcess sim;
    sim.start(zuvo::test::binPath("tally-sim"), {"--port", "0", "--company", "Today:1:50"});
    QByteArray out;
    const QDeadlineTimer deadline(20000);
    // The date range is searched for in what has been printed up to here, so it must appear in the
    // log no later than the listening line.
    while (!out.contains("listening on") && !deadline.hasExpired() && sim.state() != QProcess::NotRunning) {
        sim.waitForReadyRead(200);
        out += sim.readAllStandardOutput();
    }
    sim.kill();
    sim.waitForFinished(5000);
    static const QRegularExpression dates(QStringLiteral("vouchers from (\\d{8}) to (\\d{8})"));
    const QRegularExpressionMatch m = dates.match(QString::fromUtf8(out));
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    const QDate today = QDate::currentDate();
    const QDate from = QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(m.captured(2), QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(to, QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(from.day(), 1);
    EXPECT_EQ(from.month(), 4);
    // Books start on 1 April, far enough back to reach at least 23 months before today. On 15 May
    // 2025 the limit is 15 June 2023, so 1 April 2023 passes and 1 April 2024 does not.
    EXPECT_LE(from, today.addMonths(-23));
}

TEST(SimServerTest, CommandLineHelpAndMistakes)
{
    // Help exits with 0 and each mistake with 2. The text need only occur somewhere in the output,
    // so the wording around it may change.
    const struct
    {
        QStringList args;
        int exitCode;
        const char *says;
    } cases[] = {
        {{"--help"}, 0, "--company NAME:SEED:N"},
        {{"--help"}, 0, "--round-off-ledger NAME"},
        {{"--port", "0", "--company", "A:1:10", "--round-off-ledger"}, 2, "--round-off-ledger needs a value"},
        {{"--port", "0"}, 2, "at least one --company"},
        {{"--port", "0", "--company", "NoSeed"}, 2, "NAME:SEED:VOUCHERS"},
        {{"--port", "0", "--company", "A:1:3000000"}, 2, "at most 2,000,000"},
        {{"--port", "0", "--company", "A:1:10", "--fault", "kind=melt"}, 2, "unknown fault kind"},
        {{"--bogus"}, 2, "unknown argument"},
    };
    for (const auto &c : cases) {
        QProcess p;
        p.start(zuvo::test::binPath("tally-sim"), c.args);
        // A mistake that was accepted would leave the simulator serving, and this wait would then
        // run out and fail the test.
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.args.join(' ').toStdString();
        // Both streams are joined, so a case does not depend on which one carries the message.
        const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
        EXPECT_TRUE(out.contains(c.says)) << out.toStdString();
    }
}

} // namespace
