#pragma once
// Ranked bars: entries ranked by one amount with bars, shares of the total, a coverage line, a
// warning when the rows outgrow the report's own TOTAL, and paging. The state follows the result
// (its generation), so a rebuild of the same answer keeps the user's page and count.

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/renderer/rav_oze_row_pager.h"

#include <QColor>
#include <optional>
#include <vector>

namespace zuvo {

struct RavOzeRankRow
{
    QString label;
    double value = 0;
    Json row;
    std::optional<QString> side;
};

struct RavOzeRankedInput
{
    std::vector<RavOzeRankRow> rows; // in display order, total rows left out
    std::optional<double> reportTotal;
    bool mixedSigns = false;
};

// One drawn line of the list.
struct RavOzeRankLine
{
    int rank = 0;
    QString label; // with " *" and " ›" as drawn
    QString value;
    QString detail;
    QString share; // "62.5% of total"
    double bar = 0;
    QColor barColor;
    std::optional<QString> pill; // "Dr" or "Cr"
    RavOzeCellTap tap;
};

class RavOzeRankedReport
{
public:
    static RavOzeRankedInput _bars(const Json &rows, const QString &labelColumn, const QString &valueColumn);

    // A new result (another generation) resets the count as the pager rule says; the same one keeps it.
    void setResult(RavOzeRankedInput input, const Json &rawRows, const QString &labelColumn,
                   const QString &valueColumn, const AskZuvoUiSpec &spec, const RavOzeCtx &ctx,
                   quint64 generation, RavOzeDrillSet drills = {});

    int count() const { return int(m_in.rows.size()); }
    int shown() const { return std::min(m_shown, count()); }
    bool asTable() const { return m_asTable; }
    void toggleTable() { m_asTable = !m_asTable; }
    void loadMore(int next) { m_shown = next; }
    void select(int value); // -1: All

    QString subhead() const;
    bool showsSelector() const { return count() > 10; }
    RavOzePagerMenu selector() const { return RavOzeRowPager::selector(m_shown, count()); }
    std::optional<RavOzePagerFooter> footer() const;
    QString coverageLine() const;
    QString clampWarning() const; // empty when none
    std::vector<RavOzeRankLine> lines() const;
    RavOzeFamily family() const;
    QString subjectWord() const;

private:
    double weight(double v) const { return m_mixed ? v : std::abs(v); }
    // Every row a balance with its own Dr or Cr: the report's TOTAL nets the sides, so the shares
    // are of the balances' sum and the TOTAL is no ceiling for them.
    bool sided() const;
    double shareTotal() const;
    double sumOf(int k) const;
    double gap() const;
    int initialShown() const { return m_spec.initialRows ? int(*m_spec.initialRows) : 10; }
    RavOzeCellTap tapOf(const RavOzeRankRow &r) const;

    RavOzeRankedInput m_in;
    Json m_raw = Json::array();
    QString m_labelColumn;
    QString m_valueColumn;
    AskZuvoUiSpec m_spec;
    RavOzeCtx m_ctx;
    RavOzeDrillSet m_drills;
    std::optional<quint64> m_generation;
    int m_shown = 10;
    std::optional<int> m_chosen;
    bool m_userPicked = false;
    bool m_asTable = false;
    bool m_mixed = false;
    bool m_paise = false;
};

} // namespace zuvo
