#pragma once
// The generic answer table as a grid of cell models, built only for the rows it is given (one
// page): the heading, group header rows, data rows with every cell's text, link, weight, tooltip and
// tap, the tight flag and the bill-ageing note. QML lays the cells out; a tap comes back through
// `tap`, which calls the answer screen's drill or hands back the drill-down request.

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/renderer/rav_oze_row_list.h"
#include "rav_oze/renderer/rav_oze_table_taps.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

class RavOzeTableModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant rows READ rowsVariant WRITE setRowsVariant NOTIFY tableChanged)
    Q_PROPERTY(QStringList columns READ givenColumns WRITE setColumns NOTIFY tableChanged)
    Q_PROPERTY(QStringList valueColumns READ valueColumns WRITE setValueColumns NOTIFY tableChanged)
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY tableChanged)
    // Below 0: none given (a plain table).
    Q_PROPERTY(double viewportWidth READ viewportWidth WRITE setViewportWidth NOTIFY tableChanged)
    // The answer screen's drills it reports, and the cell taps.
    Q_PROPERTY(zuvo::RavOzeTableTaps *taps READ taps CONSTANT)
    Q_PROPERTY(int columnCount READ shownColumnCount NOTIFY tableChanged)
    Q_PROPERTY(int bodyRowCount READ bodyRowCount NOTIFY tableChanged)
    Q_PROPERTY(bool tight READ tight NOTIFY tableChanged)
    Q_PROPERTY(int maxTextWidth READ maxTextWidth NOTIFY tableChanged)
    Q_PROPERTY(QString note READ note NOTIFY tableChanged)

public:
    enum Role
    {
        GridRowRole = Qt::UserRole + 1,
        GridColumnRole,
        SpanRole,
        KindRole, // "header", "group" or "cell"
        TextRole,
        LinkRole,
        BoldRole,
        SemiBoldRole,
        MutedRole,
        NumericRole,
        ShadedRole,
        WrapRole,
        TooltipRole,
        BodyRowRole,
    };
    Q_ENUM(Role)

    struct BodyRow
    {
        bool group = false;
        QString groupText;
        bool total = false;
        const Json *row = nullptr;
        std::vector<RavOzeCell> cells;
    };

    explicit RavOzeTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const RavOzeRowList &rows);
    QVariant rowsVariant() const { return QVariant::fromValue(m_rows); }
    void setRowsVariant(const QVariant &rows);
    QStringList givenColumns() const { return m_columns; }
    void setColumns(const QStringList &columns);
    void setSpec(const AskZuvoUiSpec &spec);
    QStringList valueColumns() const { return m_spec.valueColumns; }
    void setValueColumns(const QStringList &columns);
    QVariantMap context() const;
    void setContext(const QVariantMap &context);
    void setCtx(const RavOzeCtx &ctx);
    const RavOzeCtx &ctx() const { return m_ctx; }
    double viewportWidth() const { return m_viewportWidth; }
    void setViewportWidth(double width);
    RavOzeTableTaps *taps() { return &m_taps; }

    const QStringList &shownColumns() const { return m_prep.columns; }
    int shownColumnCount() const { return int(m_prep.columns.size()); }
    const std::vector<BodyRow> &body() const { return m_body; }
    int bodyRowCount() const { return int(m_body.size()); }
    bool tight() const { return m_viewportWidth >= 0 && RavOzeWidth::isTight(m_viewportWidth); }
    int maxTextWidth() const { return tight() ? 220 : -1; }
    QString note() const { return m_prep.billAgeing ? RavOzeRenderer::kBillNote : QString(); }
    // The cell of a body row (a data row) in a shown column; none for group rows.
    const RavOzeCell *cellAt(int bodyRow, int column) const;

    // One cell as a map (text, link, bold, semiBold, muted, numeric, tooltip, tapKind) for views that
    // draw cells outside the grid, such as record cards; empty for a group row.
    Q_INVOKABLE QVariantMap cellMap(int bodyRow, int column) const;

signals:
    void tableChanged();

private:
    friend class RavOzeTableTaps;

    void rebuild();
    template <typename T> void assign(T &field, const T &value);
    void setDrill(bool RavOzeDrillSet::*drill, bool on);

    struct GridCell
    {
        int row = 0;
        int column = 0;
        int span = 1;
        QString kind;
        int bodyRow = -1;
        QString text;
        bool numeric = false;
        bool shaded = false;
    };

    RavOzeRowList m_rows;
    QStringList m_columns;
    AskZuvoUiSpec m_spec;
    RavOzeCtx m_ctx;
    double m_viewportWidth = -1;
    RavOzeDrillSet m_drills;
    RavOzeRenderer::Prep m_prep;
    std::vector<BodyRow> m_body;
    std::vector<GridCell> m_grid;
    RavOzeTableTaps m_taps{*this};
};

} // namespace zuvo
