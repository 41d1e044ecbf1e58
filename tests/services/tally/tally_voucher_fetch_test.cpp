/*
 * Checks how TallyService fetches vouchers in batches, reads GUID lists and collects monthly stock
 * closings, all against in-process HTTP servers. A test builds a fake Tally, which points the
 * app's configuration at itself, then installs a fake clock where pauses or today's date matter,
 * and runs the service. Requests counted by the fake and time passed on the clock show the
 * batching, the retries and the early refusals. The GUID list and month window tests call static
 * functions and need no server.
 */
#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "platform/preferences_store.h"
#include "services/tally/invalid_tally_guid_exception.h"
#include "services/tally/tally_service.h"
#include "services/tally/tally_status_exception.h"
#include "support/fake_clock.h"
#include "support/fake_tally_server.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <thread>

using namespace zuvo;
using namespace std::chrono_literals;

namespace {

// The number becomes eight hex digits after a fixed prefix, so guid(42) ends in -0000002a. The
// fixed width keeps one GUID from being part of another, which the substring checks on request
// bodies rely on.
QString guid(int n)
{
    return QStringLiteral("5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f-%1").arg(n, 8, 16, QLatin1Char('0'));
}

// GUIDs run from 1 to count, one voucher to a line. A count of 0 still gives a closed envelope,
// which is a whole but empty list and not one cut short.
QByteArray guidReply(int count)
{
    QByteArray body = "<ENVELOPE>\n";
    for (int i = 1; i <= count; ++i)
        body += "<VOUCHER><GUID>" + guid(i).toUtf8() + "</GUID></VOUCHER>\n";
    return body + "</ENVELOPE>\n";
}

// Counts the GUID comparisons in a request's filter, which is the number of vouchers the batch
// asks for.
int guidsIn(const QByteArray &request)
{
    return int(request.count("$GUID = "));
}

// The URL takes effect through the load, so storing the preference alone would not be enough.
void pointAt(const QString &url)
{
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, url);
    zuvo::waitFor(AppConfig::load());
}

// Answers the GUID request with `count` GUIDs and every batch with its position; batches whose
// position is in `failing` get status 500 as many times as listed.
struct VoucherTally
{
    explicit VoucherTally(int count) : guids(count)
    {
        server.setHandler([this](const QByteArray &body) -> std::pair<int, QByteArray> {
            if (body.contains("<ID>VoucherGUIDs</ID>"))
                return {200, guidReply(guids)};
            // Counted before the failure check, so refused attempts are included: two failures and
            // an answer give 3 requests but 1 batch served.
            ++batchRequests;
            if (failuresLeft > 0) {
                --failuresLeft;
                return {500, "busy"};
            }
            // The number goes up for answered batches only, so a retried batch keeps its position.
            return {200, "<ENVELOPE>batch " + QByteArray::number(++batchesServed) + "</ENVELOPE>"};
        });
        pointAt(server.url());
    }
    int guids;
    int failuresLeft = 0;
    int batchRequests = 0;
    int batchesServed = 0;
    // Declared last, so it is destroyed first, while the counters its handler uses still exist.
    test::FakeTallyServer server;
};

} // namespace

