import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zuvo

// The reconciliation of the selected ageing view as a bottom sheet on a light grey ground, with a
// drag handle and no buttons: it closes by the usual gestures.
Drawer {
    id: root
    objectName: "recoSheet"
    required property var sheet
    property bool dark: false
    signal lineTapped(string label)
    font.capitalization: Font.MixedCase
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(card.implicitHeight + 48, parent ? parent.height : 800)
    modal: true
    interactive: true
    Material.theme: dark ? Material.Dark : Material.Light
    onClosed: root.destroy()

    background: Rectangle {
        color: AppColors.of(root.dark).answerSheetFill
        radius: 16
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 16; color: parent.color }
    }
    Rectangle { x: (parent.width - width) / 2; y: 10; width: 36; height: 4; radius: 2; color: AppColors.of(root.dark).answerTrack }
    Flickable {
        anchors.fill: parent
        anchors.topMargin: 24
        contentHeight: card.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        RavOzeRecoCard {
            id: card
            x: 16
            width: parent.width - 32
            lines: root.sheet.lines
            footer: root.sheet.footer
            onLineTapped: label => {
                root.lineTapped(label)
                root.close()
            }
        }
    }
}
