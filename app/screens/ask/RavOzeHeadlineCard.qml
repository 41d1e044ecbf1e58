pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The headline: the hero's caption, the hero figure that opens "how this adds up", the headline
// sentence and, when asked, the KPI tiles.
RavOzeCardFrame {
    id: root
    objectName: "headlineCard"
    required property RavOzeAnswerScreenState screen
    readonly property var head: screen.cards.headline
    readonly property color grey: AppColors.of(dark).answerMuted
    readonly property color ink: AppColors.of(dark).answerInk
    signal heroTapped()

    Label {
        visible: text !== ""
        text: root.head.heroLabel ?? ""
        width: parent.width
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.grey
    }
    AbstractButton {
        id: heroRow
        objectName: "heroRow"
        visible: (root.head.hero ?? "") !== ""
        width: Math.min(parent.width, implicitWidth)
        enabled: root.screen.hasResult
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.delay: 300
        ToolTip.text: "See how this number adds up"
        onClicked: root.heroTapped()
        implicitHeight: row.implicitHeight
        implicitWidth: row.implicitWidth
        contentItem: RowLayout {
            id: row
            spacing: 4
            RavOzeHeroNumber {
                objectName: "heroNumber"
                cards: root.screen.cards
                text: root.head.hero ?? ""
                value: root.head.heroValue
                Layout.alignment: Qt.AlignBaseline
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
            }
            Label {
                visible: text !== ""
                text: root.head.heroUnit ?? ""
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: root.grey
                Layout.alignment: Qt.AlignBaseline
            }
            MaterialIcon { name: "unfold_more"; size: 18; color: root.grey }
        }
        background: Item {}
    }
    Label {
        objectName: "headlineText"
        visible: text !== ""
        text: root.head.headline ?? ""
        width: parent.width
        wrapMode: Text.Wrap
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: root.ink
    }
    Flow {
        visible: root.screen.cards.showKpis
        width: parent.width
        spacing: 8
        Repeater {
            model: root.screen.cards.showKpis ? root.head.kpis : []
            delegate: Rectangle {
                id: tile
                objectName: "kpiTile"
                required property var modelData
                radius: 8
                color: AppColors.of(root.dark).answerInset
                implicitWidth: Math.max(tileCol.implicitWidth, 96) + 20
                implicitHeight: tileCol.implicitHeight + 16
                width: implicitWidth
                height: implicitHeight
                Column {
                    id: tileCol
                    x: 10
                    y: 8
                    spacing: 2
                    Label { text: tile.modelData.label; font.pixelSize: 12; font.weight: Font.DemiBold; color: root.grey }
                    Label { text: tile.modelData.value; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                    Label { visible: text !== ""; text: tile.modelData.note; font.pixelSize: 12; color: root.grey }
                }
            }
        }
    }
}
