#pragma once
// One row of the hand-worked valuation table (tests/fixtures/stock/valuation_cases.json): an item,
// its openings and movement lines, the type lists, the as-on date and the expected closing figures
// per godown; and the checks both runs of the table share.

#include "models/stock/average_cost_result.h"
#include "models/stock/stock_item_info.h"
#include "utils/json.h"

#include <QString>
#include <ostream>
#include <vector>

namespace zuvo::test {

struct ValuationCase
{
    std::string name;
    Json data;

    StockItemInfo item() const;
    QString asOn() const;
    QString booksStart() const;
    QStringList types(const char *list) const;
    // The lines as the movement query returns them: dated up to the as-on date, by date then by the
    // order of the table (its master id).
    Json movementRows() const;
    // Compares to the paisa, godown by godown.
    void expectMatches(const AverageCostResult &result) const;
};

std::vector<ValuationCase> loadValuationCases();

inline void PrintTo(const ValuationCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace zuvo::test
