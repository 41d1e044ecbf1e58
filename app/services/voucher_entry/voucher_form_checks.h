#pragma once
// The desktop form's checks before a post: the first problem of the draft in one sentence, or
// none when it may be posted. Lines are checked in list order, so the sentence names the first
// offending line. Nothing here changes the draft.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <optional>

namespace zuvo::voucher_entry {

class VoucherFormChecks
{
public:
    VoucherFormChecks(const FormDraft &draft, const VoucherMasterSet &masters,
                      const VoucherEntryPolicy &policy);

    OptText validate() const;
    OptText validateGeneric() const;
    OptText validateInventory() const;
    // The name of the first missing e-way field, as the sentence uses it; none without e-way input.
    OptText missingEwayRequiredField() const;
    bool hasEwayBillInput() const;

private:
    OptText checkLine(const EntryModel &entry) const;
    OptText checkItems() const;
    OptText checkTaxLedgers() const;
    OptText checkEway() const;
    OptText manualNumbering() const;

    const FormDraft &m_draft;
    const VoucherMasterSet &m_masters;
    const VoucherEntryPolicy &m_policy;
};

} // namespace zuvo::voucher_entry
