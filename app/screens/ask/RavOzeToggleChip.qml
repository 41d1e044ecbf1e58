pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zuvo

// The answer screen's pill toggle: pale blue and blue text when selected, light grey otherwise.
// It does nothing while a run is out.
AbstractButton {
    id: root
    property bool selected: false
    property bool busy: false
    readonly property bool dark: Material.theme === Material.Dark
    implicitHeight: 32
    implicitWidth: chipText.implicitWidth + 28
    enabled: !busy
    contentItem: Label {
        id: chipText
        text: root.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: root.selected ? AppColors.of(root.dark).answerAccent : AppColors.of(root.dark).answerMuted
    }
    background: Rectangle {
        radius: height / 2
        color: root.selected ? AppColors.of(root.dark).answerAccentSoft : AppColors.of(root.dark).answerChip
        border.color: root.selected ? AppColors.of(root.dark).answerAccentBorder : AppColors.of(root.dark).answerBorder
    }
}
