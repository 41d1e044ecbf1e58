// The home money cards over fake deck reads: the 900-unit layout rule, the outstanding card's
// sentences and remembered side, the top sellers' lens and basis sentence, a refresh that reads
// both cards again, and the block itself on a page: its two cards, their layout and the side pill.

#include "decks/home_outstanding_card_state.h"
#include "decks/home_top_sellers_card_state.h"
#include "decks/home_usp_strip_state.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Checks the home money cards without a server, by putting lambdas in the shared HomeUspPorts that
// serve the fixture's optional snapshots and log what was asked for. Most tests create a card or
// strip state directly, set its properties, complete it and let the event loop run; the last one
// loads the whole block as QML and clicks it. A test must fill receivable, payable, sales or type
// before the card is completed, because completing it starts the read. The ports are put back
// after each test.
class HomeMoneyCards : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A full copy of the ports, taken before any of them is replaced, so TearDown can restore
        // them in one assignment.
        saved = HomeUspPorts::instance();
        HomeUspPorts &p = HomeUspPorts::instance();
        p.available = true;
        // Logs each read as "os:g:payable" or "os:g:receivable". Any side other than "payable" is
        // served the receivable snapshot, and one the test never set arrives as nullopt.
        p.outstanding = [this](QString guid, QString side,
                               QDateTime) -> QCoro::Task<std::optional<HomeOutstandingSnapshot>> {
            reads << "os:" + guid + ":" + side;
            std::optional<HomeOutstandingSnapshot> served = side == "payable" ? payable : receivable;
            co_return served; // a copy: the promise moves from what it is given
        };
        p.sales = [this](QString guid, QDateTime) -> QCoro::Task<std::optional<HomeSalesSnapshot>> {
            reads << "sales:" + guid;
            std::optional<HomeSalesSnapshot> served = sales;
            co_return served;
        };
        p.companyType = [this](QString) -> QCoro::Task<std::optional<CompanyType>> {
            std::optional<CompanyType> served = type;
            co_return served;
        };
        // Logged among the reads and not in forgotten, so the refresh test can compare the
        // forgotten keys as an exact list.
        p.invalidateType = [this](QString guid) { reads << "invalidate:" + guid; };
        p.forget = [this](QString key) { forgotten << key; };
    }
    // The lambdas hold a pointer to this fixture, so they must be out of the shared ports before
    // it is destroyed.
    void TearDown() override { HomeUspPorts::instance() = saved; }
    // Runs the event loop a few times without waiting, since handling one event may post the next.
    // That is enough because the fake reads finish at once.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Splits a fixed total of 325000 evenly among the parties. Only the first has an age, 94 days;
    // -1 stands for no age. With two parties each owes 162500.
    static HomeOutstandingSnapshot owing(int parties)
    {
        HomeOutstandingSnapshot s;
        // These two fields give the "as on 31-Mar-2025 (books end)" part of the count line.
        s.asOn = "20250331";
        s.booksEnd = true;
        s.total = 325000;
        for (int i = 0; i < parties; ++i)
            s.parties.append({QStringLiteral("Party %1").arg(i + 1), 325000.0 / parties, i == 0 ? 94 : -1});
        return s;
    }
    // No QML engine creates this card, so the test makes the completion call itself. The company
    // must be set first, or the read would start without it.
    std::unique_ptr<HomeOutstandingCardState> outstandingCard(const QString &guid)
    {
        auto card = std::make_unique<HomeOutstandingCardState>();
        card->setProperty("companyGuid", guid);
        card->componentComplete();
        settle();
        return card;
    }
    // The ports as they were before this test.
    HomeUspPorts saved;
    // Logs in call order: reads holds what was asked for, forgotten the cache keys dropped by a
    // retry or a refresh.
    QStringList reads, forgotten;
    std::optional<HomeOutstandingSnapshot> receivable, payable;
    std::optional<HomeSalesSnapshot> sales;
    std::optional<CompanyType> type;
};

TEST_F(HomeMoneyCards, CardsStandSideBySideFromNineHundredUnits)
{
    // The limit itself belongs to the wide layout: 899 still stacks, 900 doesn't.
    EXPECT_FALSE(HomeUspStripState::sideBySide(899));
    EXPECT_TRUE(HomeUspStripState::sideBySide(900));
}

