import QtQuick
import QtQuick.Controls.Material
import Zuvo

// A compact copy control: a copy icon, and for 1400 ms after a press a check mark that ignores presses.
ToolButton {
    id: root
    property string textToCopy
    AskCopyControl { id: control }
    readonly property bool copied: control.copied
    enabled: !control.copied
    contentItem: MaterialIcon {
        name: control.copied ? "check" : "content_copy"
        size: 18
        color: control.copied ? AppColors.accent : AppColors.textSecondary
    }
    ToolTip.visible: hovered
    ToolTip.text: control.copied ? "Copied" : "Copy"
    onClicked: control.press(textToCopy)
}
