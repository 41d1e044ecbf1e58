/*
 * Decides what a tap on a table cell opens and opens it. The renderer's own tap rule makes the
 * choice, answerCellTap() reduces it to a small value that can be stored per cell, and
 * openAnswerCellTap() later passes that value to the drill opener.
 */
#include "screens/ask/rav_oze_answer_taps.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "widgets/rav_oze_drills/rav_oze_drill_opener.h"

namespace zuvo {

bool isLedgerNameColumn(const QString &column)
{
    return RavOzeRenderer::_isLedgerNameColumn(column);
}

AnswerCellTap answerCellTap(const Json &row, const QString &column, const QString &label)
{
    const RavOzeCellTap tap = RavOzeRenderer::_tapFor({}, row, column, label);
    switch (tap.kind) {
    case RavOzeCellTap::Kind::ledger:
        return {AnswerCellTap::Kind::ledger, tap.text, tap.guid};
    case RavOzeCellTap::Kind::stockItem:
        return {AnswerCellTap::Kind::stockItem, tap.text, tap.guid};
    case RavOzeCellTap::Kind::voucher:
        // A voucher is opened by its GUID alone, so the name stays empty.
        return {AnswerCellTap::Kind::voucher, QString(), tap.guid};
    // Every other renderer kind becomes the default tap, whose opens() is false.
    default:
        return {};
    }
}

void openAnswerCellTap(const AnswerCellTap &tap, const RavOzeCtx &ctx)
{
    switch (tap.kind) {
    case AnswerCellTap::Kind::ledger:
        RavOzeDrillOpener::_openLedger(ctx, tap.name, tap.guid);
        break;
    case AnswerCellTap::Kind::stockItem:
        RavOzeDrillOpener::_openStockItem(ctx, tap.name, tap.guid);
        break;
    case AnswerCellTap::Kind::voucher:
        RavOzeDrillOpener::_openVoucher(ctx, tap.guid);
        break;
    case AnswerCellTap::Kind::none:
        break;
    }
}

} // namespace zuvo
