#include "rav_oze/engine_host.h"

#include "database/local_books_copy.h"
#include "rav_oze/question_decode.h"
#include "read_query_placeholders.h"
#include "reports/ageing/ageing_query.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/report_books.h"
#include "reports/stock/stock_valuation_service.h"
#include "rpc.h"
#include "utils/wait_for.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <future>
#include <thread>
#include <unistd.h>

namespace backend {

namespace {

// A "?" statement of the app's, its arguments in placeholder order, read through `books`.
zuvo::Json placeholderRows(BookRows &books, const QString &sql, const zuvo::Json &args)
{
    const PositionalStatement statement = positionalStatement(sql.toStdString(), args.size());
    if (!statement.error.empty())
        throw std::runtime_error("books statement: " + statement.error);
    std::vector<SqlParam> params;
    for (const zuvo::Json &a : args) {
        if (a.is_null())
            params.emplace_back();
        else
            params.emplace_back(a.is_string() ? a.get<std::string>() : a.dump());
    }
    return books.rows(statement.sql, params);
}

} // namespace

// The copy's "?" statements, read through the BookRows of the question being answered.
class EngineBooksSource : public zuvo::BooksRowSource
{
public:
    BookRows *books = nullptr;

    QCoro::Task<zuvo::Json> read(QString, QString sql, zuvo::Json args) override
    {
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
    const QString create = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS companies (company_guid TEXT PRIMARY KEY, company_name TEXT, "
        "maintain_inventory INTEGER DEFAULT 0, starting_from TEXT)");
    co_await db->execute(create);
    if (!company)
        co_return;
    const QString insert = QStringLiteral("INSERT OR REPLACE INTO companies (company_guid, company_name, "
                                          "maintain_inventory, starting_from) VALUES (?, ?, ?, ?)");
    const QVariantList values{QString::fromStdString(company->guid), QString::fromStdString(company->name),
                              qint64(company->maintainsInventory ? 1 : 0),
                              QString::fromStdString(company->startingFrom)};
    co_await db->execute(insert, values);
}

QCoro::Task<zuvo::AskZuvoResult> answerFromCopy(CopyReportBooks *books, zuvo::AskZuvoDecoded decoded,
                                                QString companyGuid, QString toYmd, QString fromYmd,
                                                std::optional<EngineCompany> company)
{
    co_await books->copy->ensureFresh(companyGuid);
    co_await putCompany(books, company);
    zuvo::AskZuvoBuiltinReports engine(*books);
    zuvo::AskZuvoResult result = co_await engine.run(decoded, companyGuid, toYmd, fromYmd);
    co_return result;
}

// The app's stock valuation of every item as on each date, from one read of the movements up to the
// last date, or the stock-in-hand ledgers' balance.
QCoro::Task<std::vector<double>> stockFromService(BookRows *books, QString g, QStringList dates,
                                                  QString booksFrom, bool itemWise)
{
    zuvo::StockValuationService service(
        [books](QString, QString sql, zuvo::Json args) -> QCoro::Task<zuvo::Json> {
            zuvo::Json rows = placeholderRows(*books, sql, args);
            co_return rows;
        });
    std::vector<double> values;
    if (!itemWise) {
        for (const QString &asOn : dates)
            values.push_back(co_await service.stockInHandLedgerValueAsOn(g, asOn));
        co_return values;
    }
    co_await service.ensureLoaded(g);
    const QList<zuvo::StockItemInfo> items = co_await service.fetchAllStockItems(g);
    const QString last = *std::max_element(dates.begin(), dates.end());
    const QHash<QString, std::vector<zuvo::StockTransaction>> lines =
        co_await service._fetchAllTransactionsByItem(g, last);
    for (const QString &asOn : dates) {
        double value = 0;
        for (const zuvo::StockItemInfo &item : items) {
            std::vector<zuvo::StockTransaction> upTo;
            for (const zuvo::StockTransaction &t : lines.value(item.stockItemGuid))
                if (t.voucherDate <= asOn)
                    upTo.push_back(t);
            value +=
                service.valueItem(booksFrom, zuvo::StockValuationService::groupByGodown(upTo), item, asOn)
                    .closingValue();
        }
        values.push_back(value);
    }
    co_return values;
}

// The valuer's items with their masters' costing method, unit and group.
std::vector<EngineStockItem> engineItems(const QList<zuvo::StockItemInfo> &items,
                                         const QList<zuvo::AverageCostResult> &results)
{
    QHash<QString, const zuvo::StockItemInfo *> byGuid;
    for (const zuvo::StockItemInfo &item : items)
        byGuid.insert(item.stockItemGuid, &item);
    std::vector<EngineStockItem> out;
    out.reserve(size_t(results.size()));
    for (const zuvo::AverageCostResult &r : results) {
        EngineStockItem item;
        item.name = r.itemName.toStdString();
        item.guid = r.stockItemGuid.toStdString();
        if (const zuvo::StockItemInfo *info = byGuid.value(r.stockItemGuid)) {
            item.costingMethod = info->costingMethod.toStdString();
            item.unit = info->unit.toStdString();
            item.group = info->parentName.toStdString();
        }
        item.qty = r.closingQty();
        item.value = r.closingValue();
        item.rate = item.qty != 0 ? item.value / item.qty : 0;
        for (const auto &[godown, g] : r.godowns)
            item.godowns.push_back({godown.toStdString(), g.closingQty, g.closingValue});
        out.push_back(std::move(item));
    }
    return out;
}

QCoro::Task<std::vector<EngineStockItem>> stockItemsFromService(BookRows *books, QString g, QString asOn)
{
    zuvo::StockValuationService service(
        [books](QString, QString sql, zuvo::Json args) -> QCoro::Task<zuvo::Json> {
            zuvo::Json rows = placeholderRows(*books, sql, args);
            co_return rows;
        });
    const QList<zuvo::StockItemInfo> items = co_await service.fetchAllStockItems(g);
    const QList<zuvo::AverageCostResult> results =
        co_await service.calculateAllAverageCost(g, asOn, std::nullopt, asOn);
    co_return engineItems(items, results);
}

QCoro::Task<std::vector<zuvo::PartyAging>> billWiseFromCopy(CopyReportBooks *books, QString companyGuid,
                                                            QDate asOn, bool payables)
{
    co_await books->copy->ensureFresh(companyGuid);
    std::shared_ptr<zuvo::LocalDatabase> db = co_await books->database();
    zuvo::AgeingViews views = co_await zuvo::AgeingQuery::computeAgeingViews(db, asOn, companyGuid, payables);
    co_return std::move(views.billwise);
}

// The copies of stand-ins that were stopped (they end by a signal), found by their process ids.
void removeStaleFolders(const QString &prefix)
{
    const QDir temp = QDir::temp();
    for (const QString &name : temp.entryList({prefix + QStringLiteral("*")}, QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = name.mid(prefix.size()).toLongLong(&ok);
        if (ok && pid > 0 && pid != QCoreApplication::applicationPid() && ::kill(pid_t(pid), 0) != 0 &&
            errno == ESRCH)
            QDir(temp.filePath(name)).removeRecursively();
    }
}

} // namespace

struct EngineHost::State
{
    explicit State(const QString &path) : folder(path) {}
    ~State() { QDir(folder).removeRecursively(); }
    QString folder;
    std::shared_ptr<EngineBooksSource> source = std::make_shared<EngineBooksSource>();
    std::unique_ptr<zuvo::LocalBooksCopy> copy;
    CopyReportBooks books;
};

EngineHost &EngineHost::instance()
{
    // Never destroyed: the Qt thread may still run while the program ends.
    static EngineHost *host = new EngineHost;
    return *host;
}

EngineHost::EngineHost() = default;

void EngineHost::start()
{
    if (m_state)
        return;
    const QString prefix = QStringLiteral("zuvo-backend-books-");
    removeStaleFolders(prefix);
    const QString home = QDir::temp().filePath(prefix + QString::number(::getpid()));
    if (!QDir().mkpath(home) ||
        !QFile::setPermissions(home,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw std::runtime_error("the engine's folder cannot be made");
    auto state = std::make_unique<State>(home);
    if (!QCoreApplication::instance()) {
        // The stand-in has no Qt thread of its own: the engine's runs in one started here.
        std::promise<void> ready;
        std::thread([&ready] {
            static int argc = 1;
            static char name[] = "backend-engine";
            static char *argv[] = {name, nullptr};
            QCoreApplication app(argc, argv);
            ready.set_value();
            app.exec();
        }).detach();
        ready.get_future().wait();
    }
    state->copy = std::make_unique<zuvo::LocalBooksCopy>(QDir(home).filePath(zuvo::LocalBooksCopy::kFileName),
                                                         state->source);
    state->books.copy = state->copy.get();
    m_state = std::move(state);
}

void EngineHost::stop()
{
    const std::lock_guard<std::timed_mutex> lock(m_mutex);
    m_state.reset();
}

template <typename T>
T EngineHost::within(BookRows &books, std::function<QCoro::Task<T>(CopyReportBooks *)> job)
{
    std::unique_lock<std::timed_mutex> lock(m_mutex, std::defer_lock);
    if (const auto deadline = books.deadline()) {
        if (!lock.try_lock_until(*deadline))
            QuestionDeadline::passed();
    } else {
        lock.lock();
    }
    start();
    State &state = *m_state;
    state.source->books = &books;
    const auto work = [&] { return zuvo::waitFor(job(&state.books)); };
    struct Forget
    {
        EngineBooksSource &source;
        ~Forget() { source.books = nullptr; }
    } forget{*state.source};
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return work();
    std::promise<T> done;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            try {
                done.set_value(work());
            } catch (...) {
                done.set_exception(std::current_exception());
            }
        },
        Qt::QueuedConnection);
    return done.get_future().get();
}

zuvo::AskZuvoResult EngineHost::run(BookRows &books, const zuvo::AskZuvoDecoded &decoded,
                                    const std::string &companyGuid, const std::string &toDate,
                                    const std::string &fromDate)
{
    std::optional<EngineCompany> company;
    {
        const std::lock_guard<std::mutex> lock(m_companiesMutex);
        if (const auto it = m_companies.find(companyGuid); it != m_companies.end())
            company = it->second;
    }
    return within<zuvo::AskZuvoResult>(books, [&](CopyReportBooks *copy) {
        return answerFromCopy(copy, decoded, QString::fromStdString(companyGuid),
                              QString::fromStdString(toDate), QString::fromStdString(fromDate), company);
    });
}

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
    if (dates.isEmpty())
        return {};
    return within<std::vector<double>>(books, [&](CopyReportBooks *) {
        return stockFromService(&books, QString::fromStdString(companyGuid), dates,
                                QString::fromStdString(booksFrom), itemWise);
    });
}

std::vector<EngineStockItem> EngineHost::stockItems(BookRows &books, const std::string &companyGuid,
                                                    const std::string &asOn)
{
    return within<std::vector<EngineStockItem>>(books, [&](CopyReportBooks *) {
        return stockItemsFromService(&books, QString::fromStdString(companyGuid),
                                     QString::fromStdString(asOn));
    });
}

std::vector<zuvo::PartyAging> EngineHost::billWiseParties(BookRows &books, const std::string &companyGuid,
                                                          const std::string &asOn, bool payables)
{
    const QDate day = QDate::fromString(QString::fromStdString(asOn), QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        throw RpcError(400, "invalid_params", "toDate must be a date as yyyymmdd.");
    return within<std::vector<zuvo::PartyAging>>(books, [&](CopyReportBooks *copy) {
        return billWiseFromCopy(copy, QString::fromStdString(companyGuid), day, payables);
    });
}

} // namespace backend
