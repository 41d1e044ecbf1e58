/*
 * Gives the profile page's cards their behaviour. The company, workspace and actions cards hold no
 * data: they pass reads and actions to the tab they refer to and repeat its changed signal as
 * their own, so a change anywhere in the tab makes the bindings of all three read again. The snack
 * stands apart, with its own message, log and timer. Showing a message starts the timer, whose
 * tick queues a hide that applies only if no newer message has been shown since.
 */
#include "screens/mobile/profile_tab_parts.h"

#include "screens/mobile/mobile_profile_tab_state.h"

#include <QMetaObject>

using namespace Qt::StringLiterals;

namespace zuvo {

// Keeps a plain reference, so the tab must outlive the card. Connecting signal to signal forwards
// each change without a slot, and the one signal serves all the card's notifying properties.
ProfileCompanyCardsState::ProfileCompanyCardsState(MobileProfileTabState &tab) : m_tab(tab)
{
    connect(&tab, &MobileProfileTabState::changed, this, &ProfileCompanyCardsState::changed);
}

QVariantList ProfileCompanyCardsState::companies() const
{
    return m_tab.companies();
}
bool ProfileCompanyCardsState::hasCompanies() const
{
    return m_tab.hasCompanies();
}
QString ProfileCompanyCardsState::selectedCompanyGuid() const
{
    return m_tab.selectedCompanyGuid();
}
QString ProfileCompanyCardsState::selectedCompanyTitle() const
{
    return m_tab.selectedCompanyTitle();
}
QString ProfileCompanyCardsState::selectedCompanyAddress() const
{
    return m_tab.selectedCompanyAddress();
}
QString ProfileCompanyCardsState::noCompaniesText() const
{
    return m_tab.noCompaniesText();
}
QVariantList ProfileCompanyCardsState::typeRows() const
{
    return m_tab.typeRows();
}
bool ProfileCompanyCardsState::loadingTypes() const
{
    return m_tab.loadingTypes();
}
bool ProfileCompanyCardsState::typesExpanded() const
{
    return m_tab.typesExpanded();
}
void ProfileCompanyCardsState::setTypesExpanded(bool expanded)
{
    m_tab.setTypesExpanded(expanded);
}
QString ProfileCompanyCardsState::typeSummary() const
{
    return m_tab.typeSummary();
}
bool ProfileCompanyCardsState::typeSummaryAllSet() const
{
    return m_tab.typeSummaryAllSet();
}
QVariantList ProfileCompanyCardsState::businessTypes()
{
    // The choices come from a static function and do not depend on the tab's state, which is why
    // the property can be constant.
    return MobileProfileTabState::businessTypes();
}
void ProfileCompanyCardsState::companiesFetched()
{
    m_tab.companiesFetched();
}
void ProfileCompanyCardsState::selectCompany(int index)
{
    m_tab.selectCompany(index);
}
void ProfileCompanyCardsState::pickBusinessType(const QString &companyGuid, const QString &typeId)
{
    m_tab.pickBusinessType(companyGuid, typeId);
}

// The same forwarding as in the company cards: without this connection the workspace bindings
// would keep their first values.
ProfileWorkspaceCardState::ProfileWorkspaceCardState(MobileProfileTabState &tab) : m_tab(tab)
{
    connect(&tab, &MobileProfileTabState::changed, this, &ProfileWorkspaceCardState::changed);
}

bool ProfileWorkspaceCardState::hasWorkspace() const
{
    return m_tab.hasWorkspace();
}
QString ProfileWorkspaceCardState::workspaceTitle() const
{
    return m_tab.workspaceTitle();
}
QString ProfileWorkspaceCardState::workspaceRoleLine() const
{
    return m_tab.workspaceRoleLine();
}
QString ProfileWorkspaceCardState::workspaceAccessLine() const
{
    return m_tab.workspaceAccessLine();
}
bool ProfileWorkspaceCardState::workspaceBusy() const
{
    return m_tab.workspaceBusy();
}
int ProfileWorkspaceCardState::workspaceCount() const
{
    return m_tab.workspaceCount();
}
QVariantMap ProfileWorkspaceCardState::workspaceSheet() const
{
    return m_tab.workspaceSheet();
}
void ProfileWorkspaceCardState::openWorkspaceSheet()
{
    m_tab.openWorkspaceSheet();
}
void ProfileWorkspaceCardState::switchWorkspace()
{
    m_tab.switchWorkspace();
}
void ProfileWorkspaceCardState::manageWorkspace()
{
    m_tab.manageWorkspace();
}
void ProfileWorkspaceCardState::requestRename()
{
    m_tab.requestRename();
}
void ProfileWorkspaceCardState::renameWorkspace(const QString &name)
{
    m_tab.renameWorkspace(name);
}
void ProfileWorkspaceCardState::requestDeleteWorkspace()
{
    m_tab.requestDeleteWorkspace();
}

// Text size, theme and the switches are read through the tab as well, so their rows refresh on its
// signal and not from the setters below.
ProfileActionsCardState::ProfileActionsCardState(MobileProfileTabState &tab) : m_tab(tab)
{
    connect(&tab, &MobileProfileTabState::changed, this, &ProfileActionsCardState::changed);
}

QString ProfileActionsCardState::fontSizeRowText() const
{
    return m_tab.fontSizeRowText();
}
QString ProfileActionsCardState::themeRowText() const
{
    return m_tab.themeRowText();
}
bool ProfileActionsCardState::sampleActive() const
{
    return m_tab.sampleActive();
}
QString ProfileActionsCardState::sampleRowText() const
{
    return m_tab.sampleRowText();
}
bool ProfileActionsCardState::deletingCompanyData() const
{
    return m_tab.deletingCompanyData();
}
bool ProfileActionsCardState::freeFormEnabled() const
{
    return m_tab.freeFormEnabled();
}
void ProfileActionsCardState::setFontScale(double scale)
{
    m_tab.setFontScale(scale);
}
void ProfileActionsCardState::setThemeMode(int mode)
{
    m_tab.setThemeMode(mode);
}
void ProfileActionsCardState::samplePickerClosed(bool opened)
{
    m_tab.samplePickerClosed(opened);
}
void ProfileActionsCardState::requestDeleteCompanyData()
{
    m_tab.requestDeleteCompanyData();
}
void ProfileActionsCardState::setFreeFormEnabled(bool enabled)
{
    m_tab.setFreeFormEnabled(enabled);
}
void ProfileActionsCardState::openFreeFormAsk()
{
    m_tab.openFreeFormAsk();
}
void ProfileActionsCardState::openClassicVoucherForm()
{
    m_tab.openClassicVoucherForm();
}

ProfileSnackState::ProfileSnackState() = default;
ProfileSnackState::~ProfileSnackState() = default;

// Replaces a message still on show instead of queueing behind it, and gives the new one its full
// time. The log keeps both.
void ProfileSnackState::show(const QString &text, bool error)
{
    m_shown = Shown{text, error};
    m_log << (error ? u"error: "_s : u"success: "_s) + text;
    // Numbers the message so that a late hide can tell whether it is still the current one.
    const quint64 shown = ++m_serial;
    // Assigning the new timer releases the one that belonged to the earlier message.
    m_timer = Clock::instance().every(error ? kErrorDuration : kSuccessDuration, [this, shown] {
        // Not stopped from inside its own tick: the hide runs once the tick has returned.
        QMetaObject::invokeMethod(
            this,
            [this, shown] {
                // Suppose message 1's tick has queued its hide and message 2 is shown before that
                // runs: 1 no longer equals the serial 2, so message 2 stays.
                if (shown == m_serial)
                    hide();
            },
            Qt::QueuedConnection);
    });
    emit changed();
}

// Reached from a tap or from the queued hide. A second call finds no message and emits nothing.
// Dropping the timer matters because it repeats and would otherwise go on ticking.
void ProfileSnackState::hide()
{
    if (!m_shown)
        return;
    m_shown.reset();
    m_timer.reset();
    emit changed();
}

} // namespace zuvo
