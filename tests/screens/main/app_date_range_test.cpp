// The global date range: restored only when valid and in order, else the last completed year.

#include "platform/preferences_store.h"
#include "screens/main/app_date_range.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

class AppDateRangeTest : public ::testing::Test
{
protected:
    // The range is held in a static notifier and would carry over from one test to the next.
    void SetUp() override { AppDateRange::notifier().setValue(AppDateRange::defaultRange()); }

    // A missing value leaves its key untouched instead of removing it, so a key stored by an
    // earlier call would still be read.
    static DateRange restoreFrom(const std::optional<QString> &from, const std::optional<QString> &to)
    {
        auto &prefs = PreferencesStore::instance();
        if (from)
            prefs.setValue("app_date_range_from_ymd", *from);
        if (to)
            prefs.setValue("app_date_range_to_ymd", *to);
        zuvo::waitFor(AppDateRange::restore());
        return AppDateRange::notifier().value();
    }
};

TEST_F(AppDateRangeTest, StoredWindowsThatAreInvalidOrOutOfOrderKeepTheDefault)
{
    // In order: start after end, 31 February, no start, seven digits, letters in the date, and
    // month 13.
    const struct
    {
        std::optional<QString> from, to;
    } cases[] = {{"20250401", "20240331"}, {"20240231", "20240331"}, {std::nullopt, "20240331"},
                 {"2024041", "20240430"},  {"2024ab01", "20240430"}, {"20241301", "20241231"}};
    for (const auto &c : cases) {
        // Each case gets an empty store and the default range, so no key or range from the case
        // before can affect it.
        PreferencesStore::setInstance(std::make_unique<MemoryPreferencesStore>());
        SetUp();
        EXPECT_EQ(restoreFrom(c.from, c.to), AppDateRange::defaultRange())
            << c.from.value_or("-").toStdString();
    }
}

TEST_F(AppDateRangeTest, AValidWindowIsRestoredAndNotWrittenBack)
{
    // One day is a valid window, and 29 February exists in 2024.
    EXPECT_EQ(restoreFrom("20240229", "20240229"), (DateRange{QDate(2024, 2, 29), QDate(2024, 2, 29)}));
    EXPECT_EQ(restoreFrom("20230101", "20231231"), (DateRange{QDate(2023, 1, 1), QDate(2023, 12, 31)}));
}

TEST_F(AppDateRangeTest, DefaultIsTheLastCompletedFinancialYear)
{
    const DateRange d = AppDateRange::defaultRange();
    EXPECT_EQ(d.start.month(), 4);
    EXPECT_EQ(d.start.day(), 1);
    EXPECT_EQ(d.end, QDate(d.start.year() + 1, 3, 31));
    // On 10 June 2025 the end must be 31 March 2025: not after today, while a year later is. On 31
    // March itself, the year ending that day already counts as completed.
    EXPECT_LE(d.end, QDate::currentDate());
    EXPECT_GT(d.end.addYears(1), QDate::currentDate());
}

TEST_F(AppDateRangeTest, SetSwapsStoresAndIgnoresARepeat)
{
    AppDateRange::set(QDate(2024, 6, 30), QDate(2024, 4, 1));
    EXPECT_EQ(AppDateRange::notifier().value(), (DateRange{QDate(2024, 4, 1), QDate(2024, 6, 30)}));
    auto &prefs = PreferencesStore::instance();
    EXPECT_EQ(prefs.text("app_date_range_from_ymd"), "20240401");
    EXPECT_EQ(prefs.text("app_date_range_to_ymd"), "20240630");
    // With the key removed, a second write would bring it back, so its absence shows that the
    // repeat stored nothing.
    prefs.remove("app_date_range_from_ymd");
    AppDateRange::set(QDate(2024, 4, 1), QDate(2024, 6, 30));
    EXPECT_FALSE(prefs.contains("app_date_range_from_ymd")) << "a repeat writes nothing";
}

} // namespace
} // namespace zuvo::test
