import QtQuick
import QtQuick.Layouts
import Zuvo

// A white card with a light outline; its content is stretched to the card's width.
Rectangle {
    id: root
    default property alias content: column.data
    property real padding: 16
    property alias spacing: column.spacing
    implicitHeight: column.implicitHeight + 2 * padding
    radius: 12
    color: "white"
    border.width: 1
    border.color: AppColors.current.voucherBorder
    ColumnLayout {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: 12
    }
}
