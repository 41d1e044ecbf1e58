// Pictures of the drill-down when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots): the
// ledger and stock views on a desktop window and a phone (one month of the stock, the ledger in a
// narrow window scrolled sideways), the error state, the period picker and the voucher modal on both, each
// light and dark, drawn from fixture records.

#include "drilldown_test_support.h"
#include "support/qml_harness.h"
#include "widgets/universal_drilldown/universal_drilldown.h"

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// These replies share the ok/data envelope, and the ledger name and GSTIN here match the party in
// kPicVoucher, so the statement and the voucher modal look like one set of books.
const QByteArray kPicMaster =
    R"({"ok":true,"data":{"ledger":{"name":"Sharma Electricals","gstin":"27AAPFS1234K1Z9",
    "income_tax_number":"AAPFS1234K"},"groupPath":["Current Assets","Sundry Debtors"]}})";
// Negative amounts are debits here, as the vouchers below show (amount -118000 goes with debit
// 118000), so the ledger opens 42,500 on the debit side.
const QByteArray kPicOpening = R"({"ok":true,"data":{"opening":-42500}})";
// With the opening of 42,500 the running debit balance goes 160,500, 60,500, 125,400, 119,500 and
// ends at 39,500. Each row carries both the signed amount and its debit and credit split, so an
// edit has to change them together.
const QByteArray kPicVouchers = R"({"ok":true,"data":{"vouchers":[
    {"voucher_guid":"v1","date":"20240412","voucher_type":"Sales","voucher_number":"INV/104","amount":-118000,"debit":118000,"credit":0,"narration":"Copper cable, 40 coils"},
    {"voucher_guid":"v2","date":"20240425","voucher_type":"Receipt","voucher_number":"RC/31","amount":100000,"debit":0,"credit":100000,"narration":"NEFT UTR 4421"},
    {"voucher_guid":"v3","date":"20240508","voucher_type":"Sales","voucher_number":"INV/131","amount":-64900,"debit":64900,"credit":0,"narration":"MCB boxes"},
    {"voucher_guid":"v4","date":"20240530","voucher_type":"Credit Note","voucher_number":"CN/6","amount":5900,"debit":0,"credit":5900,"narration":"Damaged coil returned"},
    {"voucher_guid":"v5","date":"20240614","voucher_type":"Receipt","voucher_number":"RC/47","amount":80000,"debit":0,"credit":80000,"narration":"Cheque 000981"}]}})";
// The detail of INV/104, the first voucher above. The ledger entries add up to zero (-118000 +
// 100000 + 9000 + 9000), and the item line is 40 coils at 2,500, which gives the 100000 before
// tax. The mailing address is itself a JSON array held in a string, hence the escaped quotes
// inside the raw literal.
const QByteArray kPicVoucher = R"({"ok":true,"data":{
    "voucher":{"voucher_type":"Sales","voucher_number":"INV/104","date":"20240412","party_ledger_name":"Sharma Electricals",
               "reference":"PO 7781","place_of_supply":"Maharashtra","created_at":"2024-04-12 18:05:11","narration":"Copper cable, 40 coils"},
    "ledgerEntries":[{"ledger_name":"Sharma Electricals","amount":-118000,"is_party_ledger":1},{"ledger_name":"Sales 18%","amount":100000},
                     {"ledger_name":"CGST 9%","amount":9000},{"ledger_name":"SGST 9%","amount":9000}],
    "inventoryEntries":[{"stock_item_name":"Copper Cable 2.5 sq mm","amount":100000,"cgst_amount":9000,"sgst_amount":9000,
                         "billed_qty":"40 Coils","rate":"2,500.00/Coil","hsn_code":"8544"}],
    "batchAllocations":[{"stock_item_name":"Copper Cable 2.5 sq mm","godown_name":"Bhiwandi","batch_name":"CU-24-04"}],
    "billAllocations":[{"bill_name":"INV/104","bill_type":"New Ref","amount":-118000,"bill_credit_period":"30 Days"}],
    "partyLedger":{"gstin":"27AAPFS1234K1Z9","income_tax_number":"AAPFS1234K","mailing_state":"Maharashtra",
                   "mailing_address":"[\"Shop 4, Lamington Road\", \"Mumbai\"]","mailing_pincode":"400007"}}})";

