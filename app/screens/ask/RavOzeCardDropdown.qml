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
        // From the options themselves: indexOfValue is not ready while the model is being set.
        currentIndex: {
            for (let i = 0; i < root.options.length; ++i)
                if (root.options[i].key === root.value)
                    return i
            return 0
        }
        flat: true
        implicitHeight: 44
        leftPadding: 10
        font.capitalization: Font.MixedCase
        background: Rectangle {
            implicitHeight: 44
            radius: 10
            color: AppColors.current.answerChip
        }
        onActivated: index => {
            if (index >= 0)
                root.chosen(root.options[index].key)
        }
    }
}
