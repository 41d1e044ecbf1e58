pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A labelled text field of the invoice blocks over one of the state's texts (`form.details.fields`, by key):
// the state keeps what the field's shape allows and the field shows what was kept.
ColumnLayout {
    id: root
    required property AddVoucherScreenState form
    required property string key
    property string label
    property int lines: 1
    property int inputHints: Qt.ImhNone
    readonly property string value: form.details.fields[key] ?? ""
    readonly property Item input: lines > 1 ? area : field
    Layout.fillWidth: true
    spacing: 2
    objectName: "field_" + key

    Label { text: root.label; font.pixelSize: 11; color: AppColors.textSecondary; elide: Text.ElideRight; Layout.fillWidth: true }
    TextField {
        id: field
        objectName: "input_" + root.key
        visible: root.lines <= 1
        Layout.fillWidth: true
        inputMethodHints: root.inputHints
        Component.onCompleted: text = root.value
        onTextEdited: {
            const kept = root.form.details.setField(root.key, text)
            if (kept !== text)
                text = kept
        }
    }
    TextArea {
        id: area
        objectName: "area_" + root.key
        visible: root.lines > 1
        Layout.fillWidth: true
        Layout.minimumHeight: root.lines * 22 + 16
        wrapMode: TextEdit.Wrap
        Component.onCompleted: text = root.value
        onTextChanged: if (activeFocus && text !== root.value) root.form.details.setField(root.key, text)
    }
    onValueChanged: {
        if (field.text !== value)
            field.text = value
        if (area.text !== value)
            area.text = value
    }
}
