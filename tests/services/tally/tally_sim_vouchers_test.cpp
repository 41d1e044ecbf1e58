// Vouchers and stock closing fetched from the Tally simulator and parsed, with its faults switched on.

#include "config/app_config.h"
#include "platform/preferences_store.h"
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_service.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/fake_clock.h"
#include "support/tally_sim_process.h"
#include "utils/json.h"
#include "utils/wait_for.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <httplib.h>

using namespace zuvo;
using namespace std::chrono_literals;

namespace {

const QString kVoucherCompany = QStringLiteral("Demo & Co");

class VoucherSim
{
public:
    VoucherSim()
    {
        m_process.setProgram(test::binPath("tally-sim"));
        m_process.setArguments(
            test::withFixedBooks({"--port", "0", "--company", kVoucherCompany + QStringLiteral(":7:4000")}));
        m_process.start();
        QDeadlineTimer deadline(test::kStartCeiling);
        static const QRegularExpression listening(
            QStringLiteral("listening on (http://127\\.0\\.0\\.1:(\\d+))"));
        while (m_url.isEmpty() && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(200);
            m_output +=
                QString::fromUtf8(m_process.readAllStandardOutput() + m_process.readAllStandardError());
            const auto match = listening.match(m_output);
            if (match.hasMatch()) {
                m_url = match.captured(1);
                m_port = match.captured(2).toInt();
            }
        }
        PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, m_url);
        zuvo::waitFor(AppConfig::load());
    }
    ~VoucherSim()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool running() const { return !m_url.isEmpty(); }
    QString output() const { return m_output; }

    Json get(const std::string &path)
    {
        httplib::Client client("127.0.0.1", m_port);
        const auto res = client.Get(path);
        return res ? Json::parse(res->body) : Json();
    }
    void setFaults(const std::string &faults)
    {
        httplib::Client client("127.0.0.1", m_port);
        client.Post("/_sim/faults", "{\"faults\":" + faults + "}", "application/json");
    }

private:
    QProcess m_process;
    QString m_output;
    QString m_url;
    int m_port = 0;
};

std::vector<Voucher> parseAll(const QStringList &replies)
{
    std::vector<Voucher> all;
    for (const QString &reply : replies)
        for (Voucher &v : TallyXmlParser::parseVouchers(reply))
            all.push_back(std::move(v));
    return all;
}

} // namespace

TEST(TallySimVouchers, AMonthOfVouchersArrivesWholeAndBalanced)
{
    VoucherSim sim;
    ASSERT_TRUE(sim.running()) << sim.output().toStdString();
    auto &clock = test::installFakeClock();
    int lastDone = 0;
    int total = 0;
    const QStringList replies = test::driveWithFakeClock(
        clock, TallyService().getAllVouchersBatched(kVoucherCompany, QStringLiteral("20240401"),
                                                    QStringLiteral("20240430"), [&](int done, int all) {
                                                        lastDone = done;
                                                        total = all;
                                                    }));
    ASSERT_GT(total, 150); // more than one batch
    EXPECT_EQ(lastDone, total);
    EXPECT_EQ(replies.size(), (total + 149) / 150);
    const std::vector<Voucher> vouchers = parseAll(replies);
    ASSERT_EQ(int(vouchers.size()), total);
    int withInventory = 0;
    for (const Voucher &v : vouchers) {
        EXPECT_TRUE(v.date.startsWith(QStringLiteral("202404"))) << v.date.toStdString();
        double sum = 0;
        for (const LedgerEntry &e : v.ledger_entries)
            sum += e.amount;
        EXPECT_NEAR(sum, 0.0, 0.01) << v.voucher_guid.toStdString();
        withInventory += v.inventory_entries.empty() ? 0 : 1;
    }
    EXPECT_GT(withInventory, 0);
}

TEST(TallySimVouchers, FaultsSurfaceAsErrorsNeverAsPartialVouchers)
{
    VoucherSim sim;
    ASSERT_TRUE(sim.running()) << sim.output().toStdString();
    auto &clock = test::installFakeClock();
    const QStringList guids = zuvo::waitFor(TallyService().fetchVoucherGUIDs(
        kVoucherCompany, QStringLiteral("20240401"), QStringLiteral("20240430")));
    ASSERT_FALSE(guids.isEmpty());
    const QStringList some = guids.mid(0, 20);
    const auto fetch = [&] {
        return test::driveWithFakeClock(
            clock, TallyService().fetchVouchersByGuidsBatched(
                       kVoucherCompany, some, QStringLiteral("20240401"), QStringLiteral("20240430")));
    };

    // Two failures, then the third attempt answers: 3 s and 5 s of waiting.
    sim.setFaults(R"([{"kind":"status","match":"VoucherBatch","count":2}])");
    const QDateTime start = clock.now();
    EXPECT_EQ(parseAll(fetch()).size(), size_t(some.size()));
    EXPECT_EQ(start.msecsTo(clock.now()), 8000);

    // Three failures end the fetch with Tally's status.
    sim.setFaults(R"([{"kind":"status","match":"VoucherBatch","count":3}])");
    EXPECT_THROW(fetch(), std::exception);

    // A reply cut in the middle is refused, never read as the vouchers before the cut.
    sim.setFaults(R"([{"kind":"malformed","match":"VoucherBatch"}])");
    EXPECT_THROW(parseAll(fetch()), TallyXmlParseException);

    // Blank markers in every value still give every voucher with its GUID.
    sim.setFaults(R"([{"kind":"ctrl4","match":"VoucherBatch"}])");
    const std::vector<Voucher> marked = parseAll(fetch());
    EXPECT_EQ(marked.size(), size_t(some.size()));

    // A GUID list that stops short is never the month's list, wherever it stops.
    for (const char *fraction : {"0.1", "0.5", "0.9"}) {
        sim.setFaults(std::string(R"([{"kind":"malformed","match":"VoucherGUIDs","cut_fraction":)") +
                      fraction + "}]");
        try {
            zuvo::waitFor(TallyService().fetchVoucherGUIDs(kVoucherCompany, QStringLiteral("20240401"),
                                                           QStringLiteral("20240430")));
            ADD_FAILURE() << "a list cut at " << fraction << " was taken whole";
        } catch (const TallyXmlParseException &e) {
            EXPECT_STREQ(e.what(), "Tally's voucher list ended before its last element") << fraction;
        }
    }
    sim.setFaults("[]");
}

