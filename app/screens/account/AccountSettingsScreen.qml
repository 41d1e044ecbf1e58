pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Team & Roles": the current workspace, which role to give, and its members and invitations with
// their actions for a user who may manage the team.
Page {
    id: root
    objectName: "accountSettingsScreen"
    readonly property AccountSettingsScreenState screenState: team
    readonly property int margin: width < 640 ? 12 : 20
    background: Rectangle { color: AppColors.background }

    AccountSettingsScreenState {
        id: team
        onMemberDialogRequested: memberDialog.open()
        onRemoveConfirmationRequested: text => {
            removeDialog.text = text
            removeDialog.open()
        }
    }
    Component.onCompleted: team.load()

    function toneColor(tone) {
        switch (tone) {
        case AccountSettingsScreenState.SuccessTone: return AppColors.successFg
        case AccountSettingsScreenState.WarningTone: return AppColors.warningFg
        case AccountSettingsScreenState.DangerTone: return AppColors.dangerFg
        default: return AppColors.textSecondary
        }
    }

    header: ToolBar {
        Material.background: AppColors.surface
        Material.foreground: AppColors.textPrimary
        Material.elevation: 2
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "teamBackButton"
                visible: AppNavigator.depth > 1
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: AppNavigator.depth > 1 ? 4 : 16
                text: "Team & Roles"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + root.margin + 104
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        onMovementStarted: Qt.inputMethod.hide()
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (flick.width - width) / 2
            y: root.margin
            width: Math.min(flick.width - 2 * root.margin, 900)
            spacing: 14

            AccountCard {
                objectName: "accountHeader"
                Layout.fillWidth: true
                RowLayout {
                    spacing: 12
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        width: 44; height: 44; radius: 22
                        color: AppColors.iconBgBlue
                        MaterialIcon { anchors.centerIn: parent; name: "group"; color: AppColors.infoFg }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { objectName: "headerName"; text: team.headerName; font.pixelSize: 17; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        Label { objectName: "headerRole"; text: team.headerRole; color: AppColors.infoFg }
                        Label { visible: text !== ""; Layout.fillWidth: true; text: team.headerSummary; wrapMode: Text.WordWrap; color: AppColors.textSecondary }
                        Label { visible: text !== ""; Layout.fillWidth: true; text: team.headerAccessLine; wrapMode: Text.WordWrap; font.pixelSize: 12; color: AppColors.textSecondary }
                    }
                }
            }

            AccountCard {
                id: guide
                objectName: "roleGuideCard"
                Layout.fillWidth: true
                Label { text: "Which role should I give?"; font.pixelSize: 16; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Flow {
                    id: guideItems
                    readonly property int columns: guide.width >= 720 ? 3 : guide.width >= 520 ? 2 : 1
                    readonly property real itemWidth: (width - spacing * (columns - 1)) / columns
                    Layout.fillWidth: true
                    spacing: 10
                    Repeater {
                        model: team.roleGuide
                        delegate: Column {
                            id: guideItem
                            required property var modelData
                            objectName: "guide_" + modelData.key
                            width: guideItems.itemWidth
                            spacing: 2
                            Label { width: parent.width; text: guideItem.modelData.label; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                            Label { width: parent.width; text: guideItem.modelData.description; wrapMode: Text.WordWrap; font.pixelSize: 12; color: AppColors.textSecondary }
                        }
                    }
                }
            }

            // The member section.
            AccountCard {
                objectName: "sectionMessage"
                visible: team.body !== AccountSettingsScreenState.Members && team.body !== AccountSettingsScreenState.Loading
                Layout.fillWidth: true
                Label {
                    objectName: "sectionMessageText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: AppColors.textSecondary
                    text: {
                        switch (team.body) {
                        case AccountSettingsScreenState.NoAccount: return "Choose an account before managing team access."
                        case AccountSettingsScreenState.NoMembers: return "No team members added yet.\nUse Add Member below to give access."
                        default: return team.restrictionText
                        }
                    }
                }
            }
            BusyIndicator {
                objectName: "teamSpinner"
                visible: team.body === AccountSettingsScreenState.Loading
                running: visible
                Layout.alignment: Qt.AlignHCenter
            }
            Repeater {
                model: team.body === AccountSettingsScreenState.Members ? team.members : []
                delegate: MemberRow {
                    required property var modelData
                    required property int index
                    objectName: "member_" + modelData.email
                    Layout.fillWidth: true
                    member: modelData
                    busy: team.busy
                    inviteColor: root.toneColor(modelData.inviteTone)
                    onResendClicked: team.resendInvitation(index)
                    onEditClicked: team.editMember(index)
                    onRemoveClicked: team.removeMember(index)
                }
            }
        }
    }

    RoundButton {
        objectName: "addMemberButton"
        visible: team.canManage
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        highlighted: true
        radius: 16
        padding: 16
        enabled: !team.busy && !team.loading
        contentItem: RowLayout {
            spacing: 8
            MaterialIcon { name: "person_add"; color: "white"; size: 20 }
            Label { text: "Add Member"; color: "white"; font.weight: Font.DemiBold }
        }
        onClicked: team.addMember()
    }

    MemberAccessDialog {
        id: memberDialog
        objectName: "memberAccessDialog"
        dialogState: team.dialog
        onConfirmed: team.submitMember()
    }
    AccountConfirmDialog {
        id: removeDialog
        objectName: "removeConfirmDialog"
        title: "Remove Access?"
        action: "Remove"
        onAnswered: confirmed => team.answerRemove(confirmed)
    }
}
