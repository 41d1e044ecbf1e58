import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One member or open invitation: badge, e-mail, role line, summary, the invitation e-mail sentence
// while pending, and the actions the current user may take on this row.
AccountCard {
    id: root
    property var member: ({})
    property bool busy: false
    property color inviteColor
    signal resendClicked()
    signal editClicked()
    signal removeClicked()

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 40; height: 40; radius: 20
            color: AppColors.iconBgPurple
            Label { anchors.centerIn: parent; text: root.member.badge; font.weight: Font.Bold; color: AppColors.textPrimary }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { Layout.fillWidth: true; text: root.member.email; elide: Text.ElideRight; maximumLineCount: 1; font.weight: Font.DemiBold; color: AppColors.textPrimary }
            Label {
                objectName: "roleLine"
                text: root.member.roleLine
                font.bold: root.member.pending
                color: root.member.pending ? AppColors.warningFg : AppColors.infoFg
            }
            Label { Layout.fillWidth: true; text: root.member.summary; wrapMode: Text.WordWrap; color: AppColors.textSecondary }
            Label {
                objectName: "inviteStatus"
                visible: root.member.pending
                Layout.fillWidth: true
                text: root.member.inviteText
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: root.inviteColor
            }
        }
        ToolButton {
            objectName: "resendButton"
            visible: root.member.pending
            enabled: !root.busy
            contentItem: MaterialIcon { name: "send"; color: AppColors.textSecondary }
            ToolTip.visible: hovered
            ToolTip.text: "Resend invite email"
            onClicked: root.resendClicked()
        }
        ToolButton {
            objectName: "editButton"
            visible: root.member.canEdit
            enabled: !root.busy
            contentItem: MaterialIcon { name: "edit"; color: AppColors.textSecondary }
            ToolTip.visible: hovered
            ToolTip.text: "Edit access"
            onClicked: root.editClicked()
        }
        ToolButton {
            objectName: "removeButton"
            visible: root.member.canRemove
            enabled: !root.busy
            contentItem: MaterialIcon { name: "remove_circle_outline"; color: AppColors.dangerFg }
            ToolTip.visible: hovered
            ToolTip.text: "Remove access"
            onClicked: root.removeClicked()
        }
    }
}
