pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zuvo

// One table of the cash-flow body as its model draws it: an optional caption, a header row, and rows
// whose cells keep the table's column proportions. A tappable label is a link with a dotted underline.
Column {
    id: root
    objectName: "cfTable"
    required property var table
    required property bool dark
    signal rowTapped(int row)
    readonly property var weights: table.weights ?? []
    readonly property real weightSum: weights.reduce((a, b) => a + b, 0)
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMutedSlate
    readonly property color link: AppColors.of(dark).answerAccent
    readonly property color headerBand: AppColors.of(dark).answerHeaderBand
    readonly property color totalBand: AppColors.of(dark).answerTotalBand
    readonly property color grid: AppColors.of(dark).answerBorder
    function roleColor(role) {
        return role === "link" ? link : role === "muted" ? muted : ink
    }
    function widthOf(i) {
        return weightSum > 0 ? card.width * weights[i] / weightSum : 0
    }
    width: parent ? parent.width : implicitWidth
    spacing: 6

    Label {
        objectName: "cfCaption"
        visible: text !== ""
        text: root.table.caption ?? ""
        font.pixelSize: 11
        font.weight: Font.Bold
        font.letterSpacing: 0.8
        color: root.muted
    }
    Rectangle {
        id: card
        width: parent.width
        implicitHeight: rowsColumn.implicitHeight + 2
        radius: 10
        clip: true
        color: AppColors.of(root.dark).answerCard
        border.color: AppColors.of(root.dark).answerTrack
        Column {
            id: rowsColumn
            x: 1
            y: 1
            width: parent.width - 2
            Rectangle {
                objectName: "cfHeader"
                visible: (root.table.headers ?? []).length > 0
                width: parent.width
                height: visible ? 30 : 0
                color: root.headerBand
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: root.table.headers ?? []
                        delegate: Label {
                            required property string modelData
                            required property int index
                            width: root.widthOf(index)
                            height: parent.height
                            leftPadding: 10
                            rightPadding: 10
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                            elide: Text.ElideRight
                            text: modelData
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: root.muted
                        }
                    }
                }
            }
            Repeater {
                model: root.table.rows ?? []
                delegate: Rectangle {
                    id: line
                    required property var modelData
                    objectName: modelData.section ? "cfSectionRow" : "cfRow"
                    width: rowsColumn.width
                    implicitHeight: Math.max(34, cellsRow.implicitHeight + 14)
                    color: modelData.band === "total" ? root.totalBand
                         : modelData.band === "header" ? root.headerBand : "transparent"
                    Rectangle { width: parent.width; height: 1; color: root.grid }
                    Row {
                        id: cellsRow
                        y: 7
                        width: parent.width
                        Repeater {
                            model: line.modelData.cells
                            delegate: Item {
                                id: cellItem
                                required property var modelData
                                required property int index
                                readonly property bool label: index === 0
                                readonly property bool tappable: label && line.modelData.tappable
                                width: root.widthOf(index)
                                implicitHeight: cellColumn.implicitHeight
                                height: implicitHeight
                                Column {
                                    id: cellColumn
                                    x: cellItem.label ? line.modelData.indent : 10
                                    width: parent.width - x - 10
                                    Label {
                                        id: cellText
                                        objectName: cellItem.label ? "cfLabel" : "cfCell"
                                        width: Math.min(implicitWidth, parent.width)
                                        anchors.right: cellItem.label ? undefined : parent.right
                                        wrapMode: cellItem.label ? Text.Wrap : Text.NoWrap
                                        text: cellItem.modelData.text
                                        font.pixelSize: cellItem.modelData.small ? 11 : 13
                                        font.weight: cellItem.modelData.bold ? Font.Bold : Font.Normal
                                        font.letterSpacing: line.modelData.section ? 0.8 : 0
                                        color: root.roleColor(cellItem.modelData.role)
                                        MouseArea {
                                            objectName: "cfTap"
                                            anchors.fill: parent
                                            enabled: cellItem.tappable
                                            visible: cellItem.tappable
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: root.rowTapped(line.modelData.source)
                                        }
                                    }
                                    RavOzeDottedRule {
                                        visible: cellItem.tappable
                                        width: cellText.width
                                        color: root.link
                                    }
                                    Label {
                                        objectName: "cfGloss"
                                        visible: cellItem.label && (line.modelData.gloss ?? "") !== ""
                                        width: parent.width
                                        wrapMode: Text.Wrap
                                        text: line.modelData.gloss ?? ""
                                        font.pixelSize: 11
                                        color: root.muted
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
