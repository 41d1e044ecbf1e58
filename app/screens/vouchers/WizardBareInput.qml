import QtQuick
import QtQuick.Controls.Basic

// The step wizard's borderless text field: no border in any state, dense, a light grey hint.
TextField {
    id: root
    property string hint
    placeholderText: hint
    placeholderTextColor: "#A1A1A6"
    font.pixelSize: 13
    topPadding: 6
    bottomPadding: 6
    leftPadding: 0
    rightPadding: 0
    color: "#1D1D1F"
    background: Item {}
}
