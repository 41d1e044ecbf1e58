pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The desktop views' head: eyebrow, title, breadcrumb, meta pills, back and forward, and the
// entity and period controls.
ColumnLayout {
    id: root
    objectName: "drilldownDesktopHeader"
    required property DrilldownPalette ddColors
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    spacing: 6

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                text: root.view.eyebrow
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.capitalization: Font.AllUppercase
                color: root.ddColors.xs
            }
            Label {
                objectName: "drilldownTitle"
                Layout.fillWidth: true
                text: root.view.title
                font.pixelSize: 20
                font.weight: Font.ExtraBold
                color: root.ddColors.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                objectName: "drilldownBreadcrumb"
                text: root.view.breadcrumb
                font.pixelSize: 12
                color: root.ddColors.small
            }
        }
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
            ddColors: root.ddColors
            caption: root.view.entityKind
            value: root.view.entityName
            onClicked: root.dialogState.changeEntity()
        }
        DrilldownChip {
            objectName: "drilldownPeriodControl"
            ddColors: root.ddColors
            caption: "Period"
            value: root.view.periodLabel
            onClicked: root.dialogState.changePeriod()
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: root.view.meta
            delegate: Rectangle {
                id: pill
                required property string modelData
                objectName: "drilldownMetaPill"
                width: pillText.implicitWidth + 16
                height: 22
                radius: 11
                color: root.ddColors.bgSoft
                border.color: root.ddColors.line
                Label {
                    id: pillText
                    anchors.centerIn: parent
                    text: pill.modelData
                    font.pixelSize: 11
                    color: root.ddColors.small
                }
            }
        }
    }
}
