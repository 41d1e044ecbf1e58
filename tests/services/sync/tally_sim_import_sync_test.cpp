// A voucher written into Tally enters its books: the next incremental sync brings it to the cloud,
// and so do the incremental and the full sync for vouchers dated months or a year ahead.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_service.h"
#include "services/vouchers/tally_voucher_writer_service.h"
#include "sync_fixture.h"
#include "utils/clock.h"
#include "utils/wait_for.h"

#include <QDate>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zuvo;
using voucher_writer::InventoryItem;
using voucher_writer::SalesVoucherPayload;
using voucher_writer::TallyWriteResult;
using WriterLine = voucher_writer::LedgerEntry;

namespace {

// Posts sales invoices through the voucher writer to the simulated Tally, runs real syncs, and
// checks what then stands in the cloud tables. Both tests first run a full sync as the baseline,
// read the masters from the simulator, and build invoices from them so that ledger, item and
// godown names exist in the books. The simulator's import list links a posted invoice to the GUID
// Tally gave it, and the cloud rows are looked up by that GUID. Each test clears the fixture's run
// log just before a later sync, so the log entries it checks belong to that run alone.
class TallySimImport : public test::SyncFixture
{
protected:
    // Matches the direct parent only: a ledger in a subgroup of the given group is not found. The
    // first match in the simulator's order wins.
    QString firstLedgerUnder(const Json &masters, const char *parent)
    {
        for (const Json &l : masters["ledgers"])
            if (l["parent"] == parent)
                return QString::fromStdString(l["name"].get<std::string>());
        // An empty name means no ledger matched; invoiceOn turns that into a test failure.
        return {};
    }

