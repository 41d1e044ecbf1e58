/*
 * Classifies an item by searching its costing-method and unit texts, ignoring case.
 */
#include "models/stock/stock_item_info.h"

namespace zuvo {

StockItemInfo::Costing StockItemInfo::costing() const
{
    const QString method = costingMethod.toLower();
    if (method.contains(QLatin1String("zero")))
        return Costing::Zero;
    if (method.contains(QLatin1String("fifo")))
        return Costing::Fifo;
    if (method.contains(QLatin1String("lifo")))
        return Costing::Lifo;
    // An empty method ends here too, so costing() always gives an answer.
    return Costing::Average;
}

bool StockItemInfo::hasNoUnit() const
{
    return unit.contains(QLatin1String("not applicable"), Qt::CaseInsensitive);
}

} // namespace zuvo
