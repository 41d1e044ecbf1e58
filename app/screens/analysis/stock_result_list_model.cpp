/*
 * Turns average cost results into sorted rows of name, quantity, rate and value for a QML list.
 * setResults filters and sorts through listedRows inside a model reset, and the rows keep raw
 * numbers that data formats when a view asks. The rate is not stored but derived from value and
 * quantity.
 */
#include "screens/analysis/stock_result_list_model.h"

#include "screens/analysis/stock_screen_texts.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

StockResultListModel::StockResultListModel(QObject *parent) : QAbstractListModel(parent) {}

int StockResultListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StockResultListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows[size_t(index.row())];
    switch (role) {
    case NameRole:
        return r.name;
    case QtyTextRole:
        return stock_texts::_fmtQty(r.qty);
    case RateTextRole:
        // The zero check keeps the division from running without a quantity, where a dash stands
        // in. A value of 250 over a quantity of 4 gives the text for 62.5.
        return r.qty == 0 ? QStringLiteral("—") : stock_texts::_fmt(r.value / r.qty);
    case ValueTextRole:
        return stock_texts::_fmt(r.value);
    default:
        return {};
    }
}

QHash<int, QByteArray> StockResultListModel::roleNames() const
{
    return {{NameRole, "name"},
            {QtyTextRole, "qtyText"},
            {RateTextRole, "rateText"},
            {ValueTextRole, "valueText"}};
}

std::vector<StockResultListModel::Row>
StockResultListModel::listedRows(const QList<AverageCostResult> &results)
{
    std::vector<Row> rows;
    for (const AverageCostResult &r : results) {
        const double value = r.closingValue();
        // The value alone decides: 5 pieces worth 0 are left out, while an item worth -12 stays.
        if (std::abs(value) > 0.005)
            rows.push_back(Row{r.itemName, value, r.closingQty()});
    }
    // Names that differ just by case compare equal, and the stable sort leaves them in the order
    // of the results.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.name.toLower() < b.name.toLower(); });
    return rows;
}

void StockResultListModel::setResults(const QList<AverageCostResult> &results)
{
    beginResetModel();
    m_rows = listedRows(results);
    endResetModel();
}

} // namespace zuvo
