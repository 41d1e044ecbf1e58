#pragma once
// The app's own report engine (and stock valuation) inside the stand-in, so a figure has one
// implementation: the
// engine reads a books copy that the stand-in keeps of each company (one file, in a folder of its
// own), brought up to the company's cloud stamp before each question through the question's
// BookRows. The engine's coroutines run on one Qt thread (the program's, or one the host starts
// when there is none); callers on any thread wait for their run, one run at a time.

#include "rav_oze/question_providers.h"
#include "reports/ageing/fifo_aging.h"

#include <QCoroTask>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zuvo {
class LocalBooksCopy;
}

namespace backend {

class CopyReportBooks;

// The company's row of the cloud companies table that the engine's stock valuation reads.
struct EngineCompany
{
    std::string guid, name, startingFrom;
    bool maintainsInventory = false;
};

// One item's closing by the app's stock valuer, each godown's share beside it.
struct EngineStockItem
{
    std::string name, guid, costingMethod, unit, group;
    double qty = 0, value = 0, rate = 0;
    struct Godown
    {
        std::string name;
        double qty = 0, value = 0;
    };
    std::vector<Godown> godowns;
};

class EngineHost
{
public:
    static EngineHost &instance();

    // The company's row, put into the engine's store before each of its runs (the store holds no
    // company of its own).
    void setCompany(const EngineCompany &company);

    // The engine's answer to the decoded question over the company's copy, refreshed first.
    zuvo::AskZuvoResult run(BookRows &books, const zuvo::AskZuvoDecoded &decoded,
                            const std::string &companyGuid, const std::string &toDate,
                            const std::string &fromDate);
    // The company's stock value as on each date (yyyymmdd) by the app's stock valuation, read
    // through `books`: every item by its own costing method when the company keeps item-wise
    // inventory, else the stock-in-hand ledgers' balance.
    std::vector<double> stockValues(BookRows &books, const std::string &companyGuid,
                                    const std::vector<std::string> &asOn, const std::string &booksFrom,
                                    bool itemWise);
    // Every item's closing as on a date (yyyymmdd) by the app's stock valuer, read through `books`,
    // in the valuation's item order.
    std::vector<EngineStockItem> stockItems(BookRows &books, const std::string &companyGuid,
                                            const std::string &asOn);
    // Each party's bill-wise ageing as on a date (yyyymmdd) by the app's report engine: receivables
    // or payables, the owed side positive, the open bills as the party's slices.
    std::vector<zuvo::PartyAging> billWiseParties(BookRows &books, const std::string &companyGuid,
                                                  const std::string &asOn, bool payables);
    // Drops the copies and their folder (a program that ends normally; the stand-in ends by a
    // signal, and the next one clears what it left).
    void stop();

    struct State;

private:
    EngineHost();
    void start();
    // Runs the job on the engine's Qt thread with the copy reading through `books`, one run at a time.
    template <typename T> T within(BookRows &books, std::function<QCoro::Task<T>(CopyReportBooks *)> job);

    std::timed_mutex m_mutex; // one run at a time; a question waits for its turn only until its deadline
    std::mutex m_companiesMutex;
    std::map<std::string, EngineCompany> m_companies;
    std::unique_ptr<State> m_state;
};

} // namespace backend
