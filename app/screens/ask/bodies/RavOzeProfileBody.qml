pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// What a party bought: by item with each item's share of its spend, or bill by bill with the items
// on each. The segment asks the question again for the other view.
Column {
    id: root
    objectName: "profileBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color link: AppColors.of(dark).answerAccent
    readonly property color hairline: AppColors.of(dark).answerHairline
    width: parent ? parent.width : implicitWidth
    spacing: 10

    Rectangle {
        objectName: "profileSegment"
        visible: root.model.segment?.show ?? false
        width: Math.min(parent.width, 320)
        height: 36
        radius: 10
        color: AppColors.of(root.dark).answerHairline
        Row {
            anchors.fill: parent
            anchors.margins: 3
            Repeater {
                model: [{ view: "item", label: "By item" }, { view: "bill", label: "By bill" }]
                delegate: Rectangle {
                    id: option
                    required property var modelData
                    readonly property bool chosen: root.model.segment?.chosen === modelData.view
                    objectName: chosen ? "profileSegmentChosen" : "profileSegmentOption"
                    width: parent.width / 2
                    height: parent.height
                    radius: 8
                    color: chosen ? AppColors.of(root.dark).answerCard : "transparent"
                    border.color: chosen ? AppColors.of(root.dark).answerBarTrack : "transparent"
                    Label {
                        anchors.centerIn: parent
                        text: option.modelData.label
                        font.pixelSize: 13
                        font.weight: option.chosen ? Font.DemiBold : Font.Normal
                        color: option.chosen ? root.ink : root.muted
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !option.chosen
                        onClicked: root.screen.bodies.pickProfileView(option.modelData.view)
                    }
                }
            }
        }
    }
    RowLayout {
        width: parent.width
        Label {
            objectName: "profileTitle"
            Layout.fillWidth: true
            text: root.model.title ?? ""
            font.pixelSize: 18
            font.weight: Font.Bold
            color: root.ink
        }
        Label { text: root.model.note ?? ""; font.pixelSize: 11; font.weight: Font.DemiBold; color: root.link }
    }
    Label {
        width: parent.width
        wrapMode: Text.Wrap
        text: root.model.explanation ?? ""
        font.pixelSize: 12
        color: root.muted
    }
    RavOzeCustomCard {
        visible: root.model.view === "item"
        spacing: 0
        Repeater {
            model: root.model.items ?? []
            delegate: Column {
                id: item
                required property var modelData
                required property int index
                objectName: "profileItem"
                width: parent ? parent.width : 0
                spacing: 4
                Rectangle { visible: item.index > 0; width: parent.width; height: 1; color: root.hairline }
                Item { width: 1; height: 4 }
                RowLayout {
                    width: parent.width
                    Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: item.modelData.name; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                    Label { text: item.modelData.value; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                }
                Label { objectName: "profileItemDetail"; width: parent.width; wrapMode: Text.Wrap; text: item.modelData.detail; font.pixelSize: 11; color: root.muted }
                Rectangle {
                    width: parent.width
                    height: 6
                    radius: 3
                    color: AppColors.of(root.dark).answerHairline
                    Rectangle { width: parent.width * item.modelData.fill; height: parent.height; radius: 3; color: root.model.barColor }
                }
                RowLayout {
                    width: parent.width
                    Label { Layout.fillWidth: true; text: "Share of their spend"; font.pixelSize: 11; color: root.muted }
                    Label { text: item.modelData.share; font.pixelSize: 11; color: root.muted }
                }
                Item { width: 1; height: 4 }
            }
        }
    }
    Repeater {
        model: root.model.view === "bill" ? (root.model.bills ?? []) : []
        delegate: Row {
            id: bill
            required property var modelData
            objectName: "profileBill"
            width: root.width
            spacing: 10
            RavOzeDateTile { id: tile; tile: bill.modelData; ink: root.ink; muted: root.muted }
            RavOzeCustomCard {
                width: bill.width - tile.width - bill.spacing
                spacing: 4
                RowLayout {
                    width: parent.width
                    Label {
                        objectName: "profileBillNumber"
                        Layout.fillWidth: true
                        text: bill.modelData.number
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        font.underline: bill.modelData.guid !== ""
                        color: bill.modelData.guid !== "" ? root.link : root.ink
                        MouseArea {
                            anchors.fill: parent
                            enabled: bill.modelData.guid !== ""
                            onClicked: root.screen.bodies.openVoucher(bill.modelData.guid)
                        }
                    }
                    Label { text: bill.modelData.amount; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                }
                Repeater {
                    model: bill.modelData.lines
                    delegate: RowLayout {
                        id: line
                        required property var modelData
                        width: parent ? parent.width : 0
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.StyledText
                            text: "<b><font color=\"" + AppColors.current.answerStock + "\">" + line.modelData.item.replace(/&/g, "&amp;").replace(/</g, "&lt;")
                                  + "</font></b>&nbsp;&nbsp;" + line.modelData.qty.replace(/&/g, "&amp;").replace(/</g, "&lt;")
                            font.pixelSize: 12
                            color: root.muted
                        }
                        Label { text: line.modelData.value; font.pixelSize: 12; font.weight: Font.DemiBold; color: root.muted }
                    }
                }
            }
        }
    }
    Label {
        objectName: "profileFooter"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.model.footer ?? ""
        font.pixelSize: 12
        color: root.muted
    }
    RavOzeShowAllButton {
        objectName: "profileShowAll"
        width: parent.width
        text: root.model.button ?? ""
        onClicked: root.screen.bodies.showAll("profile")
    }
}
