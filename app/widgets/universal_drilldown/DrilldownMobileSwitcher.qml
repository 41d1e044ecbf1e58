import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The phone's back and forward buttons with the entity and period chips.
RowLayout {
    id: root
    objectName: "drilldownMobileSwitcher"
    required property DrilldownPalette ddColors
    required property UniversalDrilldownDialogState dialogState
    property string kindLabel
    property string entityName
    property string periodLabel
    spacing: 4

    ToolButton {
        objectName: "drilldownBack"
        enabled: root.dialogState.canGoBack
        onClicked: root.dialogState.goBack()
        contentItem: MaterialIcon { name: "chevron_left"; size: 20; color: root.ddColors.small; opacity: parent.enabled ? 1 : 0.35 }
    }
    ToolButton {
        objectName: "drilldownForward"
        enabled: root.dialogState.canGoForward
        onClicked: root.dialogState.goForward()
        contentItem: MaterialIcon { name: "chevron_right"; size: 20; color: root.ddColors.small; opacity: parent.enabled ? 1 : 0.35 }
    }
    DrilldownChip {
        objectName: "drilldownEntityControl"
        Layout.fillWidth: true
        ddColors: root.ddColors
        caption: root.kindLabel
        value: root.entityName
        onClicked: root.dialogState.changeEntity()
    }
    DrilldownChip {
        objectName: "drilldownPeriodControl"
        ddColors: root.ddColors
        caption: "Period"
        value: root.periodLabel
        onClicked: root.dialogState.changePeriod()
    }
}
