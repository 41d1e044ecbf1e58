pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Parties against age bands: each band cell tinted by the band's colour, deeper for the party's
// largest band; a tap on a party runs the party's drill.
Rectangle {
    id: root
    objectName: "ageingMatrix"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property var columns: model.columns ?? []
    readonly property real weights: {
        let sum = 0
        for (const c of columns)
            sum += c.weight
        return sum > 0 ? sum : 1
    }
    width: parent ? parent.width : implicitWidth
    implicitHeight: table.implicitHeight
    radius: 12
    clip: true
    color: AppColors.of(dark).answerCard
    border.color: AppColors.of(dark).answerBorder

    function widthOf(i) { return (table.width - 24) * root.columns[i].weight / root.weights }
    function alignOf(i) {
        const a = root.columns[i].align
        return a === "right" ? Text.AlignRight : a === "center" ? Text.AlignHCenter : Text.AlignLeft
    }

    Column {
        id: table
        width: parent.width
        Rectangle {
            width: parent.width
            height: 36
            radius: 12
            color: AppColors.of(root.dark).answerHeaderFill
            Row {
                x: 12
                height: parent.height
                Repeater {
                    model: root.columns
                    delegate: Label {
                        required property var modelData
                        required property int index
                        width: root.widthOf(index)
                        height: parent.height
                        rightPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: root.alignOf(index)
                        text: modelData.header
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: AppColors.of(root.dark).answerMuted
                    }
                }
            }
        }
        Repeater {
            model: root.model.rows ?? []
            delegate: Column {
                id: line
                required property var modelData
                width: table.width
                Rectangle { width: parent.width; height: 1; color: AppColors.of(root.dark).answerHairline }
                Row {
                    objectName: "matrixRow"
                    x: 12
                    height: 40
                    Label {
                        objectName: "matrixParty"
                        width: root.widthOf(0)
                        height: parent.height
                        rightPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        text: line.modelData.party
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        font.underline: true
                        color: AppColors.of(root.dark).answerAccent
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: root.screen.drills.tapParty(line.modelData.party) }
                    }
                    Label {
                        width: root.widthOf(1)
                        height: parent.height
                        rightPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignRight
                        text: line.modelData.total
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        color: AppColors.of(root.dark).answerInk
                    }
                    Repeater {
                        model: line.modelData.cells
                        delegate: Item {
                            id: cell
                            required property var modelData
                            required property int index
                            objectName: "matrixCell"
                            width: root.widthOf(index + 2)
                            height: 40
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: 3
                                radius: 6
                                visible: cell.modelData.fill !== undefined
                                color: cell.modelData.fill ?? "transparent"
                                opacity: cell.modelData.opacity ?? 0
                            }
                            Label {
                                anchors.fill: parent
                                rightPadding: 8
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: Text.AlignRight
                                text: cell.modelData.text
                                font.pixelSize: 13
                                font.weight: cell.modelData.red ? Font.Bold : Font.Medium
                                color: cell.modelData.fill === undefined ? AppColors.of(root.dark).answerMuted
                                     : cell.modelData.red ? AppColors.of(root.dark).answerNegative
                                     : AppColors.of(root.dark).answerInk
                            }
                        }
                    }
                    Label {
                        width: root.widthOf(root.columns.length - 2)
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: line.modelData.bills
                        font.pixelSize: 13
                        color: AppColors.of(root.dark).answerInkMatrix
                    }
                    Label {
                        width: root.widthOf(root.columns.length - 1)
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: line.modelData.oldest
                        font.pixelSize: 13
                        color: AppColors.of(root.dark).answerInkMatrix
                    }
                }
            }
        }
    }
}
