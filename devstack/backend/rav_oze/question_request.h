#pragma once
// The "runRavOzeQuestion" request read strictly: dates of eight digits, an integer "topN", binds
// whose values are null, texts, numbers or booleans, a payment/receipt object of texts. A
// mistyped or missing member is "bad_request".

#include "utils/json.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace backend {

using Json = nlohmann::ordered_json;

class QuestionError : public std::runtime_error
{
public:
    QuestionError(int status, std::string code, const std::string &message)
        : std::runtime_error(message), status(status), code(std::move(code))
    {
    }
    int status;
    std::string code;
    // The caller sent what no honest client does (more names than the company has ledgers): its
    // workspace floods.
    bool flood = false;
};

QuestionError badRequest(const std::string &message);
QuestionError notPorted(const std::string &what);

struct QuestionRequest
{
    std::string companyGuid;
    std::string questionId;
    bool decoded = false;
    std::string fromDate, toDate;
    std::string reportKey;
    std::optional<long long> topN;
    std::string valueBasis;
    Json binds = Json::object();
    std::optional<Json> paymentReceipt; // an object of texts
    std::optional<std::string> compareFromDate, compareToDate;
    std::string compareLabel1, compareLabel2;
};

QuestionRequest readQuestionRequest(const Json &params);
// The request's binds read as readQuestionRequest reads them.
Json questionBinds(const Json &binds);

} // namespace backend
