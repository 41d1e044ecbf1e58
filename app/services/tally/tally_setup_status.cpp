/*
 * Compares and hashes set-up pictures over the same four flags and one company key, so pictures
 * that compare equal also hash equal.
 */
#include "services/tally/tally_setup_status.h"

#include <QHashFunctions>
#include <QStringList>

namespace zuvo {

QString TallySetupStatus::openCompanyKey() const
{
    QStringList parts;
    for (const TallyLoadedCompany &c : openCompanies)
        parts << c.guid + QLatin1Char('|') + c.name;
    // Companies g1/A and g2/B give "g1|A", U+0001, "g2|B"; with no company open the key is empty.
    return parts.join(QChar(0x0001));
}

bool TallySetupStatus::operator==(const TallySetupStatus &other) const
{
    return processRunning == other.processRunning && companyOpen == other.companyOpen &&
           portOpen == other.portOpen && xmlReachable == other.xmlReachable &&
           openCompanyKey() == other.openCompanyKey();
}

size_t qHash(const TallySetupStatus &status, size_t seed)
{
    return qHashMulti(seed, status.processRunning, status.companyOpen, status.portOpen, status.xmlReachable,
                      status.openCompanyKey());
}

} // namespace zuvo
