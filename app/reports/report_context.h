#pragma once
// What every report family of one engine shares: the books it reads and the log of the queries of
// the current run, which the engine's owner reads after a run (tests, the stand-in's debug reply).

#include "database/local_database.h"
#include "models/ask/ask_zuvo_result.h"
#include "reports/report_books.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace zuvo {

class ReportContext
{
public:
    // `books` outlives the context.
    explicit ReportContext(ReportBooks &books) : m_books(books) {}

    ReportBooks &books() { return m_books; }

    // Runs one statement on `db` with its arguments bound; the statement is logged before it runs,
    // so a failing query is kept too.
    QCoro::Task<Json> query(std::shared_ptr<LocalDatabase> db, QString sql, Json args);
    // The same statement's rows handed to onRow one at a time as the statement steps, on the
    // database's own thread, for a reader that folds them instead of keeping them all.
    QCoro::Task<> forEachRow(std::shared_ptr<LocalDatabase> db, QString sql, Json args,
                             std::function<void(Json &&row)> onRow);

    void captureQuery(const QString &sql, const Json &args) { m_queries.push_back({sql, args}); }
    const std::vector<AskZuvoCapturedQuery> &queries() const { return m_queries; }
    void clearQueries() { m_queries.clear(); }

private:
    ReportBooks &m_books;
    std::vector<AskZuvoCapturedQuery> m_queries;
};

} // namespace zuvo
