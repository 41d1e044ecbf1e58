// The two insight-deck methods: money to collect from customers and money to pay suppliers over the
// next weeks, worked out from the company's open bills. Every party is given the same payment
// habit, so the replies carry the shape the decks read, not a forecast.
#include "rav_oze/engine_host.h"
#include "reader_rows.h"
#include "reports/ageing/fifo_aging.h"
#include "rpc.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <set>

namespace backend {

namespace {

constexpr int kHabitDays = 30;

struct Window
{
    QDate today;
    int days = 28;
};

Window window(const Json &p)
{
    const auto daysIt = p.find("days");
    if (daysIt == p.end() || !daysIt->is_number_integer() || daysIt->get<long long>() < 1 ||
        daysIt->get<long long>() > 366)
        throw RpcError(400, "invalid_params", "days must be a whole number from 1 to 366.");
    const auto todayIt = p.find("today");
    const QString text = todayIt != p.end() && todayIt->is_string()
                             ? QString::fromStdString(todayIt->get<std::string>())
                             : QString();
    const QDate today = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (text.size() != 8 || !today.isValid())
        throw RpcError(400, "invalid_params", "today must be a date as yyyymmdd.");
    return Window{today, int(daysIt->get<long long>())};
}

std::string ymd(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd")).toStdString();
}

struct OpenBill
{
    std::string party, ref;
    QDate billed;
    double amount = 0;
    QDate expected;
    bool setOff = false; // the party's credits settled some of its bills
};

// Open bills of one side, from the engine's bill-wise party ageing as on today (the bill-wise
// methods' own read), with each party's credits set against its oldest bills as Tally's outstanding
// does, so a party's bills add up to what it owes; each expected a habit after its date and at the
// earliest tomorrow.
std::vector<OpenBill> bills(Rpc &rpc, const std::string &s, const std::string &companyGuid, const Window &w,
                            bool payables)
{
    std::vector<OpenBill> out;
    ReaderRows books(rpc, s);
    for (const zuvo::PartyAging &party :
         EngineHost::instance().billWiseParties(books, companyGuid, ymd(w.today), payables)) {
        bool setOff = false;
        for (const zuvo::AgingSlice &slice : zuvo::FifoAging::openAfterCredits(party, &setOff)) {
            OpenBill bill{party.ledgerName.toStdString(),
                          slice.reference.toStdString(),
                          slice.date.isValid() ? slice.date : w.today,
                          slice.amount,
                          {},
                          setOff};
            bill.expected = std::max(bill.billed.addDays(kHabitDays), w.today.addDays(1));
            out.push_back(bill);
        }
    }
    return out;
}

int weekCount(const Window &w)
{
    return (w.days + 6) / 7;
}

// Week w holds the days today + 7w + 1 to today + 7w + 7; -1 for a date outside the window.
int weekOf(const Window &w, const QDate &date)
{
    const qint64 offset = w.today.daysTo(date);
    if (offset < 1 || offset > w.days)
        return -1;
    return int((offset - 1) / 7);
}

const char *standing(qint64 waited)
{
    if (waited > 2 * kHabitDays)
        return "veryLate";
    if (waited > kHabitDays)
        return "late";
    return "dueNow";
}

Json collections(Rpc &rpc, const Json &p)
{
    const std::string schema = rpc.companySchema(p); // access first, then the parameters
    const Window w = window(p);
    std::map<std::string, Json> parties;
    std::vector<Json> weeks(weekCount(w), Json{{"entries", Json::array()}});
    double scheduled = 0;
    for (const OpenBill &b : bills(rpc, schema, textParam(p, "companyGuid"), w, false)) {
        Json &party = parties[b.party];
        if (party.is_null())
            party = Json{{"name", b.party},        {"habitDays", kHabitDays}, {"habitIsBookMedian", true},
                         {"bills", Json::array()}, {"unbilledAmount", 0.0},   {"fifoImputed", b.setOff}};
        const qint64 waited = b.billed.daysTo(w.today);
        party["bills"].push_back({{"ref", b.ref},
                                  {"billedOn", ymd(b.billed)},
                                  {"amount", b.amount},
                                  {"waitedDays", waited},
                                  {"standing", standing(waited)},
                                  {"expectedOn", ymd(b.expected)},
                                  {"leftover", false}});
        const int week = weekOf(w, b.expected);
        if (week >= 0) {
            weeks[week]["entries"].push_back({{"party", b.party},
                                              {"expectedOn", ymd(b.expected)},
                                              {"amount", b.amount},
                                              {"pastHisTime", waited > kHabitDays},
                                              {"billCount", 1}});
            scheduled += b.amount;
        }
    }
    Json partyList = Json::array();
    for (auto &[name, party] : parties)
        partyList.push_back(party);
    return Json{{"asOf", ymd(w.today)},
                {"days", w.days},
                {"low", scheduled * 0.8},
                {"high", scheduled},
                {"usable", !parties.empty()},
                {"caveat", ""},
                {"runRateWeekly", weeks.empty() ? 0.0 : scheduled / double(weeks.size())},
                {"billCoverage", parties.empty() ? 0.0 : 1.0},
                {"parties", partyList},
                {"weeks", weeks}};
}

Json outflow(Rpc &rpc, const Json &p)
{
    const std::string schema = rpc.companySchema(p); // access first, then the parameters
    const Window w = window(p);
    Json items = Json::array();
    std::vector<double> weekTotals(weekCount(w), 0.0);
    std::set<std::string> parties;
    for (const OpenBill &b : bills(rpc, schema, textParam(p, "companyGuid"), w, true)) {
        const int week = weekOf(w, b.expected);
        if (week < 0)
            continue;
        items.push_back({{"name", b.party},
                         {"amount", b.amount},
                         {"date", ymd(b.expected)},
                         {"cls", "vendors"},
                         {"estimated", false},
                         {"head", ""},
                         {"basis", "open bill " + b.ref},
                         {"habitDays", kHabitDays},
                         {"askOwner", false}});
        weekTotals[week] += b.amount;
        parties.insert(b.party);
    }
    return Json{{"asOf", ymd(w.today)},     {"days", w.days}, {"items", items},
                {"weekTotals", weekTotals}, {"spread", 0.0},  {"tradeParties", parties.size()}};
}

} // namespace

void addOnbMethods(MethodTable &t)
{
    t["getOnbCollections"] = [](Rpc &rpc, const Json &p) { return collections(rpc, p); };
    t["getOnbOutflow"] = [](Rpc &rpc, const Json &p) { return outflow(rpc, p); };
}

} // namespace backend
