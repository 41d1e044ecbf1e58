/*
 * Runs report, profit and loss, stock and ageing jobs on a fixed set of engines, each with its own
 * SQLite copy of the books. The public calls wrap a coroutine in a job and pass it to within,
 * which starts the host if need be, takes a turn on an engine, points that engine at the
 * question's BookRows, waits for the result and gives the turn back. Jobs on the copy refresh it
 * first; the stock jobs read through BookRows directly. An engine's state belongs to the holder of
 * its turn, while two mutexes guard the start settings and the company maps.
 */
#include "rav_oze/engine_host.h"

#include "call_times.h"
#include "database/local_books_copy.h"
#include "platform/process_folders.h"
#include "rav_oze/question_decode.h"
#include "read_query_placeholders.h"
#include "reports/ageing/ageing_query.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/report_books.h"
#include "reports/stock/closing_stock.h"
#include "reports/stock/stock_valuation_service.h"
#include "rpc.h"
#include "utils/wait_for.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <future>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace backend {

namespace {

// A "?" statement of the app's, its arguments in placeholder order, read through `books`.
using BooksStatement = BookRows::Statement;

// Rewrites the "?" marks into the form BookRows takes. A statement that does not fit its arguments
// throws here, before anything is read.
BooksStatement booksStatement(const QString &sql, const zuvo::Json &args)
{
    const PositionalStatement statement = positionalStatement(sql.toStdString(), args.size());
    if (!statement.error.empty())
        throw std::runtime_error("books statement: " + statement.error);
    // Values travel as text: 5 goes as "5" and true as "true". A string is taken as it is, since
    // dump() would put JSON quotes around it, and a null becomes an empty parameter.
    std::vector<SqlParam> params;
    for (const zuvo::Json &a : args) {
        if (a.is_null())
            params.emplace_back();
        else
            params.emplace_back(a.is_string() ? a.get<std::string>() : a.dump());
    }
    return {statement.sql, std::move(params)};
}

// An ordinary blocking call: the coroutines built on it do not suspend while the rows are read.
zuvo::Json placeholderRows(BookRows &books, const QString &sql, const zuvo::Json &args)
{
    const BooksStatement statement = booksStatement(sql, args);
    return books.rows(statement.sql, statement.params);
}

// Statements' rows streamed on a thread of their own, so that the caller's other reads (the
// valuer's context) run while they come; their reads count in the call's own times. The rows are
// handed over on that thread.
QCoro::Task<> streamApart(BookRows *books, std::vector<BookRows::Statement> statements,
                          zuvo::StockReadQuery::OnRows onRows)
{
    // Written by the reader thread before it finishes the promise and read by the caller after the
    // join, so it needs no lock.
    struct Outcome
    {
        std::exception_ptr failure;
        CallTimes times;
    };
    auto outcome = std::make_shared<Outcome>();
    QPromise<void> promise;
    QFuture<void> done = promise.future();
    promise.start();
    // The thread borrows statements and onRows from this coroutine's frame, which stays alive
    // because the coroutine does not go on past the join until the thread has ended. The books
    // must outlive the call too.
    std::thread reader([books, &statements, &onRows, outcome, promise = std::move(promise)]() mutable {
        try {
            const BookRows::OnPage onPage = [&onRows](size_t statement, const zuvo::StockReplyRows &rows) {
                onRows(qsizetype(statement), rows);
            };
            // False means these books cannot stream; the rows are then read whole and handed over
            // in one page.
            if (!books->stream(statements, onPage)) {
                // Read one statement at a time, each in a snapshot of its own.
                if (statements.size() != 1)
                    throw std::runtime_error("books that do not stream read one statement at a time");
                onRows(0,
                       zuvo::StockReplyRows::fromJson(books->rows(statements[0].sql, statements[0].params)));
            }
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept here
            // and thrown again on the caller's side.
            outcome->failure = std::current_exception();
        }
        // Taken on this thread, whose reads they are, and before finish(), which lets the caller
        // go on.
        outcome->times = CallTimes::here();
        promise.finish();
    });
    // Awaiting leaves the caller's event loop free for its other reads. The join afterwards is
    // short, since finish() is the thread's last step, and it must come before any throw:
    // destroying a thread not yet joined ends the program.
    co_await done;
    reader.join();
    CallTimes &times = CallTimes::here();
    // Added before the failure is thrown again, so reads that ended in an error are counted too.
    times.reads += outcome->times.reads;
    times.readsMs += outcome->times.readsMs;
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
}

// The stock valuer's reads over these books: the movement lines streamed in one statement where
// the books stream, else read in pages as any reader reads them.
zuvo::StockReadQuery stockReads(BookRows *books)
{
    zuvo::StockReadQuery reads([books](QString, QString sql, zuvo::Json args) -> QCoro::Task<zuvo::Json> {
        zuvo::Json rows = placeholderRows(*books, sql, args);
        co_return rows;
    });
    reads.setStream([books](QString, QList<zuvo::StockReadQuery::Statement> statements,
                            zuvo::StockReadQuery::OnRows onRows) {
        // Converted on the caller's thread, so a statement that does not fit its arguments throws
        // before a reader thread is started.
        std::vector<BooksStatement> read;
        for (const zuvo::StockReadQuery::Statement &s : statements)
            read.push_back(booksStatement(s.sql, s.args));
        // Not a coroutine itself: it passes the statements and the callback by value, and
        // streamApart's own frame keeps them for the whole read.
        return streamApart(books, std::move(read), std::move(onRows));
    });
    return reads;
}

} // namespace

