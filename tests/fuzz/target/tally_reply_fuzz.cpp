// Every Tally reply parser over one input: the bytes as they come from the wire (decoded by the
// reply's byte-order mark), and as UTF-8 text. A parser may refuse a reply only with
// TallyXmlParseException; anything else, and any memory or undefined-behaviour fault, is a finding.

#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_reply_text.h"
#include "utils/log.h"

#include <cstddef>
#include <cstdint>

using namespace zuvo;

namespace {

template <typename Parse> void guarded(Parse parse)
{
    try {
        parse();
    } catch (const TallyXmlParseException &) {
        // a refused reply is an answer
    }
}

void parseAll(const TallyXmlReply &reply)
{
    const QString company = QStringLiteral("c-1");
    guarded([&] { TallyXmlParser::parseGroups(reply, company); });
    guarded([&] { TallyXmlParser::parseGodowns(reply, company); });
    guarded([&] { TallyXmlParser::parseLedgers(reply); });
    guarded([&] { TallyXmlParser::parseStockGroups(reply, company); });
    guarded([&] { TallyXmlParser::parseStockItems(reply); });
    guarded([&] { TallyXmlParser::parseVoucherTypes(reply); });
    guarded([&] { TallyXmlParser::parseVouchers(reply); });
    guarded([&] {
        TallyXmlParser::parseEntityUdfs(reply, QStringLiteral("LEDGER"), QStringLiteral("ledgers"), company);
    });
    guarded([&] { TallyXmlParser::parseReport(reply, QStringLiteral("BalanceSheet")); });
    guarded([&] { TallyXmlParser::parseGodownStockClosing(reply); });
    guarded([&] { TallyXmlParser::parseStockItemClosingBalances(reply); });
    guarded([&] { TallyXmlParser::parseCompanies(reply); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    log::setSink([](const QString &) {}); // the parsers' console lines are not findings
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    parseAll(TallyReplyText::toUtf8(bytes));
    parseAll(QString::fromUtf8(bytes));
    return 0;
}
