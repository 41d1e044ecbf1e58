/*
 * Answers HTTP requests in two ways: paths under /_sim/ are a JSON control interface to the
 * simulator's state, and everything else is treated as a request to Tally. A Tally request is
 * logged, given one fault decision, perhaps held back, and then answered with a fixed reply, a
 * queued import reply or one written from the books. Written replies pass through a chain of sinks
 * that can shorten, re-encode, slow or cut them. Each finished Tally request closes its log entry
 * and may release others that are being held. Control requests skip the log and the faults, and an
 * exception thrown while handling one becomes a 400 reply.
 */
#include "sim_server.h"

#include "book_reports.h"
#include "company_summary.h"
#include "sim_dates.h"
#include "sim_text.h"
#include "utf16_sink.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace zuvo::sim {

namespace {

using Json = nlohmann::ordered_json;

// Lets half of the first block through and refuses the rest: a reply that ends mid-element.
// Holds the whole reply, then passes on its first `fraction` and ends it there, as a busy or crashing
// Tally does: a whole HTTP reply whose XML stops in the middle. The cut falls between characters, so
// a UTF-16 reply stops on a code unit.
class MalformedSink : public ReplySink
{
public:
    MalformedSink(ReplySink &inner, double fraction) : m_inner(inner), m_fraction(fraction) {}
    bool write(std::string_view block) override
    {
        // Nothing reaches the inner sink until finish, because the cut depends on the full length.
        // Returning true keeps the writer going to the end of its reply.
        m_held.append(block);
        return true;
    }
    // Must be called once, after the last write; without it the inner sink receives nothing at
    // all.
    void finish()
    {
        // With a fraction of 0.5, a reply of 1000 bytes is cut at 500; the min caps a fraction
        // above 1 at the full length.
        size_t cut = std::min(m_held.size(), static_cast<size_t>(m_fraction * double(m_held.size())));
        // UTF-8 continuation bytes have the form 10xxxxxx, which is what the mask tests. If the
        // cut lands on the third byte of a three-byte character, it steps back twice to the lead
        // byte, and the whole character is left out.
        while (cut > 0 && cut < m_held.size() && (static_cast<unsigned char>(m_held[cut]) & 0xC0) == 0x80)
            --cut; // not inside a character
        if (cut == m_held.size() && cut > 0)
            --cut; // always short of the whole reply
        m_inner.write(std::string_view(m_held).substr(0, cut));
    }

private:
    ReplySink &m_inner;
    double m_fraction;
    std::string m_held;
};

// A plain text search, not an XML parse: it finds the first opening tag written exactly like this,
// with no attributes and in the same case, and leaves entities undecoded. A missing or unclosed
// element and one holding just blanks all give an empty string, so callers can't tell them apart.
std::string firstElementText(const std::string &body, const std::string &tag)
{
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    const size_t a = body.find(open);
    if (a == std::string::npos)
        return {};
    // The search starts after the opening tag, so a stray closing tag earlier in the body is not
    // taken for the match.
    const size_t b = body.find(close, a + open.size());
    if (b == std::string::npos)
        return {};
    std::string text = body.substr(a + open.size(), b - a - open.size());
    const size_t s = text.find_first_not_of(" \t\r\n");
    const size_t e = text.find_last_not_of(" \t\r\n");
    return s == std::string::npos ? std::string() : text.substr(s, e - s + 1);
}

// One write per line, straight to the descriptor: lines from several threads never interleave, and
// when nobody drains a piped log the line is lost rather than the request stalled (see main).
void logLine(uint64_t seq, const std::string &label, const std::string &outcome, uint64_t bytes, double ms)
{
    char line[512];
    const int n = std::snprintf(line, sizeof line, "[tally-sim] #%llu %s -> %s %llub %.0fms\n",
                                static_cast<unsigned long long>(seq), label.c_str(), outcome.c_str(),
                                static_cast<unsigned long long>(bytes), ms);
    // snprintf returns the length it wanted, not the length it stored, so a long label can give n
    // above 511. The min keeps the write within the buffer and leaves out the terminating null.
    if (n > 0) [[maybe_unused]]
        const ssize_t written = ::write(STDOUT_FILENO, line, std::min<size_t>(n, sizeof line - 1));
}

bool sendJson(HttpExchange &exchange, int status, const Json &value)
{
    // The replace handler turns invalid UTF-8 into U+FFFD. The default one throws, and logged
    // request bodies can hold any bytes.
    return exchange.respond(status, "application/json",
                            value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

Json companyJson(const SampleCompany &c, bool loaded)
{
    return {{"name", c.name()},
            {"guid", c.guid()},
            {"seed", c.spec().seed},
            {"vouchers", c.voucherCount()},
            {"books_from", yyyymmdd(c.masters().company.booksFrom)},
            {"books_to", yyyymmdd(c.masters().company.booksTo)},
            {"last_alter_id", c.lastAlterId()},
            {"loaded", loaded}};
}

// Amounts are whole paise and quantities whole thousandths, so a quantity of 2.5 goes out as 2500
// with no rounding.
Json tableJson(const TableSum &t)
{
    return {{"rows", t.rows}, {"amount_paise", t.amount}, {"qty_milli", t.qty}};
}

Json summaryJson(const SampleCompany &company)
{
    const CompanySummary s = summarize(company);
    Json byType = Json::object();
    // The position in byType is the VType value itself, so the array and the enum must stay in the
    // same order or the counts appear under the wrong names.
    for (size_t t = 0; t < s.vouchers.byType.size(); ++t)
        byType[voucherTypeName(static_cast<VType>(t))] = s.vouchers.byType[t];
    Json closing = Json::array();
    for (const MonthClosing &m : s.closing)
        closing.push_back({{"month_end", yyyymmdd(m.monthEnd)},
                           {"item_rows", m.itemRows},
                           {"item_qty_milli", m.itemQty},
                           {"item_value_paise", m.itemValue},
                           {"godown_rows", m.godownRows},
                           {"godown_qty_milli", m.godownQty},
                           {"godown_value_paise", m.godownValue}});
    return {{"company", company.name()},
            {"groups", s.groups},
            {"ledgers", s.ledgers},
            {"units", s.units},
            {"stock_groups", s.stockGroups},
            {"stock_items", s.stockItems},
            {"godowns", s.godowns},
            {"voucher_types", s.voucherTypes},
            {"vouchers", s.vouchers.vouchers},
            {"vouchers_by_type", byType},
            {"ledger_lines", tableJson(s.vouchers.ledgerLines)},
            {"inventory_lines", tableJson(s.vouchers.inventoryLines)},
            {"batch_lines", tableJson(s.vouchers.batchLines)},
            {"bill_lines", tableJson(s.vouchers.billLines)},
            {"bank_lines", s.vouchers.bankLines},
            {"udf_values", s.vouchers.udfValues},
            {"opening_stock_paise", s.openingStock},
            {"stock_closing", closing}};
}

// Tally's own Trial Balance, Profit & Loss, Balance Sheet and stock summary for from..to, from the
// simulator's books (book_reports.h); amounts in paise, signed as Tally signs them.
Json reportsJson(const SampleCompany &company, int from, int to)
{
    const MasterData &m = company.masters();
    const auto totals = company.totals();
    const BookReports books(m, *totals);
    // A negative group index means the top level, which has no entry in m.groups and is shown as
    // Primary.
    const auto groupName = [&](int g) { return g >= 0 ? m.groups[g].name : std::string("Primary"); };

    Json ledgers = Json::array();
    // Debits are negative throughout: a closing balance of -500 goes to `debit` and one of 300 to
    // `credit`, so the debit total is itself negative or zero.
    Paise debit = 0, credit = 0;
    for (size_t l = 0; l < m.ledgers.size(); ++l) {
        const int ledger = static_cast<int>(l);
        // Decides the opening below. When `from` is the first day of a financial year, from - 1
        // lies in another year and a revenue ledger opens at 0; on any other day it opens with its
        // balance of the day before. The profit and loss ledger is handled apart and shows its
        // figure at `to` as both opening and closing.
        const bool revenue = isRevenueLedger(m, ledger);
        const Paise closing =
            ledger == m.profitLoss ? books.profitLossAccount(to) : books.trialBalance(ledger, to);
        // The period's opening: an income or expense ledger from the year's start only.
        const Paise opening = ledger == m.profitLoss ? books.profitLossAccount(to)
                              : revenue && financialYearStart(from) != financialYearStart(from - 1)
                                  ? 0
                                  : books.trialBalance(ledger, from - 1);
        (closing < 0 ? debit : credit) += closing;
        ledgers.push_back({{"name", m.ledgers[l].name},
                           {"group", groupName(m.ledgers[l].group)},
                           {"primary_group", groupName(primaryGroupOf(m, m.ledgers[l].group))},
                           {"revenue", revenue},
                           {"opening_paise", opening},
                           {"closing_paise", closing}});
    }
    // Opening stock is no ledger, so it is added by hand, valued on the day before the year's
    // start. It counts as a debit: ledger debits of -900 and stock of 100 give a total of -1000.
    const Paise openingStock = totals->stockValue(books.yearStart(to) - 1);
    debit -= openingStock;
    Json trial = {{"ledgers", ledgers},
                  {"opening_stock_paise", -openingStock},
                  {"total_debit_paise", debit},
                  {"total_credit_paise", credit}};

    // The period's opening stock is the value at the end of the day before `from`, unlike the
    // trial balance above, which goes back to the start of the year.
    const Paise open = totals->stockValue(from - 1), close = totals->stockValue(to);
    Json plGroups = Json::object();
    // Closing stock counts as income and opening stock as cost, so gross starts from the change in
    // stock. If stock goes from 100 to 150, the gross groups sum to 200 and the others to -30,
    // then gross is 250. Until the output adds the two, `net` holds just the -30; the net profit
    // reported is 220.
    Paise gross = close - open, net = 0;
    for (const auto &[group, lines] : books.movementsByPrimaryGroup(from, to)) {
        Paise sum = 0;
        for (const BookReports::Line &line : lines)
            sum += line.amount;
        plGroups[groupName(group)] = sum;
        (m.groups[group].affectsGrossProfit ? gross : net) += sum;
    }
    Json pl = {{"from", yyyymmdd(from)},
               {"opening_stock_paise", -open},
               {"closing_stock_paise", close},
               {"opening_stock_unrounded_paise", -totals->unroundedStockValue(from - 1)},
               {"closing_stock_unrounded_paise", totals->unroundedStockValue(to)},
               {"groups", plGroups},
               {"gross_profit_paise", gross},
               {"net_profit_paise", gross + net}};

    Json bsGroups = Json::array();
    Paise assets = 0, liabilities = 0; // as the sheet shows them: each side's own sign positive
    const int currentAssets = m.groupIndex("Current Assets");
    // Stock is valued separately from the ledger lines, so the Current Assets head starts from
    // minus the closing stock, a debit, before its lines are added.
    for (const auto &[group, lines] : books.byPrimaryGroup(to, false)) {
        Paise sum = group == currentAssets ? -close : 0;
        for (const BookReports::Line &line : lines)
            sum += line.amount;
        // Asset heads normally sum to a negative number. A head of -700 raises assets by 700,
        // while one of 50 lowers them by 50.
        if (m.groups[group].nature == Nature::Asset)
            assets -= sum; // a head that runs against its side lowers it
        else
            liabilities += sum;
        // The head keeps its ledger sign here, so an ordinary asset shows as negative in the list
        // although it counts as positive in total_assets_paise.
        bsGroups.push_back({{"name", groupName(group)}, {"amount_paise", sum}});
    }
    // Splits the profit figure into three parts that add up to balanceSheetProfit(to). With a
    // ledger balance of 100, an account figure of 250 and a sheet profit of 400, the parts are
    // 100, 150 and 150. Each step subtracts the ones before it, so the order matters.
    const Paise plOpening = totals->ledgerBalance(m.profitLoss, to);
    const Paise earlier = books.profitLossAccount(to) - plOpening;
    const Paise current = books.balanceSheetProfit(to) - plOpening - earlier;
    liabilities += plOpening + earlier + current;
    Json bs = {{"groups", bsGroups},
               {"closing_stock_paise", close},
               {"profit_loss_account",
                {{"opening_paise", plOpening},
                 {"earlier_years_paise", earlier},
                 {"current_period_paise", current},
                 {"total_paise", plOpening + earlier + current}}},
               {"total_assets_paise", assets},
               {"total_liabilities_paise", liabilities}};

    Json items = Json::array();
    // Collects closing rows by item first, so that the loop below can attach them in one step.
    // push_back turns a new null value into an array.
    std::map<int, Json> godowns;
    for (const StockClosingRow &row : totals->closingRows(to))
        godowns[row.key.item].push_back({{"godown", m.godowns[row.key.godown].name},
                                         {"batch", m.batchName(row.key.item, row.key.batch)},
                                         {"qty_milli", row.qty},
                                         {"value_paise", row.value}});
    for (size_t i = 0; i < m.items.size(); ++i) {
        const ItemValue v = totals->itemValue(static_cast<int>(i), to);
        const ItemM &item = m.items[i];
        items.push_back(
            {{"name", item.name},
             {"costing_method", item.costing},
             {"unit", item.noUnit ? std::string() : m.units[item.unit].name},
             {"qty_milli", v.qty},
             {"value_paise", v.value},
             {"godowns", godowns.count(static_cast<int>(i)) ? godowns[static_cast<int>(i)] : Json::array()}});
    }
    return {{"company", company.name()},
            {"from", yyyymmdd(from)},
            {"to", yyyymmdd(to)},
            {"trial_balance", trial},
            {"profit_loss", pl},
            {"balance_sheet", bs},
            {"stock", {{"value_paise", close}, {"items", items}}}};
}

// Tally's voucher register of one type over from..to, from the simulator's books: each voucher in
// date order with its number, party and amount (what it debits, in paise); a cancelled one listed
// with no amount, an optional one left out (Tally keeps those in a register of their own).
Json registerJson(const SampleCompany &company, const std::string &type, int from, int to)
{
    const MasterData &m = company.masters();
    struct Row
    {
        int day;
        uint32_t index; // the order Tally entered them in
        Json row;
    };
    std::vector<Row> rows;
    Paise total = 0;
    // Slots are walked in entry order and include ones that are no longer live, so the index is an
    // identity and not a running count of vouchers. Both `from` and `to` belong to the period.
    for (uint32_t i = 0; i < company.slotCount(); ++i) {
        if (!company.isLive(i) || company.voucherDay(i) < from || company.voucherDay(i) > to)
            continue;
        const Voucher v = company.voucher(i);
        // A voucher with its own type name is listed under that name and not under the built-in
        // type it is based on. The comparison is exact, so the caller must match case and spacing.
        const std::string name = v.typeName.empty() ? voucherTypeName(v.type) : v.typeName;
        if (name != type || v.optional || v.deleted)
            continue;
        // The amount is the sum of the debit side, turned positive. Ledger lines of -118000,
        // 100000 and 18000 give 118000. Debits can also sit in the ledger allocation of a stock
        // line, as when goods are bought, so those are added too; a stock line without an
        // allocation is skipped.
        Paise debits = 0;
        for (const LedgerLine &l : v.ledgers)
            debits += l.amount < 0 ? -l.amount : 0;
        for (const InventoryLine &line : v.inventory)
            if (line.allocation && line.allocation->amount < 0)
                debits -= line.allocation->amount;
        // A cancelled voucher keeps its place in the list but adds nothing to the total.
        const Paise amount = v.cancelled ? 0 : debits;
        total += amount;
        rows.push_back(
            {v.day,
             i,
             {{"date", yyyymmdd(v.day)},
              {"number", v.number},
              {"party", v.party >= 0 ? m.ledgers[static_cast<size_t>(v.party)].name : std::string()},
              {"amount_paise", amount},
              {"cancelled", v.cancelled}}});
    }
    // Vouchers of one day keep the order of their slots. No two rows share an index, so the order
    // is fully determined by day and index.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.day != b.day ? a.day < b.day : a.index < b.index;
    });
    Json vouchers = Json::array();
    for (Row &r : rows)
        vouchers.push_back(std::move(r.row));
    return {{"company", company.name()}, {"type", type},         {"from", yyyymmdd(from)},
            {"to", yyyymmdd(to)},        {"vouchers", vouchers}, {"total_paise", total}};
}

Json voucherJson(const SampleCompany &company, uint32_t index)
{
    // Voucher ids continue after those of the masters: if the last master is 200, slot 0 becomes
    // 201. The id therefore depends on the slot alone and survives changes to the voucher. A
    // tombstone's own alter id takes precedence, so a deletion reports the deletion's id.
    return {{"guid", company.voucherGuid(index)},
            {"master_id", company.masters().lastMasterId + 1 + index},
            {"alter_id", company.tombstoneAlterId(index).value_or(company.voucherAlterId(index))},
            {"date", yyyymmdd(company.voucherDay(index))}};
}

std::vector<std::string> stringList(const Json &body, const char *key, const std::string &what)
{
    const std::string message = "\"" + std::string(key) + "\" must be a list of " + what;
    // A missing key fails like a wrong type, so callers with an optional list must test for the
    // key first. An empty list passes. The exception reaches the client as a 400 with this
    // message.
    if (!body.contains(key) || !body[key].is_array())
        throw std::invalid_argument(message);
    std::vector<std::string> out;
    for (const auto &n : body[key]) {
        if (!n.is_string())
            throw std::invalid_argument(message);
        out.push_back(n.get<std::string>());
    }
    return out;
}

// A deletion's "tombstone": true keeps each voucher in the exports with ISDELETED Yes.
bool tombstones(const Json &body)
{
    if (!body.contains("tombstone"))
        return false;
    // Numbers and strings such as 1 or "true" are refused rather than converted.
    if (!body["tombstone"].is_boolean())
        throw std::invalid_argument("\"tombstone\" must be true or false");
    return body["tombstone"].get<bool>();
}

// A report's day from its query, written YYYYMMDD; absent: `fallback`.
int reportDay(const HttpRequest &request, const char *key, int fallback)
{
    const std::string text = request.queryValue(key);
    if (text.empty())
        return fallback;
    // The check comes before stoi, so each piece is known to be digits and the fixed positions
    // hold: 20240401 splits into 2024, 4 and 1.
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument(std::string("\"") + key + "\" must be a date written YYYYMMDD");
    return dayNumber(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                     std::stoi(text.substr(6, 2)));
}

Json parseBody(const HttpRequest &request)
{
    // An empty body counts as an empty object, so a control call can be sent bare and fall back on
    // its defaults. Text that isn't JSON makes parse throw, which handle turns into a 400.
    if (request.body.empty())
        return Json::object();
    return Json::parse(request.body);
}

} // namespace

