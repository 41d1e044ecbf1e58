pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A register of the window, newest first: the total over its entries, then each entry opening its
// voucher.
Column {
    id: root
    objectName: "registerBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color link: AppColors.of(dark).answerAccent
    width: parent ? parent.width : implicitWidth
    spacing: 10

    RavOzeCustomCard {
        objectName: "registerTotalCard"
        spacing: 4
        Label { text: root.model.totalLead ?? ""; font.pixelSize: 12; font.weight: Font.DemiBold; color: root.muted }
        Label { objectName: "registerTotal"; text: root.model.total ?? ""; font.pixelSize: 28; font.weight: Font.Black; color: root.ink }
        Label { width: parent.width; wrapMode: Text.Wrap; text: root.model.totalNote ?? ""; font.pixelSize: 11; color: root.muted }
    }
    RowLayout {
        width: parent.width
        Label { Layout.fillWidth: true; text: root.model.title ?? ""; font.pixelSize: 18; font.weight: Font.Bold; color: root.ink }
        Label { text: root.model.note ?? ""; font.pixelSize: 11; font.weight: Font.DemiBold; color: root.link }
    }
    Label {
        objectName: "registerEmpty"
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap
        text: root.model.empty ?? ""
        font.pixelSize: 13
        color: root.muted
    }
    Repeater {
        model: root.model.entries ?? []
        delegate: RowLayout {
            id: entry
            required property var modelData
            width: root.width
            spacing: 10
            RavOzeDateTile { Layout.alignment: Qt.AlignTop; tile: entry.modelData; ink: root.ink; muted: root.muted }
            ItemDelegate {
                objectName: "registerEntry"
                Layout.fillWidth: true
                padding: 12
                onClicked: root.screen.bodies.openVoucher(entry.modelData.guid)
                background: Rectangle {
                    radius: 12
                    color: AppColors.of(root.dark).answerCard
                    border.color: AppColors.of(root.dark).answerBorder
                }
                contentItem: Column {
                    spacing: 3
                    RowLayout {
                        width: parent.width
                        Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: entry.modelData.head; font.pixelSize: 14; font.weight: Font.Bold; color: root.link }
                        Label { objectName: "registerAmount"; text: entry.modelData.amount; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                    }
                    Label {
                        objectName: "registerLedger"
                        visible: text !== ""
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: entry.modelData.ledger
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: root.ink
                    }
                    Repeater {
                        model: entry.modelData.lines
                        delegate: Label {
                            required property string modelData
                            width: parent ? parent.width : 0
                            wrapMode: Text.Wrap
                            text: modelData
                            font.pixelSize: 12
                            color: root.muted
                        }
                    }
                }
            }
        }
    }
    RavOzeShowAllButton {
        objectName: "registerShowAll"
        width: parent.width
        text: root.model.button ?? ""
        onClicked: root.screen.bodies.showAll("register")
    }
}
