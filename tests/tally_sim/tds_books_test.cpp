// The TDS side of the sample books: it moves none of the other books, each of its vouchers
// balances, and its ledgers' totals are the deductions less the challans the month plan makes.

#include "sample_company.h"
#include "sim_books.h"
#include "sim_dates.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

using namespace zuvo::sim;
namespace t = zuvo::test::sim;

namespace {

// Both companies come from this one spec and differ only in the tdsBooks flag, so any difference a
// test finds between them comes from the TDS side. The 24 months from 1 April 2024 cover two full
// financial years, which the yearly test below relies on.
CompanySpec tdsSpec(bool tds)
{
    CompanySpec s;
    s.name = "Gupta & Sons";
    s.seed = 2;
    s.vouchers = 3000;
    s.booksFrom = dayNumber(2024, 4, 1);
    s.months = 24;
    s.forms = SimForms::plain();
    s.tdsBooks = tds;
    return s;
}

// Answers a request in-process, with no socket or simulator process: the sink gathers the reply
// and its text is the raw XML.
std::string tdsAsk(const SimBooks &books, const std::string &request)
{
    StringSink sink;
    books.answer(request, sink);
    return sink.text;
}

class TdsBooksTest : public ::testing::Test
{
protected:
    TdsBooksTest()
        : plain(std::make_shared<SampleCompany>(tdsSpec(false))),
          tds(std::make_shared<SampleCompany>(tdsSpec(true)))
    {
    }

    // The lines of the TDS vouchers on `ledger`, credits and debits apart, from `from` to `to`.
    std::pair<Paise, Paise> tdsLines(int ledger, int from, int to) const
    {
        // The TDS vouchers fill the slots from spec().vouchers up to slotCount(), after the
        // ordinary ones. A positive amount is a credit and a negative one a debit; the debit sum
        // is negated on return, so lines of +500 and -300 give {500, 300}.
        Paise credits = 0, debits = 0;
        for (uint32_t i = tds->spec().vouchers; i < tds->slotCount(); ++i) {
            const Voucher v = tds->voucher(i);
            // Both ends of the range are included.
            if (v.day < from || v.day > to)
                continue;
            for (const LedgerLine &l : v.ledgers)
                if (l.ledger == ledger)
                    (l.amount > 0 ? credits : debits) += l.amount;
        }
        return {credits, -debits};
    }

