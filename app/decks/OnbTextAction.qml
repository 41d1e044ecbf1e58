import QtQuick
import Zuvo

// A text link: the label, underlined, with a small margin that is part of the tap target.
Item {
    id: root
    property alias text: label.text
    signal tapped()
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 12
    OnbLabel {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        styleName: "labelStrong"
    }
    Rectangle {
        anchors.top: label.bottom
        width: label.width
        height: 1
        color: OnbStyle.border
    }
    TapHandler { onTapped: root.tapped() }
}
