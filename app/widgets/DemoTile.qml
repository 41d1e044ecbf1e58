import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One sample company in the sample-company sheet: its business, name, note and figures, dimmed
// and inert while its books are being prepared.
Item {
    id: root
    required property var modelData
    required property int index
    objectName: "demoTile_" + modelData.key
    signal tapped(string key)
    readonly property bool tappable: modelData.ready && !modelData.opening
    implicitHeight: row.implicitHeight + 24
    opacity: modelData.ready ? 1 : 0.45

    Rectangle {
        anchors.fill: parent
        visible: root.modelData.active
        color: AppColors.current.demoTint
        opacity: 0.55
    }
    Rectangle {
        visible: root.index > 0
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; rightMargin: 20 }
        height: 1
        color: AppColors.divider
    }
    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 20; rightMargin: 20 }
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Row {
                spacing: 8
                Label {
                    text: root.modelData.label
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                DemoChip { visible: root.modelData.active; compact: true; anchors.verticalCenter: parent.verticalCenter }
            }
            Label {
                text: root.modelData.name
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: AppColors.textSecondary
            }
            Label {
                Layout.fillWidth: true
                text: root.modelData.note
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                color: AppColors.textPrimary
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: root.modelData.stats
                    delegate: Rectangle {
                        id: stat
                        required property string modelData
                        implicitWidth: statText.implicitWidth + 12
                        implicitHeight: statText.implicitHeight + 4
                        radius: 6
                        color: AppColors.pillBg
                        Label {
                            id: statText
                            anchors.centerIn: parent
                            text: stat.modelData
                            font.pixelSize: 11
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
        }
        Item {
            width: 24; height: 24
            BusyIndicator { anchors.fill: parent; visible: root.modelData.opening; running: visible }
            MaterialIcon {
                visible: !root.modelData.opening
                anchors.fill: parent
                size: 24
                name: !root.modelData.ready ? "hourglass_empty" : root.modelData.active ? "check_circle" : "chevron_right"
                color: root.modelData.active ? AppColors.current.caution : AppColors.textSecondary
            }
        }
    }
    MouseArea {
        objectName: "demoTileTap_" + root.modelData.key
        anchors.fill: parent
        enabled: root.tappable
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.tapped(root.modelData.key)
    }
}
