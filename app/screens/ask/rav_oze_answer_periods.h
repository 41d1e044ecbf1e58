#pragma once
// The answer screen's dates and titles: yyyymmdd texts, the financial year of a day, the windows of
// the period presets and the preset a window is, and the title rewritten for a moved window.

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

QString _ymd(int year, int month, int day);
QString _todayYmd(); // through Clock
// A start after the end (both eight characters) becomes the FY start of the end.
QString ravOzeCoherentFrom(const QString &from, const QString &to);

struct RavOzeWindow
{
    QString fromYmd;
    QString toYmd;
    bool operator==(const RavOzeWindow &) const = default;
};

class RavOzeAnswerPeriods
{
public:
    // The preset a window is, given today: "this_fy", "last_fy", "this_quarter", "this_month",
    // "last_month" or "custom".
    static QString initialPeriod(const QString &fromYmd, const QString &toYmd, const QString &todayYmd);
    // The window of a chip's preset; none for "custom", any other key or a today that is no date.
    static std::optional<RavOzeWindow> presetWindow(const QString &period, const QString &todayYmd);
    static QString periodLabel(const QString &period);
    static QString periodPhrase(const QString &fromYmd, const QString &toYmd);
    static bool supportsBasis(const QString &reportKey);

    static inline const QStringList kChipPresets = {"this_fy", "this_month", "last_month", "last_fy",
                                                    "custom"};
};

// The title for a new window: an as-on date, then a date range, then a period phrase, each replaced
// at its first match only.
QString ravOzeRetitleForPeriod(const QString &title, const QString &periodPhrase,
                               const QString &asOnText = {}, const QString &rangeText = {});
// Whether a title holds a period phrase ("this month", "FY 2024-25", "ytd", ...).
bool ravOzeTitleHasPeriodPhrase(const QString &title);

} // namespace zuvo
