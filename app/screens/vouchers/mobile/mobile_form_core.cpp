#include "screens/vouchers/mobile/mobile_form_core.h"

#include "screens/vouchers/voucher_prompt_fill.h"
#include "services/voucher_entry/voucher_ledger_rules.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

void MobileFormCore::followTypeSide()
{
    const VoucherTotals t = totals();
    if (!t.isInventoryMode() || (draft.salesLedger && !salesLedgerFromLoad))
        return;
    // A default the user never chose follows the side of the type; a chosen ledger stays.
    const QString group = t.isSalesType() ? u"Sales Accounts"_s : u"Purchase Accounts"_s;
    draft.salesLedger = firstLedgerUnder(masters.ledgers, group, policy);
    salesLedgerFromLoad = draft.salesLedger.has_value();
}

void MobileFormCore::followDefaultBillName()
{
    if (draft.partyLedger && draft.partyLedger->billWise && !draft.billNameEdited)
        draft.billName = defaultBillRefName(draft);
}

} // namespace zuvo
