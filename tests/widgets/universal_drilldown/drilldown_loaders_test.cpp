// The drill-down's loaders: the ledger statement over a scripted backend, the stock movement and
// the option lists over rows written into the books copy.

#include "drilldown_test_support.h"
#include "widgets/universal_drilldown/universal_drilldown_service.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Builds a request for the default company, period and origin, so a test states only how the
// ledger is identified: by GUID, by name or by both.
UniversalLedgerRequest ledgerRequest(std::optional<QString> guid, const QString &name)
{
    return {kDdCompany, QStringLiteral("Dd Traders"),   std::move(guid), name,
            ddPeriod(), QStringLiteral("Question Bank")};
}

// Fixture for the ledger statement, which comes from the backend alone. Tests queue the replies,
// run the service, and then read back through body() what was sent.
class LedgerStatementLoad : public ::testing::Test
{
protected:
    void SetUp() override { scriptBackend(server); }
    void TearDown() override { SessionPort::reset(); }
    // Parses the body of the request at that position, counted from 0 in the order of arrival. The
    // request must already have been made.
    Json body(int i) const { return Json::parse(server.requests().at(i).body.toStdString()); }
    ScriptedHttpServer server;
    UniversalDrilldownService service;
};

// One load with untidy input on both sides: blanks and lower case in the request; commas, numbers
// as text, empty names and a stray entry in the replies.
TEST_F(LedgerStatementLoad, RunsTheBalanceFromOpeningThroughSignedAmounts)
{
    // The replies answer master, opening and vouchers in turn. "gstin" is empty and "pan" is a
    // blank, so the second field of each pair must be used. The bare 7 among the vouchers is no
    // voucher and must be skipped.
    server.script(
        {{200,
          R"({"ok":true,"data":{"ledger":{"name":"Acme Traders","gstin":"","party_gstin":"27ABCDE1234F1Z5",
                      "pan":" ","income_tax_number":"ABCDE1234F"},"groupPath":["Current Assets","","Sundry Debtors"]}})"},
         {200, R"({"ok":true,"data":{"opening":"1,000"}})"},
         {200, R"({"ok":true,"data":{"vouchers":[
                      {"voucher_guid":"v1","date":"20240405","voucher_type":"Sales","voucher_number":"S/1","amount":500,"debit":0,"credit":500,"narration":" first "},
                      7,
                      {"voucher_guid":"v2","date":"20240410","voucher_type":"Receipt","voucher_number":"R/1","amount":"-200","debit":"200","credit":0}]}})"}});
    const UniversalLedgerStatement s = zuvo::waitFor(
        service.loadLedgerStatement(ledgerRequest(QStringLiteral("  "), QStringLiteral(" acme traders "))));

    // Opening, two vouchers and closing; the stray 7 adds no row.
    ASSERT_EQ(s.rows.size(), 4);
    EXPECT_EQ(s.rows.first().kind, UniversalBalanceRowKind::opening);
    EXPECT_EQ(s.rows.first().balance, 1000);
    // Amounts are signed, credits positive: 1000 + 500 is 1500, and the receipt's -200 brings it
    // to 1300, which the closing row repeats.
    EXPECT_EQ(s.rows[1].balance, 1500);
    EXPECT_EQ(s.rows[1].narration, QStringLiteral("first"));
    EXPECT_EQ(s.rows[2].balance, 1300);
    EXPECT_EQ(s.rows.last().kind, UniversalBalanceRowKind::closing);
    EXPECT_EQ(s.rows.last().balance, 1300);
    EXPECT_EQ(s.rows.last().narration, QStringLiteral("Closing Balance · 2 vouchers in period"));
    EXPECT_EQ(s.closingBalance, 1300);
    // The totals come from the debit and credit figures, one of them sent as text, and leave the
    // opening balance out.
    EXPECT_EQ(s.totalDebits, 200);
    EXPECT_EQ(s.totalCredits, 500);
    EXPECT_EQ(s.voucherCount(), 2);
    EXPECT_EQ(s.ledgerName, QStringLiteral("Acme Traders"));
    // The empty name in the middle of the path is dropped.
    EXPECT_EQ(s.groupPath, (QStringList{QStringLiteral("Current Assets"), QStringLiteral("Sundry Debtors")}));
    EXPECT_EQ(s.gstin, QStringLiteral("27ABCDE1234F1Z5"));
    EXPECT_EQ(s.pan, QStringLiteral("ABCDE1234F"));
    EXPECT_EQ(s.period.get(), s.period.get());

    // A blank GUID sends no "ledgerGuid"; the later calls name the master's spelling.
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_FALSE(body(0).contains("ledgerGuid"));
    // Trimmed, but with the case as requested: the proper spelling is known only after the master
    // has answered.
    EXPECT_EQ(body(0)["ledgerName"], "acme traders");
    EXPECT_TRUE(server.requests().at(1).path.endsWith("/getLedgerOpeningBalance"));
    EXPECT_EQ(body(1)["ledgerName"], "Acme Traders");
    EXPECT_EQ(body(2)["fromDate"], "20240401");
    EXPECT_EQ(body(2)["toDate"], "20250331");
}

