#pragma once
// One "runRavOzeQuestion" answer from the company's books: the request read, the decoded question
// built, its report key's provider run and the reply written. The program's method adds the
// caller's rights and the synced-company check; the benchmark calls it in process.

#include "rav_oze/question_providers.h"
#include "rav_oze/question_request.h"

namespace backend {

// Throws QuestionError for a refused or unported question.
Json answerQuestion(BookRows &books, const QuestionRequest &request);

} // namespace backend
