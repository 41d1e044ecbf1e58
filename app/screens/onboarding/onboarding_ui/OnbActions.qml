import QtQuick
import QtQuick.Layouts

// The action row: the back control at the left, free space, then the further controls from left to
// right with a small gap between neighbours.
RowLayout {
    id: root
    property Item back: null
    default property alias controls: further.data
    spacing: 0
    onBackChanged: if (back) back.parent = backSlot

    Item {
        id: backSlot
        implicitWidth: root.back ? root.back.implicitWidth : 0
        implicitHeight: root.back ? root.back.implicitHeight : 0
    }
    Item { Layout.fillWidth: true }
    RowLayout {
        id: further
        objectName: "onbActionsControls"
        spacing: 10
    }
}
