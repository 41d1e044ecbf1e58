/*
 * Classifies a business, either by four amounts from its books or by its chosen type, and picks
 * the top-seller ranking. resolveTopSellerLens uses the type mapping and a stock-item flag, not
 * the amounts.
 */
#include "models/company_archetype.h"

#include <cmath>

namespace zuvo {

namespace {
bool present(double amount)
{
    // The sign is dropped, so a negative balance counts as present; NaN compares false and counts
    // as absent.
    return std::fabs(amount) > 0.01;
}
} // namespace

std::optional<CompanyArchetype> archetypeFromBooks(double closingStock, double directExpenses,
                                                   double indirectExpenses, double purchases)
{
    // This test must come before the one for stock alone, or making would never be returned. Stock
    // 500 with direct expenses 200 gives making; stock 500 without them gives goods.
    if (present(closingStock) && present(directExpenses))
        return CompanyArchetype::making;
    if (present(closingStock) || present(purchases))
        return CompanyArchetype::goods;
    if (present(directExpenses) || present(indirectExpenses))
        return CompanyArchetype::services;
    return std::nullopt;
}

CompanyArchetype archetypeForType(CompanyType type)
{
    switch (type) {
    case CompanyType::trading:
    case CompanyType::retail:
    case CompanyType::exportImport:
        return CompanyArchetype::goods;
    case CompanyType::manufacturing:
    case CompanyType::construction:
    case CompanyType::textiles:
        return CompanyArchetype::making;
    case CompanyType::services:
    case CompanyType::transport:
    case CompanyType::nbfc:
    case CompanyType::trust:
        break;
    }
    return CompanyArchetype::services;
}

TopSellerChoice resolveTopSellerLens(bool booksHaveStockItems, std::optional<CompanyType> chosenType)
{
    if (!chosenType)
        return {booksHaveStockItems ? TopSellerLens::items : TopSellerLens::clients, false};
    // A services type ranks clients even when the books hold stock items. That is its normal lens,
    // so fellBack stays false.
    if (archetypeForType(*chosenType) == CompanyArchetype::services)
        return {TopSellerLens::clients, false};
    if (booksHaveStockItems)
        return {TopSellerLens::items, false};
    return {TopSellerLens::clients, true};
}

} // namespace zuvo
