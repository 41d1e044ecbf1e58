import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One tile of the session snapshot: a label, the value and a caption under it.
ColumnLayout {
    id: root
    property string label
    property string value
    property string valueName
    property string caption
    Layout.fillWidth: true
    spacing: 2
    Label { text: root.label; font.pixelSize: 12; color: AppColors.textSecondary }
    Label {
        objectName: root.valueName
        Layout.fillWidth: true
        text: root.value
        elide: Text.ElideRight
        font.weight: Font.DemiBold
        color: AppColors.textPrimary
    }
    Label {
        Layout.fillWidth: true
        text: root.caption
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: AppColors.textSecondary
    }
}
