pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// The form's surface: the children stretched to full width on a rounded card with a hairline
// border and a soft shadow.
Item {
    id: root
    property real padding: 24
    default property alias content: column.data
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * padding

    Repeater {
        model: AppShadows.card
        delegate: Rectangle {
            required property var modelData
            x: modelData.dx - modelData.blur / 4
            y: modelData.dy
            width: root.width + modelData.blur / 2
            height: root.height + modelData.blur / 4
            radius: 16 + modelData.blur / 4
            color: modelData.color
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: AppColors.surface
        border.width: 1
        border.color: AppColors.divider
    }
    ColumnLayout {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: 16
    }
}
