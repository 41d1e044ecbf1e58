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
    padding: 16
    Material.elevation: 0
    background: Rectangle {
        radius: 12
        color: root.tone
        border.width: 1
        border.color: root.edge
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 8
    }
}
