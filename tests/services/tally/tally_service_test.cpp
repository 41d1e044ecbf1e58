/*
 * Drives TallyService, and once the HTTP client directly, against a local fake server in live,
 * capture and replay mode. A typical test sets the server's reply, points the app at it with
 * configure(), sends a request and then checks the result or exception, the number of requests
 * that arrived and the files in the capture folder. Settings, HOME and the log sink belong to the
 * whole process, so they have to be set before the request they are meant for.
 */
#include "config/app_config.h"
#include "platform/preferences_store.h"
#include "services/tally/tally_capture_store.h"
#include "services/tally/tally_http_client.h"
#include "services/tally/tally_requests.h"
#include "services/tally/tally_service.h"
#include "services/tally/tally_status_exception.h"
#include "services/tally/tally_unreachable_exception.h"
#include "support/closed_port.h"
#include "support/fake_tally_server.h"
#include "support/test_env.h"
#include "tally_settings.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zuvo;
using test::configure;
using namespace std::chrono_literals;

namespace {

// Looks exactly one folder deep and returns "folder/file" entries. A capture folder that does not
// exist gives an empty list, so it counts as nothing captured.
QStringList captureFiles()
{
    QStringList files;
    const QDir base(AppConfig::captureBaseDir());
    for (const QString &folder : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString &file : QDir(base.filePath(folder)).entryList(QDir::Files))
            files << folder + QLatin1Char('/') + file;
    return files;
}

// A file that cannot be opened reads as empty, so a comparison tells the two apart only when the
// expected content is not empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kGroups = TallyRequests::groups(QStringLiteral("Acme & Sons"), 0);

} // namespace

TEST(AppConfig, DefaultsAndStrictModes)
{
    // Loaded without configure(), so the values checked next are the defaults.
    zuvo::waitFor(AppConfig::load());
    EXPECT_EQ(AppConfig::tallyUrl(), QStringLiteral("http://localhost:9000"));
    EXPECT_EQ(AppConfig::extractionMode(), QStringLiteral("live"));
    // The mode is matched exactly: a capital letter, a leading space or an unknown word falls back
    // to live.
    for (const char *mode : {"Replay", "CAPTURE", " replay", "offline"}) {
        configure(QStringLiteral("http://127.0.0.1:9999"), QString::fromLatin1(mode));
        EXPECT_EQ(AppConfig::extractionMode(), QStringLiteral("live")) << mode;
    }
    configure(QStringLiteral("http://127.0.0.1:9999"), QStringLiteral("replay"));
    EXPECT_EQ(AppConfig::extractionMode(), QStringLiteral("replay"));
    EXPECT_EQ(AppConfig::tallyUrl(), QStringLiteral("http://127.0.0.1:9999"));
    EXPECT_EQ(AppConfig::captureBaseDir(), test::home() + QStringLiteral("/Desktop/tally_capture"));
}

TEST(TallyTransport, PostsTheRequestAsUtf8XmlToTheAddressItself)
{
    test::FakeTallyServer tally;
    // The rupee sign takes three bytes in UTF-8, so a reply decoded as single-byte text would not
    // compare equal.
    tally.reply(200, QByteArrayLiteral("<ENVELOPE>₹ ok</ENVELOPE>"));
    configure(tally.url(), AppConfig::kLive);
    const QString reply = zuvo::waitFor(TallyService().getTallyData(kGroups));
    EXPECT_EQ(reply, QStringLiteral("<ENVELOPE>₹ ok</ENVELOPE>"));
    ASSERT_EQ(tally.requestCount(), 1);
    const test::FakeTallyRequest sent = tally.requests().first();
    EXPECT_EQ(sent.path, QStringLiteral("/"));
    // The body must be the request's UTF-8 bytes with nothing wrapped around them.
    EXPECT_EQ(sent.body, kGroups.toUtf8());
    EXPECT_EQ(sent.contentType, QByteArrayLiteral("application/xml; charset=utf-8"));
    EXPECT_EQ(sent.allowOrigin, QByteArrayLiteral("*"));
    EXPECT_TRUE(captureFiles().isEmpty()); // live mode never writes
}

