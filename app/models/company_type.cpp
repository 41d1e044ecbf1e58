/*
 * Keeps one constant table that ties each company type to its id, label and sample key. The three
 * text getters index it by the enum's numeric value, while companyTypeFromId searches it by id, so
 * both directions agree as long as the table does.
 */
#include "models/company_type.h"

namespace zuvo {

namespace {
const CompanyTypeEntry &entry(CompanyType type)
{
    // Indexing works only while the rows stand in the enum's order, with values from 0 and no
    // gaps. A misplaced row would give another type's texts without any error.
    return allCompanyTypes()[size_t(type)];
}
} // namespace

const std::array<CompanyTypeEntry, 10> &allCompanyTypes()
{
    // A new type needs a row here and a larger size in the array type; a row left unfilled would
    // hold null pointers. Ids run one ahead of the index: "type_4" stands at index 3.
    static const std::array<CompanyTypeEntry, 10> table{{
        {CompanyType::trading, "type_1", "Trading / Distribution", "keystone-trading"},
        {CompanyType::manufacturing, "type_2", "SME Manufacturing", "brightforge-engineering"},
        {CompanyType::services, "type_3", "Services / Professional", "larkspur-consulting"},
        {CompanyType::retail, "type_4", "Retail / Consumer-facing", "dawnmart-retail"},
        {CompanyType::construction, "type_5", "Construction / Infrastructure", "stonebridge-infra"},
        {CompanyType::textiles, "type_6", "Textiles / Job-work chain", "loomcraft-fabrics"},
        {CompanyType::exportImport, "type_7", "Exporter / Importer", "tilecrest-overseas"},
        {CompanyType::transport, "type_8", "Transport / Logistics", "milestone-roadlines"},
        {CompanyType::nbfc, "type_9", "NBFC / Lending", "fairway-finlease"},
        {CompanyType::trust, "type_10", "Trust / NGO / Education", "lantern-trust"},
    }};
    return table;
}

std::optional<CompanyType> companyTypeFromId(const std::optional<QString> &id)
{
    if (!id || id->isEmpty())
        return std::nullopt;
    // The match is exact and case-sensitive, so "type_1" does not find "type_10" and "Type_1"
    // gives none.
    for (const CompanyTypeEntry &e : allCompanyTypes())
        if (*id == QLatin1String(e.id))
            return e.value;
    return std::nullopt;
}

QString companyTypeId(CompanyType type)
{
    return QString::fromLatin1(entry(type).id);
}

QString companyTypeLabel(CompanyType type)
{
    // Labels are read as UTF-8 and may hold any character; ids and sample keys are read as
    // Latin-1.
    return QString::fromUtf8(entry(type).label);
}

QString companyTypeSampleKey(CompanyType type)
{
    return QString::fromLatin1(entry(type).sampleCompanyKey);
}

} // namespace zuvo
