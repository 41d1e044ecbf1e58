#pragma once
// The request as the decoded question the local report engine's run takes: report key, dates,
// top N, basis, compare dates and labels, payment/receipt spec, binds with their lists restored
// and one "ledger" entity per "party_N" bind. A fixed question id adds what only the id carries;
// with "decoded" the request alone decides.

#include "rav_oze/ask_zuvo_decoded.h"
#include "rav_oze/question_request.h"

#include <functional>
#include <set>
#include <string>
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

// A list bind travels as "[A, B]": split at ", ", joining neighbours again wherever the joined
// text is one of the company's ledger names ("Shah, Mehta & Co" stays one name). `ledgerNames`
// holds them by nameKey.
Json restoreList(const std::string &text, const std::set<std::string> &ledgerNames);

using LedgerNames = std::function<std::set<std::string>()>; // asked only when a list needs it

zuvo::AskZuvoDecoded decodedQuestion(const QuestionRequest &request, const LedgerNames &ledgerNames);

} // namespace backend
