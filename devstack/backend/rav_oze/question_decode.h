#pragma once
// The request as the decoded question the local report engine's run takes: report key, dates,
// top N, basis, compare dates and labels, payment/receipt spec, binds with their lists restored
// and one "ledger" entity per "party_N" bind. A fixed question id adds what the request lacks (the
// report key when it names none, the binds only the id carries); with "decoded" the request alone
// decides.

#include "models/ask/ask_zuvo_decoded.h"
#include "rav_oze/question_request.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace backend {

// The report key and the knobs that a fixed question id names.
struct FixedQuestion
{
    std::string reportKey;
    Json binds = Json::object();
    std::string valueBasis;
};
const FixedQuestion *fixedQuestion(const std::string &questionId);

// A ledger name as list binds compare it: trimmed, lower-cased.
std::string nameKey(const std::string &name);

// The question run's deadline, kept from the request's arrival through the binds, the wait for the
// engine and every read of the books: past it the run stops and answers "busy".
class QuestionDeadline
{
public:
    static constexpr std::chrono::milliseconds kBudget{10000};
    explicit QuestionDeadline(std::chrono::milliseconds budget = kBudget)
        : m_at(std::chrono::steady_clock::now() + budget)
    {
    }
    // Throws the "busy" QuestionError once the deadline has passed.
    void check() const;
    [[noreturn]] static void passed();
    std::chrono::steady_clock::time_point at() const { return m_at; }

private:
    std::chrono::steady_clock::time_point m_at;
};

// The company's ledger names by nameKey, hashed, with the longest name's size and number of
// ", " pieces: no run of pieces longer than those can name a ledger.
class LedgerNameIndex
{
public:
    static constexpr size_t kMostPieces = 200;
    // The names one list bind may hold when the company has fewer ledgers: each becomes a mark of
    // the engine's statements, which a list of tens of thousands held for a minute.
    static constexpr size_t kListNames = 1000;
    explicit LedgerNameIndex(const std::set<std::string> &keys);
    bool has(const std::string &key) const { return m_keys.count(key) > 0; }
    // A list names no more than the company's ledgers, or kListNames.
    size_t mostListNames() const { return std::max(kListNames, m_keys.size()); }
    size_t longest() const { return m_longest; }
    size_t mostPieces() const { return m_mostPieces; }

private:
    std::unordered_set<std::string> m_keys;
    size_t m_longest = 0, m_mostPieces = 1;
};

// A list bind travels as "[A, B]": split at ", ", joining neighbours again wherever the joined
// text is one of the company's ledger names ("Shah, Mehta & Co" stays one name). Linear in the
// text: a run never grows past the longest name. None once the list would name more than `most`:
// a text of more pieces than `most` names could hold is refused before it is split.
std::optional<Json> restoreList(const std::string &text, const LedgerNameIndex &ledgerNames,
                                const QuestionDeadline &deadline = QuestionDeadline(),
                                size_t most = std::numeric_limits<size_t>::max());

// The refusal of a list bind naming more than `ledgerNames` lets a list name; it marks the
// caller's workspace as flooding.
QuestionError listPastItsBound(const std::string &bind, const LedgerNameIndex &ledgerNames);

// The bind that restoreList would refuse first, read from the binds' JSON text before it is
// parsed, so a list of tens of thousands of names costs neither the parse nor its copies. Only
// what the text alone settles: none where the parse could answer otherwise (a key or an earlier
// text written with escapes, a key given twice, an object or list as a bind, an earlier list that
// joining pieces might still refuse), and then the parse and restoreList decide.
std::optional<std::string> listPastBound(std::string_view bindsText, const LedgerNameIndex &ledgerNames);

using LedgerNames = std::function<std::set<std::string>()>; // asked only when a list needs it

zuvo::AskZuvoDecoded decodedQuestion(const QuestionRequest &request, const LedgerNames &ledgerNames,
                                     const QuestionDeadline &deadline = QuestionDeadline());

} // namespace backend
