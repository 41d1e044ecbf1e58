import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A tappable caption-and-value control (the entity and the period).
Rectangle {
    id: root
    required property DrilldownPalette ddColors
    property string caption
    property string value
    signal clicked()
    implicitWidth: Math.min(260, row.implicitWidth + 20)
    implicitHeight: 34
    radius: 8
    color: mouse.containsMouse ? root.ddColors.line : root.ddColors.bgSoft
    border.color: root.ddColors.line

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 6
        Label {
            text: root.caption
            font.pixelSize: 11
            color: root.ddColors.xs
        }
        Label {
            Layout.fillWidth: true
            text: root.value
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: root.ddColors.text
            elide: Text.ElideRight
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
