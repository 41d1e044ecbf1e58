pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "What was off?": the sheet of one AskReasonSheetState. Every rule is the state's; dragging the
// sheet down or tapping outside is the same as "Skip".
Drawer {
    id: root
    objectName: "askReasonSheet"
    required property AskReasonSheetState sheetState
    font.capitalization: Font.MixedCase
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    // It may take the screen's height, so it rises above the on-screen keyboard.
    height: Math.min(column.implicitHeight + 14 + 16 + Qt.inputMethod.keyboardRectangle.height,
                     parent ? parent.height : 600)
    modal: true
    interactive: true

    // Popups stand in the overlay, outside the screen's theme: the host hands it down.
    property bool dark: false
    Material.theme: dark ? Material.Dark : Material.Light
    readonly property color linkBlue: AppColors.of(dark).answerAccent
    Material.accent: linkBlue

    onClosed: {
        root.sheetState.dismiss()
        root.destroy()
    }
    Component.onDestruction: root.sheetState.release()
    Connections {
        target: root.sheetState
        function onClosed() { root.close() }
    }

    background: Rectangle {
        color: root.Material.dialogColor
        radius: 16
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 16; color: parent.color }
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16; topMargin: 14 }
        spacing: 10
        Rectangle { Layout.alignment: Qt.AlignHCenter; width: 36; height: 4; radius: 2; color: root.Material.dividerColor }
        Label { text: "What was off?"; font.pixelSize: 16; font.weight: Font.Bold; color: root.Material.foreground }
        Label { text: "One tap helps us fix the right thing. Optional."; font.pixelSize: 12; color: root.Material.hintTextColor }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.sheetState.reasons
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property bool selected: root.sheetState.selected === modelData.id
                    objectName: "reason_" + modelData.id
                    implicitWidth: chipLabel.implicitWidth + 24
                    implicitHeight: 32
                    onClicked: root.sheetState.toggle(modelData.id)
                    background: Rectangle {
                        radius: height / 2
                        color: chip.selected ? AppColors.of(root.dark).answerChipSelected : AppColors.of(root.dark).answerChipIdle
                        border.color: chip.selected ? root.linkBlue : "transparent"
                        border.width: chip.selected ? 1 : 0
                    }
                    contentItem: Label {
                        id: chipLabel
                        text: chip.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 13
                        font.weight: chip.selected ? Font.DemiBold : Font.Normal
                        color: chip.selected ? root.linkBlue : root.Material.foreground
                    }
                }
            }
        }
        TextArea {
            id: note
            objectName: "reasonNote"
            Layout.fillWidth: true
            Layout.maximumHeight: font.pixelSize * 2 * 1.6 + topPadding + bottomPadding
            placeholderText: "Anything else? (optional)"
            wrapMode: TextEdit.Wrap
            inputMethodHints: Qt.ImhMultiLine
            text: root.sheetState.note
            // What goes past the limit is taken back at the cursor: a 401st character is not typed.
            onTextChanged: {
                const over = length - root.sheetState.maxNoteLength
                if (over > 0) {
                    const at = cursorPosition
                    remove(Math.max(0, at - over), Math.max(over, at))
                    return
                }
                root.sheetState.note = text
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 16 + Qt.inputMethod.keyboardRectangle.height
            Button { objectName: "reasonSkip"; text: "Skip"; flat: true; font.capitalization: Font.MixedCase; onClicked: root.sheetState.skip() }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "reasonSend"
                text: "Send"
                highlighted: true
                font.capitalization: Font.MixedCase
                onClicked: root.sheetState.send()
            }
        }
    }
}
