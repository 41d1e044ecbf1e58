// The profile card: initials, the last-synced and last-login texts by elapsed time, and what the
// card shows from the stored user record.

#include "platform/preferences_store.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "utils/period_label.h"
#include "widgets/profile_card_state.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

TEST(ProfileCard, InitialsTakeTheFirstLettersOfTheFirstTwoWords)
{
    // A blank name counts as no name and falls back to "U". Runs of spaces are skipped, so "  anil
    // kumar  rao " gives AK with the third word unused, and "Élodie durand" shows that an accented
    // letter stays whole and a small d is raised.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"", "U"},
        {"   ", "U"},
        {"priya", "P"},
        {"Priya Sharma", "PS"},
        {"  anil  kumar  rao ", "AK"},
        {"Élodie durand", "ÉD"},
    };
    for (const auto &[name, initials] : cases)
        EXPECT_EQ(ProfileCardState::initialsFor(QString::fromUtf8(name)), QString::fromUtf8(initials))
            << name;
}

TEST(ProfileCard, LastSyncedTextByElapsedTime)
{
    // The current time goes in as an argument, so the expected texts hold whenever the test runs.
    const QDateTime now(QDate(2025, 6, 15), QTime(10, 0));
    const QDateTime weekAgo = now.addDays(-7);
    // The limits are tried from both sides, and units round down: 59 s is still "just now", 60 s
    // is 1 min, and 3599 s reads 59 min, not 1h. From 604800 s, seven full days, a date takes the
    // place of the count.
    const std::vector<std::pair<qint64, QString>> cases = {
        {0, "Last synced: just now"},
        {59, "Last synced: just now"},
        {60, "Last synced: 1 min ago"},
        {3599, "Last synced: 59 min ago"},
        {3600, "Last synced: 1h ago"},
        {86399, "Last synced: 23h ago"},
        {86400, "Last synced: 1d ago"},
        {7 * 86400 - 1, "Last synced: 6d ago"},
        {7 * 86400, "Last synced: " + formatDisplayDate(weekAgo)},
        {-30, "Last synced: just now"}, // a clock set back shows no negative time
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(ProfileCardState::formatLastSync(now.addSecs(-seconds), now), text) << seconds;
}

TEST(ProfileCard, LastLoginCountsWhole24HourDaysNotCalendarDates)
{
    // At half past midnight, one hour back is already another calendar date. Comparing dates would
    // call it "Yesterday" and fail the first row; 86399 s is still zero whole days.
    const QDateTime now(QDate(2025, 6, 15), QTime(0, 30));
    const std::vector<std::pair<QDateTime, QString>> cases = {
        {now.addSecs(-3600), "Today"}, // 23:30 the evening before
        {now.addSecs(-86399), "Today"},
        {now.addDays(-1), "Yesterday"},
        {now.addDays(-2), "2 days ago"},
        {now.addDays(-6), "6 days ago"},
        {now.addDays(-7), formatDisplayDate(now.addDays(-7))},
    };
    for (const auto &[time, text] : cases)
        EXPECT_EQ(ProfileCardState::formatRelative(time, now), text) << time.toString().toStdString();
    EXPECT_EQ(ProfileCardState::formatRelative(std::nullopt, now), "N/A");
}

class ProfileCardView : public ::testing::Test
{
protected:
    // Preferences and the clock must be set before this call, because it loads the card. It then
    // gives the card up to 50 short rounds to stop loading, so a card that never finishes fails on
    // its texts instead of hanging the test. EXPECT_NE is used because gtest's fatal assertions
    // need a function returning void.
    QStringList shown()
    {
        EXPECT_NE(h.load("import Zuvo\nProfileCard { width: 700 }"), nullptr);
        for (int i = 0;
             i < 50 && h.root()->property("cardState").value<QObject *>()->property("loading").toBool(); ++i)
            h.settle(10);
        h.settle();
        return h.visibleTexts();
    }
    test::QmlHarness h{test::QmlHarness::Engine::Program};
};

TEST_F(ProfileCardView, WithoutAUserTheCardShowsItsEmptyForm)
{
    // Real time is enough here: "just now" lasts until 60 s, far longer than the load should take.
    PreferencesStore::instance().setValue("last_sync_at_ms", QDateTime::currentMSecsSinceEpoch());
    const QStringList texts = shown();
    for (const char *t : {"U", "User", "Unverified", "Last synced: just now"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.filter("Member since").isEmpty());
}

TEST_F(ProfileCardView, AStoredUserShowsNameBadgeAndDates)
{
    // The login below is 18:00 UTC and this time is local: 6.5 hours later on a UTC machine, one
    // hour later at UTC+5:30, so "Today" either way.
    test::FakeClock &clock = test::installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(0, 30)));
    // The double space in the name is kept in the shown text, yet the initials skip it and give
    // PS.
    PreferencesStore::instance().setValue(
        "user_data", R"({"user_id": 7, "email": "priya@example.com", "full_name": "Priya  Sharma",
                        "is_verified": true, "created_at": "2024-04-02T09:00:00Z",
                        "last_login": "2025-06-14T18:00:00Z"})");
    PreferencesStore::instance().setValue("last_sync_at_ms", clock.nowMs() - 120 * 1000);
    const QStringList texts = shown();
    for (const char *t : {"PS", "Priya  Sharma", "priya@example.com", "Verified", "Last login Today",
                          "Last synced: 2 min ago"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join(" | ").toStdString();
    EXPECT_EQ(texts.filter("Member since ").size(), 1);
}

TEST_F(ProfileCardView, AnUnreadableUserRecordShowsTheEmptyFormAndNoSyncLine)
{
    // The JSON parses, but user_id is text where a number belongs. Unlike the card without a user,
    // this one hides the sync line although a sync time is stored.
    PreferencesStore::instance().setValue("user_data", R"({"user_id": "seven", "email": "x@example.com"})");
    PreferencesStore::instance().setValue("last_sync_at_ms", QDateTime::currentMSecsSinceEpoch());
    const QStringList texts = shown();
    EXPECT_TRUE(texts.contains("U"));
    EXPECT_TRUE(texts.contains("Unverified"));
    EXPECT_TRUE(texts.filter("Last synced").isEmpty()) << texts.join(" | ").toStdString();
}

} // namespace
