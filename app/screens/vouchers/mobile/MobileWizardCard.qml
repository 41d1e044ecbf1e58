import QtQuick
import QtQuick.Layouts
import Zuvo

// A white card with a thin border holding a column of the wizard's blocks.
Rectangle {
    id: root
    default property alias content: column.data
    property bool bad: false
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 28
    radius: 12
    color: bad ? AppColors.dangerBg : AppColors.surface
    border.color: bad ? AppColors.dangerFg : AppColors.divider
    border.width: 1
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 10
    }
}
