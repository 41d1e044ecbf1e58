// The Profile tab's Workspace Access card over the backend stand-in: which rows the actions sheet
// offers to whom, locked rows that ignore taps, deleting the workspace in use, renaming, and the
// card without a workspace.

#include "profile_tab_fixture.h"
#include "services/api/account_service.h"

using namespace zuvo;

namespace {

// Every test here follows the same order: create the workspaces, sign in with one of them (or
// none) in use, open the tab, then open the sheet. The workspace has to exist before the sign-in,
// because its id is passed there.
class ProfileWorkspaceAccess : public test::ProfileTabTest
{
protected:
    // An ASSERT in a helper returns from the helper only. If the sheet does not open, the test is
    // marked failed but still goes on to the caller's next line, so expect follow-up failures
    // after this one.
    void openSheet()
    {
        click(QStringLiteral("workspaceBoxTap"));
        ASSERT_TRUE(opened(QStringLiteral("workspaceSheet")));
    }
};

} // namespace

TEST_F(ProfileWorkspaceAccess, AnOwnerMayDeleteOnlyWhenAnotherWorkspaceRemains)
{
    // The two passes differ only in the number of workspaces the owner has. With 1 the delete row
    // must be hidden, with 2 it must be shown; everything else on the card and the sheet stays the
    // same.
    for (const int workspaces : {1, 2}) {
        SCOPED_TRACE(workspaces);
        const QString owner = email("owner");
        const QString account = newWorkspace(QStringLiteral("Main Works"), owner);
        if (workspaces == 2)
            newWorkspace(QStringLiteral("Side Works"), owner);
        // Main Works is named as the one in use, so the card must show it even in the pass where
        // Side Works was created after it.
        signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));
        MobileProfileTabState *state = openTab();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->workspace()->workspaceCount(), workspaces);
        EXPECT_EQ(textOf(QStringLiteral("workspaceName")), QStringLiteral("Main Works"));
        // The owner's long list of rights reads whole on a phone: "Manage team" was cut.
        EXPECT_TRUE(textOf(QStringLiteral("workspaceAccess")).contains(QStringLiteral("Manage team")));
        // A QML Text that is elided still holds its full string, so the check on the words above
        // would pass on a cut line. Only the truncated flag tells that the whole text is drawn.
        EXPECT_FALSE(h.item(QStringLiteral("workspaceAccess"))->property("truncated").toBool());
        openSheet();
        EXPECT_EQ(shown(QStringLiteral("deleteWorkspaceRow")), workspaces == 2);
        EXPECT_TRUE(shown(QStringLiteral("renameWorkspaceRow")));
        EXPECT_TRUE(shown(QStringLiteral("teamRolesRow")));
        EXPECT_EQ(textOf(QStringLiteral("renameWorkspaceRowSubtitle")),
                  QStringLiteral("Change only the workspace display name."));
    }
}

TEST_F(ProfileWorkspaceAccess, AViewerSeesLockedRowsThatIgnoreTaps)
{
    const QString owner = email("owner");
    const QString viewer = email("viewer");
    const QString account = newWorkspace(QStringLiteral("Main Works"), owner);
    // The viewer belongs to a workspace that somebody else owns, and it is the viewer who signs in
    // below. The rows are judged by the role in this workspace.
    addMember(account, viewer, QStringLiteral("viewer"));
    signIn(viewer, account, userRecord(viewer, QStringLiteral("Vik Shah"), true));
    MobileProfileTabState *state = openTab();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(textOf(QStringLiteral("workspaceRole")).startsWith(QStringLiteral("Viewer - ")));
    openSheet();

    // Each entry pairs a row's object name with the reason it must show. The names of the row's
    // parts are built from it: renameWorkspaceRow gives renameWorkspaceRowSubtitle,
    // renameWorkspaceRowTrailing and renameWorkspaceRowLabel, so renaming a row in the QML means
    // renaming its parts too.
    const struct
    {
        const char *row, *subtitle;
    } locked[] = {
        {"renameWorkspaceRow", "Only Owner or Admin can rename this workspace."},
        {"teamRolesRow", "Only Owner or Admin can manage team access."},
    };
    for (const auto &l : locked) {
        const QString row = QString::fromLatin1(l.row);
        SCOPED_TRACE(l.row);
        EXPECT_EQ(textOf(row + QStringLiteral("Subtitle")), QString::fromUtf8(l.subtitle));
        EXPECT_EQ(item(row + QStringLiteral("Trailing"))->property("name").toString(),
                  QStringLiteral("lock"));
        // The colour is compared with that of another muted text and not with a fixed value, so a
        // change of theme colour does not break the test as long as both follow it.
        EXPECT_EQ(item(row + QStringLiteral("Label"))->property("color").value<QColor>(),
                  item(QStringLiteral("workspaceRole"))->property("color").value<QColor>()); // the muted grey
        click(row);
        EXPECT_TRUE(opened(QStringLiteral("workspaceSheet"))) << "the tap went through";
    }
    // Deleting is not offered as a locked row: for a viewer the row is not there at all.
    EXPECT_FALSE(shown(QStringLiteral("deleteWorkspaceRow")));
    // These checks cover the other ways a tap could have got through: a screen pushed, the rename
    // sheet opened, or a message shown.
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_FALSE(opened(QStringLiteral("workspaceNameSheet")));
    EXPECT_TRUE(state->snack()->log().isEmpty());
}

