// The answer table, cell by cell: what each cell reads, how it is weighted, and what a tap opens
// (the answer screen's drills, or the drill-down over the financial year to date).
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/renderer/answer_table_support.h"
#include "rav_oze/renderer/rav_oze_row_pager.h"
#include "support/qml_harness.h"
#include "widgets/rav_oze_drills/rav_oze_drill_opener.h"
#include "widgets/universal_drilldown/drilldown_test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_table_test {

// Loads hand-written rows into the table model and checks the cells' text, weight and links, then
// what a tap leads to. table() builds the model, at() and column() find cells by column name, and
// tap() only returns a request: a dialog opens when that request is passed to RavOzeDrillOpener,
// and the recording layer keeps it. The last two tests load the QML tables instead, one for the
// layout at two widths and one for a real mouse click.
class AnswerTableTest : public ::testing::Test
{
protected:
    RavOzeTableModel &table(Json rows, double width = -1)
    {
        model = std::make_unique<RavOzeTableModel>();
        // Attached while the model is still empty, so the loading of the rows is watched too.
        // Fatal ends the run at the first broken model rule.
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        model->setCtx(decemberCtx());
        model->setViewportWidth(width);
        model->setRows(RavOzeRowList::of(std::move(rows), 1));
        return *model;
    }
    int column(const QString &name) const { return int(model->shownColumns().indexOf(name)); }
    const RavOzeCell &at(int bodyRow, const QString &name) const
    {
        const RavOzeCell *c = model->cellAt(bodyRow, column(name));
        EXPECT_NE(c, nullptr) << name.toStdString();
        // Static because it is returned by reference. A missing cell then fails the test without a
        // null being read, and the remaining checks go on.
        static const RavOzeCell none;
        return c ? *c : none;
    }

