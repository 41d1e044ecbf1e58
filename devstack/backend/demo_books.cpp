#include "demo_books.h"

#include "sim_dates.h"

#include <algorithm>

namespace backend {

const std::vector<DemoBook> &demoBooks()
{
    static const std::vector<DemoBook> books = {
        {"keystone-trading", "5b24d52f-d7d9-4af3-ad0a-f54aefdaa527", "Keystone Trading Pvt Ltd", 101, 9740},
        {"brightforge-engineering", "73c16734-9f19-4525-a068-1e80bf96f431", "Brightforge Engineering Works Pvt Ltd",
         102, 12113},
        {"larkspur-consulting", "49f430d4-3a89-4a57-bf7f-fba967e71e5c", "Larkspur Consulting LLP", 103, 2463},
        {"dawnmart-retail", "0ccbe57c-e131-4fa8-ba9b-007e56ca52ed", "Dawnmart Retail Pvt Ltd", 104, 32200},
        {"stonebridge-infra", "feffb4a6-2b46-4051-bb65-f043bb883637", "Stonebridge Infraprojects Pvt Ltd", 105, 6428},
        {"loomcraft-fabrics", "792eb0b3-34de-4992-b933-867451dbe7cc", "Loomcraft Fabrics Pvt Ltd", 106, 10511},
        {"tilecrest-overseas", "71add0ab-a34d-4f28-964a-a78551120dd9", "Tilecrest Overseas Pvt Ltd", 107, 5783},
        {"milestone-roadlines", "e1d39334-d409-44ad-8df5-87ce1561ce72", "Milestone Roadlines Pvt Ltd", 108, 9011},
        {"fairway-finlease", "2c04e134-74f0-47bb-936c-226466de0f54", "Fairway Finlease Pvt Ltd", 109, 8151},
        {"lantern-trust", "bb36cd24-5adf-46c6-bd2e-da233fcf8850", "Lantern Charitable Trust", 110, 1502},
    };
    return books;
}

zuvo::sim::CompanySpec demoSpec(const DemoBook &book, uint32_t voucherCap)
{
    zuvo::sim::CompanySpec spec;
    spec.name = book.name;
    spec.guid = book.guid;
    spec.seed = book.seed;
    spec.vouchers = voucherCap > 0 ? std::min(voucherCap, book.vouchers) : book.vouchers;
    spec.booksFrom = zuvo::sim::dayNumber(2024, 4, 1);
    spec.months = 24;
    return spec;
}

} // namespace backend
