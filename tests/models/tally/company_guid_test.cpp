// A company GUID has one spelling: every way Tally or a script may write a UUID gives the same
// lower-case text, and anything that is not a UUID is refused, so no two texts name one schema.

#include "models/tally/company_guid.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

struct GuidCase
{
    const char *text;
    const char *canonical; // nullptr: refused
};

const GuidCase kCases[] = {
    {"c2a9b61d-4e7f-4a10-8b2c-0123456789ab", "c2a9b61d-4e7f-4a10-8b2c-0123456789ab"},
    {"C2A9B61D-4E7F-4A10-8B2C-0123456789AB", "c2a9b61d-4e7f-4a10-8b2c-0123456789ab"},
    {"c2A9b61D-4e7F-4a10-8B2c-0123456789aB", "c2a9b61d-4e7f-4a10-8b2c-0123456789ab"},
    {"{C2A9B61D-4E7F-4A10-8B2C-0123456789AB}", "c2a9b61d-4e7f-4a10-8b2c-0123456789ab"},
    {"  c2a9b61d-4e7f-4a10-8b2c-0123456789ab\n", "c2a9b61d-4e7f-4a10-8b2c-0123456789ab"},
    {"00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000"},
    // The fresh-copy suffix, a Tally object's GUID (the company's and a master id), other shapes.
    {"c2a9b61d-4e7f-4a10-8b2c-0123456789ab-fresh", nullptr},
    {"c2a9b61d-4e7f-4a10-8b2c-0123456789ab_fresh", nullptr},
    {"c2a9b61d-4e7f-4a10-8b2c-0123456789ab-00000001", nullptr},
    {"c2a9b61d4e7f4a108b2c0123456789ab", nullptr},
    {"c2a9b61d_4e7f_4a10_8b2c_0123456789ab", nullptr},
    {"c2a9b61d-4e7f-4a10-8b2c-0123456789a", nullptr},
    {"g2a9b61d-4e7f-4a10-8b2c-0123456789ab", nullptr},
    {"{c2a9b61d-4e7f-4a10-8b2c-0123456789ab", nullptr},
    {"{{c2a9b61d-4e7f-4a10-8b2c-0123456789ab}}", nullptr},
    {"c2a9b61d-4e7f-4a10-8b2c-0123456789ab;DROP SCHEMA user_data", nullptr},
    {"c2a9b61d-4e7f-4a10-8b2c-0123456789\xd9\xa1\xd9\xa2", nullptr}, // Arabic-Indic digits
    {"", nullptr},
    {"co-1", nullptr},
};

class CompanyGuids : public ::testing::TestWithParam<GuidCase>
{
};

TEST_P(CompanyGuids, HaveOneSpellingOrAreRefused)
{
    const QString text = QString::fromUtf8(GetParam().text);
    const std::optional<QString> canonical = CompanyGuid::canonical(text);
    if (!GetParam().canonical) {
        EXPECT_FALSE(canonical.has_value()) << canonical->toStdString();
        try {
            CompanyGuid::require(text);
            ADD_FAILURE() << "not refused";
        } catch (const UnreadableCompanyGuid &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Tally sent an unreadable company GUID: ") + text);
        }
        EXPECT_FALSE(CompanyGuid::isCanonical(text));
        return;
    }
    const QString expected = QString::fromLatin1(GetParam().canonical);
    EXPECT_EQ(canonical, expected);
    EXPECT_EQ(CompanyGuid::require(text), expected);
    EXPECT_EQ(CompanyGuid::canonical(expected), expected); // canonical of canonical stays
    EXPECT_EQ(CompanyGuid::isCanonical(text), text == expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, CompanyGuids, ::testing::ValuesIn(kCases));

TEST(CompanyGuidRefusal, ShowsALongTextShortened)
{
    const QString text = QString(5000, QLatin1Char('a'));
    try {
        CompanyGuid::require(text);
        ADD_FAILURE() << "not refused";
    } catch (const UnreadableCompanyGuid &e) {
        EXPECT_LT(std::string(e.what()).size(), 200u);
    }
}

} // namespace
