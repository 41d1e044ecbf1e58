pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One number asked for: "Apply" hands the text to `apply`, which answers "" when it took the value
// or the error to show, and the dialog stays open on an error.
Dialog {
    id: root
    objectName: "ravOzeCustomValueDialog"
    property string hint
    property var apply: function(text) { return "" }
    property string error: ""
    font.capitalization: Font.MixedCase
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (parent ? parent.width : 360) - 32)

    function ask(title, prefill, hint, apply) {
        root.title = title
        root.hint = hint
        root.apply = apply
        root.error = ""
        field.text = prefill
        open()
        field.forceActiveFocus()
    }

    ColumnLayout {
        width: parent.width
        spacing: 6
        TextField {
            id: field
            objectName: "customValueField"
            Layout.fillWidth: true
            placeholderText: root.hint
            inputMethodHints: Qt.ImhDigitsOnly
            onTextChanged: root.error = ""
            onAccepted: apply.clicked()
        }
        Label {
            objectName: "customValueError"
            visible: root.error !== ""
            Layout.fillWidth: true
            text: root.error
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: AppColors.of(Material.theme === Material.Dark).answerNegative
        }
    }
    footer: DialogButtonBox {
        Button { text: "Cancel"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
        Button {
            id: apply
            objectName: "customValueApply"
            text: "Apply"
            flat: true
            onClicked: {
                const error = root.apply(field.text)
                if (error === "")
                    root.close()
                else
                    root.error = error
            }
        }
    }
    onRejected: close()
}
