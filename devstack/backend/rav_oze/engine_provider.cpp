// The keys the stand-in answers with the app's report engine: party ageing, with its bill rows,
// condensed views and drills, and the engine's other built keys that have no stand-in SQL. The engine's own
// result goes back as it is, with what the wire adds: several named parties with a minimum amount keep the
// parties whose total reaches it, and an engine that could not work the report out is a failure of the call,
// not an empty answer.
#include "rav_oze/ask_zuvo_keys.h"
#include "rav_oze/engine_host.h"
#include "rav_oze/question_request.h"
#include "reports/ask_zuvo_builtin_reports.h"

#include <algorithm>
#include <cmath>
#include <map>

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
           QString::fromStdString(it->get<std::string>())
               .trimmed()
               .toUpper()
               .startsWith(QLatin1String("TOTAL"));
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

// The party view gets a total row per view, as the bill view has: the composer reads a view's
// total from it.
void addPartyViewTotals(AskZuvoResult &r, const AskZuvoDecoded &d)
{
    if (keys::bindText(d.binds, keys::kAgeingDetail, QStringLiteral("bill")) != QLatin1String("party") ||
        AskZuvoBuiltinReports::_resolvedLedgerNamesForBuiltin(d).size() >= 2 || r.ui.valueColumns.isEmpty())
        return;
    const std::string amount = r.ui.valueColumns.first().toStdString();
    std::vector<std::string> views;
    std::map<std::string, Json> rowsOf;
    for (const Json &row : r.rows) {
        const std::string view = row.value("View", std::string());
        if (!rowsOf.count(view)) {
            views.push_back(view);
            rowsOf[view] = Json::array();
        }
        rowsOf[view].push_back(row);
    }
    Json out = Json::array();
    for (const std::string &view : views) {
        double sum = 0, over90 = 0;
        qint64 bills = 0, oldest = 0;
        for (const Json &row : rowsOf[view]) {
            out.push_back(row);
            sum += AskZuvoBuiltinReports::_cellNumber(row.value(amount, Json()));
            over90 += AskZuvoBuiltinReports::_cellNumber(row.value("Overdue 90+", Json()));
            bills += qint64(AskZuvoBuiltinReports::_cellNumber(row.value("Bills", Json())));
            oldest = std::max(oldest,
                              qint64(AskZuvoBuiltinReports::_cellNumber(row.value("Oldest Days", Json()))));
        }
        Json total = Json::object();
        total["View"] = view;
        total["Party"] = "TOTAL";
        total[amount] = AskZuvoBuiltinReports::_round2(sum);
        total["Bills"] = bills;
        total["Oldest Days"] = oldest;
        total["Overdue 90+"] = AskZuvoBuiltinReports::_round2(over90);
        total["Group"] = "";
        total["Avg Days"] = "";
        if (rowsOf[view].front().contains("Terms"))
            total["Terms"] = "";
        out.push_back(std::move(total));
    }
    r.rows = out;
}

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

AskZuvoResult partyAgeing(BookRows &books, const AskZuvoDecoded &d, const std::string &companyGuid,
                          const std::string &to, const std::string &from)
{
    AskZuvoResult r = engineAnswer(books, d, companyGuid, to, from);
    keepPartiesFromMinimum(r, d);
    addPartyViewTotals(r, d);
    return r;
}

} // namespace

void addEngineProviders(std::map<std::string, Provider> &t)
{
    t["party_ageing_outstanding"] = partyAgeing;
    // Every other key the engine has built and the stand-in has no SQL of its own for.
    for (const AskZuvoBuiltinReports::Route &route : AskZuvoBuiltinReports::routes())
        if (route.built && !t.count(route.key))
            t[route.key] = engineAnswer;
}

} // namespace backend
