// The connector keeps no more of a Tally reply than its kind of request can need: a company list
// or a report past its cap is dropped while it arrives, a voucher export of the same size is read.

#include "models/tally/month_entry.h"
#include "services/tally/tally_http_client.h"
#include "services/tally/tally_reply_cap.h"
#include "services/tally/tally_requests.h"
#include "services/tally/tally_voucher_requests.h"
#include "support/fake_tally_server.h"
#include "utils/wait_for.h"

#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using namespace zuvo;
using namespace std::chrono_literals;
using Kind = TallyReplyCap::Kind;

namespace {

constexpr qint64 kMiB = qint64(1) << 20;

const TallyHttpClient::Headers kIdentity{
    {QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity")}};

struct KindCase
{
    const char *what;
    QString request;
    Kind kind;
};

class TallyReplyCapKinds : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(TallyReplyCapKinds, TheRequestsHeaderNamesItsKind)
{
    EXPECT_EQ(TallyReplyCap::kindOf(GetParam().request.toUtf8()), GetParam().kind) << GetParam().what;
}

const MonthEntry kApril{QStringLiteral("20240401"), QStringLiteral("20240430")};

INSTANTIATE_TEST_SUITE_P(
    Requests, TallyReplyCapKinds,
    ::testing::Values(
        KindCase{"company list", TallyRequests::companies(), Kind::companyList},
        KindCase{"trial balance",
                 TallyRequests::reportEnvelope("Trial Balance", "Acme", "20240401", "20250331"),
                 Kind::report},
        KindCase{"stock summary", TallyVoucherRequests::stockSummary("Acme", kApril), Kind::report},
        KindCase{"groups", TallyRequests::groups("Acme", 0), Kind::masters},
        KindCase{"voucher types", TallyRequests::voucherTypes("Acme", 0), Kind::masters},
        KindCase{"stock closing", TallyVoucherRequests::stockClosing("Acme", kApril), Kind::masters},
        KindCase{"new vouchers", TallyVoucherRequests::newVouchers("Acme", 12), Kind::vouchers},
        KindCase{"voucher GUIDs", TallyVoucherRequests::voucherGuids("Acme", "20240401", "20240430"),
                 Kind::vouchers},
        KindCase{"import",
                 QStringLiteral("<ENVELOPE><HEADER><TALLYREQUEST>Import Data</TALLYREQUEST></HEADER>"
                                "<BODY><IMPORTDATA/></BODY></ENVELOPE>"),
                 Kind::import},
        // A company name that looks like a kind does not change the kind.
        KindCase{"a company named like a kind", TallyRequests::groups("Voucher Company Data", 0),
                 Kind::masters}));

// A server that streams `total` bytes of company rows in 1 MB pieces, never holding them, and
// counts what it got to send before the client hung up.
class StreamingTally
{
public:
    StreamingTally(qint64 total, bool announceLength) : m_total(total)
    {
        QByteArray row = "<COMPANY><NAME>Acme Traders</NAME><GUID>00000000-0000-4000-8000-000000000000</GUID>"
                         "</COMPANY>\n";
        while (m_piece.size() < kMiB)
            m_piece += row;
        m_server.Post("/", [this, announceLength](const httplib::Request &, httplib::Response &res) {
            if (announceLength)
                res.set_content_provider(
                    size_t(m_total), "text/xml",
                    [this](size_t, size_t, httplib::DataSink &sink) { return send(sink); });
            else
                res.set_chunked_content_provider(
                    "text/xml", [this](size_t, httplib::DataSink &sink) { return send(sink); });
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~StreamingTally()
    {
        m_server.stop();
        m_thread.join();
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    qint64 sent() const { return m_sent; }

private:
    bool send(httplib::DataSink &sink)
    {
        if (m_sent >= m_total) {
            sink.done();
            return true;
        }
        const qint64 n = std::min<qint64>(m_piece.size(), m_total - m_sent);
        if (!sink.write(m_piece.constData(), size_t(n)))
            return false;
        m_sent += n;
        return true;
    }

    qint64 m_total;
    QByteArray m_piece;
    std::atomic<qint64> m_sent{0};
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// 600 MB of company list, with its length announced and without: refused, and read no further than
// a little past the cap (the sockets' buffers hold a few megabytes more). Also while the connector's
// thread is busy elsewhere for a moment as the reply starts: the network thread must not read on.
TEST(TallyReplyCap, AHugeCompanyListIsRefusedWhileItArrives)
{
    for (const bool announced : {true, false}) {
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(announced ? "Content-Length" : "chunked");
            SCOPED_TRACE(busy ? "busy event loop" : "idle event loop");
            StreamingTally tally(600 * kMiB, announced);
            QTimer stall;
            stall.setInterval(1ms);
            QObject::connect(&stall, &QTimer::timeout, [&] {
                if (tally.sent() == 0)
                    return;
                stall.stop();
                std::this_thread::sleep_for(500ms);
            });
            if (busy)
                stall.start();
            try {
                zuvo::waitFor(
                    TallyHttpClient::post(tally.url(), TallyRequests::companies().toUtf8(), kIdentity, 120s));
                ADD_FAILURE() << "a 600 MB company list was read";
            } catch (const TallyHttpError &e) {
                EXPECT_EQ(e.kind(), TallyHttpError::Kind::TooLarge);
                EXPECT_STREQ(e.what(),
                             "Tally's reply to the company list is larger than 16 MB; it was not read.");
            }
            EXPECT_LT(tally.sent(), 64 * kMiB);
        }
    }
}

// The same 20 MB is too much for a company list and fine for a voucher export.
TEST(TallyReplyCap, TheCapFollowsTheKindOfRequest)
{
    QByteArray body;
    while (body.size() < 20 * kMiB)
        body += "<VOUCHER><GUID>00000000-0000-4000-8000-000000000000-00000001</GUID></VOUCHER>\n";
    test::FakeTallyServer tally;
    tally.reply(200, body);
    const TallyHttpReply vouchers = zuvo::waitFor(TallyHttpClient::post(
        tally.url(), TallyVoucherRequests::newVouchers("Acme", 0).toUtf8(), kIdentity, 60s));
    EXPECT_EQ(vouchers.body.size(), body.size());
    try {
        zuvo::waitFor(
            TallyHttpClient::post(tally.url(), TallyRequests::companies().toUtf8(), kIdentity, 60s));
        ADD_FAILURE() << "a 20 MB company list was read";
    } catch (const TallyHttpError &e) {
        EXPECT_EQ(e.kind(), TallyHttpError::Kind::TooLarge);
    }
}

} // namespace
