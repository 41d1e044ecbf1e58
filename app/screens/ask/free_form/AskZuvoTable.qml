pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zuvo

// An answer's rows as a horizontally scrolling table; numeric columns right-aligned.
Column {
    id: root
    required property var view
    readonly property int columnCount: (view.columns || []).length
    readonly property real cellWidth: 140
    spacing: 6
    Flickable {
        width: root.width
        height: grid.height
        contentWidth: grid.width
        contentHeight: grid.height
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
        Column {
            id: grid
            width: Math.max(root.width, root.columnCount * root.cellWidth)
            Rectangle {
                width: grid.width
                height: 30
                color: AppColors.pillBg
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: root.view.columns || []
                        delegate: Text {
                            required property var modelData
                            required property int index
                            width: grid.width / Math.max(1, root.columnCount)
                            height: 30
                            leftPadding: 8; rightPadding: 8
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: root.view.numeric[index] ? Text.AlignRight : Text.AlignLeft
                            text: modelData
                            font.pixelSize: 13; font.bold: true
                            color: AppColors.textPrimary
                            elide: Text.ElideRight
                        }
                    }
                }
            }
            Repeater {
                model: root.view.cells || []
                delegate: Row {
                    id: line
                    required property var modelData
                    Repeater {
                        model: line.modelData
                        delegate: Text {
                            required property var modelData
                            required property int index
                            width: grid.width / Math.max(1, root.columnCount)
                            height: 26
                            leftPadding: 8; rightPadding: 8
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: root.view.numeric[index] ? Text.AlignRight : Text.AlignLeft
                            text: modelData
                            font.pixelSize: 13
                            color: AppColors.textPrimary
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
