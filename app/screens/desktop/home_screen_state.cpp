#include "screens/desktop/home_screen_state.h"

#include "onboarding/onb_deck_hosts.h"
#include "screens/main/app_navigator.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

bool present(const std::optional<QString> &guid)
{
    return guid && !guid->isEmpty();
}

QVariantMap action(const QString &name, const QString &title, const QString &subtitle, const QString &icon)
{
    return {{u"action"_s, name}, {u"title"_s, title}, {u"subtitle"_s, subtitle}, {u"icon"_s, icon}};
}

} // namespace

HomeScreenState::HomeScreenState(QObject *parent) : QObject(parent)
{
    connect(&SecureStorage::selectedCompanyGuidNotifier(), &ValueNotifierBase::changed, this,
            &HomeScreenState::refreshCompany);
}

void HomeScreenState::componentComplete()
{
    runScreenTask(
        this, readStored(), [](HomeScreenState &state, Stored stored) { state.applyStored(stored); },
        [](HomeScreenState &, ScreenTaskError e) {
            log::line(u"Home could not read the stored session: "_s +
                      log::redact(UserMessages::errorText(e)));
        });
}

void HomeScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

bool HomeScreenState::showVerificationBanner() const
{
    return m_user && !m_user->isVerified && !m_federatedSession;
}

QVariantList HomeScreenState::quickActions()
{
    return {
        action(u"addVoucher"_s, u"Add Voucher"_s, u"Create and post a voucher to Tally"_s, u"receipt_long"_s),
        action(u"addVoucherWizard"_s, u"Add Voucher New"_s,
               u"Step-by-step voucher entry — one question per screen"_s, u"checklist"_s),
        action(u"pendingVouchers"_s, u"Pending Vouchers"_s,
               u"Fetch mobile vouchers and write pending entries to Tally"_s, u"cloud_done"_s),
        action(u"questionBank"_s, u"Question Bank"_s,
               u"Ready-made questions on your books — sales, parties, stock, dues"_s, u"quiz"_s)};
}

QCoro::Task<HomeScreenState::Stored> HomeScreenState::readStored()
{
    Stored stored;
    stored.user = co_await SecureStorage::getUser();
    stored.companyGuid = co_await SecureStorage::getSelectedCompanyGuid();
    stored.federated = co_await SecureStorage::hasFederatedSession();
    co_return stored;
}

QCoro::Task<std::optional<QString>> HomeScreenState::readCompanyGuid()
{
    co_return co_await SecureStorage::getSelectedCompanyGuid();
}

void HomeScreenState::applyStored(const Stored &stored)
{
    m_user.reset();
    if (stored.user) {
        try {
            m_user = User::fromJson(json::parse(stored.user->toUtf8()));
        } catch (const std::exception &) {
            // Counts as no user: the banner hides and the inbox asks to log in.
            log::line(u"The stored user record is unreadable; Home goes on without a user"_s);
        }
    }
    m_hasCompany = present(stored.companyGuid);
    m_federatedSession = stored.federated;
    m_loading = false;
    emit changed();
    emit loaded();
}

void HomeScreenState::refreshCompany()
{
    runScreenTask(
        this, readCompanyGuid(),
        [](HomeScreenState &state, std::optional<QString> guid) {
            if (state.m_hasCompany == present(guid))
                return;
            state.m_hasCompany = present(guid);
            emit state.changed();
        },
        [](HomeScreenState &, ScreenTaskError e) {
            log::line(u"Home could not read the selected company: "_s +
                      log::redact(UserMessages::errorText(e)));
        });
}

void HomeScreenState::openForCompany(const QString &route)
{
    // The stored GUID at the moment of the tap decides, not what the page shows.
    runScreenTask(
        this, readCompanyGuid(),
        [route](HomeScreenState &, std::optional<QString> guid) {
            if (!present(guid)) {
                MessageHelper::showError(kSelectCompanyFirst);
                return;
            }
            AppNavigator::instance()->push(route);
        },
        [](HomeScreenState &, ScreenTaskError e) { MessageHelper::showError(UserMessages::friendly(e)); });
}

void HomeScreenState::run(const QString &action)
{
    if (action == u"addVoucher"_s)
        openForCompany(u"addVoucher"_s);
    else if (action == u"addVoucherWizard"_s)
        openForCompany(u"addVoucherWizard"_s);
    else if (action == u"pendingVouchers"_s) {
        if (!m_user)
            MessageHelper::showError(kLogInFirst);
        else
            AppNavigator::instance()->push(u"voucherInbox"_s);
    } else if (action == u"questionBank"_s)
        AppNavigator::instance()->push(u"questionBank"_s);
    else if (action == u"askZuvo"_s)
        AppNavigator::instance()->push(u"askRouter"_s);
}

void HomeScreenState::verifyEmail()
{
    if (m_user)
        AppNavigator::instance()->push(u"otpVerification"_s,
                                       {{u"email"_s, m_user->email}, {u"returnToLogin"_s, false}});
}

QString HomeScreenState::wireDeckWarmup()
{
    const std::optional<Company> &company = AppState::selectedCompany();
    if (!company || company->company_guid.isEmpty())
        return {};
    wireOnbRunway();
    wireOnbCollections();
    return u"onb-warm-"_s + company->company_guid;
}

} // namespace zuvo
