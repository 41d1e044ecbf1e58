// The rights-gated cards of the settings page over the backend stand-in and the test cluster: the
// cloud-data deletion (refusals, the owner's delete, a role changed on the server) and the
// workspace buttons and actions.

#include "models/demo_company.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "services/api/account_service.h"
#include "services/cloud/company_data_guard.h"
#include "services/cloud/company_schema_ddl.h"
#include "services/session/demo_mode.h"
#include "settings_fixture.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Rows and schemas that a test here changes are its own: companies get a fresh GUID, users and
// workspaces carry world->suffix in their names. The shared company and workspace A are only read,
// or checked to have survived.
class SettingsCloudActions : public test::SettingsTest
{
protected:
    // A synced company of workspace A of its own, so that deleting it leaves the shared one alone.
    QString throwawayCompany(const QString &name)
    {
        // The GUID becomes part of an unquoted schema name, where braces and hyphens are not
        // allowed. "1b2c-3d4e" would give company_1b2c_3d4e. QUuid writes lowercase hex, so the
        // name also survives PostgreSQL's folding of unquoted identifiers to lower case.
        const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString schema = "company_" + QString(guid).replace('-', '_');
        sql("INSERT INTO user_data.companies (company_guid, master_id, company_name, starting_from, "
            "ending_at, "
            "account_id, sync_process) VALUES ($1, 1, $2, '20240401', '20250331', $3, 'complete')",
            {guid, name, world->accountA});
        sql("CREATE SCHEMA " + schema);
        // One table keeps the schema from being empty, so a drop that lacks CASCADE fails here as
        // it would on real company data.
        sql("CREATE TABLE " + schema + ".ledgers (ledger_guid TEXT PRIMARY KEY)");
        return guid;
    }
    static qint64 schemas(const QString &guid)
    {
        // Gives 1 while the company's schema exists and 0 once it is dropped. The name is built by
        // the same hyphen rule as in throwawayCompany and the two must stay alike. QString(guid)
        // makes a copy because replace() edits in place.
        return count("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = 'company_" +
                     QString(guid).replace('-', '_') + "'");
    }
    // Runs the page's delete up to the dialog; whether it asked.
    bool askedToDelete(DesktopSettingsScreenState *page, QSignalSpy &asked)
    {
        page->deleteCloudData();
        // Two outcomes end the wait, a dialog request or a snack bar, so a refusal returns false
        // at once instead of running into the timeout. Both recorders must be empty before the
        // call, since an entry left from an earlier step would end the wait before the page has
        // answered.
        return until([&] { return !asked.isEmpty() || !snacks.shown.isEmpty(); }) && !asked.isEmpty();
    }
};

TEST_F(SettingsCloudActions, TheDeleteCardIsGreyedWithTheReasonThatApplies)
{
    const DemoCompany sample = DemoCompany::all().at(0);
    struct Case
    {
        const char *who;
        bool sampleActive;
        QString reason;
    };
    // An empty reason means the delete is allowed. The viewer with an active sample company shows
    // the precedence: the sample reason wins over the one about the role.
    const std::vector<Case> cases = {
        {"viewer", false, "Viewer cannot delete company data in this account."},
        {"nobody", false, "this role cannot delete company data in this account."},
        {"owner", true, "Not available for sample companies"},
        {"viewer", true, "Not available for sample companies"},
        {"owner", false, ""},
    };
    for (const Case &c : cases) {
        const QString who = QString::fromUtf8(c.who);
        // There is no membership to take a role name from, so the expected text falls back to
        // "this role".
        if (who == "nobody")
            signInAs(newUser("lonely", {}), world->accountA); // a member of nothing: no workspace
        else
            signInAs(who == "owner" ? world->owner : world->viewer, world->accountA);
        // Set before openPage, so that the page is built with this mode already in force. The
        // value is process-wide and is reset by the fixture's TearDown.
        DemoMode::isActiveNotifier().setValue(c.sampleActive ? std::optional(sample) : std::nullopt);
        auto *page = openPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->cloudDeleteRefusal(), c.reason) << c.who << " " << c.sampleActive;
        // The subtitle, the tap area and cloudDeleteRefusal() must agree: the reason replaces the
        // usual subtitle exactly when the card is disabled.
        EXPECT_EQ(textOf("cloudDeleteCardSubtitle"),
                  c.reason.isEmpty() ? "Delete selected company cloud schema" : c.reason)
            << c.who;
        EXPECT_EQ(h.item("cloudDeleteCardTap")->property("enabled").toBool(), c.reason.isEmpty()) << c.who;
    }
}

