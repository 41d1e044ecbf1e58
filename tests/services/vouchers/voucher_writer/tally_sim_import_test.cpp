// The simulator's own import rules, through the writer: vouchers built from its masters are
// created and enter the books, a repeated remote id alters, and what Tally refuses is named.

#include "support/build_paths.h"
#include "utils/wait_for.h"
#include "writer_fixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class TallySimImport : public WriterTest
{
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        masters = sim->control("GET", "/_sim/masters?company=Writer%20%26%20Sons%20(Pune)");
        ASSERT_TRUE(masters.is_object());
    }

    QString ledgerUnder(const char *parent) const
    {
        for (const Json &l : masters["ledgers"])
            if (l["parent"] == parent)
                return QString::fromStdString(l["name"].get<std::string>());
        ADD_FAILURE() << "no ledger under " << parent;
        return {};
    }

    // A sale of 2 units of the first stock item at 100 with 9% CGST and SGST, from the masters.
    SalesVoucherPayload simInvoice() const
    {
        const Json &item = masters["stock_items"][0];
        SalesVoucherPayload p;
        p.companyName = kWriterCompany;
        p.companyState = QStringLiteral("Karnataka");
        p.companyGstin = QStringLiteral("29AAACW1234F1Z5");
        p.voucherType = QStringLiteral("Sales");
        p.date = QStringLiteral("20240510");
        p.partyLedgerName = ledgerUnder("Sundry Debtors");
        p.remoteId = TallyVoucherWriterService::generateRemoteId();
        p.ledgerEntries = {LedgerEntry{p.partyLedgerName,
                                       true,
                                       236,
                                       {{QStringLiteral("INV-9"), QStringLiteral("New Ref"), 236}},
                                       true,
                                       false},
                           LedgerEntry{QStringLiteral("CGST"), false, 18, {}, false, true},
                           LedgerEntry{QStringLiteral("SGST"), false, 18, {}, false, true}};
        p.items = {InventoryItem{QString::fromStdString(item["name"].get<std::string>()),
                                 QStringLiteral("Sales Account"),
                                 QString::fromStdString(masters["godowns"][0]["name"].get<std::string>()),
                                 2,
                                 100,
                                 200,
                                 QString::fromStdString(item["unit"].get<std::string>()),
                                 {}}};
        return p;
    }

    Json imported(const QString &remoteId) const
    {
        const Json list =
            sim->control("GET", "/_sim/imports?company=Writer%20%26%20Sons%20(Pune)")["imports"];
        for (const Json &v : list)
            if (v["remote_id"] == remoteId.toStdString())
                return v;
        return nullptr;
    }

    int64_t vouchersInBooks() const
    {
        return sim->control("GET", "/_sim/summary?company=Writer%20%26%20Sons%20(Pune)")["vouchers"]
            .get<int64_t>();
    }

    Json masters;
};

TEST_F(TallySimImport, AJournalAndAnInvoiceFromTheMastersAreCreatedAndEnterTheBooks)
{
    const int64_t before = vouchersInBooks();
    const int64_t lastAlter =
        sim->control("GET", "/_sim/companies")["companies"][0]["last_alter_id"].get<int64_t>();
    sim->control("DELETE", "/_sim/requests");
    const VoucherPayload j = simJournal();
    const TallyWriteResult journal = post(j);
    ASSERT_TRUE(journal.success) << journal.error.value_or(QString()).toStdString();
    const SalesVoucherPayload inv = simInvoice();
    const TallyWriteResult invoice = postSales(inv);
    ASSERT_TRUE(invoice.success) << invoice.error.value_or(QString()).toStdString()
                                 << invoice.responseXml.value_or(QString()).toStdString();
    ASSERT_TRUE(journal.tallyVoucherId && invoice.tallyVoucherId);
    EXPECT_LT(journal.tallyVoucherId->toLongLong(), invoice.tallyVoucherId->toLongLong());
    EXPECT_EQ(vouchersInBooks(), before + 2);

    const Json listedJournal = imported(j.remoteId);
    ASSERT_TRUE(listedJournal.is_object());
    EXPECT_EQ(listedJournal["tally_id"].get<int64_t>(), journal.tallyVoucherId->toLongLong());
    EXPECT_EQ(listedJournal["voucher_type"], "Journal");
    EXPECT_EQ(listedJournal["action"], "created");
    EXPECT_GT(listedJournal["alter_id"].get<int64_t>(), lastAlter);
    EXPECT_EQ(listedJournal["ledger_lines"][0]["amount"], "-1500.00");
    const Json listedInvoice = imported(inv.remoteId);
    ASSERT_TRUE(listedInvoice.is_object());
    EXPECT_EQ(listedInvoice["party"], inv.partyLedgerName.toStdString());
    ASSERT_EQ(listedInvoice["inventory_lines"].size(), 1u);
    EXPECT_EQ(listedInvoice["inventory_lines"][0]["amount"], "200.00");
    EXPECT_EQ(listedInvoice["inventory_lines"][0]["ledger"], "Sales Account");
    EXPECT_EQ(listedInvoice["ledger_lines"].size(), 3u);
    EXPECT_GT(listedInvoice["alter_id"], listedJournal["alter_id"]);

    const Json requests = sim->control("GET", "/_sim/requests")["requests"];
    EXPECT_EQ(requests.size(), 2u);
    for (const Json &r : requests)
        EXPECT_EQ(r["label"], "Import Data");
    sim->control("DELETE", "/_sim/imports");
    EXPECT_TRUE(sim->control("GET", "/_sim/imports")["imports"].empty());
    EXPECT_EQ(vouchersInBooks(), before + 2) << "the books keep what was imported";
}

