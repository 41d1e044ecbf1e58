import QtQuick
import QtQuick.Layouts
import Zuvo

// The selected age bracket read exactly: its label line, its amount and its bill count; a prompt
// while no bracket is selected.
Item {
    id: root
    property var card: ({})
    implicitHeight: root.card.readout === true ? line.implicitHeight : prompt.implicitHeight
    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.card.readout === true
        spacing: 10
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            OnbLabel { objectName: "readoutLabel"; styleName: "labelStrong"; color: OnbStyle.muted; text: root.card.readoutLabel || "" }
            OnbLabel { objectName: "readoutAmount"; styleName: "metric"; text: root.card.readoutAmount || "" }
        }
        OnbLabel { objectName: "readoutCount"; styleName: "caption"; text: root.card.readoutCount || "" }
    }
    OnbLabel {
        id: prompt
        visible: root.card.readout !== true
        styleName: "caption"
        text: "Tap a bracket to read it exactly"
    }
}