// Seeds one item whose stock runs from 30 coils through 80, 40, 65 and 35 to 23, with movements in
// April, May and June so that there is more than one month to show. The opening value of 66000 is
// 30 coils at 2,200, the same rate as the first purchase.
void stockFixture()
{
    // The rows are tied together by guid, not by their numeric ids: an inventory entry names its
    // voucher and its item, and a voucher names its type. Purchases carry a negative amount with
    // is_deemed_positive 1, sales a positive amount with 0. Just the first two vouchers have batch
    // rows.
    booksSql({
        "INSERT INTO voucher_types (id, company_guid, voucher_type_guid, name, reserved_name) VALUES "
        "(1, 'dd-co', 'vt-p', 'Purchase', 'Purchase'), (2, 'dd-co', 'vt-s', 'Sales', 'Sales')",
        "INSERT INTO stock_items (id, company_guid, stock_item_guid, name, parent, category, base_units, "
        "costing_method, "
        "latest_hsn_code, latest_igst_rate) VALUES (1, 'dd-co', 'si-1', 'Copper Cable 2.5 sq mm', 'Cables', "
        "'Electrical', "
        "'Coils', 'Avg. Cost', '8544', 18)",
        "INSERT INTO stock_item_batch_allocation (id, company_guid, stock_item_guid, godown_name, "
        "opening_balance, "
        "opening_value) VALUES (1, 'dd-co', 'si-1', 'Bhiwandi', 30, 66000)",
        "INSERT INTO vouchers (id, company_guid, voucher_guid, master_id, date, voucher_type, "
        "voucher_type_guid, "
        "voucher_number) VALUES (1, 'dd-co', 'v-1', 1, '20240403', 'Purchase', 'vt-p', 'P/88'), "
        "(2, 'dd-co', 'v-2', 2, '20240412', 'Sales', 'vt-s', 'INV/104'), (3, 'dd-co', 'v-3', 3, '20240509', "
        "'Purchase', "
        "'vt-p', 'P/97'), (4, 'dd-co', 'v-4', 4, '20240522', 'Sales', 'vt-s', 'INV/140'), (5, 'dd-co', "
        "'v-5', 5, "
        "'20240618', 'Sales', 'vt-s', 'INV/171')",
        "INSERT INTO voucher_inventory_entries (id, company_guid, voucher_guid, stock_item_guid, "
        "stock_item_name, "
        "billed_qty, rate, amount, is_deemed_positive) VALUES "
        "(1, 'dd-co', 'v-1', 'si-1', 'Copper Cable 2.5 sq mm', '50 Coils', '2,200/Coil', -110000, 1), "
        "(2, 'dd-co', 'v-2', 'si-1', 'Copper Cable 2.5 sq mm', '40 Coils', '2,500/Coil', 100000, 0), "
        "(3, 'dd-co', 'v-3', 'si-1', 'Copper Cable 2.5 sq mm', '25 Coils', '2,240/Coil', -56000, 1), "
        "(4, 'dd-co', 'v-4', 'si-1', 'Copper Cable 2.5 sq mm', '30 Coils', '2,520/Coil', 75600, 0), "
        "(5, 'dd-co', 'v-5', 'si-1', 'Copper Cable 2.5 sq mm', '12 Coils', '2,540/Coil', 30480, 0)",
        "INSERT INTO voucher_batch_allocations (id, company_guid, voucher_guid, stock_item_guid, "
        "stock_item_name, "
        "batch_name, godown_name) VALUES (1, 'dd-co', 'v-1', 'si-1', 'Copper Cable 2.5 sq mm', 'CU-24-04', "
        "'Bhiwandi'), "
        "(2, 'dd-co', 'v-2', 'si-1', 'Copper Cable 2.5 sq mm', 'CU-24-04', 'Bhiwandi')",
    });
}

// Holds what the pictures share: the output folder, the scripted server and the seeded stock are
// set up once, while take() builds a new harness for every picture. The open functions script the
// replies their page needs and then ask for the page.
class DrilldownPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        // Skipping here returns from SetUp before anything is scripted or seeded, and the test
        // body does not run. TearDown still does.
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        // Saving an image does not create missing folders, so the whole path is made first.
        QDir().mkpath(dir);
        scriptBackend(server);
        stockFixture();
    }
    void TearDown() override { SessionPort::reset(); }

    // One picture: the harness in the theme and size, `open` run, then settled and grabbed.
    void take(const QString &name, bool dark, QSize size, const std::function<void(QmlHarness &)> &open)
    {
        // A local harness, so no window size, theme or scroll position carries over from one
        // picture to the next.
        QmlHarness h{QmlHarness::Engine::Program};
        // The background rectangle comes before the layer because later siblings are drawn on top.
        // Theme and colours sit on the root, from which the children inherit them.
        QQuickItem *root =
            h.load(QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { "
                              "Material.theme: ") +
                   (dark ? "Material.Dark" : "Material.Light") +
                   "; Material.primary: Material.Blue; Material.accent: \"#1A6FD8\"\n"
                   "Rectangle { anchors.fill: parent; color: Material.background }\n"
                   "UniversalDrilldownLayer { anchors.fill: parent } }");
        // A fatal check leaves only take(), so after a failed load the test goes on with the next
        // picture.
        ASSERT_NE(root, nullptr);
        // Window and root item are both sized, and settled, before `open` runs, so the page is
        // laid out at its final width from the start.
        root->window()->resize(size);
        root->setSize(size);
        h.settle(100);
        open(h);
        // The longer wait covers what `open` set going, such as replies still to arrive, before
        // the window is grabbed.
        h.settle(900);
        // The name becomes for example drilldown-error.png in light and drilldown-error-dark.png
        // in dark, and the suffix selects the image format. A failed save is reported without
        // stopping the remaining pictures.
        EXPECT_TRUE(h.grab().save(dir + QLatin1Char('/') + name +
                                  (dark ? QStringLiteral("-dark") : QString()) + QStringLiteral(".png")));
    }
    // The three replies are queued before the page is requested, in the order master, opening,
    // vouchers. They are scripted again on every call, since each picture loads the ledger anew.
    void openLedger()
    {
        server.script({{200, kPicMaster}, {200, kPicOpening}, {200, kPicVouchers}});
        showUniversalLedgerDrilldown({kDdCompany, QStringLiteral("Mehta Trading Co"), QStringLiteral("l-1"),
                                      QStringLiteral("Sharma Electricals"), ddPeriod(),
                                      QStringLiteral("Question Bank")});
    }
    // Scripts no replies, because the figures come from the rows stockFixture() inserted. The guid
    // has to stay the si-1 used there.
    void openStock()
    {
        showUniversalStockItemDrilldown(
            stockRequest(QStringLiteral("Copper Cable 2.5 sq mm"), QStringLiteral("si-1")));
    }

    // Members are built in this order and destroyed in reverse, so `away` is in place before SetUp
    // seeds the books and outlives the server.
    AwayBooksSource away;
    QString dir;
    ScriptedHttpServer server;
};