TEST_F(LedgerStatementLoad, MissingLedgerFailsBeforeAnyOtherCall)
{
    // A successful reply that simply has no "ledger", so the loader must notice the gap itself and
    // not wait for an error status.
    server.replyOk(R"({"groupPath":[]})");
    // Caught by hand instead of with EXPECT_THROW, so that the sentence shown to the user can be
    // compared too.
    try {
        zuvo::waitFor(
            service.loadLedgerStatement(ledgerRequest(QStringLiteral("g-1"), QStringLiteral("Nobody"))));
        FAIL() << "a ledger the backend does not know loaded";
    } catch (const DrilldownStateError &e) {
        EXPECT_STREQ(e.what(), "Ledger not found in selected company.");
    }
    // A single request: neither the opening balance nor the vouchers are asked for once the master
    // is missing.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(body(0)["ledgerGuid"], "g-1");
}

TEST(DrilldownValueReaders, NumbersFromTextAndNumbers)
{
    struct Case
    {
        const char *json;
        double expected;
    };
    // Grouping commas and outer blanks are ignored in text. Text without digits and null give 0,
    // and so does true, which is not taken as 1.
    const Case cases[] = {{R"("1,23,456.50")", 123456.5},
                          {"12.5", 12.5},
                          {R"("no digits")", 0},
                          {"null", 0},
                          {R"(" -7 ")", -7},
                          {"true", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(UniversalDrilldownService::toDouble(Json::parse(c.json)), c.expected) << c.json;
    // An entry of blanks counts as empty, and the one chosen comes back trimmed.
    EXPECT_EQ(UniversalDrilldownService::firstNonEmpty({QStringLiteral(" "), QStringLiteral(" b ")}),
              QStringLiteral("b"));
}

TEST(DrilldownStockRules, BatchLabelsRatesAndGstLabels)
{
    using S = UniversalDrilldownService;
    // The first batch is named and the rest are counted: three names make "2 more". The next check
    // gives a count of 1 with the same list and expects the same label, so the names in the list
    // decide.
    EXPECT_EQ(S::batchLabel(QStringLiteral("B1,B2,B3"), QStringLiteral("B1"), 3),
              QStringLiteral("B1 + 2 more"));
    EXPECT_EQ(S::batchLabel(QStringLiteral("B1,B2,B3"), QStringLiteral("B1"), 1),
              QStringLiteral("B1 + 2 more"));
    // With no first batch given, the name is taken from the list.
    EXPECT_EQ(S::batchLabel(QStringLiteral("B7"), QString(), 1), QStringLiteral("B7"));
    EXPECT_EQ(S::batchLabel(QString(), QString(), 0), QStringLiteral("—"));
    // An integrated rate stands for the whole, so 9, 9 and 18 give 18 and not 36. Without one the
    // two halves are added: 2.5 + 2.5 is 5. Cess is named separately, and no rate at all gives an
    // empty string.
    EXPECT_EQ(S::gstRateLabel(9, 9, 18, 0), QStringLiteral("18% GST"));
    EXPECT_EQ(S::gstRateLabel(2.5, 2.5, 0, 0), QStringLiteral("5% GST"));
    EXPECT_EQ(S::gstRateLabel(2.5, 2.5, 0, 12), QStringLiteral("5% GST + 12% cess"));
    EXPECT_EQ(S::gstRateLabel(0, 0, 0, 0), QString());
    EXPECT_EQ(S::formatPercent(0.25), QStringLiteral("0.25%"));
    EXPECT_EQ(S::formatPercent(12.50001), QStringLiteral("12.5%"));
    // The first text wins if it holds a quantity; the second is read only when the first is empty.
    EXPECT_EQ(S::lineQuantity(QStringLiteral(" 1,250.5 Nos"), QStringLiteral("3")), 1250.5);
    EXPECT_EQ(S::lineQuantity(QString(), QStringLiteral("4 Kg")), 4);
    EXPECT_EQ(S::unitFromQuantity(QStringLiteral("12 Nos")), QStringLiteral("Nos"));
    // A written rate comes first, with its comma and unit removed. Without one the second argument
    // is used, so the last check gives 35 and not a rate worked out from 100 and 2. With nothing
    // but zeros the result is 0, without a division.
    EXPECT_EQ(S::parseRate(QStringLiteral("1,200.50/Nos"), 0, 100, 1), 1200.5);
    EXPECT_EQ(S::parseRate(QVariant(), 0, 0, 0), 0);
    EXPECT_EQ(S::parseRate(QVariant(), 35, 100, 2), 35);
}

// A small item history in the copy: opening 5 worth 450, a purchase of 10 worth 1,000, a sale of 4
// worth 480, a sales order of 3 and a delivery note of 1, in April and May.
class StockMovementLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "Counter Order" has no reserved name of its own, only a parent that is a Sales Order, so
        // it can be recognised as an order only through that parent. The purchase is the only
        // voucher with batch lines, three of them, and its first godown is Annex; the other
        // vouchers must do without. Quantities are text with the unit attached.
        booksSql({
            "INSERT INTO voucher_types (id, company_guid, voucher_type_guid, name, reserved_name, "
            "parent_guid) VALUES "
            "(1, 'dd-co', 'vt-p', 'Purchase', 'Purchase', ''), (2, 'dd-co', 'vt-s', 'Sales', 'Sales', ''), "
            "(3, 'dd-co', 'vt-so', 'Sales Order', 'Sales Order', ''), "
            "(4, 'dd-co', 'vt-so2', 'Counter Order', '', 'vt-so'), (5, 'dd-co', 'vt-dn', 'Delivery Note', "
            "'Delivery Note', '')",
            "INSERT INTO stock_items (id, company_guid, stock_item_guid, name, parent, category, base_units, "
            "costing_method, latest_hsn_code, latest_cgst_rate, latest_sgst_rate, latest_igst_rate, "
            "latest_cess_rate) "
            "VALUES (1, 'dd-co', 'si-1', 'Cable', 'Wires', 'Electrical', 'Nos', 'Avg. Cost', '8544', 2.5, "
            "2.5, 0, 12)",
            "INSERT INTO stock_item_batch_allocation (id, company_guid, stock_item_guid, godown_name, "
            "batch_name, "
            "opening_balance, opening_value) VALUES (1, 'dd-co', 'si-1', 'Main Store', 'B0', 5, 450)",
            "INSERT INTO vouchers (id, company_guid, voucher_guid, master_id, date, voucher_type, "
            "voucher_type_guid, "
            "voucher_number) VALUES (1, 'dd-co', 'v-p', 1, '20240405', 'Purchase', 'vt-p', 'P/1'), "
            "(2, 'dd-co', 'v-s', 2, '20240420', 'Sales', 'vt-s', 'S/1'), "
            "(3, 'dd-co', 'v-so', 3, '20240425', 'Counter Order', 'vt-so2', 'SO/1'), "
            "(4, 'dd-co', 'v-dn', 4, '20240502', 'Delivery Note', 'vt-dn', 'DN/1')",
            "INSERT INTO voucher_inventory_entries (id, company_guid, voucher_guid, stock_item_guid, "
            "stock_item_name, "
            "actual_qty, billed_qty, rate, amount, is_deemed_positive) VALUES "
            "(1, 'dd-co', 'v-p', 'si-1', 'Cable', '10 Nos', '10 Nos', '100/Nos', -1000, 1), "
            "(2, 'dd-co', 'v-s', 'si-1', 'Cable', '4 Nos', '4 Nos', '120/Nos', 480, 0), "
            "(3, 'dd-co', 'v-so', 'si-1', 'Cable', '3 Nos', '3 Nos', '120/Nos', 360, 0), "
            "(4, 'dd-co', 'v-dn', 'si-1', 'Cable', '1 Nos', '1 Nos', '120/Nos', 120, 0)",
            "INSERT INTO voucher_batch_allocations (id, company_guid, voucher_guid, stock_item_guid, "
            "stock_item_name, "
            "batch_name, godown_name, batch_rate) VALUES (1, 'dd-co', 'v-p', 'si-1', 'Cable', 'B1', 'Annex', "
            "100), "
            "(2, 'dd-co', 'v-p', 'si-1', 'Cable', 'B2', 'Main Store', 100), "
            "(3, 'dd-co', 'v-p', 'si-1', 'Cable', 'B3', 'Annex', 100)",
        });
    }
    // Built before SetUp() runs, so the rows are written to the source it provides. It is declared
    // above the service and so outlives it.
    AwayBooksSource away;
    UniversalDrilldownService service;
};

