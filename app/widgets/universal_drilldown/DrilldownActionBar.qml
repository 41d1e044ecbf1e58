pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The views' actions: "PDF" when the view shares a document, then "Close". On a desktop outlined
// buttons at the right with an "Esc" badge on Close; on a phone taller buttons at the left with
// the icon over the label.
Rectangle {
    id: root
    objectName: "drilldownActionBar"
    property bool mobile: false
    property bool canShare: false
    signal share()
    signal closeRequested()
    implicitHeight: mobile ? 72 : 64
    color: UdColors.bgModal

    component ActionButton: AbstractButton {
        id: button
        property string iconName
        property bool primary: false
        property bool compact: false
        implicitWidth: compact ? Math.max(72, label.implicitWidth + 28)
                               : contentRow.implicitWidth + 28
        implicitHeight: compact ? 48 : 38
        hoverEnabled: true
        background: Rectangle {
            radius: 10
            color: button.primary ? UdColors.bgPill : (button.compact ? UdColors.bgSoft : UdColors.bgModal)
            border.color: button.hovered ? UdColors.textMuted : UdColors.border
        }
        contentItem: Item {
            Row {
                id: contentRow
                visible: !button.compact
                anchors.centerIn: parent
                spacing: 6
                MaterialIcon { name: button.iconName; size: 16; color: UdColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                DrilldownText { role: "body"; weight: 800; text: button.text; anchors.verticalCenter: parent.verticalCenter }
                Rectangle {
                    visible: button.primary
                    anchors.verticalCenter: parent.verticalCenter
                    width: escText.implicitWidth + 10
                    height: 18
                    radius: 4
                    color: UdColors.bgModal
                    border.color: UdColors.border
                    DrilldownText { id: escText; anchors.centerIn: parent; role: "xxs"; weight: 700; text: "Esc" }
                }
            }
            Column {
                visible: button.compact
                anchors.centerIn: parent
                spacing: 2
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: button.iconName
                    size: 18
                    color: button.primary ? UdColors.textPrimary : UdColors.textSecondary
                }
                DrilldownText {
                    id: label
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: button.text !== ""
                    role: "xxs"
                    weight: 800
                    tone: button.primary ? UdColors.textPrimary : UdColors.textSecondary
                    text: button.text
                }
            }
        }
    }

    Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: UdColors.border }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.mobile ? 14 : 24
        anchors.rightMargin: root.mobile ? 14 : 24
        spacing: 8
        Item { visible: !root.mobile; Layout.fillWidth: true }
        ActionButton {
            objectName: "universal_drilldown_pdf"
            visible: root.canShare
            compact: root.mobile
            iconName: "picture_as_pdf"
            text: "PDF"
            onClicked: root.share()
        }
        ActionButton {
            objectName: "universal_drilldown_close"
            compact: root.mobile
            primary: true
            iconName: "close"
            text: "Close"
            onClicked: root.closeRequested()
        }
        Item { visible: root.mobile; Layout.fillWidth: true }
    }
}
