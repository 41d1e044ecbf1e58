pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The trade position: who funds the trade, the two sides' totals, and the net as a reconciliation.
Column {
    id: root
    objectName: "tradePositionBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color link: AppColors.of(dark).answerAccent
    width: parent ? parent.width : implicitWidth
    spacing: 12

    RavOzeCustomCard {
        objectName: "tradeClockCard"
        spacing: 10
        Label {
            text: "WHO FUNDS THE TRADE"
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 0.8
            color: root.muted
        }
        Label {
            objectName: "tradeClock"
            width: parent.width
            text: root.model.clock ?? ""
            wrapMode: Text.Wrap
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: root.ink
        }
        Repeater {
            model: root.model.gauges ?? []
            delegate: RowLayout {
                id: gauge
                required property var modelData
                objectName: "tradeGauge"
                width: parent ? parent.width : 0
                spacing: 10
                Column {
                    Layout.preferredWidth: 110
                    Label { text: gauge.modelData.label; font.pixelSize: 13; color: root.ink }
                    Label { text: gauge.modelData.sub; font.pixelSize: 11; color: root.muted }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 10
                    radius: 5
                    color: AppColors.of(root.dark).answerHairline
                    Rectangle {
                        objectName: "tradeGaugeFill"
                        width: parent.width * gauge.modelData.fill
                        height: parent.height
                        radius: 5
                        color: gauge.modelData.color
                    }
                }
                Label {
                    Layout.preferredWidth: 48
                    horizontalAlignment: Text.AlignRight
                    text: gauge.modelData.days
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: gauge.modelData.color
                }
            }
        }
        Rectangle {
            width: parent.width
            implicitHeight: noteText.implicitHeight + 20
            radius: 8
            color: AppColors.of(root.dark).answerPaleBlue
            border.color: AppColors.of(root.dark).answerBlueLine
            Label {
                id: noteText
                objectName: "tradeNote"
                x: 10
                y: 10
                width: parent.width - 20
                text: root.model.note ?? ""
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: root.ink
            }
        }
        Label {
            width: parent.width
            text: "Days are amount-weighted ages of the open money, counted since the invoice."
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: root.muted
        }
    }

    RavOzeCustomCard {
        objectName: "tradeSidesCard"
        spacing: 0
        Repeater {
            model: root.model.sides ?? []
            delegate: Column {
                id: side
                required property var modelData
                required property int index
                width: parent ? parent.width : 0
                Rectangle {
                    visible: side.index > 0
                    width: parent.width
                    height: 1
                    color: AppColors.of(root.dark).answerHairline
                }
                ItemDelegate {
                    objectName: "tradeSide"
                    width: parent.width
                    padding: 8
                    onClicked: root.screen.bodies.openTradeSide(side.modelData.receivables)
                    contentItem: RowLayout {
                        spacing: 10
                        Rectangle { Layout.preferredWidth: 10; Layout.preferredHeight: 10; radius: 2; color: side.modelData.color }
                        Column {
                            Layout.fillWidth: true
                            Label { text: side.modelData.title; font.pixelSize: 14; font.weight: Font.DemiBold; color: root.link }
                            Label { text: side.modelData.sub; font.pixelSize: 12; color: root.muted }
                        }
                        Column {
                            Label {
                                anchors.right: parent.right
                                text: side.modelData.amount
                                font.pixelSize: 17
                                font.weight: Font.Black
                                color: root.ink
                            }
                            Label {
                                objectName: "tradeSideTail"
                                anchors.right: parent.right
                                text: side.modelData.tail
                                font.pixelSize: 11
                                color: side.modelData.tailAdverse ? AppColors.of(root.dark).answerNegativeBar : root.muted
                            }
                        }
                        Label { text: "›"; font.pixelSize: 20; color: root.muted }
                    }
                }
            }
        }
    }

    RavOzeCustomCard {
        objectName: "tradeReconCard"
        spacing: 8
        Repeater {
            model: root.model.recon ?? []
            delegate: Column {
                id: line
                required property var modelData
                width: parent ? parent.width : 0
                spacing: 8
                Rectangle {
                    visible: line.modelData.strong
                    width: parent.width
                    height: 1
                    color: AppColors.of(root.dark).answerBorder
                }
                RowLayout {
                    objectName: "tradeRecon"
                    width: parent.width
                    Label {
                        objectName: "tradeReconLabel"
                        Layout.fillWidth: true
                        text: line.modelData.label
                        font.pixelSize: line.modelData.strong ? 15 : 13
                        font.weight: line.modelData.strong ? Font.Bold : Font.Normal
                        color: line.modelData.color
                    }
                    Label {
                        objectName: "tradeReconValue"
                        text: line.modelData.value
                        font.pixelSize: line.modelData.strong ? 16 : 13
                        font.weight: line.modelData.strong ? Font.Bold : Font.Normal
                        color: line.modelData.strong ? line.modelData.color : root.ink
                    }
                }
            }
        }
        Label {
            width: parent.width
            text: "Both sides carry their own full total. The net is a reconciliation, never a silent set-off."
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: root.muted
        }
    }
}
