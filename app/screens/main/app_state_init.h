#pragma once
// Fills the application state with the companies of the selected workspace and settles the
// selected company. Neither throws.

#include <QCoroTask>

namespace zuvo {

// Every row of the workspace, deleted ones included, in the table's order; then the sample-company
// mode is restored. The splash, the sign-in screen and the onboarding steps run it.
QCoro::Task<> initializeAppStateForSelectedAccount();

// After a fetch of the workspace's companies: the rows not deleted, by name; a failure leaves no
// companies and no selection.
QCoro::Task<> refreshCompaniesFromLocal();

} // namespace zuvo
