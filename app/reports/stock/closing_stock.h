#pragma once
// The company's closing stock as on a date, the one figure that the profit and loss, the balance
// sheet and the stand-in's books methods take: every item valued by its own costing method when
// the company keeps item-wise inventory, else the balance of its Stock-in-Hand ledgers.

#include "reports/stock/stock_read_query.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuvo {

// One value per date (yyyymmdd), in the order given, from one read of the movements up to the last
// date. `booksFrom` is the books' first day (yyyymmdd).
QCoro::Task<std::vector<double>> closingStockValues(StockReadQuery read, QString companyGuid,
                                                    QStringList dates, QString booksFrom, bool itemWise);

} // namespace zuvo
