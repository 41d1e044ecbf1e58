pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The phone's bar: back and forward, the entity chip taking the free width, and a period chip.
Item {
    id: root
    objectName: "drilldownMobileSwitcher"
    required property UniversalDrilldownDialogState dialogState
    property string entityLabel
    property string entityValue
    property string periodValue
    implicitHeight: 52

    component NavButton: AbstractButton {
        id: nav
        property string iconName
        implicitWidth: 30
        implicitHeight: 30
        background: Rectangle { radius: 8; color: UdColors.bgSoft; border.color: UdColors.border }
        contentItem: MaterialIcon {
            name: nav.iconName
            size: 18
            color: nav.enabled ? UdColors.textSecondary : UdColors.textMuted
            opacity: nav.enabled ? 1 : 0.55
        }
    }

    component SwitchChip: Rectangle {
        id: chip
        property string label
        property string value
        signal clicked()
        implicitHeight: 40
        radius: 10
        color: UdColors.bgModal
        border.color: UdColors.border
        ColumnLayout {
            anchors.left: parent.left
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 10
            spacing: 0
            DrilldownText { role: "xxs"; size: 9; weight: 800; caps: true; text: chip.label }
            DrilldownText {
                Layout.fillWidth: true
                role: "xs"
                weight: 800
                tone: UdColors.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
                text: chip.value
            }
        }
        MaterialIcon {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_drop_down"
            size: 16
            color: UdColors.textTertiary
        }
        MouseArea { anchors.fill: parent; onClicked: chip.clicked() }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 6
        NavButton {
            objectName: "drilldownBack"
            iconName: "chevron_left"
            enabled: root.dialogState.canGoBack
            onClicked: root.dialogState.goBack()
        }
        NavButton {
            objectName: "drilldownForward"
            iconName: "chevron_right"
            enabled: root.dialogState.canGoForward
            onClicked: root.dialogState.goForward()
        }
        SwitchChip {
            objectName: "universal_drilldown_entity_control"
            Layout.fillWidth: true
            label: root.entityLabel
            value: root.entityValue
            onClicked: root.dialogState.changeEntity()
        }
        SwitchChip {
            objectName: "universal_drilldown_period_control"
            Layout.preferredWidth: 104
            label: "Period"
            value: root.periodValue
            onClicked: root.dialogState.changePeriod()
        }
    }
}
