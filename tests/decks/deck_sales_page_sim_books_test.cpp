// The Sales page over the real repository and the simulator's synced books, read through the
// stand-in as the owner: with "Last FY" chosen on 15 June 2025 its hero is the simulator's own
// Profit and Loss "Sales Accounts" for FY 2024-25, written compact.

#include "decks/onb_fmt.h"
#include "decks/onb_swipe_sales.h"
#include "services/api/api_client.h"
#include "sim_sales_accounts.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "support/wait_until.h"

#include <QQuickItem>
#include <QTest>

namespace zuvo::test {

class DeckSalesPageSimBooks : public SimBooksTest
{
protected:
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        Clock::setInstance(nullptr);
    }
    // The Sales page on 15 June 2025 over the synced books, at its first figures.
    OnbSalesSwipeState *openOnFifteenthJune()
    {
        installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(11, 0)));
        swipe = std::make_unique<OnbSalesSwipe>(
            std::make_shared<OnbSalesRepository>(
                std::make_shared<OnbRemoteDb>(world().companyGuid(), ApiClient::instance().callable())),
            world().companyGuid());
        QQuickItem *page = h.load("import Zuvo\nOnbSalesSwipePage { width: 390; height: 800 }",
                                  {{QStringLiteral("pageData"), QVariant::fromValue(swipe.get())}});
        auto *state = page ? page->property("salesState").value<OnbSalesSwipeState *>() : nullptr;
        if (state)
            (void)waitUntil([&] { return state->phase() == QStringLiteral("data"); },
                            std::chrono::seconds(60));
        h.settle();
        return state;
    }
    QmlHarness h;
    std::unique_ptr<OnbSalesSwipe> swipe;
};

TEST_F(DeckSalesPageSimBooks, LastFyShowsTheSimulatorsSalesAccountsAsItsHero)
{
    OnbSalesSwipeState *state = openOnFifteenthJune();
    ASSERT_TRUE(state);
    ASSERT_EQ(state->phase(), QStringLiteral("data"));
    const QString firstHero = state->summary().value(QStringLiteral("hero")).toString();

    state->pickChip(1); // Last FY
    (void)waitUntil([&] { return state->primaryKey() == QStringLiteral("sales-primary-1"); },
                    std::chrono::seconds(60));
    h.settle();
    ASSERT_EQ(state->primaryKey(), QStringLiteral("sales-primary-1"));
    h.settle(300);
    const QString expected =
        OnbFmt::compact(simSalesAccounts(world(), QDate(2024, 4, 1), QDate(2025, 3, 31)));
    EXPECT_EQ(state->summary().value(QStringLiteral("hero")).toString(), expected);
    QQuickItem *hero = h.item(QStringLiteral("salesHero"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->property("text").toString(), expected);
    EXPECT_EQ(state->windowText(), QStringLiteral("01-Apr-2024 to 31-Mar-2025"));
    EXPECT_NE(firstHero, QString());
}

// "This FY" on 15 June 2025 sets this year's sales beside the same days of the last: the line names
// those days, and its figure is the simulator's Sales Accounts for them. Named "FY 2024-25" alone it
// read as that whole year's sales.
TEST_F(DeckSalesPageSimBooks, ThisFyComparesWithTheSameDaysOfTheLastYearAndSaysSo)
{
    OnbSalesSwipeState *state = openOnFifteenthJune();
    ASSERT_TRUE(state);
    ASSERT_EQ(state->phase(), QStringLiteral("data"));
    EXPECT_EQ(state->windowText(), QStringLiteral("01-Apr-2025 to 15-Jun-2025"));
    const double sameDays = simSalesAccounts(world(), QDate(2024, 4, 1), QDate(2024, 6, 15));
    ASSERT_NE(sameDays, 0);
    EXPECT_EQ(state->summary().value(QStringLiteral("compareLine")).toString(),
              QStringLiteral("FY 2024-25 to 15 Jun was ") + OnbFmt::compact(sameDays));
}

} // namespace zuvo::test