TEST_F(SettingsCloudActions, RefusalsComeBeforeTheDialogAndDropNothing)
{
    const DemoCompany sample = DemoCompany::all().at(0);
    // A viewer; then an owner with a sample company's GUID stored outside sample mode.
    signInAs(world->viewer, world->accountA);
    // The viewer is given a genuine synced company, which leaves the role as the only ground for
    // refusing.
    addLocalCompany(world->companyGuid, world->accountA, "Sample Books");
    auto *page = openPage();
    ASSERT_NE(page, nullptr);
    QSignalSpy asked(page, &DesktopSettingsScreenState::dangerRequested);
    EXPECT_FALSE(askedToDelete(page, asked));
    EXPECT_EQ(snacks.shown.value(0), "error: Viewer cannot delete company data in this account.");

    signInAs(world->owner, world->accountA);
    // The owner's role passes and sample mode is off, so this refusal can come only from the GUID
    // itself. That is why its message differs from the "Not available" one on the card.
    addLocalCompany(sample.companyGuid, world->accountA, sample.name);
    PreferencesStore::instance().setValue("selected_company_guid", sample.companyGuid);
    // The page was built for the viewer and the former selection, and has to read the stores again
    // before the second attempt.
    page->loadData();
    ASSERT_TRUE(settled(page));
    // The viewer's error is still recorded. Left there, it would end the next wait early and also
    // be the value(0) compared below.
    snacks.shown.clear();
    EXPECT_FALSE(askedToDelete(page, asked));
    EXPECT_EQ(snacks.shown.value(0), "error: Sample company data cannot be deleted");
    EXPECT_EQ(schemas(world->companyGuid), 1);
}

TEST_F(SettingsCloudActions, AnOwnersDeleteDropsTheSchemaPurgesTheRowsAndMovesTheSelection)
{
    signInAs(world->owner, world->accountA);
    const QString doomed = throwawayCompany("Doomed Traders");
    addLocalCompany(world->companyGuid, world->accountA, "Sample Books");
    addLocalCompany(doomed, world->accountA, "Doomed Traders");
    // Two companies are listed, and the stored selection decides which one the delete is aimed at.
    zuvo::waitFor(SecureStorage::saveCompanyGuid(doomed));
    auto *page = openPage();
    ASSERT_NE(page, nullptr);
    QSignalSpy asked(page, &DesktopSettingsScreenState::dangerRequested);

    // Cancelled first: nothing happens.
    ASSERT_TRUE(askedToDelete(page, asked));
    EXPECT_EQ(asked.last().value(0).toString(), "Delete Data from Cloud?");
    EXPECT_EQ(asked.last().value(1).toString(),
              "Are you sure want to delete data of Doomed Traders from cloud?");
    EXPECT_EQ(asked.last().value(2).toString(), "Yes");
    page->answerDanger(false);
    h.settle(100); // a turn of the loop for a wrong delete to begin
    EXPECT_EQ(schemas(doomed), 1);

    // The cancelled question is still in the spy and would pass for a second dialog that never
    // came.
    asked.clear();
    ASSERT_TRUE(askedToDelete(page, asked));
    page->answerDanger(true);
    // The delete runs asynchronously, so the success snack is awaited before any state is read.
    // The checks after it go through the busy flag, the server's schema and company row, the local
    // row and the stored selection in turn.
    ASSERT_TRUE(until([&] { return snacks.saw("success: Cloud data deleted for Doomed Traders"); }))
        << snacks.shown.join('\n').toStdString();
    EXPECT_FALSE(page->deleting());
    EXPECT_EQ(schemas(doomed), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM user_data.companies WHERE company_guid = '" + doomed + "'"), 0);
    EXPECT_EQ(localGuids(), QStringList{world->companyGuid});
    // The stored selection pointed at the deleted company and must now name the one that remains,
    // or the next start would look for a company that no longer exists.
    EXPECT_EQ(storedCompanyGuid(), world->companyGuid);
    // The page reloads after a delete, and its list and index are meaningful only when that has
    // ended: one company left, at index 0.
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page->companies().size(), 1);
    EXPECT_EQ(page->selectedIndex(), 0);
    EXPECT_EQ(schemas(world->companyGuid), 1);
}

