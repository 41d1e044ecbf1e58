/*
 * Turns the app's sample companies into generator input: a fixed list of books, and from each a
 * spec with its size and period.
 */
#include "demo_books.h"

#include "demo_spec.h"
#include "models/demo_company.h"
#include "sim_dates.h"

#include <algorithm>

namespace backend {

// The app's own sample list, so the two never drift apart; each company gets its own generator seed.
const std::vector<DemoBook> &demoBooks()
{
    static const std::vector<DemoBook> books = [] {
        std::vector<DemoBook> list;
        // Seeds follow list order (101, 102, ...), so inserting or moving a company changes the
        // seeds of those after it.
        uint64_t seed = 101;
        for (const zuvo::DemoCompany &c : zuvo::DemoCompany::all())
            list.push_back({c.key.toStdString(), c.companyGuid.toStdString(), c.name.toStdString(), seed++,
                            static_cast<uint32_t>(c.voucherCount)});
        return list;
    }();
    return books;
}

std::string demoSeedLockKey(const DemoBook &book)
{
    return "zuvo:demo_seed:" + book.guid;
}

zuvo::sim::CompanySpec demoSpec(const DemoBook &book, uint32_t voucherCap, int booksFrom)
{
    zuvo::sim::CompanySpec spec;
    spec.name = book.name;
    spec.guid = book.guid;
    spec.seed = book.seed;
    // The cap only lowers the size: for 2000 vouchers, a cap of 500 gives 500, while 5000 or 0
    // leaves 2000.
    spec.vouchers = voucherCap > 0 ? std::min(voucherCap, book.vouchers) : book.vouchers;
    // A positive booksFrom pins the start; otherwise the period depends on today's date.
    const zuvo::sim::RecentBooks recent = booksFrom > 0
                                              ? zuvo::sim::RecentBooks{booksFrom, 24}
                                              : zuvo::sim::recentBooks(zuvo::sim::todayDayNumber(), 24);
    spec.booksFrom = recent.booksFrom;
    spec.months = recent.months;
    return spec;
}

} // namespace backend
