import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The sentence card: one sentence describing the voucher, read on the device by "Fill".
Rectangle {
    id: root
    required property MobileAddVoucherScreenState form
    signal reviewReady()
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 20
    radius: 12
    color: AppColors.surface
    border.color: AppColors.divider

    Connections {
        target: root.form.prompt
        function onChanged() {
            if (root.form.prompt.review !== null)
                root.reviewReady()
        }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        RowLayout {
            Layout.fillWidth: true
            TextArea {
                id: sentence
                objectName: "promptField"
                Layout.fillWidth: true
                placeholderText: "i sold soap to sharma traders from main godown 10k per 280"
                text: root.form.prompt.text
                wrapMode: TextEdit.Wrap
                leftPadding: 30
                rightPadding: clearButton.visible ? 36 : 8
                onTextChanged: if (text !== root.form.prompt.text) root.form.prompt.text = text
                Keys.onReturnPressed: function(event) { sentence.focus = false; root.form.prompt.run(); event.accepted = true }
                MaterialIcon { x: 4; y: 14; name: "auto_awesome"; size: 20; color: AppColors.accent }
                ToolButton {
                    id: clearButton
                    objectName: "clearPrompt"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.form.prompt.clearable
                    contentItem: MaterialIcon { name: "close"; size: 18; color: AppColors.textSecondary }
                    ToolTip.text: "Clear prompt"
                    onClicked: root.form.prompt.clear()
                }
            }
            IconTextButton {
                objectName: "fillButton"
                text: "Fill"
                iconName: "auto_fix_high"
                highlighted: true
                onClicked: { sentence.focus = false; root.form.prompt.run() }
            }
        }
        RowLayout {
            visible: root.form.prompt.result !== ""
            Layout.fillWidth: true
            MaterialIcon { name: "check_circle"; size: 16; color: AppColors.successFg }
            Label {
                objectName: "promptResult"
                Layout.fillWidth: true
                text: root.form.prompt.result
                elide: Text.ElideRight
                color: AppColors.textPrimary
            }
        }
    }
}
