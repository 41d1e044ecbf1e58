pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The empty panel: the family's intro and its example questions as chips.
Flickable {
    id: root
    objectName: "askEmptyState"
    required property AskTabPanelState panel
    contentHeight: column.height + 48
    clip: true

    ColumnLayout {
        id: column
        width: Math.min(root.width - 48, 560)
        x: (root.width - width) / 2
        y: Math.max(24, (root.height - height) / 2)
        spacing: 16
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "auto_awesome"
            size: 32
            color: AppColors.accent
        }
        Label {
            objectName: "askIntro"
            visible: text !== ""
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.panel.introText
            color: AppColors.textPrimary
            font.pixelSize: 15
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.panel.suggestions
                delegate: AskChip {
                    required property string modelData
                    required property int index
                    objectName: "askSuggestion_" + index
                    text: modelData
                    enabled: !root.panel.busy
                    onClicked: root.panel.ask(modelData)
                }
            }
        }
    }
}
