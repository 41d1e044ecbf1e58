#pragma once
// The local store `tally_clone.db`: opened once per process at first use (the old copy of the
// books dropped, the workspace column ensured) and kept; the `companies` table's operations.
// Every SQLite call runs on the database worker; callers co_await the results.

#include "database/local_database.h"
#include "models/tally/tally_company.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

class DatabaseHelper
{
public:
    static DatabaseHelper &instance();

    static inline const QString kFileName = QStringLiteral("tally_clone.db");

    // The application-support folder joined with "tally_clone.db".
    static QCoro::Task<QString> databaseFilePath();

    // The open database; the first call opens it, callers that arrive meanwhile wait for that open.
    QCoro::Task<std::shared_ptr<LocalDatabase>> database();

    QCoro::Task<SqlRows> getAllCompanies();
    QCoro::Task<std::optional<SqlRow>> getCompanyByGuid(QString guid);
    QCoro::Task<std::optional<SqlRow>> getSelectedCompanyByGuid();
    QCoro::Task<> setSelectedCompany(QString guid);
    QCoro::Task<> saveCompanyBatch(std::vector<tally::Company> companies);
    // `cloudCompanies` is the backend's list of company objects; gives the GUIDs that left.
    QCoro::Task<QStringList> replaceCompaniesForSelectedAccountFromCloud(Json cloudCompanies);
    // One "table×count" text per table that lost rows.
    QCoro::Task<QStringList> purgeCompanyRows(QString guid);
    QCoro::Task<> attachLegacyCompaniesToAccount(QString accountId);

    // The recovery screen's reset: closes and forgets the open handle (waiting for an open that is
    // still running), then deletes the file and its "-wal", "-shm" and "-journal" companions in
    // that order. The first failed deletion ends the deletions and is thrown. The next call of
    // `database`, including one made while the reset runs, opens a fresh file.
    QCoro::Task<> resetLocalData();
    // Closes and forgets the handle without deleting anything; a call of `database` made meanwhile
    // opens the file again once the close has ended.
    QCoro::Task<> closeDatabase();

    // Which workspace and company the session has selected. The session store, a floor above,
    // installs its readers when the library loads; without readers nothing counts as selected.
    struct SelectionReaders
    {
        std::function<QCoro::Task<std::optional<QString>>()> accountId;
        std::function<QCoro::Task<std::optional<QString>>()> companyGuid;
    };
    static void setSelectionReaders(SelectionReaders readers);

private:
    DatabaseHelper() = default;

    QCoro::Task<std::shared_ptr<LocalDatabase>> _initDB();
    static QCoro::Task<> _createDB(std::shared_ptr<LocalDatabase> db);
    static QCoro::Task<> _onOpen(std::shared_ptr<LocalDatabase> db);
    static QCoro::Task<> _dropObsoleteLocalTables(std::shared_ptr<LocalDatabase> db);
    static QCoro::Task<> _ensureLocalAccountColumns(std::shared_ptr<LocalDatabase> db);
    static QCoro::Task<> _useAppSupportDirectory();
    static QCoro::Task<> _carryOverLegacyDb(QString oldFolder, QString newFolder);
    static SelectionReaders &selectionReaders();
    static QCoro::Task<QString> selectedAccountId();
    static QCoro::Task<QString> selectedCompanyGuid();

    using OpenPromise = QPromise<std::shared_ptr<LocalDatabase>>;
    QCoro::Task<> openInto(std::shared_ptr<OpenPromise> promise, quint64 generation);
    QCoro::Task<> closeHandle();
    // While a close or reset runs, opens wait for it: one let in before the reset's deletions kept
    // a handle on the removed file, and SQLite refuses every write to that as a read-only database.
    std::shared_ptr<QPromise<void>> holdOpens();
    void releaseOpens(const std::shared_ptr<QPromise<void>> &hold);

    std::shared_ptr<LocalDatabase> m_db;
    std::optional<QFuture<std::shared_ptr<LocalDatabase>>> m_opening;
    quint64 m_generation = 0;
    std::shared_ptr<QPromise<void>> m_closing;
};

} // namespace zuvo
