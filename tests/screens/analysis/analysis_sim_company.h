#pragma once
// The simulator's synced company as the selected company of the profit and loss screen, the
// ledger browser, the saved statements viewer, the voucher lists and the bill-wise screen, whose
// other ports stay the program's own (the stand-in over the synced books).

#include "support/sim_books_world.h"

namespace zuvo::test {

void installSimCompanyPorts(const SimBooksWorld &world);
void clearSimCompanyPorts();

// A test over the world with those ports installed.
class SimCompanyTest : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installSimCompanyPorts(world());
    }
    void TearDown() override { clearSimCompanyPorts(); }
};

} // namespace zuvo::test