TEST(VoucherBatches, CutsTheWindowIntoBatchesOf150WithAPauseAfterEveryTenth)
{
    struct Case
    {
        int guids;
        int batches;
        int pauses;
    };
    // A batch holds up to 150 GUIDs, so 151 need two. The pause follows the tenth batch even when
    // it is the last: 1500 GUIDs make exactly 10 batches and still pause once, and 1501 pause no
    // more than that.
    const Case cases[] = {{0, 0, 0}, {150, 1, 0}, {151, 2, 0}, {1500, 10, 1}, {1501, 11, 1}};
    for (const Case &c : cases) {
        VoucherTally tally(c.guids);
        auto &clock = test::installFakeClock();
        const QDateTime start = clock.now();
        std::vector<std::pair<int, int>> progress;
        const QStringList replies = test::driveWithFakeClock(
            clock, TallyService().getAllVouchersBatched(
                       QStringLiteral("A&B"), QStringLiteral("20240401"), QStringLiteral("20240430"),
                       [&](int done, int total) { progress.emplace_back(done, total); }));
        ASSERT_EQ(replies.size(), c.batches) << c.guids;
        // The extra request is the one for the GUID list, which is sent even when the window turns
        // out to be empty.
        EXPECT_EQ(tally.server.requestCount(), 1 + c.batches);
        EXPECT_EQ(start.msecsTo(clock.now()), 500 * c.pauses) << c.guids;
        ASSERT_EQ(int(progress.size()), c.batches);
        if (c.batches > 0) {
            EXPECT_EQ(progress.back(), std::make_pair(c.guids, c.guids));
            EXPECT_EQ(progress.front().first, std::min(150, c.guids));
            EXPECT_EQ(replies.back(), QStringLiteral("<ENVELOPE>batch %1</ENVELOPE>").arg(c.batches));
        }
        // Every batch asks for its own GUIDs only, 150 at most, in order.
        const auto requests = tally.server.requests();
        // Request 0 is the GUID list, so batch i is request i. With 151 GUIDs, the second batch
        // asks for 151 - 150 = 1 GUID, and its first is guid(151).
        for (int i = 1; i < requests.size(); ++i) {
            EXPECT_EQ(guidsIn(requests[i].body), std::min(150, c.guids - (i - 1) * 150));
            EXPECT_TRUE(requests[i].body.contains(guid((i - 1) * 150 + 1).toUtf8()));
        }
    }
}

// Handed on one at a time, each reply comes before its batch's progress and before the next batch
// is asked for, so the caller never holds more than the reply it is reading.
TEST(VoucherBatches, EachReplyIsHandedOnAsItArrivesBeforeItsProgress)
{
    VoucherTally tally(400);
    auto &clock = test::installFakeClock();
    QStringList events;
    test::driveWithFakeClock(
        clock, TallyService().getAllVouchersBatched(
                   QStringLiteral("Co"), QStringLiteral("20240401"), QStringLiteral("20240430"),
                   [&](int done, int total) { events << QStringLiteral("%1/%2").arg(done).arg(total); },
                   [&](QString reply) {
                       // The served count is read at the moment of the hand-over. Had the next
                       // batch already been fetched, it would be one ahead of the reply's own
                       // number.
                       events << reply + QStringLiteral(" of %1 served").arg(tally.batchesServed);
                   }));
    EXPECT_EQ(events, (QStringList{"<ENVELOPE>batch 1</ENVELOPE> of 1 served", "150/400",
                                   "<ENVELOPE>batch 2</ENVELOPE> of 2 served", "300/400",
                                   "<ENVELOPE>batch 3</ENVELOPE> of 3 served", "400/400"}));
}

namespace {

// Fetches a batch that fails twice before it is answered, with the fake clock moving in `step`s:
// how long the clock moved. The batch is answered on its third request.
qint64 msWaitedThroughTwoFailures(VoucherTally &tally, std::chrono::milliseconds step)
{
    // The fake refuses this many batch requests and then answers, so the third attempt succeeds.
    tally.failuresLeft = 2;
    auto &clock = test::installFakeClock();
    const QDateTime start = clock.now();
    const QStringList replies = test::driveWithFakeClock(
        clock,
        TallyService().fetchVouchersByGuidsBatched(QStringLiteral("Co"), {guid(1), guid(2)},
                                                   QStringLiteral("20240401"), QStringLiteral("20250331")),
        step);
    EXPECT_EQ(replies, QStringList{QStringLiteral("<ENVELOPE>batch 1</ENVELOPE>")});
    EXPECT_EQ(tally.batchRequests, 3);
    return start.msecsTo(clock.now());
}

} // namespace

TEST(VoucherBatches, ABatchFailingTwiceWaitsThreeThenFiveSeconds)
{
    VoucherTally tally(10);
    // 3000 ms and 5000 ms are both whole multiples of the 100 ms step, so the clock stops at
    // exactly 8000.
    EXPECT_EQ(msWaitedThroughTwoFailures(tally, 100ms), 8000);
    // The same request text each time.
    const auto requests = tally.server.requests();
    EXPECT_EQ(requests[0].body, requests[2].body);
}

