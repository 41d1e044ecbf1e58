/*
 * Looks up and changes company types through a static cache keyed by the trimmed GUID. A lookup
 * that misses asks the backend, copies its answer to the session store, and falls back on that
 * store when the backend gives no type. A change goes to the store and the cache first, then
 * raises the revision and tells the backend, so it holds locally even when the backend cannot be
 * reached.
 */
#include "services/api/company_type_resolver.h"

#include "models/api/api_reading.h"
#include "services/api/api_client.h"
#include "services/api/session_port.h"
#include "utils/log.h"

namespace zuvo {

namespace {

void say(const QString &text)
{
    log::line(QStringLiteral("CompanyTypeResolver: ") + log::redact(text));
}

QString what(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

QHash<QString, std::optional<CompanyType>> &CompanyTypeResolver::cache()
{
    static QHash<QString, std::optional<CompanyType>> entries;
    return entries;
}

ValueNotifier<int> &CompanyTypeResolver::revision()
{
    static ValueNotifier<int> *notifier = new ValueNotifier<int>(0);
    return *notifier;
}

QCoro::Task<std::optional<CompanyType>> CompanyTypeResolver::resolve(std::optional<QString> companyGuid)
{
    const QString key = companyGuid.value_or(QString()).trimmed();
    // The key's presence is tested, not its value, because an unresolved type is cached too and
    // would otherwise be asked for again on each call.
    if (!key.isEmpty() && cache().contains(key))
        co_return cache().value(key);
    std::optional<CompanyType> result;
    SessionPort &session = SessionPort::instance();
    if (!key.isEmpty()) {
        try {
            const Json params = {{"companyGuid", key.toStdString()}};
            const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getCompanyType"), params);
            result = companyTypeFromId(api::textOf(api::firstOf(data, {"companyType", "company_type"})));
        } catch (const std::exception &e) {
            say(QStringLiteral("server lookup unavailable (%1)").arg(what(e)));
        }
        if (result) {
            // A failure to save is ignored, since the type is already known.
            try {
                co_await session.saveCompanyType(companyTypeId(*result), key);
            } catch (const std::exception &) {
            }
        }
    }
    if (!result) {
        try {
            // With no usable GUID the caller's own argument is passed on, which keeps an unset
            // GUID distinct from a blank one.
            const std::optional<QString> scope = key.isEmpty() ? companyGuid : std::optional(key);
            const auto stored = co_await session.getCompanyType(scope);
            result = companyTypeFromId(stored);
        } catch (const std::exception &) {
            result.reset();
        }
    }
    if (!key.isEmpty())
        cache().insert(key, result);
    co_return result;
}

QCoro::Task<bool> CompanyTypeResolver::setType(QString companyGuid, CompanyType type)
{
    const QString key = companyGuid.trimmed();
    if (key.isEmpty())
        co_return false;
    try {
        co_await SessionPort::instance().saveCompanyType(companyTypeId(type), key);
    } catch (const std::exception &e) {
        say(QStringLiteral("could not save locally (%1)").arg(what(e)));
    }
    cache().insert(key, type);
    // Raised after the cache is updated, so a listener that resolves again reads the new type.
    revision().setValue(revision().value() + 1);
    try {
        const Json params = {{"companyGuid", key.toStdString()},
                             {"companyType", companyTypeId(type).toStdString()}};
        co_await ApiClient::instance().rpc(QStringLiteral("setCompanyType"), params);
        co_return true;
    } catch (const std::exception &e) {
        say(QStringLiteral("server write unavailable (%1)").arg(what(e)));
        // False here means the backend did not confirm the change; the cache keeps the new type.
        co_return false;
    }
}

void CompanyTypeResolver::invalidate(const QString &companyGuid)
{
    // A blank GUID empties the whole cache. The session store and the revision are left alone.
    const QString key = companyGuid.trimmed();
    if (key.isEmpty())
        cache().clear();
    else
        cache().remove(key);
}

} // namespace zuvo