// The copy's "?" statements, read through the BookRows of the question being answered.
class EngineBooksSource : public zuvo::BooksRowSource
{
public:
    // Set by within for the length of a turn and null between turns. Not owned.
    BookRows *books = nullptr;

    QCoro::Task<zuvo::Json> read(QString, QString sql, zuvo::Json args) override
    {
        // A read outside a turn has no books to go to, so it fails by name rather than through a
        // null pointer.
        if (!books)
            throw zuvo::BooksSourceUnavailable("no question is being answered");
        zuvo::Json rows = placeholderRows(*books, sql, args);
        co_return rows;
    }
};

// The engine reads the copy's own connection: the books tables are its main schema.
class CopyReportBooks : public zuvo::ReportBooks
{
public:
    // Points at the copy its Engine owns; set in that constructor.
    zuvo::LocalBooksCopy *copy = nullptr;

    QCoro::Task<std::shared_ptr<zuvo::LocalDatabase>> database() override
    {
        auto db = co_await copy->database();
        co_return db;
    }
};

namespace {

// The company's row where the engine looks for it; a company the host was not told of has none.
QCoro::Task<> putCompany(CopyReportBooks *books, std::optional<EngineCompany> company)
{
    std::shared_ptr<zuvo::LocalDatabase> db = co_await books->database();
    // The table is made even when no company is known, so a query on it finds no row instead of
    // failing on a missing table.
    const QString create = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS companies (company_guid TEXT PRIMARY KEY, company_name TEXT, "
        "maintain_inventory INTEGER DEFAULT 0, starting_from TEXT)");
    co_await db->execute(create);
    if (!company)
        co_return;
    // The guid is the primary key, so running this for each question leaves one row per company,
    // holding the latest details.
    const QString insert = QStringLiteral("INSERT OR REPLACE INTO companies (company_guid, company_name, "
                                          "maintain_inventory, starting_from) VALUES (?, ?, ?, ?)");
    const QVariantList values{QString::fromStdString(company->guid), QString::fromStdString(company->name),
                              qint64(company->maintainsInventory ? 1 : 0),
                              QString::fromStdString(company->startingFrom)};
    co_await db->execute(insert, values);
}

// The copy is refreshed and the company's row put in before the report runs, since the report
// reads both. The arguments come by value because the coroutine may suspend and must own them.
QCoro::Task<zuvo::AskZuvoResult> answerFromCopy(CopyReportBooks *books, zuvo::AskZuvoDecoded decoded,
                                                QString companyGuid, QString toYmd, QString fromYmd,
                                                std::optional<EngineCompany> company, bool stall)
{
    co_await books->copy->ensureFresh(companyGuid);
    co_await putCompany(books, company);
    // The recursion has no last row, so this statement ends when the stop check finds the deadline
    // past. A run without a deadline would never come back from it.
    if (stall) {
        std::shared_ptr<zuvo::LocalDatabase> db = co_await books->database();
        const QString endless = QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) AS n FROM c");
        co_await db->queryJson(endless);
    }
    zuvo::AskZuvoBuiltinReports engine(*books);
    zuvo::AskZuvoResult result = co_await engine.run(decoded, companyGuid, toYmd, fromYmd);
    co_return result;
}

