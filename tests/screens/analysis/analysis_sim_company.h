#pragma once
// The simulator's synced company as the selected company of the profit and loss screen and the
// ledger browser, whose other ports stay the program's own (the stand-in over the synced books).

#include "support/sim_books_world.h"

namespace zuvo::test {

void installSimCompanyPorts(const SimBooksWorld &world);
void clearSimCompanyPorts();

} // namespace zuvo::test
