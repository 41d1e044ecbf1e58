#pragma once
// How a free-form answer is drawn: the view (table, KPI cards, ranked bars, bar chart, line or pie)
// chosen from its ui spec, with every label, formatted value, bar length, axis, colour, legend and
// notice worked out here; the chat's small QML components only draw what they are given.

#include "services/ask_zuvo/ask_zuvo_records.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace zuvo::free_form {

struct AskZuvoLegendEntry
{
    QString label; // cut to 22 characters
    QString colour;
};

struct AskZuvoAxisTick
{
    double value = 0;
    QString label;
};

struct AskZuvoView
{
    enum class Kind
    {
        empty,
        table,
        kpi,
        hBars,
        bar,
        line,
        pie
    };
    Kind kind = Kind::empty;
    QString title; // empty: no title
    QString emptyText;
    QString notice;       // the all-zero notice of the ranked bars
    QString noticeColour; // its icon and text
    QString footer;       // "Showing first …" / "Showing top …"

    // Table: headers, which are numeric (right-aligned), and the shown rows' cell texts.
    QStringList columns;
    std::vector<bool> numeric;
    std::vector<QStringList> cells;

    // KPI cards.
    struct Card
    {
        QString label, value;
    };
    std::vector<Card> cards;

    // Ranked bars: the fill is fraction × track width, at least 2 points when filled.
    struct RankedBar
    {
        QString label, value, colour;
        double fraction = 0;
        bool filled = false;
    };
    std::vector<RankedBar> rankedBars;

    // Bar and line charts: one category per drawn row, one series per y column.
    struct Series
    {
        QString name, colour;
        std::vector<double> values;
    };
    std::vector<Series> series;
    QStringList categories; // bottom labels, cut
    bool stacked = false;
    double barWidth = 14;
    double axisMin = 0, axisMax = 1;
    std::vector<AskZuvoAxisTick> valueTicks; // left labels; none at the axis maximum
    int labelInterval = 1;                   // line: every n-th bottom label

    // Pie slices.
    struct Slice
    {
        QString label, colour;
        double value = 0;
    };
    std::vector<Slice> slices;

    std::vector<AskZuvoLegendEntry> legend;
};

class AskZuvoUiBuilder
{
public:
    static constexpr int kTableRows = 500;
    static constexpr int kRankedBars = 30;
    static constexpr int kBarGroups = 40;
    static constexpr int kLinePoints = 200;
    static constexpr int kSlices = 8;
    static const QStringList &palette();

    static AskZuvoView build(const Json &rows, const AskZuvoUiSpec &ui, bool dark = false);
    // The view as QML reads it.
    static QVariantMap toVariant(const AskZuvoView &view);

    static QString _format(const Json &value, bool valueColumn, bool stockMoney, const QString &column = {});
    static QString _moneyDrCr(double value);
    static QString _moneyRupee(double value);
    static QString _money(double value); // "#,##,##0.00"
    static QString _compact(double value);
    static double _toDouble(const Json &value);
    static bool _looksNumeric(const Json &value);
    static bool _isStockMoney(const AskZuvoUiSpec &ui, const QString &column);
    static QString _firstNumericColumn(const Json &row, const QString &labelColumn);
    static QString _rankColor(int index, int count);
    static QString _truncate(const QString &text, int max = 10);
    static QString plainText(const Json &value);

private:
    static AskZuvoView _table(const Json &rows, const AskZuvoUiSpec &ui);
    static AskZuvoView _kpi(const Json &rows, const AskZuvoUiSpec &ui);
    static AskZuvoView _hBars(const Json &rows, const AskZuvoUiSpec &ui, const QString &series, bool dark);
    static AskZuvoView _bar(const Json &rows, const AskZuvoUiSpec &ui, const QStringList &series);
    static AskZuvoView _line(const Json &rows, const AskZuvoUiSpec &ui, const QStringList &series);
    static AskZuvoView _pie(const Json &rows, const AskZuvoUiSpec &ui);
    static std::vector<AskZuvoLegendEntry> _legend(const QStringList &labels);
    static AskZuvoView chartOf(const Json &rows, const AskZuvoUiSpec &ui, const QStringList &series,
                               AskZuvoView::Kind kind, int limit, int labelChars);
    static void setAxis(AskZuvoView &view, double largest, double lowest);
};

} // namespace zuvo::free_form
