#pragma once
// One "runRavOzeQuestion" answer from the company's books: the request read, the decoded question
// built, its report key's provider run and the reply written. The program's method adds the
// caller's rights and the synced-company check; the benchmark calls it in process.

#include "rav_oze/question_decode.h"
#include "rav_oze/question_providers.h"
#include "rav_oze/question_request.h"

namespace backend {

// The company's ledger names by nameKey, as list binds compare them.
std::set<std::string> ledgerKeys(BookRows &books);

// Throws QuestionError for a refused or unported question, and "busy" past the deadline. The
// ledger names come from `names` when given, else from `books`.
Json answerQuestion(BookRows &books, const QuestionRequest &request,
                    const QuestionDeadline &deadline = QuestionDeadline(), LedgerNames names = {});

} // namespace backend
