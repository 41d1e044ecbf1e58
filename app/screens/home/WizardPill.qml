import QtQuick
import Zuvo

// A rounded, tappable label of the wizard; highlighted while selected.
Rectangle {
    id: root
    property string label
    property bool selected: false
    signal tapped()
    implicitWidth: text.implicitWidth + 24
    implicitHeight: 30
    radius: 15
    color: selected ? "#EAF2FF" : "white"
    border.color: selected ? "#0A66FF" : "#D2D2D7"
    WizardText {
        id: text
        anchors.centerIn: parent
        text: root.label
        color: root.selected ? "#0A66FF" : "#6E6E73"
        weight: root.selected ? Font.DemiBold : Font.Normal
    }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tapped() }
}