TEST(VoucherBatches, ABatchFailingTwiceWaitsThePauseTheDeploymentSetsEachTime)
{
    // What is no count of milliseconds leaves the pauses as they were.
    for (const auto &[setting, waited] : {std::pair{"40", 80}, {"soon", 8000}, {"-40", 8000}}) {
        SCOPED_TRACE(setting);
        // The setting replaces both pauses: 40 ms twice gives 80. A word or a negative number is
        // ignored, and the 3 s and 5 s pauses stay.
        DeploymentSettings::setOverride(settings::kTallyRetryPauseMs, QString::fromLatin1(setting));
        VoucherTally tally(10);
        // The finer step is needed to measure a 40 ms pause; steps of 100 ms would overshoot it.
        EXPECT_EQ(msWaitedThroughTwoFailures(tally, 10ms), waited);
    }
}

TEST(VoucherBatches, AThirdFailureEndsTheWholeOperationWithThatError)
{
    VoucherTally tally(400);
    // As many failures as there are attempts. A fourth attempt would be answered, and the test
    // would then reach the FAIL below.
    tally.failuresLeft = 3;
    auto &clock = test::installFakeClock();
    try {
        // A null progress callback is accepted.
        test::driveWithFakeClock(
            clock, TallyService().getAllVouchersBatched(QStringLiteral("Co"), QStringLiteral("20240401"),
                                                        QStringLiteral("20240430"), nullptr));
        FAIL() << "expected the batch error";
    } catch (const TallyStatusException &e) {
        EXPECT_EQ(e.status(), 500);
        EXPECT_STREQ(e.what(), "Tally error: 500");
    }
    EXPECT_EQ(tally.batchRequests, 3); // no later batch was asked for
}

TEST(VoucherBatches, AnEmptyGuidListAsksTallyNothing)
{
    VoucherTally tally(0);
    EXPECT_TRUE(zuvo::waitFor(TallyService().fetchVouchersByGuidsBatched(QStringLiteral("Co"), {},
                                                                         QStringLiteral("20240401"),
                                                                         QStringLiteral("20240430")))
                    .isEmpty());
    // Not even the GUID list is asked for, since the caller has already given the GUIDs.
    EXPECT_EQ(tally.server.requestCount(), 0);
}

TEST(VoucherBatches, ANonGuidIsRefusedBeforeAnyRequest)
{
    VoucherTally tally(0);
    // The first list opens with a good GUID, so the check has to go through the whole list. The
    // third value is a well-formed GUID with a tag after it, so matching the beginning is not
    // enough. Quotes and tags matter because the values are written into the request's filter
    // text.
    const QStringList bad[] = {
        {guid(1), QStringLiteral("x\" OR $Name = \"y")},
        {QStringLiteral("")},
        {QStringLiteral("5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f-0000002a</FILTER>")},
        {QStringLiteral("not-a-guid")},
    };
    for (const QStringList &guids : bad) {
        EXPECT_THROW(zuvo::waitFor(TallyService().fetchVouchersByGuidsBatched(QStringLiteral("Co"), guids,
                                                                              QStringLiteral("20240401"),
                                                                              QStringLiteral("20240430"))),
                     InvalidTallyGuidException);
        // The stock closing request takes GUIDs from its caller too, and refuses the same lists
        // with the same exception.
        EXPECT_THROW(zuvo::waitFor(TallyService().getStockClosingBalancesByGuids(QStringLiteral("Co"), guids,
                                                                                 QStringLiteral("20240401"))),
                     InvalidTallyGuidException);
    }
    EXPECT_EQ(tally.server.requestCount(), 0);
    try {
        zuvo::waitFor(TallyService().fetchVoucherBatch(QStringLiteral("Co"), QStringLiteral("20240401"),
                                                       QStringLiteral("20240430"), {QStringLiteral("a\"b")}));
    } catch (const InvalidTallyGuidException &e) {
        // The message puts the value between quotes as it stands, so its own quote appears
        // unescaped.
        EXPECT_STREQ(e.what(), "Not a Tally GUID: \"a\"b\"");
    }
}