// Takes ten pictures in each theme, twenty files in all, in one test so that the fixture is seeded
// once.
TEST_F(DrilldownPictures, LedgerStockErrorPickerAndVoucher)
{
    const QSize desktop(1280, 860), phone(390, 844);
    for (const bool dark : {false, true}) {
        take(QStringLiteral("drilldown-ledger-desktop"), dark, desktop, [&](QmlHarness &) { openLedger(); });
        take(QStringLiteral("drilldown-ledger-mobile"), dark, phone, [&](QmlHarness &) { openLedger(); });
        take(QStringLiteral("drilldown-stock-desktop"), dark, desktop, [&](QmlHarness &) { openStock(); });
        take(QStringLiteral("drilldown-stock-mobile"), dark, phone, [&](QmlHarness &) { openStock(); });
        take(QStringLiteral("drilldown-error"), dark, desktop, [&](QmlHarness &) {
            // A single 503 whose body has an error object in place of data. The request below also
            // leaves out the ledger guid and goes by name alone.
            server.reply({503, R"({"ok":false,"error":{"code":"unavailable","message":"backend down"}})"});
            showUniversalLedgerDrilldown({kDdCompany, QStringLiteral("Mehta Trading Co"), std::nullopt,
                                          QStringLiteral("Sharma Electricals"), ddPeriod(),
                                          QStringLiteral("Question Bank")});
        });
        take(QStringLiteral("drilldown-period-picker"), dark, desktop, [&](QmlHarness &h) {
            openLedger();
            // The page needs time to load before its period control can be looked up. The
            // control's signal is then invoked directly, so the picture does not depend on where
            // the control lies, and the wait in take() covers the picker's opening.
            h.settle(600);
            QMetaObject::invokeMethod(h.find(QStringLiteral("universal_drilldown_period_control")),
                                      "clicked");
        });
        take(QStringLiteral("drilldown-stock-mobile-month"), dark, phone, [&](QmlHarness &h) {
            openStock();
            h.settle(900);
            // Index 1 is the second card found; value() yields a null entry instead of reading
            // past the end when there are fewer.
            QMetaObject::invokeMethod(h.items(QStringLiteral("stockMonthCard")).value(1), "clicked");
        });
        take(QStringLiteral("drilldown-ledger-narrow"), dark, QSize(800, 760), [&](QmlHarness &h) {
            openLedger();
            h.settle(900);
            // Moves the content 260 pixels to the left once the table has been laid out, so the
            // picture shows columns further right.
            if (QObject *scroll = h.find(QStringLiteral("ledgerTableScroll")))
                scroll->setProperty("contentX", 260);
        });
        // The same voucher at both sizes, with the file name chosen by comparing the size with
        // `phone`.
        for (const QSize size : {desktop, phone})
            take(size == phone ? QStringLiteral("voucher-modal-mobile") : QStringLiteral("voucher-modal"),
                 dark, size, [&](QmlHarness &) {
                     // One reply is enough for the modal. The guid v1 below is that of INV/104 in
                     // kPicVouchers, and the arguments go in a map by name, so the compiler does
                     // not catch a misspelt key.
                     server.script({{200, kPicVoucher}});
                     UniversalDrilldown::instance()->showVoucher(
                         {{QStringLiteral("companyGuid"), kDdCompany},
                          {QStringLiteral("companyLabel"), QStringLiteral("Mehta Trading Co")},
                          {QStringLiteral("voucherGuid"), QStringLiteral("v1")},
                          {QStringLiteral("originText"), QStringLiteral("Question Bank")}});
                 });
    }
}

} // namespace
