// The voucher PDF: a journal's voucher record, a sales invoice's tax invoice and its file name, a
// long voucher carried onto a second page, and the sample prefix. Read back with pdftotext.

#include "drilldown_test_support.h"
#include "rav_oze/rav_oze_db.h"
#include "services/exporters/demo_export_marker.h"
#include "services/exporters/pdf/voucher_ledger_pdf_service.h"
#include "services/session/demo_mode.h"
#include "widgets/universal_drilldown/voucher/voucher_detail_service.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Shared by all the tests here; render() uses the same company id and name, so the voucher and its
// document belong to one company.
const UniversalVoucherRequest kPdfRequest{kDdCompany, QStringLiteral("Dd Traders"), QStringLiteral("v-1"),
                                          QStringLiteral("Question Bank")};

// Turns a backend reply into a voucher through the real service, so the tests cover the reading of
// the reply as well as the drawing. When the service gives nothing, the expectation fails and an
// empty voucher is returned, which spares the caller from reading an empty optional.
VoucherDetail detailOf(const char *reply)
{
    std::optional<VoucherDetail> d = VoucherDetailService::fromReply(Json::parse(reply), kPdfRequest);
    EXPECT_TRUE(d);
    return d.value_or(VoucherDetail{});
}

// A copy of each document in ZUVO_TEST_ARTIFACTS_DIR when one is named, to look at.
VlPdfDoc render(const VoucherDetail &detail)
{
    VoucherLedgerPdf pdf(RavOzeDb::instance());
    VlPdfDoc doc = zuvo::waitFor(pdf.voucherPdf(kDdCompany, QStringLiteral("Dd Traders"), detail));
    // An unset variable reads as an empty string, and then nothing is written. A file that cannot
    // be opened is passed over, so the copy never decides whether a test passes.
    const QString dir = qEnvironmentVariable("ZUVO_TEST_ARTIFACTS_DIR");
    if (!dir.isEmpty()) {
        QFile out(dir + QLatin1Char('/') + doc.fileName);
        if (out.open(QIODevice::WriteOnly))
            out.write(doc.bytes);
    }
    return doc;
}

class VoucherPdf : public ::testing::Test
{
protected:
    // Skipping in SetUp() keeps the test body from running, so a machine without the tool reports
    // these tests as skipped and not as failed.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext reads the documents back";
    }
};

TEST_F(VoucherPdf, JournalIsAVoucherRecord)
{
    // The two entries are -400 and 400, which balance, hence the line about debits and credits.
    // The amount is printed without its sign as Rs 400.00, and the date 20240405 becomes
    // 05-Apr-2024.
    const VlPdfDoc doc =
        render(detailOf(R"({"voucher":{"voucher_type":"Journal","voucher_number":"J/4","date":"20240405",
        "narration":"Rent for April"},"ledgerEntries":[{"ledger_name":"Rent","amount":-400},{"ledger_name":"Cash","amount":400}]})"));
    const QStringList pages = ddPdfPages(doc.bytes);
    ASSERT_EQ(pages.size(), 1);
    // Runs of spaces and line breaks become one space, so a phrase is still found when the reader
    // spreads it over wider gaps or two lines.
    const QString text = pages[0].simplified();
    for (const char *piece :
         {"JOURNAL", "Voucher record", "NUMBER", "J/4", "DATE", "05-Apr-2024",
          "ACCOUNTING - HOW THIS HIT THE LEDGERS", "Debits equal credits as booked in Tally.", "Rs 400.00",
          "NARRATION", "Rent for April", "Authorised Signatory",
          "Computer-generated voucher record from the synced Tally books."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece << "\n" << text.toStdString();
    // The rule is quoted on the tax invoice below and must not appear on a plain voucher record.
    EXPECT_FALSE(text.contains(QStringLiteral("Rule 46")));
    // The slash of J/4 becomes an underscore, as it would otherwise split the file name into a
    // folder and a file.
    EXPECT_EQ(doc.fileName, QStringLiteral("Journal_J_4.pdf"));
}

TEST_F(VoucherPdf, SalesInvoiceIsATaxInvoice)
{
    // The buyer's -1180 balances sales of 1000 and IGST of 180, and appears as the total Rs
    // 1,180.00. The godown comes from a separate list that names the same stock item, which is why
    // the goods line reads Cable (Annex).
    const VlPdfDoc doc =
        render(detailOf(R"({"voucher":{"voucher_type":"Sales","voucher_number":"INV/12","date":"20240405",
        "party_ledger_name":"Buyer & Sons"},
        "ledgerEntries":[{"ledger_name":"Buyer & Sons","amount":-1180,"is_party_ledger":1},{"ledger_name":"Sales","amount":1000},
                         {"ledger_name":"IGST","amount":180}],
        "inventoryEntries":[{"stock_item_name":"Cable","amount":1000,"igst_amount":180,"billed_qty":"10 Nos","rate":"100/Nos","hsn_code":"8544"}],
        "batchAllocations":[{"stock_item_name":"Cable","godown_name":"Annex"}]})"));
    EXPECT_EQ(doc.fileName, QStringLiteral("Sales_Invoice_INV_12.pdf"));
    const QStringList pages = ddPdfPages(doc.bytes);
    ASSERT_EQ(pages.size(), 1);
    for (const char *piece :
         {"TAX INVOICE", "Original for recipient", "INVOICE NO", "INV/12", "BILL TO - BUYER", "Buyer & Sons",
          "DESCRIPTION OF GOODS", "Cable (Annex)", "8544", "10 Nos", "TAX & TOTAL", "Taxable Value", "IGST",
          "Rs 1,180.00", "Rule 46, CGST Rules 2017",
          "read straight from the synced Tally books - nothing is computed"})
        EXPECT_TRUE(pages[0].simplified().contains(QString::fromUtf8(piece))) << piece << "\n"
                                                                              << pages[0].toStdString();
}

