pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The six-box entry of an e-mailed code. A transparent input over the boxes takes the keys; the
// rules (digits only, the length, when it is complete, which box is current) are AuthCodeEntry's.
Item {
    id: root
    property string text
    property int length: 6
    property bool autofocus: true
    property string errorText
    // Called with the code when its last digit is in: a function, or null.
    property var completion: null
    readonly property alias entry: entry
    readonly property alias input: input
    signal edited(string text)

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight

    AuthCodeEntry {
        id: entry
        length: root.length
        focused: input.activeFocus
        onEdited: code => root.edited(code)
        onFilled: code => {
            if (typeof root.completion === "function")
                root.completion(code)
        }
    }
    // Back from a pause (a verification running), the entry takes the keys again.
    onEnabledChanged: if (enabled && autofocus) input.forceActiveFocus()
    onTextChanged: {
        if (root.text !== entry.text)
            input.text = entry.reset(root.text)
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 6

        Item {
            Layout.fillWidth: true
            implicitHeight: 56

            Row {
                id: boxes
                anchors.fill: parent
                spacing: 10
                Repeater {
                    model: root.length
                    delegate: Rectangle {
                        id: box
                        required property int index
                        readonly property bool current: entry.currentBox === index
                        objectName: "codeBox" + index
                        width: (boxes.width - boxes.spacing * (root.length - 1)) / root.length
                        height: 56
                        radius: 10
                        color: index < entry.text.length ? AppColors.surface : AppColors.background
                        border.width: current ? 1.5 : 1
                        border.color: current ? AuthUi.accent : AppColors.divider
                        Label {
                            anchors.centerIn: parent
                            text: box.index < entry.text.length ? entry.text.charAt(box.index) : ""
                            font.pixelSize: 22
                            font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                    }
                }
            }
            TextInput {
                id: input
                objectName: "codeInput"
                anchors.fill: parent
                opacity: 0
                cursorVisible: false
                cursorDelegate: Item {}
                selectByMouse: false
                persistentSelection: false
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                EnterKey.type: Qt.EnterKeyDone
                enabled: root.enabled
                Component.onCompleted: if (root.autofocus) forceActiveFocus()
                onTextChanged: {
                    const code = entry.input(text)
                    if (text !== code)
                        text = code
                }
            }
        }
        Label {
            objectName: "codeError"
            visible: root.errorText !== ""
            Layout.fillWidth: true
            text: root.errorText
            wrapMode: Text.WordWrap
            color: AuthUi.error
            font.pixelSize: 12
        }
    }
}
