import QtQuick
import QtQuick.Controls.Material
import Zuvo

// A dialog's button in the one style of every dialog: flat for the way out, filled in the theme's
// accent for the dialog's action, filled red where the action destroys something. A filled
// button's text is white in both themes.
Button {
    id: control
    property bool danger: false
    readonly property color tone: danger ? AppColors.current.danger : AppColors.accent

    font.capitalization: Font.MixedCase
    Material.accent: tone
    contentItem: Label {
        text: control.text
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: !control.enabled ? control.Material.hintTextColor
                                : control.highlighted && !control.flat ? "white" : control.tone
    }
}
