#pragma once
// The assistant's handle on the local database: the local store's own file, opened as a connection
// of its own on the one SQLite worker once the store's clean-up has run, with the books copy
// attached as schema "books". The books tables' plain names then resolve to the copy and
// "companies" to the store, and the store's own connection never sees the copy.

#include "database/local_database.h"

#include <QCoroTask>
#include <QFuture>
#include <memory>
#include <optional>

namespace zuvo {

class LocalBooksCopy;

class RavOzeDb
{
public:
    static RavOzeDb &instance();

    QCoro::Task<std::shared_ptr<LocalDatabase>> database();
    // Forgets the handle (closing it), so the next call opens afresh; for tests and resets.
    QCoro::Task<> close();
    QCoro::Task<> resetForTest();

    // The copy to attach; the app's own copy unless set.
    void setBooksCopy(LocalBooksCopy *copy) { m_copy = copy; }

private:
    RavOzeDb() = default;
    QCoro::Task<std::shared_ptr<LocalDatabase>> open();

    std::shared_ptr<LocalDatabase> m_db;
    std::optional<QFuture<std::shared_ptr<LocalDatabase>>> m_opening;
    LocalBooksCopy *m_copy = nullptr;
};

} // namespace zuvo
