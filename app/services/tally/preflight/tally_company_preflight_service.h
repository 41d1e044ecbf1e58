#pragma once
// Asks Tally which companies are loaded and compares them with the wanted ones. Goes straight to
// Tally over HTTP (never captured or replayed); every failure counts as an unreachable Tally.

#include "services/tally/preflight/preflight_result.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

namespace zuvo {

class TallyCompanyPreflightService
{
public:
    static constexpr std::chrono::milliseconds kTimeout{5000};

    TallyCompanyPreflightService(QString tallyUrl, std::chrono::milliseconds timeout = kTimeout);

    // Never fails.
    QCoro::Task<PreflightResult> check(std::vector<TargetCompany> targets) const;

    // None when Tally could not be asked.
    QCoro::Task<std::optional<std::vector<TallyLoadedCompany>>> fetchLoadedCompanies() const;

    static QString normalize(const QString &text) { return text.trimmed().toLower(); }
    static QByteArray companyListRequest();
    static std::vector<TallyLoadedCompany> readLoadedCompanies(const QString &reply, bool *parsed);

private:
    QString m_tallyUrl;
    std::chrono::milliseconds m_timeout;
};

} // namespace zuvo
