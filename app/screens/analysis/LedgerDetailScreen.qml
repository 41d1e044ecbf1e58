pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One ledger's statement: the header with the period chip and the opening and closing balances,
// the months (or one month's vouchers) with running balances, and the footer totals.
Page {
    id: root
    objectName: "ledgerDetailScreen"
    required property string companyGuid
    required property string companyName
    required property string ledgerName
    required property string from
    required property string to
    background: Rectangle { color: AppColors.background }

    readonly property color accent: AppColors.current.brand
    readonly property color debitRed: AppColors.current.debit
    readonly property color creditGreen: AppColors.current.credit

    LedgerDetailScreenState {
        id: ledger
        companyGuid: root.companyGuid
        companyName: root.companyName
        ledgerName: root.ledgerName
        from: root.from
        to: root.to
        onLoaded: fade.restart()
    }
    readonly property alias ledgerState: ledger
    Component.onCompleted: ledger.loadVouchers()

    focus: true
    Keys.onBackPressed: event => { event.accepted = true; if (!ledger.clearMonth()) AppNavigator.pop() }

    function balanceColor(isDebit) { return isDebit ? root.creditGreen : root.debitRed }

    header: Column {
        ToolBar {
            width: parent.width
            Material.background: AppColors.surface
            Material.foreground: AppColors.textPrimary
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "ledgerDetailBack"
                    contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                    onClicked: AppNavigator.pop()
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: root.ledgerName
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                ToolButton {
                    objectName: "ledgerDetailExport"
                    enabled: !ledger.loading
                    contentItem: MaterialIcon {
                        name: "file_download"
                        color: parent.enabled ? AppColors.textPrimary : AppColors.textSecondary
                    }
                    ToolTip.visible: hovered
                    ToolTip.text: "Export ledger"
                    onClicked: exportSheet.open()
                }
                ToolButton {
                    objectName: "ledgerDetailRefresh"
                    contentItem: MaterialIcon { name: "refresh"; color: AppColors.textPrimary }
                    ToolTip.visible: hovered
                    ToolTip.text: "Refresh"
                    onClicked: ledger.loadVouchers()
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    BusyIndicator {
        objectName: "ledgerDetailSpinner"
        anchors.centerIn: parent
        visible: ledger.loading
        running: visible
    }

    ColumnLayout {
        objectName: "ledgerDetailError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !ledger.loading && ledger.error !== ""
        spacing: 12
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "cloud_off"; size: 44; color: AppColors.textSecondary }
        Label {
            objectName: "ledgerDetailErrorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: ledger.error
            color: AppColors.textSecondary
        }
        Button {
            objectName: "ledgerDetailRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: ledger.loadVouchers()
        }
    }

    ColumnLayout {
        id: body
        objectName: "ledgerDetailBody"
        anchors.fill: parent
        visible: !ledger.loading && ledger.error === ""
        spacing: 0
        opacity: 0
        ScreenFade on opacity { id: fade }

        // Header band.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: headerColumn.implicitHeight + 24
            color: AppColors.surface
            ColumnLayout {
                id: headerColumn
                anchors.fill: parent
                anchors.margins: 12
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 8
                Label {
                    objectName: "ledgerDetailCompany"
                    Layout.fillWidth: true
                    text: root.companyName
                    elide: Text.ElideRight
                    color: AppColors.textSecondary
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    Rectangle {
                        objectName: "ledgerDetailDateChip"
                        implicitWidth: chipRow.implicitWidth + 20
                        implicitHeight: 34
                        radius: 8
                        color: AppColors.current.ledgerHighlight
                        RowLayout {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            MaterialIcon { name: "calendar_today"; size: 16; color: root.accent }
                            Label {
                                objectName: "ledgerDetailDateChipText"
                                text: ledger.fromLabel + "  →  " + ledger.toLabel
                                color: root.accent
                                font.weight: Font.DemiBold
                            }
                            MaterialIcon { name: "date_range"; size: 16; color: root.accent }
                        }
                        TapHandler {
                            onTapped: {
                                rangeDialog.initialFrom = ledger.dialogFrom()
                                rangeDialog.initialTo = ledger.dialogTo()
                                rangeDialog.open()
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    Repeater {
                        model: [
                            { label: "Opening", text: ledger.openingText, debit: ledger.openingIsDebit },
                            { label: "Closing", text: ledger.closingText, debit: ledger.closingIsDebit }
                        ]
                        delegate: ColumnLayout {
                            id: figure
                            required property var modelData
                            spacing: 0
                            Label { text: figure.modelData.label; font.pixelSize: 11; color: AppColors.textSecondary }
                            Label {
                                objectName: "ledgerDetail" + figure.modelData.label
                                text: figure.modelData.text
                                font.weight: Font.Bold
                                color: root.balanceColor(figure.modelData.debit)
                            }
                        }
                    }
                }
            }
        }

        // Month crumb.
        Rectangle {
            objectName: "ledgerDetailMonthCrumb"
            visible: ledger.selectedMonth !== ""
            Layout.fillWidth: true
            implicitHeight: 40
            color: AppColors.current.ledgerBand
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                spacing: 6
                MaterialIcon { name: "arrow_back"; size: 18; color: root.accent }
                Label { text: "All months"; color: root.accent; font.weight: Font.DemiBold }
                Label { text: "• " + ledger.selectedMonthName; color: AppColors.textSecondary }
                Item { Layout.fillWidth: true }
            }
            TapHandler { onTapped: ledger.clearMonth() }
        }

        LedgerStatementTable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ledger: ledger
            page: root
        }

        // Footer band.
        Rectangle {
            objectName: "ledgerDetailFooter"
            Layout.fillWidth: true
            implicitHeight: 58
            color: AppColors.surface
            Rectangle { width: parent.width; height: 1; color: AppColors.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 18
                Rectangle {
                    implicitWidth: countText.implicitWidth + 20
                    implicitHeight: 26
                    radius: 13
                    color: AppColors.pillBg
                    Label {
                        id: countText
                        objectName: "ledgerDetailFooterCount"
                        anchors.centerIn: parent
                        text: ledger.footer.footerCount
                        font.pixelSize: 12
                        color: AppColors.textPrimary
                    }
                }
                Item { Layout.fillWidth: true }
                Repeater {
                    model: [
                        { label: "Debit", text: ledger.footer.footerDebit, color: root.debitRed, big: false },
                        { label: "Credit", text: ledger.footer.footerCredit, color: root.creditGreen, big: false },
                        { label: "Balance", text: ledger.footer.footerBalance,
                          color: root.balanceColor(ledger.footer.footerBalanceIsDebit), big: true }
                    ]
                    delegate: ColumnLayout {
                        id: total
                        required property var modelData
                        spacing: 0
                        Label { text: total.modelData.label; font.pixelSize: 11; color: AppColors.textSecondary }
                        Label {
                            objectName: "ledgerDetailFooter" + total.modelData.label
                            text: total.modelData.text
                            color: total.modelData.color
                            font.pixelSize: total.modelData.big ? 16 : 13
                            font.weight: total.modelData.big ? Font.Bold : Font.DemiBold
                        }
                    }
                }
            }
        }
    }

    LedgerExportSheet {
        id: exportSheet
        ledger: ledger
    }

    AppDateRangeDialog {
        id: rangeDialog
        onChosen: (from, to) => ledger.applyRange(from, to)
    }
}
