// tally-sim: answers Tally's XML export requests over HTTP on 127.0.0.1 from generated sample
// companies, records every request, and misbehaves on request.

#include "fault_plan.h"
#include "http_server.h"
#include "request_log.h"
#include "sim_books.h"
#include "sim_dates.h"
#include "sim_server.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace zuvo::sim;

namespace {

// Printed by --help, and a second home for limits and defaults that are set elsewhere: 2,000,000
// vouchers in companySpec, 50000 recorded requests and 24 months in main, and the 2000 ms, 64
// bytes and status 500 of FaultPlan::parse. A change there has to be repeated here. Being a raw
// string, it keeps its line breaks as typed and ends at the first closing parenthesis followed
// directly by a quote, so the text must not contain that pair.
constexpr const char *kUsage = R"(Usage: tally-sim --port PORT --company NAME:SEED:VOUCHERS [options]

A stand-in for Tally's XML server on 127.0.0.1: POST a Tally export request to any path and it
answers from generated, deterministic sample companies. Voucher imports ("Import Data", accounting
and invoice views) are checked against the company's masters and must balance to the paisa; an
accepted voucher enters the company's books (a new master id and alteration number, so the next
sync fetches it), and one whose REMOTEID the company already holds alters that voucher. The reply
carries Tally's counters (CREATED, ALTERED, ERRORS, EXCEPTIONS, LASTVCHID, LINEERROR).

Options:
  --port PORT              port on 127.0.0.1 (0 picks a free one; the chosen port is printed)
  --company NAME:SEED:N    a sample company of N vouchers (up to 2,000,000) from SEED; repeatable.
                           The name may contain ':'; the last two pieces are the seed and the size.
  --unloaded NAME          start with that company not loaded (as if closed in Tally); repeatable
  --books-from YYYYMMDD    first day of every company's books (default: the 1 April on or before
                           the month 23 months back, so the books run up to the current month)
  --months N               months of vouchers from that day (default 24; with the default
                           --books-from, the months through the current one)
  --months-ahead N         the books run N months past the current one, whatever --months says
                           (post-dated vouchers, entered before any later change)
  --fault SPEC             a fault rule, e.g. kind=drop,skip=2,count=1 or {"kind":"drop","skip":2}
                           (see below); repeatable
  --max-recorded N         requests kept for GET /_sim/requests (default 50000)
  --utf16                  answer every Tally request in UTF-16LE with a byte-order mark
  --import-envelope        answer imports in the ENVELOPE/IMPORTRESULT form of newer Tally
                           releases instead of the flat RESPONSE
  --file-export            masters and vouchers without MASTERID, as in Tally's export files
  --export-data            masters and vouchers in the form of Tally's Export Data replies, which
                           name their company: IMPORTDATA with REQUESTDESC/STATICVARIABLES/
                           SVCURRENTCOMPANY, each record in a TALLYMESSAGE of its own, and a last
                           TALLYMESSAGE with the company's REMOTECMPINFO.LIST
  --one-message            with --export-data, all the records in one TALLYMESSAGE
  --plain                  none of the forms below: one form of everything (ALL- lists only)
  --FORM / --no-FORM       write that form or not; FORM is one of (all on by default):
                             invoice-view     half the item invoices in the invoice view: party and
                                              tax in LEDGERENTRIES.LIST, the sales or purchase
                                              ledger in each stock line's ACCOUNTINGALLOCATIONS.LIST
                             reserved-marks   "&#4; Not Applicable" in voucher lines, raw U+0004 in
                                              class names
                             batch-udfs       user-defined fields in batch lines, equal values
                             empty-closings   empty LEDGERCLOSINGVALUES.LIST scaffolds
                             numbering-series VOUCHERNUMBERSERIES.LIST with a prefix per year
                             header-counters  master counters in DESC/CMPINFO
  --costing-mix            stock items take the costing methods FIFO, LIFO and Avg. Cost in turn
                           (the default; kept for the scripts that name it)
  --round-off-ledger NAME  every company gets one more ledger NAME under "Indirect Expenses", with
                           no vouchers and no balance
  --post-dated             every company gets a few cheques entered long ago (low alteration ids)
                           and dated up to 75 days after its last month
  --tds-books              every company gets a TDS side: TDS ledgers, contractors, a consultant and a
                           bulk supplier, with their bills, deductions and challans month by month
  --custom-groups          every company gets primary groups of its own: a direct income and expense
                           group, an indirect income group with a sub-group and an indirect expense
                           group, with receipts and payments month by month
  --help                   this text

