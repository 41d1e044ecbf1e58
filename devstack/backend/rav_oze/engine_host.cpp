#include "rav_oze/engine_host.h"

#include "database/local_books_copy.h"
#include "rav_oze/question_decode.h"
#include "read_query_placeholders.h"
#include "reports/ageing/ageing_query.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/report_books.h"
#include "reports/stock/closing_stock.h"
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

// The app's closing stock as on each date, read through the question's BookRows.
QCoro::Task<std::vector<double>> stockFromService(BookRows *books, QString g, QStringList dates,
                                                  QString booksFrom, bool itemWise)
{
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
    if (withStock) {
        figures = co_await pl.profitAndLoss(companyGuid, from, to);
    } else {
        const std::vector<zuvo::PlLedgerTotal> totals =
            co_await pl.ledgerTotals(companyGuid, from, to, false);
        figures = zuvo::PlStatement::figuresOf(totals, {});
    }
    co_return figures;
}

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

std::optional<EngineCompany> EngineHost::companyOf(const std::string &companyGuid)
{
    const std::lock_guard<std::mutex> lock(m_companiesMutex);
    if (const auto it = m_companies.find(companyGuid); it != m_companies.end())
        return it->second;
    return std::nullopt;
}

zuvo::PlFigures EngineHost::profitAndLoss(BookRows &books, const std::string &companyGuid,
                                          const std::string &from, const std::string &to, bool withStock)
{
    const std::optional<EngineCompany> company = companyOf(companyGuid);
    return within<zuvo::PlFigures>(books, [&](CopyReportBooks *copy) {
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
    return within<std::map<QString, zuvo::PlFigures>>(books, [&](CopyReportBooks *copy) {
        return monthlyPlFromCopy(copy, QString::fromStdString(companyGuid), QString::fromStdString(from),
                                 QString::fromStdString(to), withStock, company);
    });
}

zuvo::AskZuvoResult EngineHost::run(BookRows &books, const zuvo::AskZuvoDecoded &decoded,
                                    const std::string &companyGuid, const std::string &toDate,
                                    const std::string &fromDate)
{
    const std::optional<EngineCompany> company = companyOf(companyGuid);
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
