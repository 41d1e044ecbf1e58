#pragma once
// Fills the home money cards' seams from the deck: the outstanding card reads the deck's own
// "os:" + GUID + ":OnbOsSide." + side read, the top-sellers card its "sales:" + GUID read, both
// through the preload cache, so one read serves the deck, its warm-ups and the card.

#include "decks/home_usp_ports.h"
#include "decks/onb_outstanding_repository.h"
#include "decks/onb_sales_repository.h"

namespace zuvo {

// The card's view of a snapshot: the after-payments ageing under the snapshot's default clock.
HomeOutstandingSnapshot onbHomeOutstanding(const OnbOutstandingSnapshot &s);
HomeSalesSnapshot onbHomeSales(const OnbSalesSnapshot &s);

// Sets the ports' reads and `available`; the company type ports stay as they are.
void installOnbHomePorts(HomeUspPorts &ports);

} // namespace zuvo
