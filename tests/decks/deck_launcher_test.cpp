// The insight deck launcher: the first selection of a company opens the decks and remembers it, an
// empty GUID opens and stores nothing, a screen gone while storing shows nothing, a failing store
// stops before anything opens.

#include "decks/onb_deck_launcher.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

Company deckCompany(const QString &guid)
{
    Company c;
    c.company_guid = guid;
    c.company_name = QStringLiteral("Example Traders Pvt. Ltd.");
    return c;
}

// A store that takes the caller's screen away the moment anything is written.
class ScreenClosingStore : public MemoryPreferencesStore
{
public:
    QPointer<QObject> screen;
    void setValue(const QString &key, const QVariant &value) override
    {
        MemoryPreferencesStore::setValue(key, value);
        delete screen.data();
    }
};

class DeckLauncher : public ::testing::Test
{
protected:
    QStringList stored() const { return PreferencesStore::instance().textList(OnbDeckLauncher::kOpenedKey); }
    QObject screen;
    QSignalSpy pushes{AppNavigator::instance(), &AppNavigator::pushRequested};
};

TEST_F(DeckLauncher, TheFirstSelectionOpensTheDecksTheNextOneNothing)
{
    QCoro::Task<> first =
        OnbDeckLauncher::openIfFirstTime(AppNavigator::instance(), &screen, deckCompany("guid-1"));
    ASSERT_EQ(pushes.size(), 1);
    EXPECT_EQ(pushes[0][0].toString(), "insightDecks");
    EXPECT_EQ(pushes[0][1].toMap(), (QVariantMap{{"companyGuid", "guid-1"},
                                                 {"companyName", "Example Traders Pvt. Ltd."},
                                                 {"finishLabel", "Done"}}));
    EXPECT_EQ(stored(), QStringList{"guid-1"});
    AppNavigator::instance()->pop(); // the deck's back or finish
    zuvo::waitFor(std::move(first));

    zuvo::waitFor(OnbDeckLauncher::openIfFirstTime(AppNavigator::instance(), &screen, deckCompany("guid-1")));
    EXPECT_EQ(pushes.size(), 1);

    // The dashboard's card opens them every time; the list stays as it was.
    QCoro::Task<> again = OnbDeckLauncher::open(AppNavigator::instance(), &screen, deckCompany("guid-1"));
    EXPECT_EQ(pushes.size(), 2);
    AppNavigator::instance()->pop();
    zuvo::waitFor(std::move(again));
    EXPECT_EQ(stored(), QStringList{"guid-1"});
}

TEST_F(DeckLauncher, AnEmptyGuidOpensAndStoresNothing)
{
    EXPECT_TRUE(zuvo::waitFor(OnbDeckLauncher::hasOpened("")));
    zuvo::waitFor(OnbDeckLauncher::openIfFirstTime(AppNavigator::instance(), &screen, deckCompany("")));
    zuvo::waitFor(OnbDeckLauncher::open(AppNavigator::instance(), &screen, deckCompany("")));
    EXPECT_EQ(pushes.size(), 0);
    EXPECT_FALSE(PreferencesStore::instance().contains(OnbDeckLauncher::kOpenedKey));
}

TEST_F(DeckLauncher, AScreenGoneWhileStoringShowsNothingButCountsAsOpened)
{
    auto store = std::make_unique<ScreenClosingStore>();
    auto *closing = store.get();
    closing->screen = new QObject();
    PreferencesStore::setInstance(std::move(store));
    zuvo::waitFor(OnbDeckLauncher::open(AppNavigator::instance(), closing->screen, deckCompany("guid-2")));
    EXPECT_TRUE(closing->screen.isNull());
    EXPECT_EQ(pushes.size(), 0);
    EXPECT_TRUE(zuvo::waitFor(OnbDeckLauncher::hasOpened("guid-2")));
}

TEST_F(DeckLauncher, AFailingStoreStopsBeforeAnythingOpens)
{
    auto store = std::make_unique<MemoryPreferencesStore>();
    store->failing = true;
    PreferencesStore::setInstance(std::move(store));
    EXPECT_ANY_THROW(
        zuvo::waitFor(OnbDeckLauncher::open(AppNavigator::instance(), &screen, deckCompany("guid-3"))));
    EXPECT_EQ(pushes.size(), 0);
}

} // namespace
