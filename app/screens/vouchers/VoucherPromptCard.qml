pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The prompt fill card: one sentence, "Fill" to read it against the company's masters (the review
// follows), "Test data" for the sample invoice, and the status of the last fill.
Rectangle {
    id: root
    required property AddVoucherScreenState form
    required property Item page
    readonly property bool stacked: width < 720
    objectName: "promptFillCard"
    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: AppColors.surface
    border.color: AppColors.divider

    GridLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        columns: root.stacked ? 1 : 3
        columnSpacing: 8
        rowSpacing: 6
        ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label { text: "AI prompt"; font.pixelSize: 11; color: AppColors.textSecondary }
        TextArea {
            id: prompt
            objectName: "promptField"
            Layout.fillWidth: true
            Layout.maximumHeight: (root.stacked ? 6 : 2) * 22 + 20
            placeholderText: "Sold a car to Tamarind Motors for 1 lakh"
            wrapMode: TextEdit.Wrap
            leftPadding: 34
            rightPadding: clear.visible ? 36 : 8
            readonly property string value: root.form.prompt.prompt
            Component.onCompleted: text = value
            onValueChanged: if (text !== value) text = value
            onTextChanged: if (text !== value) root.form.prompt.prompt = text
            Keys.onReturnPressed: function(event) {
                if (event.modifiers & Qt.ShiftModifier)
                    event.accepted = false
                else
                    root.form.prompt.runPromptFill()
            }
            MaterialIcon { x: 8; y: 12; name: "auto_awesome"; size: 18; color: root.page.debitColour }
            ToolButton {
                id: clear
                objectName: "clearPrompt"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.form.prompt.prompt.trim().length > 0 || root.form.prompt.promptStatus.length > 0
                contentItem: MaterialIcon { name: "close"; size: 16; color: AppColors.textSecondary }
                ToolTip.visible: hovered
                ToolTip.text: "Clear prompt"
                onClicked: root.form.prompt.clearPrompt()
            }
        }
        }
        Button {
            id: fillButton
            objectName: "promptFillButton"
            contentItem: RowLayout {
                spacing: 6
                MaterialIcon { name: "auto_fix_high"; size: 18; color: "white" }
                Label { text: fillButton.text; font: fillButton.font; color: "white" }
            }
            text: "Fill"
            highlighted: true
            Layout.fillWidth: root.stacked
            Layout.alignment: Qt.AlignBottom
            onClicked: root.form.prompt.runPromptFill()
        }
        Button {
            id: testButton
            objectName: "testDataButton"
            contentItem: RowLayout {
                spacing: 6
                opacity: testButton.enabled ? 1 : 0.45
                MaterialIcon { name: "bolt"; size: 18; color: AppColors.textPrimary }
                Label { text: testButton.text; font: testButton.font; color: AppColors.textPrimary }
            }
            text: "Test data"
            enabled: root.form.inventoryMode
            Layout.fillWidth: root.stacked
            Layout.alignment: Qt.AlignBottom
            onClicked: root.form.prompt.fillWorkingEwaySample()
        }
        RowLayout {
            visible: root.form.prompt.promptStatus.length > 0
            Layout.columnSpan: root.stacked ? 1 : 3
            Layout.fillWidth: true
            spacing: 6
            MaterialIcon { name: "check_circle"; size: 16; color: root.page.successColour }
            Label {
                objectName: "promptStatus"
                text: root.form.prompt.promptStatus
                color: AppColors.textPrimary
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
            }
        }
    }
}
