import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

// A step's page frame: the content inside the padding and the action bar below it. With fill-height
// the content takes the available height when that is at least the minimum, else the minimum
// inside a scroll view; without it the padded content scrolls.
Item {
    id: root
    objectName: "onbPage"
    default property alias content: body.data
    property Item actions: null
    property bool fillHeight: true
    property real minimumHeight: 430
    property real padding: 32
    // The content's height, its padding included, and whether it scrolls.
    readonly property real bodyHeight: flick.contentHeight
    readonly property bool scrolls: flick.contentHeight > flick.height + 0.5

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Flickable {
            id: flick
            objectName: "onbPageScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: root.fillHeight ? Math.max(height, root.minimumHeight)
                                           : body.childrenRect.height + 2 * root.padding
            interactive: root.scrolls
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: root.scrolls ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
            Item {
                id: body
                x: root.padding
                y: root.padding
                width: flick.width - 2 * root.padding
                height: root.fillHeight ? flick.contentHeight - 2 * root.padding : childrenRect.height
            }
        }
        OnbActionBar {
            Layout.fillWidth: true
            visible: root.actions !== null
            padding: root.padding
            actions: root.actions
        }
    }
}
