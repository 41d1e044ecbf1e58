#pragma once
// The app's own report engine (and stock valuation) inside the stand-in, so a figure has one
// implementation: a few engines, each with its own books copy of the companies it has served (one
// file, in a folder of its own) and its own SQLite thread, brought up to the company's cloud stamp
// before each run through the run's BookRows. A run takes a turn on an engine through the
// workspace queues (EngineTurns) and runs its coroutines on the caller's thread; a run past its
// deadline is stopped inside the engine's statements, and its engine goes to the next caller.

#include "rav_oze/engine_turns.h"
#include "rav_oze/question_providers.h"
#include "reports/ageing/fifo_aging.h"
#include "reports/profit_loss/pl_statement.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

    static constexpr int kFewestEngines = 3, kMostEngines = 8;
    // Half the cores this process may run on, within those bounds: an engine's run is one SQLite
    // thread's work, and the callers' threads, the reads and the database need the other half.
    static int enginesForThisMachine();
    // How many engines to start, before the first run (the program's --engines).
    void setEngines(int engines);
    // A test's statement that never ends on its own, run by the engine before every answer of the
    // report key (the program's --engine-stall): only the run's deadline stops it.
    void stallForTest(const std::string &reportKey);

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
    // The engine's profit and loss of from..to (yyyymmdd) over the company's copy, with the opening
    // and closing stock when `withStock`; month by month (yyyymm) for the second.
    zuvo::PlFigures profitAndLoss(BookRows &books, const std::string &companyGuid, const std::string &from,
                                  const std::string &to, bool withStock);
    std::map<QString, zuvo::PlFigures> monthlyProfitAndLoss(BookRows &books, const std::string &companyGuid,
                                                            const std::string &from, const std::string &to,
                                                            bool withStock);
    // Every item's closing as on a date (yyyymmdd) by the app's stock valuer, read through `books`,
    // in the valuation's item order.
    std::vector<EngineStockItem> stockItems(BookRows &books, const std::string &companyGuid,
                                            const std::string &asOn);
    // Each party's bill-wise ageing as on a date (yyyymmdd) by the app's report engine: receivables
    // or payables, the owed side positive, the open bills as the party's slices. The parties that
    // owe, and with `otherSideToo` after them those whose balance stands on the other side.
    std::vector<zuvo::PartyAging> billWiseParties(BookRows &books, const std::string &companyGuid,
                                                  const std::string &asOn, bool payables,
                                                  bool otherSideToo = false);
    // The workspace floods the engines from now on: it sent what only a flood sends.
    void markFlooding(const std::string &workspace);
    // Drops the copies and their folder (a program that ends normally; the stand-in ends by a
    // signal, and the next one clears what it left).
    void stop();

    struct Engine;

private:
    EngineHost();
    std::optional<EngineCompany> companyOf(const std::string &companyGuid);
    void start();
    // Runs the job with an engine whose copy reads through `books`, once the workspace's turn comes
    // (past the books' deadline: "busy"); a job still running at the deadline is stopped there.
    template <typename T>
    T within(BookRows &books, const std::string &companyGuid,
             std::function<QCoro::Task<T>(Engine &, CopyReportBooks *)> job);

    std::mutex m_startMutex;
    int m_engineCount = enginesForThisMachine();
    std::string m_stallKey;
    std::mutex m_companiesMutex;
    std::map<std::string, EngineCompany> m_companies;
    std::map<std::string, int> m_engineOf; // the engine that last served the company
    std::unique_ptr<EngineTurns> m_turns;
    std::vector<std::unique_ptr<Engine>> m_engines;
    QString m_folder;
};

} // namespace backend
