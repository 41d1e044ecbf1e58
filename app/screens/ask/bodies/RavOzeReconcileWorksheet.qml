pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One party's worksheet: bills as entered, money not set against them, what is actually due, both
// lists, and the suggested matching with how to apply it in Tally.
Column {
    id: root
    objectName: "reconcileWorksheet"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color link: AppColors.of(dark).answerAccent
    readonly property color hairline: AppColors.of(dark).answerBorder
    readonly property color paleBlue: AppColors.of(dark).answerPaleBlue
    readonly property color blueLine: AppColors.of(dark).answerBlueLine
    width: parent ? parent.width : implicitWidth
    spacing: 12

    component Chip: Label {
        property bool highlight: false
        leftPadding: 8
        rightPadding: 8
        topPadding: 2
        bottomPadding: 2
        font.pixelSize: 10
        font.weight: Font.Bold
        color: highlight ? root.link : root.muted
        background: Rectangle {
            radius: height / 2
            color: parent.highlight ? root.paleBlue : AppColors.of(root.dark).answerHairline
            border.color: parent.highlight ? root.blueLine : AppColors.of(root.dark).answerTrack
        }
    }

    RavOzeCustomCard {
        objectName: "reconcileEquation"
        spacing: 10
        Repeater {
            model: root.model.eq ?? []
            delegate: Column {
                id: eq
                required property var modelData
                required property int index
                width: parent ? parent.width : 0
                spacing: 10
                Rectangle { visible: eq.index === 2; width: parent.width; height: 1; color: root.hairline }
                RowLayout {
                    objectName: "reconcileEqRow"
                    width: parent.width
                    Column {
                        Layout.fillWidth: true
                        Label { text: eq.modelData.label; font.pixelSize: 13; font.weight: Font.DemiBold; color: root.muted }
                        Label {
                            visible: text !== ""
                            text: eq.modelData.sub
                            font.pixelSize: 11
                            color: root.muted
                        }
                    }
                    Label {
                        objectName: "reconcileEqValue"
                        text: eq.modelData.value
                        font.pixelSize: eq.index === 2 ? 18 : 15
                        font.weight: Font.Bold
                        color: eq.modelData.role === "link" ? root.link : eq.modelData.role !== "" ? eq.modelData.role : root.ink
                    }
                }
            }
        }
        Label {
            objectName: "reconcileCheck"
            text: root.model.check ?? ""
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: root.model.income ?? root.ink
        }
    }

    Repeater {
        model: root.model.disclosures ?? []
        delegate: RavOzeCustomCard {
            id: disc
            required property var modelData
            objectName: "reconcileDisclosure"
            inner: 4
            spacing: 0
            ItemDelegate {
                objectName: "reconcileDisclosureHeader"
                width: parent.width
                padding: 10
                onClicked: root.screen.bodies.toggleDisclosure(disc.modelData.key)
                contentItem: RowLayout {
                    Column {
                        Layout.fillWidth: true
                        Label { text: disc.modelData.title; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                        Label { text: disc.modelData.sub; font.pixelSize: 11; color: root.muted }
                    }
                    Label {
                        text: "›"
                        font.pixelSize: 20
                        color: root.muted
                        rotation: disc.modelData.open ? 90 : 0
                        Behavior on rotation { NumberAnimation { duration: 150 } }
                    }
                }
            }
            Rectangle { visible: disc.modelData.open; width: parent.width; height: 1; color: root.hairline }
            Repeater {
                model: disc.modelData.open ? disc.modelData.rows : []
                delegate: ItemDelegate {
                    id: raw
                    required property var modelData
                    objectName: "reconcileRawRow"
                    width: disc.width - 8
                    padding: 10
                    enabled: raw.modelData.guid !== ""
                    onClicked: root.screen.bodies.openVoucher(raw.modelData.guid)
                    contentItem: RowLayout {
                        Column {
                            Layout.fillWidth: true
                            Label {
                                text: raw.modelData.title
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: raw.modelData.guid !== "" ? root.link : root.ink
                            }
                            Label {
                                visible: text !== ""
                                text: raw.modelData.sub
                                font.pixelSize: 11
                                color: root.muted
                            }
                        }
                        Label { text: raw.modelData.amount; font.pixelSize: 13; font.weight: Font.Bold; color: root.ink }
                    }
                }
            }
        }
    }

    Column {
        objectName: "reconcileMatching"
        visible: root.model.matching !== undefined
        width: parent.width
        spacing: 10
        Label { text: "Suggested matching"; font.pixelSize: 16; font.weight: Font.Bold; color: root.ink }
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: root.model.matching?.note ?? ""
            font.pixelSize: 12
            color: root.muted
        }
        Repeater {
            model: root.model.matching?.pairings ?? []
            delegate: RavOzeCustomCard {
                id: pairing
                required property var modelData
                objectName: "reconcilePairing"
                spacing: 6
                RowLayout {
                    width: parent.width
                    Label { Layout.fillWidth: true; text: pairing.modelData.header; font.pixelSize: 13; font.weight: Font.DemiBold; color: root.ink }
                    Label { text: pairing.modelData.amount; font.pixelSize: 14; font.weight: Font.Bold; color: root.model.income ?? root.ink }
                }
                Label {
                    text: pairing.modelData.caption
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    font.letterSpacing: 0.8
                    color: root.muted
                }
                Label {
                    visible: pairing.modelData.clearances.length === 0
                    text: "no open bill left to clear · stays as advance"
                    font.pixelSize: 12
                    color: root.muted
                }
                Repeater {
                    model: pairing.modelData.clearances
                    delegate: RowLayout {
                        id: clearance
                        required property var modelData
                        objectName: "reconcileClearance"
                        width: parent ? parent.width : 0
                        Label { Layout.fillWidth: true; text: clearance.modelData.text; font.pixelSize: 13; color: root.ink }
                        Label { text: clearance.modelData.amount; font.pixelSize: 13; color: root.muted }
                        Chip { text: clearance.modelData.chip; highlight: clearance.modelData.highlight }
                    }
                }
            }
        }
        Rectangle {
            width: parent.width
            implicitHeight: summaryColumn.implicitHeight + 20
            radius: 10
            color: root.paleBlue
            border.color: root.blueLine
            Column {
                id: summaryColumn
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 4
                Label {
                    objectName: "reconcileSummary"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.model.matching?.summary ?? ""
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: root.link
                }
                Label {
                    objectName: "reconcileAdvance"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.model.matching?.advance ?? ""
                    font.pixelSize: 12
                    color: root.ink
                }
            }
        }
        Button {
            objectName: "reconcileHowTo"
            width: parent.width
            text: "How to apply in Tally"
            font.weight: Font.Bold
            Material.background: root.link
            Material.foreground: AppColors.current.answerOnBrand
            onClicked: howTo.open()
        }
    }
    Label {
        width: parent.width
        wrapMode: Text.Wrap
        text: root.model.footnote ?? ""
        font.pixelSize: 11
        color: root.muted
    }

    Drawer {
        id: howTo
        objectName: "reconcileHowToSheet"
        font.capitalization: Font.MixedCase
        edge: Qt.BottomEdge
        width: root.Window.window ? root.Window.window.width : root.width
        height: sheetColumn.implicitHeight + 40
        background: Rectangle {
            color: AppColors.of(root.dark).answerCard
            radius: 16
            Rectangle { width: parent.width; height: 16; anchors.bottom: parent.bottom; color: parent.color }
        }
        Column {
            id: sheetColumn
            x: 20
            y: 20
            width: howTo.width - 40
            spacing: 12
            Label {
                text: root.model.howto?.title ?? ""
                font.pixelSize: 17
                font.weight: Font.Bold
                color: root.ink
            }
            Label {
                objectName: "reconcileHowToLines"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.model.howto?.lines ?? ""
                font.pixelSize: 13
                lineHeight: 1.3
                color: root.ink
            }
        }
    }
}
