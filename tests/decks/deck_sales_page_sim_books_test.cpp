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
    QmlHarness h;
};

TEST_F(DeckSalesPageSimBooks, LastFyShowsTheSimulatorsSalesAccountsAsItsHero)
{
    installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(11, 0)));
    auto repository = std::make_shared<OnbSalesRepository>(
        std::make_shared<OnbRemoteDb>(world().companyGuid(), ApiClient::instance().callable()));
    OnbSalesSwipe swipe(repository, world().companyGuid());
    QQuickItem *page = h.load("import Zuvo\nOnbSalesSwipePage { width: 390; height: 800 }",
                              {{QStringLiteral("pageData"), QVariant::fromValue(&swipe)}});
    ASSERT_TRUE(page);
    auto *state = page->property("salesState").value<OnbSalesSwipeState *>();
    ASSERT_TRUE(state);
    const auto waitFor = [&](const QString &phase) {
        (void)QTest::qWaitFor([&] { return state->phase() == phase; }, 60000);
        h.settle();
        return state->phase() == phase;
    };
    ASSERT_TRUE(waitFor(QStringLiteral("data")));
    const QString firstHero = state->summary().value(QStringLiteral("hero")).toString();

    state->pickChip(1); // Last FY
    (void)QTest::qWaitFor([&] { return state->primaryKey() == QStringLiteral("sales-primary-1"); }, 60000);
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

} // namespace zuvo::test
