import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "onboarding_ui"

// The wizard's side rail: the brand, the five rows with the current one marked, and the help box.
Rectangle {
    id: root
    objectName: "onbRail"
    property int activeRow: 0
    readonly property var labels: ["Sign in", "Workspace", "Connect Tally", "Choose company", "Company type"]
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: AppColors.current.setupPrimary }
        GradientStop { position: 1.0; color: AppColors.current.setupRailDeep }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, blocks.implicitHeight + 64)
        interactive: contentHeight > height
        clip: true
        ColumnLayout {
            id: blocks
            x: 32
            y: 32
            width: parent.width - 64
            height: parent.height - 64
            spacing: 24

            ColumnLayout {
                spacing: 10
                Rectangle {
                    width: 48; height: 48; radius: 14
                    color: "white"
                    Label { anchors.centerIn: parent; text: "Z"; color: AppColors.current.setupPrimary; font: Onb.text(24, Font.Black) }
                }
                Label { text: "Zuvo"; color: "white"; font: Onb.text(30, Font.Bold) }
                Label { text: "WINDOWS CONNECTOR"; color: AppColors.current.setupRailMuted; font: Onb.text(11.5, Font.DemiBold, 2) }
            }
            Item { Layout.fillHeight: true }
            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true
                Repeater {
                    model: root.labels
                    delegate: Rectangle {
                        id: rowItem
                        required property int index
                        required property string modelData
                        readonly property string mark: index < root.activeRow ? "done"
                                                     : index === root.activeRow ? "current" : "upcoming"
                        objectName: "railRow_" + index
                        Layout.fillWidth: true
                        implicitHeight: 44
                        radius: 12
                        color: mark === "current" ? AppColors.current.setupRailCard : "transparent"
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            spacing: 12
                            // Sized through the layout, which reads implicit sizes, not width.
                            Rectangle {
                                Layout.preferredWidth: 26
                                Layout.preferredHeight: 26
                                radius: 13
                                color: rowItem.mark === "current" ? "white"
                                     : rowItem.mark === "done" ? AppColors.current.setupRailTrack : "transparent"
                                border.width: rowItem.mark === "upcoming" ? 1.5 : 0
                                border.color: AppColors.current.setupRailRing
                                MaterialIcon {
                                    anchors.centerIn: parent
                                    visible: rowItem.mark === "done"
                                    name: "check"; size: 16; color: "white"
                                }
                                Label {
                                    anchors.centerIn: parent
                                    visible: rowItem.mark !== "done"
                                    text: rowItem.index + 1
                                    color: rowItem.mark === "current" ? AppColors.current.setupPrimary : AppColors.current.setupRailText
                                    font: Onb.text(12.5, Font.Bold)
                                }
                            }
                            Label {
                                objectName: "railLabel_" + rowItem.index
                                Layout.fillWidth: true
                                text: rowItem.modelData
                                color: rowItem.mark === "current" ? "white"
                                     : rowItem.mark === "done" ? AppColors.current.setupRailDone : AppColors.current.setupRailPending
                                font: Onb.text(15, rowItem.mark === "current" ? Font.Bold : Font.Medium)
                            }
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: help.implicitHeight + 28
                radius: 14
                color: AppColors.current.setupRailChip
                border.color: AppColors.current.setupRailBorder
                ColumnLayout {
                    id: help
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 6
                    RowLayout {
                        spacing: 8
                        MaterialIcon { name: "help_outline"; size: 18; color: "white" }
                        Label { text: "Stuck anywhere?"; color: "white"; font: Onb.text(14, Font.Bold) }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Zuvo checks each step live and tells you exactly what Tally still needs."
                        color: AppColors.current.setupRailMuted
                        wrapMode: Text.WordWrap
                        font: Onb.text(13)
                        lineHeight: 1.3
                    }
                }
            }
        }
    }
}
