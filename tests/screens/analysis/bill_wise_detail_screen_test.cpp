// One party's bill-wise detail over scripted ports: the lenient readings, the pills, the blank
// reference on either layout, full versus short amounts at 600 and 599 px, the total taken from
// the first row, and a failed load with its Retry.
#include "screens/analysis/bill_wise_detail_screen_state.h"
#include "stock_fixture_company.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Runs the detail state against a reply held in the fixture. The port reads rows and fail when it
// is called, so a test can change them between two loads of the same state.
class BillWiseDetailScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BillWiseDetailScreenState::Ports ports;
        ports.bills = [this](QString g, QString l, QString f, QString t, QString type) -> QCoro::Task<Json> {
            // The arguments are recorded before the failure check, so a failed request leaves its
            // trace as well.
            sent = {g, l, f, t, type};
            if (fail)
                throw std::runtime_error("Request timed out");
            // The reply is a copy, so a test may replace rows afterwards without touching what a
            // state was given.
            Json copy = rows;
            co_return copy;
        };
        ports.uncaught = [](std::exception_ptr) {};
        BillWiseDetailScreenState::setPortsForTest(ports);
    }
    void TearDown() override
    {
        // The page is replaced before the ports are cleared, so the scripted ports are still
        // installed while the screen is being swapped out.
        h.load("import QtQuick\nItem {}");
        BillWiseDetailScreenState::setPortsForTest(std::nullopt);
    }
    // Makes a state the way the page would: the request's five values first, then the width, then
    // the load. The wait ends when loading() turns false, which a failed load reaches too, so
    // callers check error() themselves.
    std::unique_ptr<BillWiseDetailScreenState> loaded(int width)
    {
        auto s = std::make_unique<BillWiseDetailScreenState>();
        s->setProperty("companyGuid", "G1");
        s->setProperty("ledgerName", "Sharma & Co");
        s->setProperty("fromYmd", "20240401");
        s->setProperty("toYmd", "20250331");
        s->setProperty("ledgerType", "Receivables");
        s->setWindowWidth(width);
        s->loadBills();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        return s;
    }

    // The two bills mix the forms a reply may take: amounts as numbers and as text, a fractional
    // count, padded and blank references, a date cut short, and keys left out. Their
    // total_outstanding values differ on purpose, to show which row is read.
    Json rows = Json::array({{{"reference_name", "  INV/12 "},
                              {"bill_date", "20240405"},
                              {"total_bill_amount", 250000.0},
                              {"total_payment_amount", "1000.50"},
                              {"payment_count", 2.9},
                              {"outstanding", -249000},
                              {"total_outstanding", "249000"}},
                             {{"reference_name", " "},
                              {"bill_date", "2024-04"},
                              {"total_bill_amount", "abc"},
                              {"outstanding", 500.0},
                              {"total_outstanding", 1.0}}});
    // The arguments of the latest request, in the port's order: company, ledger, from, to, side.
    QStringList sent;
    bool fail = false;
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(BillWiseDetailScreenTest, WideTablesShowFullAmountsAndNarrowCardsShortOnes)
{
    auto s = loaded(600);
    EXPECT_EQ(sent, (QStringList{"G1", "Sharma & Co", "20240401", "20250331", "Receivables"}));
    // Summing would give something else: the outstanding amounts add up to -248,500 and the two
    // totals to 249,001.
    EXPECT_DOUBLE_EQ(s->totalOutstanding(), 249000) << "the first row's total, not a sum";
    EXPECT_EQ(s->_billCountLabel(), "2 Bills");
    QVariantList bills = s->bills();
    EXPECT_EQ(bills[0].toMap()["reference"], "INV/12");
    EXPECT_EQ(bills[0].toMap()["date"], "05-04-2024");
    EXPECT_EQ(bills[0].toMap()["billed"], "2,50,000.00");
    EXPECT_EQ(bills[0].toMap()["paid"], "1,000.50");
    // The count of 2.9 is cut to 2, not rounded to 3.
    EXPECT_EQ(bills[0].toMap()["payments"], "2");
    // The sign turns into a side: -249000 under Receivables is written without a minus and marked
    // Cr.
    EXPECT_EQ(bills[0].toMap()["outstanding"], "2,49,000.00 Cr") << "paid beyond the bill: an advance";
    EXPECT_EQ(bills[1].toMap()["reference"], "Opening / Unallocated Balance");
    // "2024-04" has seven characters where a date such as 20240405 has eight, so it counts as no
    // date.
    EXPECT_EQ(bills[1].toMap()["date"], "No bill date");
    // The text "abc" reads as zero, and so does the payment count this row leaves out; one bad
    // value does not fail the load.
    EXPECT_EQ(bills[1].toMap()["billed"], "0.00");
    EXPECT_EQ(bills[1].toMap()["payments"], "0");

    // Changing the width is enough, with no second load: bills() builds its texts for the current
    // layout. 250000 divided by 100000 gives 2.50 L.
    s->setWindowWidth(599);
    bills = s->bills();
    EXPECT_EQ(bills[0].toMap()["billed"], "2.50 L");
    EXPECT_EQ(bills[0].toMap()["outstanding"], "2.49 L Cr");
    EXPECT_EQ(bills[1].toMap()["reference"], "On Account / Opening");
    EXPECT_EQ(s->totalText(), "2.49 L");
}