// Gives the request the name by which faults, the log's counts, holds and scripted import replies
// know it. Imports are settled first and share one label whichever way they are spelled. Otherwise
// the first non-empty of ID, TYPE and TALLYREQUEST wins: an export with TYPE Data and ID DayBook
// is labelled DayBook. A body with none of them gets a question mark, so the label is never empty.
std::string requestLabel(const std::string &body)
{
    const std::string tallyRequest = firstElementText(body, "TALLYREQUEST");
    if (sameName(tallyRequest, "Import Data") || sameName(tallyRequest, "Import"))
        return "Import Data"; // a voucher's own texts never name an import
    std::string label = firstElementText(body, "ID");
    if (label.empty())
        label = firstElementText(body, "TYPE");
    if (label.empty())
        label = firstElementText(body, "TALLYREQUEST");
    return label.empty() ? "?" : label;
}

void SimServer::handle(const HttpRequest &request, HttpExchange &exchange)
{
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    if (request.path.rfind("/_sim/", 0) == 0) {
        try {
            control(request, exchange);
        } catch (const std::exception &e) {
            // Catches what the control helpers throw, from bad JSON and wrong value types to
            // failed range checks, so they can report bad input by throwing.
            sendJson(exchange, 400, {{"error", e.what()}});
        }
        return;
    }
    tally(request, exchange);
}