    std::shared_ptr<SampleCompany> plain, tds;
};

TEST_F(TdsBooksTest, EveryOtherVoucherAndMasterStaysAsItWas)
{
    const MasterData &a = plain->masters(), &b = tds->masters();
    // Fatal on a mismatch, because the loop below indexes b's ledgers with a's positions. That
    // loop also proves the ten extra ledgers come after the existing ones and shift none of them.
    ASSERT_EQ(b.ledgers.size(), a.ledgers.size() + 10);
    for (size_t l = 0; l < a.ledgers.size(); ++l)
        EXPECT_EQ(a.ledgers[l].guid, b.ledgers[l].guid) << a.ledgers[l].name;
    // Ten more ledgers, yet the same last master id: the TDS masters must not advance it.
    EXPECT_EQ(a.lastMasterId, b.lastMasterId);
    // A stride of 97 samples the slots instead of building every voucher twice.
    for (uint32_t i = 0; i < plain->slotCount(); i += 97) {
        const Voucher x = plain->voucher(i), y = tds->voucher(i);
        EXPECT_EQ(x.guid, y.guid);
        EXPECT_EQ(x.number, y.number);
        ASSERT_EQ(x.ledgers.size(), y.ledgers.size());
        for (size_t k = 0; k < x.ledgers.size(); ++k)
            EXPECT_EQ(x.ledgers[k].amount, y.ledgers[k].amount);
    }
    // The TDS side's masters sit apart from the voucher GUIDs.
    EXPECT_FALSE(tds->voucherIndexOfGuid(b.ledgers[b.tds.contractorTds].guid));
    // Without extra slots, the loops over TDS vouchers in the other tests would have nothing to
    // visit.
    EXPECT_GT(tds->slotCount(), plain->slotCount());
}

TEST_F(TdsBooksTest, TheVouchersBalanceAndTheLedgersAreDeductionsLessChallans)
{
    const MasterData &m = tds->masters();
    for (uint32_t i = tds->spec().vouchers; i < tds->slotCount(); ++i) {
        const Voucher v = tds->voucher(i);
        // Amounts are signed paise, so a balanced voucher sums to exactly zero and needs no
        // tolerance.
        Paise sum = 0;
        for (const LedgerLine &l : v.ledgers)
            sum += l.amount;
        EXPECT_EQ(sum, 0) << v.number;
        EXPECT_FALSE(v.guid.empty());
    }
    const auto totals = tds->totals();
    const int first = m.company.booksFrom, last = m.company.booksTo;
    for (int ledger : {m.tds.contractorTds, m.tds.professionalTds, m.tds.purchaseTds}) {
        const auto [credits, debits] = tdsLines(ledger, first, last);
        // Keeps the next check from passing as 0 == 0 on a ledger with no deductions. With 1000
        // credited and 400 paid by challan, the balance must be 600.
        EXPECT_GT(credits, 0) << m.ledgers[ledger].name;
        EXPECT_EQ(totals->ledgerBalance(ledger, last), credits - debits) << m.ledgers[ledger].name;
    }
    // July 2024's TDS is never paid: on 8 August the books owe it and June's is cleared.
    const int july = dayNumber(2024, 7, 1), julyEnd = dayNumber(2024, 7, 31);
    // Only the credits of July count here. The equality holds only if everything deducted up to
    // June is paid by 8 August and nothing deducted in early August is in the balance yet.
    Paise july194c = tdsLines(m.tds.contractorTds, july, julyEnd).first;
    EXPECT_EQ(totals->ledgerBalance(m.tds.contractorTds, dayNumber(2024, 8, 8)), july194c);
    // The customer's TDS sits on the receivable side, a debit.
    EXPECT_LT(totals->ledgerBalance(m.tds.receivable, last), 0);
}

TEST_F(TdsBooksTest, TheBulkSupplierPassesFiftyLakhEachYearAndTheContractorIsBilledAfterItsLastTds)
{
    const MasterData &m = tds->masters();
    const auto totals = tds->totals();
    for (int fy : {dayNumber(2024, 4, 1), dayNumber(2025, 4, 1)}) {
        // For the year starting 1 April 2024 this gives 31 March 2025.
        const int end = dayNumber(civil(fy).year + 1, 3, 31);
        // Fifty lakh rupees is 5,000,000, or 500,000,000 in paise.
        EXPECT_GT(totals->ledgerMovement(m.tds.bulkSupplier, fy, end), Paise(5000000) * 100);
        EXPECT_GT(tdsLines(m.tds.purchaseTds, fy, end).first, 0);
        int lastTds = 0, lastBill = 0;
        for (uint32_t i = tds->spec().vouchers; i < tds->slotCount(); ++i) {
            const Voucher v = tds->voucher(i);
            if (v.day < fy || v.day > end)
                continue;
            // Collected over all lines before deciding, since the contractor's credit and the TDS
            // line may come in either order.
            bool credited = false, deducted = false;
            for (const LedgerLine &l : v.ledgers) {
                credited = credited || (l.ledger == m.tds.contractorB && l.amount > 0);
                deducted = deducted || l.ledger == m.tds.contractorTds;
            }
            // Plain assignment keeps the day of the highest matching slot, which is the latest day
            // as long as the slots run in date order.
            if (credited && deducted)
                lastTds = v.day;
            if (credited && !deducted)
                lastBill = v.day;
        }
        // Strictly later: a bill without TDS on the same day as the last deduction is not enough.
        EXPECT_GT(lastBill, lastTds);
    }
}

TEST_F(TdsBooksTest, TheStatementsCarryTheTdsLedgers)
{
    SimBooks books;
    books.add(tds);
    const std::string bs =
        tdsAsk(books, t::reportRequest("Balance Sheet", tds->name(), {"20240401", "20250331"}));
    EXPECT_NE(bs.find("TDS Payable - 194C Contractor"), std::string::npos);
    EXPECT_NE(bs.find("TDS Receivable"), std::string::npos);
    const std::string pl =
        tdsAsk(books, t::reportRequest("Profit and Loss", tds->name(), {"20240401", "20250331"}));
    EXPECT_NE(pl.find("Contract Labour"), std::string::npos);
    EXPECT_NE(pl.find("Professional Fees"), std::string::npos);
    const std::string ledgers =
        tdsAsk(books, t::collectionRequest("AllLedgers", "Ledger", tds->name(), {"*"}));
    // The search runs on raw XML, so the ampersand in the ledger's name has to be matched in its
    // escaped form.
    EXPECT_NE(ledgers.find("Kapoor &amp; Associates"), std::string::npos);
}

} // namespace
