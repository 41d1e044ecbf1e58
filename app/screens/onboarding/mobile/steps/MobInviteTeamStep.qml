import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../../onboarding_ui"
import "../mobile_onboarding_ui"

// The phone's invite-team step: a role (or custom permissions) and a work e-mail per invitation,
// the addresses invited so far, and on to the install-connector step.
MobStepScaffold {
    id: root
    objectName: "mobInviteTeamStep"
    required property MobileOnboardingFlowState flow
    readonly property alias stepState: st
    bodyPadding: 22

    MobInviteTeamStepState { id: st; flow: root.flow }

    topBar: Component {
        MobTopBar { title: "Add team member"; back: st.busy ? null : () => st.back() }
    }

    component Caption: Label {
        Layout.topMargin: 4
        color: Onb.muted
        font: Onb.text(12, Font.Bold, 1.2)
    }
    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Onb.divider
    }

    Label {
        Layout.fillWidth: true
        text: "Who will upload\nthe Tally data?"
        lineHeight: 1.15
        color: Onb.ink
        font: Onb.text(27, Font.Bold)
    }
    Label {
        objectName: "mobInviteLead"
        Layout.fillWidth: true
        text: st.lead
        wrapMode: Text.WordWrap
        lineHeight: Onb.bodyLineHeight
        color: Onb.body
        font: Onb.text(14.5)
    }

    OnbNotice {
        objectName: "mobInviteNotAllowed"
        Layout.fillWidth: true
        visible: !st.mayInvite
        message: "Your role cannot invite members to this workspace."
        tone: OnbTone.warning
    }

    ColumnLayout {
        objectName: "mobInviteForm"
        visible: st.formShown && st.mayInvite
        Layout.fillWidth: true
        spacing: 12
        Caption { text: "STEP 1  ·  THEIR ROLE" }
        MobCard {
            Layout.fillWidth: true
            implicitHeight: roleColumn.implicitHeight
            ColumnLayout {
                id: roleColumn
                width: parent.width
                spacing: 0
                Repeater {
                    model: st.access.roleOptions
                    delegate: AbstractButton {
                        id: roleRow
                        required property var modelData
                        required property int index
                        objectName: "mobRole_" + modelData.key
                        Layout.fillWidth: true
                        padding: 14
                        enabled: !st.busy
                        focusPolicy: Qt.NoFocus
                        onClicked: st.access.selectRole(modelData.key)
                        background: Rectangle {
                            radius: 18
                            color: roleRow.modelData.selected ? Onb.primarySoft : "transparent"
                            Rectangle {
                                visible: roleRow.index > 0
                                anchors { left: parent.left; right: parent.right; top: parent.top }
                                height: 1
                                color: Onb.divider
                            }
                        }
                        contentItem: RowLayout {
                            spacing: 12
                            OnbIconChip {
                                icon: roleRow.modelData.icon
                                background: roleRow.modelData.selected ? Onb.primary : AppColors.current.setupFill
                                iconColor: roleRow.modelData.selected ? "white" : Onb.muted
                                size: 36; cornerRadius: 10; iconSize: 18
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                RowLayout {
                                    spacing: 8
                                    Label {
                                        text: roleRow.modelData.label
                                        color: roleRow.modelData.selected ? AppColors.current.setupPrimaryDark : Onb.ink
                                        font: Onb.text(14.5, Font.Bold)
                                    }
                                    Rectangle {
                                        visible: roleRow.modelData.key === "data_operator"
                                        implicitWidth: uploading.implicitWidth + 12
                                        implicitHeight: 18
                                        radius: 5
                                        color: Onb.greenSoft
                                        Label { id: uploading; anchors.centerIn: parent; text: "FOR UPLOADING"; color: Onb.green; font: Onb.text(10, Font.Bold, 0.6) }
                                    }
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: roleRow.modelData.description
                                    wrapMode: Text.WordWrap
                                    color: Onb.muted
                                    font: Onb.text(12.5)
                                }
                            }
                            Rectangle {
                                width: 22; height: 22; radius: 11
                                color: roleRow.modelData.selected ? Onb.primary : "white"
                                border.width: roleRow.modelData.selected ? 0 : 1.5
                                border.color: AppColors.current.setupBorderStrong
                                MaterialIcon { anchors.centerIn: parent; visible: roleRow.modelData.selected; name: "check"; size: 15; color: "white" }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "mobPermissionPanel"
            visible: st.access.isCustom
            Layout.fillWidth: true
            implicitHeight: permColumn.implicitHeight + 28
            radius: 16
            color: AppColors.current.setupFill
            ColumnLayout {
                id: permColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
                spacing: 10
                Label { text: "CUSTOM PERMISSIONS"; color: Onb.muted; font: Onb.text(11.5, Font.Bold, 1.1) }
                Label {
                    Layout.fillWidth: true
                    text: "Viewing is included. Tick only the extra work this member should do."
                    wrapMode: Text.WordWrap
                    color: Onb.body
                    font: Onb.text(12.5)
                }
                Repeater {
                    model: st.access.permOptions
                    delegate: AbstractButton {
                        id: tile
                        required property var modelData
                        readonly property color tone: modelData.warning ? AppColors.current.setupNegative : Onb.primary
                        objectName: "mobPermission_" + modelData.key
                        Layout.fillWidth: true
                        padding: 12
                        enabled: !st.busy
                        focusPolicy: Qt.NoFocus
                        onClicked: st.access.toggle(modelData.key)
                        background: Rectangle {
                            radius: 12
                            color: "white"
                            border.color: tile.modelData.ticked ? tile.tone : Onb.stroke
                            border.width: tile.modelData.ticked ? 1.8 : 1
                        }
                        contentItem: RowLayout {
                            spacing: 10
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                width: 20; height: 20; radius: 5
                                color: tile.modelData.ticked ? tile.tone : "white"
                                border.width: tile.modelData.ticked ? 0 : 1.5
                                border.color: AppColors.current.setupBorderStrong
                                MaterialIcon { anchors.centerIn: parent; visible: tile.modelData.ticked; name: "check"; size: 14; color: "white" }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                RowLayout {
                                    spacing: 6
                                    MaterialIcon { name: tile.modelData.icon; size: 16; color: tile.tone }
                                    Label {
                                        text: tile.modelData.label
                                        color: tile.modelData.warning ? AppColors.current.setupNegative : Onb.ink
                                        font: Onb.text(13.5, Font.DemiBold)
                                    }
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: tile.modelData.description
                                    wrapMode: Text.WordWrap
                                    color: Onb.muted
                                    font: Onb.text(12)
                                }
                            }
                        }
                    }
                }
            }
        }

        Caption { text: "STEP 2  ·  THEIR EMAIL" }
        MobCard {
            Layout.fillWidth: true
            implicitHeight: emailColumn.implicitHeight + 32
            ColumnLayout {
                id: emailColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
                spacing: 12
                MobField {
                    id: emailField
                    objectName: "mobInviteEmail"
                    Layout.fillWidth: true
                    label: "Their work email"
                    icon: "mail"
                    hint: "accounts@example.com"
                    keyboard: Qt.ImhEmailCharactersOnly
                    text: st.email
                    inputEnabled: !st.busy
                    submit: () => { if (st.emailLooksValid && !st.busy) st.invite() }
                    onTextChanged: st.email = text
                }
                AbstractButton {
                    id: send
                    objectName: "mobInviteSend"
                    readonly property bool active: st.emailLooksValid && !st.busy
                    Layout.fillWidth: true
                    implicitHeight: 46
                    enabled: active
                    focusPolicy: Qt.NoFocus
                    onClicked: st.invite()
                    background: Rectangle { radius: 12; color: send.active ? Onb.primary : Onb.disabledFill }
                    contentItem: Item {
                        BusyIndicator {
                            anchors.centerIn: parent
                            visible: st.busy
                            running: visible
                            width: 22; height: 22
                            padding: 0
                            Material.accent: "white"
                        }
                        RowLayout {
                            anchors.centerIn: parent
                            visible: !st.busy
                            spacing: 8
                            MaterialIcon { name: "send"; size: 17; color: send.active ? "white" : Onb.disabledText }
                            Label {
                                objectName: "mobInviteSendLabel"
                                text: st.sendLabel
                                color: send.active ? "white" : Onb.disabledText
                                font: Onb.text(14.5, Font.DemiBold)
                            }
                        }
                    }
                }
            }
        }
        OnbLink {
            objectName: "mobInviteCancel"
            Layout.alignment: Qt.AlignHCenter
            visible: st.addingAnother
            label: "Cancel"
            perform: st.busy ? null : () => st.cancel()
        }
    }

    OnbNotice {
        objectName: "mobInviteError"
        Layout.fillWidth: true
        visible: st.error !== ""
        message: st.error
        tone: OnbTone.error
    }
    OnbNotice {
        objectName: "mobInviteSuccess"
        Layout.fillWidth: true
        visible: st.success !== ""
        message: st.success
        tone: OnbTone.success
    }

    Caption { visible: st.invitedCount > 0; text: "INVITED" }
    MobCard {
        objectName: "mobInvitedList"
        visible: st.invitedCount > 0
        Layout.fillWidth: true
        implicitHeight: invitedColumn.implicitHeight
        ColumnLayout {
            id: invitedColumn
            width: parent.width
            spacing: 0
            Repeater {
                model: st.invited
                delegate: Item {
                    id: invitedRow
                    required property var modelData
                    required property int index
                    objectName: "mobInvited_" + index
                    Layout.fillWidth: true
                    implicitHeight: 64
                    Rectangle {
                        visible: invitedRow.index > 0
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        height: 1
                        color: Onb.divider
                    }
                    RowLayout {
                        anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
                        spacing: 12
                        OnbIconChip { icon: "check"; background: Onb.greenSoft; iconColor: Onb.green; size: 34; cornerRadius: 10; iconSize: 18 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label { Layout.fillWidth: true; text: invitedRow.modelData.email; elide: Text.ElideRight; color: Onb.ink; font: Onb.text(14, Font.DemiBold) }
                            Label { objectName: "mobInvitedRole_" + invitedRow.index; Layout.fillWidth: true; text: invitedRow.modelData.roleLine; color: Onb.muted; font: Onb.text(12.5) }
                        }
                    }
                }
            }
        }
    }
    MobOutlineButton {
        objectName: "mobInviteAddAnother"
        visible: st.invitedCount > 0 && !st.addingAnother && st.mayInvite
        label: "Add another member"
        leadingIcon: "person_add"
        perform: st.busy ? null : () => st.addAnother()
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: infoRow.implicitHeight + 24
        radius: 14
        color: Onb.primarySoft
        RowLayout {
            id: infoRow
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            spacing: 10
            MaterialIcon { Layout.alignment: Qt.AlignTop; name: "info_outline"; size: 17; color: Onb.primary }
            Label {
                Layout.fillWidth: true
                text: "They get an email invitation. Until they accept it and sign in on the Windows PC, this workspace stays empty."
                wrapMode: Text.WordWrap
                color: AppColors.current.setupInfoInk
                font: Onb.text(12.5)
            }
        }
    }

    footer: [
        MobButton {
            objectName: "mobInviteContinue"
            label: st.continueLabel
            trailingIcon: "arrow_forward"
            perform: st.invitedCount > 0 && !st.busy ? () => st.continueStep() : null
        },
        OnbLink {
            objectName: "mobInviteMyself"
            Layout.alignment: Qt.AlignHCenter
            visible: st.invitedCount === 0
            label: "I'll upload the data myself instead"
            perform: st.busy ? null : () => st.uploadMyself()
        }
    ]
}
