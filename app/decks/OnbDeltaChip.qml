import QtQuick
import QtQuick.Layouts
import Zuvo

// A change against a comparison window: an arrow, the signed percent and "vs <label>" in the tone of
// the change, on a pill of that tone. Nothing at all without a change.
Rectangle {
    id: root
    property var change // a number, or undefined for none
    property int family: OnbStyle.Income
    property string compareLabel
    readonly property var look: OnbBlocks.deltaLook(change, family)
    visible: look.visible
    implicitWidth: visible ? row.implicitWidth + 16 : 0
    implicitHeight: visible ? row.implicitHeight + 8 : 0
    radius: height / 2
    color: Qt.rgba(look.tone.r, look.tone.g, look.tone.b, 0.12)
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 4
        MaterialIcon {
            objectName: "deltaArrow"
            name: root.look.arrowUp ? "arrow_upward" : "arrow_downward"
            size: 14
            color: root.look.tone
        }
        OnbLabel {
            objectName: "deltaText"
            styleName: "metric"
            options: ({ size: 12.5, color: root.look.tone })
            text: root.look.text
        }
        OnbLabel {
            styleName: "chip"
            options: ({ selected: false, color: root.look.tone })
            opacity: 0.85
            text: "vs " + root.compareLabel
        }
    }
}
