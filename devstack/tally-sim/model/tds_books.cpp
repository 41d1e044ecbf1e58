#include "tds_books.h"

#include "sim_dates.h"
#include "sim_rng.h"

#include <algorithm>
#include <map>

namespace zuvo::sim {

namespace {

constexpr int kUnpaidMonth = 3; // the July of the first year: its challan is never paid

class TdsBooks
{
public:
    TdsBooks(const MasterData &masters, const CompanySpec &spec)
        : m(masters), t(masters.tds), m_spec(spec), rng(spec.seed, 0x544453)
    {
    }

    std::vector<Voucher> build()
    {
        const Ymd start = civil(m_spec.booksFrom);
        for (int k = 0; k < m_spec.months; ++k) {
            const int index = start.year * 12 + (start.month - 1) + k;
            month(k, index / 12, index % 12 + 1);
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const Voucher &a, const Voucher &b) { return a.day < b.day; });
        return std::move(out);
    }

private:
    // Whole rupees from lo to hi, in paise.
    Paise rupees(int64_t lo, int64_t hi) { return rng.range(lo, hi) * 100; }

    Voucher &voucher(VType type, int day, int party, const char *narration)
    {
        Voucher v;
        v.type = type;
        v.day = day;
        v.party = party;
        v.narration = narration;
        out.push_back(std::move(v));
        return out.back();
    }

    static void line(Voucher &v, int ledger, Paise amount)
    {
        LedgerLine l;
        l.ledger = ledger;
        l.amount = amount;
        l.party = ledger == v.party;
        v.ledgers.push_back(std::move(l));
    }

    // A bill of `amount` to the party with `rate` per cent of it credited to `tds` (none at 0).
    void bill(int day, int expense, int party, int tds, Paise amount, int rate, const char *narration)
    {
        Voucher &v = voucher(VType::Journal, day, party, narration);
        const Paise deducted = amount * rate / 100;
        line(v, expense, -amount);
        line(v, party, amount - deducted);
        if (deducted > 0) {
            line(v, tds, deducted);
            m_due[tds] += deducted;
        }
    }

    void month(int k, int year, int mon)
    {
        const int fyMonth = k % 12; // 0 is April
        const auto day = [&](int d) { return dayNumber(year, mon, d); };
        // The challan of the month before.
        if (k > 0 && k - 1 != kUnpaidMonth && !m_due.empty()) {
            Voucher &c = voucher(VType::Payment, day(7), -1, "TDS challan");
            Paise total = 0;
            for (const auto &[ledger, due] : m_due) {
                line(c, ledger, -due);
                total += due;
            }
            line(c, m.banks.front(), total);
        }
        m_due.clear();

        Voucher &buy = voucher(VType::Purchase, day(5), t.bulkSupplier, "Bulk purchase");
        const Paise bought = rupees(500000, 600000);
        line(buy, m.purchase, -bought);
        line(buy, t.bulkSupplier, bought);
        if (fyMonth >= 10) {
            Voucher &q = voucher(VType::Journal, day(6), t.bulkSupplier, "TDS u/s 194Q");
            const Paise tds = bought / 1000;
            line(q, t.bulkSupplier, -tds);
            line(q, t.purchaseTds, tds);
            m_due[t.purchaseTds] += tds;
        }

        bill(day(10), t.contractLabour, t.contractorA, t.contractorTds, rupees(40000, 90000), 1,
             "Contract labour bill");
        if (fyMonth % 2 == 1 && fyMonth < 9)
            bill(day(12), t.contractLabour, t.contractorB, t.contractorTds, rupees(30000, 60000), 1,
                 "Contract labour bill");
        bill(day(15), t.professionalFees, t.consultant, t.professionalTds, rupees(20000, 50000), 10,
             "Professional fees");
        if (fyMonth == 2) {
            // A customer pays net of the TDS it deducted on the company.
            const int customer = m.debtors[3 % m.debtors.size()];
            Voucher &r = voucher(VType::Receipt, day(18), customer, "Receipt net of TDS");
            const Paise paid = rupees(100000, 300000), tds = paid / 50;
            line(r, m.banks.front(), -(paid - tds));
            line(r, t.receivable, -tds);
            line(r, customer, paid);
        }
        if (fyMonth == 5) {
            // Both contractors billed without TDS, then one journal deducts it from the two.
            const Paise a = rupees(20000, 40000), b = rupees(20000, 40000);
            Voucher &work = voucher(VType::Journal, day(24), -1, "Site work, both contractors");
            line(work, t.contractLabour, -(a + b));
            line(work, t.contractorA, a);
            line(work, t.contractorB, b);
            Voucher &split = voucher(VType::Journal, day(25), -1, "TDS u/s 194C on site work");
            line(split, t.contractorA, -a / 100);
            line(split, t.contractorB, -b / 100);
            line(split, t.contractorTds, a / 100 + b / 100);
            m_due[t.contractorTds] += a / 100 + b / 100;
        }
        if (fyMonth == 11)
            bill(day(20), t.contractLabour, t.contractorB, t.contractorTds, rupees(30000, 60000), 0,
                 "Contract labour bill, no TDS entered");
    }

    const MasterData &m;
    const MasterData::Tds &t;
    const CompanySpec &m_spec;
    SimRng rng;
    std::vector<Voucher> out;
    std::map<int, Paise> m_due; // this month's TDS by ledger
};

} // namespace

std::vector<Voucher> buildTdsVouchers(const MasterData &masters, const CompanySpec &spec)
{
    if (masters.tds.contractorTds < 0)
        return {};
    return TdsBooks(masters, spec).build();
}

} // namespace zuvo::sim
