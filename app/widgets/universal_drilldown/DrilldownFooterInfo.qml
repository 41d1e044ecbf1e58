pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// `_FooterInfo`: texts in one line, each cut with an ellipsis, between small round dots, on the
// soft background under a top border.
Rectangle {
    id: root
    objectName: "drilldownFooter"
    property var texts: []
    implicitHeight: 40
    color: UdColors.bgSoft
    Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: UdColors.border }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 10
        Repeater {
            model: root.texts
            delegate: RowLayout {
                id: part
                required property string modelData
                required property int index
                spacing: 10
                Layout.fillWidth: index === root.texts.length - 1
                Rectangle { visible: part.index > 0; width: 4; height: 4; radius: 2; color: UdColors.textMuted }
                DrilldownText {
                    objectName: "drilldownFooterText"
                    Layout.fillWidth: true
                    role: "xs"
                    size: 12
                    weight: 600
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: part.modelData
                }
            }
        }
    }
}
