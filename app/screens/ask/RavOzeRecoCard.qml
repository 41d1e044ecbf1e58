pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "WHERE THIS NUMBER COMES FROM" as one compact card: a line per reconciliation step, a rule over
// each total, a mismatch in red; a line with a drill is a blue link. `lines` and `footer` come from
// state.explain.
RavOzeCardFrame {
    id: root
    objectName: "recoCard"
    required property var lines
    property string footer
    signal lineTapped(string label)
    spacing: 8

    RavOzeControlLabel { text: "WHERE THIS NUMBER COMES FROM" }
    Repeater {
        model: root.lines
        delegate: Column {
            id: line
            required property var modelData
            width: parent ? parent.width : 0
            spacing: 6
            readonly property color tone: modelData.mismatch ? AppColors.of(root.dark).answerNegative
                                                             : AppColors.of(root.dark).answerInk
            Rectangle { visible: line.modelData.total; width: parent.width; height: 1; color: AppColors.of(root.dark).answerBorder }
            RowLayout {
                objectName: "recoLine"
                width: parent.width
                spacing: 12
                Label {
                    objectName: "recoLineLabel"
                    Layout.fillWidth: true
                    text: line.modelData.label
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    font.weight: line.modelData.total || line.modelData.mismatch ? Font.Bold : Font.Normal
                    font.underline: line.modelData.tappable
                    color: line.modelData.tappable ? AppColors.of(root.dark).answerAccent : line.tone
                }
                Label {
                    text: line.modelData.amount
                    font.pixelSize: 14
                    font.weight: line.modelData.total || line.modelData.mismatch ? Font.Bold : Font.Normal
                    color: line.tone
                }
                TapHandler {
                    enabled: line.modelData.tappable
                    onTapped: root.lineTapped(line.modelData.label)
                }
            }
        }
    }
    Label {
        visible: root.footer !== ""
        width: parent.width
        text: root.footer
        wrapMode: Text.Wrap
        lineHeight: 1.4
        font.pixelSize: 12
        color: AppColors.of(root.dark).answerMuted
    }
}
