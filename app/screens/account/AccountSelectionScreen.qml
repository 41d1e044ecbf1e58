pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Choose the workspace to work in; create, rename or delete one where the role allows, and answer
// invitations. After a choice the start-up openers open the desktop shell; an opener that set
// `closeWhenDone` gets the chosen membership back through AppNavigator.screenClosed instead.
Page {
    id: root
    objectName: "accountSelectionScreen"
    property var accounts: []
    property string initialError
    // The e-mail the login signed in with, for the login that "Sign in again" opens.
    property string signInEmail
    property bool closeWhenDone: false
    readonly property AccountSelectionScreenState screenState: selection
    background: Rectangle { color: AppColors.background }

    AccountSelectionScreenState {
        id: selection
        accounts: root.accounts
        initialError: root.initialError
        onSelected: membership => {
            if (root.closeWhenDone)
                AppNavigator.pop({ selected: membership })
            else
                AppNavigator.replace("shell", { isMobile: AppNavigator.phoneFace })
        }
        onSignedOut: AppNavigator.replace("login", { prefillEmail: root.signInEmail })
        onNameDialogRequested: (kind, title, description, hint, action) => {
            nameDialog.title = title
            nameDialog.description = description
            nameDialog.hint = hint
            nameDialog.action = action
            nameDialog.icon = kind === AccountSelectionScreenState.CreateDialog ? "add" : "edit"
            nameDialog.open()
        }
        onConfirmationRequested: (kind, title, text, action) => {
            confirm.title = title
            confirm.text = text
            confirm.action = action
            confirm.open()
        }
    }
    Component.onCompleted: {
        selection.start()
        forceActiveFocus()
    }

    // Opened over another screen (Settings › Switch Workspace), it offers the way back.
    readonly property bool canGoBack: root.closeWhenDone && AppNavigator.depth > 1
    // The window's Escape and the back arrow leave through here: never while a choice is on its way,
    // whose answer would otherwise land on a closed page and close the screen beneath it too.
    function leave() {
        if (!selection.busy)
            AppNavigator.pop()
    }
    focus: true
    Keys.onEscapePressed: event => {
        event.accepted = root.canGoBack
        if (root.canGoBack)
            root.leave()
    }

    header: ToolBar {
        Material.background: AppColors.surface
        Material.foreground: AppColors.textPrimary
        Material.elevation: 2
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: root.canGoBack ? 4 : 16
            spacing: 4
            ToolButton {
                objectName: "accountSelectionBack"
                visible: root.canGoBack
                enabled: !selection.busy
                contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
                ToolTip.visible: hovered
                ToolTip.text: "Back"
                onClicked: root.leave()
            }
            Label {
                Layout.fillWidth: true
                text: "Choose Workspace"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 24 + 96
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (flick.width - width) / 2
            y: 24
            width: Math.min(flick.width - 48, 760)
            spacing: 10

            AccountCard {
                objectName: "introCard"
                Layout.fillWidth: true
                tone: AppColors.infoBg
                edge: "transparent"
                RowLayout {
                    spacing: 12
                    MaterialIcon { name: "info"; color: AppColors.infoFg; Layout.alignment: Qt.AlignTop }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        color: AppColors.textPrimary
                        text: "A workspace is the account boundary. Use one workspace for one firm/client group. When you switch workspace, the app switches company list, team roles, and cloud data access."
                    }
                }
            }

            AccountCard {
                id: snapshot
                objectName: "sessionSnapshotCard"
                Layout.fillWidth: true
                GridLayout {
                    Layout.fillWidth: true
                    columns: snapshot.width >= 620 ? 2 : 1
                    columnSpacing: 16
                    rowSpacing: 12
                    SnapshotTile {
                        label: "Signed in as"
                        value: selection.signedInText
                        valueName: "signedInAs"
                        caption: "This is the login identity used for cloud access."
                    }
                    SnapshotTile {
                        label: "Current workspace"
                        value: selection.currentWorkspaceText
                        valueName: "currentWorkspace"
                        caption: selection.currentWorkspaceCaption
                    }
                }
            }

            BusyIndicator {
                objectName: "selectionSpinner"
                visible: selection.body === AccountSelectionScreenState.Loading
                running: visible
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
            }

            // The recoverable error panel.
            AccountCard {
                objectName: "errorPanel"
                visible: selection.body === AccountSelectionScreenState.ErrorPanel
                Layout.fillWidth: true
                MaterialIcon { name: "error_outline"; size: 40; color: AppColors.dangerFg; Layout.alignment: Qt.AlignHCenter }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Workspace list could not refresh"
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Label {
                    objectName: "errorText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: selection.error
                    color: AppColors.textSecondary
                }
                Label {
                    visible: !selection.hasSavedWorkspace
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "No previous workspace is saved on this device, so Zuvo needs a fresh sign-in before opening cloud-scoped data."
                    color: AppColors.textSecondary
                }
                SavedWorkspacePanel {
                    visible: selection.hasSavedWorkspace
                    Layout.fillWidth: true
                    compact: true
                    workspace: selection.savedWorkspace
                }
                Flow {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8
                    Button {
                        objectName: "retryButton"
                        text: "Retry"
                        highlighted: true
                        font.capitalization: Font.MixedCase
                        enabled: !selection.busy
                        onClicked: selection.reload()
                    }
                    Button {
                        objectName: "continueToAppButton"
                        visible: selection.hasSavedWorkspace
                        text: "Continue to app"
                        flat: true
                        font.capitalization: Font.MixedCase
                        enabled: !selection.busy
                        onClicked: selection.continueWithSavedWorkspace()
                    }
                    Button {
                        objectName: "signInAgainButton"
                        text: "Sign in again"
                        flat: true
                        font.capitalization: Font.MixedCase
                        enabled: !selection.busy
                        onClicked: selection.signInAgain()
                    }
                }
            }

            SavedWorkspacePanel {
                objectName: "savedWorkspacePanel"
                visible: selection.body === AccountSelectionScreenState.SavedOnly
                Layout.fillWidth: true
                workspace: selection.savedWorkspace
                busy: selection.busy
                onContinueClicked: selection.continueWithSavedWorkspace()
            }

            ColumnLayout {
                objectName: "emptyMessage"
                visible: selection.body === AccountSelectionScreenState.Empty
                Layout.fillWidth: true
                Layout.topMargin: 32
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "No workspace found for this login."
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Tap New Workspace below, then fetch companies from Tally."
                    color: AppColors.textSecondary
                }
            }

            AccountCard {
                objectName: "invitationWarning"
                visible: selection.body === AccountSelectionScreenState.List && selection.invitationCards.invitationError !== ""
                Layout.fillWidth: true
                tone: AppColors.warningBg
                edge: "transparent"
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: selection.invitationCards.invitationError
                    color: AppColors.warningFg
                }
            }

            // The invitations block.
            ColumnLayout {
                objectName: "invitationSection"
                visible: selection.invitationCards.invitations.length > 0
                         && (selection.body === AccountSelectionScreenState.List
                             || selection.body === AccountSelectionScreenState.InvitationsOnly)
                Layout.fillWidth: true
                spacing: 10
                Label {
                    text: "Workspace invitations"
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "Accept only if you want this workspace to appear in your account."
                    color: AppColors.textSecondary
                }
                Repeater {
                    model: selection.invitationCards.invitations
                    delegate: AccountCard {
                        id: invitation
                        required property var modelData
                        required property int index
                        objectName: "invitation_" + modelData.accountId
                        Layout.fillWidth: true
                        GridLayout {
                            Layout.fillWidth: true
                            columns: invitation.width >= 520 ? 2 : 1
                            ColumnLayout {
                                Layout.fillWidth: true
                                Label { text: invitation.modelData.accountName; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                Label { text: invitation.modelData.roleLine; color: AppColors.infoFg }
                                Label {
                                    Layout.fillWidth: true
                                    text: invitation.modelData.roleSummary
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    color: AppColors.textSecondary
                                }
                            }
                            RowLayout {
                                Button {
                                    objectName: "declineButton"
                                    text: "Decline"
                                    flat: true
                                    font.capitalization: Font.MixedCase
                                    Material.foreground: AppColors.dangerFg
                                    enabled: !selection.busy
                                    onClicked: selection.invitationCards.declineInvitation(invitation.index)
                                }
                                Button {
                                    objectName: "acceptButton"
                                    text: "Accept"
                                    highlighted: true
                                    font.capitalization: Font.MixedCase
                                    enabled: !selection.busy
                                    onClicked: selection.invitationCards.acceptInvitation(invitation.index)
                                }
                            }
                        }
                    }
                }
            }

            Repeater {
                model: selection.body === AccountSelectionScreenState.List ? selection.workspaces : []
                delegate: WorkspaceCard {
                    required property var modelData
                    required property int index
                    objectName: "workspace_" + modelData.accountId
                    Layout.fillWidth: true
                    workspace: modelData
                    busy: selection.busy
                    onChosen: selection.select(index)
                    onRenameClicked: selection.editAccount(index)
                    onDeleteClicked: selection.deleteAccount(index)
                }
            }
        }
    }

    RoundButton {
        objectName: "newWorkspaceButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        highlighted: true
        radius: 16
        padding: 16
        enabled: !selection.busy
        font.capitalization: Font.MixedCase
        contentItem: RowLayout {
            spacing: 8
            MaterialIcon { name: "add"; color: "white"; size: 20 }
            Label { text: "New Workspace"; color: "white"; font.weight: Font.DemiBold }
        }
        onClicked: selection.createAccount()
    }

    WorkspaceNameDialog {
        id: nameDialog
        objectName: "workspaceNameDialog"
        screenState: selection
    }
    AccountConfirmDialog {
        id: confirm
        objectName: "selectionConfirmDialog"
        onAnswered: confirmed => selection.answerConfirmation(confirmed)
    }
}
