#pragma once
// A company's logo image, kept as Base64 text under "company_logo_" + GUID.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

namespace zuvo {

class CompanyLogoService
{
public:
    CompanyLogoService() = delete;

    // Never throws: no logo, an unreadable store or bad Base64 all give none.
    static QCoro::Task<std::optional<QByteArray>> loadLogo(QString companyGuid);
};

} // namespace zuvo
