/*
 * Runs one question from request to reply: decode, look up the provider by report key, run it,
 * check the deadline, write the reply.
 */
#include "rav_oze/question_runner.h"

#include "rav_oze/question_decode.h"
#include "rav_oze/question_reply.h"

namespace backend {

// Names that differ only in case or outer spaces fall together into one key.
std::set<std::string> ledgerKeys(BookRows &books)
{
    std::set<std::string> out;
    for (const Json &row : books.rows("SELECT name FROM ledgers WHERE COALESCE(is_deleted, 0) = 0", {}))
        out.insert(nameKey(row["name"].get<std::string>()));
    return out;
}

Json answerQuestion(BookRows &books, const QuestionRequest &request, const QuestionDeadline &deadline,
                    LedgerNames names)
{
    // The fallback reads the ledgers only if decoding calls it. It holds `books` by reference,
    // which outlives this call.
    if (!names)
        names = [&books] { return ledgerKeys(books); };
    const zuvo::AskZuvoDecoded decoded = decodedQuestion(request, names, deadline);
    const std::string key = decoded.builtin.reportKey.toStdString();
    const auto provider = questionProviders().find(key);
    if (provider == questionProviders().end())
        throw notPorted(key.empty() ? "The question " + request.questionId : "The report " + key);
    zuvo::AskZuvoResult result =
        provider->second(books, decoded, request.companyGuid, request.toDate, request.fromDate);
    deadline.check(); // nothing is answered past the deadline
    return questionReply(std::move(result), request.decoded);
}

} // namespace backend