TEST_F(ProfileWorkspaceAccess, DeletingTheWorkspaceInUseOpensTheSelectionWithTheOther)
{
    // Two workspaces are needed, since the delete row appears only when another one remains. The
    // one to be deleted is the one signed in to.
    const QString owner = email("owner");
    const QString doomed = newWorkspace(QStringLiteral("Old Works"), owner);
    const QString kept = newWorkspace(QStringLiteral("New Works"), owner);
    signIn(owner, doomed, userRecord(owner, QStringLiteral("Asha Rao"), true));
    MobileProfileTabState *state = openTab();
    ASSERT_NE(state, nullptr);
    openSheet();
    click(QStringLiteral("deleteWorkspaceRow"));
    ASSERT_TRUE(opened(QStringLiteral("profileDangerDialog")));
    EXPECT_EQ(textOf(QStringLiteral("profileDangerTitle")), QStringLiteral("Delete Workspace?"));
    EXPECT_EQ(textOf(QStringLiteral("profileDangerText")),
              QStringLiteral("Old Works will disappear for all team members.\n\n"
                             "This removes workspace access. Company cloud data is not deleted here."));
    click(QStringLiteral("profileDangerConfirm"));
    // The deletion runs asynchronously, and the pushed route is the signal that it is over. The
    // message and the database are read straight after this, so both must be done before the route
    // is pushed.
    until([&] { return !routes.isEmpty(); }, "the selection screen");

    EXPECT_EQ(state->snack()->log(), QStringList{QStringLiteral("success: Workspace deleted")});
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM user_data.accounts WHERE account_id = '%1'").arg(doomed)),
        0);
    // This has to be an ASSERT: the lines below call first() on the route's properties, which is
    // not allowed on an empty list.
    ASSERT_EQ(routes, QStringList{QStringLiteral("push accountSelection")});
    const QVariantList offered = routeProperties.first().value(QStringLiteral("accounts")).toList();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first().toMap().value(QStringLiteral("accountId")).toString(), kept);
    EXPECT_EQ(routeProperties.first().value(QStringLiteral("initialError")).toString(), QString());
    // The open tab must count the workspaces anew by itself: 2 before the deletion, 1 after it,
    // with no reload by the test.
    EXPECT_EQ(state->workspace()->workspaceCount(), 1);
}

