pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zuvo

// How many rows a list shows: "Top 3" or "All" with a menu of 10, 15, 25, 50 and All under the
// total; nothing for ten rows or fewer.
Item {
    id: root
    property int total
    property int shown
    signal chose(int rows)
    visible: OnbBlocks.rowCountWorthShowing(total)
    implicitWidth: visible ? button.implicitWidth : 0
    implicitHeight: visible ? button.implicitHeight : 0
    Row {
        id: button
        spacing: 4
        OnbLabel {
            objectName: "rowCountButton"
            styleName: "labelStrong"
            color: OnbStyle.muted
            text: OnbBlocks.rowCountButton(root.total, root.shown)
        }
        MaterialIcon { name: "expand_more"; size: 16; color: OnbStyle.muted }
    }
    ToolTip.text: "How many rows to show"
    TapHandler { onTapped: menu.open() }
    Menu {
        id: menu
        y: button.height
        Repeater {
            model: OnbBlocks.rowCountEntries(root.total, root.shown)
            delegate: MenuItem {
                required property var modelData
                text: modelData.label
                font.weight: modelData.current ? Font.Bold : Font.Medium
                onTriggered: root.chose(modelData.value)
            }
        }
    }
}
