#pragma once
// The app's own report engine inside the stand-in, so a report key has one implementation: the
// engine reads a books copy that the stand-in keeps of each company (one file, in a folder of its
// own), brought up to the company's cloud stamp before each question through the question's
// BookRows. The engine's coroutines run on one Qt thread (the program's, or one the host starts
// when there is none); callers on any thread wait for their run, one run at a time.

#include "rav_oze/question_providers.h"

#include <memory>
#include <mutex>

namespace backend {

class EngineHost
{
public:
    static EngineHost &instance();

    // The engine's answer to the decoded question over the company's copy, refreshed first.
    zuvo::AskZuvoResult run(BookRows &books, const zuvo::AskZuvoDecoded &decoded,
                            const std::string &companyGuid, const std::string &toDate,
                            const std::string &fromDate);
    // Drops the copies and their folder (a program that ends normally; the stand-in ends by a
    // signal, and the next one clears what it left).
    void stop();

    struct State;

private:
    EngineHost();
    void start();

    std::mutex m_mutex;
    std::unique_ptr<State> m_state;
};

} // namespace backend