TEST_F(HomeMoneyCards, OutstandingSentencesCountTheParties)
{
    struct Case
    {
        int parties;
        const char *side;
        const char *line;
        const char *biggest;
    };
    // The hero stays at the total while the biggest party's amount follows the split: 325000 / 2 =
    // 162500, or 1.625 lakh, shown as ₹1.63 L. One party gives the singular noun, and the payable
    // side changes customers to suppliers.
    for (const Case &c :
         {Case{1, "receivable", "1 customer  ·  as on 31-Mar-2025 (books end)", "94d  ·  ₹3.25 L"},
          Case{2, "receivable", "2 customers  ·  as on 31-Mar-2025 (books end)", "94d  ·  ₹1.63 L"},
          Case{2, "payable", "2 suppliers  ·  as on 31-Mar-2025 (books end)", "94d  ·  ₹1.63 L"}}) {
        // Both sides get the same figures, so only the wording can differ between them.
        receivable = owing(c.parties);
        payable = owing(c.parties);
        auto card = outstandingCard("g");
        card->swap(c.side);
        settle();
        EXPECT_EQ(card->phase(), "answer");
        EXPECT_EQ(card->hero(), "₹3.25 L");
        EXPECT_EQ(card->countLine(), QString::fromUtf8(c.line));
        EXPECT_EQ(card->biggestName(), "Biggest · Party 1");
        EXPECT_EQ(card->biggestDetail(), QString::fromUtf8(c.biggest));
    }
    PreferencesStore::instance().remove("home_os_side_g"); // the last case stored its side
    // A biggest party without an age shows its amount alone.
    receivable = owing(1);
    receivable->parties[0].ageDays = -1;
    EXPECT_EQ(outstandingCard("g")->biggestDetail(), "₹3.25 L");
    // Nothing owed is a message without Retry, a failed read one with it.
    receivable = HomeOutstandingSnapshot{};
    EXPECT_EQ(outstandingCard("g")->message(), "Nothing outstanding from customers on these books.");
    // Replaces the fixture's port for the rest of this test. The co_return after the throw makes
    // the lambda a coroutine, so the error reaches the card through the task, as a failed read
    // would.
    HomeUspPorts::instance().outstanding =
        [](QString, QString, QDateTime) -> QCoro::Task<std::optional<HomeOutstandingSnapshot>> {
        throw std::runtime_error("read refused");
        co_return std::nullopt;
    };
    auto failed = outstandingCard("g");
    EXPECT_EQ(failed->phase(), "failed");
    EXPECT_EQ(failed->message(), "Couldn't read what is outstanding.");
    failed->retry();
    // Retry drops the stored answer of the shown side. The exact list also proves that nothing was
    // forgotten before it. This key names the side as "OnbOsSide.receivable", unlike the plain
    // side in the read log.
    EXPECT_EQ(forgotten, QStringList{"os:g:OnbOsSide.receivable"});
}

TEST_F(HomeMoneyCards, TheStoredSideIsRestoredAndAnEmptyGuidTouchesNoPreference)
{
    receivable = owing(2);
    payable = owing(1);
    auto &prefs = PreferencesStore::instance();
    // Only the exact text "payable" selects that side. Other letter case and unknown words fall
    // back to receivable.
    for (const auto &[stored, side] :
         QList<std::pair<const char *, const char *>>{{"payable", "payable"},
                                                      {"receivable", "receivable"},
                                                      {"PAYABLE", "receivable"},
                                                      {"sideways", "receivable"}}) {
        prefs.setValue("home_os_side_g", QString::fromUtf8(stored));
        reads.clear();
        auto card = outstandingCard("g");
        EXPECT_EQ(card->side(), QString::fromUtf8(side)) << stored;
        // The side has to reach the read as well, not just the card's own property.
        EXPECT_EQ(reads.last(), "os:g:" + QString::fromUtf8(side)) << stored;
    }
    // Switching stores the side for the company.
    auto card = outstandingCard("g");
    // The loop left "sideways" stored, so this card starts on receivable and the swap is a real
    // change of side.
    card->swap("payable");
    settle();
    EXPECT_EQ(prefs.text("home_os_side_g"), "payable");

    // Without a company there is no key to store under, so even a swap must leave the list of keys
    // as it was.
    const QStringList before = prefs.keys();
    auto blank = outstandingCard("");
    blank->swap("payable");
    settle();
    EXPECT_EQ(prefs.keys(), before);
    HomeUspStripState strip;
    // The ports are available here, so it is the missing company alone that hides the strip.
    EXPECT_FALSE(strip.shown());
}