// Walks the whole history row by row. The running figures start from the opening batch, 5 worth
// 450, and change with each voucher that moves stock.
TEST_F(StockMovementLoad, RunsQuantityAndValueAndLeavesOrdersOut)
{
    const UniversalStockItemMovement m =
        zuvo::waitFor(service.loadStockItemMovement(stockRequest(QStringLiteral("Cable"))));
    ASSERT_EQ(m.rows.size(), 5) << "opening, purchase, sale, delivery note, closing; the order moves nothing";
    EXPECT_EQ(m.openingQty, 5);
    EXPECT_EQ(m.openingValue, 450);
    EXPECT_EQ(m.openingRate, 90);
    EXPECT_EQ(m.rows[1].voucherNumber, QStringLiteral("P/1"));
    // 5 + 10 is 15, and 450 + 1000 is 1450.
    EXPECT_EQ(m.rows[1].runningQty, 15);
    EXPECT_EQ(m.rows[1].runningValue, 1450);
    EXPECT_EQ(m.rows[1].rate, 100);
    EXPECT_EQ(m.rows[1].batchLabel, QStringLiteral("B1 + 2 more"));
    EXPECT_EQ(m.rows[1].godownLabel, QStringLiteral("Annex"));
    // 15 - 4 is 11. The value falls by the sale's own amount, 1450 - 480 = 970, and not by the
    // cost of the goods.
    EXPECT_EQ(m.rows[2].runningQty, 11);
    EXPECT_EQ(m.rows[2].runningValue, 970);
    EXPECT_EQ(m.rows[2].value, 480);
    // The sale has no batch line, so the batch shows a dash and the godown falls back to "Main",
    // which is then counted as a third godown below.
    EXPECT_EQ(m.rows[2].batchLabel, QStringLiteral("—"));
    EXPECT_EQ(m.rows[2].godownLabel, QStringLiteral("Main"));
    EXPECT_EQ(m.rows[3].voucherNumber, QStringLiteral("DN/1")) << "a delivery note moves stock";
    EXPECT_EQ(m.rows[3].runningQty, 10);
    // Movement only: the opening 5 is not part of the inward total.
    EXPECT_EQ(m.inwardQty, 10);
    EXPECT_EQ(m.inwardValue, 1000);
    // The sale's 4 and the delivery note's 1, worth 480 + 120 = 600.
    EXPECT_EQ(m.outwardQty, 5);
    EXPECT_EQ(m.outwardValue, 600);
    EXPECT_EQ(m.closingQty, 10);
    EXPECT_EQ(m.rows.last().runningQty, m.closingQty);
    EXPECT_EQ(m.godownCount, 3) << "Main Store, Annex and Main";
    EXPECT_EQ(m.gstRateLabel, QStringLiteral("5% GST + 12% cess"));
    // The category comes first, then the parent group.
    EXPECT_EQ(m.groupPath, (QStringList{QStringLiteral("Electrical"), QStringLiteral("Wires")}));
    EXPECT_TRUE(m.caveats.isEmpty());
    // Purchase, sale and delivery note; the opening and closing rows are not movements.
    EXPECT_EQ(m.movementCount(), 3);
}

