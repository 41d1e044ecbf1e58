/*
 * Matches money to bills in two passes over one list of open amounts; the exact pass has to finish
 * first, or older money could use up a bill that a later item fits exactly.
 */
#include "screens/ask/bodies/rav_oze_reconcile_matching.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zuvo {

RavOzeReconcileMatching::Result RavOzeReconcileMatching::match(const std::vector<Bill> &bills,
                                                               const std::vector<Money> &money)
{
    struct Slot
    {
        QString ref;
        double start = 0, left = 0;
        bool taken = false;
    };
    std::vector<Slot> openBills;
    for (const Bill &b : bills)
        openBills.push_back({b.ref, b.amount, b.amount});

    // Oldest first by the date text; equal dates keep the order received.
    std::vector<int> order(money.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&money](int a, int b) { return money[a].date < money[b].date; });

    Result r;
    std::vector<int> waiting;
    for (const int i : order) {
        const double a = money[std::size_t(i)].amount;
        const auto slot = std::find_if(openBills.begin(), openBills.end(), [a](const Slot &s) {
            // The extra 1e-9 lets a difference of 0.01 pass despite floating-point error.
            return !s.taken && std::abs(s.left - a) <= kExact + 1e-9;
        });
        if (slot == openBills.end()) {
            waiting.push_back(i);
            continue;
        }
        slot->taken = true;
        slot->left = 0;
        r.pairings.push_back(Pairing{i, true, {Clearance{slot->ref, a}}});
    }
    // With bills of 100 and 250 and money of 250 and 180, the 250 took its bill above; the 180
    // clears the 100 and leaves 80 as advance.
    for (const int i : waiting) {
        double rest = money[std::size_t(i)].amount;
        Pairing p{i, false, {}};
        for (Slot &s : openBills) {
            if (rest <= kExact)
                break;
            if (s.taken || s.left <= kExact)
                continue;
            const double h = std::min(rest, s.left);
            s.left -= h;
            rest -= h;
            p.clearances.push_back({s.ref, h});
        }
        if (rest > kExact)
            r.advance += rest;
        r.pairings.push_back(std::move(p));
    }
    // Part-cleared bills do not count, nor do bills that began at 0.01 or less, unless paired
    // exactly.
    for (const Slot &s : openBills)
        if (s.taken || (s.left <= kExact && s.start > kExact))
            ++r.clearedBills;
    return r;
}

} // namespace zuvo
