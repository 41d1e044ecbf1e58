#pragma once
// What the tests that post vouchers into the Tally simulator share: the masters' rows they post
// to, and the simulator's import list read back to the paisa.

#include "services/voucher_entry/voucher_masters_loader.h"
#include "support/sim_books_world.h"

#include <vector>

namespace zuvo::test {

// The simulator company started with a round-off ledger, signed in, with no faults and no scripted
// import replies left by an earlier test.
class RoundOffSimBooksTest : public SimBooksTest
{
protected:
    QStringList simFlags() const override;
    void SetUp() override;
};

// A form in which the simulator answers an import, by the flags that start it so.
struct SimReplyForm
{
    const char *name;
    QStringList flags;
};
// The flat RESPONSE, the ENVELOPE/IMPORTRESULT and UTF-16.
const std::vector<SimReplyForm> &simReplyForms();

// The simulator with a round-off ledger in one reply form, signed in, with no faults and no
// scripted import replies, and the company's masters as the backend serves them, read under the
// suite's policy.
class SimReplyFormTest : public ::testing::TestWithParam<SimReplyForm>
{
protected:
    explicit SimReplyFormTest(const voucher_entry::VoucherEntryPolicy &policy) : m_policy(policy) {}
    void SetUp() override;

    SimBooksWorld &world() const { return *m_world; }
    voucher_entry::LedgerRow named(const char *name) const;
    // The first bill-wise ledger under the group whose state is (or is not) the company's.
    voucher_entry::LedgerRow partyUnder(const char *group, bool sameState) const;
    voucher_entry::ItemLine itemLine(int index, const char *qty, const char *rate) const;

    voucher_entry::LoadedMasters masters;

private:
    const voucher_entry::VoucherEntryPolicy &m_policy;
    SimBooksWorld *m_world = nullptr;
};

// An amount of the simulator's import list or of a schema row, as a number or a text, in paise.
qint64 simPaise(const Json &amount);
// The imports the simulator booked under the remote id.
Json simImportsOf(const SimBooksWorld &world, const QString &remoteId);
// The voucher of that remote id was booked exactly once, its ledger and stock lines adding to 0.
void expectBookedOnceBalanced(const SimBooksWorld &world, const QString &remoteId, const char *what);

// The ledger of that name; a test failure and an empty row when there is none.
voucher_entry::LedgerRow simLedgerNamed(const voucher_entry::LoadedMasters &masters, const char *name);
// The first bill-wise ledger under the group whose state is (or is not) the company's.
voucher_entry::LedgerRow simPartyUnder(const voucher_entry::LoadedMasters &masters, const char *group,
                                       bool sameState);
// A stock line of the index-th stock item, in the first godown, as its master gives it.
voucher_entry::ItemLine simItemLine(const voucher_entry::LoadedMasters &masters, int index, const char *qty,
                                    const char *rate);

} // namespace zuvo::test
