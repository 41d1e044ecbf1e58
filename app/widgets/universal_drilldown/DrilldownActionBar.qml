import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "PDF" (when the view shares a document) and "Close".
RowLayout {
    id: root
    objectName: "drilldownActionBar"
    property bool canShare: false
    signal share()
    signal closeRequested()
    spacing: 8

    Item { Layout.fillWidth: true }
    Button {
        objectName: "drilldownPdf"
        visible: root.canShare
        text: "PDF"
        flat: true
        icon.width: 0
        onClicked: root.share()
    }
    Button {
        objectName: "drilldownClose"
        text: "Close"
        highlighted: true
        onClicked: root.closeRequested()
    }
}
