pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "How is this worked out?": collapsed at first; open, the answer's method and the result's
// assumptions.
RavOzeCardFrame {
    id: root
    objectName: "howWorkedOut"
    required property var explained // {method, assumptions}
    property bool expanded: false
    spacing: 8

    AbstractButton {
        objectName: "howWorkedOutTile"
        width: parent.width
        implicitHeight: 32
        onClicked: root.expanded = !root.expanded
        contentItem: RowLayout {
            Label {
                Layout.fillWidth: true
                text: "How is this worked out?"
                font.pixelSize: 13
                font.weight: Font.Bold
                color: AppColors.of(root.dark).answerInk
            }
            MaterialIcon {
                name: root.expanded ? "expand_less" : "expand_more"
                size: 20
                color: AppColors.of(root.dark).answerMuted
            }
        }
        background: Item {}
    }
    Label {
        objectName: "howWorkedOutMethod"
        visible: root.expanded && text !== ""
        width: parent.width
        text: root.explained.method ?? ""
        wrapMode: Text.Wrap
        lineHeight: 1.45
        font.pixelSize: 13
        color: AppColors.of(root.dark).answerInk
    }
    Rectangle {
        visible: root.expanded && (root.explained.assumptions ?? []).length > 0
        width: parent.width
        implicitHeight: assumptions.implicitHeight + 20
        radius: 8
        color: AppColors.of(root.dark).answerInset
        Column {
            id: assumptions
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 4
            Repeater {
                model: root.explained.assumptions ?? []
                delegate: Label {
                    required property string modelData
                    width: parent ? parent.width : 0
                    text: "• " + modelData
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: AppColors.of(root.dark).answerMuted
                }
            }
        }
    }
}