// The app's closing stock as on each date, read through the question's BookRows.
QCoro::Task<std::vector<double>> stockFromService(BookRows *books, QString g, QStringList dates,
                                                  QString booksFrom, bool itemWise)
{
    // The lambda is a coroutine and reaches books through its closure, so it is kept in a local
    // that lives until the values are in. No stream is set here: each statement is read whole.
    const zuvo::StockReadQuery read = [books](QString, QString sql,
                                              zuvo::Json args) -> QCoro::Task<zuvo::Json> {
        zuvo::Json rows = placeholderRows(*books, sql, args);
        co_return rows;
    };
    std::vector<double> values = co_await zuvo::closingStockValues(read, g, dates, booksFrom, itemWise);
    co_return values;
}

// The engine's P&L over the refreshed copy, the company's row in place for the stock valuation.
QCoro::Task<zuvo::PlFigures> plFromCopy(CopyReportBooks *books, QString companyGuid, QString from, QString to,
                                        bool withStock, std::optional<EngineCompany> company)
{
    co_await books->copy->ensureFresh(companyGuid);
    co_await putCompany(books, company);
    zuvo::ReportContext context(*books);
    zuvo::PlStatement pl(context);
    zuvo::PlFigures figures;
    // The full statement is asked for when stock is wanted. Otherwise the figures are put together
    // from ledger totals and custom groups, without going through profitAndLoss.
    if (withStock) {
        figures = co_await pl.profitAndLoss(companyGuid, from, to);
    } else {
        const std::vector<zuvo::PlLedgerTotal> totals =
            co_await pl.ledgerTotals(companyGuid, from, to, false);
        const std::vector<zuvo::PlCustomGroup> custom = co_await pl.customGroups(companyGuid);
        figures = zuvo::PlStatement::figuresOf(totals, custom);
    }
    co_return figures;
}

// Prepares the copy as plFromCopy does, once for all the months. The choice about stock is passed
// on to monthly rather than made here.
QCoro::Task<std::map<QString, zuvo::PlFigures>> monthlyPlFromCopy(CopyReportBooks *books, QString companyGuid,
                                                                  QString from, QString to, bool withStock,
                                                                  std::optional<EngineCompany> company)
{
    co_await books->copy->ensureFresh(companyGuid);
    co_await putCompany(books, company);
    zuvo::ReportContext context(*books);
    zuvo::PlStatement pl(context);
    std::map<QString, zuvo::PlFigures> months = co_await pl.monthly(companyGuid, from, to, withStock);
    co_return months;
}

// The valuer's items with their masters' costing method, unit and group.
std::vector<EngineStockItem> engineItems(const QList<zuvo::StockItemInfo> &items,
                                         const QList<zuvo::AverageCostResult> &results)
{
    // Holds pointers into items, which stays unchanged for as long as this map is used.
    QHash<QString, const zuvo::StockItemInfo *> byGuid;
    for (const zuvo::StockItemInfo &item : items)
        byGuid.insert(item.stockItemGuid, &item);
    std::vector<EngineStockItem> out;
    out.reserve(size_t(results.size()));
    // The results decide what is listed and in which order; an item without a result does not
    // appear.
    for (const zuvo::AverageCostResult &r : results) {
        EngineStockItem item;
        item.name = r.itemName.toStdString();
        item.guid = r.stockItemGuid.toStdString();
        // A result whose item is not among the masters still goes out, with these three fields
        // left unset.
        if (const zuvo::StockItemInfo *info = byGuid.value(r.stockItemGuid)) {
            item.costingMethod = info->costingMethod.toStdString();
            item.unit = info->unit.toStdString();
            item.group = info->parentName.toStdString();
        }
        item.qty = r.closingQty();
        item.value = r.closingValue();
        // A quantity of 8 worth 100 gives a rate of 12.5. With nothing in stock the rate is 0,
        // which avoids a division by zero, while the value is kept as it is.
        item.rate = item.qty != 0 ? item.value / item.qty : 0;
        for (const auto &[godown, g] : r.godowns)
            item.godowns.push_back({godown.toStdString(), g.closingQty, g.closingValue});
        out.push_back(std::move(item));
    }
    return out;
}

