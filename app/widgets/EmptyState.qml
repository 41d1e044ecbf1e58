import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A centred icon, title, explanation and optional action for a screen with nothing to show. Without
// an action there is no button and no gap for one. A long message scrolls instead of overflowing.
Flickable {
    id: root
    objectName: "emptyState"
    property string icon // a MaterialIcon name
    property string title
    property string message
    property string actionLabel
    property string actionIcon: "arrow_forward" // before the label
    property var actionCallback: null // onAction: none means no button
    property color accentColor: AppColors.current.brand
    property real insetLeft: 24
    property real insetRight: 24
    property real insetTop: 24
    property real insetBottom: 24
    property real maxWidth: 420
    property string actionName: "emptyStateAction" // the button's objectName
    readonly property bool hasAction: typeof root.actionCallback === "function"

    clip: true
    contentWidth: width
    contentHeight: Math.max(height, block.implicitHeight + insetTop + insetBottom)
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: root.contentHeight > root.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

    ColumnLayout {
        id: block
        width: Math.min(root.width - root.insetLeft - root.insetRight, root.maxWidth)
        x: root.insetLeft + (root.width - root.insetLeft - root.insetRight - width) / 2
        y: Math.max(root.insetTop, (root.height - implicitHeight) / 2)
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 72; implicitHeight: 72; radius: 36
            color: Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.12)
            MaterialIcon {
                anchors.centerIn: parent
                name: root.icon
                size: 34
                color: root.accentColor
            }
        }
        Label {
            objectName: "emptyStateTitle"
            Layout.fillWidth: true
            Layout.topMargin: 20
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            font.pixelSize: 17
            font.weight: Font.Bold
            color: AppColors.textPrimary
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "emptyStateMessage"
            Layout.fillWidth: true
            Layout.topMargin: 8
            horizontalAlignment: Text.AlignHCenter
            text: root.message
            font.pixelSize: 13
            lineHeight: 1.45
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
        }
        Button {
            id: action
            objectName: root.actionName
            visible: root.hasAction
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: root.hasAction ? 24 : 0
            Layout.preferredHeight: root.hasAction ? 44 : 0
            leftPadding: 24
            rightPadding: 24
            text: root.actionLabel
            font.pixelSize: 14
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            Material.elevation: 0
            background: Rectangle { radius: 10; color: root.accentColor; opacity: action.down ? 0.85 : 1 }
            // Centred on the button both ways: the row's own height, not a label's baseline.
            contentItem: Item {
                implicitWidth: actionRow.implicitWidth
                implicitHeight: actionRow.implicitHeight
                Row {
                    id: actionRow
                    anchors.centerIn: parent
                    spacing: 8
                    MaterialIcon { name: root.actionIcon; size: 18; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: action.text; font: action.font; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                }
            }
            onClicked: if (root.hasAction) root.actionCallback()
        }
    }
}