TEST(TallySimVouchers, StockClosingKeepsAtMostTwoRequestsInFlight)
{
    VoucherSim sim;
    ASSERT_TRUE(sim.running()) << sim.output().toStdString();
    test::installFakeClock(QDateTime(QDate(2024, 9, 20), QTime(12, 0)));
    TallyService tally;
    const TallyService::StockClosingBalances closing =
        zuvo::waitFor(tally.getStockClosingBalances(kVoucherCompany, QStringLiteral("20240401")));
    const std::vector<StockItemClosingData> &items = closing.items;
    EXPECT_TRUE(closing.failedMonths.isEmpty());
    EXPECT_FALSE(items.empty());
    for (const StockItemClosingData &item : items)
        EXPECT_FALSE(item.stock_item_guid.isEmpty());
    QStringList dates;
    for (const StockItemClosingData &item : items)
        if (!dates.contains(item.closing_date))
            dates << item.closing_date;
    EXPECT_EQ(dates, QStringList({"20240430", "20240531", "20240630", "20240731", "20240831", "20240930"}));
    const Json stats = sim.get("/_sim/stats");
    ASSERT_TRUE(stats.is_object()) << stats.dump();
    EXPECT_LE(json::integer(stats, "max_in_flight"), 2) << stats.dump();
    EXPECT_EQ(json::integer(stats, "requests"), 12) << stats.dump();
}

// The two lanes take the next month as soon as they are free: one slow month does not hold up the
// months after it, and the months still come back in order.
TEST(TallySimVouchers, ASlowStockClosingMonthHoldsUpOnlyItsOwnLane)
{
    VoucherSim sim;
    ASSERT_TRUE(sim.running()) << sim.output().toStdString();
    test::installFakeClock(QDateTime(QDate(2024, 9, 20), QTime(12, 0)));
    // The slow month is held until the four later months have been answered, however slow the
    // machine; a client with one lane would leave it held the whole minute and overlap none.
    sim.setFaults(R"([{"kind": "slow", "match": "StockClosing", "skip": 1, "count": 1, "delay_ms": 60000,
                       "until_answered": 4}])");
    TallyService tally;
    const TallyService::StockClosingBalances closing =
        zuvo::waitFor(tally.getStockClosingBalances(kVoucherCompany, QStringLiteral("20240401")));
    sim.setFaults("[]");
    EXPECT_TRUE(closing.failedMonths.isEmpty());
    QStringList dates;
    for (const StockItemClosingData &item : closing.items)
        if (!dates.contains(item.closing_date))
            dates << item.closing_date;
    EXPECT_EQ(dates, QStringList({"20240430", "20240531", "20240630", "20240731", "20240831", "20240930"}));

    const Json recorded = sim.get("/_sim/requests");
    std::vector<Json> requests;
    for (const Json &r : recorded["requests"])
        if (r["label"].get<std::string>() == "StockClosing")
            requests.push_back(r);
    ASSERT_EQ(requests.size(), 6u);
    // The held request is the one that later months started and finished inside of. It is not
    // always the longest as the simulator times it: on a busy machine the first reply can take
    // longer than a hold that the other lane ends at once. Times are compared unrounded: the slow
    // reply goes out as the fourth later one is answered, in the same millisecond at times, and a
    // fifth can finish first where the simulator took the two lanes' first requests the other way.
    const auto ms = [](const Json &r, const char *key) { return r[key].get<double>(); };
    int meanwhile = 0;
    for (const Json &held : requests) {
        int inside = 0;
        for (const Json &r : requests)
            if (ms(r, "started_ms") > ms(held, "started_ms") &&
                ms(r, "finished_ms") <= ms(held, "finished_ms"))
                ++inside;
        meanwhile = std::max(meanwhile, inside);
    }
    EXPECT_GE(meanwhile, 4) << "the other lane should take every later month while one is slow";
}
