#include "company_summary.h"

#include "sim_dates.h"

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
    for (int end = lastDayOfMonth(m.company.booksFrom); end <= m.company.booksTo;
         end = lastDayOfMonth(end + 1)) {
        MonthClosing month;
        month.monthEnd = end;
        month.itemRows = m.items.size();
        const int from = financialYearStart(end);
        const auto &keys = totals->stockKeys();
        for (size_t k = 0; k < keys.size(); ++k) {
            const Milli open = totals->stockQty(k, from - 1), close = totals->stockQty(k, end);
            const Paise value = close * m.items[keys[k].item].cost / 1000;
            month.itemQty += close;
            month.itemValue += value;
            if (open != 0 || close != 0) {
                ++month.godownRows;
                month.godownQty += close;
                month.godownValue += value;
            }
        }
        s.closing.push_back(month);
    }
    return s;
}

} // namespace zuvo::sim
