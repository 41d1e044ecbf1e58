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
        color: root.flagged ? AppColors.current.voucherRed : root.disabled ? AppColors.current.voucherPlaceholder : AppColors.current.voucherInkSoft
    }
    Rectangle {
        id: box
        objectName: "fieldBox"
        Layout.fillWidth: true
        implicitHeight: root.boxHeight
        radius: 8
        color: root.flagged ? AppColors.current.voucherFlaggedFill : root.disabled ? AppColors.current.voucherCanvas : "white"
        border.width: 1
        border.color: root.flagged ? AppColors.current.voucherRed : root.disabled ? AppColors.current.voucherDisabledBorder : AppColors.current.voucherBorder
    }
}