TEST_F(HomeMoneyCards, TheLensFollowsTheTypeAndTheBooks)
{
    HomeSalesSnapshot s;
    s.periodLabel = "This FY";
    s.salesTotal = 1000;
    s.salesVouchers = 12;
    // The top three make 400 + 215 + 100 = 715 of 1000, hence 71.5%. The fourth is counted in "of
    // 4" but not in the share.
    s.parties = {{"Asha Stores", 400}, {"Bharat Mart", 215}, {"City Traders", 100}, {"Dev & Sons", 50}};
    // 500 + 300 = 800 of 1000 gives the 80.0% of the item ranking. The second name is also listed
    // as a ledger without items, which marks its row below.
    s.rankedItemsMerged = {{"Rice 25 kg", 500}, {"Sales - Services", 300}};
    s.noItemLedgerNames = {"Sales - Services"};
    struct Case
    {
        const char *name;
        bool hasItems;
        std::optional<CompanyType> type;
        const char *title;
        const char *basis;
    };
    // Clients are ranked when the books have no item lines or the company sells services. Only the
    // first reason is explained in the sentence; a service company gets the ranking without it.
    const QList<Case> cases{
        {"trading without item lines", false, CompanyType::trading, "Top clients",
         "Top 3 of 4 clients  ·  71.5% of sales. These books record no stock items, so this ranks clients "
         "instead."},
        {"services with item lines", true, CompanyType::services, "Top clients",
         "Top 3 of 4 clients  ·  71.5% of sales."},
        {"no type, item lines", true, std::nullopt, "Top selling items", "2 items  ·  80.0% of sales."},
    };
    for (const Case &c : cases) {
        s.hasItemLines = c.hasItems;
        // The port serves a copy of this field, so it must be set again after each change to s.
        sales = s;
        HomeTopSellersCardState card;
        card.setProperty("companyGuid", "g");
        // An empty text means the type isn't known; the fixture's type is unset too, so nothing
        // else supplies one.
        card.setCompanyTypeText(c.type ? companyTypeId(*c.type) : QString());
        card.componentComplete();
        settle();
        EXPECT_EQ(card.title(), QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(card.basis(), QString::fromUtf8(c.basis)) << c.name;
        EXPECT_EQ(card.periodLabel(), "This FY");
    }
    // An item ledger without item lines is marked; shares run against the first row.
    HomeTopSellersCardState items;
    // Still served the last case's snapshot, with item lines and no type, so this card ranks
    // items.
    items.setProperty("companyGuid", "g");
    items.componentComplete();
    settle();
    const QVariantList rows = items.rows();
    ASSERT_EQ(rows.size(), 2) << items.phase().toStdString() << " " << items.title().toStdString();
    EXPECT_EQ(rows[1].toMap().value("label").toString(), "Sales - Services · no item");
    // 300 / 500 = 0.6: the bar is measured against the best seller, while the basis sentence uses
    // total sales.
    EXPECT_DOUBLE_EQ(rows[1].toMap().value("share").toDouble(), 0.6);

    // No sales voucher: the message, no rows.
    s.salesVouchers = 0;
    sales = s;
    HomeTopSellersCardState none;
    none.setProperty("companyGuid", "g");
    none.componentComplete();
    settle();
    EXPECT_EQ(none.message(), "No sales in this period.");
    EXPECT_EQ(none.title(), "Top selling items");
}

TEST_F(HomeMoneyCards, RaisingTheRefreshTickReadsAgain)
{
    HomeUspStripState strip;
    strip.setCompanyGuid("g");
    // The strip takes its first tick, whatever its number, as a starting point. Only a later
    // change counts as a refresh.
    strip.setRefreshTick(3);
    settle();
    const int generation = strip.generation();
    EXPECT_TRUE(forgotten.isEmpty()) << "the first tick is the strip's start, no refresh";
    strip.setRefreshTick(4);
    settle();
    EXPECT_EQ(strip.generation(), generation + 1);
    // A refresh drops the sales answer and both outstanding sides, including the one not on show,
    // so a later swap can't bring back old figures. The company type is invalidated as well.
    EXPECT_EQ(forgotten, (QStringList{"sales:g", "os:g:OnbOsSide.receivable", "os:g:OnbOsSide.payable"}));
    EXPECT_TRUE(reads.contains("invalidate:g"));
    strip.setRefreshTick(4);
    EXPECT_EQ(strip.generation(), generation + 1) << "the same tick is no refresh";
}

TEST_F(HomeMoneyCards, TheBlockOnAPageStacksOrSetsItsCardsSideBySide)
{
    receivable = owing(2);
    payable = owing(1);
    HomeSalesSnapshot s;
    s.periodLabel = "This FY";
    s.salesTotal = 1000;
    s.salesVouchers = 3;
    // 400 + 215 = 615 of 1000 gives 61.5%. With just two clients the sentence says "2 clients" and
    // not "Top 3 of".
    s.parties = {{"Asha Stores", 400}, {"Bharat Mart", 215}};
    sales = s;
    type = CompanyType::trading;
    // The test of the stored side leaves "payable" under this key, which would open the card on
    // the wrong side here.
    PreferencesStore::instance().remove("home_os_side_g");
    test::QmlHarness h;
    // The strip sits inside a plain Item so that its width is the one set here and can be changed
    // later, apart from the size of the root.
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem {\n"
                     "HomeUspStrip { objectName: \"strip\"; width: 899; companyGuid: \"g\";"
                     " companyName: \"Example Traders Pvt. Ltd.\" } }"),
              nullptr);
    h.settle(100);
    QQuickItem *strip = h.item("strip");
    QQuickItem *owed = h.item("homeOutstandingCard");
    QQuickItem *top = h.item("homeTopSellersCard");
    ASSERT_TRUE(strip && owed && top);
    EXPECT_EQ(h.item("homeOsHero")->property("text").toString(), "₹3.25 L");
    EXPECT_EQ(h.item("homeOsCountLine")->property("text").toString(),
              QString::fromUtf8("2 customers  ·  as on 31-Mar-2025 (books end)"));
    EXPECT_EQ(
        h.item("homeTopBasis")->property("text").toString(),
        "2 clients  ·  61.5% of sales. These books record no stock items, so this ranks clients instead.");

    // 899 units: one above the other, the outstanding card first.
    EXPECT_DOUBLE_EQ(owed->x(), top->x());
    EXPECT_GT(top->y(), owed->y() + owed->height());
    // 900: side by side, equal in width and height, 16 apart.
    strip->setWidth(900);
    // Gives the layout time to follow the new width before positions are read.
    h.settle(50);
    EXPECT_DOUBLE_EQ(owed->y(), top->y());
    EXPECT_NEAR(owed->width(), top->width(), 0.5);
    // With a gap of 16, each card gets (900 - 16) / 2 = 442 units.
    EXPECT_NEAR(top->x() - (owed->x() + owed->width()), 16, 0.5);
    EXPECT_DOUBLE_EQ(owed->height(), top->height());

    // The side pill reads the other side and keeps it for the company.
    QQuickItem *pay = h.item("homeOsSide_payable");
    ASSERT_TRUE(pay);
    // A real click in the middle of the pill, mapped to window coordinates, so the QML handler is
    // tested along with the state.
    QTest::mouseClick(pay->window(), Qt::LeftButton, {},
                      pay->mapToScene(QPointF(pay->width() / 2, pay->height() / 2)).toPoint());
    h.settle(50);
    EXPECT_EQ(h.item("homeUspTitle")->property("text").toString(), "MONEY TO PAY");
    EXPECT_EQ(h.item("homeOsCountLine")->property("text").toString(),
              QString::fromUtf8("1 supplier  ·  as on 31-Mar-2025 (books end)"));
    EXPECT_EQ(PreferencesStore::instance().text("home_os_side_g"), "payable");

    // A tap on a card opens its full report with the title it shows.
    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    // Clicks 12 units above the card's bottom edge, halfway across.
    QTest::mouseClick(top->window(), Qt::LeftButton, {},
                      top->mapToScene(QPointF(top->width() / 2, top->height() - 12)).toPoint());
    // Must stop here when nothing was pushed, because the next lines index the first signal.
    ASSERT_EQ(pushes.size(), 1);
    EXPECT_EQ(pushes[0][0].toString(), "onbReport");
    EXPECT_EQ(pushes[0][1].toMap().value("title").toString(), "Top clients");
    EXPECT_EQ(pushes[0][1].toMap().value("subtitle").toString(), "Example Traders Pvt. Ltd.");
    // Clears the side stored by the pill click, so it doesn't carry over to another test.
    PreferencesStore::instance().remove("home_os_side_g");

    // No company, or no deck reads to serve it: the block takes no room.
    strip->setProperty("companyGuid", "");
    h.settle(20);
    EXPECT_FALSE(strip->isVisible());
    // Being hidden isn't enough: an implicit height of 0 keeps a parent that sizes by it from
    // leaving a gap.
    EXPECT_DOUBLE_EQ(strip->implicitHeight(), 0);
    // Set before the load, so the block starts without ports to serve it even though it has a
    // company. TearDown restores the flag with the other ports.
    HomeUspPorts::instance().available = false;
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { HomeUspStrip { objectName: \"strip\"; width: 400;"
                     " companyGuid: \"g\" } }"),
              nullptr);
    EXPECT_DOUBLE_EQ(h.item("strip")->implicitHeight(), 0);
}

} // namespace
