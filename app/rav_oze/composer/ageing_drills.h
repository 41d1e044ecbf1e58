#pragma once
// The follow-up questions that the one-party ageing answers offer: each a new built-in report
// request with its own binds, or the party's own question asked again for its bills.

#include "models/ask/ask_zuvo_decoded.h"

namespace zuvo {

// Parties of one side whose money has crossed 90 days.
AskZuvoDecoded overNinetyCallListDrill(bool receivables, const QString &title = {});
// The other side's party list: whom you owe for a debtor, who owes you for a creditor.
AskZuvoDecoded otherSideDrill(bool receivables);
// What the party bought, asked with the question's own binds.
AskZuvoDecoded partyItemSalesDrill(const AskZuvoDecoded &decoded, const QString &party);

} // namespace zuvo
