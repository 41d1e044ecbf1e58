pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One voucher as the cloud copy holds it: header, narration, and its Debit and Credit lines with
// totals. Reads only; the refresh button and "Retry" load it again.
Page {
    id: root
    objectName: "voucherDetailScreen"
    required property string companyGuid
    required property string companyName
    required property string voucherGuid
    background: Rectangle { color: AppColors.background }

    VoucherDetailScreenState {
        id: voucher
        companyGuid: root.companyGuid
        voucherGuid: root.voucherGuid
    }
    readonly property alias voucherState: voucher
    Component.onCompleted: voucher._loadVoucherDetails()

    readonly property bool dark: AppColors.background.hslLightness < 0.5
    readonly property color debitRed: AppColors.current.negative
    readonly property color creditGreen: AppColors.current.positive

    header: Column {
        ToolBar {
            width: parent.width
            Material.background: AppColors.surface
            Material.foreground: AppColors.textPrimary
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "voucherDetailBack"
                    contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                    onClicked: AppNavigator.pop()
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: "Voucher Details"
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                ToolButton {
                    objectName: "voucherDetailRefresh"
                    contentItem: MaterialIcon { name: "refresh"; color: AppColors.textPrimary }
                    onClicked: voucher._loadVoucherDetails()
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: voucher.loading
        running: visible
    }

    ColumnLayout {
        objectName: "voucherDetailError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !voucher.loading && voucher.error !== ""
        spacing: 10
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "error"; size: 44; color: root.debitRed }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Couldn't load voucher"
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            text: voucher.error
            color: AppColors.textSecondary
        }
        Button {
            objectName: "voucherDetailRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: voucher._loadVoucherDetails()
        }
    }

    Label {
        anchors.centerIn: parent
        visible: !voucher.loading && voucher.error === "" && !voucher.hasHeader
        text: "Voucher not found"
        color: AppColors.textSecondary
    }

    component InfoRow: ColumnLayout {
        id: infoRow
        required property string label
        required property string value
        property bool last: false
        Layout.fillWidth: true
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            Label { Layout.preferredWidth: 100; text: infoRow.label; color: AppColors.textSecondary }
            Label {
                Layout.fillWidth: true
                text: infoRow.value
                font.weight: Font.DemiBold
                wrapMode: Text.WordWrap
                color: AppColors.textPrimary
            }
        }
        Rectangle { visible: !infoRow.last; Layout.fillWidth: true; implicitHeight: 1; color: AppColors.divider }
    }

    Flickable {
        objectName: "voucherDetailBody"
        anchors.fill: parent
        visible: !voucher.loading && voucher.error === "" && voucher.hasHeader
        contentHeight: body.implicitHeight + 32
        clip: true
        ColumnLayout {
            id: body
            width: parent.width
            spacing: 16

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: heading.implicitHeight + 32
                color: AppColors.of(root.dark).paleBlueFill
                ColumnLayout {
                    id: heading
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 4
                    Label {
                        Layout.fillWidth: true
                        text: root.companyName
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        wrapMode: Text.WordWrap
                        color: AppColors.textPrimary
                    }
                    Label { text: voucher.voucherType; color: AppColors.current.brandLight; font.pixelSize: 14 }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: info.implicitHeight
                radius: 10
                color: AppColors.surface
                border.color: AppColors.divider
                ColumnLayout {
                    id: info
                    width: parent.width
                    spacing: 0
                    InfoRow { label: "Voucher No."; value: voucher.voucherNumber }
                    InfoRow {
                        label: "Date"; value: voucher.dateText
                        last: voucher.reference === "" && voucher.party === "" && !voucher.isInvoice
                    }
                    InfoRow {
                        visible: voucher.reference !== ""
                        label: "Ref."; value: voucher.reference
                        last: voucher.party === "" && !voucher.isInvoice
                    }
                    InfoRow {
                        visible: voucher.party !== ""
                        label: "Party"; value: voucher.party
                        last: !voucher.isInvoice
                    }
                    Rectangle {
                        visible: voucher.isInvoice
                        Layout.margins: 12
                        implicitWidth: chip.implicitWidth + 16
                        implicitHeight: chip.implicitHeight + 6
                        radius: height / 2
                        color: AppColors.successBg
                        Label {
                            id: chip
                            anchors.centerIn: parent
                            text: "Invoice"
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: AppColors.successFg
                        }
                    }
                }
            }

            Rectangle {
                readonly property bool blank: voucher.narration === ""
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: narration.implicitHeight + 24
                radius: 10
                color: blank ? AppColors.pillBg : AppColors.warningBg
                ColumnLayout {
                    id: narration
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 4
                    RowLayout {
                        spacing: 6
                        MaterialIcon {
                            visible: !narration.parent.blank
                            name: "notes"; size: 16; color: AppColors.warningFg
                        }
                        Label {
                            text: "Narration"
                            font.weight: Font.DemiBold
                            color: narration.parent.blank ? AppColors.textSecondary : AppColors.warningFg
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: narration.parent.blank ? "— blank —" : voucher.narration
                        font.italic: narration.parent.blank
                        wrapMode: Text.WordWrap
                        color: narration.parent.blank ? AppColors.textSecondary : AppColors.textPrimary
                    }
                }
            }

            Label {
                Layout.leftMargin: 16
                text: "Ledger Entries"
                font.pixelSize: 15
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: table.implicitHeight
                radius: 10
                clip: true
                color: AppColors.surface
                border.color: AppColors.divider
                ColumnLayout {
                    id: table
                    width: parent.width
                    spacing: 0
                    EntryRow {
                        ledger: "Ledger"; debit: "Debit"; credit: "Credit"; bold: true
                        fill: AppColors.pillBg
                    }
                    Repeater {
                        model: voucher.lines
                        delegate: EntryRow {
                            required property var modelData
                            required property int index
                            ledger: modelData.ledger
                            debit: modelData.debit
                            credit: modelData.credit
                            debitColor: debit === "-" ? AppColors.textSecondary : root.debitRed
                            creditColor: credit === "-" ? AppColors.textSecondary : root.creditGreen
                            fill: index % 2 === 1 ? Qt.rgba(AppColors.pillBg.r, AppColors.pillBg.g, AppColors.pillBg.b, 0.5) : "transparent"
                            divided: index < voucher.lines.length - 1
                        }
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 2; color: AppColors.divider }
                    EntryRow {
                        objectName: "voucherDetailTotal"
                        ledger: "Total"; debit: voucher.totalDebit; credit: voucher.totalCredit; bold: true
                        debitColor: root.debitRed; creditColor: root.creditGreen
                        fill: AppColors.pillBg
                    }
                }
            }

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: guid.implicitWidth + 20
                implicitHeight: guid.implicitHeight + 8
                radius: height / 2
                color: AppColors.pillBg
                Label {
                    id: guid
                    anchors.centerIn: parent
                    text: "GUID: " + root.voucherGuid
                    font.family: "monospace"
                    font.pixelSize: 11
                    color: AppColors.textSecondary
                }
            }
        }
    }

    component EntryRow: Rectangle {
        id: entry
        property string ledger
        property string debit
        property string credit
        property bool bold: false
        property bool divided: false
        property color fill: "transparent"
        property color debitColor: AppColors.textPrimary
        property color creditColor: AppColors.textPrimary
        Layout.fillWidth: true
        implicitHeight: cellsRow.implicitHeight + 20
        color: fill
        RowLayout {
            id: cellsRow
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Label {
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                text: entry.ledger
                elide: Text.ElideRight
                font.weight: entry.bold ? Font.Bold : Font.Normal
                color: AppColors.textPrimary
            }
            Label {
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                horizontalAlignment: Text.AlignRight
                text: entry.debit
                font.weight: entry.bold ? Font.Bold : Font.DemiBold
                color: entry.bold && entry.ledger === "Ledger" ? AppColors.textPrimary : entry.debitColor
            }
            Label {
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                horizontalAlignment: Text.AlignRight
                text: entry.credit
                font.weight: entry.bold ? Font.Bold : Font.DemiBold
                color: entry.bold && entry.ledger === "Ledger" ? AppColors.textPrimary : entry.creditColor
            }
        }
        Rectangle {
            visible: entry.divided
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppColors.divider
        }
    }
}