// Loads the same month twice, first with computed figures and then with stored closing balances,
// to show which of them the stored ones replace.
TEST_F(StockMovementLoad, ClosingOfTheWorkedExampleAndMonthEndFigures)
{
    // Ends before the delivery note of 2 May, so the closing quantity stays at 11.
    const auto april = ddPeriod(QStringLiteral("20240401"), QStringLiteral("20240430"));
    const UniversalStockItemMovement m =
        zuvo::waitFor(service.loadStockItemMovement(stockRequest(QString(), QStringLiteral("si-1"), april)));
    EXPECT_EQ(m.closingQty, 11);
    EXPECT_EQ(m.closingValue, 970);
    EXPECT_DOUBLE_EQ(m.closingRate, 970.0 / 11);
    EXPECT_EQ(m.period.get(), april.get());

    // Only the row of 30 April may count: the one of 15 April is superseded within its month,
    // "2024" names no month, and 31 May lies after the period.
    booksSql({"INSERT INTO stock_item_closing_balance (id, company_guid, stock_item_guid, closing_date, "
              "closing_rate, "
              "closing_value) VALUES (1, 'dd-co', 'si-1', '20240415', 80, 1200), (2, 'dd-co', 'si-1', "
              "'20240430', 88, "
              "968), (3, 'dd-co', 'si-1', '2024', 1, 1), (4, 'dd-co', 'si-1', '20240531', 87, 870)"});
    const UniversalStockItemMovement t =
        zuvo::waitFor(service.loadStockItemMovement(stockRequest(QString(), QStringLiteral("si-1"), april)));
    EXPECT_EQ(t.closingQty, 11) << "the quantity stays computed";
    // The stored 968 replaces the computed 970, and its rate of 88 replaces about 88.18.
    EXPECT_EQ(t.closingValue, 968);
    EXPECT_EQ(t.closingRate, 88);
    ASSERT_EQ(t.monthEndClosing.size(), 1);
    EXPECT_EQ(t.monthEndClosing.value(QStringLiteral("202404")).value, 968);
}

