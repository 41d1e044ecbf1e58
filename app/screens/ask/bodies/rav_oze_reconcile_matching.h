#pragma once
// The reconcile worksheet's suggested matching of one party's money not set against its open bills:
// money of a bill's exact amount (to within 0.01) pairs with that bill first, the rest clears the
// oldest open bills first as Tally settles them, and what lands on no bill stays as an advance.

#include <QString>
#include <vector>

namespace zuvo {

class RavOzeReconcileMatching
{
public:
    struct Bill
    {
        QString ref;
        double amount = 0;
    };
    struct Money
    {
        QString date; // yyyymmdd, or "" when there is none
        double amount = 0;
    };
    struct Clearance
    {
        QString ref;
        double amount = 0;
        bool operator==(const Clearance &) const = default;
    };
    struct Pairing
    {
        int money = 0; // index into the money items
        bool exact = false;
        std::vector<Clearance> clearances;
        bool operator==(const Pairing &) const = default;
    };
    struct Result
    {
        std::vector<Pairing> pairings; // exact ones first, each group oldest money first
        double advance = 0;
        int clearedBills = 0;
    };

    // Bills in the order received, the oldest first.
    static Result match(const std::vector<Bill> &bills, const std::vector<Money> &money);

    static constexpr double kExact = 0.01;
};

} // namespace zuvo
