import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A check box with its text; `toggled` reports the new value, the state keeps it.
RowLayout {
    id: root
    property string text
    property bool checked: false
    signal toggled(bool checked)
    spacing: 2
    CheckBox {
        objectName: "checkBox"
        checked: root.checked
        Material.accent: AppColors.current.brand
        onClicked: root.toggled(checked)
    }
    WizardText { text: root.text; size: 13 }
}
