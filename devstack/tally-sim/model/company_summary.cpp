/*
 * Walks a generated company's masters and book totals and collects the table counts, the voucher
 * sums and one closing record per month of the books, with item figures from itemValue and godown
 * figures from closingRows.
 */
#include "company_summary.h"

#include "sim_dates.h"

#include <set>
#include <tuple>

namespace zuvo::sim {

CompanySummary summarize(const SampleCompany &company)
{
    const MasterData &m = company.masters();
    const auto totals = company.totals();
    CompanySummary s;
    s.groups = m.groups.size();
    s.ledgers = m.ledgers.size();
    s.units = m.units.size();
    s.stockGroups = m.stockGroups.size();
    s.stockItems = m.items.size();
    s.godowns = m.godowns.size();
    s.voucherTypes = m.voucherTypes.size();
    s.vouchers = totals->summary();
    s.openingStock = m.openingStockValue();
    // The day after a month's end lies in the next month, so end + 1 steps by calendar month
    // whatever its length.
    for (int end = lastDayOfMonth(m.company.booksFrom); end <= m.company.booksTo;
         end = lastDayOfMonth(end + 1)) {
        MonthClosing month;
        month.monthEnd = end;
        month.itemRows = m.items.size();
        const int from = financialYearStart(end);
        for (size_t i = 0; i < m.items.size(); ++i) {
            const ItemValue close = totals->itemValue(static_cast<int>(i), end);
            month.itemQty += close.qty;
            month.itemValue += close.value;
        }
        // The godown rows of the stock summary from the year's start: those held at either end.
        std::set<std::tuple<int, int, int>> held;
        // The set takes the keys of the day before the year and of the month's end, so a key
        // present on both days counts once.
        for (const int day : {from - 1, end})
            for (const StockClosingRow &row : totals->closingRows(day))
                held.insert({row.key.item, row.key.godown, row.key.batch});
        month.godownRows = held.size();
        for (const StockClosingRow &row : totals->closingRows(end)) {
            month.godownQty += row.qty;
            month.godownValue += row.value;
        }
        s.closing.push_back(month);
    }
    return s;
}

} // namespace zuvo::sim