TEST_F(BillWiseDetailScreenTest, PillsAndTheTotalFollowTheRows)
{
    rows = Json::array({{{"reference_name", "A"}}});
    EXPECT_EQ(loaded(800)->_billCountLabel(), "1 Bill");
    EXPECT_DOUBLE_EQ(loaded(800)->totalOutstanding(), 0) << "a first row without the total shows 0";
    rows = Json::array();
    // An empty reply is a valid one: there is no first row to take the total from, and it reads as
    // zero.
    auto s = loaded(800);
    EXPECT_EQ(s->_billCountLabel(), "0 Bills");
    EXPECT_EQ(s->totalText(), "0.00");
}

TEST_F(BillWiseDetailScreenTest, AFailedLoadEndsTheSpinner)
{
    fail = true;
    auto s = loaded(800);
    EXPECT_FALSE(s->loading());
    // Just the start of the message is compared, so the rest may follow the error that was thrown.
    EXPECT_TRUE(s->error().startsWith("Couldn’t load the bills. ")) << s->error().toStdString();
    fail = false;
    // The same state loads again, which shows that a success clears the message left by the
    // failure.
    s->loadBills();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->error(), "");
}

TEST_F(BillWiseDetailScreenTest, TheScreenSwitchesLayoutAtSixHundredPixels)
{
    for (const int width : {600, 599}) {
        // Months in a JavaScript Date count from zero, so new Date(2024, 3, 1) is 1 April 2024 and
        // new Date(2025, 2, 31) is 31 March 2025.
        QQuickItem *page =
            h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                   "BillWiseDetailScreen { Material.theme: Material.Light; anchors.fill: parent; "
                   "companyGuid: 'G1'; ledgerName: 'Sharma & Co'; fromYmd: '20240401'; "
                   "toYmd: '20250331'; fromDate: new Date(2024, 3, 1); toDate: new Date(2025, 2, 31); "
                   "ledgerType: 'Payables' }");
        ASSERT_NE(page, nullptr);
        resizeScreen(page, width, 760);
        auto *s = page->property("billsState").value<BillWiseDetailScreenState *>();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
        h.settle();
        const QStringList texts = h.visibleTexts();
        // contains() on a string list compares whole texts, so this finds a label reading exactly
        // "Outstanding" and not a longer text with the word in it.
        EXPECT_EQ(texts.contains("Outstanding"), width == 600) << width;
        EXPECT_EQ(texts.contains("01-Apr-2024 - 31-Mar-2025"), width == 600) << width;
        // The second row has a blank reference; at 600 pixels it carries the other wording,
        // "Opening / Unallocated Balance".
        EXPECT_EQ(texts.contains("On Account / Opening"), width == 599) << width;
        EXPECT_TRUE(texts.contains("2 Bills")) << width;
    }
}

} // namespace

} // namespace zuvo::test

