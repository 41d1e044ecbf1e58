pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A card's drop-down: a small grey caption over a rounded grey box of options [{key, label}].
ColumnLayout {
    id: root
    property string label
    property var options: []
    property string value
    signal chosen(string key)
    spacing: 4
    Label { text: root.label; font.pixelSize: 12; color: AppColors.textSecondary }
    ComboBox {
        id: box
        objectName: "dropdown_" + root.label
        Layout.fillWidth: true
        model: root.options
        textRole: "label"
        valueRole: "key"
        currentIndex: Math.max(0, indexOfValue(root.value))
        flat: true
        font.capitalization: Font.MixedCase
        background: Rectangle { radius: 10; color: AppBrightness.dark ? "#1F2937" : "#F3F4F6" }
        onActivated: index => {
            if (index >= 0)
                root.chosen(root.options[index].key)
        }
    }
}
