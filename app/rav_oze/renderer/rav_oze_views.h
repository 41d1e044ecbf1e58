#pragma once
// The answer views as models: which view an answer's format picks and with which columns, the
// one-party age-bucket table, record cards for narrow screens and the KPI tiles. QML draws them.

#include "rav_oze/renderer/rav_oze_renderer.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zuvo {

enum class RavOzeViewKind
{
    noRecords,
    bucketTable,
    kpi,
    rankedRisk,
    rankedBars,
    groupedBars,
    trend,
    compare,
    pagedTable
};

// What the renderer draws for one answer.
struct RavOzeViewPlan
{
    RavOzeViewKind kind = RavOzeViewKind::noRecords;
    bool header = false; // the title and basis stand above the view
    QString title;
    QString basis;
    QStringList columns; // visible
    QString xColumn;
    QString valueColumn; // the bar formats' value column, empty when none
    QStringList series;  // the grouped formats'
    RavOzeDrillSet drills;
    bool expansion = false; // the caller's row expansion reaches the cards

    static inline const QString kNoRecords = QStringLiteral("No matching records.");
};

// The caller's inline panels under card rows; the open keys live with the caller.
struct RavOzeRowExpansion
{
    std::function<QString(const Json &row)> key; // empty: the row cannot expand
    std::function<bool(const QString &key)> isOpen;
};

struct RavOzeBucketLine
{
    QString label;
    QString amount;
    QString share;
    bool bold = false;
};

struct RavOzeRecordCard
{
    QString section; // a heading before the card, empty for none
    RavOzeCell title;
    std::optional<RavOzeCell> headline;
    std::vector<std::pair<QString, RavOzeCell>> lines;
    bool total = false;
    bool expandable = false;
    bool expanded = false;
    QString key;
    int rowIndex = -1; // in the rows handed over
};

struct RavOzeCardView
{
    bool plainTable = false; // no shown column: the plain table instead
    std::vector<RavOzeRecordCard> cards;
    QString note;
};

struct RavOzeKpiTile
{
    QString label;
    QString value;
    bool operator==(const RavOzeKpiTile &) const = default;
};

class RavOzeViews
{
public:
    static QString xColumnOf(const Json &rows, const QStringList &columns, const AskZuvoUiSpec &spec);
    // The first row holding "0-30" and "Total" when every such row is one party's; else null.
    static const Json *singlePartyBuckets(const Json &rows);
    static std::vector<RavOzeBucketLine> _bucketTranspose(const Json &row);
    static bool showsCards(double width) { return width < 700; }
    static RavOzeCardView _cards(const Json &rows, const QStringList &columns, const AskZuvoUiSpec &spec,
                                 const RavOzeCtx &ctx, RavOzeDrillSet drills,
                                 const RavOzeRowExpansion *expansion = nullptr);
    static std::vector<RavOzeKpiTile> _kpi(const Json &rows, const QStringList &columns,
                                           const AskZuvoUiSpec &spec);

    static inline const QStringList kBrackets = {"Not due", "0-30",    "31-60",  "61-90", "91-120",
                                                 "121-180", "181-365", "1-2 yr", "> 2 yr"};
};

} // namespace zuvo