TEST(TallyTransport, CaptureThenReplayAnswersWithoutTally)
{
    test::FakeTallyServer tally;
    const QByteArray captured("<ENVELOPE><GROUP NAME=\"Sundry Debtors\"/></ENVELOPE>\r\n");
    tally.reply(200, captured);
    configure(tally.url(), AppConfig::kCapture);
    EXPECT_EQ(zuvo::waitFor(TallyService().getTallyData(kGroups)), QString::fromUtf8(captured));
    const QString path = TallyCaptureStore::filePath(kGroups);
    // The capture holds the reply's bytes unchanged, including the closing CR LF.
    EXPECT_EQ(readFile(path), captured);
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("AllGroups__")));

    // The server's answer is changed so that a replay which still reached it would show in the
    // text as well as in the count.
    tally.reply(200, QByteArrayLiteral("<ENVELOPE>changed</ENVELOPE>"));
    configure(tally.url(), AppConfig::kReplay);
    EXPECT_EQ(zuvo::waitFor(TallyService().getTallyData(kGroups)), QString::fromUtf8(captured));
    EXPECT_EQ(tally.requestCount(), 1); // the second time nothing reached Tally

    // A request differing only in trailing white space misses, goes live and is stored for next time.
    const QString other = kGroups + QLatin1Char(' ');
    EXPECT_EQ(zuvo::waitFor(TallyService().getTallyData(other)),
              QStringLiteral("<ENVELOPE>changed</ENVELOPE>"));
    // A miss in replay mode reaches the server and stores its answer, so the same request just
    // below leaves the count at 2.
    EXPECT_EQ(tally.requestCount(), 2);
    EXPECT_NE(TallyCaptureStore::filePath(other), path);
    EXPECT_EQ(zuvo::waitFor(TallyService().getTallyData(other)),
              QStringLiteral("<ENVELOPE>changed</ENVELOPE>"));
    EXPECT_EQ(tally.requestCount(), 2);
}

TEST(TallyTransport, EmptyCaptureFileIsAHit)
{
    test::FakeTallyServer tally;
    configure(tally.url(), AppConfig::kReplay);
    const QString path = TallyCaptureStore::filePath(kGroups);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement, leaving zero bytes. The folder has to be made first because QFile does not create
    // it.
    QFile(path).open(QIODevice::WriteOnly);
    EXPECT_EQ(zuvo::waitFor(TallyService().getTallyData(kGroups)), QString());
    // A hit is decided by the file being there, not by its having content; otherwise this request
    // would have gone to the server.
    EXPECT_EQ(tally.requestCount(), 0);
}

TEST(TallyTransport, ErrorStatusIsNeverCaptured)
{
    test::FakeTallyServer tally;
    tally.reply(500, QByteArrayLiteral("<ENVELOPE>boom</ENVELOPE>"));
    // Replay belongs in the list because a miss there goes live and stores what it gets, so an
    // error could end up in a capture that way too.
    for (const QString &mode : {AppConfig::kLive, AppConfig::kCapture, AppConfig::kReplay}) {
        configure(tally.url(), mode);
        try {
            zuvo::waitFor(TallyService().getTallyData(kGroups));
            ADD_FAILURE() << "no error in " << mode.toStdString();
        } catch (const TallyStatusException &e) {
            EXPECT_STREQ(e.what(), "Tally error: 500");
            EXPECT_EQ(e.status(), 500);
        }
        EXPECT_TRUE(captureFiles().isEmpty()) << mode.toStdString();
    }
}

TEST(TallyTransport, NothingListeningIsUnreachable)
{
    // This object stays in scope for the whole test so that its port remains closed while the
    // request is tried.
    const test::ClosedPort closed;
    const QString url = closed.url();
    // Capture mode lets the last check show that a failed connection leaves no file behind.
    configure(url, AppConfig::kCapture);
    QStringList lines;
    log::setSink([&](const QString &l) { lines << l; });
    try {
        zuvo::waitFor(TallyService().getTallyData(kGroups));
        FAIL() << "no error";
    } catch (const TallyUnreachableException &e) {
        EXPECT_EQ(e.url(), url);
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Tally is not responding at ") + url +
                      QStringLiteral(
                          ". Make sure Tally is running and the ODBC / XML port (default 9000) is open."));
    }
    EXPECT_TRUE(captureFiles().isEmpty());
}

TEST(TallyTransport, SlowReplyIsATimeOutNotUnreachable)
{
    test::FakeTallyServer tally;
    tally.reply(200, QByteArrayLiteral("<ENVELOPE/>"));
    // The server accepts the request but withholds its answer, so the connection succeeds and only
    // the 200 ms limit can end the wait.
    tally.holdReplies();
    configure(tally.url(), AppConfig::kLive);
    try {
        zuvo::waitFor(TallyService().getTallyData(kGroups, 200ms));
        FAIL() << "no error";
    } catch (const TallyHttpError &e) {
        EXPECT_EQ(e.kind(), TallyHttpError::Kind::Timeout);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("timed out")));
    }
}