TEST_F(TallySimImport, TheSameRemoteIdAgainAltersAndIsNotCreated)
{
    VoucherPayload j = simJournal();
    const TallyWriteResult first = post(j);
    ASSERT_TRUE(first.success) << first.error.value_or(QString()).toStdString();
    const int64_t before = vouchersInBooks();
    j.ledgerEntries[0].amount = j.ledgerEntries[1].amount = 2500;
    const TallyWriteResult again = post(j);
    EXPECT_FALSE(again.success);
    EXPECT_EQ(again.error, QStringLiteral("Voucher was not created"));
    EXPECT_TRUE(again.responseXml->contains(QStringLiteral("<ALTERED>1</ALTERED>")))
        << again.responseXml->toStdString();
    EXPECT_TRUE(again.responseXml->contains(QStringLiteral("<CREATED>0</CREATED>")));
    EXPECT_EQ(vouchersInBooks(), before);
    const Json listed = imported(j.remoteId);
    EXPECT_EQ(listed["action"], "altered");
    EXPECT_EQ(listed["tally_id"].get<int64_t>(), first.tallyVoucherId->toLongLong());
    EXPECT_EQ(listed["ledger_lines"][0]["amount"], "-2500.00");
}

struct RefusalCase
{
    const char *name;
    std::function<void(SalesVoucherPayload &)> change;
    const char *error; // exact, or the start when it ends in "*"
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class TallySimImportRefusals : public TallySimImport, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(TallySimImportRefusals, NameWhatTallyRefused)
{
    SalesVoucherPayload p = simInvoice();
    GetParam().change(p);
    const int64_t before = vouchersInBooks();
    const TallyWriteResult r = postSales(p);
    EXPECT_FALSE(r.success);
    const std::string error = r.error.value_or(QString()).toStdString();
    std::string expected = GetParam().error;
    if (expected.back() == '*')
        EXPECT_EQ(error.substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1)) << error;
    else
        EXPECT_EQ(error, expected);
    EXPECT_EQ(vouchersInBooks(), before);
    EXPECT_FALSE(imported(p.remoteId).is_object());
}

