#include "services/tally/tally_service.h"

#include "config/app_config.h"
#include "models/tally/company_guid.h"
#include "services/tally/tally_capture_store.h"
#include "services/tally/tally_foreign_company_exception.h"
#include "services/tally/tally_http_client.h"
#include "services/tally/tally_reply_company.h"
#include "services/tally/tally_reply_text.h"
#include "services/tally/tally_status_exception.h"
#include "services/tally/tally_unreachable_exception.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QElapsedTimer>
#include <exception>

namespace zuvo {

namespace {

QString requestLabel(const QString &request)
{
    return TallyCaptureStore::firstElementText(request, QStringLiteral("ID"))
        .value_or(TallyCaptureStore::firstElementText(request, QStringLiteral("TYPE"))
                      .value_or(QStringLiteral("?")));
}

QString ms(const QElapsedTimer &watch)
{
    return QString::number(watch.elapsed()) + QStringLiteral("ms");
}

// Records that the reply says are another company's are not the asked company's books, whatever
// the request was: the step fails instead of writing them under the asked company. A reply that
// names no company is read by its records' GUIDs when the company's own GUID is known.
void requireAskedCompany(const QString &request, const TallyHttpReply &reply, const QString &expectedName,
                         const QString &expectedGuid)
{
    const std::optional<QString> asked =
        TallyCaptureStore::firstElementText(request, QStringLiteral("SVCURRENTCOMPANY"));
    if (!asked || asked->isEmpty())
        return;
    const QByteArray utf8 = TallyReplyText::toUtf8(reply.body, reply.contentType);
    const QString askedName = TallyReplyCompany::decodeEntities(*asked);
    const QStringList named = TallyReplyCompany::namedCompanies(utf8);
    if (const std::optional<QString> other = TallyReplyCompany::foreignCompany(named, askedName))
        throw TallyForeignCompanyException(askedName, *other);
    if (!named.isEmpty() || expectedGuid.isEmpty() ||
        askedName.trimmed().compare(expectedName.trimmed(), Qt::CaseInsensitive) != 0)
        return;
    if (const std::optional<QString> other = TallyReplyCompany::foreignRecordsGuid(utf8, expectedGuid))
        throw TallyForeignCompanyException(askedName, QStringLiteral("another company (GUID ") + *other +
                                                          QLatin1Char(')'));
}

} // namespace

void TallyService::expectCompany(QString name, QString guid)
{
    m_expectedName = std::move(name);
    m_expectedGuid = CompanyGuid::canonical(guid).value_or(QString());
}

QString TallyService::toTallyDate(const QString &date)
{
    QString out = date;
    return out.remove(QLatin1Char('-'));
}

QString TallyService::decodeTally(const QByteArray &bytes, const QByteArray &contentType)
{
    return TallyReplyText::decode(bytes, contentType); // malformed sequences become U+FFFD
}

QCoro::Task<QString> TallyService::getTallyData(QString request, std::chrono::milliseconds timeout)
{
    const RawReply reply = co_await getTallyReply(std::move(request), timeout);
    co_return decodeTally(reply.body, reply.contentType);
}

QCoro::Task<TallyService::RawReply> TallyService::getTallyReply(QString request,
                                                                std::chrono::milliseconds timeout)
{
    const BodySink whole; // the reply keeps all of its body
    co_return co_await streamTallyReply(std::move(request), timeout, whole);
}

QCoro::Task<TallyService::RawReply>
TallyService::streamTallyReply(QString request, std::chrono::milliseconds timeout, BodySink sink)
{
    const QString url = AppConfig::tallyUrl();
    const QString mode = AppConfig::extractionMode();
    QElapsedTimer watch;
    watch.start();
    const QString label = requestLabel(request);
    const QString expectedName = m_expectedName;
    const QString expectedGuid = m_expectedGuid;

    if (mode == AppConfig::kReplay) {
        if (const auto stored = TallyCaptureStore::read(request)) {
            log::line(log::kCapture, QStringLiteral("replay hit  %1  (%2b)").arg(label).arg(stored->size()));
            RawReply replayed{*stored, {}};
            if (sink) {
                sink(replayed.body, {});
                replayed.body.truncate(TallyHttpClient::kStreamedHead);
            }
            co_return replayed;
        }
        log::line(log::kCapture, QStringLiteral("replay MISS  %1  → fetching live + capturing").arg(label));
    }

    log::line(log::kTally, QStringLiteral("-> %1  body=%2b  %3")
                               .arg(label)
                               .arg(request.size())
                               .arg(Clock::instance().now().toLocalTime().toString(Qt::ISODateWithMs)));
    std::exception_ptr failure;
    try {
        TallyHttpClient::Headers headers;
        headers.append(
            {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/xml; charset=utf-8")});
        headers.append({QByteArrayLiteral("Access-Control-Allow-Origin"), QByteArrayLiteral("*")});
        // A capture keeps the whole body: it is handed on once stored.
        const bool capturing = mode == AppConfig::kCapture || mode == AppConfig::kReplay;
        const TallyHttpClient::BodySink wire = capturing ? TallyHttpClient::BodySink() : sink;
        TallyHttpReply reply = co_await TallyHttpClient::post(url, request.toUtf8(), headers, timeout, wire);
        if (reply.status != 200) {
            log::line(log::kTally,
                      QStringLiteral("x  %1  HTTP %2  %3").arg(label).arg(reply.status).arg(ms(watch)));
            throw TallyStatusException(reply.status);
        }
        requireAskedCompany(request, reply, expectedName, expectedGuid);
        log::line(log::kTally, QStringLiteral("<- %1  %2  %3b").arg(label, ms(watch)).arg(reply.body.size()));
        if (capturing) {
            TallyCaptureStore::write(request, reply.body);
            if (sink) {
                sink(reply.body, reply.contentType);
                reply.body.truncate(TallyHttpClient::kStreamedHead);
            }
        }
        RawReply raw{reply.body, reply.contentType};
        co_return raw;
    } catch (const TallyHttpError &e) {
        if (e.kind() == TallyHttpError::Kind::Socket) {
            log::line(log::kTally, QStringLiteral("x  %1  unreachable (socket)  %2").arg(label, ms(watch)));
            throw TallyUnreachableException(url);
        }
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        log::line(log::kTally, QStringLiteral("x  %1  FAILED after %2: %3")
                                   .arg(label, ms(watch), log::redact(QString::fromUtf8(e.what()))));
        throw;
    }
}

} // namespace zuvo