TEST_F(ProfileWorkspaceAccess, TheRenameButtonFollowsTheTextAndTheSameNameSendsNothing)
{
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Main Works"), owner);
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));
    MobileProfileTabState *state = openTab();
    ASSERT_NE(state, nullptr);
    // Gives 1 while the row still has its first name and its update time equals its creation time,
    // and 0 once a write has moved the update time, even if the name stayed the same. IS NOT
    // DISTINCT FROM also treats two NULLs as equal, which a plain = would not.
    const auto stamp = [&] {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM user_data.accounts WHERE account_id = '%1' AND "
                           "account_name = 'Main Works' AND updated_at IS NOT DISTINCT FROM created_at")
                .arg(account));
    };
    const qint64 untouched = stamp();

    openSheet();
    click(QStringLiteral("renameWorkspaceRow"));
    QQuickItem *field = item(QStringLiteral("workspaceNameField"));
    QQuickItem *button = item(QStringLiteral("workspaceRenameButton"));
    ASSERT_TRUE(opened(QStringLiteral("workspaceNameSheet")));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Main Works"));
    // The button looks only at whether text is left after trimming, not at whether the name
    // changed, so " Main Works " enables it. That entry must stay last: it is what the field holds
    // when the button is clicked below.
    for (const auto &[text, enabled] :
         {std::pair("   ", false), std::pair("", false), std::pair(" Main Works ", true)}) {
        field->setProperty("text", QString::fromLatin1(text));
        EXPECT_EQ(button->property("enabled").toBool(), enabled) << '"' << text << '"';
    }
    click(QStringLiteral("workspaceRenameButton")); // the same name, trimmed
    // Nothing is expected to happen, so there is no condition to wait for. Letting the events
    // settle gives an unwanted request the time to show itself.
    settle();
    EXPECT_FALSE(state->workspace()->workspaceBusy());
    EXPECT_TRUE(state->snack()->log().isEmpty());
    EXPECT_EQ(stamp(), untouched);

    openSheet();
    click(QStringLiteral("renameWorkspaceRow"));
    // This name does differ once trimmed: "  Rao & Sons " must be stored, and shown on the card,
    // as "Rao & Sons".
    item(QStringLiteral("workspaceNameField"))->setProperty("text", QStringLiteral("  Rao & Sons "));
    click(QStringLiteral("workspaceRenameButton"));
    until([&] { return !state->snack()->log().isEmpty(); }, "the rename");
    EXPECT_EQ(state->snack()->log(), QStringList{QStringLiteral("success: Workspace renamed")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM user_data.accounts WHERE account_id = '%1' AND "
                                   "account_name = 'Rao & Sons'")
                        .arg(account)),
              1);
    // The card is waited for separately, because its text may change later than the message
    // appears.
    until([&] { return textOf(QStringLiteral("workspaceName")) == QStringLiteral("Rao & Sons"); },
          "the card");
}

TEST_F(ProfileWorkspaceAccess, WithoutAWorkspaceTheSheetOffersOnlyTheSwitch)
{
    const QString owner = email("owner");
    newWorkspace(QStringLiteral("One"), owner);
    newWorkspace(QStringLiteral("Two"), owner); // two, so the list picks none by itself
    signIn(owner, QString(), userRecord(owner, QStringLiteral("Asha Rao"), true));
    MobileProfileTabState *state = openTab();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(textOf(QStringLiteral("workspaceName")), QStringLiteral("No workspace selected"));
    EXPECT_EQ(textOf(QStringLiteral("workspaceRole")),
              QStringLiteral("Choose or create a workspace to continue."));
    EXPECT_FALSE(shown(QStringLiteral("workspaceAccess")));
    openSheet();
    EXPECT_EQ(textOf(QStringLiteral("workspaceSheetTitle")), QStringLiteral("Workspace"));
    EXPECT_EQ(textOf(QStringLiteral("workspaceSheetRole")), QStringLiteral("No workspace selected."));
    EXPECT_TRUE(shown(QStringLiteral("switchWorkspaceRow")));
    // Without a workspace these rows are hidden, while a viewer of a workspace sees the first two
    // locked.
    for (const char *row : {"renameWorkspaceRow", "teamRolesRow", "deleteWorkspaceRow"})
        EXPECT_FALSE(shown(QString::fromLatin1(row))) << row;

    click(QStringLiteral("switchWorkspaceRow"));
    until([&] { return !routes.isEmpty(); }, "the selection screen");
    ASSERT_EQ(routes, QStringList{QStringLiteral("push accountSelection")});
    EXPECT_EQ(routeProperties.first().value(QStringLiteral("accounts")).toList().size(), 2);
    EXPECT_EQ(routeProperties.first().value(QStringLiteral("closeWhenDone")), QVariant(true));
}
