/*
 * Keeps the inputs QML sets and turns them into one plan that the getters read. A setter stores
 * its value and calls rebuild, which asks RavOzeRenderer for the plan, loads the stateful view
 * that the plan picked and emits viewChanged. The getters then check the plan's kind and return
 * plain maps, empty when another view is showing. Taps come back as indexes: the handler derives
 * the same lines again, checks the index and hands that line's tap to ravOzeDispatchTap. Paging,
 * selecting and toggling change only a view's own state, so they emit the signal without a new
 * plan.
 */
#include "rav_oze/renderer/rav_oze_answer_view_model.h"

#include "platform/plugin_channels.h"
#include "rav_oze/renderer/rav_oze_tap_dispatch.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

namespace zuvo {

namespace {

// These strings are what QML compares against, so renaming one breaks the match there. The switch
// has no default, which lets the compiler warn when a new enumerator is not handled; the return
// after it covers a value outside the enum.
const char *kindName(RavOzeViewKind k)
{
    switch (k) {
    case RavOzeViewKind::noRecords:
        return "noRecords";
    case RavOzeViewKind::bucketTable:
        return "bucketTable";
    case RavOzeViewKind::kpi:
        return "kpi";
    case RavOzeViewKind::rankedRisk:
        return "rankedRisk";
    case RavOzeViewKind::rankedBars:
        return "rankedBars";
    case RavOzeViewKind::groupedBars:
        return "groupedBars";
    case RavOzeViewKind::trend:
        return "trend";
    case RavOzeViewKind::compare:
        return "compare";
    case RavOzeViewKind::pagedTable:
        return "pagedTable";
    }
    return "pagedTable";
}

// No footer becomes an empty map, so QML must test for the keys and not for null.
QVariantMap footerMap(const std::optional<RavOzePagerFooter> &f)
{
    if (!f)
        return {};
    return {{"more", f->more}, {"next", f->next}, {"text", f->text}};
}

} // namespace

RavOzeAnswerViewModel::RavOzeAnswerViewModel(QObject *parent) : QObject(parent) {}

// Starts from the struct's defaults and overwrites them. A missing format, a missing or empty x,
// and an initialRows of 0 or less keep the default; the other fields become empty when their key
// is absent.
AskZuvoUiSpec RavOzeAnswerViewModel::specOf(const QVariantMap &m)
{
    AskZuvoUiSpec s;
    s.format = m.value("format", s.format).toString();
    s.title = m.value("title").toString();
    s.basis = m.value("basis").toString();
    s.rowNoun = m.value("rowNoun").toString();
    s.family = m.value("family").toString();
    if (m.contains("x") && !m.value("x").toString().isEmpty())
        s.x = m.value("x").toString();
    s.y = m.value("y").toStringList();
    s.valueColumns = m.value("valueColumns").toStringList();
    s.kpiColumns = m.value("kpiColumns").toStringList();
    if (m.value("initialRows").toInt() > 0)
        s.initialRows = m.value("initialRows").toInt();
    return s;
}

void RavOzeAnswerViewModel::setRowsVariant(const QVariant &rows)
{
    // A variant that holds some other type yields a default-constructed row list, not an error.
    m_rows = rows.value<RavOzeRowList>();
    rebuild();
}

void RavOzeAnswerViewModel::setSpecMap(const QVariantMap &spec)
{
    // The raw map is kept beside the parsed spec so that the property reads back exactly what was
    // set, including keys specOf does not know.
    m_specMap = spec;
    m_spec = specOf(spec);
    rebuild();
}

void RavOzeAnswerViewModel::setMetaMap(const QVariantMap &meta)
{
    m_metaMap = meta;
    m_meta = json::fromVariant(meta);
    rebuild();
}

void RavOzeAnswerViewModel::setContext(const QVariantMap &context)
{
    m_ctx = RavOzeCtx::fromVariant(context);
    rebuild();
}

// An unchanged flag stops here, without a rebuild or a signal. The field must be a member that
// rebuild reads, since it is written before the call.
void RavOzeAnswerViewModel::setFlag(bool &field, bool on)
{
    if (field == on)
        return;
    field = on;
    rebuild();
}

void RavOzeAnswerViewModel::setPartyDrill(bool on)
{
    setFlag(m_party, on);
}

void RavOzeAnswerViewModel::setGroupDrill(bool on)
{
    setFlag(m_group, on);
}

void RavOzeAnswerViewModel::setItemDrill(bool on)
{
    setFlag(m_item, on);
}

void RavOzeAnswerViewModel::setMonthDrill(bool on)
{
    setFlag(m_month, on);
}

void RavOzeAnswerViewModel::setExpansionGiven(bool on)
{
    setFlag(m_expansion, on);
}

QVariantMap RavOzeAnswerViewModel::drills() const
{
    const RavOzeDrillSet &d = m_plan.drills;
    return {{"party", d.party}, {"group", d.group}, {"item", d.item}, {"month", d.month}};
}

// Runs after each accepted input, so while QML sets its properties one by one it also runs on a
// half-filled set; the last setter leaves the final plan. The plan must come first, because the
// rest of the method branches on its kind and reads its columns.
void RavOzeAnswerViewModel::rebuild()
{
    const Json &rows = m_rows.json();
    m_plan = RavOzeRenderer::build(
        rows, m_spec, {.party = m_party, .group = m_group, .item = m_item, .month = m_month}, m_expansion);
    // The chart and list states are loaded only for their own kind. Under another kind they still
    // hold an earlier result, which is why the getters and tap handlers test the kind before
    // reading them.
    if (m_plan.kind == RavOzeViewKind::rankedBars)
        m_ranked.setResult(RavOzeRankedReport::_bars(rows, m_plan.xColumn, m_plan.valueColumn), rows,
                           m_plan.xColumn, m_plan.valueColumn, m_spec, m_ctx, m_rows.generation,
                           m_plan.drills);
    if (m_plan.kind == RavOzeViewKind::trend)
        m_trend.setResult(rows, m_plan.columns, m_spec, m_rows.generation);
    // Cleared first, because build may return nothing even for the rankedRisk kind. m_risk would
    // then still hold the previous list, and this flag is what keeps risk() and remind() away from
    // it.
    m_hasRisk = false;
    if (m_plan.kind == RavOzeViewKind::rankedRisk)
        if (auto list = RavOzeRankedRisk::build(m_ctx, m_meta, rows, m_spec, m_party)) {
            m_risk.setList(std::move(*list));
            m_hasRisk = true;
        }
    // One signal serves all the notifying properties, so each binding is evaluated again even if
    // its own value did not change.
    emit viewChanged();
}

QString RavOzeAnswerViewModel::kind() const
{
    return QString::fromLatin1(kindName(m_plan.kind));
}

QVariantList RavOzeAnswerViewModel::kpiTiles() const
{
    QVariantList out;
    // Worked out on each read and not cached, so a binding that reads this often repeats the work.
    if (m_plan.kind == RavOzeViewKind::kpi)
        for (const RavOzeKpiTile &t : RavOzeViews::_kpi(m_rows.json(), m_plan.columns, m_spec))
            out << QVariantMap{{"label", t.label}, {"value", t.value}};
    return out;
}

QVariantList RavOzeAnswerViewModel::bucketLines() const
{
    QVariantList out;
    // Two conditions have to hold: the plan picked the bucket table, and the rows reduce to a
    // single party's buckets. Otherwise the list stays empty.
    if (const Json *row = m_plan.kind == RavOzeViewKind::bucketTable
                              ? RavOzeViews::singlePartyBuckets(m_rows.json())
                              : nullptr)
        for (const RavOzeBucketLine &l : RavOzeViews::_bucketTranspose(*row))
            out << QVariantMap{
                {"label", l.label}, {"amount", l.amount}, {"share", l.share}, {"bold", l.bold}};
    return out;
}

QVariantMap RavOzeAnswerViewModel::ranked() const
{
    if (m_plan.kind != RavOzeViewKind::rankedBars)
        return {};
    QVariantList lines;
    // The tap itself stays on this side. QML gets only whether it opens something, and sends the
    // line's position back to rankedTap. A missing pill becomes an empty string.
    for (const RavOzeRankLine &l : m_ranked.lines())
        lines << QVariantMap{{"rank", l.rank},         {"label", l.label},
                             {"value", l.value},       {"detail", l.detail},
                             {"share", l.share},       {"bar", l.bar},
                             {"barColor", l.barColor}, {"pill", l.pill.value_or(QString())},
                             {"link", l.tap.opens()}};
    return {{"title", m_spec.title},
            {"subhead", m_ranked.subhead()},
            {"selector", m_ranked.showsSelector()},
            {"menuLabel", m_ranked.selector().label},
            {"menuOptions", RavOzeRowPager::optionsAsVariant(m_ranked.selector())},
            {"asTable", m_ranked.asTable()},
            {"lines", lines},
            {"warning", m_ranked.clampWarning()},
            {"coverage", m_ranked.coverageLine()},
            {"footer", footerMap(m_ranked.footer())}};
}

QVariantMap RavOzeAnswerViewModel::trend() const
{
    // The trend kind alone is not enough: the chart may fall back for these rows, and the map is
    // then empty.
    if (m_plan.kind != RavOzeViewKind::trend || m_trend.fallsBack())
        return {};
    QVariantList series;
    for (int s = 0; s < m_trend.series().size(); ++s) {
        QVariantList values;
        // The contains test is needed because the row is const, and indexing a const JSON object
        // by a missing key is undefined. A missing column goes through _numOf as null, so each
        // series has one value per filled row and stays aligned with the others.
        for (const Json &row : m_trend.filled())
            values << RavOzeRenderer::_numOf(row.contains(m_trend.series()[s].toStdString())
                                                 ? row[m_trend.series()[s].toStdString()]
                                                 : Json());
        series << QVariantMap{
            {"name", m_trend.series()[s]}, {"color", m_trend.colorOf(s)}, {"values", values}};
    }
    QVariantList ticks; // inside the axis only: its own lowest and highest carry no label
    for (int i = 1; i < 4; ++i) {
        // Three ticks at a quarter, half and three quarters of the span: an axis from 0 to 400
        // gets 100, 200 and 300.
        const double v = m_trend.axisMin() + (m_trend.axisMax() - m_trend.axisMin()) * i / 4;
        ticks << QVariantMap{{"value", v}, {"text", m_trend.axisText(v)}};
    }
    return {{"ticks", ticks},
            {"isColumn", m_trend.isColumn()},
            {"labels", m_trend.labels()},
            {"series", series},
            {"min", m_trend.axisMin()},
            {"max", m_trend.axisMax()},
            {"dots", m_trend.dots()},
            {"mtd", m_trend.mtd()},
            {"labelStep", m_trend.labelStep()},
            {"money", m_trend.moneyAxis()},
            {"mtdNote", RavOzeTrendChart::kMtdNote}};
}

QVariantMap RavOzeAnswerViewModel::risk() const
{
    // Tests the flag and not the kind, since a rankedRisk plan can exist without a list.
    if (!m_hasRisk)
        return {};
    QVariantList rows;
    for (const RavOzeRiskRow &r : m_risk.rows()) {
        QVariantList bands;
        for (const RavOzeRiskSegment &s : r.bands)
            bands << QVariantMap{{"flex", s.flex}, {"color", s.color}};
        rows << QVariantMap{{"rank", r.rank},         {"party", r.party},
                            {"name", r.name},         {"amount", r.amount},
                            {"bar", r.bar},           {"bands", bands},
                            {"open", r.open},         {"facts", r.facts},
                            {"factsRed", r.factsRed}, {"billsButton", r.billsButton},
                            {"reminder", r.reminder}};
    }
    QVariantList strip;
    for (const RavOzeRiskSegment &s : m_risk.strip())
        strip << QVariantMap{{"flex", s.flex}, {"color", s.color}};
    return {{"past60", m_risk.past60()},
            {"strip", strip},
            {"legend", m_risk.legend()},
            {"paged", m_risk.paged()},
            {"menuLabel", m_risk.selector().label},
            {"menuOptions", RavOzeRowPager::optionsAsVariant(m_risk.selector())},
            {"rows", rows},
            {"footer", footerMap(m_risk.footer())},
            {"caption", m_risk.caption()}};
}

QVariantList RavOzeAnswerViewModel::grouped() const
{
    QVariantList out;
    if (m_plan.kind != RavOzeViewKind::groupedBars)
        return out;
    // Built from the same inputs as in groupedTap; if the two calls ever differ, a tapped position
    // would open the wrong line.
    for (const RavOzeGroupedLine &l :
         RavOzeGroupedBars::of(m_rows.json(), m_plan.xColumn, m_plan.series, m_spec, m_ctx).lines) {
        QVariantList bars;
        for (const RavOzeGroupedBar &b : l.bars)
            bars << QVariantMap{{"fraction", b.fraction}, {"color", b.color}, {"figure", b.figure}};
        out << QVariantMap{{"label", l.label}, {"link", l.tap.opens()}, {"bars", bars}, {"net", l.net}};
    }
    return out;
}

// Gives the same records in two layouts, a grid in "rows" and one card per record in "cards".
// Cells in both carry the plan's group drill, not the caller's flag.
QVariantMap RavOzeAnswerViewModel::compare() const
{
    if (m_plan.kind != RavOzeViewKind::compare)
        return {};
    const auto cellMap = ravOzeCellMap;
    QVariantList right;
    for (const QString &c : m_plan.columns)
        right << RavOzeCompare::rightAligned(c, m_spec);
    QVariantList rows;
    for (const Json &row : m_rows.json()) {
        QVariantList cells;
        for (const QString &c : m_plan.columns)
            cells << cellMap(RavOzeCompare::_compareCellWidget(row, c, m_plan.columns, m_spec, m_ctx,
                                                               m_plan.drills.group));
        // The wrapping matters: appending a list to a QVariantList adds its elements one by one,
        // so two rows of three cells would end up as six loose cells.
        rows << QVariant(cells);
    }
    QVariantList cards;
    for (const RavOzeRecordCard &card :
         RavOzeCompare::_compareCards(m_rows.json(), m_plan.columns, m_spec, m_ctx, m_plan.drills.group)) {
        QVariantList lines;
        for (const auto &[name, c] : card.lines)
            lines << QVariantMap{{"name", name}, {"cell", cellMap(c)}};
        cards << QVariantMap{{"title", cellMap(card.title)}, {"total", card.total}, {"lines", lines}};
    }
    return {{"columns", m_plan.columns}, {"right", right}, {"rows", rows}, {"cards", cards}};
}

// Like the other handlers that only move a view's state, this skips rebuild, since no input
// changed and the plan still stands.
void RavOzeAnswerViewModel::rankedMore(int next)
{
    m_ranked.loadMore(next);
    emit viewChanged();
}

void RavOzeAnswerViewModel::rankedSelect(int value)
{
    m_ranked.select(value);
    emit viewChanged();
}

void RavOzeAnswerViewModel::rankedToggleTable()
{
    m_ranked.toggleTable();
    emit viewChanged();
}

void RavOzeAnswerViewModel::chartColumn(bool column)
{
    m_trend.setColumn(column);
    emit viewChanged();
}

void RavOzeAnswerViewModel::riskToggle(int row)
{
    m_risk.toggle(row);
    emit viewChanged();
}

void RavOzeAnswerViewModel::riskSelect(int value)
{
    m_risk.select(value);
    emit viewChanged();
}

void RavOzeAnswerViewModel::riskMore(int next)
{
    m_risk.loadMore(next);
    emit viewChanged();
}

void RavOzeAnswerViewModel::remind(int row)
{
    // Without a risk list the vector is empty, so the range check below turns down each index and
    // no separate test is needed.
    const std::vector<RavOzeRiskRow> rows = m_hasRisk ? m_risk.rows() : std::vector<RavOzeRiskRow>();
    if (row < 0 || row >= int(rows.size()))
        return;
    // Success needs no feedback, hence the empty callback; a failure is shown to the user as a
    // message.
    runScreenTask<RavOzeAnswerViewModel, void>(
        this, nullptr, shareTextThroughHost(rows[size_t(row)].reminder), [](RavOzeAnswerViewModel &) {},
        [](RavOzeAnswerViewModel &, ScreenTaskError e) {
            UserMessages::showError(e, QStringLiteral("share the reminder"));
        });
}

QVariantMap RavOzeAnswerViewModel::rankedTap(int line)
{
    if (m_plan.kind != RavOzeViewKind::rankedBars)
        return {};
    // Taken from the current state, so the position refers to the lines as paged and selected now.
    // A position left over from a longer list fails the range check and returns an empty map.
    const std::vector<RavOzeRankLine> lines = m_ranked.lines();
    if (line < 0 || line >= int(lines.size()))
        return {};
    return ravOzeDispatchTap(*this, m_ctx, lines[size_t(line)].tap);
}

QVariantMap RavOzeAnswerViewModel::groupedTap(int line)
{
    if (m_plan.kind != RavOzeViewKind::groupedBars)
        return {};
    const RavOzeGroupedBars bars =
        RavOzeGroupedBars::of(m_rows.json(), m_plan.xColumn, m_plan.series, m_spec, m_ctx);
    if (line < 0 || line >= int(bars.lines.size()))
        return {};
    return ravOzeDispatchTap(*this, m_ctx, bars.lines[size_t(line)].tap);
}

QVariantMap RavOzeAnswerViewModel::compareTap(int row, int column)
{
    const Json &rows = m_rows.json();
    // Row and column are both checked before either is used as an index. Only the tapped cell is
    // then built, with the arguments compare() uses for it.
    if (m_plan.kind != RavOzeViewKind::compare || row < 0 || row >= int(rows.size()) || column < 0 ||
        column >= m_plan.columns.size())
        return {};
    const RavOzeCell cell = RavOzeCompare::_compareCellWidget(
        rows[size_t(row)], m_plan.columns[column], m_plan.columns, m_spec, m_ctx, m_plan.drills.group);
    return ravOzeDispatchTap(*this, m_ctx, cell.tap);
}

QVariantMap RavOzeAnswerViewModel::compareCardTap(int card, int line)
{
    if (m_plan.kind != RavOzeViewKind::compare)
        return {};
    const std::vector<RavOzeRecordCard> cards =
        RavOzeCompare::_compareCards(m_rows.json(), m_plan.columns, m_spec, m_ctx, m_plan.drills.group);
    if (card < 0 || card >= int(cards.size()))
        return {};
    const RavOzeRecordCard &c = cards[size_t(card)];
    // Has to come before the range check below, which would reject -1 as a bad line.
    if (line == -1)
        return ravOzeDispatchTap(*this, m_ctx, c.title.tap);
    if (line < 0 || line >= int(c.lines.size()))
        return {};
    return ravOzeDispatchTap(*this, m_ctx, c.lines[size_t(line)].second.tap);
}

QVariantList RavOzeAnswerViewModel::trendTips(int point) const
{
    QVariantList out;
    // The same guard as in trend(), plus a range check. The point counts rows of filled(), the
    // list trend() takes its values from, and not the rows as they were set.
    if (m_plan.kind != RavOzeViewKind::trend || m_trend.fallsBack() || point < 0 ||
        point >= int(m_trend.filled().size()))
        return out;
    // One tip per series, in series order, so a tip's position matches that of its series in
    // trend().
    for (int s = 0; s < m_trend.series().size(); ++s)
        out << QVariantMap{{"text", m_trend.tooltip(point, s)}, {"color", QColor(Qt::white)}};
    return out;
}

} // namespace zuvo