Control API (JSON):
  GET  /_sim/health                      {"ok":true}
  GET  /_sim/companies                   every company, its GUID, size, dates and whether loaded
  GET  /_sim/loaded                      names of the loaded companies
  POST /_sim/loaded   {"companies":[..]} load exactly these companies (404 on an unknown name)
  GET  /_sim/faults                      the fault rules and how often each matched and hit
  POST /_sim/faults   {"faults":[..]}    replace the rules; DELETE /_sim/faults clears them
  GET  /_sim/requests[?since=SEQ]        recorded requests: seq, method, path, content_type, label,
                                         body, status, outcome, bytes, started_ms, finished_ms
  GET  /_sim/requests/SEQ                one recorded request body, byte for byte
  DELETE /_sim/requests                  forget the recorded requests and the in-flight maxima
  GET  /_sim/stats                       requests, in_flight, max_in_flight, per label as well
  POST /_sim/alter {"company":NAME,"count":N,"salt":S}
                                         alter N vouchers: new amounts and narrations, new
                                         alteration numbers
  POST /_sim/cancel {"company":NAME,"count":N,"salt":S} or {"company":NAME,"guids":[..]}
                                         cancel vouchers: ISCANCELLED Yes, no postings, number,
                                         date and narration kept, new alteration numbers
  POST /_sim/restore {"company":NAME,"guids":[..]}
                                         undo a cancellation, with a new alteration number
  POST /_sim/redate {"company":NAME,"guids":[..],"days":N}
                                         move vouchers' dates by N days (another month, say), with
                                         new alteration numbers
  POST /_sim/add {"company":NAME,"count":N,"salt":S}
                                         add N vouchers: new GUIDs, higher master and alteration ids
  POST /_sim/delete {"company":NAME,"count":N,"salt":S} or {"company":NAME,"guids":[..]}
                                         delete vouchers: gone from every export; the company's
                                         alteration number moves on. With "tombstone":true each
                                         stays in the voucher exports as some Tally releases
                                         write it: ISDELETED Yes, GUID, date, type and number,
                                         the deletion's alteration number, no postings
  POST /_sim/company-guid {"company":NAME,"guid":TEXT}
                                         write TEXT as the company's GUID in the company list, the
                                         company report and Export Data's REMOTECMPINFO (capitals,
                                         braces, another company's GUID); "" writes its own again.
                                         Its records keep their GUIDs
  GET  /_sim/summary?company=NAME        counts and sums per table, stock closing per month
  GET  /_sim/reports?company=NAME[&date=YYYYMMDD][&from=YYYYMMDD]
                                         Tally's own statements of the books: trial_balance (each
                                         ledger's opening and closing as at date), profit_loss
                                         (from: the date's financial year start), balance_sheet
                                         and stock (each item by its costing method, godown by
                                         godown); date defaults to the books' last day. Amounts
                                         in paise, debit negative; the P&L's stock also before
                                         its rounding to the paisa
  GET  /_sim/register?company=NAME&type=TYPE[&from=YYYYMMDD][&to=YYYYMMDD]
                                         Tally's voucher register of one type: each voucher in
                                         date order with its number, party and amount (what it
                                         debits, paise); cancelled ones with no amount, optional
                                         ones left out; and the total. Dates: the books' own
  GET  /_sim/masters?company=NAME        the names imports are checked against: voucher_types,
                                         ledgers (parent, is_billwise_on, gstin), stock_items
                                         (unit) and godowns, each with its guid
  GET  /_sim/imports[?company=NAME]      accepted imported vouchers: remote_id, tally_id, guid,
                                         alter_id, action (created, altered), voucher_type, date,
                                         number, party, ledger_lines and inventory_lines as posted
  DELETE /_sim/imports                   forget that list (the books keep the vouchers)
  POST /_sim/import-replies {"replies":[..]}
                                         queue replies: each next import request takes one, then
                                         the rules above answer again. An entry is
                                           {"body":TEXT, "status":N}  sent as it stands (200)
                                           {"created":N, "altered":N, "errors":N, "exceptions":N,
                                            "lineerror":TEXT, "lastvchid":ID, "lastmid":ID,
                                            "form":"response"|"envelope"}  Tally's counters; an
                                            id or line error left out writes no element
                                           "imported":N in place of "created" writes IMPORTED
  GET  /_sim/import-replies              the replies still queued; DELETE clears them

Fault rules: {"kind":K, "match":TEXT, "skip":N, "count":N, ...}. A rule looks at the requests whose
label ("Import Data" for imports, else their ID, else TYPE) contains "match" (all when empty),
lets "skip" of them through and hits the next "count" (-1, the default, for all). Kinds:
  slow       wait "delay_ms" (default 2000) before replying; "trickle_ms" pauses before every 4 KB;
             with "until_answered":N the wait ends sooner, once N requests of its match that
             came after it have been answered; with "until_gone":true once the client has
             closed its connection ("delay_ms" bounds either wait)
  drop       reset the connection without a byte of reply (Qt may resend a request whose
             connection ended early: a drop or cut of one request can pass unseen by it)
  down       the same for every request, as if Tally were closed
  cut        send "cut_after" body bytes (default 64), then close the connection
  status     reply with "status" (default 500)
  malformed  a whole 200 reply whose XML stops after "cut_fraction" (0 to 1, default 0.5) of its
             text, between two characters (with --utf16, on a code unit)
  ctrl4      every text value starts with "&#4;"
  company    answer from the books of the company named by "company" (any the simulator holds),
             whichever company the request names, as when another company is active in Tally;
             with --export-data the reply names that company
)";

