/*
 * Counts the entries of a result by the kind none, which leaves out the opening and closing
 * balance rows that may sit in the same list.
 */
#include "widgets/universal_drilldown/universal_drilldown_models.h"

#include <algorithm>

namespace zuvo {

qint64 UniversalLedgerStatement::voucherCount() const
{
    return std::count_if(rows.begin(), rows.end(),
                         [](const UniversalLedgerRow &r) { return r.kind == UniversalBalanceRowKind::none; });
}

qint64 UniversalStockItemMovement::movementCount() const
{
    return std::count_if(rows.begin(), rows.end(), [](const UniversalStockMovementRow &r) {
        return r.kind == UniversalBalanceRowKind::none;
    });
}

} // namespace zuvo