// Reads through the question's BookRows, not the engine's copy, so no refresh is needed. The
// masters are fetched separately because engineItems takes costing method, unit and group from
// them.
QCoro::Task<std::vector<EngineStockItem>> stockItemsFromService(BookRows *books, QString g, QString asOn)
{
    zuvo::StockValuationService service(stockReads(books));
    const QList<zuvo::StockItemInfo> items = co_await service.fetchAllStockItems(g);
    const QList<zuvo::AverageCostResult> results =
        co_await service.calculateAllAverageCost(g, asOn, std::nullopt, asOn);
    co_return engineItems(items, results);
}

// Computes both sides in one pass over the refreshed copy. The side asked for comes first in the
// list and the other side, if wanted, follows it.
QCoro::Task<std::vector<zuvo::PartyAging>> billWiseFromCopy(CopyReportBooks *books, QString companyGuid,
                                                            QDate asOn, bool payables, bool otherSideToo)
{
    co_await books->copy->ensureFresh(companyGuid);
    std::shared_ptr<zuvo::LocalDatabase> db = co_await books->database();
    zuvo::AgeingViews views = co_await zuvo::AgeingQuery::computeAgeingViews(db, asOn, companyGuid, payables);
    std::vector<zuvo::PartyAging> out = std::move(views.billwise);
    if (otherSideToo)
        for (zuvo::PartyAging &party : views.billwiseOtherSide)
            out.push_back(std::move(party));
    co_return out;
}

} // namespace

// The order of the members matters: the copy is built from the source and the worker, so both are
// declared above it, and it is destroyed before them.
struct EngineHost::Engine
{
    explicit Engine(const QString &file)
        : worker(QStringLiteral("engine-sqlite")),
          copy(std::make_unique<zuvo::LocalBooksCopy>(file, source, &worker))
    {
        // Done in the body because books is declared after copy and is not yet built when the
        // initializers above run.
        books.copy = copy.get();
    }
    zuvo::SqliteWorker worker; // its statements never wait behind another engine's
    std::shared_ptr<EngineBooksSource> source = std::make_shared<EngineBooksSource>();
    std::unique_ptr<zuvo::LocalBooksCopy> copy;
    CopyReportBooks books;
    std::atomic<BookRows *> running{nullptr}; // the run whose deadline stops the copy's statements
    bool watched = false;                     // the copy's connection asks `running` as it works
};

namespace {

// A question without a deadline is never past it; the very instant of the deadline counts as past.
bool pastDeadline(const BookRows &books)
{
    const auto deadline = books.deadline();
    return deadline && std::chrono::steady_clock::now() >= *deadline;
}

// SQLite asks every few thousand steps of a statement whether the run's deadline has passed.
QCoro::Task<> watchDeadline(EngineHost::Engine *engine)
{
    // The check is installed once per engine and stays on its connection for later runs.
    if (engine->watched)
        co_return;
    std::shared_ptr<zuvo::LocalDatabase> db = co_await engine->books.database();
    // The check outlives the run that installs it, so it holds the address of the engine's atomic
    // and not the BookRows of today. Each call loads whichever run is under way; between runs that
    // is null and nothing is stopped.
    std::atomic<BookRows *> *running = &engine->running;
    auto install = db->withConnection<int>([running](zuvo::SqliteConnection &c) {
        c.setStopCheck([running] {
            const BookRows *books = running->load();
            return books && pastDeadline(*books);
        });
        return 0;
    });
    co_await install;
    // Set after the install has succeeded, so a failed one is tried again on the next run.
    engine->watched = true;
}

// Puts the deadline check in place before the job's first statement. The job is taken by value, so
// its closure lives in this frame until its coroutine has ended.
template <typename T>
QCoro::Task<T> watched(EngineHost::Engine *engine,
                       std::function<QCoro::Task<T>(EngineHost::Engine &, CopyReportBooks *)> job)
{
    co_await watchDeadline(engine);
    auto running = job(*engine, &engine->books);
    T result = co_await running;
    co_return result;
}

} // namespace

