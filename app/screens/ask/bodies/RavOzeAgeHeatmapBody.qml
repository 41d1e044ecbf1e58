pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One bar per party, its length the balance against the largest, split by age fresh to old.
RavOzeCustomCard {
    id: root
    objectName: "ageHeatmap"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color blue: AppColors.of(dark).answerAccent
    visible: model.rows !== undefined
    spacing: 10

    RavOzeControlLabel { text: root.model.label ?? "" }
    Label {
        width: parent.width
        text: root.model.explain ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.muted
    }
    Repeater {
        model: root.model.rows ?? []
        delegate: Column {
            id: heat
            required property var modelData
            objectName: "heatRow"
            width: parent ? parent.width : 0
            spacing: 4
            RowLayout {
                width: parent.width
                spacing: 8
                Label {
                    objectName: "heatParty"
                    Layout.maximumWidth: heat.width * 0.55
                    text: heat.modelData.party
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    font.underline: heat.modelData.tappable
                    color: heat.modelData.tappable ? root.blue : root.ink
                    TapHandler {
                        enabled: heat.modelData.tappable
                        onTapped: root.screen.bodies.tapParty(heat.modelData.party)
                    }
                }
                Label { objectName: "heatAvg"; text: heat.modelData.avg; font.pixelSize: 12; color: root.muted }
                Item { Layout.fillWidth: true }
                Label {
                    objectName: "heatAmount"
                    text: heat.modelData.amount
                    font.pixelSize: 13
                    font.weight: heat.modelData.bold ? Font.Bold : Font.Medium
                    color: root.ink
                }
            }
            Rectangle {
                width: parent.width
                height: 10
                radius: 3
                color: AppColors.of(root.dark).answerHairline
                clip: true
                Row {
                    id: bar
                    readonly property real total: heat.modelData.segments.reduce((sum, s) => sum + s.share, 0)
                    width: parent.width * heat.modelData.fill
                    height: parent.height
                    Repeater {
                        model: heat.modelData.segments
                        delegate: Rectangle {
                            required property var modelData
                            objectName: "heatSegment"
                            width: bar.total > 0 ? bar.width * modelData.share / bar.total : 0
                            height: bar.height
                            color: modelData.color
                        }
                    }
                }
            }
        }
    }
    Button {
        objectName: "heatMore"
        visible: (root.model.more ?? "") !== ""
        width: parent.width
        flat: true
        text: root.model.more ?? ""
        Material.foreground: root.blue
        onClicked: root.screen.bodies.showMoreHeat()
        background: Rectangle { radius: 10; color: "transparent"; border.color: AppColors.of(root.dark).answerBorder }
    }
    Label { text: root.model.footnote ?? ""; font.pixelSize: 12; color: root.muted }
}
