// The analysis date-range dialog: its presets by the clock (financial year edges, January, a leap
// March), the preset marked by the two dates, the Apply check, and its two layouts by window width.
#include "screens/analysis/app_date_range_dialog_state.h"
#include "stock_fixture_company.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// One row of the table: the day the fake clock shows, the preset chosen on that day, and the two
// dates expected, both inclusive.
struct PresetCase
{
    QDate today;
    const char *label;
    QDate from, to;
};

class AppDateRangeDialogTest : public ::testing::TestWithParam<PresetCase>
{
protected:
    // The clock is shared by the whole process, so it is reset here and the next test does not
    // inherit this case's day.
    void TearDown() override { Clock::setInstance(nullptr); }
};

TEST_P(AppDateRangeDialogTest, PresetsFollowTheClock)
{
    const PresetCase c = GetParam();
    // The clock is set before the state is made, so both the constructor and selectPreset run on
    // the case's day.
    installFakeClock(QDateTime(c.today, QTime(10, 0)));
    AppDateRangeDialogState s;
    s.selectPreset(QString::fromLatin1(c.label));
    EXPECT_EQ(s.from(), c.from);
    EXPECT_EQ(s.to(), c.to);
    EXPECT_EQ(s.selectedPreset(), c.label);
}

// The days are chosen at edges. 31 March 2025 still belongs to the year begun on 1 April 2024, and
// one day later the next year starts. From 20 January 2025 the last month and the last quarter
// both end on 31 December 2024, in the previous calendar year.
INSTANTIATE_TEST_SUITE_P(
    Table, AppDateRangeDialogTest,
    ::testing::Values(PresetCase{QDate(2025, 3, 31), "Financial Year", QDate(2024, 4, 1), QDate(2025, 3, 31)},
                      PresetCase{QDate(2025, 4, 1), "Financial Year", QDate(2025, 4, 1), QDate(2026, 3, 31)},
                      PresetCase{QDate(2025, 1, 20), "Last Month", QDate(2024, 12, 1), QDate(2024, 12, 31)},
                      PresetCase{QDate(2025, 1, 20), "This Quarter", QDate(2025, 1, 1), QDate(2025, 3, 31)},
                      PresetCase{QDate(2025, 1, 20), "Last Quarter", QDate(2024, 10, 1), QDate(2024, 12, 31)},
                      PresetCase{QDate(2024, 3, 10), "Last Month", QDate(2024, 2, 1), QDate(2024, 2, 29)},
                      PresetCase{QDate(2025, 12, 13), "This Month", QDate(2025, 12, 1), QDate(2025, 12, 31)},
                      PresetCase{QDate(2025, 12, 13), "Last FY + This FY till date", QDate(2024, 4, 1),
                                 QDate(2025, 12, 13)},
                      PresetCase{QDate(2025, 12, 13), "Last Financial Year", QDate(2024, 4, 1),
                                 QDate(2025, 3, 31)}));

class AppDateRangeDialogTestRules : public ::testing::Test
{
protected:
    // On 13 December 2025 the financial year runs from 1 April 2025 to 31 March 2026; the expected
    // dates in these tests rest on that.
    void SetUp() override { installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(10, 0))); }
    void TearDown() override
    {
        // The bare page is loaded while the fake clock is still in place; h itself is destroyed
        // later, with the fixture.
        h.load("import QtQuick\nItem {}");
        Clock::setInstance(nullptr);
    }
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(AppDateRangeDialogTestRules, ThePresetIsMarkedByTheDates)
{
    AppDateRangeDialogState s;
    s.setInitialFrom(QDate(2025, 4, 1));
    s.setInitialTo(QDate(2026, 3, 31));
    EXPECT_EQ(s.selectedPreset(), "Financial Year");
    EXPECT_EQ(s.fromText(), "01-04-2025");
    EXPECT_EQ(s.fyText(), "FY: 01-04-2025 → 31-03-2026");
    // One day short of the year's end matches no preset, so the mark goes out instead of staying
    // on the last match.
    s.pickTo(QDate(2026, 3, 30));
    EXPECT_EQ(s.selectedPreset(), "");
    EXPECT_EQ(s.from(), QDate(2025, 4, 1)) << "a pick changes its own field only";
    s.pickFrom(QDate(2025, 12, 13));
    s.pickTo(QDate(2025, 12, 13));
    EXPECT_EQ(s.selectedPreset(), "Today") << "custom dates equal to a preset mark it";
    EXPECT_EQ(s.apply(), "") << "one day is a range";
    // From is now the 14th and To still the 13th. apply() answers with a sentence instead of an
    // empty string and leaves the picked dates as they are.
    s.pickFrom(QDate(2025, 12, 14));
    EXPECT_EQ(s.apply(), "From date must be before To date");
    EXPECT_EQ(s.from(), QDate(2025, 12, 14));
}

TEST_F(AppDateRangeDialogTestRules, TheNarrowLayoutPutsTwoChipsToARow)
{
    AppDateRangeDialogState s;
    const QVariantList rows = s.presetRows();
    // Two chips to a row and a fifth row holding one make nine chips; the longest label is kept
    // out of the rows and comes from widePreset().
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[4].toList().size(), 1);
    EXPECT_EQ(rows[4].toList()[0].toMap()["label"], "Last Financial Year");
    EXPECT_EQ(s.widePreset()["label"], "Last FY + This FY till date");
}

TEST_F(AppDateRangeDialogTestRules, SixHundredPixelsGiveTwoColumns)
{
    // 600 is the first width with two columns and 599 the last without, so an off-by-one in the
    // comparison fails one of the two passes.
    for (const int width : {600, 599}) {
        QQuickItem *root = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                  "Item { anchors.fill: parent; property alias dialog: d\n"
                                  "AppDateRangeDialog { id: d } }");
        ASSERT_NE(root, nullptr);
        resizeScreen(root, width, 760);
        auto *dialog = root->property("dialog").value<QObject *>();
        ASSERT_NE(dialog, nullptr);
        QMetaObject::invokeMethod(dialog, "open");
        h.settle(300);
        auto *state = dialog->property("rangeState").value<AppDateRangeDialogState *>();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->twoColumns(), width == 600) << width;
        EXPECT_EQ(h.visibleTexts().contains("QUICK SELECT"), width == 599) << width;
        EXPECT_TRUE(h.visibleTexts().contains("CUSTOM RANGE"));
    }
}

} // namespace

} // namespace zuvo::test
