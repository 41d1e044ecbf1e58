import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A rounded card on the surface colour, its content laid out in a column.
Pane {
    id: root
    default property alias content: column.data
    property color tone: AppColors.surface
    property color edge: AppColors.divider
    // A tap on the card outside its buttons.
    property bool clickable: false
    signal clicked()
    padding: 16
    Material.elevation: 0
    background: Rectangle {
        radius: 12
        color: root.tone
        border.width: 1
        border.color: root.edge
    }
    // On the card itself: the pane takes every press that its children leave, so nothing
    // beneath it (its own background included) ever hears one. Buttons inside keep their presses.
    TapHandler {
        enabled: root.clickable
        onTapped: root.clicked()
    }
    HoverHandler {
        enabled: root.clickable
        cursorShape: Qt.PointingHandCursor
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 8
    }
}
