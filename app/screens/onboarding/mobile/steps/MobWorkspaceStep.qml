import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../../onboarding_ui"
import "../mobile_onboarding_ui"

// The phone's workspace step: pick a workspace (or name the first one), answer invitations, and
// say who uploads the Tally data; Continue opens the workspace and moves on.
MobStepScaffold {
    id: root
    objectName: "mobWorkspaceStep"
    required property MobileOnboardingFlowState flow
    readonly property alias stepState: ws

    MobWorkspaceStepState { id: ws; flow: root.flow }

    topBar: Component {
        MobTopBar { title: "Workspace"; back: ws.busy ? null : () => ws.back() }
    }

    Label {
        objectName: "mobWorkspaceTitle"
        Layout.fillWidth: true
        text: ws.title
        wrapMode: Text.WordWrap
        lineHeight: 1.15
        color: Onb.ink
        font: Onb.text(27, Font.Bold)
    }
    Label {
        Layout.fillWidth: true
        text: "A workspace holds one firm or client group — its companies, its team and its synced data. You read here whatever the connector puts in it."
        wrapMode: Text.WordWrap
        lineHeight: Onb.bodyLineHeight
        color: Onb.body
        font: Onb.text(14.5)
    }

    MobCard {
        visible: ws.loading
        Layout.fillWidth: true
        implicitHeight: 150
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
    }
    MobCard {
        objectName: "mobWorkspaceList"
        visible: !ws.loading && ws.memberships.length > 0
        Layout.fillWidth: true
        implicitHeight: rows.implicitHeight
        clip: true
        ColumnLayout {
            id: rows
            width: parent.width
            spacing: 0
            Repeater {
                model: ws.memberships
                delegate: ItemDelegate {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property bool chosen: modelData.accountId === ws.selectedId
                    objectName: "mobWorkspaceRow_" + index
                    Layout.fillWidth: true
                    implicitHeight: 70
                    enabled: !ws.busy
                    onClicked: ws.select(modelData.accountId)
                    background: Rectangle {
                        radius: index === 0 || index === ws.memberships.length - 1 ? 18 : 0
                        color: row.chosen ? Onb.primarySoft : "transparent"
                        Rectangle {
                            visible: row.index > 0
                            anchors { left: parent.left; right: parent.right; top: parent.top }
                            height: 1
                            color: Onb.divider
                        }
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Rectangle {
                            width: 22; height: 22; radius: 11
                            color: row.chosen ? Onb.primary : "white"
                            border.width: row.chosen ? 0 : 1.5
                            border.color: AppColors.current.setupBorderStrong
                            MaterialIcon { anchors.centerIn: parent; visible: row.chosen; name: "check"; size: 15; color: "white" }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 3
                            RowLayout {
                                spacing: 8
                                Label {
                                    Layout.fillWidth: true
                                    Layout.maximumWidth: implicitWidth
                                    text: row.modelData.name
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: Onb.ink
                                    font: Onb.text(15, Font.DemiBold)
                                }
                                Rectangle {
                                    implicitWidth: badge.implicitWidth + 14
                                    implicitHeight: 20
                                    radius: 6
                                    color: AppColors.current.setupRoleFill
                                    Label { id: badge; anchors.centerIn: parent; text: row.modelData.roleLabel; color: AppColors.current.setupRoleInk; font: Onb.text(11.5, Font.DemiBold) }
                                }
                                Item { Layout.fillWidth: true }
                            }
                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.accessLine
                                elide: Text.ElideRight
                                color: Onb.muted
                                font: Onb.text(12.5)
                            }
                        }
                    }
                }
            }
        }
    }
    MobCard {
        objectName: "mobWorkspaceNameCard"
        visible: !ws.loading && ws.memberships.length === 0
        Layout.fillWidth: true
        implicitHeight: nameColumn.implicitHeight + 36
        ColumnLayout {
            id: nameColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 18 }
            spacing: 14
            RowLayout {
                spacing: 12
                OnbIconChip { icon: "work"; size: 38; cornerRadius: 11; iconSize: 19 }
                Label { text: "Your first workspace"; color: Onb.ink; font: Onb.text(16, Font.Bold) }
            }
            MobField {
                objectName: "mobWorkspaceName"
                Layout.fillWidth: true
                label: "Workspace name"
                icon: "badge"
                hint: "Main workspace"
                text: ws.name
                inputEnabled: !ws.busy
                submit: () => { if (ws.canContinue) ws.continueStep() }
                onTextChanged: ws.name = text
            }
            RowLayout {
                spacing: 8
                MaterialIcon { Layout.alignment: Qt.AlignTop; name: "info_outline"; size: 16; color: Onb.muted }
                Label {
                    Layout.fillWidth: true
                    text: "You become the Owner — full access to the team, the company data, sync and review."
                    wrapMode: Text.WordWrap
                    color: Onb.muted
                    font: Onb.text(12.5)
                }
            }
        }
    }

    OnbNotice {
        objectName: "mobWorkspaceError"
        Layout.fillWidth: true
        visible: ws.error !== ""
        message: ws.error
        tone: OnbTone.error
    }

    Repeater {
        model: ws.invitations
        delegate: Rectangle {
            id: invitation
            required property var modelData
            required property int index
            objectName: "mobInvitation_" + index
            Layout.fillWidth: true
            implicitHeight: invitationColumn.implicitHeight + 32
            radius: 18
            color: Onb.amberSoft
            border.color: Onb.amberStroke
            ColumnLayout {
                id: invitationColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
                spacing: 8
                RowLayout {
                    spacing: 8
                    MaterialIcon { name: "mark_email_unread"; size: 17; color: Onb.amber }
                    Label { objectName: "mobInvitationCaption"; text: "PENDING INVITATION"; color: Onb.amber; font: Onb.text(11.5, Font.Bold, 1.1) }
                }
                Label {
                    Layout.fillWidth: true
                    text: invitation.modelData.name + "  ·  " + invitation.modelData.roleLine
                    elide: Text.ElideRight
                    color: Onb.ink
                    font: Onb.text(15, Font.DemiBold)
                }
                Label {
                    Layout.fillWidth: true
                    text: invitation.modelData.summary
                    wrapMode: Text.WordWrap
                    color: Onb.body
                    font: Onb.text(13)
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    OnbButton {
                        objectName: "mobInvitationAccept_" + invitation.index
                        Layout.fillWidth: true
                        implicitHeight: 38
                        label: "Accept"
                        fill: Onb.green
                        perform: ws.busy ? null : () => ws.acceptInvitation(invitation.modelData.accountId)
                    }
                    OnbGhostButton {
                        objectName: "mobInvitationDecline_" + invitation.index
                        Layout.fillWidth: true
                        implicitHeight: 38
                        label: "Decline"
                        perform: ws.busy ? null : () => ws.declineInvitation(invitation.modelData.accountId)
                    }
                }
            }
        }
    }

    Label {
        Layout.topMargin: 6
        text: "WHO WILL UPLOAD THE TALLY DATA?"
        color: Onb.muted
        font: Onb.text(12, Font.Bold, 1.2)
    }
    Repeater {
        model: [
            { value: MobWorkspaceStepState.Me, icon: "person", title: "I will, with this same login",
              text: "Install the Zuvo connector on the Windows PC where Tally Prime runs and sign in with this email." },
            { value: MobWorkspaceStepState.Teammate, icon: "person_add", title: "Someone on my team will",
              text: "Invite them now. They install the connector, sign in with their own email and sync into this workspace." }
        ]
        delegate: AbstractButton {
            id: uploaderCard
            required property var modelData
            readonly property bool chosen: ws.uploader === modelData.value
            objectName: "mobUploader_" + modelData.value
            Layout.fillWidth: true
            padding: 16
            enabled: !ws.busy
            focusPolicy: Qt.NoFocus
            onClicked: ws.uploader = modelData.value
            background: Rectangle {
                radius: 18
                color: uploaderCard.chosen ? Onb.primarySoft : "white"
                border.color: uploaderCard.chosen ? Onb.primary : Onb.stroke
                border.width: uploaderCard.chosen ? 1.5 : 1
            }
            contentItem: RowLayout {
                spacing: 14
                OnbIconChip {
                    Layout.alignment: Qt.AlignTop
                    icon: uploaderCard.modelData.icon
                    background: uploaderCard.chosen ? Onb.primary : AppColors.current.setupFill
                    iconColor: uploaderCard.chosen ? "white" : Onb.muted
                    size: 40; cornerRadius: 12; iconSize: 20
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label { Layout.fillWidth: true; text: uploaderCard.modelData.title; wrapMode: Text.WordWrap; color: Onb.ink; font: Onb.text(15, Font.Bold) }
                    Label { Layout.fillWidth: true; text: uploaderCard.modelData.text; wrapMode: Text.WordWrap; lineHeight: 1.35; color: Onb.body; font: Onb.text(13) }
                }
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    width: 22; height: 22; radius: 11
                    color: uploaderCard.chosen ? Onb.primary : "white"
                    border.width: uploaderCard.chosen ? 0 : 1.5
                    border.color: AppColors.current.setupBorderStrong
                    MaterialIcon { anchors.centerIn: parent; visible: uploaderCard.chosen; name: "check"; size: 15; color: "white" }
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "You can switch workspace or change the team any time from Profile."
        color: Onb.muted
        font: Onb.text(12.5)
    }

    footer: [
        MobButton {
            objectName: "mobWorkspaceContinue"
            label: ws.continueLabel
            trailingIcon: "arrow_forward"
            busy: ws.busy
            perform: ws.canContinue ? () => ws.continueStep() : null
        }
    ]
}
