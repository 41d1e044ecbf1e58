import QtQuick
import QtQuick.Layouts
import Zuvo

// A wizard table's bordered, rounded box. The rows stand inside the border, which is drawn over
// them so that no row's fill covers it; a last row with a fill of its own is a `WizardTableFoot`.
Rectangle {
    id: root
    default property alias rows: column.data
    readonly property real innerRadius: radius - 1
    implicitHeight: column.implicitHeight + 2
    radius: 12
    color: "white"

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 1
        spacing: 0
    }
    Rectangle {
        anchors.fill: parent
        z: 1
        radius: root.radius
        color: "transparent"
        border.color: AppColors.current.voucherBorder
    }
}
