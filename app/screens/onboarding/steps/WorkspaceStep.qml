import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../onboarding_ui"

// Which workspace this PC syncs into: the user's workspaces, pending invitations, a new workspace.
OnbPage {
    id: root
    objectName: "workspaceStep"
    required property OnboardingFlowState flow
    readonly property alias stepState: ws
    fillHeight: true

    WorkspaceStepState { id: ws; flow: root.flow }

    actions: OnbActions {
        back: OnbGhostButton {
            objectName: "workspaceBack"
            label: "Back"; leadingIcon: "arrow_back"
            perform: ws.busy ? null : () => ws.back()
        }
        OnbButton {
            objectName: "workspaceContinue"
            label: "Continue"; trailingIcon: "arrow_forward"
            busy: ws.busy
            perform: ws.canContinue ? () => ws.continueStep() : null
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 22
        OnbHeader {
            Layout.fillWidth: true
            eyebrow: "STEP 2 OF 5"
            title: "Which workspace should this PC sync into?"
            subtitle: "A workspace holds one firm or one client group — its companies, its team and its cloud data stay together. Everyone you invite sees what this PC syncs."
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 20
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 14
                OnbCardFrame {
                    objectName: ws.memberships.length > 0 ? "workspaceList" : "workspaceEmpty"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 0
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 44
                            color: AppColors.current.setupFieldFill
                            radius: Onb.cardRadius
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 18
                                anchors.rightMargin: 18
                                Label { text: "YOUR WORKSPACES"; color: Onb.muted; font: Onb.text(12, Font.Bold, 1.2) }
                                Item { Layout.fillWidth: true }
                                Rectangle {
                                    implicitWidth: Math.max(24, count.implicitWidth + 14)
                                    implicitHeight: 22
                                    radius: 11
                                    color: ws.memberships.length === 0 ? AppColors.current.setupBorder : Onb.primary
                                    Label {
                                        id: count
                                        objectName: "workspaceCount"
                                        anchors.centerIn: parent
                                        text: ws.memberships.length
                                        color: ws.memberships.length === 0 ? Onb.muted : "white"
                                        font: Onb.text(12, Font.Bold)
                                    }
                                }
                            }
                        }
                        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Onb.divider }
                        BusyIndicator {
                            visible: ws.loading
                            running: visible
                            Layout.alignment: Qt.AlignCenter
                            Layout.topMargin: 24
                        }
                        ListView {
                            objectName: "workspaceRows"
                            visible: !ws.loading && ws.memberships.length > 0
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            model: ws.memberships
                            delegate: ItemDelegate {
                                id: wsRow
                                required property var modelData
                                required property int index
                                readonly property bool chosen: modelData.accountId === ws.selectedId
                                objectName: "workspaceRow_" + index
                                width: ListView.view.width
                                height: 68
                                enabled: !ws.busy
                                onClicked: ws.select(modelData.accountId)
                                background: Rectangle {
                                    color: wsRow.chosen ? Onb.primarySoft : "transparent"
                                    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Onb.divider }
                                }
                                contentItem: RowLayout {
                                    spacing: 14
                                    Rectangle {
                                        width: 22; height: 22; radius: 11
                                        color: wsRow.chosen ? Onb.primary : "white"
                                        border.width: wsRow.chosen ? 0 : 1.5
                                        border.color: AppColors.current.setupBorderStrong
                                        MaterialIcon { anchors.centerIn: parent; visible: wsRow.chosen; name: "check"; size: 15; color: "white" }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 3
                                        RowLayout {
                                            spacing: 8
                                            Label {
                                                Layout.fillWidth: true
                                                Layout.maximumWidth: implicitWidth
                                                text: wsRow.modelData.name
                                                elide: Text.ElideRight
                                                color: Onb.ink
                                                font: Onb.text(15, Font.DemiBold)
                                            }
                                            Rectangle {
                                                implicitWidth: role.implicitWidth + 14
                                                implicitHeight: 20
                                                radius: 6
                                                color: AppColors.current.setupRoleFill
                                                Label { id: role; anchors.centerIn: parent; text: wsRow.modelData.roleLabel; color: AppColors.current.setupRoleInk; font: Onb.text(11.5, Font.DemiBold) }
                                            }
                                            Item { Layout.fillWidth: true }
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            text: wsRow.modelData.accessLine
                                            elide: Text.ElideRight
                                            color: Onb.muted
                                            font: Onb.text(12.5)
                                        }
                                    }
                                }
                            }
                        }
                        ColumnLayout {
                            visible: !ws.loading && ws.memberships.length === 0
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            spacing: 10
                            Item { Layout.fillHeight: true }
                            OnbIconChip {
                                Layout.alignment: Qt.AlignHCenter
                                icon: "work"; background: AppColors.current.setupFill; iconColor: Onb.faint
                                size: 54; cornerRadius: 16; iconSize: 26
                            }
                            Label {
                                objectName: "workspaceEmptyTitle"
                                Layout.alignment: Qt.AlignHCenter
                                text: "No workspace found for this login."
                                color: Onb.ink
                                font: Onb.text(16, Font.Bold)
                            }
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                Layout.maximumWidth: 420
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                text: "Create one to hold this firm's companies, its team and its cloud data. You can fetch companies from Tally straight after."
                                color: Onb.muted
                                font: Onb.text(13.5)
                            }
                            Item { Layout.fillHeight: true }
                        }
                    }
                }
                OnbNotice {
                    objectName: "workspaceError"
                    visible: ws.error !== ""
                    message: ws.error
                    tone: OnbTone.error
                }
                Button {
                    id: add
                    objectName: "workspaceAdd"
                    readonly property bool first: !ws.loading && ws.memberships.length === 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: first ? 50 : 48
                    enabled: !ws.busy
                    flat: true
                    text: first ? "Create your first workspace" : "Add workspace"
                    onClicked: createDialog.openFresh()
                    background: Rectangle {
                        radius: 12
                        color: add.first ? (add.enabled ? Onb.primary : Onb.disabledFill) : "white"
                        border.width: add.first ? 0 : 1.5
                        border.color: Onb.primary
                    }
                    contentItem: RowLayout {
                        spacing: 8
                        Item { Layout.fillWidth: true }
                        MaterialIcon { name: "add"; size: 18; color: add.first ? "white" : Onb.primary }
                        Label { text: add.text; color: add.first ? "white" : Onb.primary; font: Onb.text(14.5, Font.DemiBold) }
                        Item { Layout.fillWidth: true }
                    }
                }
            }
            Flickable {
                Layout.preferredWidth: 330
                Layout.fillHeight: true
                contentHeight: right.implicitHeight
                clip: true
                ColumnLayout {
                    id: right
                    width: parent.width
                    spacing: 14
                    Repeater {
                        model: ws.invitations
                        delegate: Rectangle {
                            id: invite
                            required property var modelData
                            required property int index
                            objectName: "invitation_" + index
                            Layout.fillWidth: true
                            implicitHeight: inviteBody.implicitHeight + 32
                            radius: 16
                            color: AppColors.current.setupAmberPale
                            border.color: AppColors.current.setupAmberBorder
                            ColumnLayout {
                                id: inviteBody
                                anchors.fill: parent
                                anchors.margins: 16
                                spacing: 6
                                RowLayout {
                                    spacing: 6
                                    MaterialIcon { name: "mail"; size: 16; color: Onb.amber }
                                    Label { objectName: "invitationCaption"; text: ws.invitationCaption; color: Onb.amber; font: Onb.text(11.5, Font.Bold, 1) }
                                }
                                Label { text: invite.modelData.name; color: Onb.ink; font: Onb.text(16, Font.Bold); elide: Text.ElideRight; Layout.fillWidth: true }
                                Label { text: invite.modelData.roleLine; color: AppColors.current.setupWarningInk; font: Onb.text(13, Font.DemiBold) }
                                Label { text: invite.modelData.summary; color: Onb.body; font: Onb.text(12.5); wrapMode: Text.WordWrap; Layout.fillWidth: true }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Layout.topMargin: 6
                                    spacing: 8
                                    Button {
                                        id: accept
                                        objectName: "invitationAccept_" + invite.index
                                        Layout.fillWidth: true
                                        Layout.preferredHeight: 38
                                        enabled: !ws.busy
                                        text: "Accept"
                                        onClicked: ws.acceptInvitation(invite.modelData.accountId)
                                        background: Rectangle { radius: 10; color: accept.enabled ? AppColors.current.setupDone : Onb.disabledFill }
                                        contentItem: Label { text: "Accept"; color: "white"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; font: Onb.text(13.5, Font.DemiBold) }
                                    }
                                    Button {
                                        id: decline
                                        objectName: "invitationDecline_" + invite.index
                                        Layout.fillWidth: true
                                        Layout.preferredHeight: 38
                                        enabled: !ws.busy
                                        text: "Decline"
                                        onClicked: ws.declineInvitation(invite.modelData.accountId)
                                        background: Rectangle { radius: 10; color: "white"; border.color: Onb.stroke }
                                        contentItem: Label { text: "Decline"; color: decline.enabled ? AppColors.current.setupInkSoft : Onb.disabledText; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; font: Onb.text(13.5, Font.DemiBold) }
                                    }
                                }
                            }
                        }
                    }
                    OnbCardFrame {
                        objectName: "workspaceExplainer"
                        Layout.fillWidth: true
                        implicitHeight: explainer.implicitHeight + 36
                        shadow: false
                        ColumnLayout {
                            id: explainer
                            anchors.fill: parent
                            anchors.margins: 18
                            spacing: 10
                            OnbIconChip { icon: "group"; size: 38; cornerRadius: 11; iconSize: 18 }
                            Label { text: "What a workspace holds"; color: Onb.ink; font: Onb.text(15, Font.Bold) }
                            Repeater {
                                model: [["domain", "Every company you sync from Tally"],
                                        ["group", "The team you invite, with a role each"],
                                        ["cloud", "The cloud data those reports read"]]
                                delegate: RowLayout {
                                    required property var modelData
                                    spacing: 8
                                    MaterialIcon { name: parent.modelData[0]; size: 16; color: Onb.faint }
                                    Label { text: parent.modelData[1]; color: Onb.body; font: Onb.text(13) }
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                wrapMode: Text.WordWrap
                                text: "One workspace per firm or client group. You can rename it or add more later from Settings."
                                color: Onb.muted
                                font: Onb.text(12)
                            }
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: createDialog
        objectName: "createWorkspaceDialog"
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 470
        modal: true
        padding: 24
        function openFresh() {
            nameField.text = ""
            open()
            nameField.focusInput()
        }
        function submit() {
            if (!ws.canSubmitName(nameField.text))
                return
            const name = nameField.text
            close()
            ws.createWorkspace(name)
        }
        background: Rectangle { radius: 18; color: "white" }
        contentItem: ColumnLayout {
            spacing: 14
            RowLayout {
                spacing: 12
                OnbIconChip { icon: "work"; size: 38; cornerRadius: 11; iconSize: 18 }
                Label { Layout.fillWidth: true; text: "Create workspace"; color: Onb.ink; font: Onb.text(18, Font.Bold) }
                RoundButton {
                    objectName: "createWorkspaceClose"
                    flat: true
                    implicitWidth: 34; implicitHeight: 34
                    onClicked: createDialog.close()
                    contentItem: MaterialIcon { name: "close"; size: 18; color: Onb.muted }
                }
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Use one workspace for one firm or one client group. Companies, team members and cloud data stay together here."
                color: Onb.body
                font: Onb.text(13.5)
            }
            OnbField {
                id: nameField
                objectName: "createWorkspaceName"
                Layout.fillWidth: true
                label: "Workspace name"
                hint: "ABC & Co."
                submit: () => createDialog.submit()
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: info.implicitHeight + 22
                radius: 12
                color: Onb.primarySoft
                RowLayout {
                    id: info
                    anchors.fill: parent
                    anchors.margins: 11
                    spacing: 8
                    MaterialIcon { Layout.alignment: Qt.AlignTop; name: "info"; size: 17; color: Onb.primary }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "You become the Owner — full access to team, company data, sync and review. Invite the rest of your team once it exists."
                        color: AppColors.current.setupInfoInk
                        font: Onb.text(12.5)
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Item { Layout.fillWidth: true }
                OnbGhostButton { objectName: "createWorkspaceCancel"; label: "Cancel"; perform: () => createDialog.close() }
                OnbButton {
                    objectName: "createWorkspaceSubmit"
                    label: "Create workspace"; trailingIcon: "add"
                    perform: ws.canSubmitName(nameField.text) ? () => createDialog.submit() : null
                }
            }
        }
    }
}
