/*
 * Builds the connector instructions, on screen and as a message to share, from the download
 * address, the flow's workspace name and the login to use. delegated() picks between two wordings:
 * one for the user's own PC, one for an invited team member. The address is read once at
 * construction and the signed-in e-mail once, when the first flow is set. Continue and back only
 * move the flow and wait for neither copying nor sharing.
 */
#include "screens/onboarding/mobile/steps/mob_install_connector_step_state.h"

#include "config/connector_download.h"
#include "platform/plugin_channels.h"
#include "services/session/secure_storage.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

// The strings are taken by value so that they live in the coroutine frame; references could dangle
// once the call is suspended.
QCoro::Task<> shareThroughSheet(QString text, QString subject)
{
    const QVariantMap arguments{{u"text"_s, text}, {u"subject"_s, subject}};
    const QString channel = QLatin1String(channels::kShare);
    const QString method = u"shareText"_s;
    co_await PluginChannels::invoke(channel, method, arguments);
}

QString quoted(const QString &text)
{
    return u"\""_s + text + u"\""_s;
}

} // namespace

MobInstallConnectorStepState::Ports MobInstallConnectorStepState::defaultPorts()
{
    return Ports{
        [] { return SecureStorage::getUserEmail(); },
        [] { return ConnectorDownload::url(); },
        [](QString text) {
            if (QClipboard *clipboard = QGuiApplication::clipboard())
                clipboard->setText(text);
        },
        [](QString text, QString subject) { return shareThroughSheet(std::move(text), std::move(subject)); },
        [](QString message) {
            MessageHelper::replaceWith(SnackBarQueue::Plain, message, std::chrono::seconds(4));
        },
    };
}

void MobInstallConnectorStepState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

// m_url is filled by calling m_ports, which works because m_ports is declared first in the class
// and members are built in declaration order. Reading the address just this once is also what lets
// linkText and linkConfigured be CONSTANT properties.
MobInstallConnectorStepState::MobInstallConnectorStepState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts)), m_url(m_ports.downloadUrl())
{
}

void MobInstallConnectorStepState::setFlow(MobileOnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    // The workspace name and invited addresses come from the flow, so the texts are refreshed now
    // and do not wait for the e-mail, which brings a second signal when it arrives.
    emit changed();
    if (!m_flow || m_opened)
        return;
    // Keeps the e-mail read to a single run, even if another flow is set later.
    m_opened = true;
    runScreenTask<MobInstallConnectorStepState, std::optional<QString>>(
        this, m_ports.getUserEmail(),
        [](MobInstallConnectorStepState &s, std::optional<QString> email) {
            s.m_userEmail = SecureStorage::normalizeUserIdentifier(email.value_or(QString()));
            emit s.changed();
        },
        [](MobInstallConnectorStepState &, ScreenTaskError e) {
            // No stored user to read: the texts say "this same email".
            log::line(u"[ONBOARDING] Signed-in e-mail not read: "_s + log::errorText(e));
        });
}

// invitedEmails is a plain field with no signal of its own. QML bindings see a change to it only
// when this object next emits changed, so the list should be filled before the flow is set here.
bool MobInstallConnectorStepState::delegated() const
{
    return m_flow && !m_flow->invitedEmails.isEmpty();
}

QString MobInstallConnectorStepState::workspace() const
{
    // The fallback matches the name a new flow starts with, so the texts read the same with or
    // without a flow.
    return m_flow ? m_flow->workspaceName() : u"Main workspace"_s;
}

QString MobInstallConnectorStepState::loginEmail() const
{
    // delegated() is true only with a live flow, which makes the dereference below valid. Two
    // invited addresses come out as one string, separated by a comma and a space.
    if (delegated())
        return m_flow->invitedEmails.join(u", "_s);
    return m_userEmail.isEmpty() ? u"this same email"_s : m_userEmail;
}

QString MobInstallConnectorStepState::title() const
{
    return delegated() ? u"Send these steps\nto your team member."_s
                       : u"Your books come\nfrom your Windows PC."_s;
}

