/*
 * Loads a company's stock items together with their opening allocations, ready for valuation.
 * fetchAllStockItems runs two read queries through the injected reader, one for items and one for
 * openings, and joins the results in memory by stock item GUID. The column aliases in the SQL are
 * the names the row readers look up, so both must change together.
 */
#include "services/stock/stock_valuation_service.h"

#include "services/stock/stock_row_reader.h"

#include <QHash>
#include <QLocale>

namespace zuvo {

namespace {

// The stored opening quantity as the text the valuations read back as a number.
QString quantityText(std::optional<double> value)
{
    // The shortest form that reads back as the same double. The default six digits would turn
    // 1234567.5 into 1.23457e+06 and lose quantity; a missing value becomes "0".
    return QString::number(value.value_or(0), 'g', QLocale::FloatingPointShortest);
}

BatchAllocation openingFromRow(const Json &row)
{
    BatchAllocation a;
    a.godown_name = stock_rows::text(row, "godown_name", true).value_or(QString());
    a.batch_name = stock_rows::text(row, "batch_name", true).value_or(QString());
    a.amount = stock_rows::number(row, "amount").value_or(0);
    a.actual_qty = quantityText(stock_rows::number(row, "actual_qty"));
    a.billed_qty = quantityText(stock_rows::number(row, "billed_qty"));
    // The query selects no such column, so every opening gets this fixed text.
    a.tracking_number = QStringLiteral("Not Applicable");
    a.batch_rate = stock_rows::number(row, "batch_rate").value_or(0);
    return a;
}

} // namespace

// EXISTS keeps each item to one row however many allocations or entries it has; a join would
// repeat it. Items with neither are left out.
const char *const StockValuationService::kItemsSql =
    "SELECT si.name AS item_name, si.stock_item_guid, COALESCE(si.costing_method, 'Avg. Cost') AS "
    "costing_method, "
    "COALESCE(si.base_units, '') AS unit, COALESCE(si.parent, '') AS parent_name FROM stock_items si "
    "WHERE si.company_guid = ? AND si.is_deleted = 0 AND (EXISTS (SELECT 1 FROM stock_item_batch_allocation "
    "siba "
    "WHERE siba.stock_item_guid = si.stock_item_guid) OR EXISTS (SELECT 1 FROM voucher_inventory_entries vie "
    "WHERE vie.stock_item_guid = si.stock_item_guid AND vie.company_guid = si.company_guid))";

// Actual and billed quantity both come from opening_balance, as an opening has a single stored
// quantity.
const char *const StockValuationService::kOpeningsSql =
    "SELECT siba.stock_item_guid, COALESCE(siba.godown_name, '') AS godown_name, "
    "COALESCE(siba.batch_name, '') AS batch_name, COALESCE(siba.opening_value, 0) AS amount, "
    "COALESCE(siba.opening_balance, 0) AS actual_qty, COALESCE(siba.opening_balance, 0) AS billed_qty, "
    "COALESCE(siba.opening_rate, 0) AS batch_rate FROM stock_item_batch_allocation siba "
    "JOIN stock_items si ON si.stock_item_guid = siba.stock_item_guid WHERE si.company_guid = ? AND "
    "si.is_deleted = 0";

StockValuationService::StockValuationService(StockReadQuery readQuery) : m_readQuery(std::move(readQuery)) {}

StockValuationService &StockValuationService::instance()
{
    static StockValuationService service;
    return service;
}

// The service must outlive the returned task, because m_readQuery is used again after the first
// suspension. If a read throws, the error reaches the caller and no partial list is returned.
QCoro::Task<QList<StockItemInfo>> StockValuationService::fetchAllStockItems(QString companyGuid)
{
    const Json args = Json::array({companyGuid.toStdString()});
    const QString itemsSql = QString::fromLatin1(kItemsSql);
    const Json itemRows = co_await m_readQuery(companyGuid, itemsSql, args);
    const QString openingsSql = QString::fromLatin1(kOpeningsSql);
    const Json openingRows = co_await m_readQuery(companyGuid, openingsSql, args);

    // Grouping first avoids a query per item: an item with openings in two godowns gets two
    // allocations, in row order.
    QHash<QString, QList<BatchAllocation>> openings;
    for (const Json &row : openingRows) {
        const QString guid = stock_rows::text(row, "stock_item_guid", true).value_or(QString());
        openings[guid].append(openingFromRow(row));
    }
    QList<StockItemInfo> items;
    items.reserve(qsizetype(itemRows.size()));
    for (const Json &row : itemRows) {
        StockItemInfo item;
        item.itemName = stock_rows::requiredText(row, "item_name");
        item.stockItemGuid = stock_rows::requiredText(row, "stock_item_guid");
        item.costingMethod =
            stock_rows::text(row, "costing_method", true).value_or(QStringLiteral("Avg. Cost"));
        item.unit = stock_rows::text(row, "unit", true).value_or(QString());
        item.parentName = stock_rows::text(row, "parent_name", true).value_or(QString());
        // An item known only from voucher entries has no group here and gets an empty list.
        item.openingAllocations = openings.value(item.stockItemGuid);
        items.append(std::move(item));
    }
    co_return items;
}

} // namespace zuvo
