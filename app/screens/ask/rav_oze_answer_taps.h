#pragma once
// What a tap on a cell of an answer's table opens: a ledger's statement, a stock item's movement or
// a voucher's detail, each over the financial year to date of the run context.

#include "rav_oze/rav_oze_ctx.h"
#include "utils/json.h"

#include <QString>

namespace zuvo {

struct AnswerCellTap
{
    enum class Kind
    {
        none,
        ledger,
        stockItem,
        voucher
    };
    Kind kind = Kind::none;
    QString name; // the ledger or stock item
    QString guid; // its GUID, or the voucher's; empty: the drill-down finds the entry by name

    bool opens() const { return kind != Kind::none; }
    bool operator==(const AnswerCellTap &) const = default;
};

// A column that names a ledger: a party, customer, vendor, ledger, ... or just "Name".
bool isLedgerNameColumn(const QString &column);

// The tap of the cell of `row` in `column` that reads `label`.
AnswerCellTap answerCellTap(const Json &row, const QString &column, const QString &label);

// Opens the drill-down of a tap; returns at once.
void openAnswerCellTap(const AnswerCellTap &tap, const RavOzeCtx &ctx);

} // namespace zuvo
