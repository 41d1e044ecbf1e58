import QtQuick
import QtQuick.Controls.Material
import Zuvo

// Shows or hides a password field's text: an open eye while it is hidden, a crossed one while shown.
Item {
    id: root
    property bool obscured: true
    // A function, or null.
    property var action: null
    implicitWidth: 36
    implicitHeight: 36

    AbstractButton {
        id: button
        anchors.fill: parent
        focusPolicy: Qt.NoFocus
        onClicked: if (typeof root.action === "function") root.action()
        contentItem: Item {
            AuthIcon {
                anchors.centerIn: parent
                name: root.obscured ? "eye" : "eyeOff"
            }
        }
        background: Rectangle {
            radius: width / 2
            color: button.hovered ? AppColors.pillBg : "transparent"
        }
    }
}