EngineHost &EngineHost::instance()
{
    // Never destroyed: a run may still end while the program does.
    static EngineHost *host = new EngineHost;
    return *host;
}

EngineHost::EngineHost() = default;

// Half of the cores this thread may run on, kept within the two limits: 12 usable cores give 6
// before the clamp.
int EngineHost::enginesForThisMachine()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // If the affinity cannot be read, the hardware's count is used; that may be 0 when unknown, so
    // it is raised to 1.
    const int usable = ::sched_getaffinity(0, sizeof cores, &cores) == 0
                           ? CPU_COUNT(&cores)
                           : int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(usable / 2, kFewestEngines, kMostEngines);
}

// Takes effect at the next start; engines already running keep their number. Zero or less becomes
// one.
void EngineHost::setEngines(int engines)
{
    const std::lock_guard lock(m_startMutex);
    m_engineCount = std::max(1, engines);
}

// Makes runs of this report key hang until their deadline. An empty key switches it off.
void EngineHost::stallForTest(const std::string &reportKey)
{
    const std::lock_guard lock(m_startMutex);
    m_stallKey = reportKey;
}

// Does nothing when already started, so each entry point may call it. m_turns is the mark of a
// started host and is made last, after the engines it hands out. With four engines one workspace
// may hold three; with a single engine it may hold that one.
void EngineHost::start()
{
    const std::lock_guard lock(m_startMutex);
    if (m_turns)
        return;
    const QString prefix = QStringLiteral("zuvo-backend-books-");
    // The copies of stand-ins that were stopped (they end by a signal).
    zuvo::ProcessFolders::removeThoseOfEndedProcesses(prefix);
    // The process id keeps the folders of programs running side by side apart.
    const QString home = QDir::temp().filePath(prefix + QString::number(::getpid()));
    // The folder is closed to other users before any copy of the books is written into it.
    if (!QDir().mkpath(home) ||
        !QFile::setPermissions(home,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw std::runtime_error("the engine's folder cannot be made");
    if (!QCoreApplication::instance()) {
        // The engines' coroutines wait in event loops of their callers' threads, which need one.
        std::promise<void> ready;
        std::thread([&ready] {
            // Static because QCoreApplication keeps references to its arguments for as long as it
            // lives.
            static int argc = 1;
            static char name[] = "backend-engine";
            static char *argv[] = {name, nullptr};
            QCoreApplication app(argc, argv);
            ready.set_value();
            app.exec();
        }).detach();
        // Holds the caller until the application object exists; ready is on this stack and the
        // thread refers to it.
        ready.get_future().wait();
    }
    m_folder = home;
    // Each engine gets a subfolder of its own, engine-0, engine-1 and so on, so no two share a
    // database file.
    for (int i = 0; i < m_engineCount; ++i)
        m_engines.push_back(std::make_unique<Engine>(
            QDir(home).filePath(QStringLiteral("engine-%1/").arg(i) + zuvo::LocalBooksCopy::kFileName)));
    // One engine always stays for the other workspaces.
    m_turns = std::make_unique<EngineTurns>(m_engineCount, std::max(1, m_engineCount - 1));
}

// Starts the host first, because the turns do not exist before that.
void EngineHost::markFlooding(const std::string &workspace)
{
    start();
    m_turns->markFlooding(workspace);
}

// Waits without a deadline until it holds every turn. Each is taken under a different name, as one
// workspace may not hold all the engines and a single name would wait for the last one forever.
// The turns are not given back: they go with m_turns, and a later start builds everything anew.
void EngineHost::stop()
{
    const std::lock_guard lock(m_startMutex);
    if (!m_turns)
        return;
    // Every engine's turn taken: no run is under way when the copies go.
    for (int i = 0; i < m_turns->engines(); ++i)
        m_turns->take("stop " + std::to_string(i), std::nullopt);
    // The engines go before the folder, so their databases are closed when the files are removed.
    m_engines.clear();
    m_turns.reset();
    QDir(m_folder).removeRecursively();
}

// Runs one job on one engine while the calling thread waits. Because it does not return before the
// job has ended, the callers' lambdas may capture their arguments by reference.
template <typename T>
T EngineHost::within(BookRows &books, const std::string &companyGuid,
                     std::function<QCoro::Task<T>(Engine &, CopyReportBooks *)> job)
{
    start();
    // -1 means no preference. Otherwise the engine that last served this company is asked for; it
    // is a wish, and the turn may come on another.
    int preferred = -1;
    {
        const std::lock_guard lock(m_companiesMutex);
        if (const auto it = m_engineOf.find(companyGuid); it != m_engineOf.end())
            preferred = it->second;
    }
    const std::string workspace = books.workspace();
    std::optional<int> turn;
    {
        // The block ends the waiting time here, so that waiting and running are counted apart.
        const Timed waiting(CallTimes::here().engineWaitMs);
        turn = m_turns->take(workspace, books.deadline(), preferred);
    }
    const Timed running(CallTimes::here().engineRunMs);
    // No turn came before the deadline. The call ends before Give exists, so a turn never taken is
    // not given back.
    if (!turn)
        QuestionDeadline::passed();
    Engine &engine = *m_engines[size_t(*turn)];
    // Gives the turn back on every way out, by return or by exception.
    struct Give
    {
        EngineTurns &turns;
        const std::string &workspace;
        int number;
        Engine &engine;
        BookRows &books;
        ~Give()
        {
            // The engine is cleared before the turn is given, since the next holder may set these
            // same fields at once.
            books.inEngineTurn = false;
            engine.running = nullptr;
            engine.source->books = nullptr;
            // A run stopped at its deadline marks its workspace as flooding the engines.
            turns.give(workspace, number, pastDeadline(books));
        }
    } give{*m_turns, workspace, *turn, engine, books};
    {
        const std::lock_guard lock(m_companiesMutex);
        // Records the engine really used, so the company's next question asks for it.
        m_engineOf[companyGuid] = *turn;
    }
    // Set once the turn is held, when no other run uses this engine. The copy's refresh reads
    // through the source, and the stop check looks at running.
    engine.source->books = &books;
    engine.running = &books;
    books.inEngineTurn = true;
    // Optional, so the result can be built inside the try and T needs no default constructor.
    std::optional<T> result;
    try {
        result.emplace(zuvo::waitFor(watched<T>(&engine, job)));
    } catch (...) {
        // A statement stopped at the deadline fails; the run answers for its time.
        if (pastDeadline(books))
            QuestionDeadline::passed();
        throw;
    }
    // A result that arrives after the deadline is dropped as well.
    if (pastDeadline(books))
        QuestionDeadline::passed(); // the engine may have turned a stopped statement into its failure
    return std::move(*result);
}

// Returns a copy, so the lock is not held while the engine runs. A company never set gives
// nullopt, and putCompany then adds no row.
std::optional<EngineCompany> EngineHost::companyOf(const std::string &companyGuid)
{
    const std::lock_guard<std::mutex> lock(m_companiesMutex);
    if (const auto it = m_companies.find(companyGuid); it != m_companies.end())
        return it->second;
    return std::nullopt;
}

// The company is looked up before the turn is taken, so the whole run uses one set of details even
// if setCompany is called meanwhile.
zuvo::PlFigures EngineHost::profitAndLoss(BookRows &books, const std::string &companyGuid,
                                          const std::string &from, const std::string &to, bool withStock)
{
    const std::optional<EngineCompany> company = companyOf(companyGuid);
    return within<zuvo::PlFigures>(books, companyGuid, [&](Engine &, CopyReportBooks *copy) {
        return plFromCopy(copy, QString::fromStdString(companyGuid), QString::fromStdString(from),
                          QString::fromStdString(to), withStock, company);
    });
}

std::map<QString, zuvo::PlFigures> EngineHost::monthlyProfitAndLoss(BookRows &books,
                                                                    const std::string &companyGuid,
                                                                    const std::string &from,
                                                                    const std::string &to, bool withStock)
{
    const std::optional<EngineCompany> company = companyOf(companyGuid);
    return within<std::map<QString, zuvo::PlFigures>>(
        books, companyGuid, [&](Engine &, CopyReportBooks *copy) {
            return monthlyPlFromCopy(copy, QString::fromStdString(companyGuid), QString::fromStdString(from),
                                     QString::fromStdString(to), withStock, company);
        });
}

zuvo::AskZuvoResult EngineHost::run(BookRows &books, const zuvo::AskZuvoDecoded &decoded,
                                    const std::string &companyGuid, const std::string &toDate,
                                    const std::string &fromDate)
{
    const std::optional<EngineCompany> company = companyOf(companyGuid);
    bool stall = false;
    {
        const std::lock_guard lock(m_startMutex);
        // Read once under the lock that stallForTest writes under. The test for an empty key keeps
        // a question without a report key from matching it.
        stall = !m_stallKey.empty() && decoded.builtin.reportKey.toStdString() == m_stallKey;
    }
    return within<zuvo::AskZuvoResult>(books, companyGuid, [&](Engine &, CopyReportBooks *copy) {
        return answerFromCopy(copy, decoded, QString::fromStdString(companyGuid),
                              QString::fromStdString(toDate), QString::fromStdString(fromDate), company,
                              stall);
    });
}

// Replaces earlier details of the same guid. Runs that have already looked the company up keep
// theirs; later ones put the new row into their copy.
void EngineHost::setCompany(const EngineCompany &company)
{
    const std::lock_guard<std::mutex> lock(m_companiesMutex);
    m_companies[company.guid] = company;
}

std::vector<double> EngineHost::stockValues(BookRows &books, const std::string &companyGuid,
                                            const std::vector<std::string> &asOn,
                                            const std::string &booksFrom, bool itemWise)
{
    QStringList dates;
    for (const std::string &d : asOn)
        dates << QString::fromStdString(d);
    // With no dates there is nothing to value, so no turn is taken.
    if (dates.isEmpty())
        return {};
    // The engine's copy is not used, but the valuation still takes a turn, so it counts against
    // the workspace's share of engines.
    return within<std::vector<double>>(books, companyGuid, [&](Engine &, CopyReportBooks *) {
        return stockFromService(&books, QString::fromStdString(companyGuid), dates,
                                QString::fromStdString(booksFrom), itemWise);
    });
}

std::vector<EngineStockItem> EngineHost::stockItems(BookRows &books, const std::string &companyGuid,
                                                    const std::string &asOn)
{
    return within<std::vector<EngineStockItem>>(books, companyGuid, [&](Engine &, CopyReportBooks *) {
        return stockItemsFromService(&books, QString::fromStdString(companyGuid),
                                     QString::fromStdString(asOn));
    });
}

std::vector<zuvo::PartyAging> EngineHost::billWiseParties(BookRows &books, const std::string &companyGuid,
                                                          const std::string &asOn, bool payables,
                                                          bool otherSideToo)
{
    // A day that does not exist, such as 20250230, is refused as a bad request before a turn is
    // taken.
    const QDate day = QDate::fromString(QString::fromStdString(asOn), QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        throw RpcError(400, "invalid_params", "toDate must be a date as yyyymmdd.");
    return within<std::vector<zuvo::PartyAging>>(books, companyGuid, [&](Engine &, CopyReportBooks *copy) {
        return billWiseFromCopy(copy, QString::fromStdString(companyGuid), day, payables, otherSideToo);
    });
}

} // namespace backend
