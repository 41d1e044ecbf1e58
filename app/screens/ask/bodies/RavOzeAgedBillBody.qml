pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One party's bills by age: a card per band, oldest first, each opening on its bills.
Column {
    id: root
    objectName: "agedBills"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color hairline: AppColors.of(dark).answerHairline
    width: parent ? parent.width : implicitWidth
    spacing: 10

    RowLayout {
        width: parent.width
        Label {
            objectName: "agedBillsTitle"
            Layout.fillWidth: true
            text: root.model.title ?? ""
            font.pixelSize: 18
            font.weight: Font.Bold
            color: root.ink
        }
        Label {
            objectName: "agedBillsToggle"
            text: root.model.toggle ?? ""
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: AppColors.of(root.dark).answerAccent
            TapHandler { onTapped: root.screen.bodies.toggleAllBands(root.model.listed, root.model.allOpen) }
        }
    }
    Label {
        objectName: "agedBillsSummary"
        width: parent.width
        text: root.model.summary ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.muted
    }
    Repeater {
        model: root.model.bands ?? []
        delegate: Rectangle {
            id: card
            required property var modelData
            objectName: "bandCard"
            width: root.width
            implicitHeight: cardColumn.implicitHeight
            radius: 12
            color: AppColors.of(root.dark).answerCard
            border.color: AppColors.of(root.dark).answerBorder
            Column {
                id: cardColumn
                width: parent.width
                RavOzeBandHeader {
                    width: parent.width
                    band: card.modelData
                    round: true
                    onTapped: root.screen.bodies.toggleBand(card.modelData.band)
                }
                Column {
                    visible: card.modelData.open
                    width: parent.width
                    Rectangle { width: parent.width; height: 1; color: root.hairline }
                    Repeater {
                        model: card.modelData.bills
                        delegate: Column {
                            id: bill
                            required property var modelData
                            required property int index
                            x: 14
                            width: card.width - 28
                            topPadding: 10
                            bottomPadding: 10
                            spacing: 6
                            readonly property bool linked: modelData.guid !== ""
                            RowLayout {
                                objectName: "agedBillRow"
                                width: parent.width
                                Label {
                                    objectName: "agedBillNo"
                                    Layout.fillWidth: true
                                    text: bill.modelData.bill
                                    font.pixelSize: 13
                                    font.weight: Font.Bold
                                    font.underline: bill.linked
                                    color: bill.linked ? AppColors.of(root.dark).answerAccent : root.ink
                                    TapHandler {
                                        enabled: bill.linked
                                        onTapped: root.screen.bodies.openVoucher(bill.modelData.guid)
                                    }
                                }
                                Label {
                                    text: bill.modelData.amount
                                    font.pixelSize: 13
                                    font.weight: Font.Bold
                                    color: root.ink
                                }
                            }
                            Row {
                                id: facts
                                width: parent.width
                                Repeater {
                                    model: [["BILL DATE", bill.modelData.billDate, ""],
                                            ["DUE DATE", bill.modelData.dueDate, ""],
                                            ["AGE", bill.modelData.age, bill.modelData.ageColor]]
                                    delegate: Column {
                                        id: fact
                                        required property var modelData
                                        width: facts.width / 3
                                        spacing: 1
                                        Label { text: fact.modelData[0]; font.pixelSize: 9; font.weight: Font.DemiBold; color: root.muted }
                                        Label {
                                            objectName: fact.modelData[0] === "AGE" ? "agedBillAge" : ""
                                            text: fact.modelData[1]
                                            font.pixelSize: 12
                                            color: fact.modelData[2] === "" ? root.muted
                                                 : root.dark && Qt.colorEqual(fact.modelData[2], AppColors.current.answerInkLight) ? root.ink
                                                 : root.dark && Qt.colorEqual(fact.modelData[2], AppColors.current.answerNegativeInk) ? AppColors.dark.answerNegative
                                                 : fact.modelData[2]
                                        }
                                    }
                                }
                            }
                            Rectangle { visible: bill.index < card.modelData.bills.length - 1; width: parent.width; height: 1; color: root.hairline }
                        }
                    }
                    Rectangle { visible: card.modelData.showAll !== ""; width: parent.width; height: 1; color: root.hairline }
                    Label {
                        objectName: "bandShowAll"
                        visible: card.modelData.showAll !== ""
                        width: parent.width
                        padding: 10
                        horizontalAlignment: Text.AlignHCenter
                        text: card.modelData.showAll
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: AppColors.of(root.dark).answerAccent
                        TapHandler { onTapped: root.screen.bodies.showAllBills(card.modelData.band) }
                    }
                }
            }
        }
    }
}
