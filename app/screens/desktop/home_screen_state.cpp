/*
 * Backs the Home page with a snapshot of the stored session and the sync state of the selected
 * company. Once QML completes the component, a coroutine reads the user, the company GUID and the
 * federated flag together; applyStored publishes them, signals loaded and then asks the server for
 * the company's meta record. Later changes arrive through two notifiers: one rereads the stored
 * GUID, the other rechecks the record when no sync runs. The asynchronous reads go through
 * runScreenTask, whose callbacks get the state as a reference. Because answers can come late,
 * checkSyncState drops one for a company that is no longer selected.
 */
#include "screens/desktop/home_screen_state.h"

#include "decks/onb_deck_hosts.h"
#include "screens/main/app_navigator.h"
#include "services/api/ask_zuvo_api.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "state/app_state.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

// An empty GUID counts as no company, the same as an unset one.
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
    // A run that starts hides the notice; one that ends may have completed the books.
    connect(&BackgroundSyncService::instance().status(), &ValueNotifierBase::changed, this, [this] {
        // The record is reread only when no run is active; during a run partialNotice() answers
        // empty, whatever m_partialNotice holds.
        if (!BackgroundSyncService::instance().isRunning())
            checkSyncState();
        // Emitted even when no field changed, because partialNotice() also depends on isRunning().
        emit changed();
    });
}

QString HomeScreenState::partialNotice() const
{
    return BackgroundSyncService::instance().isRunning() ? QString() : m_partialNotice;
}

QString HomeScreenState::partialNoticeFor(const Json &meta)
{
    // A record of the wrong shape tells nothing about the books: no notice.
    if (!meta.is_object() || !meta.contains("company") || !meta["company"].is_object())
        return {};
    const Json &company = meta["company"];
    // Only the exact text "in_progress" yields a notice; a missing, non-string or other value
    // counts as nothing to report.
    if (!company.contains("sync_process") || !company["sync_process"].is_string() ||
        company["sync_process"].get<std::string>() != "in_progress")
        return {};
    const QString name =
        company["company_name"].is_string() ? json::text(company, "company_name") : QString();
    // Stays empty when the date is missing or unreadable; the notice then leaves the date out.
    QString since;
    if (company.contains("updated_at") && company["updated_at"].is_string()) {
        // The server writes "yyyy-MM-dd HH:mm:ss[.fff]" or its ISO form with a "T".
        QString at = json::text(company, "updated_at").left(19);
        // For "2026-06-04T09:05:00.123" the cut to 19 characters drops the fraction and this line
        // gives "2026-06-04 09:05:00", so one format string parses both forms; the notice then
        // says "(since 4 Jun 2026, 09:05)".
        at.replace(QLatin1Char('T'), QLatin1Char(' '));
        const QDateTime when = QDateTime::fromString(at, u"yyyy-MM-dd HH:mm:ss"_s);
        if (when.isValid())
            since = u" (since "_s + when.toString(u"d MMM yyyy, HH:mm"_s) + u")"_s;
    }
    return u"These figures may be partial: the last sync of "_s +
           (name.trimmed().isEmpty() ? u"this company"_s : name) + u" did not finish"_s + since +
           u". Sync again to complete them."_s;
}

// Derives both the notice and the name that syncAgain() passes on from the company's meta record.
// Without a company it makes no request and emits changed only if there was a notice to remove.
void HomeScreenState::checkSyncState()
{
    if (!present(m_companyGuid)) {
        if (!m_partialNotice.isEmpty()) {
            m_partialNotice.clear();
            emit changed();
        }
        return;
    }
    // The callback compares against its own copy, since m_companyGuid may change before the answer
    // arrives.
    const QString guid = *m_companyGuid;
    runScreenTask<HomeScreenState, Json>(
        this, nullptr, AskZuvoApi::instance().getCompanyMeta(guid),
        [guid](HomeScreenState &state, Json meta) {
            if (state.m_companyGuid != guid)
                return; // another company was selected meanwhile
            state.m_partialNotice = partialNoticeFor(meta);
            // A record that is not an object becomes an empty one, so the name is cleared instead
            // of kept from an earlier answer.
            const Json company = meta.is_object() ? json::object(meta, "company") : Json::object();
            state.m_companyName = company.contains("company_name") && company["company_name"].is_string()
                                      ? json::text(company, "company_name")
                                      : QString();
            emit state.changed();
        },
        [](HomeScreenState &, ScreenTaskError e) {
            // Without the record nothing is known to be partial; the figures show as they are.
            log::line(u"Home could not read the company's sync state: "_s +
                      log::redact(UserMessages::errorText(e)));
        });
}

void HomeScreenState::syncAgain()
{
    if (!present(m_companyGuid) || BackgroundSyncService::instance().isRunning())
        return;
    // The strip above the tabs shows the run; nothing waits for it here.
    BackgroundSyncService::instance().startFullSync(*m_companyGuid, m_companyName);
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

// Without a user record there is nothing to verify, so the banner stays hidden; a federated
// session hides it even for an unverified user.
bool HomeScreenState::showVerificationBanner() const
{
    return m_user && !m_user->isVerified && !m_federatedSession;
}

// The names are those run() compares against; a name it does not know would open nothing.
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

// The three reads run one after another, and an exception in one abandons the whole result, so
// applyStored gets a complete set or is not called.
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
    // Cleared first, so a missing or unreadable record cannot leave an earlier user in place.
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
    m_companyGuid = stored.companyGuid;
    m_federatedSession = stored.federated;
    m_loading = false;
    // The fields are written before the signals: bindings see the new values before loaded starts
    // the fade, and the sync check works on the new m_companyGuid.
    emit changed();
    emit loaded();
    checkSyncState();
}

void HomeScreenState::refreshCompany()
{
    runScreenTask(
        this, readCompanyGuid(),
        [](HomeScreenState &state, std::optional<QString> guid) {
            // The old notice is dropped at once, since it describes the previous company;
            // checkSyncState then asks about the new GUID or, with none selected, returns.
            if (state.m_companyGuid != guid) {
                state.m_companyGuid = guid;
                state.m_partialNotice.clear();
                state.checkSyncState();
            }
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

// The two voucher entry routes need a selected company, the inbox needs a user, and the question
// bank and ask routes open without either check. An unknown name does nothing.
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

// The key carries the company GUID, so another company yields another key. With no company it
// returns before either host is wired.
QString HomeScreenState::wireDeckWarmup()
{
    const std::optional<Company> &company = AppState::selectedCompany();
    if (!company || company->company_guid.isEmpty())
        return {};
    wireOnbOutflow();
    wireOnbCollections();
    return u"onb-warm-"_s + company->company_guid;
}

} // namespace zuvo
