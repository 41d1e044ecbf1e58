#pragma once
// The stock summary screen: a month end's closing stock of the selected company as a tree of stock
// groups, with the level's rows, a breadcrumb, a footer and the month picker's sections. Figures
// come ready-made from the backend; nothing is kept between visits.

#include "database/sqlite_connection.h"
#include "screens/analysis/stock_group_tree.h"
#include "screens/analysis/stock_level_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class StockSummaryScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
    Q_PROPERTY(QString monthChipText READ monthChipText NOTIFY changed)
    Q_PROPERTY(QString selectedMonth READ selectedMonthText NOTIFY changed)
    Q_PROPERTY(QStringList path READ path NOTIFY changed)
    Q_PROPERTY(QVariantList crumbs READ crumbs NOTIFY changed)
    Q_PROPERTY(QString footerTitle READ footerTitle NOTIFY changed)
    Q_PROPERTY(QString footerAsOf READ footerAsOf NOTIFY changed)
    Q_PROPERTY(QString footerQtyText READ footerQtyText NOTIFY changed)
    Q_PROPERTY(bool footerQtyNegative READ footerQtyNegative NOTIFY changed)
    Q_PROPERTY(QString footerTotalText READ footerTotalText NOTIFY changed)
    Q_PROPERTY(bool levelHasItems READ levelHasItems NOTIFY changed)
    Q_PROPERTY(QString nameHeader READ nameHeader NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(StockLevelListModel *level READ level CONSTANT)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<SqlRow>>()> selectedCompany;
        std::function<QCoro::Task<QStringList>(QString)> availableMonths;
        std::function<QCoro::Task<QList<StockItemInfo>>(QString, std::optional<QString>)> closingStock;
        std::function<QCoro::Task<QList<StockGroupRecord>>(QString)> stockGroups;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit StockSummaryScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    QString companyName() const { return m_companyName.value_or(QString()); }
    QString monthChipText() const;
    QString selectedMonthText() const { return m_selectedMonth.value_or(QString()); }
    QStringList path() const { return m_path; }
    QVariantList crumbs() const;
    QString footerTitle() const;
    QString footerAsOf() const;
    QString footerQtyText() const;
    bool footerQtyNegative() const { return _currentTotalQty() < 0; }
    QString footerTotalText() const;
    bool levelHasItems() const { return !_currentItems().isEmpty(); }
    QString nameHeader() const
    {
        return levelHasItems() ? QStringLiteral("Group / Item") : QStringLiteral("Group");
    }
    QString emptyText() const;
    StockLevelListModel *level() { return &m_level; }

    const StockGroupTree &tree() const { return m_tree; }
    const std::optional<QString> &selectedMonth() const { return m_selectedMonth; }
    const QStringList &availableMonths() const { return m_availableMonths; }

    std::optional<QString> _currentGroup() const;
    QList<StockGroupRecord> _currentSubGroups() const;
    QList<StockItemInfo> _currentItems() const;
    double _currentTotalValue() const;
    double _currentTotalQty() const;
    QSet<QString> _currentUnits() const;

    // The full load; also the refresh action. The chosen month and the level stay.
    Q_INVOKABLE void loadData();
    Q_INVOKABLE void drillInto(const QString &group);
    // -1 for "All Groups"; i keeps path entries 0 to i.
    Q_INVOKABLE void jumpToCrumb(int index);
    // Up one level; false when already at the top (then back closes the screen).
    Q_INVOKABLE bool goUp();
    Q_INVOKABLE void onMonthSelected(const QString &month);
    // The picker's sections as it opens: [{label, months: [{month, label, selected}]}], the current
    // and the previous financial year by the clock, and any later month.
    Q_INVOKABLE QVariantList monthSections() const;

signals:
    void changed();

private:
    struct Loaded;
    static QCoro::Task<Loaded> _loadData(Ports ports, std::optional<QString> selectedMonth);
    void applyLoaded(Loaded loaded);
    void showLevel();
    void failed(std::exception_ptr error);

    Ports m_ports;
    bool m_loading = true;
    QString m_error;
    std::optional<QString> m_companyGuid;
    std::optional<QString> m_companyName;
    QList<StockItemInfo> m_allItems;
    QList<StockGroupRecord> m_stockGroups;
    QStringList m_availableMonths;
    std::optional<QString> m_selectedMonth;
    QStringList m_path;
    StockGroupTree m_tree;
    StockLevelListModel m_level;
};

} // namespace zuvo