TEST(VoucherGuids, TakesEachGuidOnItsLineInReplyOrder)
{
    // Covers blanks around the text, two GUIDs on one line, an empty element, a start tag with an
    // attribute, a repeated GUID and one broken by a line feed. The empty and the broken ones are
    // dropped; the repeat is kept.
    const QString reply =
        QStringLiteral("<ENVELOPE>\n<GUID> a-1 </GUID><GUID>b-2</GUID>\n<GUID></GUID>\n"
                       "<GUID TYPE=\"String\">a-1</GUID>\n<GUID>split\n</GUID>\n</ENVELOPE>");
    EXPECT_EQ(TallyService::guidsInReply(reply), QStringList({"a-1", "b-2", "a-1"}));
}

// The scan takes what a start tag, then the nearest end tag on the same line, would match.
TEST(VoucherGuids, StartTagsAndLinesAsThePatternReadsThem)
{
    struct Case
    {
        const char *name;
        QString reply;
        QStringList guids;
    };
    // A start tag is the exact name followed by a blank or the closing bracket, so GUIDS and GUIDX
    // do not count. A line feed may stand inside the tag but not in the text. After a start that
    // finds no end on its line, the scan goes on behind it and can still take a later one. A
    // carriage return does not end the line, and trimming removes it from the result.
    const std::vector<Case> cases = {
        {"other tags", QStringLiteral("<GUIDS>x</GUIDS><GUIDX>y</GUID><VOUCHERGUID>z</VOUCHERGUID>"), {}},
        {"blank before attributes", QStringLiteral("<GUID\tA=\"1\">t</GUID><GUID\n>n</GUID>"), {"t", "n"}},
        {"blank only", QStringLiteral("<GUID >s</GUID>"), {"s"}},
        {"nearest end tag", QStringLiteral("<GUID>a<GUID>b</GUID></GUID>"), {"a<GUID>b"}},
        {"a later start on the line of a broken one", QStringLiteral("<GUID>broken\n<GUID>c</GUID>"), {"c"}},
        {"carriage return stays inside", QStringLiteral("<GUID>r\r</GUID>"), {"r"}},
        {"no end tag", QStringLiteral("<GUID>open"), {}},
        {"no closing bracket", QStringLiteral("<GUID attr"), {}},
        {"tag at the very end", QStringLiteral("x<GUID"), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TallyService::guidsInReply(c.reply), c.guids) << c.name;
}

// A whole list in either encoding, read against what the cloud holds; a refusal or a list cut
// short gives a failure and nothing unlisted.
TEST(VoucherGuids, AWholeListInEitherEncodingAndWhatIsNotOne)
{
    struct Case
    {
        const char *name;
        QString reply;
        qsizetype listed;
        QStringList unlisted; // of kStored
        const char *failure;
    };
    // Stored values are compared as they are, without trimming, while the listed ones are trimmed.
    // So the listed h does not cover the stored value with a trailing space, and n does not cover
    // the one with a non-breaking space. The null string counts as unlisted too.
    const QStringList kStored = {QStringLiteral("g-\u00e9"), "h",      "h ", "gone",
                                 QStringLiteral("n\u00a0"),  QString()};
    // Four elements, with h twice: the listed count includes repeats.
    const QString list = QStringLiteral("<ENVELOPE>\n<GUID> g-\u00e9 </GUID><GUID>h</GUID>\n"
                                        "<GUID>\u00a0n\u00a0</GUID><GUID>h</GUID>\n</ENVELOPE>\n");
    // With a failure, both the count and the unlisted values stay empty, even where a GUID was
    // read before the cut, so a caller cannot mistake a bad reply for vouchers that are gone. The
    // long tail puts over a thousand bytes between the last GUID and the closing tag in both
    // encodings, and the list must still be found whole.
    const std::vector<Case> cases = {
        // non-breaking spaces are trimmed as blanks, as QString::trimmed trims them
        {"whole", list, 4, {"h ", "gone", QStringLiteral("n\u00a0"), QString()}, ""},
        {"refused",
         QStringLiteral("<ENVELOPE><LINEERROR> No company </LINEERROR></ENVELOPE>"),
         0,
         {},
         "Tally refused the voucher list: No company"},
        {"a refusal across lines is no refusal",
         QStringLiteral("<ENVELOPE><LINEERROR>a\nb</LINEERROR></ENVELOPE>"), 0, kStored, ""},
        {"cut short",
         QStringLiteral("<ENVELOPE>\n<GUID>g</GUID>\n<VOUCH"),
         0,
         {},
         "Tally's voucher list ended before its last element"},
        {"whole after a long tail",
         QStringLiteral("<ENVELOPE><GUID>h</GUID>") + QString(600, QChar(0x20ac)) +
             QStringLiteral("</ENVELOPE>"),
         1,
         {QStringLiteral("g-\u00e9"), "h ", "gone", QStringLiteral("n\u00a0"), QString()},
         ""},
    };
    for (const Case &c : cases) {
        // A QString's code units are two bytes each, hence twice the size. They are in the
        // machine's byte order and carry no byte order mark, so the content type alone names the
        // encoding.
        const QByteArray utf16(reinterpret_cast<const char *>(c.reply.utf16()), c.reply.size() * 2);
        // The second form has no content type and relies on its UTF-8 byte order mark. All three
        // must read the same.
        for (const TallyService::RawReply &raw :
             {TallyService::RawReply{c.reply.toUtf8(), "text/xml; charset=utf-8"},
              TallyService::RawReply{"\xEF\xBB\xBF" + c.reply.toUtf8(), {}},
              TallyService::RawReply{utf16, "text/xml; charset=utf-16"}}) {
            const TallyService::GuidListComparison read = TallyService::compareWholeGuidList(raw, kStored);
            EXPECT_EQ(read.listed, c.listed) << c.name << " " << raw.contentType.toStdString();
            EXPECT_EQ(read.unlisted, c.unlisted) << c.name << " " << raw.contentType.toStdString();
            EXPECT_EQ(read.failure, c.failure) << c.name << " " << raw.contentType.toStdString();
        }
    }
}

// The comparison reads each GUID as the plain scan does.
TEST(VoucherGuids, TheComparisonListsWhatTheScanTakes)
{
    const QString reply = QStringLiteral("<ENVELOPE>\n<GUID> a-1 </GUID><GUID>b-2</GUID>\n<GUID></GUID>\n"
                                         "<GUID TYPE=\"String\">a-1</GUID>\n<GUID>split\n</GUID>\n"
                                         "<GUID>a<GUID>b</GUID></GUID>\n<GUID>r\r</GUID>\n</ENVELOPE>");
    const QStringList scanned = TallyService::guidsInReply(reply);
    // Adds the two texts that a looser reading might take: the one broken over a line, and the
    // inner part of the nested start tag.
    const QStringList stored = QStringList(scanned) << QStringLiteral("split") << QStringLiteral("b");
    const TallyService::GuidListComparison read =
        TallyService::compareWholeGuidList({reply.toUtf8(), "text/xml; charset=utf-8"}, stored);
    // Five are scanned: a-1 twice, b-2, the nested text a<GUID>b, and r.
    EXPECT_EQ(read.listed, scanned.size());
    EXPECT_EQ(read.unlisted, QStringList({"split", "b"}));
}

TEST(StockClosingMonths, WindowsRunFromAprilOfTheMonthsFinancialYear)
{
    struct Case
    {
        QDate today;
        const char *start;
        QStringList windows; // from-to
    };
    // A month's window ends on its last day and begins on the 1st of April before it, so January
    // to March 2024 start in 2023 and April moves on to 2024. The start's day is ignored: 20240115
    // still gives the whole of January. The current month is included up to its last day, though
    // today is the 10th. A start in a later month, or one too short to be a date, gives no
    // windows.
    const Case cases[] = {
        {QDate(2024, 6, 10),
         "20240115",
         {"20230401-20240131", "20230401-20240229", "20230401-20240331", "20240401-20240430",
          "20240401-20240531", "20240401-20240630"}},
        {QDate(2024, 6, 10), "20240601", {"20240401-20240630"}},
        {QDate(2024, 6, 10), "20240701", {}},
        {QDate(2024, 6, 10), "2024", {}},
        {QDate(2025, 3, 31),
         "20240401",
         {"20240401-20240430", "20240401-20240531", "20240401-20240630", "20240401-20240731",
          "20240401-20240831", "20240401-20240930", "20240401-20241031", "20240401-20241130",
          "20240401-20241231", "20240401-20250131", "20240401-20250228", "20240401-20250331"}},
    };
    for (const Case &c : cases) {
        test::installFakeClock(QDateTime(c.today, QTime(23, 0)));
        QStringList windows;
        for (const MonthEntry &m : TallyService::buildMonthsFrom(QString::fromLatin1(c.start)))
            windows << m.from_date + QLatin1Char('-') + m.to_date;
        EXPECT_EQ(windows, c.windows) << c.start;
    }
    // Eight characters that are not all digits throw, unlike the short start above, which gives an
    // empty list.
    EXPECT_THROW(TallyService::buildMonthsFrom(QStringLiteral("2024ab01")), std::invalid_argument);
}

namespace {

// The value has a minus sign and a grouping comma, and is expected back as 4500. The second item's
// GUID is empty, so it must not appear among the results.
const char *kClosingReply = R"(<ENVELOPE><STOCKITEM NAME="Salt"><GUID>item-1</GUID>
<CLOSINGBALANCE>30 kg</CLOSINGBALANCE><CLOSINGRATE>150/kg</CLOSINGRATE><CLOSINGVALUE>-4,500.00</CLOSINGVALUE>
</STOCKITEM><STOCKITEM NAME="Nameless"><GUID></GUID><CLOSINGBALANCE>1 kg</CLOSINGBALANCE></STOCKITEM></ENVELOPE>)";

// No batch name is given here, so the parsed row is expected to carry the default, Primary Batch.
const char *kSummaryReply = R"(<ENVELOPE><DSPACCNAME><DSPDISPNAME>Salt</DSPDISPNAME></DSPACCNAME>
<SSBATCHNAME><SSGODOWN>Main Location</SSGODOWN></SSBATCHNAME>
<DSPSTKINFO><DSPSTKCL><DSPCLQTY>30 kg</DSPCLQTY><DSPCLRATE>150</DSPCLRATE><DSPCLAMTA>-4500</DSPCLAMTA></DSPSTKCL></DSPSTKINFO>
</ENVELOPE>)";