    AwayBooksSource away;
    RecordingDrillLayer layer;
    std::unique_ptr<RavOzeTableModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(AnswerTableTest, VoucherCellsOpenTheVoucherOnlyWithItsGuid)
{
    // The two vouchers differ in the one thing that matters, the guid: S/104 has v-104, S/105 has
    // none.
    table(
        Json::array({{{"Voucher No.", "S/104"},
                      {"Date", "20241101"},
                      {"Type", "Sales"},
                      {"Amount", 1200},
                      {"voucher_guid", "v-104"}},
                     {{"Voucher No.", "S/105"}, {"Date", "20241102"}, {"Type", "Sales"}, {"Amount", 900}}}));
    for (const char *name : {"Voucher No.", "Date", "Type"}) {
        const RavOzeCell &with = at(0, QLatin1String(name));
        EXPECT_TRUE(with.link) << name;
        const QVariantMap request = model->taps()->tap(0, column(QLatin1String(name)));
        EXPECT_EQ(request.value("kind").toString(), "voucher") << name;
        EXPECT_EQ(request.value("voucherGuid").toString(), "v-104") << name;
        EXPECT_EQ(request.value("companyGuid").toString(), "co-1");
        EXPECT_EQ(request.value("originText").toString(), "Question Bank");

        EXPECT_FALSE(at(1, QLatin1String(name)).link) << name;
        EXPECT_TRUE(model->taps()->tap(1, column(QLatin1String(name))).isEmpty()) << name;
    }
    EXPECT_FALSE(at(0, "Amount").link);
}

TEST_F(AnswerTableTest, ALedgerWithoutGuidOpensByNameOverTheYearToDate)
{
    table(Json::array({{{"Ledger", "Office Rent"}, {"Amount", 4500}}}));
    const QVariantMap request = model->taps()->tap(0, column("Ledger"));
    EXPECT_EQ(request.value("kind").toString(), "ledger");
    ASSERT_TRUE(RavOzeDrillOpener::instance()->openRequest(request));
    ASSERT_EQ(layer.opened.size(), 1u);
    const UniversalDrilldownEntry &entry = layer.opened.front();
    // Checked before std::get, which throws when the entry holds another kind of request.
    ASSERT_TRUE(entry.isLedger());
    const auto &ledger = std::get<UniversalLedgerRequest>(entry.request);
    EXPECT_EQ(ledger.ledgerName, "Office Rent");
    // The name alone identifies the ledger, and the absent guid stays unset rather than becoming
    // an empty string.
    EXPECT_FALSE(ledger.ledgerGuid.has_value());
    EXPECT_EQ(ledger.companyGuid, "co-1");
    EXPECT_EQ(ledger.companyLabel, "Navrang Traders");
    EXPECT_EQ(ledger.originText, "Question Bank");
    // The period runs from the year start in decemberCtx() to its fourth field, 20241214, and not
    // to the fifth, 20241213.
    EXPECT_EQ(ledger.period->fromDate, "20240401");
    EXPECT_EQ(ledger.period->toDate, "20241214");
    EXPECT_EQ(ledger.period->label, "01-Apr-2024 to 14-Dec-2024");
}

TEST_F(AnswerTableTest, AStockItemOpensWithItsGuid)
{
    table(Json::array({{{"Stock Item", "Basmati 25kg"}, {"stock_item_guid", "s-1"}, {"Value", 900}}}));
    // The guid comes from stock_item_guid beside the name and has to arrive set, unlike the
    // ledger's above.
    ASSERT_TRUE(RavOzeDrillOpener::instance()->openRequest(model->taps()->tap(0, column("Stock Item"))));
    ASSERT_EQ(layer.opened.size(), 1u);
    const auto &item = std::get<UniversalStockItemRequest>(layer.opened.front().request);
    EXPECT_EQ(item.stockItemName, "Basmati 25kg");
    EXPECT_EQ(item.stockItemGuid, std::optional<QString>("s-1"));
}

TEST_F(AnswerTableTest, OthersAndTotalsOpenNothingButAPartyCallbackHearsOthers)
{
    const Json rows = Json::array({{{"Customer", "Rao Distributors"}, {"Sales Value", 500}},
                                   {{"Customer", "Others (12)"}, {"Sales Value", 300}},
                                   {{"Customer", "TOTAL"}, {"Sales Value", 800}}});
    table(rows);
    EXPECT_FALSE(at(1, "Customer").link); // a party column without the party drill offers no ledger
    EXPECT_FALSE(at(2, "Customer").link);

    // Turned on with the rows already loaded, and the cells take on the arrow without a new
    // setRows().
    model->taps()->setPartyDrill(true);
    QSignalSpy parties(model->taps(), &RavOzeTableTaps::partyTapped);
    EXPECT_EQ(at(1, "Customer").text, "Others (12) ›");
    model->taps()->tap(1, column("Customer"));
    model->taps()->tap(2, column("Customer"));
    ASSERT_EQ(parties.size(), 1);
    EXPECT_EQ(parties.front().front().toString(), "Others (12)");
    EXPECT_TRUE(at(2, "Customer").bold);
    EXPECT_FALSE(at(2, "Customer").link);

    // Asks the tap rule directly, on a ledger column this time: a grouped remainder, a total with
    // a count, a dash and a blank are not names of ledgers.
    for (const char *label : {"Others (12)", "TOTAL (3 ledgers)", "—", "  "})
        EXPECT_FALSE(RavOzeRenderer::_tapFor(decemberCtx(), Json{{"Ledger", label}}, "Ledger", label).opens())
            << label;
    EXPECT_TRUE(layer.opened.empty());
}

TEST_F(AnswerTableTest, ABillTableBoldsTheOverdueAndWritesAdvances)
{
    // The four bills sit at the edges: 91 days is past the limit and 90 is not, -3 is drawn as a
    // dash, and -0.004 is a minus sign with no money behind it.
    table(Json::array({ageingBill("Rao", "S/1", 91, 1200), ageingBill("Shah", "S/2", 90, 800),
                       ageingBill("Shah", "S/3", -3, -500), ageingBill("Rao", "S/4", 12, -0.004)}));
    EXPECT_EQ(model->note(), RavOzeRenderer::kBillNote);
    EXPECT_TRUE(model->note().startsWith("Bold rows have crossed 90 days. "));
    // The rows also carry voucher_guid and View, which get no column.
    EXPECT_EQ(model->shownColumns(),
              (QStringList{"Party", "Bill No.", "Bill Date", "Due Date", "Age Days", "Outstanding"}));
    EXPECT_TRUE(at(0, "Age Days").bold);
    EXPECT_TRUE(at(0, "Outstanding").bold);
    EXPECT_FALSE(at(0, "Party").bold);
    EXPECT_FALSE(at(1, "Age Days").bold);
    EXPECT_FALSE(at(1, "Outstanding").bold);
    EXPECT_EQ(at(2, "Age Days").text, "—");
    EXPECT_EQ(at(0, "Age Days").text, "91");
    EXPECT_EQ(at(2, "Outstanding").text, "₹500 (advance/CN)");
    EXPECT_FALSE(at(3, "Outstanding").text.contains("advance")) << "a near-zero is no advance";
    EXPECT_EQ(at(1, "Bill Date").text, "01-Aug-2024");
    EXPECT_TRUE(at(0, "Bill No.").link); // the bill's voucher
}

TEST_F(AnswerTableTest, SectionsBecomeGroupHeaderRows)
{
    table(Json::array({{{"Section", "A"}, {"Line", "Sales"}, {"Amount", 1}},
                       {{"Section", "A"}, {"Line", "Returns"}, {"Amount", 2}},
                       {{"Section", "B"}, {"Line", "Purchases"}, {"Amount", 3}}}));
    std::vector<QString> shape;
    // Header rows are read by their groupText, the others through their source row. Section A
    // covers two rows but gives one header, so three rows in two sections make five.
    for (const RavOzeTableModel::BodyRow &row : model->body())
        shape.push_back(row.group ? QStringLiteral("header ") + row.groupText : cellText(*row.row, "Line"));
    EXPECT_EQ(shape, (std::vector<QString>{"header A", "Sales", "Returns", "header B", "Purchases"}));
    EXPECT_EQ(model->shownColumns(), (QStringList{"Line", "Amount"}));
}

TEST_F(AnswerTableTest, MoneyBesideASideColumnIsPlainText)
{
    // The side column carries the direction, so the figure is plain; without it the words do.
    model = std::make_unique<RavOzeTableModel>();
    AskZuvoUiSpec spec;
    spec.valueColumns = {"Change"};
    // The spec names Change as a value column and is set before the rows. The model is built by
    // hand because table() takes no spec.
    model->setSpec(spec);
    model->setRows(
        RavOzeRowList::of(Json::array({{{"Ledger", "Cash"}, {"Change", -5}, {"Change Dir", "down"}}}), 1));
    EXPECT_EQ(at(0, "Change").text, "₹5");
    EXPECT_FALSE(at(0, "Change").semiBold);
    // The same figure without Change Dir: now the cell itself has to tell the direction, so -5
    // reads "down ₹5" and gains weight.
    model->setRows(RavOzeRowList::of(Json::array({{{"Ledger", "Cash"}, {"Change", -5}}}), 2));
    EXPECT_EQ(at(0, "Change").text, "down ₹5");
    EXPECT_TRUE(at(0, "Change").semiBold);
}

TEST_F(AnswerTableTest, AMoneyColumnWithPaiseShowsTwoDecimalsThroughout)
{
    // One amount with paise, 1788749.5, sets two decimals for the whole column, so 1850000 gets
    // .00 too and 0.004 rounds to ₹0.00. Digits group the Indian way, three and then twos.
    table(Json::array({{{"Customer", "Rao"}, {"Sales Value", 1850000}},
                       {{"Customer", "Shah"}, {"Sales Value", 1788749.5}},
                       {{"Customer", "Iyer"}, {"Sales Value", 0.004}}}));
    EXPECT_EQ(at(0, "Sales Value").text, "₹18,50,000.00");
    EXPECT_EQ(at(1, "Sales Value").text, "₹17,88,749.50");
    EXPECT_EQ(at(2, "Sales Value").text, "₹0.00");
}

TEST_F(AnswerTableTest, ForeignStatesAreMarked)
{
    // Zandor is not an Indian state and gets the star. A null state is unknown, not foreign, and
    // stays a plain dash.
    table(Json::array({{{"State", "Maharashtra"}, {"Sales Value", 1}},
                       {{"State", "Zandor"}, {"Sales Value", 2}},
                       {{"State", nullptr}, {"Sales Value", 3}}}));
    EXPECT_EQ(at(0, "State").text, "Maharashtra");
    EXPECT_EQ(at(1, "State").text, "Zandor *");
    EXPECT_EQ(at(2, "State").text, "—");
}

TEST_F(AnswerTableTest, TightBelowElevenHundredScrollsUnderAnAlwaysOnBar)
{
    const Json rows = Json::array(
        {{{"Ledger", "A very long ledger name that wraps in a tight table"}, {"Amount", 12345678}}});
    QmlHarness harness;
    QQuickItem *root =
        harness.load("import QtQuick\nimport Zuvo\nRavOzeAnswerTable { width: 900 }",
                     {{"rows", QVariant::fromValue(RavOzeRowList::of(rows, 1))}, {"viewportWidth", 900.0}});
    ASSERT_NE(root, nullptr);
    EXPECT_NE(harness.item("answerTableHScroll"), nullptr);
    QObject *bar = harness.find("answerTableScrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->property("policy").toInt(), 2); // ScrollBar.AlwaysOn
    QQuickItem *name = harness.item("cell_0_0");
    ASSERT_NE(name, nullptr);
    // At most 241 here against more than 260 below, so one layout cannot satisfy both checks.
    EXPECT_LE(name->width(), 220 + 12 + 8 + 1);

    // 1100 itself already counts as wide. The cell is looked up again after settling, since the
    // switch may have replaced the item.
    root->setProperty("viewportWidth", 1100.0);
    harness.settle();
    EXPECT_NE(harness.item("answerTablePlainScroll"), nullptr);
    EXPECT_NE(bar->property("policy").toInt(), 2);
    EXPECT_GT(harness.item("cell_0_0")->width(), 260);
}

TEST_F(AnswerTableTest, ATapOnTheScreenOpensTheLedger)
{
    QmlHarness harness;
    // No call to RavOzeDrillOpener follows in this test; the table itself must carry the click
    // through to the dialog.
    QQuickItem *root = harness.load(
        "import QtQuick\nimport Zuvo\nRavOzePagedTable { width: 1000 }",
        {{"rows",
          QVariant::fromValue(RavOzeRowList::of(
              Json::array({{{"Ledger", "Office Rent"}, {"ledger_guid", "g-rent"}, {"Amount", 4500}}}), 1))},
         {"context", QVariantMap{{"companyGuid", "co-1"},
                                 {"companyName", "Navrang Traders"},
                                 {"fyStartYmd", "20240401"},
                                 {"referenceYmd", "20241214"}}}});
    ASSERT_NE(root, nullptr);
    QQuickItem *cell = harness.item("cell_0_0");
    ASSERT_NE(cell, nullptr);
    // A point inside the cell, left of its middle, turned into scene coordinates because
    // mouseClick takes a position in the window.
    const QPointF centre = cell->mapToScene(QPointF(cell->width() / 3, cell->height() / 2));
    QTest::mouseClick(root->window(), Qt::LeftButton, {}, centre.toPoint());
    harness.settle();
    ASSERT_EQ(layer.opened.size(), 1u);
    EXPECT_EQ(layer.opened.front().entityName(), "Office Rent");
    EXPECT_EQ(layer.opened.front().entityGuid(), "g-rent");
    EXPECT_EQ(layer.opened.front().period()->label, "01-Apr-2024 to 14-Dec-2024");
}

} // namespace answer_table_test

} // namespace zuvo::test
