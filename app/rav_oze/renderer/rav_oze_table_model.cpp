/*
 * Turns a page of answer rows into a flat list of grid cells for a QML view. The setters go
 * through assign, which rebuilds the whole model when a value has changed. rebuild fills m_body
 * with group and data rows and m_grid with one entry per drawn cell, and data() joins the two: a
 * grid entry gives the place, its body cell the text and looks. Body rows point into the JSON list
 * that m_rows keeps alive.
 */
#include "rav_oze/renderer/rav_oze_table_model.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/renderer/rav_oze_tap_dispatch.h"

namespace zuvo {

RavOzeTableModel::RavOzeTableModel(QObject *parent) : QAbstractListModel(parent)
{
    m_rows = RavOzeRowList::of(Json::array(), 0);
}

int RavOzeTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_grid.size());
}

QHash<int, QByteArray> RavOzeTableModel::roleNames() const
{
    return {{GridRowRole, "gridRow"}, {GridColumnRole, "gridColumn"},
            {SpanRole, "span"},       {KindRole, "kind"},
            {TextRole, "text"},       {LinkRole, "link"},
            {BoldRole, "bold"},       {SemiBoldRole, "semiBold"},
            {MutedRole, "muted"},     {NumericRole, "numeric"},
            {ShadedRole, "shaded"},   {WrapRole, "wrap"},
            {TooltipRole, "tooltip"}, {BodyRowRole, "bodyRow"}};
}

QVariant RavOzeTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const GridCell &g = m_grid[size_t(index.row())];
    // Headers and group rows have no body cell, so c stays null for them and the roles below fall
    // back to the grid entry's own text, with bold on.
    const RavOzeCell *c = g.kind == QLatin1String("cell") ? cellAt(g.bodyRow, g.column) : nullptr;
    switch (role) {
    case GridRowRole:
        return g.row;
    case GridColumnRole:
        return g.column;
    case SpanRole:
        return g.span;
    case KindRole:
        return g.kind;
    case TextRole:
        return c ? c->text : g.text;
    case LinkRole:
        return c && c->link;
    case BoldRole:
        return c ? c->bold : true;
    case SemiBoldRole:
        return c && c->semiBold;
    case MutedRole:
        return c && c->muted;
    case NumericRole:
        return c ? c->numeric : g.numeric;
    case ShadedRole:
        return g.shaded;
    case WrapRole:
        // Money columns are never narrowed.
        return c && tight() && !c->numeric;
    case TooltipRole:
        return c ? c->tooltip : QString();
    case BodyRowRole:
        return g.bodyRow;
    default:
        return {};
    }
}

// An equal value returns early, so a binding that writes the same value again does not reset the
// view.
template <typename T> void RavOzeTableModel::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    rebuild();
}

void RavOzeTableModel::setRows(const RavOzeRowList &rows)
{
    assign(m_rows, rows);
}

void RavOzeTableModel::setRowsVariant(const QVariant &rows)
{
    if (rows.canConvert<RavOzeRowList>())
        setRows(rows.value<RavOzeRowList>());
}

void RavOzeTableModel::setColumns(const QStringList &columns)
{
    assign(m_columns, columns);
}

void RavOzeTableModel::setSpec(const AskZuvoUiSpec &spec)
{
    assign(m_spec, spec);
}

void RavOzeTableModel::setValueColumns(const QStringList &columns)
{
    // The change is made on a copy because assign compares the new spec with the stored one;
    // editing m_spec in place would make them equal and skip the rebuild.
    AskZuvoUiSpec spec = m_spec;
    spec.valueColumns = columns;
    setSpec(spec);
}

QVariantMap RavOzeTableModel::context() const
{
    return m_ctx.toVariant();
}

void RavOzeTableModel::setContext(const QVariantMap &c)
{
    setCtx(RavOzeCtx::fromVariant(c));
}

void RavOzeTableModel::setCtx(const RavOzeCtx &ctx)
{
    assign(m_ctx, ctx);
}

void RavOzeTableModel::setViewportWidth(double width)
{
    // The width changes no body cell, but WrapRole depends on it through tight(), and the model
    // reset makes the view read that role again.
    assign(m_viewportWidth, width);
}

void RavOzeTableModel::setDrill(bool RavOzeDrillSet::*drill, bool on)
{
    assign(m_drills.*drill, on);
}

const RavOzeCell *RavOzeTableModel::cellAt(int bodyRow, int column) const
{
    // Positions from QML arrive here unchecked, so anything outside the table gives null, as does
    // the -1 that header entries carry as their body row.
    if (bodyRow < 0 || bodyRow >= bodyRowCount())
        return nullptr;
    const BodyRow &b = m_body[size_t(bodyRow)];
    if (b.group || column < 0 || column >= int(b.cells.size()))
        return nullptr;
    return &b.cells[size_t(column)];
}

void RavOzeTableModel::rebuild()
{
    beginResetModel();
    const Json &rows = m_rows.json();
    // This is the full column list, while m_prep.columns holds the ones drawn; the total row test
    // and _cellInner are given the full list.
    const QStringList columns = m_columns.isEmpty() ? RavOzeRenderer::_columns(rows) : m_columns;
    m_prep = RavOzeRenderer::_prep(rows, columns, m_spec);
    m_body.clear();
    m_grid.clear();
    const int n = shownColumnCount();
    for (int c = 0; c < n; ++c)
        m_grid.push_back({0, c, 1, QStringLiteral("header"), -1, m_prep.columns[c],
                          RavOzeRenderer::_isMoneyColumn(m_prep.columns[c], m_spec), false});
    std::optional<QString> previousGroup;
    for (const Json &row : rows) {
        if (m_prep.groupColumn) {
            const QString group = cellText(row, *m_prep.groupColumn);
            // A header is added whenever the group differs from the row before, so rows must come
            // ordered by group: A, A, B, A gives three headers. The unset optional lets the first
            // row open a group even when its text is empty.
            if (!previousGroup || *previousGroup != group) {
                m_body.push_back({true, group, false, &row, {}});
                // Grid row 0 is the heading, so body row i sits at grid row i + 1. The group was
                // just pushed, which makes the body size its grid row. The span stays at least 1
                // even with no columns.
                m_grid.push_back({int(m_body.size()), 0, std::max(n, 1), QStringLiteral("group"),
                                  int(m_body.size()) - 1, group, false, true});
            }
            previousGroup = group;
        }
        BodyRow body{false, QString(), RavOzeRenderer::_isTotalRow(row, columns), &row, {}};
        for (const QString &column : m_prep.columns)
            body.cells.push_back(
                RavOzeRenderer::_cellInner(row, column, columns, m_spec, m_ctx, m_prep.paiseCols, m_drills));
        // The body row is moved away here, so the loop below reads its total flag from
        // m_body.back().
        m_body.push_back(std::move(body));
        const int bodyRow = int(m_body.size()) - 1;
        for (int c = 0; c < n; ++c)
            m_grid.push_back(
                {bodyRow + 1, c, 1, QStringLiteral("cell"), bodyRow, QString(), false, m_body.back().total});
    }
    endResetModel();
    // Sent after the reset has ended, so listeners read a finished table.
    emit tableChanged();
}

QVariantMap RavOzeTableModel::cellMap(int bodyRow, int column) const
{
    const RavOzeCell *c = cellAt(bodyRow, column);
    return c ? ravOzeCellMap(*c) : QVariantMap();
}

} // namespace zuvo
