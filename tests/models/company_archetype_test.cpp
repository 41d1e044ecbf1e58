/*
 * Checks how a company is sorted into goods, making or services, first from the sums in its books
 * and then from its declared type. The last table covers the choice between ranking items and
 * ranking clients, which depends on both the type and whether stock items exist. The parameterised
 * cases are plain rows, so a new rule is covered by adding a row.
 */
#include "models/company_archetype.h"

#include <gtest/gtest.h>

using namespace zuvo;

// One set of book sums and the archetype they should give; an empty archetype means the books show
// too little to tell.
struct BooksCase
{
    double closingStock, directExpenses, indirectExpenses, purchases;
    std::optional<CompanyArchetype> archetype;
};

class ArchetypeFromBooks : public ::testing::TestWithParam<BooksCase>
{
};

TEST_P(ArchetypeFromBooks, ReadsTheShapeOfTheBooks)
{
    const BooksCase &c = GetParam();
    EXPECT_EQ(archetypeFromBooks(c.closingStock, c.directExpenses, c.indirectExpenses, c.purchases),
              c.archetype);
}

// An amount counts when its size, whatever its sign, is more than 0.01. Stock with direct expenses
// reads as making, stock or purchases without them as goods, and expenses alone as services. In
// the fifth row 0.005 of stock drops out, leaving only 100 of direct expenses, so the answer is
// services and not making.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchetypeFromBooks,
    ::testing::Values(BooksCase{1000, 50, 0, 0, CompanyArchetype::making},
                      BooksCase{-500, 20, 0, 0, CompanyArchetype::making}, // a negative balance is present
                      BooksCase{1000, 0, 70, 0, CompanyArchetype::goods},
                      BooksCase{0, 0, 0, 300, CompanyArchetype::goods},
                      BooksCase{0.005, 100, 0, 0, CompanyArchetype::services}, // 0.005 is no stock
                      BooksCase{0, 0, -40, 0, CompanyArchetype::services},
                      BooksCase{0.01, 0.01, -0.01, 0.01, std::nullopt}, // not more than 0.01
                      BooksCase{0, 0, 0, 0, std::nullopt}));

TEST(ArchetypeForType, EveryTypeHasItsArchetype)
{
    const std::pair<CompanyType, CompanyArchetype> expected[] = {
        {CompanyType::trading, CompanyArchetype::goods},
        {CompanyType::manufacturing, CompanyArchetype::making},
        {CompanyType::services, CompanyArchetype::services},
        {CompanyType::retail, CompanyArchetype::goods},
        {CompanyType::construction, CompanyArchetype::making},
        {CompanyType::textiles, CompanyArchetype::making},
        {CompanyType::exportImport, CompanyArchetype::goods},
        {CompanyType::transport, CompanyArchetype::services},
        {CompanyType::nbfc, CompanyArchetype::services},
        {CompanyType::trust, CompanyArchetype::services}};
    // A type added to the enum table without a row here fails at this count, before the pairs are
    // compared.
    ASSERT_EQ(std::size(expected), allCompanyTypes().size());
    for (const auto &[type, archetype] : expected)
        EXPECT_EQ(archetypeForType(type), archetype) << companyTypeId(type).toStdString();
}

// The flag inside the choice is true in just one row, where a textiles company has no stock items
// and falls back to clients.
struct LensCase
{
    bool stockItems;
    std::optional<CompanyType> type;
    TopSellerChoice choice;
};

class TopSeller : public ::testing::TestWithParam<LensCase>
{
};

TEST_P(TopSeller, RanksItemsOnlyWhenTheTypeAndTheBooksAllowIt)
{
    EXPECT_EQ(resolveTopSellerLens(GetParam().stockItems, GetParam().type), GetParam().choice);
}

// Without a type, the stock items alone decide. Transport ranks clients even when items exist,
// while textiles and retail rank items when there are some.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopSeller,
    ::testing::Values(LensCase{true, std::nullopt, {TopSellerLens::items, false}},
                      LensCase{false, std::nullopt, {TopSellerLens::clients, false}},
                      LensCase{true, CompanyType::transport, {TopSellerLens::clients, false}},
                      LensCase{false, CompanyType::transport, {TopSellerLens::clients, false}},
                      LensCase{false, CompanyType::textiles, {TopSellerLens::clients, true}},
                      LensCase{true, CompanyType::textiles, {TopSellerLens::items, false}},
                      LensCase{true, CompanyType::retail, {TopSellerLens::items, false}}));
