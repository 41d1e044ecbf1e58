#pragma once
// Sorts a business into trading, manufacturing or services, from its chosen company type or from
// the shape of its books, and decides whether the top-seller card ranks items or clients.

#include "models/company_type.h"

#include <optional>

namespace zuvo {

enum class CompanyArchetype
{
    goods,    // Trading
    making,   // Manufacturing
    services, // Services
};

enum class TopSellerLens
{
    items,
    clients,
};

struct TopSellerChoice
{
    TopSellerLens lens;
    bool fellBack; // items were asked for but the books record none
    bool operator==(const TopSellerChoice &) const = default;
};

// None when the books show none of the four amounts (more than 0.01 either way).
std::optional<CompanyArchetype> archetypeFromBooks(double closingStock, double directExpenses,
                                                   double indirectExpenses, double purchases);
CompanyArchetype archetypeForType(CompanyType type);
TopSellerChoice resolveTopSellerLens(bool booksHaveStockItems, std::optional<CompanyType> chosenType);

} // namespace zuvo
