import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Where the "Ask Zuvo" button leads for now: the two families that take questions in your words.
Page {
    id: root
    objectName: "askFamiliesScreen"
    background: Rectangle { color: AppColors.background }

    header: ToolBar {
        Material.background: AppColors.surface
        RowLayout {
            anchors.fill: parent
            ToolButton {
                contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: "Ask Zuvo"
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
        }
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 12
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Ask in your own words — English, Hindi, Gujarati or a mix."
            color: AppColors.textSecondary
        }
        Repeater {
            model: [
                { id: "C1", title: "Sales", detail: "Customers, items, places and months", icon: "point_of_sale" },
                { id: "C4", title: "Outstanding & ageing", detail: "Who owes what, overdue bills and payables", icon: "account_balance_wallet" }
            ]
            delegate: ItemDelegate {
                required property var modelData
                objectName: "askFamily_" + modelData.id
                Layout.fillWidth: true
                background: Rectangle { radius: 12; color: AppColors.surface; border.color: AppColors.divider }
                // Fixed icon boxes, so every family's text starts at the same place whatever the
                // glyph's own width.
                contentItem: RowLayout {
                    spacing: 12
                    MaterialIcon {
                        Layout.preferredWidth: 28
                        Layout.alignment: Qt.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        name: modelData.icon; size: 24; color: AppColors.accent
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { Layout.fillWidth: true; text: modelData.title; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        Label { Layout.fillWidth: true; text: modelData.detail; color: AppColors.textSecondary; font.pixelSize: 12; elide: Text.ElideRight }
                    }
                    MaterialIcon {
                        Layout.preferredWidth: 24
                        Layout.alignment: Qt.AlignVCenter
                        name: "chevron_right"; size: 22; color: AppColors.textSecondary
                    }
                }
                onClicked: AppNavigator.push("ravOzeCapability", { capabilityId: modelData.id })
            }
        }
    }
}
