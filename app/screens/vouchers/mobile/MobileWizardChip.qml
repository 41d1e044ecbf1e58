import QtQuick
import QtQuick.Controls.Material
import Zuvo

// A small tappable pill or badge of the wizard: selected ones in the accent colours.
Rectangle {
    id: root
    property string text
    property bool selected: false
    property color fg: selected ? AppColors.accent : AppColors.textSecondary
    property color bg: selected ? AppColors.accentTint : AppColors.surface
    property bool bold: selected
    property string probeName
    signal tapped()
    implicitWidth: chipLabel.implicitWidth + 20
    implicitHeight: Math.max(30, chipLabel.implicitHeight + 12)
    radius: height / 2
    color: bg
    border.color: selected ? AppColors.accent : AppColors.divider
    Label {
        id: chipLabel
        anchors.centerIn: parent
        text: root.text
        color: root.fg
        font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
        font.weight: root.bold ? Font.DemiBold : Font.Normal
    }
    MouseArea { objectName: root.probeName; anchors.fill: parent; onClicked: root.tapped() }
}
