pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The statement's table: the month list (Month, Txns, Debit, Credit, Closing) or one month's
// vouchers (Date, Particulars, Vch Type, Vch No., Debit, Credit, Balance); rows are made as they
// scroll into view, alternate rows shaded.
ColumnLayout {
    id: root
    required property LedgerDetailScreenState ledger
    required property var page
    readonly property bool months: ledger.selectedMonth === ""
    readonly property var monthWidths: [4, 2, 3, 3, 4]
    readonly property var voucherWidths: [2, 3, 2, 2, 2, 2, 2]
    readonly property var widths: months ? monthWidths : voucherWidths
    readonly property real unit: (width - 32) / widths.reduce((a, b) => a + b, 0)
    spacing: 0

    function amountColor(text, red) {
        return text === "-" ? AppColors.textSecondary : (red ? root.page.debitRed : root.page.creditGreen)
    }

    Rectangle {
        objectName: "ledgerDetailTableHeader"
        Layout.fillWidth: true
        implicitHeight: 34
        color: AppColors.pillBg
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: root.months ? ["Month", "Txns", "Debit", "Credit", "Closing"]
                                   : ["Date", "Particulars", "Vch Type", "Vch No.", "Debit", "Credit", "Balance"]
                delegate: Label {
                    required property string modelData
                    required property int index
                    width: root.unit * root.widths[index]
                    text: modelData
                    horizontalAlignment: index >= (root.months ? 1 : 4) ? Text.AlignRight : Text.AlignLeft
                    font.pixelSize: 11
                    font.weight: Font.Black
                    font.letterSpacing: 0.5
                    color: AppColors.textSecondary
                }
            }
        }
    }

    ColumnLayout {
        objectName: "ledgerDetailEmpty"
        visible: !root.ledger.hasRows
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 8
        Item { Layout.fillHeight: true }
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "receipt_long"; size: 56; color: AppColors.textSecondary }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "No transactions found"
            color: AppColors.textSecondary
        }
        Item { Layout.fillHeight: true }
    }

    ListView {
        id: list
        objectName: "ledgerDetailList"
        visible: root.ledger.hasRows
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: root.ledger.list
        delegate: Rectangle {
            id: row
            required property int index
            required property string key
            required property string label
            required property int count
            required property string particulars
            required property string badge
            required property string voucherType
            required property string voucherNumber
            required property string debit
            required property string credit
            required property string balance
            required property bool balanceIsDebit
            objectName: "ledgerDetailRow_" + index
            width: ListView.view.width
            height: 44
            color: index % 2 ? AppColors.current.stripe : "transparent"
            TapHandler {
                onTapped: root.months ? root.ledger.selectMonth(row.key) : root.ledger.openVoucher(row.index)
            }
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                // Month row.
                Row {
                    visible: root.months
                    Row {
                        width: root.unit * 4
                        spacing: 4
                        Label { text: row.label; color: AppColors.textPrimary; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        MaterialIcon { name: "chevron_right"; size: 16; color: AppColors.textSecondary }
                    }
                    Label { width: root.unit * 2; horizontalAlignment: Text.AlignRight; text: row.count; color: AppColors.textPrimary }
                    Label {
                        width: root.unit * 3; horizontalAlignment: Text.AlignRight; text: row.debit
                        color: root.amountColor(row.debit, true)
                    }
                    Label {
                        width: root.unit * 3; horizontalAlignment: Text.AlignRight; text: row.credit
                        color: root.amountColor(row.credit, false)
                    }
                    Label {
                        width: root.unit * 4; horizontalAlignment: Text.AlignRight; text: row.balance
                        font.weight: Font.Bold; color: root.page.balanceColor(row.balanceIsDebit)
                    }
                }
                // Voucher row.
                Row {
                    visible: !root.months
                    Label { width: root.unit * 2; text: row.label; color: AppColors.textSecondary; elide: Text.ElideRight }
                    Row {
                        width: root.unit * 3
                        spacing: 4
                        Label {
                            width: Math.min(implicitWidth, parent.width - (badgeBox.visible ? badgeBox.width + 8 : 4))
                            text: row.particulars
                            elide: Text.ElideRight
                            color: AppColors.textPrimary
                        }
                        Rectangle {
                            id: badgeBox
                            visible: row.badge !== ""
                            width: badgeText.implicitWidth + 10
                            height: 18
                            radius: 9
                            color: AppColors.pillBg
                            Label { id: badgeText; anchors.centerIn: parent; text: row.badge; font.pixelSize: 10; color: AppColors.textSecondary }
                        }
                    }
                    Item {
                        width: root.unit * 2
                        height: 22
                        Rectangle {
                            anchors.centerIn: parent
                            width: Math.min(typeText.implicitWidth + 12, parent.width - 4)
                            height: 22
                            radius: 6
                            color: AppColors.current.ledgerHighlight
                            Label {
                                id: typeText
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, parent.width - 8)
                                text: row.voucherType
                                elide: Text.ElideRight
                                font.pixelSize: 11
                                color: root.page.accent
                            }
                        }
                    }
                    Label {
                        width: root.unit * 2; horizontalAlignment: Text.AlignHCenter; text: row.voucherNumber
                        color: AppColors.textSecondary; elide: Text.ElideRight
                    }
                    Label {
                        width: root.unit * 2; horizontalAlignment: Text.AlignRight; text: row.debit
                        color: root.amountColor(row.debit, true)
                    }
                    Label {
                        width: root.unit * 2; horizontalAlignment: Text.AlignRight; text: row.credit
                        color: root.amountColor(row.credit, false)
                    }
                    Label {
                        width: root.unit * 2; horizontalAlignment: Text.AlignRight; text: row.balance
                        font.weight: Font.Bold; color: root.page.balanceColor(row.balanceIsDebit)
                    }
                }
            }
        }
    }
}
