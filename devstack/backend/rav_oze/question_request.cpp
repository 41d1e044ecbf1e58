/*
 * Reads the request's JSON into a QuestionRequest, throwing a QuestionError at the first member
 * that does not fit. Small typed readers share `member`, which decides what counts as absent, and
 * `readQuestionRequest` calls them field by field. Optional texts that are absent become empty
 * strings, while optional dates and the top N stay unset.
 */
#include "rav_oze/question_request.h"

#include <algorithm>

namespace backend {

QuestionError badRequest(const std::string &message)
{
    return QuestionError(400, "bad_request", message);
}

QuestionError notPorted(const std::string &what)
{
    return QuestionError(404, "rav_oze_question_not_ported", what + " is not ported yet.");
}

namespace {

// A null member counts as absent, so a required one sent as null is reported missing. The pointer
// refers into `p` and must not outlive it.
const Json *member(const Json &p, const char *key)
{
    const auto it = p.find(key);
    return it == p.end() || it->is_null() ? nullptr : &*it;
}

std::optional<std::string> text(const Json &p, const char *key, bool required)
{
    const Json *v = member(p, key);
    if (!v) {
        if (required)
            throw badRequest(std::string("Missing parameter ") + key);
        return std::nullopt;
    }
    if (!v->is_string())
        throw badRequest(std::string("Parameter ") + key + " must be a text");
    return v->get<std::string>();
}

std::optional<std::string> date(const Json &p, const char *key, bool required)
{
    auto d = text(p, key, required);
    if (d &&
        (d->size() != 8 || !std::all_of(d->begin(), d->end(), [](char c) { return c >= '0' && c <= '9'; })))
        throw badRequest(std::string("Parameter ") + key + " must be a date of eight digits");
    return d;
}

bool flag(const Json &p, const char *key)
{
    // Absent means false. The texts "true" and "false" are accepted beside real booleans; 1 or
    // "True" is refused.
    const Json *v = member(p, key);
    if (!v)
        return false;
    if (v->is_boolean())
        return v->get<bool>();
    if (v->is_string() && (*v == "true" || *v == "false"))
        return *v == "true";
    throw badRequest(std::string("Parameter ") + key + " must be true or false");
}

} // namespace

Json questionBinds(const Json &b)
{
    if (b.is_null())
        return Json::object();
    if (!b.is_object())
        throw badRequest("Parameter binds must be an object");
    // Lists and nested objects are refused here; a null value is kept under its key.
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!(it->is_null() || it->is_string() || it->is_number() || it->is_boolean()))
            throw badRequest("Bind " + it.key() + " must be a text, number, boolean or null");
    return b;
}

QuestionRequest readQuestionRequest(const Json &p)
{
    QuestionRequest r;
    // Dereferencing is sound because a required text either comes back set or throws.
    r.companyGuid = *text(p, "companyGuid", true);
    r.questionId = *text(p, "questionId", true);
    r.decoded = flag(p, "decoded");
    r.fromDate = *date(p, "fromDate", true);
    r.toDate = *date(p, "toDate", true);
    r.reportKey = text(p, "reportKey", false).value_or("");
    if (const Json *n = member(p, "topN")) {
        // 5 passes, 5.0 and "5" do not. The sign is not tested here, so zero and negative numbers
        // go through.
        if (!n->is_number_integer())
            throw badRequest("Parameter topN must be an integer");
        r.topN = n->get<long long>();
    }
    r.valueBasis = text(p, "valueBasis", false).value_or("");
    if (const Json *b = member(p, "binds"))
        r.binds = questionBinds(*b);
    if (const Json *pr = member(p, "paymentReceipt")) {
        if (!pr->is_object())
            throw badRequest("Parameter paymentReceipt must be an object");
        for (auto it = pr->begin(); it != pr->end(); ++it)
            if (!it->is_string())
                throw badRequest("paymentReceipt." + it.key() + " must be a text");
        r.paymentReceipt = *pr;
    }
    r.compareFromDate = date(p, "compareFromDate", false);
    r.compareToDate = date(p, "compareToDate", false);
    r.compareLabel1 = text(p, "compareLabel1", false).value_or("");
    r.compareLabel2 = text(p, "compareLabel2", false).value_or("");
    return r;
}

} // namespace backend
