// The profile tab's Actions and Advanced cards: e-mail verification, text size, theme, sample
// companies, deleting the active company's cloud data, sign-out, the free-form switch and the
// classic voucher form.

#include "config/free_form_ai.h"
#include "screens/main/app_navigator.h"
#include "screens/mobile/mobile_profile_tab_state.h"
#include "screens/theme/font_scale_notifier.h"
#include "screens/theme/theme_mode_notifier.h"
#include "services/auth/auth_service.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/company_data_guard.h"
#include "services/session/company_selection.h"
#include "services/session/demo_mode.h"
#include "utils/log.h"
#include "utils/screen_task.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

// Opens the code entry page for the signed-in user's address, and does nothing when no user is
// loaded.
void MobileProfileTabState::verifyEmail()
{
    if (!m_user)
        return;
    AppNavigator::instance()->push(u"otpVerification"_s,
                                   {{u"email"_s, m_user->email}, {u"returnToLogin"_s, false}});
}

QString MobileProfileTabState::fontSizeRowText() const
{
    const double scale = FontScaleNotifier::instance()->scale();
    QString label = u"Default"_s;
    // Scales are compared with a tolerance because doubles seldom match exactly: an option of 1.15
    // matches a stored 1.1499 but not 1.17. A scale that fits no option keeps the label "Default".
    for (const FontScaleOption &option : fontScaleOptions())
        if (std::abs(option.scale - scale) < 0.01) {
            label = QString::fromLatin1(option.label);
            break;
        }
    return u"Font Size  ·  "_s + label;
}

QString MobileProfileTabState::themeRowText() const
{
    switch (ThemeModeNotifier::instance()->mode()) {
    case ThemeModeNotifier::Light:
        return u"Theme  ·  Light"_s;
    case ThemeModeNotifier::Dark:
        return u"Theme  ·  Dark"_s;
    default:
        return u"Theme  ·  System"_s;
    }
}

void MobileProfileTabState::setFontScale(double scale)
{
    FontScaleNotifier::instance()->setScale(scale); // publishes at once; the store is not awaited
}

void MobileProfileTabState::setThemeMode(int mode)
{
    // The cast below would accept any integer, so the range is checked first. The check relies on
    // System being the lowest and Dark the highest value of the enum.
    if (mode < ThemeModeNotifier::System || mode > ThemeModeNotifier::Dark)
        return;
    ThemeModeNotifier::instance()->setMode(ThemeModeNotifier::Mode(mode));
}

bool MobileProfileTabState::sampleActive() const
{
    return DemoMode::isActiveNotifier().value().has_value();
}

QString MobileProfileTabState::sampleRowText() const
{
    const std::optional<DemoCompany> &active = DemoMode::isActiveNotifier().value();
    return active ? u"Demo · "_s + active->businessType : u"Try Demo Company"_s;
}

// A picker closed without opening a sample changes nothing, so the reload is skipped.
void MobileProfileTabState::samplePickerClosed(bool opened)
{
    if (opened)
        reload();
}

void MobileProfileTabState::setDeletingCompanyData(bool deleting)
{
    if (m_deletingCompanyData == deleting)
        return;
    m_deletingCompanyData = deleting;
    emit changed();
}