// A reply of many megabytes arrives in many pieces, each taken as it comes; the body is whole and
// in order, for every status.
TEST(TallyTransport, ALargeReplyComesBackByteForByte)
{
    QByteArray body;
    // Each entry is 26 bytes and carries its own counter in hexadecimal, so a lost, repeated or
    // swapped piece changes the body. The loop stops after 483,959 entries, at 12,582,934 bytes,
    // just past 12 MiB.
    for (int i = 0; body.size() < 12 * 1024 * 1024; ++i)
        body += "<GUID>" + QByteArray::number(i, 16).rightJustified(12, '0') + "</GUID>\n";
    test::FakeTallyServer tally;
    configure(tally.url(), AppConfig::kLive);
    // Uncompressed, as Tally sends it (the stand-in server would compress otherwise).
    const TallyHttpClient::Headers identity{
        {QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity")}};
    for (const int status : {200, 500}) {
        tally.reply(status, body);
        const TallyHttpReply reply =
            zuvo::waitFor(TallyHttpClient::post(tally.url(), kGroups.toUtf8(), identity, 30s));
        EXPECT_EQ(reply.status, status);
        EXPECT_EQ(reply.body.size(), body.size());
        // Comparing inside EXPECT_TRUE keeps gtest from printing megabytes when the bodies differ.
        EXPECT_TRUE(reply.body == body) << status;
    }
}

TEST(TallyTransport, MalformedUtf8IsDecodedLeniently)
{
    test::FakeTallyServer tally;
    // Neither 0xff nor 0xfe can occur in UTF-8; each becomes one U+FFFD and the text around them
    // is kept.
    tally.reply(200, QByteArray("<A>ok\xff\xfe!</A>"));
    configure(tally.url(), AppConfig::kLive);
    EXPECT_EQ(zuvo::waitFor(TallyService().getTallyData(kGroups)), QStringLiteral("<A>ok\uFFFD\uFFFD!</A>"));
}

TEST(TallyTransport, LedgerDatesLoseTheirDashes)
{
    test::FakeTallyServer tally;
    tally.reply(200, QByteArrayLiteral("<ENVELOPE/>"));
    configure(tally.url(), AppConfig::kLive);
    zuvo::waitFor(TallyService().getAllLedgers(QStringLiteral("Acme"), 0, QStringLiteral("2024-04-01"),
                                               QStringLiteral("2025-03-31")));
    ASSERT_EQ(tally.requestCount(), 1);
    EXPECT_EQ(tally.requests().first().body,
              TallyRequests::ledgers(QStringLiteral("Acme"), 0, QStringLiteral("20240401"),
                                     QStringLiteral("20250331"))
                  .toUtf8());
    // The conversion only drops dashes and does not pad, so a month or day needs its leading zero
    // beforehand; a date without dashes passes unchanged.
    EXPECT_EQ(TallyService::toTallyDate(QStringLiteral("2024-4-1")), QStringLiteral("202441"));
    EXPECT_EQ(TallyService::toTallyDate(QStringLiteral("20240401")), QStringLiteral("20240401"));
}

TEST(TallyTransport, WithoutHomeCaptureBehavesAsLive)
{
    test::FakeTallyServer tally;
    tally.reply(200, QByteArrayLiteral("<ENVELOPE/>"));
    configure(tally.url(), AppConfig::kReplay);
    // An empty HOME leaves no place for captures, so replay can neither find nor store anything
    // and both requests go to the server.
    qputenv("HOME", "");
    EXPECT_EQ(zuvo::waitFor(TallyService().getTallyData(kGroups)), QStringLiteral("<ENVELOPE/>"));
    EXPECT_EQ(zuvo::waitFor(TallyService().getTallyData(kGroups)), QStringLiteral("<ENVELOPE/>"));
    EXPECT_EQ(tally.requestCount(), 2); // every replay misses
    // HOME is put back before captureFiles() looks, because the capture folder lies under it.
    qputenv("HOME", test::home().toUtf8());
    EXPECT_TRUE(captureFiles().isEmpty());
}

TEST(TallyTransport, UnwritableCaptureFolderStillReturnsTheReply)
{
    test::FakeTallyServer tally;
    tally.reply(200, QByteArrayLiteral("<ENVELOPE/>"));
    configure(tally.url(), AppConfig::kCapture);
    // A plain file where the company folder should be.
    QDir().mkpath(AppConfig::captureBaseDir());
    // The folder name comes from the escaped company in the request, "Acme &amp; Sons", with "&"
    // and ";" each turned into an underscore. A file of that name blocks the folder even for a
    // user whom permission bits would not stop.
    QFile blocker(AppConfig::captureBaseDir() + QStringLiteral("/Acme _amp_ Sons"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList lines;
    log::setSink([&](const QString &l) { lines << l; });
    EXPECT_EQ(zuvo::waitFor(TallyService().getTallyData(kGroups)), QStringLiteral("<ENVELOPE/>"));
    // The failed write must be logged exactly once and must not reach the caller as an error.
    EXPECT_TRUE(lines.filter(QStringLiteral("[CAPTURE] write failed: ")).size() == 1)
        << lines.join('\n').toStdString();
}
