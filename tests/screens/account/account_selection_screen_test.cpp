// The workspace selection screen over the backend stand-in: what it offers, what it sends, and how
// it recovers from a failed load.

#include "config/deployment_settings.h"
#include "platform/preferences_store.h"
#include "screens/account/account_selection_screen_state.h"
#include "screens/main/app_navigator.h"
#include "screens/main/splash_screen_state.h"
#include "screens/main/workspace_entry.h"
#include "services/api/account_service.h"
#include "services/api/session_port.h"
#include "support/fake_clock.h"
#include "support/wait_until.h"
#include "team_fixture.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QCoroSignal>
#include <QJSValue>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// What the opener's own part saw.
struct OpenerRun
{
    // Account ids in the order they were handed over, so comparing with a one-element list also
    // proves that nothing was handed over twice.
    QStringList selected;
    int signOuts = 0;
};

// Replaces the part that normally follows a choice or a sign-out with a recorder, so a test can
// check what was handed over without leaving the screen. Backend, sign-in and the QML helpers come
// from TeamScreenTest.
class AccountSelectionScreen : public TeamScreenTest
{
protected:
    void SetUp() override
    {
        TeamScreenTest::SetUp();
        // Both callbacks finish at once and write into this fixture through the captured pointer,
        // so they must be taken out again before the fixture is destroyed.
        AccountSelectionScreenState::setOpenerForTest(
            AccountSelectionScreenState::Opener{[this](AccountMembership m) -> QCoro::Task<> {
                                                    run.selected << m.accountId;
                                                    co_return;
                                                },
                                                [this]() -> QCoro::Task<> {
                                                    ++run.signOuts;
                                                    co_return;
                                                }});
    }
    void TearDown() override
    {
        // Removed before the base class tears down, so no later screen can call into a fixture
        // that is going away.
        AccountSelectionScreenState::setOpenerForTest(std::nullopt);
        TeamScreenTest::TearDown();
    }
    // The screen as an opener shows it, with the list the opener loaded.
    AccountSelectionScreenState *show(const QVariantList &accounts, const QString &initialError = {})
    {
        // The list and the error go in as initial properties, so the screen has them from its
        // first load. Returns null when the QML does not load; otherwise it returns only after
        // that load has ended, and callers may read the state straight away.
        QQuickItem *root = open("AccountSelectionScreen { anchors.fill: parent }",
                                {{"accounts", accounts}, {"initialError", initialError}});
        if (!root)
            return nullptr;
        auto *state = root->property("screenState").value<AccountSelectionScreenState *>();
        until([&] { return !state->loading(); }, "the first load");
        h.settle();
        return state;
    }
    QVariantList loaded()
    {
        // Asks the account service for real and blocks until the answer is there, then turns it
        // into the list form the screen takes. Call it after signInAs, since the answer depends on
        // who is signed in.
        return WorkspaceEntry::membershipList(zuvo::waitFor(AccountService::instance().loadAccounts()));
    }
    // Cards are found by the account id in their object name. Look a card up again after each
    // show, because a new screen brings new items.
    QQuickItem *card(const QString &account) { return find(QStringLiteral("workspace_") + account); }
    // Ravi's workspaces Alpha and Beta, signed in, in the whole app over a splash that stays, every
    // result the screens beneath hear recorded in `closings`; Beta's id, or empty when the app fails.
    QString twoWorkspacesInTheApp()
    {
        const QString me = email("ravi");
        workspace(QStringLiteral("Alpha"), me);
        const QString beta = workspace(QStringLiteral("Beta"), me);
        signInAs(me);
        // The clock is faked before the app opens and is not advanced here, so the splash does not
        // move on and remains the page at the bottom of the stack.
        installFakeClock();
        if (!open("Item { MyApp { anchors.fill: parent } }"))
            return {};
        // Connected once the app is open, with `listening` as the context object, so the
        // connection ends when that object is destroyed.
        QObject::connect(AppNavigator::instance(), &AppNavigator::screenClosed, &listening,
                         [this](const QVariant &result) { closings << result; });
        return beta;
    }
    OpenerRun run;
    // One entry for each closed screen, oldest first. The tests read each result as a QJSValue,
    // the form QML passes it in.
    QVariantList closings;
    // Declared after `closings`, so it is destroyed first and the connection is gone before the
    // list it appends to.
    QObject listening; // ends the recording with the test
};

