import QtQuick
import QtQuick.Controls.Material
import Zuvo

// Bold tappable text in the accent colour; without an action, grey and inert.
Label {
    id: root
    // A function, or null.
    property var action: null
    property real fontSize: 13
    readonly property bool active: typeof action === "function"

    font.pixelSize: fontSize
    font.weight: Font.Bold
    color: active ? AuthUi.accent : AppColors.textSecondary

    MouseArea {
        anchors.fill: parent
        anchors.margins: -4
        enabled: root.active
        cursorShape: root.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.action()
    }
}