// First half of the deletion: asks whether it is allowed, then asks the user to confirm. Nothing
// is deleted here; runDeleteCompanyData does that with the pending guid and name. A call is
// ignored while a check or a deletion is running or a sample company is active.
void MobileProfileTabState::requestDeleteCompanyData()
{
    if (m_deletingCompanyData || m_checkingCompanyDelete || sampleActive())
        return;
    m_checkingCompanyDelete = true;
    // The right is asked of the backend now: the copy on this device may predate a role change.
    runScreenTask<MobileProfileTabState, std::optional<QString>>(
        this, nullptr, CompanyDataGuard::refusalToDeleteCompanyData(),
        [](MobileProfileTabState &s, std::optional<QString> refusal) {
            // Cleared first in both callbacks, because a flag left set would block each later
            // request at the guard above.
            s.m_checkingCompanyDelete = false;
            if (refusal) {
                s.showSnack(*refusal, true);
                return;
            }
            // The selection is read after the reply, so the checks below apply to the company
            // selected now, not to the one selected when the request began.
            const QString guid = s.m_selectedCompanyGuid;
            QString name =
                s.m_selectedCompany ? s.m_selectedCompany->value(u"company_name"_s).toString() : QString();
            if (!s.m_selectedCompany)
                name = u"this company"_s;
            // Asked again by guid, since the earlier sample check was made before the wait.
            if (DemoMode::isDemoGuid(guid)) {
                s.showSnack(kSampleDataCannotBeDeleted, true);
                return;
            }
            if (guid.isEmpty()) {
                s.showSnack(kNoCompanyForDelete, true);
                return;
            }
            // The guid and name are stored together, so the confirmed deletion hits the company
            // named in the dialog even if the selection changes while it is open.
            s.m_pendingDeleteGuid = guid;
            s.m_pendingDeleteName = name;
            emit s.confirmRequested(u"deleteCompanyData"_s, u"Delete Company Data?"_s,
                                    u"This permanently deletes all cloud data for \""_s + name +
                                        u"\". This cannot be undone — you can re-sync it from Tally later."_s,
                                    u"Delete"_s);
        },
        [](MobileProfileTabState &s, ScreenTaskError e) {
            s.m_checkingCompanyDelete = false;
            s.showFailure(e, CompanyDataGuard::deleteAction());
        });
}

// The order matters: the cloud data goes first, so if that fails the exception skips the local
// purge and the device keeps its copy. The companies are loaded last, so the list reflects the
// purge.
QCoro::Task<MobileProfileTabState::CompaniesLoad> MobileProfileTabState::deleteCompanyDataTask(QString guid)
{
    co_await CompanyDataGuard::deleteCloudData(guid);
    co_await purgeCompanyLocally(guid); // also moves the stored selection away from it
    CompaniesLoad load = co_await loadCompanies(false);
    co_return load;
}

void MobileProfileTabState::runDeleteCompanyData()
{
    // Taking the values also empties them, so one confirmation starts at most one deletion. A
    // repeated call finds an empty guid and returns.
    const QString guid = std::exchange(m_pendingDeleteGuid, QString());
    const QString name = std::exchange(m_pendingDeleteName, QString());
    if (guid.isEmpty() || m_deletingCompanyData)
        return;
    // Raised before the task starts, which shuts out a second request or run while this one is
    // under way.
    setDeletingCompanyData(true);
    runScreenTask<MobileProfileTabState, CompaniesLoad>(
        this, &MobileProfileTabState::setDeletingCompanyData, deleteCompanyDataTask(guid),
        [name](MobileProfileTabState &s, CompaniesLoad load) {
            // The list is applied before the message, so the page no longer rests on the old list
            // when the success is announced.
            s.applyCompanies(load);
            s.showSnack(u"\""_s + name + u"\" data deleted from cloud."_s, false);
        },
        [](MobileProfileTabState &s, ScreenTaskError e) {
            s.showFailure(e, CompanyDataGuard::deleteAction());
        });
}

// Asks for confirmation and leaves the session alone; runLogout does the sign-out and does not ask
// again.
void MobileProfileTabState::requestLogout()
{
    emit confirmRequested(u"logout"_s, u"Logout"_s, u"Are you sure you want to logout?"_s, u"Logout"_s);
}

void MobileProfileTabState::runLogout()
{
    // The login page replaces the current one after the sign-out has succeeded. On failure the
    // user stays on this page and sees the reason.
    runScreenTask<MobileProfileTabState, void>(
        this, nullptr, AuthService::logout(),
        [](MobileProfileTabState &) { AppNavigator::instance()->replace(u"login"_s); },
        [](MobileProfileTabState &s, ScreenTaskError e) { s.showFailure(e, u"logout"_s); });
}

bool MobileProfileTabState::freeFormEnabled() const
{
    return FreeFormAi::instance()->enabled();
}

void MobileProfileTabState::setFreeFormEnabled(bool enabled)
{
    FreeFormAi::instance()->setEnabled(enabled);
}

void MobileProfileTabState::openFreeFormAsk()
{
    // Checked here as well as in the switch, so a call made while free-form is off opens nothing.
    if (freeFormEnabled())
        AppNavigator::instance()->push(u"askZuvo"_s);
}

void MobileProfileTabState::openClassicVoucherForm()
{
    AppNavigator::instance()->push(u"mobileAddVoucher"_s);
}

} // namespace zuvo
