import QtQuick
import QtQuick.Layouts

// The full-width bar below a page's content, a thin rule at its top, holding the page's actions.
Rectangle {
    id: root
    objectName: "onbActionBar"
    property Item actions: null
    property real padding: 32
    color: "white"
    implicitHeight: actions ? actions.implicitHeight + 28 : 0
    onActionsChanged: if (actions) actions.parent = slot

    Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Onb.stroke }
    Item {
        id: slot
        anchors.fill: parent
        anchors.leftMargin: root.padding
        anchors.rightMargin: root.padding
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].anchors.fill = slot
        }
    }
}
