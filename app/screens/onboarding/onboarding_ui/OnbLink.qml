import QtQuick
import QtQuick.Controls.Material

// A text link: semibold, with a small tappable margin and press feedback; without an action it
// keeps its look and does nothing.
AbstractButton {
    id: root
    objectName: "onbLink"
    property string label
    property var perform: null
    property color color: Onb.primary
    property real fontSize: 13.5
    readonly property bool active: typeof perform === "function"

    text: label
    padding: 6
    focusPolicy: Qt.NoFocus
    onClicked: if (active) perform()
    contentItem: Label {
        text: root.label
        font: Onb.text(root.fontSize, Font.DemiBold)
        color: root.color
        opacity: root.active && root.down ? 0.6 : 1
    }
    background: Item {}
}