TEST_F(SettingsCloudActions, AMembershipCachedAsOwnerButViewerOnTheServerIsRefused)
{
    // The role is changed further down, so this needs a user of its own rather than the shared
    // owner.
    const QString email = newUser("demoted", {{world->accountA, "owner", ""}});
    signInAs(email, world->accountA);
    const QString doomed = throwawayCompany("Still Here Co");
    addLocalCompany(doomed, world->accountA, "Still Here Co");
    zuvo::waitFor(SecureStorage::saveCompanyGuid(doomed));
    auto *page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cloudDeleteRefusal(), "") << "the device still holds the owner's membership";

    // Only the server's row changes and the memberships are not loaded again, so the device goes
    // on believing in "owner". A refusal that names Viewer therefore proves that the role was read
    // from the server before the dialog.
    sql("UPDATE user_data.account_members SET role = 'viewer' WHERE user_email = $1", {email});
    QSignalSpy asked(page, &DesktopSettingsScreenState::dangerRequested);
    EXPECT_FALSE(askedToDelete(page, asked));
    EXPECT_EQ(snacks.shown.value(0), "error: Viewer cannot delete company data in this account.");
    EXPECT_EQ(schemas(doomed), 1);
    EXPECT_EQ(localGuids(), QStringList{doomed});
    // With no role at all the guard still refuses, using the general wording.
    EXPECT_EQ(CompanyDataGuard::refusalFor(std::nullopt),
              "this role cannot delete company data in this account.");
    // The refused delete left the company in shared workspace A, so the test removes it by hand.
    // CASCADE is needed because of the ledgers table.
    sql("DROP SCHEMA company_" + QString(doomed).replace('-', '_') + " CASCADE");
    sql("DELETE FROM user_data.companies WHERE company_guid = $1", {doomed});
}

TEST_F(SettingsCloudActions, TheWorkspaceButtonsFollowTheRole)
{
    const QString one = "ws1-" + world->suffix, two = "ws2-" + world->suffix;
    struct Case
    {
        const char *name, *role, *permissions;
        bool twoWorkspaces, rename, remove;
    };
    // Deleting needs both the right and a second workspace, which is why the two owners differ. An
    // admin may rename but not delete, and a custom role gets just the button that its permissions
    // JSON grants.
    const std::vector<Case> cases = {
        {"lone-owner", "owner", "", false, true, false},
        {"two-ws-owner", "owner", "", true, true, true},
        {"admin", "admin", "", true, true, false},
        {"deleter", "custom", R"({"delete_workspace": true})", true, false, true},
        {"renamer", "custom", R"({"manage_workspace": true})", true, true, false},
    };
    for (const Case &c : cases) {
        // The case name is part of the account id because newUser keeps an account that already
        // exists. With a shared id, later cases would add their members to the first case's
        // workspace.
        std::vector<Membership> ms = {{one + c.name, c.role, c.permissions}};
        // The second membership is a plain viewer: it raises the workspace count without lending
        // any right to the workspace under test.
        if (c.twoWorkspaces)
            ms.push_back({two + c.name, "viewer", ""});
        signInAs(newUser(c.name, ms), one + c.name);
        auto *page = openPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->workspaceCount(), c.twoWorkspaces ? 2 : 1) << c.name;
        EXPECT_EQ(shows("workspaceRename"), c.rename) << c.name;
        EXPECT_EQ(shows("workspaceDelete"), c.remove) << c.name;
        EXPECT_TRUE(shows("workspaceSwitch")) << c.name;
        EXPECT_TRUE(shows("workspaceTeam")) << c.name;
    }
}

TEST_F(SettingsCloudActions, RenamingChangesOnlyWhatTheUserTyped)
{
    const QString ws = "ren-" + world->suffix;
    signInAs(newUser("renaming", {{ws, "owner", ""}}), ws);
    auto *page = openPage();
    ASSERT_NE(page, nullptr);
    const QString name = page->workspace()->workspaceName();
    // These all come down to no change once trimmed: the same name, blanks only, and the same name
    // with padding. None may produce a snack, neither success nor error.
    for (const QString &same : {name, QString("   "), "  " + name + " "})
        page->workspace()->renameWorkspace(same);
    h.settle(200); // no call may go out: a turn of the loop for a wrong snack to show
    EXPECT_TRUE(snacks.shown.isEmpty()) << snacks.shown.join('\n').toStdString();
    page->workspace()->renameWorkspace("  Renamed Books  ");
    ASSERT_TRUE(until([&] { return snacks.saw("success: Workspace renamed"); }));
    EXPECT_EQ(page->workspace()->workspaceName(), "Renamed Books");
    // The server's row must hold the trimmed name too, not the padded text that was typed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM user_data.accounts WHERE account_id = '" + ws +
                    "' AND account_name = 'Renamed Books'"),
              1);
}

