#pragma once
// The phone wizard over a masters reply and a queue of its own: the simulator company's masters
// (tests/fixtures/voucher_entry/sim_company_masters.json) unless a test changes them, a stored
// owner, and a queue that records each voucher or fails while told to.

#include "screens/vouchers/mobile/mobile_add_voucher_wizard_screen_state.h"
#include "utils/json.h"

#include <QString>
#include <memory>
#include <vector>

namespace zuvo::test::mobile_wizard {

using namespace Qt::StringLiterals;

struct WizardWorld
{
    Json masters;
    QString role = u"owner"_s;
    std::shared_ptr<std::vector<PendingVoucher>> queued = std::make_shared<std::vector<PendingVoucher>>();
    std::shared_ptr<bool> queueFails = std::make_shared<bool>(false);
    // The selected company; none stands for a phone that has not picked one yet.
    std::shared_ptr<std::optional<QString>> company =
        std::make_shared<std::optional<QString>>(u"sim-company"_s);

    WizardWorld();
    MobileAddVoucherWizardScreenState::Ports ports() const;
};

struct WizardLine
{
    int stock; // position among the masters' stock items
    const char *qty;
    const char *rate;
};

// A sale within the company's state to its first bill-wise debtor of that state, the lines in its
// first godown, the defaults for every ledger.
void fillIntraStateSale(MobileAddVoucherWizardScreenState &w, const std::vector<WizardLine> &lines);
// The same to its first debtor registered in another state (IGST).
void fillInterStateSale(MobileAddVoucherWizardScreenState &w, const std::vector<WizardLine> &lines);
// From the first step to the last, each step passing.
void jumpToReview(MobileAddVoucherWizardScreenState &w);

} // namespace zuvo::test::mobile_wizard
