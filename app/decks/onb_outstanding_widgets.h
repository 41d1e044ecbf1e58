#pragma once
// The plain rules of the outstanding components, which the QML components draw: the colour of an
// age bucket, the home card's strip, the age bars and their readout, the open-bill breakdown and
// the advances held on the other side.

#include "decks/onb_outstanding_repository.h"
#include "rav_oze/theme/onb_theme.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

// The colour of one age bucket: receivables run from the income base (current) to its light shade
// (old), payables the other way round; "90+" is a deep red on both sides.
QColor onbAgeShade(const QString &label, int bucketCount, OnbOsSide side);

struct OnbAgeStripSegment
{
    QString label;
    int weight = 0; // 1 … 1,000
    QColor color;
};

struct OnbAgeStrip
{
    static constexpr double kStripHeight = 8;
    // One segment per bucket further than 0.01 from zero; none draws a plain track.
    static QList<OnbAgeStripSegment> segments(const QList<OnbAgeBucket> &buckets, OnbOsSide side);
    static QString caption(const QList<OnbAgeBucket> &buckets);
};

struct OnbAgeBarRow
{
    QString label;
    QString amountText; // "—" when empty
    QColor color;
    double fill = 0; // of the track; 0 when empty
    bool empty = false;
    bool selected = false;
    QString accessibleName;
    QString accessibleHint;
};

struct OnbAgeBars
{
    static bool isEmpty(double amount) { return amount <= 0.005; }
    static QList<OnbAgeBarRow> rows(OnbOsSide side, const QList<OnbAgeBucket> &buckets,
                                    std::optional<int> selected);
    // What a tap on bar `position` selects: none for the selected bar.
    static std::optional<int> tapped(int position, std::optional<int> selected);
};

struct OnbAgeReadout
{
    static QString prompt() { return QStringLiteral("Tap a bracket to read it exactly"); }
    static QString labelLine(const QList<OnbAgeBucket> &buckets, int position, OnbAgeClock clock);
    static QString countText(int bills);
};

struct OnbCompactHero
{
    static double fontSizeFor(double screenWidth);
};

// The breakdown's shown count is kept by the component (none means 6); these turn it into what is
// listed and said.
struct OnbOsBillBreakdown
{
    static constexpr int kFirstShown = 6;
    static QList<OnbOsBill> ordered(QList<OnbOsBill> bills, std::optional<OnbAgeClock> clock);
    static int listed(std::optional<int> kept, int bills);
    static QString header(int bills);
    static QString loadMore(int listed, int bills); // empty when every bill is listed
    static int afterLoadMore(int listed) { return listed + 10; }
    static bool controlsShown(int listed, int bills);
    static QString caption(int listed, int bills, std::optional<OnbAgeClock> clock);
    static QString ageNote(const OnbOsBill &bill, OnbAgeClock clock);
};

struct OnbCreditSide
{
    static constexpr int kListed = 3;
    // "and 2 others" below the three listed parties; empty for three or fewer.
    static QString moreLine(int parties);
};

} // namespace zuvo