TEST_F(SettingsCloudActions, DeletingTheCurrentWorkspaceSelectsTheOneThatRemains)
{
    const QString keep = "keep-" + world->suffix, gone = "gone-" + world->suffix;
    signInAs(newUser("two-ws", {{gone, "owner", ""}, {keep, "owner", ""}}), gone);
    auto *page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(shows("workspaceDelete"));
    QSignalSpy asked(page, &DesktopSettingsScreenState::dangerRequested);
    // With one workspace left there is nothing to choose, so this signal must stay silent to the
    // end of the test.
    QSignalSpy picker(page, &DesktopSettingsScreenState::accountSelectionRequested);
    page->workspace()->deleteWorkspace();
    // Checked without waiting, so the question has to be raised within the deleteWorkspace() call
    // itself, unlike the company delete, which is awaited.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.last().value(0).toString(), "Delete Workspace?");
    EXPECT_TRUE(asked.last().value(1).toString().endsWith(
        " will disappear for all team members.\n\nThis removes workspace access. Company cloud data is not "
        "deleted here."));
    page->answerDanger(true);
    ASSERT_TRUE(until([&] { return snacks.saw("success: Workspace deleted"); }))
        << snacks.shown.join('\n').toStdString();
    ASSERT_TRUE(AccountService::instance().selectedAccount().has_value());
    EXPECT_EQ(AccountService::instance().selectedAccount()->accountId, keep);
    EXPECT_EQ(picker.count(), 0);
    EXPECT_EQ(page->workspaceCount(), 1);
    EXPECT_FALSE(shows("workspaceDelete")) << "the last workspace cannot be deleted";
    EXPECT_EQ(count("SELECT COUNT(*) FROM user_data.accounts WHERE account_id = '" + gone + "'"), 0);
}

TEST_F(SettingsCloudActions, SwitchWorkspaceOpensTheSelectionAndAChoiceComesBackToTheReloadedPage)
{
    const QString first = "first-" + world->suffix, second = "second-" + world->suffix;
    // The roles differ on purpose: the role line turning to "Admin" at the end shows that the page
    // was reloaded for the second workspace.
    signInAs(newUser("switcher", {{first, "owner", ""}, {second, "admin", ""}}), first);
    // The whole app is loaded instead of the bare page, because the route changes are what is
    // tested.
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { MyApp { anchors.fill: parent } }"), nullptr);
    AppNavigator *nav = AppNavigator::instance();
    nav->replace("shell", {{"isMobile", false}});
    ASSERT_TRUE(until([&] { return h.find("appShell"); }));
    QMetaObject::invokeMethod(h.find("tab_Settings"), "clicked");
    ASSERT_TRUE(until([&] { return shows("workspaceSwitch"); }));
    QMetaObject::invokeMethod(h.find("workspaceSwitch"), "clicked");
    // The route can change before the list is filled, so the wait also covers the entry that is
    // clicked next.
    ASSERT_TRUE(
        until([&] { return nav->currentRoute() == "accountSelection" && h.find("workspace_" + second); }));
    EXPECT_EQ(nav->depth(), 2);
    QMetaObject::invokeMethod(h.find("workspace_" + second), "clicked");
    ASSERT_TRUE(until([&] { return nav->currentRoute() == "shell" && shows("workspaceName"); }));
    // The selection was pushed over the shell, giving depth 2. Back at 1, it has been taken off
    // the stack and no second shell was stacked on top.
    EXPECT_EQ(nav->depth(), 1);
    EXPECT_EQ(AccountService::instance().selectedAccount()->accountId, second);
    EXPECT_TRUE(until([&] { return textOf("workspaceRoleLine").startsWith("Admin"); }))
        << textOf("workspaceRoleLine").toStdString();
}

} // namespace
