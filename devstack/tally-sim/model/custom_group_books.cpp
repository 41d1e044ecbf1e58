/*
 * Writes the monthly bank vouchers of the custom group ledgers, each a balanced pair of lines made
 * by bankVoucher, with amounts drawn from a random stream seeded from the spec.
 */
#include "custom_group_books.h"

#include "sim_dates.h"
#include "sim_rng.h"

namespace zuvo::sim {

namespace {

// One voucher of two lines between the bank and `ledger`: `amount` credited to the ledger (an
// income received), or debited when negative (an expense paid).
Voucher bankVoucher(const MasterData &m, int day, int ledger, Paise amount, const char *narration)
{
    Voucher v;
    // The sign alone picks the type: the refund on the power ledger is positive and so a receipt,
    // though the ledger is an expense.
    v.type = amount > 0 ? VType::Receipt : VType::Payment;
    v.day = day;
    v.narration = narration;
    LedgerLine income;
    income.ledger = ledger;
    income.amount = amount;
    LedgerLine bank;
    bank.ledger = m.banks.front();
    bank.amount = -amount;
    v.ledgers = {std::move(income), std::move(bank)};
    return v;
}

} // namespace

std::vector<Voucher> buildCustomGroupVouchers(const MasterData &m, const CompanySpec &spec)
{
    const MasterData::Custom &c = m.custom;
    // A negative index means customGroups() made no ledgers, so there is nothing to post to.
    if (c.jobWork < 0)
        return {};
    SimRng rng(spec.seed, 0x435553);
    const auto rupees = [&](int64_t lo, int64_t hi) { return rng.range(lo, hi) * 100; };
    std::vector<Voucher> out;
    const Ymd start = civil(spec.booksFrom);
    for (int k = 0; k < spec.months; ++k) {
        // Months count from year 0, so the year carries by itself: books from April 2024 with k =
        // 9 give 24300, which is January 2025.
        const int index = start.year * 12 + (start.month - 1) + k;
        const auto day = [&](int d) { return dayNumber(index / 12, index % 12 + 1, d); };
        const int fyMonth = k % 12; // 0 is April
        out.push_back(bankVoucher(m, day(6), c.jobWork, rupees(15000, 45000), "Job work charges"));
        out.push_back(bankVoucher(m, day(11), c.factoryPower, -rupees(8000, 26000), "Factory power bill"));
        out.push_back(bankVoucher(m, day(14), c.officeUpkeep, -rupees(3000, 9000), "Office upkeep"));
        // True for the third, sixth, ninth and twelfth month.
        if (fyMonth % 3 == 2)
            out.push_back(bankVoucher(m, day(20), c.interest, rupees(2000, 7000), "Interest on deposits"));
        if (fyMonth % 2 == 1)
            out.push_back(bankVoucher(m, day(24), c.commission, rupees(4000, 12000), "Commission received"));
        if (fyMonth == 9) // a refund credits the expense ledger
            out.push_back(
                bankVoucher(m, day(26), c.factoryPower, rupees(1000, 3000), "Power charges refund"));
    }
    return out;
}

} // namespace zuvo::sim
