import QtQuick
import Zuvo

// `_TypeChip`: a voucher type's short name (Cr Note, Dr Note, Stk Jrnl, else in full) on a small
// rounded chip; every type gets the same pill and secondary text.
Rectangle {
    id: root
    objectName: "drilldownTypeChip"
    property string text
    implicitWidth: Math.min(label.implicitWidth + 16, maxWidth)
    property real maxWidth: 100
    implicitHeight: 22
    radius: 6
    color: UdColors.bgPill
    DrilldownText {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.maxWidth - 16)
        role: "xs"
        weight: 800
        tone: UdColors.textSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
        text: root.text
    }
}
