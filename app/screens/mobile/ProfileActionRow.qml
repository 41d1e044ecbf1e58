pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One tappable row of a profile card: a tinted icon square, the label in the row's colour, an
// optional subtitle and a chevron. A disabled row turns grey, ignores taps and shows a lock; a row
// without an action ignores taps but keeps its colour and chevron.
Item {
    id: root
    property color colour: AppColors.current.brand
    property string icon
    property string label
    property string subtitle
    property bool permitted: true
    property bool loading: false
    property var action: null
    readonly property color shown: permitted ? colour : AppColors.textSecondary
    readonly property bool tappable: permitted && typeof action === "function"
    signal tapped()

    Layout.fillWidth: true
    implicitHeight: Math.max(52, row.implicitHeight + 20)

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 12
        Rectangle {
            width: 36; height: 36; radius: 10
            color: Qt.rgba(root.shown.r, root.shown.g, root.shown.b, 0.12)
            MaterialIcon {
                visible: !root.loading
                anchors.centerIn: parent
                name: root.icon
                size: 20
                color: root.shown
            }
            BusyIndicator {
                objectName: root.objectName + "Busy"
                visible: root.loading
                running: root.loading
                anchors.centerIn: parent
                width: 26; height: 26
                Material.accent: root.shown
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: root.objectName + "Label"
                Layout.fillWidth: true
                text: root.label
                color: root.shown
                font.pixelSize: Math.round(15 * FontScaleNotifier.textScale)
                font.weight: Font.DemiBold
                // Large text wraps rather than cutting "Font Size · Extra Large".
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                objectName: root.objectName + "Subtitle"
                visible: root.subtitle !== ""
                Layout.fillWidth: true
                text: root.subtitle
                color: AppColors.textSecondary
                font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        MaterialIcon {
            objectName: root.objectName + "Trailing"
            name: root.permitted ? "chevron_right" : "lock"
            size: 20
            color: AppColors.textSecondary
        }
    }
    MouseArea {
        objectName: root.objectName + "Tap"
        anchors.fill: parent
        enabled: root.tappable
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            root.tapped()
            root.action()
        }
    }
}
