pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "What was off?": an optional reason and note after a thumbs down. Skipping or dismissing the
// sheet still reports the verdict, with an empty reason and note.
Drawer {
    id: root
    objectName: "askReasonSheet"
    edge: Qt.BottomEdge
    width: parent ? Overlay.overlay.width : 400
    height: Math.min(column.implicitHeight + 40, Overlay.overlay ? Overlay.overlay.height : 600)
    signal chosen(string reason, string note)

    property string selected
    property bool sent: false
    readonly property var reasons: [
        ["wrong_number", "The number is wrong"],
        ["wrong_period", "Wrong period / dates"],
        ["wrong_party_or_item", "Wrong party or item"],
        ["rows_missing", "Rows are missing"],
        ["misunderstood_question", "It misunderstood my question"],
        ["right_but_not_what_i_wanted", "Correct, but not what I wanted"],
        ["too_slow", "Too slow"],
        ["other", "Something else"]
    ]

    onOpened: { selected = ""; note.text = ""; sent = false }
    onClosed: if (!sent) chosen("", "")

    background: Rectangle { color: AppColors.surface; radius: 16 }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16; topMargin: 14 }
        spacing: 10
        Rectangle { Layout.alignment: Qt.AlignHCenter; width: 36; height: 4; radius: 2; color: AppColors.divider }
        Label { text: "What was off?"; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary }
        Label { text: "One tap helps us fix the right thing. Optional."; font.pixelSize: 12; color: AppColors.textSecondary }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.reasons
                delegate: AskChip {
                    required property var modelData
                    objectName: "reason_" + modelData[0]
                    text: modelData[1]
                    onClicked: root.selected = root.selected === modelData[0] ? "" : modelData[0]
                    background: Rectangle {
                        radius: height / 2
                        color: root.selected === parent.modelData[0] ? AppColors.accentTint : AppColors.pillBg
                        border.color: root.selected === parent.modelData[0] ? AppColors.accent : "transparent"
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
            onTextChanged: if (length > 400) remove(400, length)
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            Button { objectName: "reasonSkip"; text: "Skip"; flat: true; font.capitalization: Font.MixedCase; onClicked: root.close() }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "reasonSend"
                text: "Send"
                highlighted: true
                font.capitalization: Font.MixedCase
                onClicked: {
                    root.sent = true
                    root.chosen(root.selected, note.text.trim())
                    root.close()
                }
            }
        }
    }
}