// Two rules are checked in turn. With one workspace the owner may rename but not delete it. Once a
// second one exists, the owner's card gains the delete button, while the card where Asha is only a
// viewer offers neither action.
TEST_F(AccountSelectionScreen, DeleteIsOfferedOnlyBesideAnotherWorkspaceAndOnlyWhereTheRoleMayDelete)
{
    const QString me = email("asha");
    const QString own = workspace(QStringLiteral("Asha & Co."), me);
    signInAs(me);
    show(loaded());
    ASSERT_NE(card(own), nullptr);
    EXPECT_TRUE(shows("renameButton", card(own)));
    EXPECT_FALSE(shows("deleteButton", card(own))) << "the only workspace";

    // Ravi owns this workspace and Asha joins as viewer, so it counts as another workspace for the
    // delete rule and also tests the role rule on its own card.
    const QString theirs = workspace(QStringLiteral("Client Group"), email("ravi"));
    member(theirs, me, QStringLiteral("viewer"));
    show(loaded());
    ASSERT_NE(card(theirs), nullptr);
    EXPECT_TRUE(shows("deleteButton", card(own)));
    EXPECT_FALSE(shows("deleteButton", card(theirs)));
    EXPECT_FALSE(shows("renameButton", card(theirs)));
}

// Goes through the ways a rename can end without a change, then makes one real rename to show that
// the silence before it was not a broken button.
TEST_F(AccountSelectionScreen, ARenameThatChangesNothingSendsNothing)
{
    const QString me = email("asha");
    const QString own = workspace(QStringLiteral("Alpha"), me);
    signInAs(me, own);
    AccountSelectionScreenState *state = show(loaded());
    ASSERT_NE(state, nullptr);
    struct Case
    {
        const char *typed;
        bool pressAction;
    };
    // "Alpha" is confirmed unchanged, and "  Alpha  " is confirmed but trims to the same name. "
    // " trims to nothing, so the action is disabled and the dialog is cancelled. "Beta" is a valid
    // new name that is cancelled.
    for (const Case &c :
         {Case{"Alpha", true}, Case{"  Alpha  ", true}, Case{"   ", false}, Case{"Beta", false}}) {
        press("renameButton", card(own));
        h.settle();
        ASSERT_TRUE(shows("workspaceNameDialog")) << c.typed;
        // Checked in each round, so a draft left over from the round before, such as the three
        // spaces, would show up here.
        EXPECT_EQ(state->nameDialog()->nameField(), "Alpha") << "starts from the current name";
        state->nameDialog()->setNameField(QString::fromUtf8(c.typed));
        h.settle();
        EXPECT_EQ(find("nameAction")->isEnabled(), !state->nameDialog()->nameField().trimmed().isEmpty())
            << c.typed;
        press(c.pressAction ? "nameAction" : "nameCancel");
        until([&] { return !shows("workspaceNameDialog"); }, "the dialog to close");
    }
    // Counted after all four rounds, so a request from any one of them fails the test. The empty
    // snackbar list shows that an unchanged name is not reported as a success either.
    EXPECT_EQ(served("updateAccount"), 0);
    EXPECT_TRUE(snacks->shown.isEmpty()) << snacks->shown.join(" | ").toStdString();

    press("renameButton", card(own));
    h.settle();
    // The surrounding spaces must be gone from the stored name. The checks after it also look at
    // the selected account and at the list on screen, because each holds its own copy of the name
    // to be refreshed.
    state->nameDialog()->setNameField(QStringLiteral(" Beta "));
    press("nameAction");
    until([&] { return snacks->saw("success: Workspace renamed."); }, "the rename");
    EXPECT_EQ(accountName(own), "Beta");
    EXPECT_EQ(AccountService::instance().selectedAccount()->accountName, "Beta");
    EXPECT_EQ(state->workspaces().value(0).toMap().value("accountName"), "Beta");
}

