import QtQuick

// Keeps a page's scrolling column readable on wide windows: the content is never wider than
// `maxWidth` and sits in the middle; narrower windows give it their whole width. The content fills
// the wrapper's `body` (anchors.fill: parent).
Item {
    id: root
    objectName: "desktopResponsiveWrapper"
    property real maxWidth: 1400
    default property alias content: body.data
    readonly property alias body: body

    Item {
        id: body
        objectName: "responsiveBody"
        width: Math.min(root.width, root.maxWidth)
        height: root.height
        anchors.centerIn: parent
    }
}
