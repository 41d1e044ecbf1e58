#pragma once
// Long answer lists open on ten rows: a "Load next" footer adds up to ten a tap, and a "Top" / "All"
// menu picks how many show. RavOzeRowPager gives the two controls' texts and values;
// RavOzePagedRows is the generic table's paging state over one row list.

#include "rav_oze/renderer/rav_oze_row_list.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

struct RavOzePagerFooter
{
    bool more = false; // a "Load next" button; otherwise the caption
    int next = 0;      // the count a tap shows
    QString text;      // "Load next 10" or "Showing all 23."
};

struct RavOzePagerOption
{
    int value = 0; // a count, or -1 for All
    QString label;
    bool current = false;
    bool operator==(const RavOzePagerOption &) const = default;
};

struct RavOzePagerMenu
{
    QString label; // "Top 10" or "All"
    std::vector<RavOzePagerOption> options;
    static inline const QString kTooltip = QStringLiteral("Rows to show");
};

class RavOzeRowPager
{
public:
    static RavOzePagerFooter loadMore(int shown, int total);
    static RavOzePagerMenu selector(int shown, int total);
    static QVariantList optionsAsVariant(const RavOzePagerMenu &menu);
};

class RavOzePagedRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // RavOzeRowList: the answer rows, total rows included.
    Q_PROPERTY(QVariant rows READ rowsVariant WRITE setRowsVariant NOTIFY pageChanged)
    // The visible columns; the first is the key column. Empty: those of the rows.
    Q_PROPERTY(QStringList columns READ columns WRITE setColumns NOTIFY pageChanged)
    Q_PROPERTY(QVariant pageRows READ pageRowsVariant NOTIFY pageChanged)
    Q_PROPERTY(bool paged READ paged NOTIFY pageChanged)
    Q_PROPERTY(QString showingText READ showingText NOTIFY pageChanged)
    Q_PROPERTY(QString menuLabel READ menuLabel NOTIFY pageChanged)
    Q_PROPERTY(QVariantList menuOptions READ menuOptions NOTIFY pageChanged)
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY pageChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY pageChanged)

public:
    explicit RavOzePagedRows(QObject *parent = nullptr);

    void setRows(const RavOzeRowList &rows);
    QVariant rowsVariant() const { return QVariant::fromValue(m_rows); }
    void setRowsVariant(const QVariant &rows);
    QStringList columns() const { return m_columns; }
    void setColumns(const QStringList &columns);

    int shown() const { return m_shown; }
    std::optional<int> chosen() const { return m_chosen; }
    bool userPicked() const { return m_userPicked; }

    // The rows handed to the page builder: every row with ten data rows or fewer, otherwise the first
    // shown data rows followed by the total rows.
    const RavOzeRowList &page() const { return m_page; }
    QVariant pageRowsVariant() const { return QVariant::fromValue(m_page); }
    bool paged() const { return dataCount() > 10; }
    int dataCount() const { return int(m_data.size()); }
    QString showingText() const;
    QString menuLabel() const;
    QVariantList menuOptions() const;
    bool canLoadMore() const;
    QString footerText() const;

    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void select(int value);

    static inline const std::vector<int> kCounts = {10, 15, 25, 50};

signals:
    void pageChanged();

private:
    QString keyColumn() const;
    void split();
    void rebuildPage();
    int visible() const; // k: the data rows on the page

    RavOzeRowList m_rows;
    QStringList m_columns;
    std::vector<const Json *> m_data;
    std::vector<const Json *> m_totals;
    RavOzeRowList m_page;
    int m_shown = 10;
    std::optional<int> m_chosen;
    bool m_userPicked = false;
    bool m_hasRows = false;
};

} // namespace zuvo