TEST_F(AccountSelectionScreen, AnOpenersErrorShowsAtOnceAndRetryReloads)
{
    const QString me = email("asha");
    const QString own = workspace(QStringLiteral("Alpha"), me);
    signInAs(me);
    const QString text =
        QStringLiteral("Couldn’t load accounts. Couldn’t reach the server. Please check your "
                       "connection and try again.");
    // With an error handed in and no accounts, the screen must not start a load of its own. That
    // is why both request counts below are still zero after show has returned.
    AccountSelectionScreenState *state = show({}, text);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(shows("errorPanel"));
    EXPECT_EQ(find("errorText")->property("text").toString(), text);
    EXPECT_FALSE(shows("continueToAppButton")) << "nothing is saved on this device";
    EXPECT_EQ(served("listMyAccounts"), 0);
    EXPECT_EQ(served("listAccountInvitations"), 0);

    // Retry is the first thing to reach the backend, so exactly one listing is expected and the
    // card can only come from that reply.
    press("retryButton");
    until([&] { return state->body() == AccountSelectionScreenState::List; }, "the reload");
    EXPECT_EQ(served("listMyAccounts"), 1);
    EXPECT_NE(card(own), nullptr);
}

// Starts from a good load with Alpha selected, lets the reload fail, and then continues from the
// error panel with the workspace saved on the device.
TEST_F(AccountSelectionScreen, AFailedReloadStillContinuesWithTheSavedWorkspaceLocally)
{
    const QString me = email("asha");
    const QString own = workspace(QStringLiteral("Alpha"), me);
    workspace(QStringLiteral("Beta"), me);
    signInAs(me, own);
    AccountSelectionScreenState *state = show(loaded());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(find("currentWorkspace")->property("text").toString(), "Alpha");

    // The session has run out: the stand-in refuses the reload.
    const QString expired = minter->token(me, -10);
    // Captured by value, because the port keeps the lambda and calls it whenever a request needs a
    // token.
    SessionPort::instance().freshAccessToken = [expired]() -> QCoro::Task<std::optional<QString>> {
        co_return expired;
    };
    state->reload();
    until([&] { return state->body() == AccountSelectionScreenState::ErrorPanel; }, "the failed reload");
    EXPECT_EQ(state->error(), "Couldn’t load accounts. Your session has expired. Please sign in again.");
    // Searched for inside the error panel, so a name shown elsewhere on the screen does not
    // satisfy the check.
    EXPECT_TRUE(shows("savedWorkspaceName", find("errorPanel")));
    signInAs(me);
    // Taken after the failed reload and the new sign-in, so the comparison at the end covers only
    // what the continue button causes.
    const int listed = served("listMyAccounts");
    press("continueToAppButton");
    until([&] { return !run.selected.isEmpty(); }, "the hand-over");
    EXPECT_EQ(run.selected, QStringList{own});
    EXPECT_EQ(AccountService::instance().selectedAccount()->accountId, own);
    EXPECT_EQ(served("listMyAccounts"), listed) << "the backend is not asked again";
}

// Asha has one workspace of her own and two pending invitations. One is declined, first cancelled
// and then confirmed, and the other is accepted without a question.
TEST_F(AccountSelectionScreen, AcceptingGoesStraightInAndDecliningAsksFirst)
{
    const QString me = email("asha");
    const QString own = workspace(QStringLiteral("Alpha"), me);
    const QString joining = workspace(QStringLiteral("Ravi Traders"), email("ravi"));
    const QString declining = workspace(QStringLiteral("Meena Stores"), email("meena"));
    member(joining, me, QStringLiteral("auditor"), QStringLiteral("pending"));
    member(declining, me, QStringLiteral("viewer"), QStringLiteral("pending"));
    signInAs(me, own);
    AccountSelectionScreenState *state = show(loaded());
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(shows("invitation_" + declining));
    // The first card is the auditor invitation, and its role is worded for the user instead of
    // shown as the stored value "auditor".
    EXPECT_EQ(state->invitationCards()->invitations().value(0).toMap().value("roleLine"), "Auditor access");

    press("declineButton", find("invitation_" + declining));
    h.settle();
    ASSERT_TRUE(shows("selectionConfirmDialog"));
    EXPECT_EQ(find("confirmText")->property("text").toString(),
              "Meena Stores will be removed from your pending requests.");
    press("confirmCancel");
    until([&] { return !shows("selectionConfirmDialog"); }, "the dialog to close");
    // Cancelling the question must leave the membership row as it was, which also makes the second
    // decline below a real one.
    EXPECT_EQ(row(declining, me)["status"], "pending");

    press("declineButton", find("invitation_" + declining));
    h.settle();
    press("confirmAction");
    until([&] { return snacks->saw("success: Invitation declined."); }, "the decline");
    // Declining removes the row altogether; it is not kept with another status.
    EXPECT_TRUE(row(declining, me).is_null());
    EXPECT_FALSE(shows("invitation_" + declining));

    // The spy is attached before the press, so a signal sent during the press is not missed. The
    // opener must already have run when the signal is heard, since its record is read right after
    // the wait.
    QSignalSpy selected(state, &AccountSelectionScreenState::selected);
    press("acceptButton", find("invitation_" + joining));
    until([&] { return selected.count() == 1; }, "the hand-over");
    EXPECT_EQ(run.selected, QStringList{joining});
    EXPECT_EQ(AccountService::instance().selectedAccount()->accountId, joining);
    EXPECT_EQ(row(joining, me)["status"], "active");
}