TEST_F(VoucherPdf, LongVoucherFlowsOntoASecondPageWithTheStripAtTheEnd)
{
    // The ledger amount of 6000 matches the 60 items of 100 added below, so the voucher is
    // consistent as well as long.
    Json reply =
        Json::parse(R"({"voucher":{"voucher_type":"Sales","voucher_number":"BIG/1","date":"20240405"},
                                 "ledgerEntries":[{"ledger_name":"Cash","amount":-6000},{"ledger_name":"Sales","amount":6000}]})");
    Json items = Json::array();
    for (int i = 1; i <= 60; ++i)
        items.push_back(
            {{"stock_item_name", "Item " + std::to_string(i)}, {"amount", 100}, {"billed_qty", "1 Nos"}});
    reply["inventoryEntries"] = items;
    const VlPdfDoc doc = render(*VoucherDetailService::fromReply(reply, kPdfRequest));
    const QStringList pages = ddPdfPages(doc.bytes);
    // At least two pages are asked for, not an exact number, so small changes of spacing do not
    // break the test. It stops here otherwise, as the first and last page must differ for the
    // checks below.
    ASSERT_GE(pages.size(), 2);
    // The space after the 1 keeps Item 10 to Item 19 from matching.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Item 1 ")));
    // Searched in all the pages together, because the page on which the last item lands is not
    // fixed.
    EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("Item 60")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Authorised Signatory")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Rule 46")));
    // Together with the check on the last page, this shows that the signature strip is not
    // repeated on every page.
    EXPECT_FALSE(pages.first().contains(QStringLiteral("Authorised Signatory")));
}

TEST_F(VoucherPdf, SampleModeStampsTheFileName)
{
    // Sample mode is shared by the whole process. It is set before rendering, because the document
    // takes its mark at that moment, and reset before the checks so that later tests do not get
    // the prefix.
    DemoMode::isActiveNotifier().setValue(DemoCompany::all().first());
    const VlPdfDoc doc =
        render(detailOf(R"({"voucher":{"voucher_type":"Journal","voucher_number":"J/4","date":"20240405"},
        "ledgerEntries":[{"ledger_name":"Rent","amount":-400},{"ledger_name":"Cash","amount":400}]})"));
    DemoMode::resetForTest();
    EXPECT_EQ(doc.fileName, QStringLiteral("SAMPLE_Journal_J_4.pdf"));
    // value(0) gives an empty string when there are no pages, so a broken document fails the check
    // instead of reading past the list.
    EXPECT_TRUE(ddPdfPages(doc.bytes).value(0).contains(QStringLiteral("SAMPLE DATA")));
}

} // namespace
