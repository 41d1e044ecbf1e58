pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The phone's Analytics tab: every analysis screen in three sections, each row opening its screen
// as a new page. It keeps no state, so coming back finds it as it was left.
Page {
    id: root
    objectName: "mobileAnalyticsScreen"
    readonly property bool dark: AppColors.background.hslLightness < 0.5
    background: Rectangle { color: AppColors.of(root.dark).background }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 16 + 80
        boundsBehavior: Flickable.DragAndOvershootBounds
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: root.width - 32
            spacing: 0
            Label {
                text: "Analytics"
                font.pixelSize: 24
                font.weight: Font.Bold
                color: AppColors.textPrimary
                Layout.bottomMargin: 20
            }
            Repeater {
                model: MobileAnalyticsMenu.sections
                delegate: ColumnLayout {
                    id: section
                    required property var modelData
                    required property int index
                    objectName: "analyticsSection_" + modelData.title
                    Layout.fillWidth: true
                    Layout.topMargin: index > 0 ? 8 : 0
                    spacing: 12
                    Label {
                        text: section.modelData.title
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: AppColors.textSecondary
                        Layout.bottomMargin: -2
                    }
                    Repeater {
                        model: section.modelData.rows
                        delegate: ItemDelegate {
                            id: row
                            required property var modelData
                            objectName: "analyticsRow_" + modelData.title
                            Layout.fillWidth: true
                            implicitHeight: 68
                            padding: 14
                            background: Rectangle {
                                radius: 14
                                color: AppColors.of(root.dark).surface
                                border.color: AppColors.divider
                            }
                            onClicked: MobileAnalyticsMenu._open(modelData.route, modelData.arguments)
                            contentItem: RowLayout {
                                spacing: 14
                                Rectangle {
                                    width: 40
                                    height: 40
                                    radius: 10
                                    color: AppColors.of(root.dark).iconBgBlue
                                    MaterialIcon { objectName: "analyticsIcon"; anchors.centerIn: parent; name: row.modelData.icon; size: 18; color: AppColors.current.brandLight }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Label { Layout.fillWidth: true; text: row.modelData.title; font.pixelSize: 15; font.weight: Font.DemiBold; color: AppColors.textPrimary; elide: Text.ElideRight }
                                    Label { Layout.fillWidth: true; visible: row.modelData.subtitle !== ""; text: row.modelData.subtitle; font.pixelSize: 12; color: AppColors.textSecondary; elide: Text.ElideRight }
                                }
                                MaterialIcon { Layout.leftMargin: 8; name: "chevron_right"; size: 18; color: AppColors.current.grey }
                            }
                        }
                    }
                }
            }
        }
    }
}