// When the create call succeeds but names no workspace, the screen has nothing to open. It must
// load the list again and stay, rather than hand over an empty account.
TEST_F(AccountSelectionScreen, ACreateWhoseReplyHasNoWorkspaceReloadsTheList)
{
    ScriptedHttpServer scripted;
    DeploymentSettings::setOverride(settings::kBackendUrl, scripted.origin());
    signInAs(email("asha"));
    // Replies are used in order: invitations for the first load, the create reply with empty data,
    // the reloaded accounts, and the invitations that go with them. A change in the order of the
    // screen's requests would pair them with the wrong replies.
    scripted.script({{200, R"({"ok":true,"data":{"invitations":[]}})"},
                     {200, R"({"ok":true,"data":{}})"},
                     {200, R"({"ok":true,"data":{"accounts":[{"account_id":"w-new","account_name":"Fresh",)"
                           R"("role":"owner","status":"active"}]}})"},
                     {200, R"({"ok":true,"data":{"invitations":[]}})"}});
    // The old workspace is passed in directly, so the first load only asks for invitations. That
    // makes the create call request 1 and the reload request 2, counting from 0.
    AccountSelectionScreenState *state =
        show({QVariantMap{{"account_id", "w-old"}, {"account_name", "Old"}, {"role", "owner"}}});
    ASSERT_NE(state, nullptr);
    press("newWorkspaceButton");
    h.settle();
    ASSERT_TRUE(shows("workspaceNameDialog"));
    // A new workspace starts with an empty name, so the action is disabled until something is
    // typed.
    EXPECT_FALSE(find("nameAction")->isEnabled());
    state->nameDialog()->setNameField(QStringLiteral("  Fresh "));
    press("nameAction");
    until([&] { return shows("workspace_w-new"); }, "the reload");
    EXPECT_TRUE(run.selected.isEmpty()) << "nothing to hand over";
    // Guards the indexing below. It does not ask for exactly four, because the wait ends as soon
    // as the new card appears, whether or not the last invitations request has arrived.
    ASSERT_GE(scripted.requests().size(), 3);
    EXPECT_EQ(scripted.requests().at(1).path, "/v1/rpc/createAccount");
    EXPECT_EQ(scripted.requests().at(1).body, R"({"accountName":"Fresh"})");
    EXPECT_EQ(scripted.requests().at(2).path, "/v1/rpc/listMyAccounts");
}

