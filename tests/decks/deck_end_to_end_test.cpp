// The deck screen over the simulator's synced books through the backend stand-in: its top bar, the
// six chips and the last page's "Done"; then the deck with the home screens' warm-up beside it,
// where the Sales statements reach the stand-in before any other deck statement, and once although
// the deck, the warm-up and a home card all ask for them.

#include "decks/onb_deck_hosts.h"
#include "decks/onb_home_screen.h"
#include "decks/onb_home_screen_state.h"
#include "decks/onb_preload.h"
#include "decks/onb_remote_db.h"
#include "decks/onb_sales_repository.h"
#include "decks/onb_swipe_sales.h"
#include "platform/app_brightness.h"
#include "services/api/api_client.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace zuvo::test {

namespace {

const QStringList kScreenTitles{"Sales", "Receivables", "Payables", "Burn Report", "Outflow", "Collections"};

QStringList deckReadKeys(const QString &guid)
{
    return {"sales:" + guid,
            "os:" + guid + ":OnbOsSide.receivable",
            "os:" + guid + ":OnbOsSide.payable",
            "burn:" + guid,
            "runway:" + guid + ":28",
            "collect:" + guid + ":28"};
}

} // namespace

class DeckScreenSimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(11, 0)));
        OnbPreload::resetForTest();
        OnbPreload::visibleKey.reset();
        wireOnbOutflow();
        wireOnbCollections();
    }
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        OnbRemoteDb::setCallForTest({});
        OnbPreload::resetForTest();
        OnbPreload::visibleKey.reset();
        OnbOutflowHost::resetForTest();
        Clock::setInstance(nullptr);
    }
    QByteArray screenQml(bool withWarmup) const
    {
        const QByteArray guid = world().companyGuid().toUtf8();
        QByteArray qml = "import QtQuick\nimport Zuvo\nItem {\n";
        if (withWarmup)
            qml += "OnbDeckWarmup { companyGuid: '" + guid + "'; identityKey: 'onb-warm-" + guid + "' }\n";
        qml += "OnbHomeScreen { objectName: 'screen'; anchors.fill: parent; companyGuid: '" + guid +
               "'; companyName: '" + world().companyName().toUtf8() + "'; finishLabel: 'Done' }\n}";
        return qml;
    }
    QQuickItem *open(bool withWarmup)
    {
        QQuickItem *root = h.load(screenQml(withWarmup));
        if (root) {
            root->window()->resize(390, 844);
            root->setSize(QSizeF(390, 844));
            h.settle();
        }
        return root;
    }
    OnbSwipeDeckState *deck() const
    {
        auto *screen = h.item(QStringLiteral("screen"));
        auto *state = screen ? screen->property("screenState").value<OnbHomeScreenState *>() : nullptr;
        return state ? state->deck() : nullptr;
    }
    // Until every first read of the deck has finished (a failed one leaves the cache).
    void settleReads()
    {
        for (int i = 0; i < 1200; ++i) {
            bool running = false;
            for (const QString &k : deckReadKeys(world().companyGuid()))
                if (const auto e = OnbPreload::futureFor(k); !e || !e->done)
                    running = true;
            if (!running)
                return;
            h.settle(50);
        }
        ADD_FAILURE() << "the deck's reads did not finish";
    }
    void tap(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        QTest::mouseClick(item->window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    QmlHarness h;
};

using OnbHomeScreenTest = DeckScreenSimBooks;

TEST_F(OnbHomeScreenTest, ShowsTheCompanyOverSixChipsAndDoneClosesIt)
{
    ASSERT_TRUE(open(false));
    EXPECT_EQ(h.item(QStringLiteral("onbBarTitle"))->property("text").toString(), world().companyName());
    EXPECT_EQ(h.item(QStringLiteral("onbBarCaption"))->property("text").toString(),
              QStringLiteral("Zuvo, your pocket CFO, reporting"));
    ASSERT_TRUE(deck());
    EXPECT_EQ(deck()->titles(), kScreenTitles);
    for (int i = 0; i < kScreenTitles.size(); ++i) {
        QQuickItem *chip = h.item(QStringLiteral("deckChip%1").arg(i));
        if (!chip) { // far chips are made as the rail scrolls to them
            deck()->go(i);
            h.settle(400);
            chip = h.item(QStringLiteral("deckChip%1").arg(i));
        }
        ASSERT_TRUE(chip) << i;
        EXPECT_EQ(chip->childItems().value(0)->property("text").toString(), kScreenTitles[i]);
    }
    settleReads();

    QQuickItem *screen = h.item(QStringLiteral("screen"));
    QSignalSpy back(screen, SIGNAL(backRequested()));
    QSignalSpy finish(screen, SIGNAL(finishRequested()));
    tap(h.item(QStringLiteral("onbBarBack")));
    EXPECT_EQ(back.count(), 1);
    deck()->go(5);
    h.settle(400);
    EXPECT_EQ(h.item(QStringLiteral("deckForwardText"))->property("text").toString(), QStringLiteral("Done"));
    tap(h.item(QStringLiteral("deckForward")));
    h.settle();
    EXPECT_EQ(finish.count(), 1);
    EXPECT_EQ(back.count(), 1);
}

using DeckEndToEnd = DeckScreenSimBooks;

TEST_F(DeckEndToEnd, SalesGoesFirstAndIsReadOnceForTheDeckTheWarmupAndAHomeCard)
{
    // The statements of one Sales first read, alone.
    QStringList salesStatements;
    {
        const ApiClient::Rpc real = ApiClient::instance().callable();
        auto db = std::make_shared<OnbRemoteDb>(
            world().companyGuid(), [real, &salesStatements](QString method, Json params) {
                salesStatements << QString::fromStdString(params.value("sql", std::string()));
                return real(std::move(method), std::move(params));
            });
        OnbSalesSwipe alone(std::make_shared<OnbSalesRepository>(db), world().companyGuid());
        ASSERT_TRUE(zuvo::waitFor(alone.firstRead()));
        OnbPreload::resetForTest();
    }
    ASSERT_FALSE(salesStatements.isEmpty());

    auto sent = std::make_shared<QStringList>();
    const ApiClient::Rpc real = ApiClient::instance().callable();
    OnbRemoteDb::setCallForTest([real, sent](QString method, Json params) {
        sent->append(QString::fromStdString(params.value("sql", std::string())));
        return real(std::move(method), std::move(params));
    });
    ASSERT_TRUE(open(true));
    // The home card's read of the same key, asked while the deck's is on its way.
    auto homeCard =
        std::make_shared<const OnbSalesRepository>(OnbRemoteDb::forCompany(world().companyGuid()));
    OnbSalesSwipe card(homeCard, world().companyGuid());
    auto cardRead = card.firstRead();
    settleReads();
    ASSERT_TRUE(deck());
    EXPECT_TRUE(deck()->warmed());
    EXPECT_TRUE(zuvo::waitFor(std::move(cardRead)));

    ASSERT_GE(sent->size(), salesStatements.size());
    EXPECT_EQ(sent->mid(0, salesStatements.size()), salesStatements);
    for (const QString &statement : salesStatements)
        EXPECT_EQ(sent->count(statement), salesStatements.count(statement))
            << statement.left(80).toStdString();
    EXPECT_GT(sent->size(), salesStatements.size()); // the other pages read too

    // Every page then shows its first read from the cache, without reading it again. (The
    // outstanding pages' bill-wise read is refused by the handle and never kept, so it is tried anew.)
    QList<std::shared_ptr<OnbPreloadEntry>> firstReads;
    for (const QString &key : deckReadKeys(world().companyGuid()))
        firstReads << OnbPreload::futureFor(key);
    for (int i = 1; i < kScreenTitles.size(); ++i) {
        deck()->go(i);
        h.settle(400);
    }
    const QStringList keys = deckReadKeys(world().companyGuid());
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(OnbPreload::futureFor(keys[i]), firstReads[i]) << keys[i].toStdString();
}

} // namespace zuvo::test

namespace zuvo::test {

// The deck screen at phone size over the synced books, its Sales page read under the chip rail,
// light and dark. Taken when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots).
class DeckScreenPictures : public DeckScreenSimBooks
{
};

TEST_F(DeckScreenPictures, DeckScreen)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    for (const bool dark : {false, true}) {
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        OnbPreload::resetForTest();
        ASSERT_TRUE(open(false));
        settleReads();
        h.settle(800);
        EXPECT_TRUE(h.grab().save(QDir(dir).filePath(dark ? "deck-screen-dark.png" : "deck-screen.png")));
    }
    AppBrightness::set(AppBrightness::Light);
}

} // namespace zuvo::test
