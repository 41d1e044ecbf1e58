import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A labelled text input: outline blue when focused, red with the error below when the validator
// reports one; never takes focus by itself.
ColumnLayout {
    id: root
    property string label
    property alias text: input.text
    property string icon: ""
    property string hint
    property bool obscure: false
    property bool inputEnabled: true
    property Component trailing: null
    // Given the text, an error text or "".
    property var validator: null
    property var submit: null
    property int keyboard: Qt.ImhNone
    // The phone kit's field is white with a slightly smaller label.
    property color fill: AppColors.current.setupFieldFill
    property real labelSize: 13
    readonly property string errorText: typeof validator === "function" ? (validator(input.text) || "") : ""
    readonly property alias input: input
    function focusInput() { input.forceActiveFocus() }
    spacing: 6

    Label {
        visible: root.label !== ""
        text: root.label
        color: AppColors.current.setupInkSoft
        font: Onb.text(root.labelSize, Font.DemiBold)
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 46
        radius: 12
        color: root.fill
        border.width: input.activeFocus || root.errorText !== "" ? 1.5 : 1
        border.color: root.errorText !== "" ? Onb.red : input.activeFocus ? Onb.primary : Onb.stroke
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            spacing: 8
            MaterialIcon { visible: root.icon !== ""; name: root.icon; size: 18; color: Onb.faint }
            TextField {
                id: input
                objectName: "onbFieldInput"
                Layout.fillWidth: true
                placeholderText: root.hint
                echoMode: root.obscure ? TextInput.Password : TextInput.Normal
                enabled: root.inputEnabled
                inputMethodHints: root.keyboard
                font: Onb.text(14.5)
                background: Item {}
                topPadding: 0
                bottomPadding: 0
                onAccepted: if (typeof root.submit === "function") root.submit()
            }
            Loader { active: root.trailing !== null; sourceComponent: root.trailing }
        }
    }
    Label {
        visible: root.errorText !== ""
        text: root.errorText
        color: Onb.red
        font: Onb.text(12.5)
    }
}
