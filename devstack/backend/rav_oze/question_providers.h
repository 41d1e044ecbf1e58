#pragma once
// One provider per report key: from the decoded question, the company, the to-date and the
// from-date (the arguments of the local engine's run) to a result. The stand-in's own providers
// read the company's books through BookRows with plain SQL, values bound.

#include "models/ask/ask_zuvo_result.h"
#include "reports/stock/stock_reply_rows.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace backend {

using Json = nlohmann::ordered_json;
using SqlParam = std::optional<std::string>;

// Rows of a read-only statement over the company's schema (its tables unqualified).
class BookRows
{
public:
    virtual ~BookRows() = default;
    virtual Json rows(const std::string &sql, const std::vector<SqlParam> &params) = 0;
    // The rows of statements of the server's own, read in one snapshot of the books and handed
    // over a page at a time as typed cells, never held whole, each statement's in its own order
    // (onPage is called for one statement at a time, for several statements at once); false when
    // these books cannot stream, and their reader reads pages with rows().
    struct Statement
    {
        std::string sql;
        std::vector<SqlParam> params;
    };
    using OnPage = std::function<void(size_t statement, const zuvo::StockReplyRows &rows)>;
    virtual bool stream(const std::vector<Statement> &, const OnPage &) { return false; }
    // When the question these rows answer must be done; none when nothing waits on a deadline.
    virtual std::optional<std::chrono::steady_clock::time_point> deadline() const { return std::nullopt; }
    // Whose queue the engine's runs over these rows wait in: the caller's workspace.
    virtual std::string workspace() const { return {}; }
    // Set while an engine's turn reads through these rows.
    bool inEngineTurn = false;
};

using Provider = std::function<zuvo::AskZuvoResult(BookRows &, const zuvo::AskZuvoDecoded &,
                                                   const std::string &companyGuid, const std::string &toDate,
                                                   const std::string &fromDate)>;

// The providers by report key; a key without one is not ported.
const std::map<std::string, Provider> &questionProviders();
void addQuietPartyProviders(std::map<std::string, Provider> &table);
void addEngineProviders(std::map<std::string, Provider> &table);

// Shared readers of the providers.
std::optional<std::string> validYmd(const zuvo::OptionalText &text);
// The ledger or party a report is restricted to (entity key, ledger entities, the *_1 binds).
std::string restrictedLedger(const zuvo::AskZuvoDecoded &d);
Json trimToN(const zuvo::AskZuvoDecoded &d, const Json &rows);
std::string utf8(const QString &s);
QStringList withAssumptions(const zuvo::AskZuvoDecoded &d, QStringList own);
// The CTEs `tree` (the group named by the SQL text `root` and the groups below it, by guid or by
// parent name) and `ledgers` (the names of the ledgers in that tree).
std::string groupLedgerCtes(const char *tree, const char *ledgers, const std::string &root);
// The live-voucher test on the vouchers alias `v`: not deleted, cancelled or optional.
std::string liveVoucherTest();

} // namespace backend
