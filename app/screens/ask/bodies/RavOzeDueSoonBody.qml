pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Every bill falling due in the window, soonest first; nothing hidden.
Column {
    id: root
    objectName: "dueSoonBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color blue: AppColors.of(dark).answerAccent
    readonly property color hairline: AppColors.of(dark).answerHairline
    width: parent ? parent.width : implicitWidth
    spacing: 10
    visible: model.rows !== undefined

    RowLayout {
        width: parent.width
        Label {
            objectName: "dueSoonTitle"
            Layout.fillWidth: true
            text: root.model.title ?? ""
            font.pixelSize: 18
            font.weight: Font.Bold
            color: root.ink
        }
        Label { text: root.model.note ?? ""; font.pixelSize: 12; font.weight: Font.DemiBold; color: root.blue }
    }
    Label {
        objectName: "dueSoonExplain"
        width: parent.width
        text: root.model.explain ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.muted
    }
    Rectangle {
        width: parent.width
        implicitHeight: list.implicitHeight
        radius: 12
        color: AppColors.of(root.dark).answerCard
        border.color: AppColors.of(root.dark).answerBorder
        Column {
            id: list
            x: 14
            width: parent.width - 28
            Repeater {
                model: root.model.rows ?? []
                delegate: Column {
                    id: bill
                    required property var modelData
                    required property int index
                    objectName: "dueSoonRow"
                    width: list.width
                    topPadding: 10
                    bottomPadding: 10
                    spacing: 4
                    readonly property bool linked: modelData.guid !== ""
                    Rectangle { visible: bill.index > 0; width: parent.width; height: 1; color: root.hairline }
                    RowLayout {
                        width: parent.width
                        Label {
                            objectName: "dueSoonParty"
                            Layout.fillWidth: true
                            text: bill.modelData.party
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            font.weight: Font.Bold
                            font.underline: bill.modelData.tappable
                            color: bill.modelData.tappable ? root.blue : root.ink
                            TapHandler {
                                enabled: bill.modelData.tappable
                                onTapped: root.screen.bodies.openPartyPendingBills(bill.modelData.party)
                            }
                        }
                        Label { text: bill.modelData.amount; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                    }
                    Label {
                        objectName: "dueSoonBill"
                        text: bill.modelData.bill
                        font.pixelSize: 12
                        color: bill.linked ? root.blue : root.muted
                        TapHandler {
                            enabled: bill.linked
                            onTapped: root.screen.bodies.openVoucher(bill.modelData.guid)
                        }
                    }
                    Row {
                        id: stats
                        width: parent.width
                        Repeater {
                            model: [["BILL DATE", bill.modelData.billDate, false, false],
                                    ["DUE DATE", bill.modelData.dueDate, false, false],
                                    ["DUE IN", bill.modelData.dueIn, true, bill.modelData.near]]
                            delegate: Column {
                                id: stat
                                required property var modelData
                                width: stats.width / 3
                                spacing: 1
                                Label { text: stat.modelData[0]; font.pixelSize: 9; font.weight: Font.DemiBold; font.letterSpacing: 0.5; color: root.muted }
                                Label {
                                    objectName: stat.modelData[2] ? "dueSoonDueIn" : ""
                                    text: stat.modelData[1]
                                    font.pixelSize: 12
                                    font.weight: !stat.modelData[2] ? Font.DemiBold : stat.modelData[3] ? Font.ExtraBold : Font.Bold
                                    color: !stat.modelData[2] ? root.muted : stat.modelData[3] ? root.ink : AppColors.of(root.dark).answerPositive
                                }
                            }
                        }
                    }
                }
            }
            Rectangle { width: parent.width; height: 2; color: AppColors.of(root.dark).answerBorder }
            RowLayout {
                width: parent.width
                height: 40
                Label {
                    objectName: "dueSoonClosing"
                    Layout.fillWidth: true
                    text: root.model.closing ?? ""
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: root.muted
                }
                Label { text: root.model.total ?? ""; font.pixelSize: 14; font.weight: Font.Black; color: root.ink }
            }
        }
    }
    Label {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.model.footnote ?? ""
        font.pixelSize: 12
        color: root.muted
    }
}
