#pragma once
// The Ask code's own connection to the local store's file, and the selected company's row. The
// file is opened only after the local store has opened it (its clean-up done), so the companies
// table is there; the connection is separate so that the report engine can attach its books copy
// to it alone.

#include "database/local_database.h"
#include "reports/report_books.h"

#include <QCoroTask>
#include <QFuture>
#include <memory>
#include <optional>

namespace zuvo {

class LocalBooksCopy;

class RavOzeDb : public ReportBooks
{
public:
    static RavOzeDb &instance();

    // The open database; overlapping first calls share one open.
    QCoro::Task<std::shared_ptr<LocalDatabase>> database() override;
    // The row of the company named by the preference "selected_company_guid"; none when nothing is
    // selected (without opening the file) or the row is missing.
    QCoro::Task<std::optional<SqlRow>> getSelectedCompanyByGuid();

    // Closes and forgets the connection (tests, and before the local store deletes its file).
    QCoro::Task<> resetForTest();

    // The books copy attached as schema "books"; the app's own copy unless set.
    void setBooksCopy(LocalBooksCopy *copy) { m_copy = copy; }

private:
    RavOzeDb() = default;
    QCoro::Task<> openInto(std::shared_ptr<QPromise<std::shared_ptr<LocalDatabase>>> promise);

    std::shared_ptr<LocalDatabase> m_db;
    std::optional<QFuture<std::shared_ptr<LocalDatabase>>> m_opening;
    LocalBooksCopy *m_copy = nullptr;
};

} // namespace zuvo
