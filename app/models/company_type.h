#pragma once
// The business type a user gives a company. The id is what the device stores and the backend
// receives; the label is what the type pickers show; the sample key names the built-in sample
// company that demonstrates the type.

#include <QString>
#include <array>
#include <optional>

namespace zuvo {

enum class CompanyType
{
    trading,
    manufacturing,
    services,
    retail,
    construction,
    textiles,
    exportImport,
    transport,
    nbfc,
    trust,
};

struct CompanyTypeEntry
{
    CompanyType value;
    const char *id;
    const char *label;
    const char *sampleCompanyKey;
};

// All ten, in their fixed order.
const std::array<CompanyTypeEntry, 10> &allCompanyTypes();

// The type whose id equals the text exactly (case matters); none for an absent, empty or unknown id.
std::optional<CompanyType> companyTypeFromId(const std::optional<QString> &id);

QString companyTypeId(CompanyType type);
QString companyTypeLabel(CompanyType type);
QString companyTypeSampleKey(CompanyType type);

} // namespace zuvo