INSTANTIATE_TEST_SUITE_P(
    TallySimImport, TallySimImportRefusals,
    ::testing::Values(
        RefusalCase{
            "UnknownLedger",
            [](SalesVoucherPayload &p) { p.ledgerEntries[1].ledgerName = QStringLiteral("Nowhere Tax"); },
            "Ledger 'Nowhere Tax' does not exist!"},
        RefusalCase{"UnknownSalesLedger",
                    [](SalesVoucherPayload &p) { p.items[0].ledgerName = QStringLiteral("Sales Elsewhere"); },
                    "Ledger 'Sales Elsewhere' does not exist!"},
        RefusalCase{"UnknownPartyLedger",
                    [](SalesVoucherPayload &p) { p.partyLedgerName = QStringLiteral("Stranger"); },
                    "Ledger 'Stranger' does not exist!"},
        RefusalCase{"UnknownStockItem",
                    [](SalesVoucherPayload &p) { p.items[0].stockItemName = QStringLiteral("Unobtainium"); },
                    "Stock Item 'Unobtainium' does not exist!"},
        RefusalCase{"UnknownGodown",
                    [](SalesVoucherPayload &p) { p.items[0].godownName = QStringLiteral("Mars Depot"); },
                    "Godown 'Mars Depot' does not exist!"},
        RefusalCase{"UnknownVoucherType",
                    [](SalesVoucherPayload &p) { p.voucherType = QStringLiteral("Sale Bill"); },
                    "Voucher Type 'Sale Bill' does not exist!"},
        RefusalCase{"OffByOnePaisa", [](SalesVoucherPayload &p) { p.ledgerEntries[2].amount = 18.01; },
                    "Voucher totals do not match!*"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TallySimImport, TallyDownIsANetworkErrorAndTheLastReplyFileStays)
{
    const TallyWriteResult ok = post(simJournal());
    ASSERT_TRUE(ok.success);
    const QString response = supportFile(TallyVoucherWriterService::kResponseFileName);
    sim->control("POST", "/_sim/faults",
                 Json{{"faults", Json::array({Json{{"kind", "down"}, {"match", "Import"}}})}});
    const TallyWriteResult down = post(simJournal());
    EXPECT_FALSE(down.success);
    EXPECT_TRUE(down.error.value_or(QString()).startsWith(QStringLiteral("Network error: ")))
        << down.error.value_or(QString()).toStdString();
    QFile f(response);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), *ok.responseXml);
}

TEST_F(TallySimImport, TheEnvelopeFormOfNewerReleasesIsReadToo)
{
    TallySimProcess newer(kWriterCompany, 50, {QStringLiteral("--import-envelope")});
    ASSERT_TRUE(newer.running()) << newer.output().toStdString();
    const TallyVoucherWriterService w(newer.url(), std::chrono::seconds(60));
    const TallyWriteResult r = zuvo::waitFor(w.postVoucher(simJournal()));
    EXPECT_TRUE(r.success) << r.error.value_or(QString()).toStdString();
    EXPECT_TRUE(r.responseXml->contains(QStringLiteral("<IMPORTRESULT>")));
    EXPECT_TRUE(r.tallyVoucherId.has_value());
}

TEST_F(TallySimImport, ZuvoVouchersPostsABalancedJournalByHand)
{
    const VoucherPayload j = simJournal();
    Json ledgers = Json::array();
    for (const LedgerEntry &e : j.ledgerEntries)
        ledgers.push_back({{"ledgerName", e.ledgerName.toStdString()},
                           {"isDebit", e.isDebit},
                           {"amount", e.amount},
                           {"billAllocations", Json::array()}});
    const Json voucher{{"companyName", j.companyName.toStdString()},
                       {"voucherType", "Journal"},
                       {"isSales", false},
                       {"date", j.date.toStdString()},
                       {"narration", "by hand"},
                       {"partyLedgerName", ""},
                       {"remoteId", j.remoteId.toStdString()},
                       {"ledgerEntries", ledgers},
                       {"items", Json::array()}};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("voucher.json"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(voucher.dump()));
    }
    const auto run = [&](const QStringList &args, QString &out) {
        QProcess cli;
        cli.setProcessChannelMode(QProcess::MergedChannels);
        cli.start(test::binPath("zuvo-vouchers"), args);
        cli.waitForFinished(60000);
        out = QString::fromUtf8(cli.readAll());
        return cli.exitCode();
    };
    QString out;
    EXPECT_EQ(run({"post", "--tally", sim->url(), "--file", file}, out), 0) << out.toStdString();
    const QStringList lines = out.trimmed().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("result: success id="))) << out.toStdString();
    EXPECT_FALSE(lines.last().endsWith(QStringLiteral("id=-")));
    EXPECT_TRUE(out.contains(QStringLiteral("TALLY VERDICT: created=1 errors=0")));
    EXPECT_TRUE(imported(j.remoteId).is_object());

    EXPECT_EQ(run({"post", "--tally", sim->url(), "--file", file}, out), 1) << out.toStdString();
    EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral("result: failed error=Voucher was not created")))
        << out.toStdString();
    EXPECT_EQ(
        run({"post", "--tally", sim->url(), "--file", dir.filePath(QStringLiteral("missing.json"))}, out), 2);
    EXPECT_TRUE(out.contains(QStringLiteral("missing.json"))) << out.toStdString();
}

} // namespace
