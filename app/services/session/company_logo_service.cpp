/*
 * Reads a company's logo text from the preferences store and decodes it, giving nothing wherever a
 * step fails.
 */
#include "services/session/company_logo_service.h"

#include "platform/preferences_store.h"
#include "services/session/secure_storage.h"

namespace zuvo {

QCoro::Task<std::optional<QByteArray>> CompanyLogoService::loadLogo(QString companyGuid)
{
    try {
        const auto text =
            PreferencesStore::instance().optionalText(QLatin1String(keys::kCompanyLogoPrefix) + companyGuid);
        if (!text || text->isEmpty())
            co_return std::nullopt;
        // By default Qt skips characters outside the Base64 alphabet and would return damaged
        // bytes; this option makes it report the error instead.
        const auto decoded =
            QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            co_return std::nullopt;
        co_return *decoded;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace zuvo
