#pragma once
// Parties ranked by what they owe or are owed, each amount split into age bands: the rows of one
// ageing basis, the bands from the meta or the rows, their colours, the shown name, the open row's
// facts and the payment reminder shared on WhatsApp.

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/renderer/rav_oze_row_pager.h"

#include <QColor>
#include <map>
#include <optional>
#include <vector>

namespace zuvo {

struct RavOzeRankedRiskList
{
    std::vector<Json> rows; // the party rows of the chosen basis, in the order received
    QString valueColumn;
    QStringList labels;
    int flipIndex = 0;
    std::vector<double> bandTotals;
    std::optional<Json> partyBands; // party name -> list of band amounts
    double total = 1;
    QString companyName;
    QString asOn;
    bool partyTap = false;
    std::optional<int> initialRows;
    QString basis;
};

struct RavOzeRiskSegment
{
    int band = 0;
    int flex = 0;
    QColor color;
};

// One drawn party row.
struct RavOzeRiskRow
{
    int rank = 0;
    QString party; // as in the row
    QString name;  // as shown
    QString amount;
    double bar = 0.02;                    // of the row width
    std::vector<RavOzeRiskSegment> bands; // empty: one solid bar in the income colour
    bool open = false;
    QString facts;
    bool factsRed = false;
    QString billsButton; // empty when there is no open-bills action
    QString reminder;
};

class RavOzeRankedRisk
{
public:
    static std::optional<RavOzeRankedRiskList> build(const RavOzeCtx &ctx, const Json &meta, const Json &rows,
                                                     const AskZuvoUiSpec &spec, bool partyTap);
    static QColor bandColor(int i, int n, int flip);
    static QString displayName(const QString &name);
    static double _num(const Json &value);
    static double _num(const Json &row, const QString &column);

    static inline const QString kFifo = QStringLiteral("Payment-adjusted FIFO");
    static inline const QString kBillWise = QStringLiteral("Tally bill-wise");
};

QString ravOzeComposeReminder(const QString &asOn, int bills, const QString &companyName, int oldestDays,
                              double past90, double outstanding);

// The list's state: rows shown and the one open row. New data with another row count resets both.
class RavOzeRankedRiskView
{
public:
    void setList(RavOzeRankedRiskList list);
    const RavOzeRankedRiskList &list() const { return m_list; }
    int count() const { return int(m_list.rows.size()); }
    int shown() const { return std::min(m_shown, count()); }
    std::optional<int> openRow() const { return m_open; }
    void toggle(int row) { m_open = m_open == row ? std::nullopt : std::optional<int>(row); }
    void select(int value) { m_shown = value < 0 ? count() : value; }
    void loadMore(int next) { m_shown = next; }
    bool paged() const { return count() > 10; }
    RavOzePagerMenu selector() const { return RavOzeRowPager::selector(m_shown, count()); }
    RavOzePagerFooter footer() const { return RavOzeRowPager::loadMore(m_shown, count()); }

    QString past60() const; // empty when none
    std::vector<RavOzeRiskSegment> strip() const;
    QStringList legend() const;
    std::vector<RavOzeRiskRow> rows() const;
    QString caption() const;
    double largest() const;
    std::optional<std::vector<double>> _vectorFor(const QString &party) const;

private:
    int initial() const { return m_list.initialRows.value_or(10); }
    RavOzeRankedRiskList m_list;
    bool m_hasList = false;
    int m_shown = 10;
    std::optional<int> m_open;
};

} // namespace zuvo
