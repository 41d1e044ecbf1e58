import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The signed-in user: initials, greeting, verification badge, membership and sign-in dates, and
// how long ago the books last synced. Loads once when created.
ShadowCard {
    id: root
    objectName: "profileCard"
    readonly property alias cardState: card

    ProfileCardState { id: card }

    RowLayout {
        Layout.fillWidth: true
        spacing: 14
        // Sized through the layout: a row lays out by the implicit size, which a plain width
        // leaves at nothing until a second pass.
        Rectangle {
            objectName: "profileAvatar"
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            radius: 28
            color: AppColors.iconBgBlue
            Label {
                objectName: "profileInitials"
                anchors.centerIn: parent
                text: card.initials
                color: AppColors.current.brand
                font.pixelSize: 22
                font.weight: Font.Bold
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { text: "Welcome back,"; font.pixelSize: 12; color: AppColors.textSecondary }
            Label {
                objectName: "profileName"
                Layout.fillWidth: true
                text: card.displayName
                font.pixelSize: 20
                font.weight: Font.Bold
                color: AppColors.textPrimary
                elide: Text.ElideRight
            }
            Label {
                objectName: "profileEmail"
                visible: card.email !== ""
                Layout.fillWidth: true
                text: card.email
                font.pixelSize: 13
                color: AppColors.textSecondary
                elide: Text.ElideRight
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            spacing: 4
            Rectangle {
                Layout.alignment: Qt.AlignRight
                implicitWidth: badgeRow.implicitWidth + 16
                implicitHeight: badgeRow.implicitHeight + 8
                radius: 12
                color: card.verified ? AppColors.successBg : AppColors.current.unverifiedFill
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 4
                    MaterialIcon {
                        name: card.verified ? "verified" : "warning"
                        size: 14
                        color: card.verified ? AppColors.successFg : AppColors.current.unverified
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Label {
                        objectName: "profileBadge"
                        text: card.verified ? "Verified" : "Unverified"
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: card.verified ? AppColors.successFg : AppColors.current.unverified
                    }
                }
            }
            Label {
                objectName: "profileMemberSince"
                visible: text !== ""
                Layout.alignment: Qt.AlignRight
                text: card.memberSince
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
            Label {
                objectName: "profileLastLogin"
                visible: text !== ""
                Layout.alignment: Qt.AlignRight
                text: card.lastLogin
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
            Label {
                objectName: "profileLastSynced"
                visible: text !== ""
                Layout.alignment: Qt.AlignRight
                text: card.lastSynced
                font.pixelSize: 11
                color: AppColors.textSecondary
            }
        }
    }
}
