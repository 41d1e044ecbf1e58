#include "screens/mobile/mobile_profile_tab_state.h"

#include "config/free_form_ai.h"
#include "screens/main/app_navigator.h"
#include "screens/theme/font_scale_notifier.h"
#include "screens/theme/theme_mode_notifier.h"
#include "services/api/account_service.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/profile_card_state.h"

#include <QMetaObject>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

constexpr std::chrono::milliseconds kProfileFadeFrame{16};

// The stored user record, or none when it does not decode (a record without `user_id`, say): the
// page then shows the empty profile instead of never leaving its spinner.
std::optional<User> decodeProfileUser(const std::optional<QString> &stored)
{
    if (!stored || stored->trimmed().isEmpty())
        return std::nullopt;
    try {
        return User::fromJson(json::parse(stored->toUtf8()));
    } catch (const std::exception &e) {
        log::line(u"Stored user record not read: "_s + log::redactedWhat(e));
        return std::nullopt;
    }
}

double profileFadeCurve(double t)
{
    const double u = 1.0 - std::clamp(t, 0.0, 1.0);
    return 1.0 - u * u * u;
}

} // namespace

MobileProfileTabState::MobileProfileTabState(QObject *parent) : QObject(parent)
{
    // Rows that follow application-wide settings change when another screen changes them.
    for (ValueNotifierBase *followed : std::initializer_list<ValueNotifierBase *>{
             FontScaleNotifier::instance(), ThemeModeNotifier::instance(), &DemoMode::isActiveNotifier(),
             FreeFormAi::instance(), &AccountService::instance().selectedAccountNotifier()})
        connect(followed, &ValueNotifierBase::changed, this, &MobileProfileTabState::changed);
    connect(AppNavigator::instance(), &AppNavigator::screenClosed, this,
            &MobileProfileTabState::screenClosed);
    // Companies fetched or chosen on another tab (Home's "Fetch Companies from Cloud") show here
    // too, as the desktop's settings follow them; a first load still running reads them anyway.
    const auto companiesMoved = [this] {
        if (!m_loading)
            startCompaniesLoad(false);
    };
    connect(&SecureStorage::companiesListVersionNotifier(), &ValueNotifierBase::changed, this,
            companiesMoved);
    connect(&SecureStorage::selectedCompanyGuidNotifier(), &ValueNotifierBase::changed, this, companiesMoved);
}

MobileProfileTabState::~MobileProfileTabState() = default;

void MobileProfileTabState::componentComplete()
{
    reload();
}

void MobileProfileTabState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString MobileProfileTabState::initials() const
{
    // Runs of spaces make empty words, which give no letter, as on the desktop's card.
    return ProfileCardState::initialsFor(m_user ? m_user->fullName : QString());
}

void MobileProfileTabState::reload()
{
    ++m_runningLoads;
    runScreenTask<MobileProfileTabState, FullLoad>(
        this, nullptr, loadAll(),
        [](MobileProfileTabState &s, FullLoad load) {
            --s.m_runningLoads;
            s.m_user = std::move(load.user);
            s.applyAccount(load.account);
            s.applyCompanies(load.companies);
            s.startFade();
        },
        [](MobileProfileTabState &s, ScreenTaskError e) {
            // The page still replaces the spinner; what could not be read stays empty.
            --s.m_runningLoads;
            log::line(u"Profile load failed: "_s + log::errorText(e));
            s.m_cloudError = UserMessages::friendly(e, u"load companies"_s);
            emit s.changed();
            s.startFade();
        });
}

QCoro::Task<MobileProfileTabState::FullLoad> MobileProfileTabState::loadAll()
{
    FullLoad load;
    const std::optional<QString> storedUser = co_await SecureStorage::getUser();
    load.user = decodeProfileUser(storedUser);
    load.account = co_await loadAccount();
    load.companies = co_await loadCompanies(true);
    co_return load;
}

void MobileProfileTabState::startFade()
{
    if (!m_loading)
        return; // later loads update the page in place
    setLoading(false);
    emit loaded();
    m_fadeStart = Clock::instance().now();
    const quint64 started = ++m_fadeRun;
    m_fadeTimer = Clock::instance().every(kProfileFadeFrame, [this, started] {
        const double t = double(m_fadeStart.msecsTo(Clock::instance().now())) / double(kFadeDuration.count());
        m_fadeOpacity = profileFadeCurve(t);
        emit fadeChanged();
        if (t >= 1.0)
            // Not stopped from inside its own tick: the reset runs once the tick has returned.
            QMetaObject::invokeMethod(
                this,
                [this, started] {
                    if (started == m_fadeRun)
                        m_fadeTimer.reset();
                },
                Qt::QueuedConnection);
    });
}

void MobileProfileTabState::showFailure(std::exception_ptr error, const QString &whileDoing)
{
    showSnack(UserMessages::friendly(error, whileDoing), true);
}

void MobileProfileTabState::confirm(const QString &action)
{
    if (action == "deleteWorkspace"_L1)
        runDeleteWorkspace();
    else if (action == "deleteCompanyData"_L1)
        runDeleteCompanyData();
    else if (action == "logout"_L1)
        runLogout();
}

} // namespace zuvo