TEST_F(StockMovementLoad, OptionsSearchByBoundPattern)
{
    // "Able" matches the search below but belongs to another company, so it must not appear in any
    // list.
    booksSql({"INSERT INTO stock_items (id, company_guid, stock_item_guid, name, parent) VALUES "
              "(2, 'dd-co', 'si-2', 'Abacus', ''), (3, 'dd-co', 'si-3', 'Drum', 'Wires'), (4, 'other', 'x', "
              "'Able', '')",
              "INSERT INTO ledgers (id, company_guid, ledger_guid, name, parent) VALUES "
              "(1, 'dd-co', 'l-1', 'Bank of Dd', 'Bank Accounts'), (2, 'dd-co', 'l-2', 'Abhay', 'Sundry "
              "Debtors')"});
    // Keeps the order of the options, so the comparisons check the sorting as well as the matches.
    auto names = [](const QList<UniversalEntityOption> &list) {
        QStringList out;
        for (const UniversalEntityOption &o : list)
            out << o.name;
        return out;
    };
    // A search of blanks counts as none and gives every item of the company, sorted by name.
    EXPECT_EQ(names(zuvo::waitFor(service.loadStockItemOptions(kDdCompany, QStringLiteral(" ")))),
              (QStringList{QStringLiteral("Abacus"), QStringLiteral("Cable"), QStringLiteral("Drum")}));
    EXPECT_EQ(names(zuvo::waitFor(service.loadStockItemOptions(kDdCompany, QStringLiteral("ab")))),
              (QStringList{QStringLiteral("Abacus"), QStringLiteral("Cable")}));
    // Neither name contains the text; both items are found through their parent group.
    EXPECT_EQ(names(zuvo::waitFor(service.loadStockItemOptions(kDdCompany, QStringLiteral("wires")))),
              (QStringList{QStringLiteral("Cable"), QStringLiteral("Drum")}));
    // The quote is ordinary text to search for. Were it to become part of the SQL, the condition
    // would match every row instead of none.
    EXPECT_EQ(names(zuvo::waitFor(service.loadStockItemOptions(kDdCompany, QStringLiteral("' OR 1=1 --")))),
              QStringList());
    EXPECT_EQ(names(zuvo::waitFor(service.loadLedgerOptions(kDdCompany, QStringLiteral("debtors")))),
              (QStringList{QStringLiteral("Abhay")}));
}

