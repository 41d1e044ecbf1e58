import QtQuick
import QtQuick.Layouts
import Zuvo

// A full-width card: its content in a column with an even inner margin.
Rectangle {
    id: root
    default property alias content: column.data
    property alias spacing: column.spacing
    color: OnbStyle.card
    border.color: OnbStyle.border
    radius: 16
    implicitHeight: column.implicitHeight + 32
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
    }
}