TEST_F(AccountSelectionScreen, SignedInAsFallsBackToTheRememberedProfileThenToNotAvailable)
{
    const QString me = email("asha");
    workspace(QStringLiteral("Alpha"), me);
    struct Case
    {
        QString user, profile, shown;
    };
    const Case cases[] = {
        {QStringLiteral("{\"email\":\"%1\"}").arg(me), QStringLiteral("{\"email\":\"other@firm.example\"}"),
         me},
        {QStringLiteral("{\"name\":\"Asha\"}"), QStringLiteral("{\"email\":\" Asha@Firm.Example \"}"),
         QStringLiteral("asha@firm.example")},
        {QStringLiteral("not json"), QString(), QStringLiteral("Not available on this device")},
    };
    signInAs(me);
    // Loaded once, before the loop overwrites the stored user, so each case differs only in the
    // two preferences.
    const QVariantList accounts = loaded();
    for (const Case &c : cases) {
        PreferencesStore::instance().setValue(QStringLiteral("user_data"), c.user);
        // The case before has stored a profile, so an empty one must be removed, or the last case
        // would still find an email.
        if (c.profile.isEmpty())
            PreferencesStore::instance().remove(QStringLiteral("remembered_profile"));
        else
            PreferencesStore::instance().setValue(QStringLiteral("remembered_profile"), c.profile);
        show(accounts);
        // The email can appear after the first load has ended, so it is waited for instead of
        // being read at once.
        until([&] { return find("signedInAs")->property("text").toString() == c.shown; }, "the snapshot");
        EXPECT_EQ(find("signedInAs")->property("text").toString(), c.shown) << c.user.toStdString();
    }
}

// The splash hands a failed workspace load to the selection screen through its route; "Sign in
// again" then opens the login, and a choice after a good load opens the desktop shell.
TEST_F(AccountSelectionScreen, TheSplashOpensItThroughItsRouteAndEachWayOutLeadsOn)
{
    const QString me = email("asha");
    workspace(QStringLiteral("Alpha"), me);
    workspace(QStringLiteral("Beta"), me);
    signInAs(me);
    QString chosen;
    FakeClock &clock = installFakeClock();
    struct Case
    {
        bool loadFails;
        const char *control; // what the user presses on the selection screen
        // Object name of the screen that must be on top once the user has left the selection.
        const char *next;
    };
    for (const Case &c : {Case{true, "signInAgainButton", "loginScreen"}, Case{false, "", "appShell"}}) {
        // The splash's own checks are answered with fixed values, so only the workspace load
        // differs between the two cases. The failing one throws the text of a refused connection,
        // which the selection screen must turn into its connection message.
        SplashScreenState::setPortsForTest(SplashScreenState::Ports{
            []() -> QCoro::Task<bool> { co_return true; }, []() -> QCoro::Task<bool> { co_return true; },
            [fails = c.loadFails]() -> QCoro::Task<QList<AccountMembership>> {
                if (fails)
                    throw std::runtime_error("ApiException(0, network, Connection refused)");
                QList<AccountMembership> loaded = co_await AccountService::instance().loadAccounts();
                co_return loaded;
            },
            [] { return false; }, []() -> QCoro::Task<> { co_return; }});
        ASSERT_NE(open("Item { MyApp { anchors.fill: parent } }"), nullptr);
        QQuickItem *screen = nullptr;
        // Follows the root stack to its current item and from there to the screen inside it. It is
        // true only once the transition has ended, and it leaves the screen it found in `screen`
        // for the code after the wait.
        auto topIs = [&](const char *name) {
            QQuickItem *stack = find("rootStack");
            auto *scope = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
            screen = scope ? scope->property("screenItem").value<QQuickItem *>() : nullptr;
            return screen && screen->objectName() == QLatin1String(name) && !stack->property("busy").toBool();
        };
        // Time stands still under the fake clock, so these waits have to advance it; otherwise the
        // splash would never hand on to the next screen.
        pumpWithFakeClock(clock, [&] { return topIs("accountSelectionScreen"); });
        auto *state = screen->property("screenState").value<AccountSelectionScreenState *>();
        pumpWithFakeClock(clock, [&] { return !state->loading(); });
        if (c.loadFails) {
            EXPECT_EQ(state->error(), "Couldn’t load accounts. Couldn’t reach the server. Please check your "
                                      "connection and try again.");
            press(QString::fromLatin1(c.control));
        } else {
            ASSERT_EQ(state->workspaces().size(), 2);
            // The id is read from the screen's own list at the position that is then selected, so
            // the test does not depend on how the workspaces are sorted.
            chosen = state->workspaces().value(0).toMap().value("accountId").toString();
            state->select(0);
        }
        pumpWithFakeClock(clock, [&] { return topIs(c.next); });
        // The failed load must end in one sign-out and no choice, the good load in the chosen
        // workspace and no sign-out.
        EXPECT_EQ(run.signOuts, c.loadFails ? 1 : 0);
        EXPECT_EQ(run.selected, c.loadFails ? QStringList{} : QStringList{chosen});
        // Both cases share one fixture, so the record is cleared before the next one starts.
        run = {};
        SplashScreenState::setPortsForTest(std::nullopt);
    }
}

