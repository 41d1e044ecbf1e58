/*
 * Gives dated copies of a closing record, leaving the source untouched.
 */
#include "models/tally/godown_stock_closing.h"

namespace zuvo {

GodownStockClosing GodownStockClosing::withDate(const QString &date) const
{
    // Copies every field first, so only the date differs.
    GodownStockClosing copy = *this;
    copy.as_on_date = date;
    return copy;
}

} // namespace zuvo
