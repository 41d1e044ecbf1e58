pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A labelled text field of a sign-in screen: the screen passes the text, the message to show under
// it, and what pressing the keyboard's submit key does.
ColumnLayout {
    id: root
    property string label
    property string text
    property string icon
    property string hint
    property bool obscured: false
    // The control at the field's right end (an AuthEye), or null.
    property Component suffix: null
    property string errorText
    property int inputHints: 0 // Qt.InputMethodHints
    // A function, or null.
    property var submit: null
    readonly property alias input: field
    signal edited(string text)

    function focusInput() { field.forceActiveFocus() }

    Layout.fillWidth: true
    // Side by side, two fields share the row equally.
    Layout.preferredWidth: 200
    spacing: 6

    Label {
        text: root.label
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: AppColors.textSecondary
    }
    TextField {
        id: field
        objectName: root.objectName + "Input"
        Layout.fillWidth: true
        text: root.text
        onTextEdited: root.edited(text)
        onAccepted: if (typeof root.submit === "function") root.submit()
        echoMode: root.obscured ? TextInput.Password : TextInput.Normal
        inputMethodHints: root.inputHints
        placeholderText: root.hint
        placeholderTextColor: AuthUi.muted
        color: AppColors.textPrimary
        font.pixelSize: 14
        selectByMouse: true
        topPadding: 11
        bottomPadding: 11
        leftPadding: 40
        rightPadding: root.suffix ? 44 : 12
        background: Rectangle {
            radius: 10
            color: AppColors.background
            border.width: field.activeFocus ? 1.5 : 1
            border.color: root.errorText !== "" ? AuthUi.error : field.activeFocus ? AuthUi.accent : AppColors.divider
        }
        AuthIcon {
            name: root.icon
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
        }
        Loader {
            sourceComponent: root.suffix
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Label {
        objectName: root.objectName + "Error"
        visible: root.errorText !== ""
        Layout.fillWidth: true
        text: root.errorText
        wrapMode: Text.WordWrap
        color: AuthUi.error
        font.pixelSize: 12
    }
}