namespace zuvo::test {

namespace {

// One bill card of the narrow layout: what each row of the reply shows.
struct BillCardCase
{
    // Becomes the last part of the test's name, where googletest accepts letters, digits and
    // underscores but no spaces.
    const char *name;
    // The single bill the port replies with; a key left out here is absent from the reply, which
    // is not the same as a blank value.
    Json row;
    const char *reference, *date, *payments, *outstanding;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class BillWiseDetailBillCard : public BillWiseDetailScreenTest,
                               public ::testing::WithParamInterface<BillCardCase>
{
};

TEST_P(BillWiseDetailBillCard, ShowsTheBillAsTheCardReadsIt)
{
    const BillCardCase &c = GetParam();
    rows = Json::array({c.row});
    // 420 pixels is below the limit of 600, hence the card's wording for blank references and
    // amounts such as "500" without decimals.
    auto s = loaded(420);
    ASSERT_EQ(s->bills().size(), 1);
    const QVariantMap card = s->bills()[0].toMap();
    EXPECT_EQ(card["reference"], c.reference);
    EXPECT_EQ(card["date"], c.date);
    EXPECT_EQ(card["payments"], c.payments);
    EXPECT_EQ(card["outstanding"], c.outstanding);
}

// loaded() sets the side to Receivables, so the outstanding of -500 is expected as "500 Cr". The
// date "2024041" is one digit short and reads as no date, and a row without an outstanding amount
// shows "0".
INSTANTIATE_TEST_SUITE_P(
    BillWiseDetailScreen, BillWiseDetailBillCard,
    ::testing::Values(
        BillCardCase{"BlankReference",
                     {{"reference_name", "   "}, {"bill_date", "20240405"}, {"outstanding", 500}},
                     "On Account / Opening",
                     "05-04-2024",
                     "0",
                     "500"},
        BillCardCase{
            "AbsentReference", {{"outstanding", 500}}, "On Account / Opening", "No bill date", "0", "500"},
        BillCardCase{"NegativeOutstanding",
                     {{"reference_name", "INV/9"}, {"outstanding", -500}},
                     "INV/9",
                     "No bill date",
                     "0",
                     "500 Cr"},
        BillCardCase{"CountAsText",
                     {{"reference_name", "INV/1"}, {"payment_count", "3"}},
                     "INV/1",
                     "No bill date",
                     "3",
                     "0"},
        BillCardCase{"CountUnreadable",
                     {{"reference_name", "INV/1"}, {"payment_count", "x"}, {"bill_date", "2024041"}},
                     "INV/1",
                     "No bill date",
                     "0",
                     "0"}),
    [](const ::testing::TestParamInfo<BillCardCase> &info) { return std::string(info.param.name); });

// A bill paid beyond its amount (2,236.01 billed, 3,354.01 paid) is an advance: marked on the other
// side of the ledger, never in the side's colour of what is owed.
TEST_F(BillWiseDetailScreenTest, AnOverpaidBillShowsAsAnAdvanceInTheWindow)
{
    // The figures agree with each other: 2236.01 less 3354.01 is -1118, and with the 2118 owed on
    // the second bill the total is 1000.
    rows = Json::array({{{"reference_name", "INV/7"},
                         {"bill_date", "20241110"},
                         {"total_bill_amount", 2236.01},
                         {"total_payment_amount", 3354.01},
                         {"outstanding", -1118.0},
                         {"total_outstanding", 1000.0}},
                        {{"reference_name", "INV/8"}, {"outstanding", 2118.0}}});
    // An advance stands opposite to what the side normally holds: Cr among receivables, Dr among
    // payables.
    const struct
    {
        const char *side, *advance;
    } cases[] = {{"Receivables", "1,118.00 Cr"}, {"Payables", "1,118.00 Dr"}};
    for (const auto &c : cases) {
        QQuickItem *page =
            h.load(QStringLiteral(
                       "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                       "BillWiseDetailScreen { Material.theme: Material.Light; anchors.fill: parent; "
                       "companyGuid: 'G1'; ledgerName: 'Sharma & Co'; fromYmd: '20240401'; "
                       "toYmd: '20250331'; fromDate: new Date(2024, 3, 1); toDate: new Date(2025, 2, 31); "
                       "ledgerType: '%1' }")
                       .arg(QLatin1String(c.side))
                       .toUtf8());
        ASSERT_NE(page, nullptr);
        resizeScreen(page, 1000, 760);
        auto *s = page->property("billsState").value<BillWiseDetailScreenState *>();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
        h.settle();
        // The colour is read from the page, so the comparison follows the side without a colour
        // written into the test.
        const QColor tone = page->property("tone").value<QColor>();
        // Looks among the row's direct children for the outstanding label. "118.00" occurs in both
        // 1,118.00 and 2,118.00 but not in 2,236.01 or 3,354.01, so one search serves both rows
        // and skips the billed and paid columns.
        const auto outstandingOf = [&](const char *row) -> QQuickItem * {
            QQuickItem *r = h.item(QString::fromLatin1(row));
            if (!r)
                return nullptr;
            for (QQuickItem *label : r->childItems())
                if (label->property("text").toString().contains(QLatin1String("118.00")))
                    return label;
            return nullptr;
        };
        QQuickItem *advance = outstandingOf("billWiseDetailRow_0");
        ASSERT_NE(advance, nullptr) << c.side;
        EXPECT_EQ(advance->property("text").toString(), QLatin1String(c.advance)) << c.side;
        EXPECT_NE(advance->property("color").value<QColor>(), tone) << c.side;
        QQuickItem *owed = outstandingOf("billWiseDetailRow_1");
        ASSERT_NE(owed, nullptr) << c.side;
        EXPECT_EQ(owed->property("text").toString(), QStringLiteral("2,118.00")) << c.side;
        EXPECT_EQ(owed->property("color").value<QColor>(), tone) << c.side;
    }
}

TEST_F(BillWiseDetailScreenTest, TheTotalIsTheFirstRowsTotalOutstanding)
{
    // The outstanding amounts sum to 4000 and the totals to 10000, so 5000 can come from neither
    // sum.
    rows = Json::array({{{"reference_name", "A"}, {"outstanding", 3000}, {"total_outstanding", 5000}},
                        {{"reference_name", "B"}, {"outstanding", 1000}, {"total_outstanding", 5000}}});
    EXPECT_EQ(loaded(1024)->totalOutstanding(), 5000);
    rows = Json::array();
    EXPECT_EQ(loaded(1024)->totalOutstanding(), 0);
}

} // namespace

} // namespace zuvo::test
