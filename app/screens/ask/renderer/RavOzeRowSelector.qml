pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zuvo

// The "Top 10" / "All" menu of a long list: the label and options come from RavOzeRowPager.
ToolButton {
    id: root
    objectName: "rowSelector"
    required property string label
    required property var options // [{value, label, current}]
    signal selected(int value)
    readonly property color linkBlue: AppColors.of(Material.theme === Material.Dark).answerAccent

    font.capitalization: Font.MixedCase
    contentItem: Row {
        spacing: 2
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font.pixelSize: 13
            font.weight: Font.Medium
            color: root.linkBlue
        }
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_drop_down"
            size: 18
            color: root.linkBlue
        }
    }
    ToolTip.visible: hovered
    ToolTip.delay: 300
    ToolTip.text: "Rows to show"
    onClicked: menu.open()

    Menu {
        id: menu
        objectName: "rowSelectorMenu"
        y: root.height
        // A popup stands outside the screen's theme: it takes the button's.
        Material.theme: root.Material.theme
        Repeater {
            model: root.options
            delegate: MenuItem {
                required property var modelData
                objectName: "rowOption_" + modelData.value
                height: 38
                text: modelData.label
                font.pixelSize: 13
                font.weight: modelData.current ? Font.Bold : Font.Medium
                onTriggered: root.selected(modelData.value)
            }
        }
    }
}
