/*
 * Holds the tab and company state of the application frame and derives from it what the QML side
 * shows. Changes of the selected company or of the demo mode arrive through two notifiers and run
 * followSelectedCompany, which updates the company key and, on the phone, may schedule the insight
 * decks. Switching the face runs the same path, because the phone-only steps are skipped while the
 * desktop face is active. Work that must follow the current frame is posted with zero-delay timers
 * bound to this object, so it is dropped if the shell goes away first.
 */
#include "screens/main/app_shell_state.h"

#include "decks/onb_deck_launcher.h"
#include "screens/main/app_navigator.h"
#include "screens/main/app_state_init.h"
#include "services/session/demo_mode.h"
#include "state/app_state.h"
#include "utils/log.h"

#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>
#include <array>

namespace zuvo {

namespace {
struct Dest
{
    const char *label;
    const char *icon;
    const char *description;
};

constexpr std::array<Dest, 3> kDesktop{{
    {"Home", "home", "Sync controls and quick actions"},
    {"Analytics", "report", "Standard financial reports — P&L, Balance Sheet, Trial Balance, GST"},
    {"Settings", "settings", "Companies, account, and data controls"},
}};
constexpr std::array<Dest, 4> kMobile{{
    {"Home", "home", nullptr},
    {"Analytics", "analytics", nullptr},
    {"Reports", "bar_chart", nullptr},
    {"Profile", "person", nullptr},
}};

// Gives the position in the list or -1. "Reports" is 2 in the phone's list and -1 in the
// desktop's.
template <typename List> int indexOf(const List &list, const QString &label)
{
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const Dest &d) { return label == QString::fromUtf8(d.label); });
    return it == list.end() ? -1 : int(it - list.begin());
}
} // namespace

AppShellState::AppShellState(QObject *parent) : QObject(parent)
{
    connect(&AppState::selectedCompanyNotifier(), &ValueNotifierBase::changed, this,
            &AppShellState::followSelectedCompany);
    connect(&DemoMode::isActiveNotifier(), &ValueNotifierBase::changed, this,
            &AppShellState::followSelectedCompany);
    // The notifiers report only changes, so the company already selected has to be read once here.
    followSelectedCompany();
}

void AppShellState::followSelectedCompany()
{
    const std::optional<Company> &selected = AppState::selectedCompany();
    const std::optional<DemoCompany> sample = DemoMode::active();
    // A selected company wins over an active sample; with neither, the GUID is empty and the key
    // becomes "none".
    setCompanyGuid(selected ? selected->company_guid : sample ? sample->companyGuid : QString());
    // On the phone an active sample company is also the selected one, once this frame is drawn.
    if (m_isMobile && sample && (!selected || selected->company_guid != sample->companyGuid)) {
        // The sample is copied into the closure because the local one is gone when the timer
        // fires.
        QTimer::singleShot(0, this, [company = *sample] { DemoMode::ensureSelected(company); });
    }
    openDeckIfFirstTime();
}

void AppShellState::openDeckIfFirstTime()
{
    const std::optional<Company> &selected = AppState::selectedCompany();
    // followSelectedCompany can run repeatedly for one company, and the remembered GUID stops a
    // second offer. Only the last GUID is kept, so choosing A, B and A again passes this check
    // three times.
    if (!m_isMobile || !selected || selected->company_guid.isEmpty() || selected->company_guid == m_deckGuid)
        return;
    m_deckGuid = selected->company_guid;
    // After this frame, so the deck lands on top of the shell's own first screen.
    QTimer::singleShot(0, this, [this, company = *selected] {
        // A company chosen and replaced within one frame offers nothing: only the one left selected.
        const std::optional<Company> &now = AppState::selectedCompany();
        if (!now || now->company_guid != company.company_guid)
            return;
        // The lambda captures nothing and takes its values as parameters: those are copied into
        // the coroutine frame, while captures would die with the temporary lambda at the first
        // suspension. The QPointer turns null if the shell is destroyed during the wait.
        [](QPointer<QObject> shell, Company chosen) -> QCoro::Task<> {
            try {
                co_await OnbDeckLauncher::openIfFirstTime(AppNavigator::instance(), shell, chosen);
            } catch (const std::exception &e) {
                // Nobody awaits this task, so an exception has to be handled here.
                log::line(QStringLiteral("AppShell · insight decks not opened · ") + log::redactedWhat(e));
            }
        }(this, company);
    });
}

void AppShellState::handleCompaniesChanged()
{
    // The task is not awaited; it catches its own errors.
    refreshCompaniesFromLocal();
}

void AppShellState::setIsMobile(bool mobile)
{
    if (m_isMobile == mobile)
        return;
    m_isMobile = mobile;
    emit isMobileChanged();
    // The company is evaluated again for the new face, since the sample selection and the decks
    // were skipped while the shell was not mobile.
    followSelectedCompany();
    emit askVisibleChanged();
}

QVariantList AppShellState::destinations() const
{
    QVariantList list;
    auto add = [&](const Dest &d) {
        list.append(QVariantMap{
            {QStringLiteral("label"), QString::fromUtf8(d.label)},
            {QStringLiteral("icon"), QString::fromUtf8(d.icon)},
            {QStringLiteral("description"), d.description ? QString::fromUtf8(d.description) : QString()}});
    };
    if (m_isMobile)
        std::for_each(kMobile.begin(), kMobile.end(), add);
    else
        std::for_each(kDesktop.begin(), kDesktop.end(), add);
    return list;
}

void AppShellState::setCurrentIndex(int index)
{
    // Out-of-range values land on the nearest tab: 7 becomes 3 on the phone and 2 on the desktop,
    // and -1 becomes 0.
    index = std::clamp(index, 0, int(m_isMobile ? kMobile.size() : kDesktop.size()) - 1);
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
    emit askVisibleChanged();
}

void AppShellState::setCompanyGuid(const QString &guid)
{
    const QString key = guid.isEmpty() ? QStringLiteral("none") : guid;
    if (m_companyKey == key)
        return;
    m_companyKey = key;
    m_hasCompany = !guid.isEmpty();
    // This also notifies companyKey, so it is sent when one company replaces another although
    // hasCompany stays true.
    emit hasCompanyChanged();
    emit askVisibleChanged();
}

bool AppShellState::goToTab(const QString &label)
{
    const int index = m_isMobile ? indexOf(kMobile, label) : indexOf(kDesktop, label);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

QString AppShellState::noCompanyTitle(const QString &label)
{
    return label == QLatin1String("Home") ? QStringLiteral("Dashboard") : label;
}

} // namespace zuvo
