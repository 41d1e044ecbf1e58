#pragma once
// One picture of the Tally set-up: is Tally running, is its XML port open, does the XML server answer,
// which companies are loaded. Two pictures are equal when the four flags and the open companies (in
// Tally's order) are; the window title and the time do not count.

#include "services/tally/preflight/tally_loaded_company.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct TallySetupStatus
{
    bool processRunning = false;
    bool companyOpen = false;
    bool portOpen = false;
    bool xmlReachable = false;
    std::vector<TallyLoadedCompany> openCompanies;
    std::optional<QString> windowTitle;
    std::optional<QDateTime> checkedAt;

    // GUID + "|" + name per company, joined by U+0001.
    QString openCompanyKey() const;

    bool operator==(const TallySetupStatus &other) const;
};

size_t qHash(const TallySetupStatus &status, size_t seed = 0);

} // namespace zuvo

Q_DECLARE_METATYPE(zuvo::TallySetupStatus)