// Start-up errors end here with exit code 2 and the text on stderr, leaving stdout to the help and
// to the lines a test reads. As it never returns, number, companySpec and the value lambda can
// call it where they would otherwise have to return something.
[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "tally-sim: %s\n(try --help)\n", message.c_str());
    std::exit(2);
}

// Takes the text as a whole or not at all: for "12x" std::stoull reads 12 and sets used to 2,
// which is not the size 3. It also accepts "-1" and wraps it round to a huge value, hence the look
// at the first character. A text without digits, or a number too large for 64 bits, throws; the
// empty catch lets that fall through to the same fail call.
uint64_t number(const std::string &text, const char *what)
{
    try {
        size_t used = 0;
        const unsigned long long v = std::stoull(text, &used);
        if (used == text.size() && text[0] != '-')
            return v;
    } catch (const std::exception &) {
    }
    fail(std::string(what) + " must be a whole number: " + text);
}

// Reads from the right, so the name may hold colons. "A:B:7:500" has its last colon at 5 and the
// middle one at 3, giving the name "A:B", seed 7 and 500 vouchers. The dates, forms and other
// shared settings are not set here; main fills them in.
CompanySpec companySpec(const std::string &arg)
{
    const size_t last = arg.rfind(':');
    // With the last colon at 0 there is nothing to its left, and last - 1 would wrap round and
    // make rfind search the whole text, finding the same colon again. A middle colon at 0 means an
    // empty name, which is refused too.
    const size_t middle =
        last == std::string::npos || last == 0 ? std::string::npos : arg.rfind(':', last - 1);
    if (middle == std::string::npos || middle == 0)
        fail("--company wants NAME:SEED:VOUCHERS, got " + arg);
    CompanySpec spec;
    spec.name = arg.substr(0, middle);
    spec.seed = number(arg.substr(middle + 1, last - middle - 1), "the seed");
    const uint64_t vouchers = number(arg.substr(last + 1), "the voucher count");
    // Compared while still 64 bits wide, so that the cast below cannot cut a larger number down to
    // an acceptable one.
    if (vouchers > 2000000)
        fail("a company holds at most 2,000,000 vouchers");
    spec.vouchers = static_cast<uint32_t>(vouchers);
    return spec;
}

} // namespace

