/*
 * Checks the company type table and the lookup from a stored id back to its type. Ids are numbered
 * from one while enum values start at zero, so the order of the table matters to both.
 */
#include "models/company_type.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zuvo;

TEST(CompanyType, TableIsInOrderWithUniqueIdsAndSampleKeys)
{
    QSet<QString> ids, keys;
    int index = 0;
    for (const CompanyTypeEntry &e : allCompanyTypes()) {
        // The enum value must equal the row's position, and the id is one higher: trust, at index
        // 9, is type_10.
        EXPECT_EQ(int(e.value), index);
        EXPECT_EQ(QString::fromLatin1(e.id), QStringLiteral("type_%1").arg(index + 1));
        ids.insert(companyTypeId(e.value));
        keys.insert(companyTypeSampleKey(e.value));
        ++index;
    }
    // A set drops duplicates, so a repeated id or sample key would leave fewer than ten.
    EXPECT_EQ(ids.size(), 10);
    EXPECT_EQ(keys.size(), 10);
    EXPECT_EQ(companyTypeLabel(CompanyType::exportImport), QStringLiteral("Exporter / Importer"));
    EXPECT_EQ(companyTypeSampleKey(CompanyType::trust), QStringLiteral("lantern-trust"));
    EXPECT_EQ(companyTypeLabel(CompanyType::textiles), QStringLiteral("Textiles / Job-work chain"));
}

TEST(CompanyType, FromIdMatchesTheIdExactly)
{
    EXPECT_EQ(companyTypeFromId(QStringLiteral("type_10")), CompanyType::trust);
    EXPECT_EQ(companyTypeFromId(QStringLiteral("type_1")), CompanyType::trading);
    EXPECT_EQ(companyTypeFromId(QStringLiteral("type_4")), CompanyType::retail);
    // These near misses rule out matching by name, ignoring case, trimming spaces, or running one
    // past either end.
    for (const char *none : {"trading", "TYPE_10", "", " type_1", "type_11", "type_0"})
        EXPECT_EQ(companyTypeFromId(QString::fromLatin1(none)), std::nullopt) << none;
    EXPECT_EQ(companyTypeFromId(std::nullopt), std::nullopt);
}
