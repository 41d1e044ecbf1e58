// The phone's date-range dialog: its ten presets around the financial year, the preset a range
// opens on, and the order check before a pair is handed back.

#include "support/fake_clock.h"
#include "widgets/audit_date_range_state.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Joins both ends into one string, so a single comparison checks the pair. A label that is not
// found gives an empty string, which equals none of the expected ranges, so a renamed preset fails
// the test.
QString presetRange(const QList<DateRangePreset> &presets, const char *label)
{
    for (const DateRangePreset &p : presets)
        if (p.label == QLatin1String(label))
            return p.from.toString(Qt::ISODate) + ".." + p.to.toString(Qt::ISODate);
    return {};
}

TEST(AuditDateRange, PresetsAroundTheFinancialYear)
{
    struct Case
    {
        QDate today, fyEnd;
        const char *label;
        const char *range;
    };
    // In the last row today, 10 May 2025, lies after the financial year's end, so "till date"
    // stops at 31 March 2025 and not at today. With 13 December 2025 inside the year, the same
    // preset ends on today.
    const QList<Case> cases{
        {{2025, 12, 13}, {2026, 3, 31}, "Financial Year", "2025-04-01..2026-03-31"},
        {{2025, 12, 13}, {2026, 3, 31}, "Last Financial Year", "2024-04-01..2025-03-31"},
        {{2025, 12, 13}, {2026, 3, 31}, "Last FY + This FY till date", "2024-04-01..2025-12-13"},
        {{2025, 12, 13}, {2026, 3, 31}, "This Quarter", "2025-10-01..2025-12-31"},
        {{2025, 12, 13}, {2026, 3, 31}, "Last Quarter", "2025-07-01..2025-09-30"},
        {{2026, 1, 15}, {2026, 3, 31}, "Last Month", "2025-12-01..2025-12-31"},
        {{2026, 1, 15}, {2026, 3, 31}, "Last Quarter", "2025-10-01..2025-12-31"},
        {{2024, 3, 1}, {2024, 3, 31}, "This Month", "2024-03-01..2024-03-31"},
        {{2024, 3, 1}, {2024, 3, 31}, "Last Month", "2024-02-01..2024-02-29"},
        {{2025, 5, 10}, {2025, 3, 31}, "Last FY + This FY till date", "2023-04-01..2025-03-31"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(presetRange(AuditDateRangeState::presets(c.today, c.fyEnd), c.label),
                  QString::fromUtf8(c.range))
            << c.label << " on " << c.today.toString(Qt::ISODate).toStdString();
}

TEST(AuditDateRange, OpensOnItsPresetAndChecksTheOrder)
{
    // Fixed before the state is built, so whatever it works out from today's date is the same on
    // each run.
    Clock::setInstance(std::make_unique<test::FakeClock>(QDateTime(QDate(2025, 12, 13), QTime(10, 0))));
    AuditDateRangeState s;
    s.setFyEnd(QDate(2026, 3, 31));
    // Both ends are set before componentComplete, the order QML itself follows when it creates an
    // object.
    s.setProperty("initialFrom", QDate(2025, 4, 1));
    s.setProperty("initialTo", QDate(2026, 3, 31));
    s.componentComplete();
    EXPECT_EQ(s.selectedPreset(), "Financial Year");
    EXPECT_EQ(s.fyText(), "FY: 1 Apr 2025 → 31 Mar 2026");

    // The pick is accepted although it turns the range round; it is check that reports the order,
    // and an empty text from check means the range is good.
    s.pickTo(QDate(2025, 3, 5)); // before From
    EXPECT_EQ(s.selectedPreset(), "");
    EXPECT_EQ(s.check(), "From date must be before To date");
    EXPECT_EQ(s.toText(), "5 Mar 2025");
    s.pickTo(QDate(2025, 4, 1)); // one day is a good range
    EXPECT_EQ(s.check(), "");

    // 2 April misses the start of the Financial Year preset by one day. reset has to take up the
    // new initial value for the selection to stay empty.
    s.setProperty("initialFrom", QDate(2025, 4, 2));
    s.reset();
    EXPECT_EQ(s.selectedPreset(), "") << "a range no preset gives selects none";
    // The clock is shared by the whole program, so the fake is taken out before other tests run.
    Clock::setInstance(nullptr);
}

} // namespace
