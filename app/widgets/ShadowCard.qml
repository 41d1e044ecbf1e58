pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// A rounded card surface: the theme's card shadow (unless flat), a fill and an optional border;
// the content sits inside the padding, stretched to the card's width.
Item {
    id: root
    property real padding: 16
    property real radius: 14
    property bool flat: false
    property color fill: AppColors.surface
    property color borderColor: AppColors.divider
    default property alias content: column.data
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * padding

    Repeater {
        model: root.flat ? [] : AppShadows.card
        delegate: Rectangle {
            required property var modelData
            x: modelData.dx - modelData.blur / 4
            y: modelData.dy
            width: root.width + modelData.blur / 2
            height: root.height + modelData.blur / 4
            radius: root.radius + modelData.blur / 4
            color: modelData.color
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.fill
        border.width: 1
        border.color: root.borderColor
    }
    ColumnLayout {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: 10
    }
}