void SimServer::tally(const HttpRequest &request, HttpExchange &exchange)
{
    const auto started = std::chrono::steady_clock::now();
    // Requests other than POST are labelled with their method, so a fault or a hold can target GET
    // as well.
    const std::string label = request.method == "POST" ? requestLabel(request.body) : request.method;
    const uint64_t seq =
        m_log.begin(request.method, request.path, request.header("content-type"), label, request.body);
    // Every way out of this method must call this once. Without it the log would keep the request
    // in flight, and a hold waiting for this label would run on until its delay ends.
    const auto finish = [&](int status, const std::string &outcome, uint64_t bytes) {
        m_log.end(seq, status, outcome, bytes);
        answered(label, seq);
        logLine(
            seq, label, outcome, bytes,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    };
    // Asked once per request, so one decision governs the whole reply. Its checks run in a fixed
    // order: a connection that is to be dropped wins over an error status, and both win over a
    // normal answer.
    const FaultDecision fault = m_faults.decide(label);
    // Comes before any reply or drop, so a delay also applies to requests that then fail.
    pause(fault, seq, exchange);
    if (fault.down) {
        exchange.drop();
        finish(0, "down", 0);
        return;
    }
    if (fault.drop) {
        exchange.drop();
        finish(0, "dropped", 0);
        return;
    }
    if (fault.status != 200) {
        const std::string body = "<RESPONSE>Internal error</RESPONSE>\r\n";
        exchange.respond(fault.status, "text/xml; charset=utf-8", body);
        finish(fault.status, "status " + std::to_string(fault.status), body.size());
        return;
    }
    // Sits after the faults, so a status probe by GET sees the same failures as an export.
    if (request.method != "POST") {
        const std::string body = "<RESPONSE>TallyPrime Server is Running</RESPONSE>\r\n";
        exchange.respond(200, "text/xml; charset=utf-8", body);
        finish(200, "200", body.size());
        return;
    }
    // Taken this late so that an import which was dropped or given an error status leaves the
    // queued reply for the next one.
    std::optional<ScriptedImportReply> scripted;
    if (label == "Import Data")
        scripted = m_importReplies.take();
    // A scripted body goes out exactly as queued: trickle, cut, malformed output and UTF-16 do not
    // apply to it. A scripted reply without a body carries counters instead and is written through
    // the sinks below.
    if (scripted && scripted->body) {
        exchange.respond(scripted->status, "text/xml; charset=utf-8", *scripted->body);
        finish(scripted->status, "scripted " + std::to_string(scripted->status), scripted->body->size());
        return;
    }
    ReplyStream stream(exchange, m_utf16 ? "text/xml; charset=utf-16" : "text/xml; charset=utf-8");
    stream.setTrickle(fault.trickleMs);
    if (fault.cut)
        stream.setCutAfter(fault.cutAfter);
    // The sinks are chained by reference from the outside in: writer, then malformed, then UTF-16,
    // then stream. Those not wanted are bypassed. Malformed must come before the encoder because
    // its search for a character boundary works on UTF-8 bytes.
    Utf16Sink utf16(stream);
    ReplySink &encoded = m_utf16 ? static_cast<ReplySink &>(utf16) : stream;
    MalformedSink malformed(encoded, fault.cutFraction);
    ReplySink &sink = fault.malformed ? static_cast<ReplySink &>(malformed) : encoded;
    if (scripted) {
        XmlWriter xml(sink, fault.noise);
        writeImportReply(xml, scripted->counters);
    } else {
        m_books.answer(request.body, sink, fault.noise, fault.answeredBy);
    }
    // Must run before stream.finish: until now the whole reply sits in the malformed sink, and the
    // stream would otherwise end empty.
    if (fault.malformed)
        malformed.finish();
    const bool sent = stream.finish();
    // The first match wins, so a reply cut on purpose is logged as such even when sending also
    // failed. Suffixes then add up, for example "200 malformed ctrl4 scripted".
    std::string outcome = fault.cut         ? "cut"
                          : !sent           ? "client gone"
                          : fault.malformed ? "200 malformed"
                                            : "200";
    if (fault.noise)
        outcome += " ctrl4";
    if (scripted)
        outcome += " scripted";
    if (!fault.answeredBy.empty())
        outcome += " as " + fault.answeredBy;
    // Status 0 in the log means that no complete reply went out, as for the dropped requests
    // above.
    finish(sent ? 200 : 0, outcome, stream.bodyBytes());
}

void SimServer::pause(const FaultDecision &fault, uint64_t seq, HttpExchange &exchange)
{
    // The delay has three roles: a plain sleep, the limit for waiting until the client leaves, or
    // the limit for a hold on other requests.
    const auto delay = std::chrono::milliseconds(fault.delayMs);
    // A reply lost on its way: Tally goes on as soon as the client has given up, however long
    // that takes the client on a busy machine.
    if (fault.untilGone) {
        exchange.waitUntilGone(delay);
        return;
    }
    if (fault.untilAnswered <= 0) {
        if (fault.delayMs > 0)
            std::this_thread::sleep_for(delay);
        return;
    }
    // Held until the event a test waits for, however slow the machine; the delay only ends a hold
    // that nothing else ends.
    Hold hold{seq, fault.holdMatch, fault.untilAnswered};
    // The hold lives on this thread's stack and is shared through a pointer, so it has to be out
    // of the list before this method returns. The lock covers both the insertion and the removal.
    std::unique_lock lock(m_holdsMutex);
    m_holds.push_back(&hold);
    // wait_for releases the lock while it sleeps and checks the condition before the first sleep,
    // so an answer counted just after the insertion is not missed. It holds the lock again when it
    // returns, which the erase below needs.
    m_holdsChanged.wait_for(lock, delay, [&] { return hold.got >= hold.needed; });
    m_holds.erase(std::find(m_holds.begin(), m_holds.end(), &hold));
}

// Counts a finished request towards each hold that waits for it. Requests numbered before the held
// one don't count: a hold by #7 for two answers matching Ledger ignores #6 finishing late and ends
// after #8 and #9. The match is a substring of the label.
void SimServer::answered(const std::string &label, uint64_t seq)
{
    {
        std::lock_guard lock(m_holdsMutex);
        for (Hold *hold : m_holds)
            if (seq > hold->seq && label.find(hold->match) != std::string::npos)
                ++hold->got;
    }
    // Wakes all waiters because each checks its own count, and the one that is ready need not be
    // the first in line. The lock is already released, so they can go on at once.
    m_holdsChanged.notify_all();
}

// Tests the paths from top to bottom and answers with the first that fits. Some branches ignore
// the method, so there any method other than those named acts as a read.
void SimServer::control(const HttpRequest &request, HttpExchange &exchange)
{
    const std::string &path = request.path;
    const std::string &method = request.method;
    if (path == "/_sim/health") {
        sendJson(exchange, 200, {{"ok", true}});
    } else if (path == "/_sim/companies") {
        Json list = Json::array();
        const auto loaded = m_books.loaded();
        for (const auto &c : m_books.all())
            list.push_back(companyJson(*c, std::find(loaded.begin(), loaded.end(), c) != loaded.end()));
        sendJson(exchange, 200, {{"companies", list}});
    } else if (path == "/_sim/loaded") {
        if (method == "POST") {
            const std::vector<std::string> names =
                stringList(parseBody(request), "companies", "company names");
            std::string unknown;
            // On failure setLoaded puts the name it could not find into `unknown`, for the
            // message.
            if (!m_books.setLoaded(names, unknown))
                return (void)sendJson(exchange, 404, {{"error", "no company named \"" + unknown + "\""}});
        }
        // Read back after the change, so a POST answers with the list now in force, just as a GET
        // does.
        Json names = Json::array();
        for (const auto &c : m_books.loaded())
            names.push_back(c->name());
        sendJson(exchange, 200, {{"loaded", names}});
    } else if (path == "/_sim/faults") {
        if (method == "POST") {
            const Json body = parseBody(request);
            // A POST without "faults" clears the list, the same as DELETE.
            m_faults.set(body.contains("faults") ? body["faults"] : Json::array());
        } else if (method == "DELETE") {
            m_faults.set(Json::array());
        }
        sendJson(exchange, 200, m_faults.describe());
    } else if (path == "/_sim/requests") {
        if (method == "DELETE") {
            m_log.clear();
            return (void)sendJson(exchange, 200, {{"cleared", true}});
        }
        const std::string since = request.queryValue("since");
        // Text that isn't a number makes stoull throw, which ends as a 400. Without `since` the
        // whole log is listed.
        sendJson(exchange, 200, m_log.list(since.empty() ? 0 : std::stoull(since)));
    } else if (path.rfind("/_sim/requests/", 0) == 0) {
        // 15 is the length of "/_sim/requests/", so the rest of the path is the request number.
        const auto body = m_log.body(std::stoull(path.substr(15)));
        if (!body)
            return (void)sendJson(exchange, 404, {{"error", "no such request"}});
        // Sent as raw bytes, because the JSON list replaces invalid UTF-8 and would not show what
        // the client really sent.
        exchange.respond(200, "application/octet-stream", *body);
    } else if (path == "/_sim/stats") {
        sendJson(exchange, 200, m_log.stats());
    } else if ((path == "/_sim/alter" || path == "/_sim/add" || path == "/_sim/delete" ||
                path == "/_sim/cancel" || path == "/_sim/restore") &&
               method == "POST") {
        // Cutting the 6 characters of "/_sim/" leaves the action's name: /_sim/alter becomes
        // alter. changeVouchers relies on receiving one of these five names.
        changeVouchers(path.substr(6), parseBody(request), exchange);
    } else if (path == "/_sim/redate" && method == "POST") {
        redateVouchers(parseBody(request), exchange);
    } else if (importControl(request, exchange)) {
    } else if (path == "/_sim/company-guid" && method == "POST") {
        const Json body = parseBody(request);
        const auto company = m_books.find(body.value("company", std::string()));
        if (!company)
            return (void)sendJson(exchange, 404, {{"error", "no such company"}});
        company->writeGuidAs(body.value("guid", std::string()));
        sendJson(exchange, 200, {{"company", company->name()}, {"guid", company->writtenGuid()}});
    } else if (path == "/_sim/reports") {
        const auto company = m_books.find(request.queryValue("company"));
        if (!company)
            return (void)sendJson(exchange, 404, {{"error", "no such company"}});
        const MasterData &m = company->masters();
        // `to` has to be read first, because the default for `from` is the start of the financial
        // year that holds it. If the books begin later than that, their first day is used.
        const int to = reportDay(request, "date", m.company.booksTo);
        const int from = reportDay(request, "from", std::max(financialYearStart(to), m.company.booksFrom));
        sendJson(exchange, 200, reportsJson(*company, from, to));
    } else if (path == "/_sim/register") {
        const auto company = m_books.find(request.queryValue("company"));
        if (!company)
            return (void)sendJson(exchange, 404, {{"error", "no such company"}});
        const MasterData &m = company->masters();
        // Unlike the reports, a register covers the whole span of the books by default, not one
        // financial year.
        const int from = reportDay(request, "from", m.company.booksFrom);
        const int to = reportDay(request, "to", m.company.booksTo);
        const std::string type = request.queryValue("type");
        if (type.empty())
            throw std::invalid_argument("\"type\" names the voucher type, e.g. Sales");
        sendJson(exchange, 200, registerJson(*company, type, from, to));
    } else if (path == "/_sim/summary") {
        const auto company = m_books.find(request.queryValue("company"));
        if (!company)
            return (void)sendJson(exchange, 404, {{"error", "no such company"}});
        sendJson(exchange, 200, summaryJson(*company));
    } else {
        // Also reached by a known path with the wrong method, such as GET on /_sim/alter.
        sendJson(exchange, 404, {{"error", "unknown control path " + path}});
    }
}

namespace {

Json mastersJson(const SampleCompany &company)
{
    const MasterData &m = company.masters();
    Json types = Json::array(), ledgers = Json::array(), items = Json::array(), godowns = Json::array();
    for (const VoucherTypeM &t : m.voucherTypes)
        types.push_back({{"name", t.name}, {"guid", t.guid}});
    for (const LedgerM &l : m.ledgers)
        ledgers.push_back({{"name", l.name},
                           {"guid", l.guid},
                           {"parent", l.group >= 0 ? m.groups[l.group].name : std::string("Primary")},
                           {"is_billwise_on", l.role == LedgerRole::Debtor || l.role == LedgerRole::Creditor},
                           {"gstin", l.gstin}});
    for (const ItemM &i : m.items)
        items.push_back({{"name", i.name}, {"guid", i.guid}, {"unit", m.units[i.unit].name}});
    for (const GodownM &g : m.godowns)
        godowns.push_back({{"name", g.name}, {"guid", g.guid}});
    return {{"company", company.name()},
            {"voucher_types", types},
            {"ledgers", ledgers},
            {"stock_items", items},
            {"godowns", godowns}};
}

// Nests bills within their ledger line, so one imported voucher is one object and the caller
// needn't join lists.
Json importedJson(const ImportedVoucher &v)
{
    Json ledgers = Json::array(), stock = Json::array();
    for (const ImportedVoucher::Ledger &l : v.ledgers) {
        Json bills = Json::array();
        for (const auto &[name, amount] : l.bills)
            bills.push_back({{"name", name}, {"amount", amount}});
        ledgers.push_back(
            {{"ledger", l.ledger}, {"amount", l.amount}, {"is_party", l.party}, {"bills", bills}});
    }
    for (const ImportedVoucher::Stock &s : v.stock)
        stock.push_back({{"item", s.item},
                         {"godown", s.godown},
                         {"quantity", s.quantity},
                         {"rate", s.rate},
                         {"amount", s.amount},
                         {"ledger", s.ledger}});
    return {{"company", v.company},
            {"remote_id", v.remoteId},
            {"tally_id", v.tallyId},
            {"guid", v.guid},
            {"alter_id", v.alterId},
            {"action", v.action},
            {"voucher_type", v.voucherType},
            {"date", v.date},
            {"number", v.number},
            {"party", v.party},
            {"ledger_lines", ledgers},
            {"inventory_lines", stock}};
}

} // namespace

// GET/DELETE /_sim/imports, GET /_sim/masters, GET/POST/DELETE /_sim/import-replies; false for
// any other path.
bool SimServer::importControl(const HttpRequest &request, HttpExchange &exchange)
{
    // Returns true once a reply has gone out, error replies included; control then sends nothing
    // more.
    const std::string &path = request.path;
    const std::string &method = request.method;
    if (path == "/_sim/imports") {
        if (method == "DELETE") {
            m_books.imports().forget();
            sendJson(exchange, 200, {{"cleared", true}});
            return true;
        }
        Json list = Json::array();
        // The company comes from the query, and its text is passed on as given, even when empty.
        for (const ImportedVoucher &v : m_books.imports().accepted(request.queryValue("company")))
            list.push_back(importedJson(v));
        sendJson(exchange, 200, {{"imports", list}});
    } else if (path == "/_sim/masters") {
        const auto company = m_books.find(request.queryValue("company"));
        if (!company)
            sendJson(exchange, 404, {{"error", "no such company"}});
        else
            sendJson(exchange, 200, mastersJson(*company));
    } else if (path == "/_sim/import-replies") {
        if (method == "POST")
            m_importReplies.queue(parseBody(request));
        else if (method == "DELETE")
            m_importReplies.clear();
        // All methods end here, so a POST or DELETE shows the queue as it stands after the change.
        sendJson(exchange, 200, m_importReplies.describe());
    } else {
        // Nothing has been sent at this point, so control can go on to test its remaining paths.
        return false;
    }
    return true;
}

// POST /_sim/alter, /_sim/add, /_sim/delete, /_sim/cancel and /_sim/restore: {"company", "count",
// "salt"}; a delete, a cancellation or a restoration may name its vouchers by "guids" instead.
void SimServer::changeVouchers(const std::string &what, const Json &body, HttpExchange &exchange)
{
    // body.value throws when the body isn't an object or the value has the wrong type; handle
    // makes that a 400. A missing company ends in the 404 below.
    const auto company = m_books.find(body.value("company", std::string()));
    if (!company)
        return (void)sendJson(exchange, 404, {{"error", "no such company"}});
    // Read as a signed 64-bit number and checked before the casts to uint32_t below; a count of -1
    // would otherwise become over four billion. The check also runs when GUIDs are given, although
    // removeGuids doesn't use the count.
    const int64_t count = body.value("count", int64_t(1));
    if (count < 0 || count > 100000)
        throw std::invalid_argument("\"count\" must be between 0 and 100000");
    const uint64_t salt = body.value("salt", uint64_t(1));
    // Slot indices of the vouchers touched, filled by whichever branch runs and turned into the
    // reply's list at the end.
    std::vector<uint32_t> changed;
    if (what == "alter") {
        changed = company->alter(static_cast<uint32_t>(count), salt);
    } else if (what == "add") {
        changed = company->add(static_cast<uint32_t>(count), salt);
    } else if (what == "cancel" || what == "restore") {
        // Here GUIDs are optional: without the key the list is empty and the count and salt are
        // passed along with it.
        const std::vector<std::string> guids =
            body.contains("guids") ? stringList(body, "guids", "voucher GUIDs") : std::vector<std::string>();
        if (!company->setCancelled(guids, static_cast<uint32_t>(count), salt, what == "cancel", changed))
            return (void)sendJson(exchange, 404,
                                  {{"error", "a GUID names no voucher of the company, or one already so"}});
    } else if (body.contains("guids")) {
        // What is left is a deletion, because the four other names were handled above. With
        // "guids" present the named vouchers go, and the count and salt play no part.
        if (!company->removeGuids(stringList(body, "guids", "voucher GUIDs"), changed, tombstones(body)))
            return (void)sendJson(exchange, 404, {{"error", "a GUID names no voucher of the company"}});
    } else {
        changed = company->remove(static_cast<uint32_t>(count), salt, tombstones(body));
    }
    Json list = Json::array();
    // This also runs for vouchers just deleted, so a slot must still give its GUID, date and alter
    // id after removal.
    for (uint32_t index : changed)
        list.push_back(voucherJson(*company, index));
    const char *key = what == "alter"     ? "altered"
                      : what == "add"     ? "added"
                      : what == "cancel"  ? "cancelled"
                      : what == "restore" ? "restored"
                                          : "deleted";
    sendJson(exchange, 200,
             {{key, list}, {"vouchers", company->voucherCount()}, {"last_alter_id", company->lastAlterId()}});
}

// POST /_sim/redate: {"company", "guids", "days"}.
void SimServer::redateVouchers(const Json &body, HttpExchange &exchange)
{
    const auto company = m_books.find(body.value("company", std::string()));
    if (!company)
        return (void)sendJson(exchange, 404, {{"error", "no such company"}});
    // The default of 0 is itself refused, so a call without "days" fails instead of quietly
    // changing nothing. Negative values are allowed, down to the limit.
    const int64_t days = body.value("days", int64_t(0));
    if (days == 0 || days < -3660 || days > 3660)
        throw std::invalid_argument("\"days\" must be between -3660 and 3660, and not 0");
    std::vector<uint32_t> changed;
    // Unlike a delete or a cancellation, there is no choice by count: stringList throws if "guids"
    // is missing.
    if (!company->redate(stringList(body, "guids", "voucher GUIDs"), static_cast<int>(days), changed))
        return (void)sendJson(exchange, 404, {{"error", "a GUID names no voucher of the company"}});
    Json list = Json::array();
    // Built after the change, so the date shown for each voucher is the one the company now holds.
    for (uint32_t index : changed)
        list.push_back(voucherJson(*company, index));
    sendJson(exchange, 200,
             {{"redated", list},
              {"vouchers", company->voucherCount()},
              {"last_alter_id", company->lastAlterId()}});
}

} // namespace zuvo::sim
