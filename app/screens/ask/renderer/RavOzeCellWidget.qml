import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zuvo

// One answer cell outside the table (a record card's line): the cell model of
// RavOzeTableModel.cellMap, held to `maxTextWidth` when given unless it is money.
Label {
    id: root
    required property var cell
    property int maxTextWidth: -1
    signal tapped()
    readonly property bool dark: Material.theme === Material.Dark

    text: cell.text !== undefined ? cell.text : ""
    width: root.maxTextWidth > 0 && !cell.numeric ? Math.min(implicitWidth, root.maxTextWidth) : implicitWidth
    wrapMode: root.maxTextWidth > 0 && !cell.numeric ? Text.Wrap : Text.NoWrap
    horizontalAlignment: cell.numeric ? Text.AlignRight : Text.AlignLeft
    font.pixelSize: cell.muted ? 12 : 13
    font.weight: cell.bold ? Font.Bold : (cell.semiBold ? Font.DemiBold : Font.Normal)
    font.underline: cell.link === true
    color: cell.link ? AppColors.of(dark).answerAccent
                     : (cell.muted ? (dark ? Material.hintTextColor : AppColors.light.answerMuted) : (dark ? Material.foreground : AppColors.current.answerInkLight))

    HoverHandler {
        id: hover
        enabled: root.cell.link === true
        cursorShape: Qt.PointingHandCursor
    }
    ToolTip.visible: hover.hovered && (root.cell.tooltip || "") !== ""
    ToolTip.delay: 300
    ToolTip.text: root.cell.tooltip || ""
    TapHandler {
        enabled: root.cell.link === true
        onTapped: root.tapped()
    }
}
