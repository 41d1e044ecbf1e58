// The keys the stand-in answers with the app's report engine: party ageing, with its bill rows,
// condensed views and drills. The engine's own result goes back as it is, with what the wire adds:
// several named parties with a minimum amount keep the parties whose total reaches it, and an
// engine that could not work the report out is a failure of the call, not an empty answer.
#include "rav_oze/ask_zuvo_keys.h"
#include "rav_oze/engine_host.h"
#include "rav_oze/question_request.h"
#include "rav_oze/reports/ask_zuvo_builtin_reports.h"

#include <cmath>

namespace backend {

namespace {

using zuvo::AskZuvoBuiltinReports;
using zuvo::AskZuvoDecoded;
using zuvo::AskZuvoResult;
namespace keys = zuvo::ask_keys;

const char kEngineFailure[] = "We could not work this report out just now. Try again in a moment.";

bool isTotalLabel(const Json &row)
{
    const auto it = row.find("Party");
    return it != row.end() && it->is_string() &&
           QString::fromStdString(it->get<std::string>()).trimmed().toUpper().startsWith(QLatin1String("TOTAL"));
}

// With two or more parties in scope the rows are one bucket row per party and view.
void keepPartiesFromMinimum(AskZuvoResult &r, const AskZuvoDecoded &d)
{
    const qint64 minimum = keys::bindInt(d.binds, keys::kAgeingMinAmount, 0);
    if (minimum <= 0 || AskZuvoBuiltinReports::_resolvedLedgerNamesForBuiltin(d).size() < 2)
        return;
    Json kept = Json::array();
    for (const Json &row : r.rows) {
        const auto total = row.find("Total");
        if (isTotalLabel(row) || total == row.end() ||
            std::fabs(AskZuvoBuiltinReports::_cellNumber(*total)) >= double(minimum))
            kept.push_back(row);
    }
    r.rows = kept;
}

AskZuvoResult partyAgeing(BookRows &books, const AskZuvoDecoded &d, const std::string &companyGuid,
                          const std::string &to, const std::string &from)
{
    AskZuvoResult r = EngineHost::instance().run(books, d, companyGuid, to, from);
    if (r.error && *r.error == *AskZuvoBuiltinReports::notAvailable().error)
        throw notPorted("The report " + d.builtin.reportKey.toStdString());
    if (r.error && *r.error == QLatin1String(kEngineFailure))
        throw QuestionError(500, "internal", "The server could not answer.");
    keepPartiesFromMinimum(r, d);
    return r;
}

} // namespace

void addEngineProviders(std::map<std::string, Provider> &t)
{
    t["party_ageing_outstanding"] = partyAgeing;
}

} // namespace backend