// Removes the local tables one after another and checks what still works: the item from its
// voucher lines, then a clear error, then an empty list.
TEST(StockMovementWithoutCopy, FallsBackAsTheLocalDataAllows)
{
    const AwayBooksSource away;
    UniversalDrilldownService service;
    // Only the inventory lines: the item comes from its latest line, with the unit from the quantity.
    booksSql({"DROP TABLE stock_items",
              "INSERT INTO voucher_inventory_entries (id, company_guid, voucher_guid, stock_item_guid, "
              "stock_item_name, actual_qty, amount, is_deemed_positive) VALUES "
              "(1, 'dd-co', 'v-1', '', 'Bolt', '12 Nos', 60, 1)"});
    // There is no master row and the line's GUID is empty, so the item is found by name, and "Nos"
    // is read out of "12 Nos".
    const UniversalStockItemMovement m =
        zuvo::waitFor(service.loadStockItemMovement(stockRequest(QStringLiteral("Bolt"))));
    EXPECT_EQ(m.unit, QStringLiteral("Nos"));
    EXPECT_EQ(m.caveats.size(), 2);
    // Just opening and closing: a line whose voucher is not there has no date to be placed by.
    EXPECT_EQ(m.rows.size(), 2) << "the line's voucher is not in the copy";
    EXPECT_TRUE(zuvo::waitFor(service.loadStockItemOptions(kDdCompany)).size() == 1);

    booksSql({"DROP TABLE voucher_inventory_entries"});
    try {
        zuvo::waitFor(service.loadStockItemMovement(stockRequest(QStringLiteral("Bolt"))));
        FAIL() << "an item found in no table loaded";
    } catch (const DrilldownStateError &e) {
        EXPECT_STREQ(e.what(), "Stock item not found in selected company.");
    }
    // With both sources gone the item list is empty and does not fail, although loading a single
    // item does.
    EXPECT_TRUE(zuvo::waitFor(service.loadStockItemOptions(kDdCompany)).isEmpty());
    booksSql({"DROP TABLE ledgers"});
    // The ledger list has no second table to fall back on, so the error reaches the caller. The
    // dialog turns such a failure into its message about the list.
    EXPECT_ANY_THROW(zuvo::waitFor(service.loadLedgerOptions(kDdCompany)));
}

} // namespace
