/*
 * Sends the books copy's queries to the backend and sorts their failures into kinds the copy can
 * act on. A static initialiser registers this source as the default. Each read then starts the
 * request and awaits it through the classifier, which returns the reply or throws a refusal, an
 * unavailability or the backend's own error.
 */
#include "services/api/books_copy_api_source.h"

#include "database/local_books_copy.h"
#include "services/api/api_exception.h"
#include "services/api/api_transport_exception.h"
#include "services/api/ask_zuvo_api.h"

namespace zuvo {

namespace {

bool isRefusal(const ApiException &e)
{
    // Status or code alone is enough, and this test runs before the transport one, so a 500
    // carrying the code forbidden still counts as a refusal.
    return e.status() == 401 || e.status() == 403 || e.code() == QLatin1String("forbidden") ||
           e.code() == QLatin1String("role_restricted") || e.code() == QLatin1String("unauthenticated");
}

bool isTransport(const ApiException &e)
{
    return e.status() >= 500 || e.status() == 408 || e.status() == 429 || e.status() == 0;
}

// Installed as the library loads, before any copy can be refreshed.
[[maybe_unused]] const bool kDefaultSourceInstalled = [] {
    LocalBooksCopy::setDefaultSource([] { return std::make_shared<BooksCopyApiSource>(); });
    return true;
}();

} // namespace

QCoro::Task<Json> BooksCopyApiSource::classified(QCoro::Task<Json> call)
{
    enum class Kind
    {
        none,
        refused,
        unavailable
    } kind = Kind::none;
    std::exception_ptr failure;
    QString text;
    try {
        co_return co_await call;
    } catch (const ApiTransportException &e) {
        kind = Kind::unavailable;
        text = QString::fromUtf8(e.what());
    } catch (const ApiException &e) {
        kind = isRefusal(e) ? Kind::refused : isTransport(e) ? Kind::unavailable : Kind::none;
        text = e.toString();
        failure = std::current_exception();
    }
    if (kind == Kind::refused)
        throw BooksSourceRefused(text.toStdString());
    if (kind == Kind::unavailable)
        throw BooksSourceUnavailable(text.toStdString());
    // Reached only with an ApiException of neither kind, so failure is set here; a 404 with an
    // unlisted code, for example, leaves unchanged.
    std::rethrow_exception(failure);
}

QCoro::Task<Json> BooksCopyApiSource::read(QString companyGuid, QString sql, Json args)
{
    // The task keeps an exception until it is awaited, so a failed request surfaces inside the
    // classifier's try block.
    auto call = AskZuvoApi::instance().runReadQuery(std::move(companyGuid), std::move(sql), std::move(args));
    co_return co_await classified(std::move(call));
}

} // namespace zuvo