// Counts the requests being answered at the same moment; a month of `brokenMonth` gets status 500.
struct ClosingTally
{
    // The handler runs on the server's worker threads, several at a time, which is why the
    // counters are atomic.
    ClosingTally()
    {
        server.Post(".*", [this](const httplib::Request &req, httplib::Response &res) {
            const int now = ++inFlight;
            int seen = maxInFlight.load();
            // Raises the maximum without losing a higher one set by another thread. A failed
            // exchange reloads seen, and the loop ends once the stored maximum is at least now.
            while (now > seen && !maxInFlight.compare_exchange_weak(seen, now)) {
            }
            if (waitForAPair) {
                // The first request is held until a second one comes beside it, so two sent at once
                // overlap however slow the machine; one sent at a time waits out the ceiling.
                std::unique_lock lock(pairing);
                // Once set, this stays set, so requests after the first pair pass the wait without
                // being held.
                if (now >= 2)
                    paired = true;
                pairedUp.notify_all();
                pairedUp.wait_for(lock, 30s, [this] { return paired; });
            }
            std::this_thread::sleep_for(40ms); // Tally's own time, in which a third request would show
            ++requests;
            const bool summary = req.body.find("<ID>Stock Summary</ID>") != std::string::npos;
            // The empty check is needed because searching for an empty string succeeds at position
            // 0, which would break every month.
            if (!brokenMonth.empty() && req.body.find(brokenMonth) != std::string::npos) {
                res.status = 500;
            } else {
                res.status = 200;
                res.set_content(summary ? kSummaryReply : kClosingReply, "text/xml");
            }
            // Closing the connection keeps an idle one from occupying a worker thread.
            res.set_header("Connection", "close");
            // Lowered before the handler returns, and so before the reply goes out. A client that
            // sends its next request on receiving the reply is not counted as overlapping with
            // itself.
            --inFlight;
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Holds the constructor until the listening loop runs, so the test does not start, nor the
        // destructor stop the server, before then.
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);
        pointAt(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
    ~ClosingTally()
    {
        // Stopping makes the listening call return, which the join waits for. Destroying a thread
        // that was not joined would end the program.
        server.stop();
        thread.join();
    }
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> inFlight{0};
    std::atomic<int> maxInFlight{0};
    std::atomic<int> requests{0};
    std::string brokenMonth;
    bool waitForAPair = false;
    std::mutex pairing;
    std::condition_variable pairedUp;
    bool paired = false;
};

} // namespace

TEST(StockClosing, TwoMonthsInFlightEachMonthStampedWithItsLastDay)
{
    ClosingTally tally;
    tally.waitForAPair = true;
    // Matches the end date of the window, which is May's alone; the start date is shared with
    // April and June.
    tally.brokenMonth = "<SVTODATE TYPE=\"Date\">20240531</SVTODATE>";
    test::installFakeClock(QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
    const auto [items, godowns, failedMonths] = zuvo::waitFor(
        TallyService().getStockClosingBalances(QStringLiteral("Co"), QStringLiteral("20240301")));
    // March to June are four months with two requests each, closing balances and stock summary.
    EXPECT_EQ(tally.requests.load(), 8 - 1); // May's second request is never sent
    EXPECT_LE(tally.maxInFlight.load(), 2);
    // The hold in the handler makes this exact: requests sent one at a time would reach only 1.
    EXPECT_EQ(tally.maxInFlight.load(), 2);
    // March, April and June; May failed, has nothing and is named; the item without a GUID is left out.
    EXPECT_EQ(failedMonths, QStringList{QStringLiteral("20240531")});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].closing_date, QStringLiteral("20240331"));
    EXPECT_EQ(items[1].closing_date, QStringLiteral("20240430"));
    EXPECT_EQ(items[2].closing_date, QStringLiteral("20240630"));
    // Tally's -4,500.00 comes back without its sign.
    EXPECT_DOUBLE_EQ(items[0].closing_value, 4500);
    ASSERT_EQ(godowns.size(), 3u);
    EXPECT_EQ(godowns[2].as_on_date, QStringLiteral("20240630"));
    EXPECT_EQ(godowns[0].batch_name, QStringLiteral("Primary Batch"));
    EXPECT_DOUBLE_EQ(godowns[0].amount, 4500);
}

TEST(StockClosing, ByGuidsFiltersTheItemsAndSkipsTallyWhenEmpty)
{
    ClosingTally tally;
    test::installFakeClock(QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
    const auto none = zuvo::waitFor(
        TallyService().getStockClosingBalancesByGuids(QStringLiteral("Co"), {}, QStringLiteral("20240601")));
    EXPECT_TRUE(none.items.empty() && none.godowns.empty() && none.failedMonths.isEmpty());
    EXPECT_EQ(tally.requests.load(), 0);

    // The fake sends item-1 whatever is asked for, and it is kept, so the GUIDs narrow the request
    // and the reply is not filtered again.
    const auto one = zuvo::waitFor(TallyService().getStockClosingBalancesByGuids(
        QStringLiteral("Co"), {guid(7), guid(7)}, QStringLiteral("20240601")));
    // June is the only month, so there is one closing and one summary request; the repeated GUID
    // adds none.
    EXPECT_EQ(tally.requests.load(), 2);
    EXPECT_EQ(one.items.size(), 1u);
    EXPECT_EQ(one.godowns.size(), 1u);
    EXPECT_TRUE(one.failedMonths.isEmpty());
}
