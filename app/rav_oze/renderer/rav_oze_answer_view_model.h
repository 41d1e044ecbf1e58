#pragma once
// QML's door to the renderer: given the rows, spec, meta, run context and width, it names the view
// the format picks and hands each view's lines as plain maps. The ranked list, the trend chart and
// the risk list keep their state here, so a QML rebuild of the same result keeps it.

#include "rav_oze/ranked_risk/rav_oze_ranked_risk.h"
#include "rav_oze/renderer/rav_oze_answer_view_parts.h"
#include "rav_oze/renderer/rav_oze_charts.h"
#include "rav_oze/renderer/rav_oze_ranked.h"
#include "rav_oze/renderer/rav_oze_row_list.h"

#include <QObject>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

class RavOzeAnswerViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant rows READ rowsVariant WRITE setRowsVariant NOTIFY viewChanged)
    // format, title, basis, x, y, valueColumns, kpiColumns, rowNoun, family, initialRows
    Q_PROPERTY(QVariantMap spec READ specMap WRITE setSpecMap NOTIFY viewChanged)
    Q_PROPERTY(QVariantMap meta READ metaMap WRITE setMetaMap NOTIFY viewChanged)
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY viewChanged)
    // Which of the screen's drills the caller handles (the taps come back as the four signals).
    Q_PROPERTY(bool partyDrill MEMBER m_party WRITE setPartyDrill NOTIFY viewChanged)
    Q_PROPERTY(bool groupDrill MEMBER m_group WRITE setGroupDrill NOTIFY viewChanged)
    Q_PROPERTY(bool itemDrill MEMBER m_item WRITE setItemDrill NOTIFY viewChanged)
    Q_PROPERTY(bool monthDrill MEMBER m_month WRITE setMonthDrill NOTIFY viewChanged)
    // The caller's row panels reach the paged table when its format allows them.
    Q_PROPERTY(bool expansionGiven MEMBER m_expansion WRITE setExpansionGiven NOTIFY viewChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY viewChanged)
    Q_PROPERTY(bool header READ header NOTIFY viewChanged)
    Q_PROPERTY(QString title READ title NOTIFY viewChanged)
    Q_PROPERTY(QString basis READ basis NOTIFY viewChanged)
    Q_PROPERTY(QStringList columns READ columns NOTIFY viewChanged)
    Q_PROPERTY(QVariantMap drills READ drills NOTIFY viewChanged) // the plan's: party, group, item, month
    Q_PROPERTY(bool expansion READ expansion NOTIFY viewChanged)
    Q_PROPERTY(QVariantList kpiTiles READ kpiTiles NOTIFY viewChanged)
    Q_PROPERTY(QVariantList bucketLines READ bucketLines NOTIFY viewChanged)
    // The three views that keep state of their own across a rebuild of the same result.
    Q_PROPERTY(zuvo::RavOzeRankedListState *rankedList READ rankedList CONSTANT)
    Q_PROPERTY(zuvo::RavOzeRiskListState *riskList READ riskList CONSTANT)
    Q_PROPERTY(zuvo::RavOzeTrendChartState *chart READ chart CONSTANT)
    Q_PROPERTY(QVariantList grouped READ grouped NOTIFY viewChanged)
    Q_PROPERTY(QVariantMap compare READ compare NOTIFY viewChanged)

public:
    explicit RavOzeAnswerViewModel(QObject *parent = nullptr);

    QVariant rowsVariant() const { return QVariant::fromValue(m_rows); }
    void setRowsVariant(const QVariant &rows);
    QVariantMap specMap() const { return m_specMap; }
    void setSpecMap(const QVariantMap &spec);
    QVariantMap metaMap() const { return m_metaMap; }
    void setMetaMap(const QVariantMap &meta);
    QVariantMap context() const { return m_ctx.toVariant(); }
    void setContext(const QVariantMap &context);
    void setPartyDrill(bool on);
    void setGroupDrill(bool on);
    void setItemDrill(bool on);
    void setMonthDrill(bool on);
    void setExpansionGiven(bool on);
    QVariantMap drills() const;
    bool expansion() const { return m_plan.expansion; }

    QString kind() const;
    bool header() const { return m_plan.header; }
    QString title() const { return m_plan.title; }
    QString basis() const { return m_plan.basis; }
    QStringList columns() const { return m_plan.columns; }
    QVariantList kpiTiles() const;
    QVariantList bucketLines() const;
    QVariantList grouped() const;
    RavOzeRankedListState *rankedList() { return &m_rankedList; }
    RavOzeRiskListState *riskList() { return &m_riskList; }
    RavOzeTrendChartState *chart() { return &m_chart; }
    QVariantMap compare() const;

    // Taps: the screen's drills come back as signals, a drill-down as its request.
    Q_INVOKABLE QVariantMap groupedTap(int line);
    Q_INVOKABLE QVariantMap compareTap(int row, int column);
    Q_INVOKABLE QVariantMap compareCardTap(int card, int line); // line -1: the title

    static AskZuvoUiSpec specOf(const QVariantMap &map);

signals:
    void viewChanged();
    void partyTapped(const QString &party);
    void groupTapped(const QString &group);
    void itemTapped(const QString &item);
    void monthTapped(const QString &month);

private:
    friend class RavOzeRankedListState;
    friend class RavOzeRiskListState;
    friend class RavOzeTrendChartState;

    QVariantMap ranked() const;
    QVariantMap risk() const;
    QVariantMap trend() const;
    void rankedMore(int next);
    void rankedSelect(int value);
    void rankedToggleTable();
    QVariantMap rankedTap(int line);
    void chartColumn(bool column);
    QVariantList trendTips(int point) const;
    void riskToggle(int row);
    void riskSelect(int value);
    void riskMore(int next);
    void remind(int row);
    void rebuild();
    void setFlag(bool &field, bool on);

    RavOzeRowList m_rows;
    QVariantMap m_specMap;
    AskZuvoUiSpec m_spec;
    QVariantMap m_metaMap;
    Json m_meta = Json::object();
    RavOzeCtx m_ctx;
    bool m_party = false;
    bool m_group = false;
    bool m_item = false;
    bool m_month = false;
    bool m_expansion = false;
    RavOzeViewPlan m_plan;
    RavOzeRankedReport m_ranked;
    RavOzeTrendChart m_trend;
    RavOzeRankedRiskView m_risk;
    bool m_hasRisk = false;
    RavOzeRankedListState m_rankedList{*this};
    RavOzeRiskListState m_riskList{*this};
    RavOzeTrendChartState m_chart{*this};
};

} // namespace zuvo
