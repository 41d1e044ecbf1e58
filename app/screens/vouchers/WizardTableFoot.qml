import QtQuick
import QtQuick.Layouts

// The last row of a `WizardTableBox`: its fill follows the box's rounded bottom corners.
Rectangle {
    id: root
    required property real cornerRadius
    Layout.fillWidth: true
    radius: cornerRadius
    // Square top corners: only the bottom ones meet the box's border.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: root.cornerRadius
        color: root.color
    }
}