// Opens the page three times over the same app: left by the arrow, left by Escape, and closed by
// tapping Beta. The splash is the page beneath, so being back on its route means the selection has
// closed.
TEST_F(AccountSelectionScreen, OverSettingsItGoesBackByArrowOrEscapeAndATappedWorkspaceIsChosen)
{
    const QString beta = twoWorkspacesInTheApp();
    ASSERT_FALSE(beta.isEmpty());
    AppNavigator *nav = AppNavigator::instance();
    const auto openOverSettings = [&] {
        nav->push(QStringLiteral("accountSelection"), {{"accounts", loaded()}, {"closeWhenDone", true}});
        // Until the push transition has ended: going back while it runs, or finding the page below
        // while it still closes, is not what a user's tap meets.
        until(
            [&] {
                const QQuickItem *stack = find("rootStack");
                return nav->currentRoute() == QLatin1String("accountSelection") &&
                       shows("workspace_" + beta) && stack && !stack->property("busy").toBool();
            },
            "the workspaces");
    };
    // Each way back leaves without choosing.
    for (const bool escape : {false, true}) {
        openOverSettings();
        if (escape) {
            // The key goes to the window, as a real key press would, so the focus and shortcut
            // handling of the page is tested too.
            QTest::keyClick(find("accountSelectionScreen")->window(), Qt::Key_Escape);
        } else {
            ASSERT_TRUE(shows("accountSelectionBack"));
            press("accountSelectionBack");
        }
        until([&] { return nav->currentRoute() == QLatin1String("splash"); }, "the way back");
        EXPECT_TRUE(run.selected.isEmpty()) << (escape ? "escape" : "arrow");
    }

    // A tap on a card, where a user taps it.
    openOverSettings();
    QQuickItem *target = card(beta);
    // The point lies a third of the way across and halfway down: on a card of 900 by 90 that is
    // (300, 45). It is mapped to the scene because the click is sent to the window, not to the
    // card.
    const QPointF centre = target->mapToScene(QPointF(target->width() / 3, target->height() / 2));
    QTest::mouseClick(target->window(), Qt::LeftButton, {}, centre.toPoint());
    until([&] { return nav->currentRoute() == QLatin1String("splash"); }, "the choice");
    EXPECT_EQ(run.selected, QStringList{beta});
    // Settings hears which one, as QML hands it over.
    ASSERT_FALSE(closings.isEmpty());
    // The last closing is read, because the two ways back may have recorded closings of their own.
    const QVariantMap selected = closings.back().value<QJSValue>().property("selected").toVariant().toMap();
    // Looks for Beta's id among the values, whatever key it is stored under, and prints the keys
    // when it is not there.
    EXPECT_TRUE(selected.values().contains(beta)) << QStringList(selected.keys()).join(' ').toStdString();
}

