#pragma once
// The simulator's HTTP face: Tally requests on every path except /_sim/, which is the control API
// that tests use to change the loaded companies, switch faults, alter, add and delete vouchers,
// script import replies and read what was asked and imported.

#include "fault_plan.h"
#include "http_server.h"
#include "import_replies.h"
#include "request_log.h"
#include "sim_books.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace zuvo::sim {

class SimServer
{
public:
    // utf16: every Tally reply in UTF-16LE with a byte-order mark.
    SimServer(SimBooks &books, FaultPlan &faults, RequestLog &log, bool utf16 = false)
        : m_books(books), m_faults(faults), m_log(log), m_utf16(utf16)
    {
    }

    void handle(const HttpRequest &request, HttpExchange &exchange);

private:
    void tally(const HttpRequest &request, HttpExchange &exchange);
    void control(const HttpRequest &request, HttpExchange &exchange);
    void changeVouchers(const std::string &what, const nlohmann::ordered_json &body, HttpExchange &exchange);
    bool importControl(const HttpRequest &request, HttpExchange &exchange);
    void redateVouchers(const nlohmann::ordered_json &body, HttpExchange &exchange);
    // A slow fault's pause for request `seq`: delay_ms, or until that many requests of its match
    // that came after it are answered, or until its client has gone.
    void pause(const FaultDecision &fault, uint64_t seq, HttpExchange &exchange);
    void answered(const std::string &label, uint64_t seq);

    SimBooks &m_books;
    FaultPlan &m_faults;
    RequestLog &m_log;
    bool m_utf16 = false;
    ImportReplies m_importReplies;
    struct Hold
    {
        uint64_t seq;
        std::string match;
        int64_t needed, got = 0;
    };
    std::mutex m_holdsMutex;
    std::condition_variable m_holdsChanged;
    std::vector<Hold *> m_holds;
};

// "Import Data" for an import; else the first <ID> of a request, else its first <TYPE>, else its
// <TALLYREQUEST>, else "?": how requests are named in the log and matched by fault rules.
std::string requestLabel(const std::string &body);

} // namespace zuvo::sim
