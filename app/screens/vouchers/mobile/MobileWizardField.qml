import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The phone wizard's labelled box: a small label above a bordered box, drawn red while its key is
// flagged. Text fields, pickers and read-only values all sit in one; `content` fills it.
ColumnLayout {
    id: root
    property string label
    property string errorKey
    property bool bad: errorKey !== "" && wizardFlags.indexOf(errorKey) >= 0
    property var wizardFlags: []
    property int lines: 1
    property bool disabled: false
    default property alias content: box.data
    readonly property color errorColour: AppColors.dangerFg
    spacing: 6
    Layout.fillWidth: true

    Label {
        text: root.label
        font.pixelSize: Math.round(11 * FontScaleNotifier.textScale)
        font.weight: Font.DemiBold
        color: root.bad ? root.errorColour : root.disabled ? AppColors.divider : AppColors.textSecondary
        Layout.fillWidth: true
        elide: Text.ElideRight
    }
    Rectangle {
        id: box
        Layout.fillWidth: true
        Layout.preferredHeight: root.lines > 1 ? 68 : 46
        radius: 10
        color: root.bad ? AppColors.dangerBg : root.disabled ? AppColors.pillBg : AppColors.surface
        border.color: root.bad ? root.errorColour : AppColors.divider
        border.width: 1
    }
}
