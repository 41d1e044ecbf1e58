#pragma once
// A local copy of each synced company's books (`local_books.db`, beside `tally_clone.db`, mode
// 0600), read by the report engine with SQLite's SQL. It is filled from the company's cloud schema
// page by page through a row source and kept fresh by a stamp of the cloud tables: an unchanged
// company costs one query, a changed one moves only the rows that changed. Readers see a copy only
// once it is whole: a refresh is one transaction, and a full copy of a file that holds no other
// company fills tables of its own, committed in pieces, swapped in by one transaction at its end
// (over an empty file each fill table gets its indexes as soon as its rows are in, while the next
// tables are read, and its writes wait for the disk only from the swap on). Either way a failure
// leaves the previous copy whole, and a file found damaged at its open is made again. A copy whose cloud
// stamp moved while it was read (the books written or replaced meanwhile) is made again, and the old one
// stands meanwhile.

#include "database/books_row_source.h"
#include "database/local_database.h"

#include <QCoroTask>
#include <QFuture>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zuvo {

namespace books_copy_store {
struct CompanyState;
}

struct BooksCopyProgress
{
    qint64 done = 0;
    qint64 total = 0;
    bool operator==(const BooksCopyProgress &) const = default;
};

struct BooksRefreshResult
{
    bool changed = false; // the copy was rewritten
    bool full = false;    // every row was copied again
    bool stale = false;   // the source could not be reached; the old copy stands
    qint64 rowsMoved = 0; // rows written plus rows taken out
    int queries = 0;      // statements sent to the source
    QString asOn;         // when the copy last matched the cloud (UTC, ISO 8601)
};

class LocalBooksCopy
{
public:
    static inline const QString kFileName = QStringLiteral("local_books.db");

    // The app's copy beside the local store, read through the installed default source (defined
    // with the local store, outside the report library).
    static LocalBooksCopy &instance();
    // The services floor installs the backend's read-only query as the app's source.
    static void setDefaultSource(std::function<std::shared_ptr<BooksRowSource>()> make);
    static QCoro::Task<QString> defaultFilePath();

    // A copy in its own file, for the stand-in and the benchmark; its calls run on `worker` (the
    // process's own when none is given).
    LocalBooksCopy(QString path, std::shared_ptr<BooksRowSource> source, SqliteWorker *worker = nullptr);

    // Brings the company's copy up to the cloud's stamp. A refusal deletes the company's rows and
    // is thrown; a transport failure keeps the old copy (thrown when there is none).
    QCoro::Task<BooksRefreshResult> ensureFresh(QString companyGuid);
    QCoro::Task<> purgeCompany(QString companyGuid);
    // When the company's copy last matched the cloud; none when there is no copy.
    QCoro::Task<std::optional<QString>> asOn(QString companyGuid);

    QCoro::Task<std::shared_ptr<LocalDatabase>> database();
    QCoro::Task<QString> filePath();
    QCoro::Task<> close();
    // Closes the file and forgets the app copy's folder, so the next test finds its own.
    QCoro::Task<> resetForTest();

    const BooksCopyProgress &progress() const { return m_progress; }
    void setPageSize(int rows) { m_pageSize = rows; }
    // Rows of a full copy's fill tables committed at a time.
    void setPieceRows(qint64 rows) { m_pieceRows = rows; }
    void setSource(std::shared_ptr<BooksRowSource> source) { m_source = std::move(source); }

    // The statement that reads the stamp table the cloud's writers keep (writes and deletes per
    // table, and when the schema was made); it has no arguments.
    static QString stampSql();
    // Row counts and highest ids and alteration numbers per table: the stamp of a schema made before
    // the stamp table, and the totals of a full copy. Its arguments are the company GUID, once per
    // table and once more.
    static QString countsSql();

private:
    struct Run;
    // The attempt counts the copies made of books that kept changing while they were read.
    QCoro::Task<BooksRefreshResult> refresh(QString companyGuid, int attempt = 1);
    QCoro::Task<void> copyTable(std::shared_ptr<Run> run, size_t tableIndex);
    // Queues a page's write; waits for the oldest while too many are queued.
    QCoro::Task<void> queueWrite(std::shared_ptr<Run> run, QCoro::Task<qint64> write);
    QCoro::Task<void> settleWrites(std::shared_ptr<Run> run, size_t keep);
    QCoro::Task<void> commitCopy(std::shared_ptr<Run> run, books_copy_store::CompanyState state);
    QCoro::Task<Json> readCounts(std::shared_ptr<Run> run);
    // The stamp and generation of the company's cloud tables, as stored with the copy.
    QCoro::Task<std::pair<QString, QString>> readStamp(std::shared_ptr<Run> run,
                                                       std::optional<std::pair<QString, QString>> previous);
    // The source, counting the statement about to be sent to it.
    std::shared_ptr<BooksRowSource> sourceFor(Run &run);
    QCoro::Task<Json> read(std::shared_ptr<Run> run, QString sql, Json args);
    QCoro::Task<BooksPage> readPage(std::shared_ptr<Run> run, QString sql, Json args);
    QCoro::Task<void> waitTurn();
    void endTurn();
    void publish(const Run &run);

    std::optional<QString> m_path;
    std::shared_ptr<BooksRowSource> m_source;
    std::shared_ptr<LocalDatabase> m_db;
    std::optional<QFuture<void>> m_turn;
    std::shared_ptr<QPromise<void>> m_turnPromise;
    BooksCopyProgress m_progress;
    // Where a copy made without a path finds its file (the app's copy only).
    QCoro::Task<QString> (*m_locate)() = nullptr;
    int m_pageSize = 5000;
    qint64 m_pieceRows = 100000;
    SqliteWorker *m_worker = nullptr;
};

} // namespace zuvo
