import QtQuick
import QtQuick.Layouts
import Zuvo

// A wizard field's frame: the label above a box holding the input. Flagged outranks disabled:
// red label and a light red box with a red border; disabled is light grey; else a white box.
ColumnLayout {
    id: root
    property string label
    property bool disabled: false
    property bool flagged: false
    property int lines: 1
    default property alias content: box.data
    readonly property real boxHeight: lines > 1 ? Math.max(lines * 19 + 20, 58) : 38
    spacing: 5

    WizardText {
        objectName: "fieldLabel"
        Layout.fillWidth: true
        text: root.label
        size: 11
        weight: Font.Medium
        elide: Text.ElideRight
        color: root.flagged ? "#D93025" : root.disabled ? "#C7C7CC" : "#6E6E73"
    }
    Rectangle {
        id: box
        objectName: "fieldBox"
        Layout.fillWidth: true
        implicitHeight: root.boxHeight
        radius: 8
        color: root.flagged ? "#FDECEA" : root.disabled ? "#F5F5F7" : "white"
        border.width: 1
        border.color: root.flagged ? "#D93025" : root.disabled ? "#EDEDF0" : "#E5E5EA"
    }
}