QString MobInstallConnectorStepState::text() const
{
    if (delegated())
        return u"Tally Prime runs on Windows, so the connector has to be installed there. Share the steps "
               u"below "
               u"with "_s +
               loginEmail() + u" — the download link and the workspace name are already in the message."_s;
    return u"Tally Prime runs on Windows, so the Zuvo connector there does the syncing. Set it up once and "
           u"the "
           u"company appears on this phone on its own."_s;
}

QVariantList MobInstallConnectorStepState::steps() const
{
    const auto step = [](const QString &title, const QString &text) {
        return QVariantMap{{u"title"_s, title}, {u"text"_s, text}};
    };
    // The login differs by mode: the invited addresses when delegated, otherwise the user's own
    // e-mail or its fallback phrase. Only the third step changes its wording with the mode, so
    // there are five steps either way.
    const QString login = loginEmail();
    return {
        step(u"Download Zuvo for Windows"_s, u"On the PC where Tally Prime runs — not on this phone."_s),
        step(u"Run the installer and open Zuvo"_s, u"It talks to Tally over its own XML port on this PC."_s),
        delegated()
            ? step(u"Sign in with the invited email"_s,
                   u"Use "_s + login +
                       u" — the email invited to this workspace, not yours. The invitation email has the "
                       u"link to accept."_s)
            : step(u"Sign in"_s, u"Use "_s + login + u" — the same account as this phone."_s),
        step(u"Pick the right workspace"_s,
             u"Choose "_s + quoted(workspace()) +
                 u" — whatever the connector syncs there is what this phone reads."_s),
        step(u"Open the company in Tally, then Sync"_s,
             u"The first sync pulls everything; later runs move only what changed."_s),
    };
}

QString MobInstallConnectorStepState::shareLabel() const
{
    return delegated() ? u"Share these instructions"_s : u"Share the download link"_s;
}

QString MobInstallConnectorStepState::shareMessage() const
{
    // The empty strings become blank lines that set the heading and the closing sentence apart.
    // With the default workspace the fourth instruction reads: 4. Select the "Main workspace"
    // workspace.
    const QStringList lines = {
        u"Zuvo — set up the Tally connector on Windows"_s,
        QString(),
        u"1. Download the installer on the PC where Tally Prime runs:"_s,
        linkText(),
        u"2. Run the installer, then open Zuvo."_s,
        u"3. Sign in with "_s + loginEmail() + u"."_s,
        u"4. Select the "_s + quoted(workspace()) + u" workspace."_s,
        u"5. Open the company in Tally, then press Sync in Zuvo."_s,
        QString(),
        u"Once the sync finishes, the same books open in the Zuvo phone app."_s,
    };
    // join puts a newline only between lines, so the final one is added by hand.
    return lines.join(u'\n') + u'\n';
}

void MobInstallConnectorStepState::copyLink()
{
    // Without this check there would be no value to dereference; the "not configured" text shown
    // by linkText is never copied as if it were a link.
    if (!m_url)
        return;
    m_ports.copyToClipboard(*m_url);
    m_ports.showSnack(u"Download link copied"_s);
}

void MobInstallConnectorStepState::share()
{
    // Without an address the message would send the reader nowhere.
    if (!m_url)
        return;
    runScreenTask<MobInstallConnectorStepState>(
        this, m_ports.share(shareMessage(), QString::fromLatin1(kShareSubject)),
        [](MobInstallConnectorStepState &) {},
        [](MobInstallConnectorStepState &, ScreenTaskError e) {
            // A sheet that could not open leaves the page as it was; the outcome is not shown.
            log::line(u"[ONBOARDING] Share sheet not opened: "_s + log::errorText(e));
        });
}

void MobInstallConnectorStepState::continueStep()
{
    // goTo puts the current step on the history, so going back from companyType returns here.
    if (m_flow)
        m_flow->goTo(MobStep::companyType);
}

void MobInstallConnectorStepState::back()
{
    if (m_flow)
        m_flow->back();
}

} // namespace zuvo
