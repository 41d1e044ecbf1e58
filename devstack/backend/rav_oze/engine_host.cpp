#include "rav_oze/engine_host.h"

#include "database/local_books_copy.h"
#include "read_query_placeholders.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/report_books.h"
#include "utils/wait_for.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <future>
#include <thread>
#include <unistd.h>

namespace backend {

// The copy's "?" statements, read through the BookRows of the question being answered.
class EngineBooksSource : public zuvo::BooksRowSource
{
public:
    BookRows *books = nullptr;

    QCoro::Task<zuvo::Json> read(QString, QString sql, zuvo::Json args) override
    {
        if (!books)
            throw zuvo::BooksSourceUnavailable("no question is being answered");
        const PositionalStatement statement = positionalStatement(sql.toStdString(), args.size());
        if (!statement.error.empty())
            throw std::runtime_error("books copy statement: " + statement.error);
        std::vector<SqlParam> params;
        for (const zuvo::Json &a : args) {
            if (a.is_null())
                params.emplace_back();
            else
                params.emplace_back(a.is_string() ? a.get<std::string>() : a.dump());
        }
        zuvo::Json rows = books->rows(statement.sql, params);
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

QCoro::Task<zuvo::AskZuvoResult> answerFromCopy(CopyReportBooks *books, zuvo::AskZuvoDecoded decoded,
                                                QString companyGuid, QString toYmd, QString fromYmd)
{
    co_await books->copy->ensureFresh(companyGuid);
    zuvo::AskZuvoBuiltinReports engine(*books);
    zuvo::AskZuvoResult result = co_await engine.run(decoded, companyGuid, toYmd, fromYmd);
    co_return result;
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
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_state.reset();
}

zuvo::AskZuvoResult EngineHost::run(BookRows &books, const zuvo::AskZuvoDecoded &decoded,
                                    const std::string &companyGuid, const std::string &toDate,
                                    const std::string &fromDate)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    start();
    State &state = *m_state;
    state.source->books = &books;
    const auto work = [&] {
        return zuvo::waitFor(answerFromCopy(&state.books, decoded, QString::fromStdString(companyGuid),
                                            QString::fromStdString(toDate),
                                            QString::fromStdString(fromDate)));
    };
    struct Forget
    {
        EngineBooksSource &source;
        ~Forget() { source.books = nullptr; }
    } forget{*state.source};
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return work();
    std::promise<zuvo::AskZuvoResult> done;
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

} // namespace backend