// Escape while a tapped workspace is being handed over waits for the hand-over: the page closes once,
// with the choice, and the screen beneath it hears one closing.
TEST_F(AccountSelectionScreen, EscapeWhileAChoiceIsOnItsWayLeavesTheChoiceToCloseThePage)
{
    const QString beta = twoWorkspacesInTheApp();
    ASSERT_FALSE(beta.isEmpty());
    QTimer answer; // the opener's part ends when it fires
    answer.setSingleShot(true);
    bool held = false;
    // Replaces the fixture's opener with one that stops halfway. `held` tells the test that the
    // hand-over has begun, and the id is recorded only after the timer fires, so the time in
    // between is under the test's control.
    AccountSelectionScreenState::setOpenerForTest(
        AccountSelectionScreenState::Opener{[&](AccountMembership m) -> QCoro::Task<> {
                                                held = true;
                                                co_await qCoro(&answer, &QTimer::timeout);
                                                run.selected << m.accountId;
                                            },
                                            []() -> QCoro::Task<> { co_return; }});
    AppNavigator *nav = AppNavigator::instance();
    nav->push(QStringLiteral("accountSelection"), {{"accounts", loaded()}, {"closeWhenDone", true}});
    QQuickItem *stack = find("rootStack");
    AccountSelectionScreenState *state = nullptr;
    // Waits for the page to be on top, loaded and past its transition, and fills in `state` along
    // the way. An Escape during the transition would test something else.
    until(
        [&] {
            auto *scope = stack->property("currentItem").value<QQuickItem *>();
            auto *screen = scope ? scope->property("screenItem").value<QQuickItem *>() : nullptr;
            state = screen ? screen->property("screenState").value<AccountSelectionScreenState *>() : nullptr;
            return state && !state->loading() && !stack->property("busy").toBool();
        },
        "the workspaces");
    ASSERT_NE(state, nullptr);
    const QVariantList shown = state->workspaces();
    // select takes a position, so Beta's is looked up by id instead of assuming an order.
    const auto at = std::find_if(shown.begin(), shown.end(),
                                 [&](const QVariant &w) { return w.toMap().value("accountId") == beta; });
    ASSERT_NE(at, shown.end());
    state->select(int(at - shown.begin()));
    until([&] { return held; }, "the opener's part");
    ASSERT_TRUE(state->busy());

    QTest::keyClick(stack->window(), Qt::Key_Escape);
    // Delivers whatever the key press has queued, so a page that wrongly closes would show it in
    // the checks that follow.
    QCoreApplication::processEvents();
    EXPECT_EQ(nav->currentRoute(), "accountSelection") << "Escape closed the page under its hand-over";
    EXPECT_TRUE(closings.isEmpty());

    // Fires on the next turn of the event loop, inside the wait below, and lets the opener finish.
    // Only then may the page close.
    answer.start(0);
    until([&] { return nav->currentRoute() == QLatin1String("splash") && !stack->property("busy").toBool(); },
          "the choice");
    EXPECT_EQ(run.selected, QStringList{beta});
    // Exactly one closing, carrying the choice: the earlier Escape must neither add a second one
    // nor replace the result with an empty one.
    ASSERT_EQ(closings.size(), 1);
    const QVariantMap selected = closings.front().value<QJSValue>().property("selected").toVariant().toMap();
    EXPECT_TRUE(selected.values().contains(beta)) << QStringList(selected.keys()).join(' ').toStdString();
    // Only the splash is left on the stack, so the page was removed and nothing beneath it went
    // with it.
    EXPECT_EQ(nav->depth(), 1);
}

// A screen closed while the opener's part runs is never touched again, and what it threw is logged.
TEST(AccountSelectionScreenTask, AClosedScreenIsNotResumedAndItsErrorIsLogged)
{
    QStringList lines;
    // The sink writes into a local list, so it has to be removed before the test returns.
    log::setSink([&lines](const QString &line) { lines << line; });
    AccountSelectionScreenState::setOpenerForTest(AccountSelectionScreenState::Opener{
        [](AccountMembership) -> QCoro::Task<> { co_return; },
        []() -> QCoro::Task<> {
            // The sleep keeps the sign-out suspended while the screen is destroyed below; without
            // it the error would be thrown while the screen still existed.
            co_await Clock::instance().sleep(std::chrono::milliseconds(20));
            throw std::runtime_error("CredentialStoreError: The keyring is locked");
        }});
    auto screen = std::make_unique<AccountSelectionScreenState>();
    // Starts the opener's sign-out and destroys the screen while that is still sleeping. The task
    // then ends with nobody left to show its error, so the log is the only place it can appear.
    screen->signInAgain();
    screen.reset();
    waitUntil([&] { return !lines.filter(QStringLiteral("A closed screen's task failed: ")).isEmpty(); },
              std::chrono::seconds(30));
    AccountSelectionScreenState::setOpenerForTest(std::nullopt);
    log::setSink(nullptr);
    // The wait ends at the first matching line; this check also fails if the same error was logged
    // more than once by then.
    EXPECT_EQ(lines.filter(QStringLiteral("A closed screen's task failed: ")).size(), 1)
        << lines.join('\n').toStdString();
}

} // namespace
