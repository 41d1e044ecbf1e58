/*
 * Holds the table from report key to provider and the helpers that providers share: SQL fragments,
 * date reading, the ledger restriction and the top-N cut. The SQL helpers return text to splice
 * into a larger statement, where `root` is itself SQL text, such as the placeholder $3, so the
 * caller binds the value. The other helpers read the decoded question and leave it unchanged.
 */
#include "rav_oze/question_providers.h"

#include <algorithm>

namespace backend {

const std::map<std::string, Provider> &questionProviders()
{
    // Filled on the first call, which C++ guards against concurrent callers, and only read
    // afterwards.
    static const std::map<std::string, Provider> table = [] {
        std::map<std::string, Provider> t;
        addQuietPartyProviders(t);
        addEngineProviders(t);
        return t;
    }();
    return table;
}

namespace {

std::string groupTree(const char *name, const std::string &root)
{
    // The CTE refers to itself, so the statement around it must open with WITH RECURSIVE. UNION
    // drops groups already found, which ends the recursion even when parents form a loop.
    return std::string(name) +
           " AS (SELECT group_guid, name FROM groups WHERE COALESCE(is_deleted, 0) = 0 AND (name = " + root +
           " OR reserved_name = " + root + ") UNION SELECT c.group_guid, c.name FROM groups c JOIN " + name +
           " t ON c.parent_guid = t.group_guid OR c.parent = t.name WHERE COALESCE(c.is_deleted, 0) = 0)";
}

} // namespace

std::string groupLedgerCtes(const char *tree, const char *ledgers, const std::string &root)
{
    return groupTree(tree, root) + ", " + std::string(ledgers) +
           " AS (SELECT name FROM ledgers WHERE parent_guid IN (SELECT group_guid FROM " + tree +
           ") OR parent IN (SELECT name FROM " + tree + "))";
}

std::string liveVoucherTest()
{
    return "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) "
           "= 0";
}

std::string utf8(const QString &s)
{
    return s.toStdString();
}

std::optional<std::string> validYmd(const zuvo::OptionalText &text)
{
    if (!text)
        return std::nullopt;
    std::string s = utf8(QString(*text).remove(QLatin1Char('-')).trimmed());
    // Only the shape is tested: "2024-04-01" becomes "20240401", while a day that no calendar has
    // still passes.
    if (s.size() != 8 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return s;
}

std::string restrictedLedger(const zuvo::AskZuvoDecoded &d)
{
    const auto bound = [&d](const QString &key) -> std::string {
        const std::string k = utf8(key.trimmed());
        if (k.empty() || !d.binds.contains(k) || d.binds[k].is_null())
            return {};
        return utf8(zuvo::json::textForm(d.binds[k]).trimmed());
    };
    // The first text that is not blank wins: the entity key's bind, then ledger-like entities in
    // their order, then the fixed bind names.
    if (std::string v = bound(d.builtin.entityKey); !v.empty())
        return v;
    for (const zuvo::AskZuvoEntity &e : d.entities) {
        const QString type = e.type.trimmed().toLower();
        for (const char *t : {"ledger", "party", "account", "customer", "vendor", "debtor", "creditor"})
            if (type == QLatin1String(t))
                if (std::string v = bound(e.bind); !v.empty())
                    return v;
    }
    for (const char *k : {"ledger_1", "debtor_1", "creditor_1", "party_1", "customer_1", "vendor_1"})
        if (std::string v = bound(QString::fromLatin1(k)); !v.empty())
            return v;
    return {};
}

Json trimToN(const zuvo::AskZuvoDecoded &d, const Json &rows)
{
    const auto n = d.builtin.topN;
    // No N, or one of zero or less, means no limit. With N = 5 and 12 rows the first five stay, so
    // callers sort beforehand.
    if (!n || *n <= 0 || size_t(*n) >= rows.size())
        return rows;
    Json out = Json::array();
    for (size_t i = 0; i < size_t(*n); ++i)
        out.push_back(rows[i]);
    return out;
}

QStringList withAssumptions(const zuvo::AskZuvoDecoded &d, QStringList own)
{
    return d.assumptions + own;
}

} // namespace backend
