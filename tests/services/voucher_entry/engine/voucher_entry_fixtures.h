#pragma once
// The small masters replies of tests/fixtures/voucher_entry and a loader over them.

#include "services/voucher_entry/voucher_masters_loader.h"

#include <QString>

namespace zuvo::test::voucher_entry {

using namespace zuvo::voucher_entry;

namespace policies {
inline const VoucherEntryPolicy &form()
{
    return VoucherEntryPolicy::desktopForm();
}
inline const VoucherEntryPolicy &wizard()
{
    return VoucherEntryPolicy::desktopWizard();
}
// A ledger's GUID, "(none)" for none.
inline QString guidOf(const std::optional<LedgerRow> &ledger)
{
    return ledger ? ledger->ledgerGuid : QStringLiteral("(none)");
}
} // namespace policies

Json mastersReply(const char *file = "masters.json");
// The rows of a reply as the policy's screen builds them.
LoadedMasters built(const Json &reply, const VoucherEntryPolicy &policy);

// A loader whose selected company, backend reply and local companies row are given; a null reply
// makes the backend call fail.
struct LoaderWorld
{
    std::optional<QString> selectedGuid = QStringLiteral("co-1");
    Json reply = mastersReply();
    std::optional<SqlRow> localRow;

    VoucherMastersLoader loader() const;
    MastersLoadResult load(const VoucherEntryPolicy &policy) const;
};

// A ledger row by GUID out of the fixture, as the policy builds it.
LedgerRow ledger(const char *guid, const VoucherEntryPolicy &policy = VoucherEntryPolicy::desktopForm());

// A stock line of the fixture's Widget (9 % + 9 %, 18 % IGST) in the main godown.
ItemLine widgetLine(const char *qty, const char *rate, const char *unit = "Nos");
// A voucher type of that primary type, named after it, GUID "vt-" + its name in lower case.
VoucherTypeRow typeRow(const char *primary, const char *numbering = "Automatic");

} // namespace zuvo::test::voucher_entry
