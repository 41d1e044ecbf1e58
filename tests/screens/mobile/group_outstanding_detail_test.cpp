// The parties of one group: blank names and near-zero rows left out, magnitudes in the reply's
// order, the group's own count and total, each party's days, and a failed call shown.

#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/group_outstanding_detail_screen_state.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zuvo::test {
namespace {

// Runs the group screen's state on canned rows and checks what it lists, totals and reports. The
// fixture swaps in three ports: a fixed company, a ledger read that logs its arguments and then
// answers or throws, and an error sink that notes one line. open() sets the properties, starts the
// load and pumps events until it ends, so a test must fill the fakes before calling it. The last
// test loads the QML screen instead, which reads through the same ports.
struct GroupFakes
{
    QStringList calls, snacks;
    Json rows = Json::array();
    bool fail = false;
};

// The strings come by value so that the coroutine's frame owns them; the fakes are only pointed to
// and must outlive the task. A throw here surfaces where the task is awaited, not at the call.
QCoro::Task<Json> fakeGroupLedgers(GroupFakes *f, QString group, QString from, QString to)
{
    f->calls << QStringList{group, from, to}.join(' ');
    if (f->fail)
        throw std::runtime_error("refused");
    co_return f->rows;
}

class GroupOutstandingDetail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GroupOutstandingDetailScreenState::setPortsForTest(GroupOutstandingDetailScreenState::Ports{
            [] {
                Company c;
                c.company_guid = "guid-1";
                return std::optional(c);
            },
            [this](QString, QString g, QString a, QString b) { return fakeGroupLedgers(&fakes, g, a, b); },
            [this](std::exception_ptr) { fakes.snacks << "load these parties"; }});
    }
    // The ports capture the fixture, so they have to be taken off before it is destroyed.
    void TearDown() override { GroupOutstandingDetailScreenState::setPortsForTest(std::nullopt); }
    std::unique_ptr<GroupOutstandingDetailScreenState> open(double amount = 25000000, int count = 3)
    {
        auto s = std::make_unique<GroupOutstandingDetailScreenState>();
        s->setProperty("groupName", "North Debtors");
        s->setProperty("ledgerCount", count);
        s->setProperty("amount", amount);
        s->setProperty("fromDate", "20240401");
        s->setProperty("toDate", "20250331");
        s->start();
        // The wait's result is dropped, so a load that never ends shows only in the caller's own
        // checks.
        pumpUntil([&] { return !s->loading(); });
        return s;
    }
    GroupFakes fakes;
};

TEST_F(GroupOutstandingDetail, ThePartiesThatCountInTheReplysOrderWithTheirDays)
{
    // Two of the five rows count: the blank name, the missing name and the 0.01 balance drop out.
    // Alpha's balance is text with a comma and still has to read as 1200.50. Sorting by name would
    // put Alpha first.
    fakes.rows = Json::parse(R"([{"ledger_name": "  ", "outstanding": 500},
                                 {"ledger_name": "Tiny", "outstanding": 0.01},
                                 {"ledger_name": "Zed", "outstanding": -2500, "days_overdue": 95},
                                 {"outstanding": 900},
                                 {"ledger_name": "Alpha", "outstanding": "1,200.50", "days_overdue": 12}])");
    const auto s = open();
    EXPECT_EQ(fakes.calls, QStringList{"North Debtors 20240401 20250331"});
    ASSERT_EQ(s->parties().size(), 2);
    EXPECT_EQ(s->parties()[0].ledgerName, "Zed");
    EXPECT_DOUBLE_EQ(s->parties()[0].amount, 2500);
    EXPECT_EQ(s->parties()[1].ledgerName, "Alpha");
    const QVariantList rows = s->partyRows();
    EXPECT_EQ(rows[0].toMap()["daysText"], "95d");
    EXPECT_EQ(rows[1].toMap()["daysText"], "12d");
    // Zed's balance stands on the other side, a debtor in advance: written with its side, as Tally.
    EXPECT_EQ(rows[0].toMap()["amount"], QString::fromUtf8("₹2.5 K Cr"));
    EXPECT_EQ(rows[1].toMap()["amount"], QString::fromUtf8("₹1.2 K"));
    // The group's own figures, not the loaded parties'.
    EXPECT_EQ(s->countText(), "3 parties");
    EXPECT_EQ(s->totalValue(), QString::fromUtf8("₹2.50"));
    // Cr is crore here: 25,000,000 / 10,000,000 = 2.50. After Zed's amount it is the credit side.
    EXPECT_EQ(s->totalUnit(), "Cr");
    EXPECT_EQ(s->partiesHeading(), "Parties in NORTH DEBTORS");
}

TEST_F(GroupOutstandingDetail, AFailedCallSaysSo)
{
    fakes.fail = true;
    const auto s = open();
    EXPECT_FALSE(s->loading());
    EXPECT_TRUE(s->parties().isEmpty());
    // Exactly one notice: a second report of the same failure would fail this.
    EXPECT_EQ(fakes.snacks, QStringList{"load these parties"});
}

TEST_F(GroupOutstandingDetail, TheScreenShowsEachPartysBadge)
{
    fakes.rows = Json::parse(R"([{"ledger_name": "Zed", "outstanding": -2500, "days_overdue": 95}])");
    QmlHarness h{QmlHarness::Engine::Program};
    h.load("import QtQuick\nimport Zuvo\nItem { width: 390; height: 844\n"
           "GroupOutstandingDetailScreen { anchors.fill: parent; groupName: 'North'; ledgerCount: 3; "
           "amount: 25000000; fromDate: '20240401'; toDate: '20250331' } }");
    // The badge exists only once a party's row has been built, so its appearance marks the end of
    // the load.
    pumpUntil([&] { return h.item("groupPartyDays") != nullptr; });
    ASSERT_TRUE(h.item("groupPartyDays"));
    EXPECT_EQ(h.item("groupPartyDays")->property("text").toString(), "95d");
    EXPECT_EQ(h.item("groupCount")->property("text").toString(), "3 parties");
    EXPECT_EQ(h.item("groupTotal")->property("text").toString(), QString::fromUtf8("₹2.50"));
    EXPECT_EQ(h.item("groupUnit")->property("text").toString(), "Cr");
}

} // namespace
} // namespace zuvo::test
