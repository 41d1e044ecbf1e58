#pragma once
// The item rows of the stock calculation screen: name, quantity, rate and value texts of the items
// worth listing, sorted by name with case aside. Built as they scroll into view.

#include "models/stock/average_cost_result.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

class StockResultListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The stock calculation screen's state holds the rows")

public:
    enum Role
    {
        NameRole = Qt::UserRole + 1,
        QtyTextRole,
        RateTextRole,
        ValueTextRole,
    };
    struct Row
    {
        QString name;
        double value = 0;
        double qty = 0;
    };

    explicit StockResultListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setResults(const QList<AverageCostResult> &results);
    const std::vector<Row> &rows() const { return m_rows; }
    // What the rows show of a list of results: worth more than 0.005 either way, sorted by name.
    static std::vector<Row> listedRows(const QList<AverageCostResult> &results);

private:
    std::vector<Row> m_rows;
};

} // namespace zuvo
