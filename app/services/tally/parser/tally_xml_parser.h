#pragma once
// Turns Tally's export replies into records of the Tally data model. Static and stateless; each call
// takes the whole reply text and returns new records in document order. The master parsers give an
// empty list for a reply that is not well-formed XML and drop a master they cannot build.

#include "models/tally/godown.h"
#include "models/tally/group.h"
#include "models/tally/ledger.h"
#include "models/tally/stock_group.h"
#include "models/tally/stock_item.h"
#include "models/tally/voucher_type.h"

#include <QString>
#include <vector>

namespace zuvo {

class TallyXmlParser
{
public:
    static std::vector<Group> parseGroups(const QString &reply, const QString &companyGuid);
    static std::vector<Godown> parseGodowns(const QString &reply, const QString &companyGuid);
    static std::vector<Ledger> parseLedgers(const QString &reply);

    static std::vector<StockGroup> parseStockGroups(const QString &reply, const QString &companyGuid);
    static std::vector<StockItem> parseStockItems(const QString &reply);
    // Unlike the others, a reply that is not well-formed XML throws TallyXmlParseException.
    static std::vector<VoucherType> parseVoucherTypes(const QString &reply);
};

} // namespace zuvo
