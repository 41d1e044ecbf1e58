#pragma once
// The rules every answer view shares: which columns show and in which order, what a column holds,
// how one cell becomes text, and what a tap on a cell opens. Columns are known by their names
// alone; rows are the answer's, read and never changed. All static and free of input and output.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/rav_oze_ctx.h"
#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace zuvo {

// What a tap on a cell opens: one of the answer screen's drills, handed in by the caller, or a
// drill-down of a ledger, a stock item or a voucher.
struct RavOzeCellTap
{
    enum class Kind
    {
        none,
        party,
        group,
        item,
        month,
        ledger,
        stockItem,
        voucher
    };
    Kind kind = Kind::none;
    QString text; // the party, group, item, month, ledger or stock item
    QString guid; // the ledger's, stock item's or voucher's; empty: found by name

    bool opens() const { return kind != Kind::none; }
    bool isDrillDown() const
    {
        return kind == Kind::ledger || kind == Kind::stockItem || kind == Kind::voucher;
    }
    bool operator==(const RavOzeCellTap &) const = default;
};
QString textForm(RavOzeCellTap::Kind kind); // "party", "stock_item", ...

// Which of the answer screen's drills the caller hands in.
struct RavOzeDrillSet
{
    bool party = false;
    bool group = false;
    bool item = false;
    bool month = false;
};

// One cell as the table draws it.
struct RavOzeCell
{
    QString text;
    bool link = false;     // link blue, underlined
    bool bold = false;     // a total row, or an overdue row's age and money
    bool semiBold = false; // an "up"/"down" difference
    bool muted = false;    // the grey type of "Returned" and "Flag"
    bool numeric = false;  // a money column: right-aligned, never narrowed
    QString tooltip;
    RavOzeCellTap tap;
    bool operator==(const RavOzeCell &) const = default;
};

struct RavOzeDrillPeriod
{
    QString fromDate;
    QString toDate;
    QString label;
    bool operator==(const RavOzeDrillPeriod &) const = default;
};

struct RavOzeMoneyText
{
    QString text;
    bool semiBold = false;
};

struct RavOzeViewPlan;

class RavOzeRenderer
{
public:
    // The view an answer's format picks, with its header and the drills it hands on (the views are
    // in rav_oze_views.h).
    static RavOzeViewPlan build(const Json &rows, const AskZuvoUiSpec &spec, RavOzeDrillSet given,
                                bool expansion = false);
    // A ledger's drill-down over the run context's period, or over a window.
    static QVariantMap openLedgerByName(const RavOzeCtx &ctx, const QString &name);
    static QVariantMap openLedgerForWindow(const RavOzeCtx &ctx, const QString &name, const QString &from,
                                           const QString &to);

    struct Prep
    {
        QStringList columns;
        QStringList paiseCols; // in column order, no repeats
        std::optional<QString> groupColumn;
        bool billAgeing = false;
    };

    // Column classifiers.
    static bool _isMoneyColumn(const QString &column, const AskZuvoUiSpec &spec);
    static bool _isPeriodColumn(const QString &column);
    static bool _isDateColumn(const QString &column);
    static bool _isLedgerNameColumn(const QString &column);
    static bool isPartyGrainColumn(const QString &column);
    static bool _isSignedDiffColumn(const QString &column);
    static bool _isHidden(const QString &column);
    static bool isDrillableGroupLabel(const QString &label);

    // Columns of a row list (`rows` is a JSON array of objects).
    static QStringList _columns(const Json &rows);
    static QStringList stripWallpaper(const Json &rows, const QStringList &columns);
    static QStringList _paiseCols(const Json &rows, const QStringList &columns, const AskZuvoUiSpec &spec);
    static Prep _prep(const Json &rows, const QStringList &columns, const AskZuvoUiSpec &spec);

    // Numbers and cell texts.
    static bool _looksNumeric(const Json &value);
    static double _numOf(const Json &value);
    static bool _isTotalRow(const Json &row, const QStringList &columns);
    static QString _money(double value);
    static QString _fmtCell(const Json &value, const QString &column, const AskZuvoUiSpec &spec);
    static QString _fmtCellIn(const Json &value, const QString &column, const AskZuvoUiSpec &spec,
                              const QStringList &paiseCols);
    static RavOzeMoneyText _moneyWithPill(const Json &value, const QString &column,
                                          const AskZuvoUiSpec &spec);
    static QString _drCrPill(bool isDr);
    // The side column that carries a money column's Dr/Cr, or empty.
    static QString sideColumnOf(const QString &column);

    // Cells and taps.
    static RavOzeCell _cellInner(const Json &row, const QString &column, const QStringList &columns,
                                 const AskZuvoUiSpec &spec, const RavOzeCtx &ctx,
                                 const QStringList &paiseCols, RavOzeDrillSet drills);
    static RavOzeCellTap _tapFor(const RavOzeCtx &ctx, const Json &row, const QString &column,
                                 const QString &label);
    static std::optional<QString> _ledgerGuidForRow(const Json &row, const QString &column);
    static RavOzeDrillPeriod _drillPeriod(const RavOzeCtx &ctx);
    // A drill-down tap as the drill-down's QML door takes it: companyGuid, companyLabel, guid, name,
    // fromDate, toDate, periodLabel, originText, voucherGuid and the tap's "kind".
    static QVariantMap drillRequest(const RavOzeCtx &ctx, const RavOzeCellTap &tap);

    static inline const QString kBillNote =
        QStringLiteral("Bold rows have crossed 90 days. Days late count from each bill's due date · or the "
                       "bill date when no due date is set in Tally.");
    static inline const QString kOrigin = QStringLiteral("Question Bank");
};

class RavOzeWidth
{
public:
    // Tables scroll sideways, tighter, below 1100 points.
    static bool isTight(double width);
};

// The answer screen's own readers of a cell and of a result's outstanding column.
class RavOzeScreenReaders
{
public:
    static double _numOf(const Json &value);
    // The first key of the first row that holds "Outstanding" or is "Total"; empty when none.
    static QString _ageingOutCol(const AskZuvoResult &result);
};

} // namespace zuvo
