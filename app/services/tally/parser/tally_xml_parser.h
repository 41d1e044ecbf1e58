#pragma once
// Turns Tally's export replies into records of the Tally data model. Static and stateless; each call
// takes the whole reply and returns new records in document order. Every entry point throws
// TallyXmlParseException for a reply that is not one whole document ("Malformed Tally XML in the
// ledgers reply: … at offset N"), so a reply Tally cut short is never read as a shorter list, and
// ("Tally reply too deeply nested") for a reply nested deeper than any Tally writes. A whole reply
// without records (<ENVELOPE></ENVELOPE>) gives an empty list. The master parsers drop (count and
// log) a master without GUID.

#include "models/tally/godown.h"
#include "models/tally/godown_stock_closing.h"
#include "models/tally/group.h"
#include "models/tally/ledger.h"
#include "models/tally/stock_group.h"
#include "models/tally/stock_item.h"
#include "models/tally/stock_item_closing_data.h"
#include "models/tally/tally_company.h"
#include "models/tally/tally_report_line.h"
#include "models/tally/voucher.h"
#include "models/tally/voucher_type.h"
#include "services/tally/parser/tally_xml_reply.h"
#include "utils/json.h"

#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

class TallyXmlParser
{
public:
    static std::vector<Group> parseGroups(const TallyXmlReply &reply, const QString &companyGuid);
    static std::vector<Godown> parseGodowns(const TallyXmlReply &reply, const QString &companyGuid);
    static std::vector<Ledger> parseLedgers(const TallyXmlReply &reply);

    static std::vector<StockGroup> parseStockGroups(const TallyXmlReply &reply, const QString &companyGuid);
    static std::vector<StockItem> parseStockItems(const TallyXmlReply &reply);
    static std::vector<VoucherType> parseVoucherTypes(const TallyXmlReply &reply);

    // Vouchers with their lines and user-defined field values.
    static std::vector<Voucher> parseVouchers(const TallyXmlReply &reply);
    // The user-defined field values of every master element named `tag`, as rows with the keys
    // company_guid, parent_table, parent_guid, udf_name, udf_value, udf_index, value_seq.
    static std::vector<Json> parseEntityUdfs(const TallyXmlReply &reply, const QString &tag,
                                             const QString &parentTable, const QString &companyGuid);

    // A saved Trial Balance, Profit and Loss or Balance Sheet; label prefixes the console lines.
    static std::vector<TallyReportLine> parseReport(const TallyXmlReply &reply, const QString &label);
    // The stock summary with godown and batch break-up; records carry an empty as_on_date.
    static std::vector<GodownStockClosing> parseGodownStockClosing(const TallyXmlReply &reply);
    static std::vector<StockItemClosingData> parseStockItemClosingBalances(const TallyXmlReply &reply);
    // Each company's GUID in its canonical form; a GUID that is no UUID fails the whole list
    // ("Tally sent an unreadable company GUID: …").
    static std::vector<tally::Company> parseCompanies(const TallyXmlReply &reply);

    // "5-Apr-25", "05-apr-2025" or "20250405" to "20250405"; anything else absent.
    static std::optional<QString> orderDueDateYmd(const std::optional<QString> &text);
    // "1-Apr-24" to "2024-04-01"; month names in any letter case; an unknown month or another shape
    // leaves the text as it is.
    static QString companyDate(const QString &text);
};

} // namespace zuvo
