#include "database/books_row_source.h"

#include <QThreadPool>
#include <memory>

namespace zuvo {

namespace {

// Frees rows on a thread of their own: a page of JSON is thousands of small allocations, and
// freeing them took about a third of the thread that reads the next pages.
void freeAside(Json &&rows)
{
    // One at a time: two would only contend for the allocator.
    struct OneThread : QThreadPool
    {
        OneThread() { setMaxThreadCount(1); }
    };
    static OneThread pool;
    auto held = std::make_shared<Json>(std::move(rows));
    pool.start([held]() mutable { held.reset(); });
}

} // namespace

QCoro::Task<BooksPage> BooksRowSource::readPage(QString companyGuid, QString sql, Json args)
{
    Json rows = co_await read(companyGuid, sql, args);
    if (!rows.is_array())
        throw std::runtime_error("the books source answered without a row list");
    BooksPage page = BooksPage::fromJson(rows);
    freeAside(std::move(rows));
    co_return page;
}

} // namespace zuvo
