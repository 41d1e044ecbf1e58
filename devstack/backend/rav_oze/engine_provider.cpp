// The keys the stand-in answers with the app's report engine: every key the engine has built, over
// the stand-in's copy of the company's cloud books. The engine's own result goes back as it is; an
// engine that could not work the report out is a failure of the call, not an empty answer.
#include "rav_oze/engine_host.h"
#include "rav_oze/question_request.h"
#include "reports/ask_zuvo_builtin_reports.h"

#include <map>

namespace backend {

namespace {

using zuvo::AskZuvoBuiltinReports;
using zuvo::AskZuvoDecoded;
using zuvo::AskZuvoResult;

const char kEngineFailure[] = "We could not work this report out just now. Try again in a moment.";

AskZuvoResult engineAnswer(BookRows &books, const AskZuvoDecoded &d, const std::string &companyGuid,
                           const std::string &to, const std::string &from)
{
    AskZuvoResult r = EngineHost::instance().run(books, d, companyGuid, to, from);
    if (r.error && *r.error == *AskZuvoBuiltinReports::notAvailable().error)
        throw notPorted("The report " + d.builtin.reportKey.toStdString());
    if (r.error && *r.error == QLatin1String(kEngineFailure))
        throw QuestionError(500, "internal", "The server could not answer.");
    return r;
}

} // namespace

void addEngineProviders(std::map<std::string, Provider> &t)
{
    // Every key the engine has built: the stand-in has no figures of its own for them.
    for (const AskZuvoBuiltinReports::Route &route : AskZuvoBuiltinReports::routes())
        if (route.built)
            t[route.key] = engineAnswer;
}

} // namespace backend