// Works in four steps: read all the options, settle the book dates, build the companies and fault
// rules, then listen and serve. The option checks end the program through fail before the port is
// opened. The loop only collects company specs and does not build them, because they need settings
// that may follow them on the command line.
int main(int argc, char **argv)
{
    // Without this, writing to stdout after its reader has gone would kill the process; the
    // sockets are covered separately by MSG_NOSIGNAL in sendAll.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<CompanySpec> specs;
    std::vector<std::string> unloaded, faults;
    int port = -1;
    // Left empty until an option sets them, so that the code after the loop can tell a given value
    // from a default one.
    std::optional<int> booksFrom, months;
    int monthsAhead = 0;
    size_t maxRecorded = 50000;
    SimForms forms;
    bool utf16 = false;
    bool importEnvelope = false;
    // Ties each option name to the SimForms member it switches. Both formFlag and --plain walk
    // this table, so a new form needs a row here and no new branch in the loop. fileExport,
    // exportData and oneMessage are not in it, so --plain leaves them alone.
    const std::pair<const char *, bool SimForms::*> formFlags[] = {
        {"invoice-view", &SimForms::invoiceView},
        {"reserved-marks", &SimForms::reservedMarks},
        {"batch-udfs", &SimForms::batchUdfs},
        {"empty-closings", &SimForms::emptyClosings},
        {"numbering-series", &SimForms::numberingSeries},
        {"header-counters", &SimForms::headerCounters}};
    // Returns whether the argument was a form option, not what it was set to: the comma drops the
    // assigned value and yields true. So "--no-batch-udfs" clears its member and still counts as
    // recognised.
    const auto formFlag = [&](const std::string &arg) {
        for (const auto &[name, field] : formFlags) {
            if (arg == std::string("--") + name)
                return (forms.*field = true), true;
            if (arg == std::string("--no-") + name)
                return (forms.*field = false), true;
        }
        return false;
    };
    bool costingMix = true;
    std::string roundOffLedger;
    bool tdsBooks = false;
    bool customGroups = false;
    bool postDated = false;
    // Options take effect from left to right. "--plain --batch-udfs" therefore leaves batch-udfs
    // as the only form of the table that is on, while "--batch-udfs --plain" ends with all of them
    // off. For single values such as --port the last one wins.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on, so the loop does not read the value as an option. It must be called once per
        // option; whatever comes next is taken, even a text that begins with two dashes.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--port") {
            const uint64_t p = number(value(), "the port");
            // 0 passes and later asks the system for a free port; the initial -1 marks an option
            // that was not given, which is tested after the loop.
            if (p > 65535)
                fail("the port must be below 65536");
            port = static_cast<int>(p);
        } else if (arg == "--company") {
            specs.push_back(companySpec(value()));
        } else if (arg == "--unloaded") {
            unloaded.push_back(value());
        } else if (arg == "--books-from") {
            const auto day = parseRequestDate(value());
            if (!day)
                fail("--books-from wants a date written YYYYMMDD");
            booksFrom = *day;
        } else if (arg == "--months") {
            months = static_cast<int>(number(value(), "the month count"));
            if (months < 1 || months > 240)
                fail("--months must be between 1 and 240");
        } else if (arg == "--months-ahead") {
            monthsAhead = static_cast<int>(number(value(), "the month count"));
            if (monthsAhead > 120)
                fail("--months-ahead must be at most 120");
        } else if (arg == "--fault") {
            faults.push_back(value());
        } else if (arg == "--max-recorded") {
            maxRecorded = number(value(), "the record limit");
        } else if (arg == "--utf16") {
            utf16 = true;
        } else if (arg == "--import-envelope") {
            importEnvelope = true;
        } else if (arg == "--file-export") {
            forms.fileExport = true;
        } else if (arg == "--export-data") {
            forms.exportData = true;
        } else if (arg == "--one-message") {
            forms.oneMessage = true;
        } else if (arg == "--plain") {
            for (const auto &[name, field] : formFlags)
                forms.*field = false;
        } else if (formFlag(arg)) {
        } else if (arg == "--costing-mix") {
            costingMix = true;
        } else if (arg == "--tds-books") {
            tdsBooks = true;
        } else if (arg == "--custom-groups") {
            customGroups = true;
        } else if (arg == "--post-dated") {
            postDated = true;
        } else if (arg == "--round-off-ledger") {
            roundOffLedger = value();
            if (roundOffLedger.empty())
                fail("--round-off-ledger needs a name");
        } else {
            fail("unknown argument " + arg);
        }
    }
    if (port < 0)
        fail("--port is required");
    if (specs.empty())
        fail("at least one --company is required");

    const RecentBooks recent = recentBooks(todayDayNumber(), 24);
    // Without --books-from, the start and the month count come as a pair from recentBooks, though
    // an explicit --months still wins. With --books-from alone, months stays empty here and
    // becomes 24 when the companies are built.
    if (!booksFrom) {
        booksFrom = recent.booksFrom;
        months = months.value_or(recent.months);
    }
    // Comes last because it replaces the month count whatever set it: if monthsThrough gives 20
    // and --months-ahead is 3, months becomes 23, even after --months 12.
    if (monthsAhead > 0)
        months = monthsThrough(*booksFrom, todayDayNumber()) + monthsAhead;
    SimBooks books;
    books.imports().setEnvelopeForm(importEnvelope);
    // The shared settings are copied into every spec only now, so an option counts for all
    // companies, also for those named before it.
    for (CompanySpec &spec : specs) {
        spec.booksFrom = *booksFrom;
        spec.months = months.value_or(24);
        spec.forms = forms;
        spec.costingMix = costingMix;
        spec.roundOffLedger = roundOffLedger;
        spec.tdsBooks = tdsBooks;
        spec.customGroups = customGroups;
        spec.postDated = postDated;
        // Asked before adding, since --unloaded and the control requests pick a company by its
        // name, which must therefore be unique.
        if (books.find(spec.name))
            fail("two companies named " + spec.name);
        books.add(std::make_shared<SampleCompany>(spec));
    }
    // setLoaded takes the companies to load, so the --unloaded names are turned round into the
    // list of all the others: with A, B and C and --unloaded B, it is A and C.
    std::vector<std::string> loaded;
    for (const auto &c : books.all())
        if (std::find(unloaded.begin(), unloaded.end(), c->name()) == unloaded.end())
            loaded.push_back(c->name());
    std::string unknown;
    if (!books.setLoaded(loaded, unknown))
        fail("unknown company " + unknown);
    // The filter above passes over a name that fits no company, so a misspelt --unloaded has to be
    // caught here or it would have no effect.
    for (const std::string &u : unloaded)
        if (!books.find(u))
            fail("--unloaded names no company: " + u);

    // Rules are added in command-line order, which matters where a later hit overrides an earlier
    // one in decide. addRule reports a bad rule by exception, turned here into the usual message
    // and exit code.
    FaultPlan plan;
    for (const std::string &f : faults) {
        try {
            plan.addRule(f);
        } catch (const std::invalid_argument &e) {
            fail(e.what());
        }
    }
    RequestLog log(maxRecorded);
    SimServer sim(books, plan, log, utf16);
    // The handler refers to the local sim and runs on connection threads. That works because run
    // never returns, so main's locals stay in place while a connection is being served.
    HttpServer server([&](const HttpRequest &r, HttpExchange &x) { sim.handle(r, x); });
    std::string error;
    // Listening starts before the port is printed, so a test that reads it can connect at once;
    // the kernel queues the connection until run accepts it.
    if (!server.listen(port, error))
        fail("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + error);
    for (const auto &c : books.all())
        std::printf("[tally-sim] company \"%s\" guid %s, %u vouchers from %s to %s\n", c->name().c_str(),
                    c->guid().c_str(), c->voucherCount(), yyyymmdd(c->masters().company.booksFrom).c_str(),
                    yyyymmdd(c->masters().company.booksTo).c_str());
    // Gives the port really bound, which differs from the requested one when that was 0.
    std::printf("[tally-sim] listening on http://127.0.0.1:%d\n", server.port());
    // stdout is fully buffered when it is a pipe, and run never returns to an exit that would
    // flush it, so without this a waiting test would not see the port.
    std::fflush(stdout);
    // A test that read the port and then stopped reading the pipe must not stall the simulator.
    struct stat out
    {
    };
    // On a full pipe a non-blocking write fails at once instead of waiting. It is set after the
    // flush, so that the lines above are written the ordinary way, and only for a pipe, so a
    // terminal or file keeps its mode. The flags are read first because F_SETFL replaces the whole
    // set.
    if (::fstat(STDOUT_FILENO, &out) == 0 && S_ISFIFO(out.st_mode))
        ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    server.run();
}