    // A sale of four units of the second stock item at 100 with 9% CGST and SGST, from the masters.
    SalesVoucherPayload invoiceOn(const Json &masters, const QString &date)
    {
        const Json &item = masters["stock_items"][1];
        SalesVoucherPayload p;
        p.companyName = m_company;
        p.voucherType = QStringLiteral("Sales");
        p.date = date;
        p.partyLedgerName = firstLedgerUnder(masters, "Sundry Debtors");
        // EXPECT rather than ASSERT, because ASSERT macros need a function returning void; the
        // payload is still returned after a failure here.
        EXPECT_FALSE(p.partyLedgerName.isEmpty()) << masters.dump();
        // importedGuid finds the booked voucher by this id, which tells apart invoices built from
        // the same masters.
        p.remoteId = TallyVoucherWriterService::generateRemoteId();
        // The party's total equals the item value plus both taxes: 400 + 36.25 + 36.25 = 472.5.
        // The sales side has no line here; it comes from the item below, which names its ledger.
        p.ledgerEntries = {WriterLine{p.partyLedgerName, true, 472.5, {}, true, false},
                           WriterLine{QStringLiteral("CGST"), false, 36.25, {}, false, true},
                           WriterLine{QStringLiteral("SGST"), false, 36.25, {}, false, true}};
        p.items = {InventoryItem{QString::fromStdString(item["name"].get<std::string>()),
                                 QStringLiteral("Sales Account"),
                                 QString::fromStdString(masters["godowns"][0]["name"].get<std::string>()),
                                 4,
                                 100,
                                 400,
                                 QString::fromStdString(item["unit"].get<std::string>()),
                                 {}}};
        return p;
    }
    // Percent-encoded so that a space or an ampersand in the company name cannot break the query
    // string.
    std::string companyQuery() const { return QUrl::toPercentEncoding(m_company).toStdString(); }
    // The GUID Tally gave the import of that remote id; empty when it has none.
    QString importedGuid(const QString &remoteId)
    {
        const Json imports = control("GET", "/_sim/imports?company=" + companyQuery())["imports"];
        for (const Json &v : imports)
            if (v["remote_id"] == remoteId.toStdString())
                return QString::fromStdString(v["guid"].get<std::string>());
        return {};
    }
    QString cloudDateOf(const QString &guid)
    {
        // max() gives one row even when no voucher matches, and COALESCE turns its NULL into an
        // empty string, so a missing voucher compares unequal to a date instead of leaving no row
        // to read.
        return scalar("SELECT COALESCE(max(date), '') FROM " + AwsSyncService::_getSchemaName(m_guid) +
                      ".vouchers WHERE voucher_guid = '" + guid + "'");
    }
};

TEST_F(TallySimImport, APostedInvoiceReachesTheCloudWithTheNextIncrementalSync)
{
    selectCompany();
    {
        SyncService sync;
        zuvo::waitFor(sync.syncAllData({}));
    }
    const std::string company = companyQuery();
    const Json masters = control("GET", "/_sim/masters?company=" + company);
    const Json &item = masters["stock_items"][1];
    const SalesVoucherPayload p = invoiceOn(masters, QStringLiteral("20240620"));
    const TallyVoucherWriterService writer(m_url, std::chrono::seconds(60));
    const TallyWriteResult posted = zuvo::waitFor(writer.postSalesVoucher(p));
    ASSERT_TRUE(posted.success) << posted.error.value_or(QString()).toStdString();

    const Json imports = control("GET", "/_sim/imports?company=" + company)["imports"];
    // Must hold before the first import is read below; it also shows that the one post booked
    // exactly one voucher.
    ASSERT_EQ(imports.size(), 1u);
    const QString guid = QString::fromStdString(imports[0]["guid"].get<std::string>());

    m_log.clear();
    SyncService sync;
    zuvo::waitFor(sync.syncIncrementalData({}));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    expectCloudEqualsBooks();

    const QString schema = AwsSyncService::_getSchemaName(m_guid);
    EXPECT_EQ(scalar("SELECT voucher_type FROM " + schema + ".vouchers WHERE voucher_guid = '" + guid + "'"),
              QStringLiteral("Sales"));
    // Ordering by amount puts the party's negative line first; the ledger name settles the tie
    // between the two taxes at 36.25.
    const PgResult lines =
        exec("SELECT ledger_name, amount FROM " + schema + ".voucher_ledger_entries WHERE voucher_guid = '" +
             guid + "' ORDER BY amount, ledger_name");
    std::vector<std::pair<QString, double>> got;
    for (size_t i = 0; i < lines.rows.size(); ++i)
        got.emplace_back(lines.text(i, 0), lines.text(i, 1).toDouble());
    // The party's debit is stored negative, the credits positive, and the four sum to zero. The
    // 400 comes from the item's sales ledger. Exact comparison of doubles works because 472.5,
    // 36.25 and 400 have exact binary forms.
    const std::vector<std::pair<QString, double>> expected{{p.partyLedgerName, -472.5},
                                                           {QStringLiteral("CGST"), 36.25},
                                                           {QStringLiteral("SGST"), 36.25},
                                                           {QStringLiteral("Sales Account"), 400}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(scalar("SELECT stock_item_name FROM " + schema +
                     ".voucher_inventory_entries WHERE voucher_guid = '" + guid + "'"),
              QString::fromStdString(item["name"].get<std::string>()));
}

// The sync asks Tally up to the month of its latest voucher, and the incremental run compares every
// GUID Tally lists: a bill dated next month or next year is the books' as much as today's.
TEST_F(TallySimImport, VouchersDatedNextMonthAndNextYearReachTheCloudByTheIncrementalAndTheFullSync)
{
    selectCompany();
    {
        SyncService sync;
        zuvo::waitFor(sync.syncAllData({}));
    }
    const Json masters = control("GET", "/_sim/masters?company=" + companyQuery());
    // Taken from the clock, not fixed, so the vouchers lie ahead of the current date whenever the
    // test runs.
    const QDate today = Clock::instance().now().toLocalTime().date();
    // QDate clamps to the end of a shorter month: 31 January plus one month is the last day of
    // February, so both dates are valid.
    const QDate dates[] = {today.addMonths(1), today.addYears(1)};
    const TallyVoucherWriterService writer(m_url, std::chrono::seconds(60));
    // Filled in step: entry i of one list belongs to entry i of the other, which the checks after
    // each sync rely on.
    QStringList guids, ymds;
    for (const QDate &date : dates) {
        const QString ymd = date.toString(QStringLiteral("yyyyMMdd"));
        const SalesVoucherPayload invoice = invoiceOn(masters, ymd);
        const TallyWriteResult posted = zuvo::waitFor(writer.postSalesVoucher(invoice));
        ASSERT_TRUE(posted.success) << ymd.toStdString() << " "
                                    << posted.error.value_or(QString()).toStdString();
        guids << importedGuid(invoice.remoteId);
        // Checked apart from the post's own success: without a GUID the later cloud lookups would
        // have nothing to find.
        ASSERT_FALSE(guids.back().isEmpty()) << "Tally did not book the voucher of " << ymd.toStdString();
        ymds << ymd;
    }

    m_log.clear();
    {
        SyncService sync;
        zuvo::waitFor(sync.syncIncrementalData({}));
    }
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    // Compares the stored date as well as presence, so a voucher moved to another date fails too.
    // EXPECT lets both vouchers be reported in one run.
    for (qsizetype i = 0; i < guids.size(); ++i)
        EXPECT_EQ(cloudDateOf(guids[i]), ymds[i]) << "after the incremental sync";
    expectCloudEqualsBooks();

    // The full sync builds the copy again from Tally alone: what it leaves out is gone.
    m_log.clear();
    {
        SyncService sync;
        zuvo::waitFor(sync.syncAllData({}));
    }
    // The same GUIDs and dates must hold after the rebuild, so a full sync that stopped at today's
    // month would fail here even though the incremental one had passed.
    for (qsizetype i = 0; i < guids.size(); ++i)
        EXPECT_EQ(cloudDateOf(guids[i]), ymds[i]) << "after the full sync";
    expectCloudEqualsBooks();
}

} // namespace
